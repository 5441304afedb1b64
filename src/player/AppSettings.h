#pragma once
// The configured values of the app, read once from the packed file "settings/app_settings": whether this is
// a published build, the app's own store page, and the production ids of the advertising network. Windows
// and services share the one loaded copy.
#include <string>

#include "engine/io/Json.h"

class AppSettings {
 public:
  // A published build: the apps window leaves the app's own entry out of its list.
  bool IsPublishingBuild = false;
  // The app's own store page, opened by the like buttons and used to recognise the app's own entry.
  std::string UrlToLikeGame;
  // Production ids of the advertising network, used when the ads do not run on the network's test ids.
  std::string AdmobAppId;
  std::string AdmobBannerId;
  std::string AdmobRewardedVideoId;

  // The shared copy, loaded on first use. A missing or malformed file gives the defaults above and one error
  // line.
  [[nodiscard]] static const AppSettings& Get();
  // Reads the file again (tests that change the resources).
  static void Reload();
  // Parses the text of the settings file; throws on malformed JSON or wrong types.
  [[nodiscard]] static AppSettings FromJson(const std::string& text);

  static constexpr const char* ResourcePath = "settings/app_settings";
};

ENGINE_JSON_RECORD(AppSettings, IsPublishingBuild, UrlToLikeGame, AdmobAppId, AdmobBannerId,
                   AdmobRewardedVideoId)
