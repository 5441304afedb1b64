// The window manager: switches with arguments, the previous window of each switch, going back, the lookup
// fallback to the main window, a Setup that switches again, and a scene without a main window.
#include "gui/windows/WindowManager.h"

#include <gtest/gtest.h>

#include "WindowTestSupport.h"
#include "gui/widgets/BackgroundConstruct.h"

namespace {

using Args = std::vector<std::string>;

// Runs a window manager over four recording windows, which note the arguments and the manager's
// state at each Setup. Tests switch or go back, then check which window is shown, which one it
// names as its previous, and how often the change callback fired. No other window types are
// registered at the start, so asking for one exercises the fallback to the main window.
class WindowManagerTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    managerObject = engine::SceneObject::Create("WindowManager");
    manager = managerObject->AddComponent<WindowManager>();
    main = Add(EWindowType::MainWindow);
    mode = Add(EWindowType::SelectModeWindow);
    game = Add(EWindowType::GameWindow);
    win = Add(EWindowType::WinGameWindow);
    // Hooked up before Setup, so a callback fired by Setup itself would be counted too.
    manager->OnActionChangeWindow = [this] { ++changes; };
    manager->Setup();
  }
  RecordingWindow* Add(EWindowType type) {
    RecordingWindow* w = MakeWindow(type);
    // The order of these calls is the order of the manager's list, which decides the match when
    // two windows share a type.
    manager->_windows.emplace_back(w);
    return w;
  }
  // Exactly one window of the list is shown, and it is `shown`.
  void ExpectOnlyShown(RecordingWindow* shown) {
    // Passing null means that none may be shown. Only the four windows of the fixture are looked
    // at, not one a test adds later.
    for (RecordingWindow* w : {main, mode, game, win}) {
      EXPECT_EQ(w->IsShow(), w == shown) << EnumName(w->GetWindowType());
    }
  }

  engine::SceneObject* managerObject = nullptr;
  WindowManager* manager = nullptr;
  RecordingWindow* main = nullptr;
  RecordingWindow* mode = nullptr;
  RecordingWindow* game = nullptr;
  RecordingWindow* win = nullptr;
  int changes = 0;
};

TEST_F(WindowManagerTest, SetupHidesEveryWindowAndNothingIsCurrent) {
  ExpectOnlyShown(nullptr);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::None);
  EXPECT_EQ(manager->CurrentWindow(), nullptr);
  EXPECT_EQ(changes, 0);
}

TEST_F(WindowManagerTest, FirstSwitchShowsTheWindowWithNoPreviousWindowAndCallsBackOnce) {
  // Nothing was open before, so there is no window to record as the previous one and it stays
  // None.
  IWindow* result = manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  EXPECT_EQ(result, main);
  ExpectOnlyShown(main);
  EXPECT_EQ(main->GetPrevWindow(), EWindowType::None);
  ASSERT_EQ(main->calls.size(), 1u);
  EXPECT_TRUE(main->calls[0].args.empty());
  EXPECT_EQ(main->WindowManager, manager);
  EXPECT_EQ(changes, 1);
}

TEST_F(WindowManagerTest, FirstSwitchKeepsAGivenPreviousWindow) {
  // With no window left behind, the previous type can only come from the argument.
  manager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::WinGameWindow, {"2"});
  EXPECT_EQ(mode->GetPrevWindow(), EWindowType::WinGameWindow);
}

TEST_F(WindowManagerTest, SwitchHidesTheOldWindowBeforeTheNewSetupAndHandsItTheArguments) {
  manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  // Must be set before the switch: the new window notes during its own Setup whether the watched
  // one is still shown.
  mode->watch = main;
  manager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"3"});
  ASSERT_EQ(mode->calls.size(), 1u);
  const RecordingWindow::Call& call = mode->calls[0];
  EXPECT_EQ(call.args, Args{"3"});
  EXPECT_FALSE(mode->watchShownAtSetup) << "the window left is hidden before the new one is set up";
  EXPECT_FALSE(call.shownAtSetup) << "Setup runs before Show(true)";
  // The current type and the previous window are both in place before Setup runs, so a Setup can
  // rely on them or switch onward.
  EXPECT_EQ(call.currentAtSetup, EWindowType::SelectModeWindow);
  EXPECT_EQ(call.prevAtSetup, EWindowType::MainWindow);
  ExpectOnlyShown(mode);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(changes, 2);
}

TEST_F(WindowManagerTest, AnExplicitPreviousWindowWins) {
  manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  // Left at None, the previous window would have been the main window, which was open at this
  // point.
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::SelectModeWindow, {"0", "1"});
  EXPECT_EQ(game->GetPrevWindow(), EWindowType::SelectModeWindow);
}

TEST_F(WindowManagerTest, ATypeWithoutAWindowOpensTheMainWindowWithTheWindowLeftAsPrevious) {
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"0", "1"});
  // No settings window is registered here, so the main window takes its place and receives the
  // arguments meant for it.
  manager->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {"ignored"});
  ExpectOnlyShown(main);
  EXPECT_EQ(main->GetPrevWindow(), EWindowType::GameWindow);
  ASSERT_EQ(main->calls.size(), 1u);
  EXPECT_EQ(main->calls[0].args, Args{"ignored"});
  EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0) << "the fallback is silent";
}

TEST_F(WindowManagerTest, SwitchToTheShownWindowSetsItUpAgainAsItsOwnPrevious) {
  manager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"1"});
  // Asking for the window already shown is not skipped: its Setup runs again with the new
  // arguments, and the window left is the window itself.
  manager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"4"});
  ASSERT_EQ(mode->calls.size(), 2u);
  EXPECT_EQ(mode->calls[1].args, Args{"4"});
  EXPECT_EQ(mode->GetPrevWindow(), EWindowType::SelectModeWindow);
  ExpectOnlyShown(mode);
}

