/*
 * Keeps the one copy of the settings in a function-local optional. Get fills it on the first call,
 * and Reload assigns over it in place, so a reference obtained earlier stays valid and shows the
 * new values.
 */
#include "player/AppSettings.h"

#include <optional>

#include "core/FileUtils.h"
#include "engine/sys/Log.h"

namespace {

std::optional<AppSettings>& Shared() {
  static std::optional<AppSettings> settings;
  return settings;
}

AppSettings LoadFromResources() {
  auto text = FileUtils::LoadTextFromResources(AppSettings::ResourcePath);
  if (!text) return {};
  try {
    return AppSettings::FromJson(*text);
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("App settings are malformed: ") + e.what());
    return {};
  }
}

}  // namespace

AppSettings AppSettings::FromJson(const std::string& text) {
  return engine::FromJson<AppSettings>(text);
}

const AppSettings& AppSettings::Get() {
  // Defaults from a failed load count as loaded too: the file is not tried again until Reload.
  if (!Shared()) Shared() = LoadFromResources();
  return *Shared();
}

void AppSettings::Reload() {
  Shared() = LoadFromResources();
}
