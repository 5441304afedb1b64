#include "scenes/WindowKit.h"

#include "content/Localized.h"
#include "engine/io/Resources.h"
#include "engine/ui/Shadow.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace windowkit {

namespace {

// How far a raised face stands off its shadow.
constexpr engine::Vector2 RaisedOffset{0, -8};

void Tint(engine::SceneObject& object, engine::Image* image, ThemeColor tint) {
  auto* themed = object.AddComponent<UISwitchDayImages>();
  themed->_dayColor = tint.day;
  themed->_nightColor = tint.night;
  themed->_images.emplace_back(image);
  image->Color = tint.day;
  Watch(object);
}

}  // namespace

engine::SceneObject* Node(const std::string& name, engine::SceneObject* parent, const Place& place) {
  engine::SceneObject* object = engine::SceneObject::Create(name, parent);
  engine::RectTransform& t = object->Transform();
  t.AnchorMin = t.AnchorMax = place.anchor;
  t.Pivot = place.pivot.x < 0 ? place.anchor : place.pivot;
  t.SizeDelta = place.size;
  t.AnchoredPosition = place.position;
  return object;
}

engine::SceneObject* Fill(const std::string& name, engine::SceneObject* parent) {
  engine::SceneObject* object = engine::SceneObject::Create(name, parent);
  object->Transform().Stretch();
  return object;
}

void Watch(engine::SceneObject& object) {
  if (!object.GetComponent<UISwitchDayOrNight>()) object.AddComponent<UISwitchDayOrNight>();
}

engine::Image* Picture(const std::string& name, engine::SceneObject* parent, const Place& place,
                       const std::string& sprite, ThemeColor tint, bool sliced) {
  engine::SceneObject* object = Node(name, parent, place);
  auto* image = object->AddComponent<engine::Image>();
  image->Sprite = engine::Resources::LoadSprite(sprite);
  image->Type = sliced ? engine::ImageType::Sliced : engine::ImageType::Simple;
  image->PreserveAspect = !sliced;
  image->RaycastTarget = false;
  Tint(*object, image, tint);
  return image;
}

engine::Text* Label(const std::string& name, engine::SceneObject* parent, const Place& place,
                    const std::string& key, const LabelStyle& style) {
  engine::SceneObject* object = Node(name, parent, place);
  auto* text = object->AddComponent<engine::Text>();
  text->FontSize = style.fontSize;
  text->BestFit = true;
  text->MaxSize = style.fontSize;
  text->MinSize = style.fontSize * 0.6f;
  text->Alignment = style.alignment;
  text->Bold = style.bold;
  text->RaycastTarget = false;
  text->Color = style.color.day;
  if (style.shadow) {
    auto* shadow = object->AddComponent<engine::Shadow>();
    shadow->EffectDistance = {0, -5};
    shadow->EffectColor = engine::Color(0.03f, 0.07f, 0.16f, 0.55f);
  }
  if (!key.empty()) object->AddComponent<Localized>()->Key = key;
  auto* color = object->AddComponent<UIColorText>();
  color->_dayColor = style.color.day;
  color->_nightColor = style.color.night;
  Watch(*object);
  return text;
}

void MakeButtonFace(engine::SceneObject& root, engine::Vector2 size, const std::string& faceSprite,
                    ThemeColor faceColor, engine::SceneObject*& face) {
  // The hit area: the whole rectangle, drawn clear.
  auto* hit = root.AddComponent<engine::Image>();
  hit->Color = engine::Color::Clear();

  face = Node("Face", &root, {{0.5f, 0.5f}, {0, 0}, size});
  auto* faceImage = face->AddComponent<engine::Image>();
  faceImage->Sprite = engine::Resources::LoadSprite(faceSprite);
  faceImage->Type = faceImage->Sprite && faceImage->Sprite->HasBorder() ? engine::ImageType::Sliced
                                                                        : engine::ImageType::Simple;
  faceImage->RaycastTarget = false;
  auto* shadow = face->AddComponent<engine::Shadow>();
  shadow->EffectDistance = RaisedOffset;
  shadow->EffectColor = palette::Shadow;
  auto* press = face->AddComponent<UIButtonShadow>();
  press->_buttonUpSetting = RaisedOffset;
  press->_buttonDownSetting = {0, 0};
  Tint(*face, faceImage, faceColor);

  // The pressed overlay: the face's own picture, whitened.
  engine::SceneObject* overlay = Fill("Pressed", face);
  auto* overlayImage = overlay->AddComponent<engine::Image>();
  overlayImage->Sprite = faceImage->Sprite;
  overlayImage->Type = faceImage->Type;
  overlayImage->RaycastTarget = false;
  overlay->SetActive(false);
  face->AddComponent<UIButtonPushEffect>()->_pushImage = overlayImage;
}

UIStars* Stars(const std::string& name, engine::SceneObject* parent, engine::Vector2 position, float scale) {
  engine::SceneObject* row = Node(name, parent, {{0.5f, 0.5f}, position, {0, 0}});
  row->Transform().LocalScale = {scale, scale, 1};
  engine::SceneObject* star = Node("Star", row, {{0.5f, 0.5f}, {0, 0}, {64, 64}});
  auto* image = star->AddComponent<engine::Image>();
  image->Sprite = engine::Resources::LoadSprite("Sprites/UI/star");
  image->RaycastTarget = false;
  star->SetActive(false);  // shown once the row is built
  auto* stars = row->AddComponent<UIStars>();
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
