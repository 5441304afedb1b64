/*
 * Maps a window type to a string literal, so the pointer returned stays valid for the whole run
 * and the caller frees nothing.
 */
#include "gui/windows/EWindowType.h"

const char* EnumName(EWindowType type) {
  switch (type) {
    case EWindowType::None:
      return "None";
    case EWindowType::SettingsWindow:
      return "SettingsWindow";
    case EWindowType::AppWindow:
      return "AppWindow";
    case EWindowType::MainWindow:
      return "MainWindow";
    case EWindowType::GameHelpWindow:
      return "GameHelpWindow";
    case EWindowType::GameWindow:
      return "GameWindow";
    case EWindowType::WinGameWindow:
      return "WinGameWindow";
    case EWindowType::LoseGameWindow:
      return "LoseGameWindow";
    case EWindowType::SelectModeWindow:
      return "SelectModeWindow";
    case EWindowType::MainMenuWindow:
      return "MainMenuWindow";
    case EWindowType::PracticeSummaryWindow:
      return "PracticeSummaryWindow";
  }
  // Reached only by a number cast to the enum without an enumerator, such as 11.
  return "Unknown";
}
