#pragma once
// A full-screen window of the main scene as the window manager sees it. Windows are components (most derive
// from Window); the manager shows one at a time, hands it the arguments of the switch through Setup and tells
// it where its back action leads.
#include <string>
#include <vector>

#include "gui/windows/EWindowType.h"

class IWindowManager;

class IWindow {
 public:
  virtual ~IWindow() = default;
  // Prepares the window for being shown, before Show(true); may be called before the window's own Start.
  // `args` are texts; numbers travel as decimal integers. An empty list where the switch has nothing to say.
  virtual void Setup(IWindowManager& windowManager, const std::vector<std::string>& args) = 0;
  [[nodiscard]] virtual EWindowType GetWindowType() const = 0;
  // Written only by the manager, during a switch to this window.
  virtual void SetPrevWindow(EWindowType window) = 0;
  // Shows the scene background with this id behind the windows.
  virtual void SetBackground(const std::string& background) = 0;
  // Where the back action leads; None when nowhere.
  [[nodiscard]] virtual EWindowType GetPrevWindow() const = 0;
  // Shows or hides the window's scene object.
  virtual void Show(bool active) = 0;
  // The back action (the bar's back button, Escape, a phone's back button) first offered to the window:
  // true when the window took it to close something of its own, false to let it lead away.
  virtual bool TakeBack() { return false; }
  // Asks for the pictures the window's next showing draws to be decoded ahead of it, in the frames of the
  // window before (a few milliseconds each), so that its first frame does not decode them. Changes nothing
  // that is drawn; nothing by default.
  virtual void PreparePictures() {}
  // Makes the window's first frame ready ahead of its showing, while another window is on screen: the one
  // that opens it knows `args` (the window's own say what). Changes nothing the player sees, nothing a
  // Setup depends on. Most windows have nothing to prepare.
  virtual void PrepareShowing(const std::vector<std::string>& args) {}
};
