#include "gui/windows/GameAppDataModel.h"

#include <algorithm>

#include "core/FileUtils.h"
#include "engine/sys/Log.h"

GameAppDataModel::GameAppDataModel() {
  Init();
}

void GameAppDataModel::Init() {
  _app.reset();
  // The reader writes "File := db/appInfo not found!" itself when the resource is missing.
  const std::optional<std::string> text = FileUtils::LoadTextFromResources(ResourcePath);
  if (!text || text->find_first_not_of(" \t\r\n") == std::string::npos) {
    engine::Log::Error("db/appInfo.json not found!");
    return;
  }
  _app = Parse(*text);
}

std::unique_ptr<JsonAppInfoModels> GameAppDataModel::Parse(std::string_view text) {
  try {
    // No comment stripping here, unlike the other packed texts: every address holds a "//".
    return std::make_unique<JsonAppInfoModels>(engine::Json::parse(text).get<JsonAppInfoModels>());
  } catch (const std::exception& e) {
    // A list the game cannot read is a packaging fault, not a reason to stop: the window shows no apps.
    engine::Log::Error(std::string("db/appInfo: not an app list: ") + e.what());
    return nullptr;
  }
}

std::vector<JsonAppInfoModel> GameAppDataModel::GetApps(const AppSettings& settings) const {
  if (!_app) return {};
  const std::vector<JsonAppInfoModel>& apps = _app->apps;
  const auto own = std::find_if(apps.begin(), apps.end(), [&](const JsonAppInfoModel& app) {
    return app.appUrl == settings.UrlToLikeGame;
  });
  if (own == apps.end() || !settings.IsPublishingBuild) return apps;
  std::vector<JsonAppInfoModel> shown;
  shown.reserve(apps.size() - 1);
  for (auto it = apps.begin(); it != apps.end(); ++it) {
    if (it != own) shown.push_back(*it);
  }
  return shown;
}
