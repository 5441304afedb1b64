#pragma once
// The app list of the apps window as read from "db/appInfo": one record per tile, in tile order. The field
// names are the keys of the JSON document.
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Sprite.h"
#include "engine/io/Json.h"

class JsonAppInfoModel {
 public:
  // The tile picture: the sprite resource "Sprites/AppIcons/" followed by this name.
  std::string nameAppIcon;
  // The address a tap opens.
  std::string appUrl;
  // The caption, shown as it stands.
  std::string name;

  // The tile picture, loaded now; null when there is none.
  [[nodiscard]] std::shared_ptr<engine::Sprite> GetSprite() const;
  [[nodiscard]] const std::string& GetText() const { return name; }

  bool operator==(const JsonAppInfoModel&) const = default;
};

class JsonAppInfoModels {
 public:
  std::vector<JsonAppInfoModel> apps;
};

ENGINE_JSON_RECORD(JsonAppInfoModel, nameAppIcon, appUrl, name)
ENGINE_JSON_RECORD(JsonAppInfoModels, apps)
