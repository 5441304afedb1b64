#pragma once
// Building blocks for the windows of the main scene: the art's palette by day and night, placed objects
// (see Layout.h for the containers that place them), themed pictures and labels, buttons with the pressed
// look, and star rows. Every themed piece carries its own theme watcher, so it follows the day and night
// switch at its next frame. README.md beside this file shows how a window is put together from them.
#include <optional>
#include <string>

#include "core/Palette.h"
#include "core/ThemeColor.h"
#include "engine/Math.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ESound.h"
#include "gui/widgets/UIBannerClearance.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIStars.h"
#include "scenes/Layout.h"

namespace windowkit {

using ::ThemeColor;

// The art's palette, and the colours that only the windows use.
namespace palette {
using namespace art;
using engine::Color;
// Titles written on the sky: white by day, the night text colour by night.
inline constexpr ThemeColor TextOnSky{Color::White(), art::Text.night};
inline constexpr ThemeColor White{Color::White(), Color::White()};
// Drop shadow of faces: the day shadow colour (art::Shadow, rounded to three places as the art's table
// gives it), translucent, in both themes; the night's black would not show on the dark faces.
inline constexpr Color Shadow{0.114f, 0.208f, 0.341f, 0.3f};
}  // namespace palette

// The same colours at another opacity.
[[nodiscard]] constexpr ThemeColor WithAlpha(ThemeColor color, float alpha) {
  color.day.a = alpha;
  color.night.a = alpha;
  return color;
}

// A new object under `parent` with the rectangle `box` (a Place converts to one).
engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, const Box& box);
inline engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, const Place& place) {
  return Node(name, parent, place.ToBox());
}
// An object stretched over its parent.
engine::SceneObject* Fill(const std::string& name, engine::SceneObject* parent);
// Gives the object a theme watcher unless it has one.
void Watch(engine::SceneObject& object);

// How a picture fills its rectangle.
enum class Fit {
  Keep,     // the whole picture, in its proportions
  Stretch,  // the whole rectangle, stretched
  Sliced,   // the sprite's borders kept, its middle stretched
  Auto,     // sliced when the sprite has borders, stretched otherwise
};

// Adds a picture of the sprite store's `sprite` ("Sprites/UI/star") to `object`, which does not catch the
// pointer. A missing sprite writes an error line and leaves the picture empty.
engine::Image* AddPicture(engine::SceneObject& object, const std::string& sprite, Fit fit);
// Colours `image` by theme through a watcher on `object`.
void Tint(engine::SceneObject& object, engine::Image* image, ThemeColor tint);
// A new object with a themed picture; pictures keep their proportions unless `sliced` is set.
engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Box& box,
                       const std::string& sprite, ThemeColor tint, bool sliced = false);
engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Box& box,
                       const std::string& sprite, ThemeColor tint, Fit fit);
inline engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Place& place,
                              const std::string& sprite, ThemeColor tint, bool sliced = false) {
  return Picture(name, parent, place.ToBox(), sprite, tint, sliced);
}
inline engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Place& place,
                              const std::string& sprite, ThemeColor tint, Fit fit) {
  return Picture(name, parent, place.ToBox(), sprite, tint, fit);
}

// A drop shadow in the palette's shadow colour, `offset` away from the graphic.
void AddDropShadow(engine::SceneObject& object, engine::Vector2 offset);
// The two shadows the windows use: straight below (windows and cards) and down to the right (the game's
// pieces, which stand out more).
[[nodiscard]] constexpr engine::Vector2 Below(float distance) {
  return {0, -distance};
}
[[nodiscard]] constexpr engine::Vector2 Diagonal(float distance) {
  return {distance, -distance};
}

struct LabelStyle {
  float fontSize = 48;
  ThemeColor color = palette::Text;
  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter;
  bool bold = false;
  bool shadow = false;  // a soft drop shadow, for texts on pictures
  float minSize = 0;    // the smallest size it shrinks to; 0 for 60% of fontSize
  bool wrap = true;     // on several lines when one is too narrow
};
// Adds a label to `object` showing the interface text `key` in the current language (or nothing yet, for an
// empty key), shrinking to fit its rectangle down to the style's smallest size.
engine::Text* AddLabel(engine::SceneObject& object, const std::string& key, const LabelStyle& style);
engine::Text* Label(const std::string& name, engine::SceneObject* parent, const Box& box,
                    const std::string& key, const LabelStyle& style);
inline engine::Text* Label(const std::string& name, engine::SceneObject* parent, const Place& place,
                           const std::string& key, const LabelStyle& style) {
  return Label(name, parent, place.ToBox(), key, style);
}

