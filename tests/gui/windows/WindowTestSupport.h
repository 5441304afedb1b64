#pragma once
// Fixture for the window tests: the player data service on the application root (with its own data folder),
// the text table and day switch, and helpers that build windows on scene objects as a scene builder does.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gui/windows/Window.h"
#include "gui/windows/WindowManager.h"
#include "player/PlayerTestSupport.h"

// A window that records what the manager does to it.
class RecordingWindow final : public engine::Cloneable<RecordingWindow, Window> {
 public:
  struct Call {
    std::vector<std::string> args;
    EWindowType prevAtSetup = EWindowType::None;
    EWindowType currentAtSetup = EWindowType::None;
    bool shownAtSetup = false;
  };
  std::vector<Call> calls;
  // When set, Setup switches on to this window (as a window with missing arguments does).
  EWindowType redirectTo = EWindowType::None;
  // A window whose visibility Setup records (the window being left).
  Window* watch = nullptr;
  bool watchShownAtSetup = false;

  void Setup(IWindowManager& manager, const std::vector<std::string>& args) override {
    Window::Setup(manager, args);
    calls.push_back({args, GetPrevWindow(), manager.GetWindowType(), IsShow()});
    if (watch) watchShownAtSetup = watch->IsShow();
    if (redirectTo != EWindowType::None) manager.SetGameScreen(redirectTo, EWindowType::None, {});
  }
};

class WindowTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    StartGameData();
  }

  // A window component of type W on a new, shown object under `parent` (a root when null).
  template <class W = RecordingWindow>
  static W* MakeWindow(EWindowType type, engine::SceneObject* parent = nullptr, const std::string& name = "") {
    engine::SceneObject* object =
        engine::SceneObject::Create(name.empty() ? std::string(EnumName(type)) : name, parent);
    W* window = object->AddComponent<W>();
    window->_windowType = type;
    return window;
  }
};
