#include "gui/windows/Window.h"

#include <algorithm>

#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/UIBannerClearance.h"
#include "gui/widgets/UISetSizeComponent.h"
#include "gui/windows/UIMainMenu.h"

namespace {

void PrepareShown(const engine::SceneObject& object, const std::vector<const engine::SceneObject*>& skip) {
  if (!object.ActiveSelf() || std::find(skip.begin(), skip.end(), &object) != skip.end()) return;
  for (const engine::Image* image : object.GetComponents<engine::Image>()) {
    if (image->Enabled() && image->Sprite) engine::Platform::Prepare(image->Sprite->Page());
  }
  for (const auto& child : object.Children()) PrepareShown(*child, skip);
}

}  // namespace

void Window::PreparePicturesUnder(const engine::SceneObject& root,
                                  const std::vector<const engine::SceneObject*>& skip) {
  for (const auto& child : root.Children()) PrepareShown(*child, skip);
}

void Window::PreparePicturesOf(const engine::SceneObject& model) {
  for (const engine::Image* image : model.GetComponents<engine::Image>()) {
    if (image->Enabled() && image->Sprite) engine::Platform::Prepare(image->Sprite->Page());
  }
  PreparePicturesUnder(model);
}

void Window::FitPiecesAhead(engine::SceneObject& root) {
  if (!root.ActiveInHierarchy()) return;
  if (auto* size = root.GetComponent<UISetSizeComponent>()) size->Refresh();
  if (auto* clearance = root.GetComponent<UIBannerClearance>()) clearance->Update();
  if (auto* anchor = root.GetComponent<engine::SafeAreaAnchor>()) anchor->Update();
  for (std::size_t i = 0; i < root.ChildCount(); ++i) FitPiecesAhead(*root.Child(i));
}

void Window::PrepareBar() const {
  // The bar is the windows' sibling on the interface canvas.
  const engine::SceneObject* windows = Owner().Parent();
  engine::SceneObject* canvas = windows ? windows->Parent() : nullptr;
  if (UIMainMenu* bar = canvas ? canvas->GetComponentInChildren<UIMainMenu>(true) : nullptr)
    bar->PrepareShownFor(_windowType);
}

void Window::PreparePictures() {
  PreparePicturesUnder(Owner());
}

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
