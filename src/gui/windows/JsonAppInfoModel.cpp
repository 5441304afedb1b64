/*
 * Loads an app's picture by its name on each call, keeping none here.
 */
#include "gui/windows/JsonAppInfoModel.h"

#include "engine/io/Resources.h"

std::shared_ptr<engine::Sprite> JsonAppInfoModel::GetSprite() const {
  if (nameAppIcon.empty()) return nullptr;
  return engine::Resources::LoadSprite("Sprites/AppIcons/" + nameAppIcon);
}