// What a button's face looks like: a sprite tinted by theme that stands `raised` off its drop shadow and
// sinks onto it while pressed, with a pressed overlay of its own picture, whitened. The overlay lies under
// the face's content (the content stays as it is), or over it when `overlayOnTop` is set, in which case the
// builder adds the content first and then calls FinishFace.
struct FaceLook {
  std::string sprite;
  ThemeColor color = palette::Face;
  Fit fit = Fit::Auto;
  engine::Vector2 raised = Below(8);
  bool overlayOnTop = false;
};

// A button: a transparent hit area carrying the button component B, with a face that holds the content.
template <class B>
struct Button {
  B* button = nullptr;
  engine::SceneObject* face = nullptr;
};
// The hit area on `root` and the face in `faceBox` of it (the whole root for a stretched root).
engine::SceneObject* MakeButtonFace(engine::SceneObject& root, const Box& faceBox, const FaceLook& look);
// The pressed overlay of a face whose look has `overlayOnTop`, over what the face holds by now.
void FinishFace(engine::SceneObject& face, const FaceLook& look);

template <class B>
Button<B> MakeButton(const std::string& name, engine::SceneObject* parent, const Box& box,
                     const FaceLook& look, ESound sound = ESound::Click) {
  engine::SceneObject* root = Node(name, parent, box);
  Button<B> parts;
  // A face of the button's own size when the button has one, else one stretched over it.
  const bool fixed = box.anchorMin.x == box.anchorMax.x && box.anchorMin.y == box.anchorMax.y;
  parts.face =
      MakeButtonFace(*root, fixed ? Place{{0.5f, 0.5f}, {0, 0}, box.size}.ToBox() : Stretched(), look);
  parts.button = root->AddComponent<B>();
  parts.button->_soundOnClick = sound;
  Watch(*root);
  return parts;
}
template <class B>
Button<B> MakeButton(const std::string& name, engine::SceneObject* parent, const Box& box,
                     const std::string& faceSprite, ThemeColor faceColor, ESound sound = ESound::Click) {
  return MakeButton<B>(name, parent, box, FaceLook{faceSprite, faceColor}, sound);
}

template <class B>
Button<B> MakeButton(const std::string& name, engine::SceneObject* parent, const Place& place,
                     const FaceLook& look, ESound sound = ESound::Click) {
  return MakeButton<B>(name, parent, place.ToBox(), look, sound);
}
template <class B>
Button<B> MakeButton(const std::string& name, engine::SceneObject* parent, const Place& place,
                     const std::string& faceSprite, ThemeColor faceColor, ESound sound = ESound::Click) {
  return MakeButton<B>(name, parent, place.ToBox(), FaceLook{faceSprite, faceColor}, sound);
}

// Keeps `object`'s bottom edge `clearance` above the banner however tall the banner is on the screen in use
// (taller on a tablet): a stretched piece gives up height at its bottom (`stretch`), a fixed one is lifted.
// With `edge`, the piece also keeps clear of the safe area's insets as PinToSafeArea would; one component
// does both, since two that each place the piece from its built rectangle would undo each other.
void KeepClearOfBanner(engine::SceneObject& object, float clearance, bool stretch,
                       std::optional<engine::SafeEdge> edge = std::nullopt);
// A lifted piece kept clear of the banner (above) keeps its top edge `below` units under the canvas's top,
// and under the top inset too when it keeps clear of the safe area: the titles on the sky over it, which sink
// with a notch, stay readable. Where there is not that much room the piece is scaled down about its bottom.
void KeepUnderTitles(engine::SceneObject& object, float below);
// Keeps `object` clear of the room the device keeps for itself along the screen's edges (a notch, the home
// indicator): pinned to the top (the menu bar, the titles), to the bottom (the content above the banner), or
// stretched down the window and giving up both (a list, the game's column). Pin an object once it is placed:
// the anchor works from that rectangle, and with no such room the object stays exactly there.
void PinToSafeArea(engine::SceneObject& object, engine::SafeEdge edge);
// A label pinned to the top of the safe area: the titles on the sky.
engine::Text* TitleLabel(const std::string& name, engine::SceneObject* parent, const Place& place,
                         const std::string& key, const LabelStyle& style);

// A horizontal row of stars (built later by SetMaxStars), centred on the object, scaled by `scale`: at
// `position` from the parent's centre, or at the point `place` gives (its size is the row's own, none).
UIStars* Stars(const std::string& name, engine::SceneObject* parent, const Place& place, float scale);
inline UIStars* Stars(const std::string& name, engine::SceneObject* parent, engine::Vector2 position,
                      float scale) {
  return Stars(name, parent, Place{{0.5f, 0.5f}, position, {0, 0}}, scale);
}

}  // namespace windowkit
