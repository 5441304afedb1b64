#pragma once
// Builders of the main scene's pieces outside the run: the top menu bar and the windows. Each builds its
// object under `parent` (the interface canvas or the windows' layer), hidden where it is a window, and
// returns the component that the scene wires up.
namespace engine {
class SceneObject;
class Scene;
}  // namespace engine
class UIMainMenu;
class MainWindow;
class SelectModeWindow;
class GameWinWindow;
class GameLoseWindow;
class SettingsWindow;
class HelpWindow;
class AppWindow;
class PracticeSummaryWindow;

UIMainMenu* BuildTopBar(engine::SceneObject* parent);
MainWindow* BuildMainWindow(engine::SceneObject* parent);
SelectModeWindow* BuildSelectModeWindow(engine::SceneObject* parent);
GameWinWindow* BuildGameWinWindow(engine::SceneObject* parent);
GameLoseWindow* BuildGameLoseWindow(engine::SceneObject* parent);
SettingsWindow* BuildSettingsWindow(engine::SceneObject* parent);
HelpWindow* BuildHelpWindow(engine::SceneObject* parent);
AppWindow* BuildAppWindow(engine::SceneObject* parent);
PracticeSummaryWindow* BuildPracticeSummaryWindow(engine::SceneObject* parent);

// The whole main scene: the persistent background, the interface canvas with the windows and the top bar,
// the window manager and the controller that opens the first window.
void BuildMainScene(engine::Scene& scene);
