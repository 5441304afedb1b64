#pragma once
// The main scene's controller: before its first frame it wires the window manager to the top menu bar, hides
// every window and opens the first one.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gui/windows/EWindowType.h"
#include "gui/windows/UIMainMenu.h"
#include "gui/windows/WindowManager.h"

class GameController final : public engine::Cloneable<GameController> {
 public:
  // Scene-configured.
  EWindowType _firstScreen = EWindowType::MainWindow;
  engine::Handle<WindowManager> _windowManager;
  engine::Handle<UIMainMenu> _mainMenu;

  void Start() override;
  void RemapReferences(const engine::CloneMap& map) override;
};
