#pragma once
// Performs every switch between the full-screen windows of the main scene: one window is shown at a time,
// each is handed the arguments of its switch and remembers the window it was opened from. The windows are
// scene objects of the main scene that the manager only shows and hides; it owns none of them.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "gui/windows/IWindow.h"
#include "gui/windows/IWindowManager.h"

class WindowManager final : public engine::Cloneable<WindowManager>, public IWindowManager {
 public:
  // Scene-configured: every window of the scene, in any order; the first of a type wins a lookup.
  std::vector<engine::Handle<IWindow>> _windows;
  // Called after every switch (the top bar adapts through it); may be empty.
  std::function<void()> OnActionChangeWindow;

  // Hides every window, in list order. The current window stays as it was.
  void Setup();

  // A requested type without a window gets the main window; when the scene has no main window either, an
  // error line names the type and the current window stays shown (null is returned if there is none).
  IWindow* SetGameScreen(EWindowType windowType, EWindowType prevWindowType,
                         std::vector<std::string> args) override;
  void GotoPrevWindow() override;
  [[nodiscard]] EWindowType GetWindowType() const override;
  [[nodiscard]] IWindow* GetWindow(EWindowType windowType) const override;
  // The current window, or null before the first switch.
  [[nodiscard]] IWindow* CurrentWindow() const { return _window.Get(); }

  void RemapReferences(const engine::CloneMap& map) override;

 private:
  [[nodiscard]] IWindow* FindWindow(EWindowType windowType) const;

  engine::Handle<IWindow> _window;
};
