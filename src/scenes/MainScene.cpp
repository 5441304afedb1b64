#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/GameWindow.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/GameScaleFix.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/widgets/UISwitchDayOrNight.h"
#include "gui/windows/AppWindow.h"
#include "gui/windows/GameController.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "gui/windows/HelpWindow.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/PracticeSummaryWindow.h"
#include "gui/windows/SelectModeWindow.h"
#include "gui/windows/SettingsWindow.h"
#include "gui/windows/UIMainMenu.h"
#include "gui/windows/WindowManager.h"
#include "scenes/GameWindowBuilder.h"
#include "scenes/MenuBuilders.h"

namespace {

// The background draws first, the interface above it (the ads' canvas is above both).
constexpr int BackgroundSorting = 0;
constexpr int InterfaceSorting = 10;

engine::SceneObject* MakeScaledCanvas(engine::Scene& scene, const std::string& name, int sorting) {
  engine::SceneObject* root = scene.CreateRoot(name);
  root->AddComponent<engine::Canvas>()->SortingOrder = sorting;
  root->AddComponent<engine::CanvasScaler>();  // 1080 x 1920, keeping the width
  return root;
}

// The background behind every window, on a canvas of its own that keeps the reference width, so its
// pictures always fill the screen's width. Its entry point moves it to the persistent scene before the first
// frame. Laid out as the pictures were drawn: the view is the canvas with its pivot at the top centre, the
// back picture hangs from there and the front picture stands on its bottom centre.
void BuildBackground(engine::Scene& scene) {
  engine::SceneObject* canvas = MakeScaledCanvas(scene, "BackgroundCanvas", BackgroundSorting);
  engine::SceneObject* view = engine::SceneObject::Create("Background", canvas);
  view->Transform().Stretch();
  view->Transform().Pivot = {0.5f, 1};
  auto layer = [view](const char* name, engine::Vector2 pivot) {
    engine::SceneObject* object = engine::SceneObject::Create(name, view);
    object->Transform().AnchorMin = object->Transform().AnchorMax = {0.5f, 1};
    object->Transform().Pivot = pivot;
    auto* image = object->AddComponent<engine::Image>();
    image->RaycastTarget = false;
    return image;
  };
  engine::Image* color = layer("Color", {0.5f, 1});
  color->Owner().Transform().Stretch();
  auto* background = view->AddComponent<UINewBackground>();
  background->ColorBackgroundImage = color;
  background->BackgroundBackImage = layer("Back", {0.5f, 1});
  background->BackgroundFrontImage = layer("Front", {0.5f, 0});
  background->_canvas = canvas->GetComponent<engine::Canvas>();
  background->IdBackground = "menu";
  view->AddComponent<UISwitchDayOrNight>();
  canvas->AddComponent<BackgroundConstruct>()->NewBackground = background;
}

}  // namespace

void BuildMainScene(engine::Scene& scene) {
  // First, so that the background's entry point exists before the first window asks it for a background.
  BuildBackground(scene);

  engine::SceneObject* canvas = MakeScaledCanvas(scene, "Canvas", InterfaceSorting);
  // On screens wider than the reference shape the interface keeps the reference height instead.
  canvas->AddComponent<GameScaleFix>()->_canvas = canvas->GetComponent<engine::Canvas>();

  engine::SceneObject* windows = engine::SceneObject::Create("Windows", canvas);
  windows->Transform().Stretch();
  auto* manager = scene.CreateRoot("WindowManager")->AddComponent<WindowManager>();
  manager->_windows.emplace_back(BuildMainWindow(windows));
  manager->_windows.emplace_back(BuildSelectModeWindow(windows));
  engine::SceneObject* game = BuildGameWindow(windows);
  if (game) {
    if (auto* window = game->GetComponent<IWindow>()) {
      manager->_windows.emplace_back(window);
    } else {
      engine::Log::Error("The game window has no window component");
    }
  }
  manager->_windows.emplace_back(BuildGameWinWindow(windows));
  manager->_windows.emplace_back(BuildGameLoseWindow(windows));
  manager->_windows.emplace_back(BuildSettingsWindow(windows));
  manager->_windows.emplace_back(BuildHelpWindow(windows));
  manager->_windows.emplace_back(BuildAppWindow(windows));
  manager->_windows.emplace_back(BuildPracticeSummaryWindow(windows));

  // Above the windows.
  UIMainMenu* menu = BuildTopBar(canvas);
  if (auto* window = game ? game->GetComponent<GameWindow>() : nullptr) window->_bar = menu;

  auto* controller = scene.CreateRoot("GameController")->AddComponent<GameController>();
  controller->_firstScreen = EWindowType::MainWindow;
  controller->_windowManager = manager;
  controller->_mainMenu = menu;
}
