#pragma once
// A test window that records what the window manager does to it.
#include <string>
#include <vector>

#include "gui/windows/IWindowManager.h"
#include "gui/windows/Window.h"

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
