/*
 * Puts together the pieces of a window by creating objects, adding components to them and filling
 * in their fields. Larger pieces are built from smaller ones: a themed picture is a placed object,
 * an image and a tint, and a button's face adds a shadow and a pressed overlay to that. Colours go
 * in as day and night pairs on a component beside a theme watcher, with pictures and labels
 * showing the day colour at first. Most helpers add a new component at each call, so calling one
 * twice on an object doubles its parts.
 */
#include "scenes/WindowKit.h"

#include "content/Localized.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"
#include "engine/ui/Shadow.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace windowkit {

engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, const Box& box) {
  engine::SceneObject* object = engine::SceneObject::Create(name, parent);
  Arrange(*object, box);
  return object;
}

engine::SceneObject* Fill(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* object = engine::SceneObject::Create(name, parent);
  object->Transform().Stretch();
  return object;
}

// The check lets several themed parts on one object share a single watcher, so helpers can call
// this without knowing what was added before.
void Watch(engine::SceneObject& object) {
  if (!object.GetComponent<UISwitchDayOrNight>()) object.AddComponent<UISwitchDayOrNight>();
}

// The image is returned even when its sprite is missing, so callers can go on setting it up
// without a null check.
engine::Image* AddPicture(engine::SceneObject& object, const std::string& sprite, Fit fit) {
  auto* image = object.AddComponent<engine::Image>();
  image->Sprite = engine::Resources::LoadSprite(sprite);
  if (!image->Sprite) engine::Log::Error("No sprite := " + sprite);
  // Auto asks the sprite for its borders, so the null check has to come first; with a missing
  // sprite Auto falls back to Simple.
  const bool sliced = fit == Fit::Sliced || (fit == Fit::Auto && image->Sprite && image->Sprite->HasBorder());
  image->Type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
  // Stretch, and Auto on a sprite without borders, both end up as Simple with free proportions.
  image->PreserveAspect = fit == Fit::Keep;
  image->RaycastTarget = false;
  return image;
}

// The image may sit on another object than the one that carries the colours and the watcher.
void Tint(engine::SceneObject& object, engine::Image* image, ThemeColor tint) {
  auto* themed = object.AddComponent<UISwitchDayImages>();
  themed->_dayColor = tint.day;
  themed->_nightColor = tint.night;
  themed->_images.emplace_back(image);
  image->Color = tint.day;
  Watch(object);
}

engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Box& box,
                       const std::string& sprite, ThemeColor tint, Fit fit) {
  engine::SceneObject* object = Node(name, parent, box);
  engine::Image* image = AddPicture(*object, sprite, fit);
  Tint(*object, image, tint);
  return image;
}

engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Box& box,
                       const std::string& sprite, ThemeColor tint, bool sliced) {
  // False means Keep and not Auto, so a sprite with borders is not sliced here unless the caller
  // asks for it.
  return Picture(name, parent, box, sprite, tint, sliced ? Fit::Sliced : Fit::Keep);
}

void AddDropShadow(engine::SceneObject& object, engine::Vector2 offset) {
  auto* shadow = object.AddComponent<engine::Shadow>();
  shadow->EffectDistance = offset;
  shadow->EffectColor = palette::Shadow;
}

engine::Text* AddLabel(engine::SceneObject& object, const std::string& key, const LabelStyle& style) {
  auto* text = object.AddComponent<engine::Text>();
  text->FontSize = style.fontSize;
  text->BestFit = true;
  text->MaxSize = style.fontSize;
  // With minSize left at 0, a label of size 48 may shrink to 28.8.
  text->MinSize = style.minSize > 0 ? style.minSize : style.fontSize * 0.6f;
  text->Wrap = style.wrap;
  text->Alignment = style.alignment;
  text->Bold = style.bold;
  text->RaycastTarget = false;
  text->Color = style.color.day;
  if (style.shadow) {
    auto* shadow = object.AddComponent<engine::Shadow>();
    shadow->EffectDistance = {0, -5};
    shadow->EffectColor = engine::Color(0.03f, 0.07f, 0.16f, 0.55f);
  }
  // A label without a key gets no Localized component; its text is left for the caller to set.
  if (!key.empty()) object.AddComponent<Localized>()->Key = key;
  auto* color = object.AddComponent<UIColorText>();
  color->_dayColor = style.color.day;
  color->_nightColor = style.color.night;
  Watch(object);
  return text;
}

engine::Text* Label(const std::string& name, engine::SceneObject* parent, const Box& box,
                    const std::string& key, const LabelStyle& style) {
  return AddLabel(*Node(name, parent, box), key, style);
}

