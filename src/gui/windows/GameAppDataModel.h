#pragma once
// Reads the app list "db/appInfo" once, when constructed, and hands the apps window the entries to show:
// all of them, except the app's own entry in a publishing build. A missing, empty or malformed file gives
// an error line and no entries; it never stops the game.
#include <memory>
#include <string_view>
#include <vector>

#include "gui/windows/JsonAppInfoModel.h"
#include "player/AppSettings.h"

class GameAppDataModel {
 public:
  static constexpr const char* ResourcePath = "db/appInfo";

  // Reads the file.
  GameAppDataModel();
  // Reads the list from the text resource (see the class comment for what a bad file gives).
  void Init();
  // Parses `text` as the list; null (with an error line naming the fault) when it is not one.
  [[nodiscard]] static std::unique_ptr<JsonAppInfoModels> Parse(std::string_view text);

  // The entries to show: none without a list; every entry of the file in a development build or when the
  // file lists no entry at `settings.UrlToLikeGame`; otherwise all but the first such entry, in order.
  [[nodiscard]] std::vector<JsonAppInfoModel> GetApps(const AppSettings& settings) const;
  [[nodiscard]] const JsonAppInfoModels* Document() const { return _app.get(); }

 private:
  std::unique_ptr<JsonAppInfoModels> _app;
};
