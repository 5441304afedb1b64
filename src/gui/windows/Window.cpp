/*
 * Shows and hides windows and gets their pictures ready before they are needed. One path walks a
 * window's pieces and hands the page of each picture to the platform; the other turns the window,
 * bar and background to the opposite theme, has them drawn ahead and turns back within one call.
 * KeepOtherThemeReady repeats the second path after a theme switch, but only once
 * PrepareOtherTheme has run for a window on screen.
 */
#include "gui/windows/Window.h"

#include <algorithm>

#include "core/DaySwitcher.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/platform/Platform.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/SafeArea.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/UIBannerClearance.h"
#include "gui/widgets/UISetSizeComponent.h"
#include "gui/widgets/UISwitchDayOrNight.h"
#include "gui/windows/UIMainMenu.h"

namespace {

void PrepareShown(const engine::SceneObject& object, const std::vector<const engine::SceneObject*>& skip) {
  // A piece that is off or skipped ends the walk here, so nothing below it is asked for.
  if (!object.ActiveSelf() || std::find(skip.begin(), skip.end(), &object) != skip.end()) return;
  for (const engine::Image* image : object.GetComponents<engine::Image>()) {
    if (image->Enabled() && image->Sprite) engine::Platform::Prepare(image->Sprite->Page());
  }
  for (const auto& child : object.Children()) PrepareShown(*child, skip);
}

// Tells the themed pieces under `object` that are shown of the theme in force.
void PushTheme(engine::SceneObject& object) {
  if (!object.ActiveSelf()) return;
  if (auto* watcher = object.GetComponent<UISwitchDayOrNight>()) watcher->OnChangeToDayOrNight();
  for (std::size_t i = 0; i < object.ChildCount(); ++i) PushTheme(*object.Child(i));
}

}  // namespace

void Window::PreparePicturesUnder(const engine::SceneObject& root,
                                  const std::vector<const engine::SceneObject*>& skip) {
  for (const auto& child : root.Children()) PrepareShown(*child, skip);
}

void Window::PreparePicturesOf(const engine::SceneObject& model) {
  // The model's own images are read directly, since the walk would stop at once on a hidden
  // object.
  for (const engine::Image* image : model.GetComponents<engine::Image>()) {
    if (image->Enabled() && image->Sprite) engine::Platform::Prepare(image->Sprite->Page());
  }
  PreparePicturesUnder(model);
}

void Window::FitPiecesAhead(engine::SceneObject& root) {
  // Needs every parent active too, unlike the picture walk, so a hidden window has to be switched
  // on before the call or nothing is fitted.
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

void Window::PrepareOtherTheme() {
  DaySwitcher* switcher = DaySwitcher::Instance();
  if (!switcher || !Owner().ActiveInHierarchy()) return;
  const bool day = switcher->IsDay;
  // Recorded only past the checks above: until a window on screen gets here the value stays -1 and
  // KeepOtherThemeReady does nothing.
  _otherThemeFrom = day ? 1 : 0;
  _otherThemeSeconds = 0;
  if (BackgroundConstruct* construct = BackgroundConstruct::Instance()) {
    if (UINewBackground* view = construct->NewBackground.Get())
      view->PrepareBackground(view->IdBackground, !day);
  }
  const engine::SceneObject* windows = Owner().Parent();
  engine::SceneObject* canvas = windows ? windows->Parent() : nullptr;
  UIMainMenu* bar = canvas ? canvas->GetComponentInChildren<UIMainMenu>() : nullptr;
  // The press on the switch comes first, by the theme in force.
  if (UIButton* button = bar ? bar->_switchButton.Get() : nullptr) button->PreparePressedLook();
  std::vector<engine::SceneObject*> roots{&Owner()};
  if (bar) roots.push_back(&bar->Owner());
  // The test ads follow the theme too, as a network follows the device's dark mode.
  engine::ads::TestAdNetwork* ads = engine::ads::MobileAds::TestNetwork();
  engine::ads::TestAdScreen* adScreen = ads ? ads->Screen() : nullptr;
  const engine::ads::TestAdLook adLook = ads ? ads->Look() : engine::ads::TestAdLook{};
  if (adScreen) roots.push_back(&adScreen->Owner());
  // The flag changes first, because the themed pieces and the bar are then told to follow the
  // theme in force.
  const auto turn = [&](bool isDay) {
    switcher->IsDay = isDay;
    for (engine::SceneObject* root : roots) PushTheme(*root);
    // The switch's own picture follows the theme.
    if (bar) bar->CheckButtons();
    if (adScreen) {
      engine::ads::TestAdLook look = adLook;
      look.Dark = !isDay;
      ads->SetLook(look);
    }
  };
  turn(!day);
  for (engine::SceneObject* root : roots) engine::Platform::PrepareShown(*root);
  turn(day);
  // The turns set Dark from the theme alone, so the look saved at the start is put back whole, in
  // case its Dark did not match the theme.
  if (adScreen) ads->SetLook(adLook);
}

void Window::KeepOtherThemeReady(float seconds) {
  const DaySwitcher* switcher = DaySwitcher::Instance();
  // After drawing ahead from day the value is 1, and this returns while it is day. After a switch
  // to night 0 differs from 1, the seconds add up, and at the limit PrepareOtherTheme stores 0,
  // which stops the count.
  if (!switcher || _otherThemeFrom < 0 || _otherThemeFrom == (switcher->IsDay ? 1 : 0)) return;
  if ((_otherThemeSeconds += engine::Time::DeltaTime()) >= seconds) PrepareOtherTheme();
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
  // Reads the object's own flag, so it can be true while a parent is hidden.
  return Owner().ActiveSelf();
}
