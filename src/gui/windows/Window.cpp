#include "gui/windows/Window.h"

#include "engine/scene/SceneObject.h"
#include "gui/widgets/BackgroundConstruct.h"

void Window::Setup(IWindowManager& windowManager, const std::vector<std::string>& args) {
  WindowManager = &windowManager;
}

void Window::SetBackground(const std::string& background) {
  BackgroundConstruct::SetBackground(background);
}

void Window::Show(bool active) {
  Owner().SetActive(active);
}

bool Window::IsShow() const {
  return Owner().ActiveSelf();
}