TEST_F(WindowManagerTest, BackReachesTheWindowOpenedFromWhichThenLeadsBack) {
  manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  manager->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {"2"});
  // Going back is an ordinary switch, not a step down a stack. Mode had main as its previous
  // window; after this step main has mode, so a second step back returns to mode.
  manager->GotoPrevWindow();
  ExpectOnlyShown(main);
  EXPECT_EQ(main->GetPrevWindow(), EWindowType::SelectModeWindow);
  ASSERT_EQ(main->calls.size(), 2u);
  EXPECT_TRUE(main->calls[1].args.empty());
  manager->GotoPrevWindow();
  ExpectOnlyShown(mode);
  // Mode was first opened with "2", but going back does not repeat the old arguments.
  EXPECT_TRUE(mode->calls.back().args.empty());
  // Two switches and two steps back, with one callback for each.
  EXPECT_EQ(changes, 4);
}

TEST_F(WindowManagerTest, BackDoesNothingWithoutACurrentOrPreviousWindow) {
  manager->GotoPrevWindow();
  EXPECT_EQ(changes, 0);
  ExpectOnlyShown(nullptr);
  manager->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  // The main window was the first one opened and so has no previous window; going back must
  // neither set it up again nor fire the callback.
  manager->GotoPrevWindow();
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(main->calls.size(), 1u);
  ExpectOnlyShown(main);
}

// A result window opened with too few arguments sends the player on to the main window from its Setup.
TEST_F(WindowManagerTest, ASetupThatSwitchesEndsOnItsTargetShownTwiceWithTwoCallbacks) {
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"0", "1"});
  // Starts the count afresh, so it covers only the switch that redirects.
  changes = 0;
  win->redirectTo = EWindowType::MainWindow;
  IWindow* result = manager->SetGameScreen(EWindowType::WinGameWindow, EWindowType::None, {"10", "1"});
  // The inner switch finishes while the outer one is still waiting for Setup. The outer one must
  // then respect the new current window and return it, not show the window it started with.
  EXPECT_EQ(result, main);
  EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
  ExpectOnlyShown(main);
  EXPECT_EQ(main->GetPrevWindow(), EWindowType::WinGameWindow);
  // The chain stays intact: the result window remembers the game, and the main window remembers
  // the result window.
  EXPECT_EQ(win->GetPrevWindow(), EWindowType::GameWindow);
  EXPECT_EQ(changes, 2);
}

TEST_F(WindowManagerTest, GetWindowFindsTheFirstOfATypeAndFallsBackToTheMainWindow) {
  // Added after the fixture's window of the same type, so the lookup has two candidates and must
  // take the earlier one.
  RecordingWindow* second = Add(EWindowType::SelectModeWindow);
  EXPECT_EQ(manager->GetWindow(EWindowType::SelectModeWindow), mode);
  EXPECT_NE(manager->GetWindow(EWindowType::SelectModeWindow), second);
  // Neither a type missing from the list nor None has a window, so both end at the main window.
  EXPECT_EQ(manager->GetWindow(EWindowType::AppWindow), main);
  EXPECT_EQ(manager->GetWindow(EWindowType::None), main);
}

TEST_F(WindowManagerTest, AWindowDestroyedWithTheSceneIsNoLongerFound) {
  // Only the window is destroyed; the test leaves the manager's list alone, so the lookup itself
  // has to pass over the dead entry. The mode pointer must not be used after this.
  engine::SceneObject::DestroyImmediate(&mode->Owner());
  EXPECT_EQ(manager->GetWindow(EWindowType::SelectModeWindow), main);
}

// Without a main window a lookup ends empty: the switch is refused with an error line and the current
// window stays.
TEST(WindowManagerAlone, WithoutAMainWindowAnUnknownTypeLeavesTheCurrentWindowShown) {
  // This test has no fixture, so it resets the engine and empties the log itself; the error count
  // at the end depends on that.
  engine::Runtime::Reset();
  engine::Log::Clear();
  auto* manager = engine::SceneObject::Create("WindowManager")->AddComponent<WindowManager>();
  auto* game = engine::SceneObject::Create("Game")->AddComponent<RecordingWindow>();
  game->_windowType = EWindowType::GameWindow;
  manager->_windows.emplace_back(game);
  int changes = 0;
  manager->OnActionChangeWindow = [&] { ++changes; };
  EXPECT_EQ(manager->GetWindow(EWindowType::MainWindow), nullptr);
  // Nothing is open yet, so a refused switch has no current window to return and gives null.
  EXPECT_EQ(manager->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {}), nullptr);
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"0", "1"});
  ASSERT_EQ(changes, 1);
  // The same refusal with the game open returns the window that stays.
  EXPECT_EQ(manager->SetGameScreen(EWindowType::SettingsWindow, EWindowType::None, {}), game);
  EXPECT_TRUE(game->IsShow());
  // The refusal must not set the current window up again, which would restart what it shows.
  EXPECT_EQ(game->calls.size(), 1u);
  EXPECT_EQ(changes, 1);
  // One line for each refused switch: the first with nothing open, the second with the game open.
  // The plain lookup of the main window is not a switch and adds none.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "No window to show := SettingsWindow"), 2);
  engine::Runtime::Reset();
}

// The base window hands its background id to the scene background, which reports that it has none yet.
TEST_F(WindowManagerTest, SetBackgroundGoesToTheSceneBackground) {
  main->SetBackground("menu");
  // No background view exists in this scene, so the error line carrying the id is the evidence
  // that the call arrived.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "No background view to show := menu"), 1);
}

}  // namespace
