#pragma once
// Building blocks for the windows of the main scene: the art's palette by day and night, placed objects,
// themed pictures and labels, buttons with the pressed look, and star rows. Every themed piece carries its
// own theme watcher, so it follows the day and night switch at its next frame.
#include <string>

#include "core/Palette.h"
#include "core/ThemeColor.h"
#include "engine/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ESound.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIStars.h"

namespace windowkit {

using ::ThemeColor;

// The art's palette, and the colours that only the windows use.
namespace palette {
using namespace art;
using engine::Color;
// Titles written on the sky: white by day, the night text colour by night.
inline constexpr ThemeColor TextOnSky{Color::Hex(0xFFFFFF), Color::Hex(0xEAF2FF)};
inline constexpr ThemeColor White{Color::White(), Color::White()};
// Drop shadow of faces: the shadow colour, translucent.
inline constexpr Color Shadow{0.114f, 0.208f, 0.341f, 0.3f};
}  // namespace palette

// Where an object sits in its parent: the anchor point (0..1 of the parent's rectangle, also the pivot
// unless one is given), the pivot's offset from it, and the size.
struct Place {
  engine::Vector2 anchor{0.5f, 0.5f};
  engine::Vector2 position{};
  engine::Vector2 size{100, 100};
  engine::Vector2 pivot{-1, -1};  // negative: the anchor
};

engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, const Place& place);

// The block of a window's buttons, centred across: its bottom edge 240 units above the canvas bottom on the
// reference canvas (room for the banner advertisement) and half of any extra height higher on taller
// canvases, so that it keeps to the ground line of the background, which moves the same way.
[[nodiscard]] inline Place ContentBlock(engine::Vector2 size) {
  return {{0.5f, 0.5f}, {0, -720}, size, {0.5f, 0}};
}
// An object stretched over its parent.
engine::SceneObject* Fill(const std::string& name, engine::SceneObject* parent);
// Gives the object a theme watcher unless it has one.
void Watch(engine::SceneObject& object);

// A picture from the sprite store ("Sprites/UI/star"), tinted by theme; sliced when the sprite has borders
// and `sliced` is set. Pictures do not catch the pointer.
engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Place& place,
                       const std::string& sprite, ThemeColor tint, bool sliced = false);

struct LabelStyle {
  float fontSize = 48;
  ThemeColor color = palette::Text;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  bool bold = false;
  bool shadow = false;  // a soft drop shadow, for texts on pictures
};
// A label showing the interface text `key` in the current language (or nothing yet, for an empty key),
// shrinking to fit its rectangle down to 60% of its size.
engine::Text* Label(const std::string& name, engine::SceneObject* parent, const Place& place,
                    const std::string& key, const LabelStyle& style);

// A button: a transparent hit area carrying the button component B, with a face (sliced sprite tinted by
// theme, drop shadow, pressed overlay) that holds the content.
template <class B>
struct Button {
  B* button = nullptr;
  engine::SceneObject* face = nullptr;
};
void MakeButtonFace(engine::SceneObject& root, engine::Vector2 size, const std::string& faceSprite,
                    ThemeColor faceColor, engine::SceneObject*& face);
template <class B>
Button<B> MakeButton(const std::string& name, engine::SceneObject* parent, const Place& place,
                     const std::string& faceSprite, ThemeColor faceColor, ESound sound = ESound::Click) {
  engine::SceneObject* root = Node(name, parent, place);
  Button<B> parts;
  MakeButtonFace(*root, place.size, faceSprite, faceColor, parts.face);
  parts.button = root->AddComponent<B>();
  parts.button->_soundOnClick = sound;
  Watch(*root);
  return parts;
}

// A horizontal row of stars (built later by SetMaxStars), centred on the object, scaled by `scale`.
UIStars* Stars(const std::string& name, engine::SceneObject* parent, engine::Vector2 position, float scale);

}  // namespace windowkit
