#include "scenes/Tiles.h"

#include "engine/io/Resources.h"
#include "game/UIFlagFit.h"
#include "gui/widgets/UISwitchDayImages.h"

namespace windowkit {

engine::Image* RingedFlag(engine::SceneObject& box, float padding) {
  // The flag's rectangle is set by the fit from the picture's proportions; it starts as a point.
  engine::SceneObject* flag = Node("Flag", &box, Place{{0.5f, 0.5f}, {0, 0}, {0, 0}});
  auto* image = flag->AddComponent<engine::Image>();
  image->PreserveAspect = true;
  image->RaycastTarget = false;
  // The ring lies 6 units outside the picture, a shade darker than what is under it by day and by night.
  engine::SceneObject* ring = Node("Frame", flag, Outset(6));
  auto* ringImage = ring->AddComponent<engine::Image>();
  ringImage->Sprite = engine::Resources::LoadSprite("Sprites/UI/flag_frame");
  ringImage->Type = engine::ImageType::Sliced;
  ringImage->RaycastTarget = false;
  ringImage->Color = engine::Color(0, 0, 0, 0.18f);
  auto* fit = flag->AddComponent<UIFlagFit>();
  fit->_image = image;
  fit->_frame = ring;
  fit->Padding = padding;
  return image;
}

TileModel::TileModel(const std::string& name, engine::SceneObject* parent, engine::Vector2 size)
    : _root(Node(name, parent, Place{{0.5f, 1}, {0, 0}, size, {0.5f, 1}})) {}

engine::Image* TileModel::ThemedPicture(const std::string& name, const Place& place, ThemeColor empty) {
  engine::SceneObject* object = Node(name, _root, place);
  auto* image = object->AddComponent<engine::Image>();
  image->RaycastTarget = false;
  auto* themed = _root->AddComponent<UISwitchDayImages>();
  themed->_dayColor = empty.day;
  themed->_nightColor = empty.night;
  themed->_images.emplace_back(image);
  Watch(*_root);
  return image;
}

engine::Text* TileModel::Caption(const std::string& name, const Place& place, float size, float minSize) {
  return Label(name, _root, place, "",
               {size, palette::Text, engine::TextAnchor::MiddleCenter, true, false, minSize});
}

engine::SceneObject* TileModel::Done() {
  _root->SetActive(false);
  return _root;
}

}  // namespace windowkit
