#pragma once
// What windows need of the window manager: switching with arguments, going back, and the current window.
#include <string>
#include <vector>

#include "gui/windows/EWindowType.h"
#include "gui/windows/IWindow.h"

class IWindowManager {
 public:
  virtual ~IWindowManager() = default;
  // Hides the current window and shows the one of `windowType` (the main window when no window has that type)
  // after handing it `args`. With `prevWindowType` None the window left becomes the new window's previous
  // window. Returns the window current at the end (a window's Setup may itself switch), or null when the
  // scene has no window to show.
  virtual IWindow* SetGameScreen(EWindowType windowType, EWindowType prevWindowType,
                                 std::vector<std::string> args) = 0;
  // Switches to the current window's previous window; nothing when there is none.
  virtual void GotoPrevWindow() = 0;
  // The current window's type; None before the first switch.
  [[nodiscard]] virtual EWindowType GetWindowType() const = 0;
  // The window of that type, else the main window, else null.
  [[nodiscard]] virtual IWindow* GetWindow(EWindowType windowType) const = 0;
  // Has the window of that type prepare its pictures (IWindow::PreparePictures); nothing when the scene has
  // no window of that type.
  void PrepareWindow(EWindowType windowType) const {
    IWindow* window = GetWindow(windowType);
    if (window && window->GetWindowType() == windowType) window->PreparePictures();
  }
  // Has the window of that type make its first frame ready for a showing with `args`
  // (IWindow::PrepareShowing); nothing when the scene has no window of that type.
  void PrepareShowing(EWindowType windowType, const std::vector<std::string>& args) const {
    IWindow* window = GetWindow(windowType);
    if (window && window->GetWindowType() == windowType) window->PrepareShowing(args);
  }
};
