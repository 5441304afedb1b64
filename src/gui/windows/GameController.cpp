/*
 * Starts the main scene by connecting the menu bar to the window manager before the first window
 * opens.
 */
#include "gui/windows/GameController.h"

#include "engine/sys/Log.h"

void GameController::Start() {
  WindowManager* manager = _windowManager.Get();
  if (!manager) {
    engine::Log::Error("GameController: no window manager");
    return;
  }
  UIMainMenu* menu = _mainMenu.Get();
  // The handle is copied and resolved at each call, so a destroyed menu is skipped.
  manager->OnActionChangeWindow = [bar = _mainMenu] {
    if (UIMainMenu* m = bar.Get()) m->CheckButtons();
  };
  if (menu) menu->Setup(*manager);
  manager->Setup();
  manager->SetGameScreen(_firstScreen, EWindowType::None, {});
}

void GameController::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_windowManager);
  map.Remap(_mainMenu);
}
