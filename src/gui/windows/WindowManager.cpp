#include "gui/windows/WindowManager.h"

#include "engine/sys/Log.h"

void WindowManager::Setup() {
  for (const auto& window : _windows) {
    if (IWindow* w = window.Get()) w->Show(false);
  }
}

IWindow* WindowManager::SetGameScreen(EWindowType windowType, EWindowType prevWindowType,
                                      std::vector<std::string> args) {
  IWindow* old = _window.Get();
  IWindow* target = GetWindow(windowType);
  if (!target) {
    engine::Log::Error(std::string("No window to show := ") + EnumName(windowType));
    return old;
  }
  // Current from here on: a Setup that switches again sees this window as the one being left.
  _window = target;
  if (old) {
    old->Show(false);
    if (prevWindowType == EWindowType::None) prevWindowType = old->GetWindowType();
  }
  // Read afresh each time: the Setup may have switched to another window.
  if (IWindow* current = _window.Get()) {
    current->SetPrevWindow(prevWindowType);
    current->Setup(*this, args);
  }
  if (IWindow* current = _window.Get()) current->Show(true);
  if (OnActionChangeWindow) {
    // A copy, so that a callback that replaces itself does not destroy the function it runs in.
    auto callback = OnActionChangeWindow;
    callback();
  }
  return _window.Get();
}

void WindowManager::GotoPrevWindow() {
  IWindow* current = _window.Get();
  if (!current) return;
  const EWindowType prev = current->GetPrevWindow();
  if (prev == EWindowType::None) return;
  SetGameScreen(prev, EWindowType::None, {});
}

EWindowType WindowManager::GetWindowType() const {
  IWindow* current = _window.Get();
  return current ? current->GetWindowType() : EWindowType::None;
}

IWindow* WindowManager::GetWindow(EWindowType windowType) const {
  if (IWindow* window = FindWindow(windowType)) return window;
  // Searched once: a scene without a main window ends the lookup empty.
  return windowType == EWindowType::MainWindow ? nullptr : FindWindow(EWindowType::MainWindow);
}

IWindow* WindowManager::FindWindow(EWindowType windowType) const {
  for (const auto& window : _windows) {
    IWindow* w = window.Get();
    if (w && w->GetWindowType() == windowType) return w;
  }
  return nullptr;
}

void WindowManager::RemapReferences(const engine::CloneMap& map) {
  map.Remap(_windows);
  map.Remap(_window);
}
