#pragma once
// The identity of a full-screen window of the main scene. Passed between windows and saved nowhere; as a
// previous-window value None means there is no window to go back to. No window of type MainMenuWindow is
// ever opened.
#include <cstdint>

enum class EWindowType : std::int32_t {
  None = 0,
  SettingsWindow = 1,
  AppWindow = 2,
  MainWindow = 3,
  GameHelpWindow = 4,
  GameWindow = 5,
  WinGameWindow = 6,
  LoseGameWindow = 7,
  SelectModeWindow = 8,
  MainMenuWindow = 9,
  PracticeSummaryWindow = 10,
};

// "SettingsWindow", "MainWindow", ...; "Unknown" for a value outside the enumeration.
[[nodiscard]] const char* EnumName(EWindowType type);