engine::SceneObject* MakeButtonFace(engine::SceneObject& root, const Box& faceBox, const FaceLook& look) {
  // The hit area: the whole rectangle, drawn clear.
  auto* hit = root.AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();

  engine::SceneObject* face = Node("Face", &root, faceBox);
  // The fit only decides between sliced and simple here: Keep loses its effect when PreserveAspect
  // is cleared below.
  engine::Image* faceImage = AddPicture(*face, look.sprite, look.fit);
  // Faces fill their rectangle: a round or pill face is drawn for the button's own proportions.
  faceImage->PreserveAspect = false;
  Tint(*face, faceImage, look.color);
  AddDropShadow(*face, look.raised);
  // The two settings are the shadow's offsets: with the default look it lies at {0, -8} while the
  // button is up and at {0, 0} while it is down.
  auto* press = face->AddComponent<UIButtonShadow>();
  press->_buttonUpSetting = look.raised;
  press->_buttonDownSetting = {0, 0};
  if (!look.overlayOnTop) FinishFace(*face, look);
  return face;
}

// Needs the face's image to be there already, as its sprite and type are copied once; a sprite
// given to the face later does not reach the overlay. A face without an image gets an empty
// overlay.
void FinishFace(engine::SceneObject& face, const FaceLook& look) {
  // The pressed overlay: the face's own picture, whitened (UIButtonPushEffect gives it its colour).
  const engine::Image* faceImage = face.GetComponent<engine::Image>();
  engine::SceneObject* overlay = Fill("Pressed", &face);
  auto* overlayImage = overlay->AddComponent<engine::Image>();
  overlayImage->Sprite = faceImage ? faceImage->Sprite : nullptr;
  overlayImage->Type = faceImage ? faceImage->Type : engine::ImageType::Simple;
  overlayImage->RaycastTarget = false;
  // Hidden at rest, or the overlay would cover the face before any press.
  overlay->SetActive(false);
  face.AddComponent<UIButtonPushEffect>()->_pushImage = overlayImage;
}

// Adds a new keeper without looking for an old one, so it has to come before KeepUnderTitles on
// the same object; the other way round the object would end up with two.
void KeepClearOfBanner(engine::SceneObject& object, float clearance, bool stretch,
                       std::optional<engine::SafeEdge> edge) {
  auto* keeper = object.AddComponent<UIBannerClearance>();
  keeper->_clearance = clearance;
  keeper->_mode = stretch ? UIBannerClearance::EMode::Stretch : UIBannerClearance::EMode::Lift;
  keeper->_safeEdge = edge;
}

// Reuses the keeper that KeepClearOfBanner added, with its clearance and safe edge, and changes
// only the mode and the ceiling. A piece set to stretch becomes a lifted one.
void KeepUnderTitles(engine::SceneObject& object, float below) {
  auto* keeper = object.GetComponent<UIBannerClearance>();
  if (!keeper) keeper = object.AddComponent<UIBannerClearance>();
  keeper->_mode = UIBannerClearance::EMode::Lift;
  keeper->_ceiling = below;
}

void PinToSafeArea(engine::SceneObject& object, engine::SafeEdge edge) {
  object.AddComponent<engine::SafeAreaAnchor>()->Edge = edge;
}

engine::Text* TitleLabel(const std::string& name, engine::SceneObject* parent, const Place& place,
                         const std::string& key, const LabelStyle& style) {
  engine::Text* text = Label(name, parent, place, key, style);
  // Pinned only after Label has placed it, since the anchor works from the rectangle it finds.
  PinToSafeArea(text->Owner(), engine::SafeEdge::Top);
  return text;
}

UIStars* Stars(const std::string& name, engine::SceneObject* parent, const Place& place, float scale) {
  // Only the anchor, position and pivot of the place are used; its size is dropped for zero.
  engine::SceneObject* row = Node(name, parent, Place{place.anchor, place.position, {0, 0}, place.pivot});
  // The scale sits on the row and so applies to its stars too: at 0.5 a star of 64 units shows at
  // 32.
  row->Transform().LocalScale = {scale, scale, 1};
  engine::SceneObject* star = Node("Star", row, Place{{0.5f, 0.5f}, {0, 0}, {64, 64}});
  auto* image = star->AddComponent<engine::Image>();
  image->Sprite = engine::Resources::LoadSprite("Sprites/UI/star");
  image->RaycastTarget = false;
  star->SetActive(false);  // shown once the row is built
  auto* stars = row->AddComponent<UIStars>();
  // The row component gets the hidden star's image, so that object has to stay under the row.
  stars->_imageStar = image;
  stars->_isHorizontal = true;
  stars->_dayColor = palette::StarOff.day;
  stars->_nightColor = palette::StarOff.night;
  stars->_colorStarActiveDay = palette::StarOn.day;
  stars->_colorStarActiveNight = palette::StarOn.night;
  Watch(*row);
  return stars;
}

}  // namespace windowkit
