// The real main scene, booted from the start scene: the first window, the background and the bar, the way
// from a region button to its mode selection and back, and the stars that the progress gives both windows.
#include <gtest/gtest.h>

#include "MainSceneTestSupport.h"
#include "content/ETypeRegion.h"
#include "content/Localized.h"
#include "engine/ui/Text.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/windows/MainWindow.h"
#include "gui/windows/SelectModeWindow.h"
#include "player/GameData.h"

namespace {

const char* const RegionButtons[] = {"Europe", "Asia", "America", "Africa", "Oceania", "World"};
const char* const RegionNames[] = {"Europe", "Asia", "Americas", "Africa", "Oceania", "Whole world"};
const char* const ModeButtons[] = {"Game50", "Game100", "TimeGame"};

std::string BackgroundId() {
  BackgroundConstruct* construct = BackgroundConstruct::Instance();
  UINewBackground* view = construct ? construct->NewBackground.Get() : nullptr;
  return view ? view->IdBackground : "";
}

// The lit stars of the button's row, after checking the row's length.
int Lit(const UIMenuButtonImage* button, int expectedTotal) {
  const UIStars* stars = button ? button->_stars.Get() : nullptr;
  if (!stars) {
    ADD_FAILURE() << "no star row";
    return -1;
  }
  EXPECT_EQ(static_cast<int>(stars->Stars().size()), expectedTotal);
  return stars->ActiveStars();
}

TEST_F(MainSceneTest, BootShowsTheMainWindowOverTheMenuBackgroundWithTheBar) {
  Boot();
  EXPECT_TRUE(Shown("Canvas/Windows/MainWindow"));
  EXPECT_FALSE(Shown("Canvas/Windows/SelectModeWindow"));
  EXPECT_FALSE(Shown("Canvas/Windows/GameWinWindow"));
  EXPECT_FALSE(Shown("Canvas/Windows/GameLoseWindow"));
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  EXPECT_EQ(BackgroundId(), "menu");
  // The background left the main scene for the persistent one, so it stays behind every window.
  EXPECT_EQ(engine::SceneManager::Active()->Find("BackgroundCanvas"), nullptr);
  EXPECT_EQ(
      engine::SceneManager::Find("Canvas/Windows/MainWindow/Title")->GetComponent<engine::Text>()->GetText(),
      "Flag Quiz");
  auto* window = Get<MainWindow>("Windows/MainWindow");
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->_buttons.size(), 6u);
  for (const auto& button : window->_buttons) EXPECT_EQ(Lit(button.Get(), 6), 0);
  EXPECT_EQ(window->GetPrevWindow(), EWindowType::None);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(MainSceneTest, EveryRegionButtonOpensItsModeSelectionAndBackLeadsHome) {
  Boot();
  for (int region = 0; region < 6; ++region) {
    SCOPED_TRACE(RegionButtons[region]);
    Tap(RegionButtons[region]);
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
    auto* mode = Get<SelectModeWindow>("Windows/SelectModeWindow");
    EXPECT_EQ(static_cast<int>(mode->Region()), region);
    EXPECT_EQ(BackgroundId(), std::to_string(region + 1));
    EXPECT_EQ(mode->_title->Owner().GetComponent<engine::Text>()->GetText(), RegionNames[region]);
    EXPECT_FALSE(Shown("Canvas/Windows/MainWindow"));
    Tap("BackButton");
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
    EXPECT_EQ(BackgroundId(), "menu");
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(MainSceneTest, StarsFollowTheStoredWins) {
  Boot();
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game100Question, true, 870);
  GameData::SetProgress(ETypeRegion::Africa, ETypeGame::Game50Question, false, 300);
  for (ETypeGame game : {ETypeGame::Game50Question, ETypeGame::Game100Question, ETypeGame::TimeGame}) {
    GameData::SetProgress(ETypeRegion::Oceania, game, true, 1000);
  }
  Manager()->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  auto* main = Get<MainWindow>("Windows/MainWindow");
  const int expected[] = {0, 2, 0, 0, 6, 0};
  for (int region = 0; region < 6; ++region) {
    EXPECT_EQ(Lit(main->_buttons[region].Get(), 6), expected[region]) << RegionButtons[region];
  }

  struct Case {
    const char* region;
    int lit[3];
    const char* best[3];  // empty: no best score shown
  };
  const Case cases[] = {
      {"Asia", {0, 2, 0}, {"", "Best: 870", ""}},
      {"Africa", {0, 0, 0}, {"Best: 300", "", ""}},
      {"Oceania", {1, 2, 3}, {"Best: 1000", "Best: 1000", "Best: 1000"}},
      {"Europe", {0, 0, 0}, {"", "", ""}},
  };
  auto* mode = Get<SelectModeWindow>("Windows/SelectModeWindow");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.region);
    Tap(c.region);
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(Lit(mode->_gameButtons[i].Get(), i + 1), c.lit[i]) << ModeButtons[i];
      engine::Text* best = mode->_bestScores[i].Get();
      EXPECT_EQ(best->Owner().ActiveSelf(), *c.best[i] != 0) << ModeButtons[i];
      if (*c.best[i]) {
        EXPECT_EQ(best->GetText(), c.best[i]);
      }
    }
    Tap("BackButton");
  }
}

TEST_F(MainSceneTest, AResetProgressShowsOnTheNextVisit) {
  Boot();
  GameData::SetProgress(ETypeRegion::Europe, ETypeGame::TimeGame, true, 50);
  Tap("Europe");
  EXPECT_EQ(Lit(Get<SelectModeWindow>("Windows/SelectModeWindow")->_gameButtons[2].Get(), 3), 3);
  GameData::NewGame();
  Tap("BackButton");
  EXPECT_EQ(Lit(Get<MainWindow>("Windows/MainWindow")->_buttons[0].Get(), 6), 0);
}

// The mode selection hands the game window the game type and the region; back from there (the game
// window's own back button) finds the mode selection still on its region.
TEST_F(MainSceneTest, AGameButtonOpensTheGameWindowWithGameTypeAndRegion) {
  Boot();
  RecordingWindow* game = AddRecordingWindow(EWindowType::GameWindow);
  Tap("Oceania");
  Tap("Game100");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  ASSERT_EQ(game->calls.size(), 1u);
  EXPECT_EQ(game->calls[0].args, (std::vector<std::string>{"1", "4"}));
  EXPECT_FALSE(Shown("Canvas/MainMenu")) << "the bar hides in the game window";
  Manager()->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {});
  EXPECT_EQ(Get<SelectModeWindow>("Windows/SelectModeWindow")->Region(), ETypeRegion::Oceania);
  EXPECT_EQ(BackgroundId(), "5");
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
}

// The learning list is reached from the mode selection and leads back to it, with its region.
TEST_F(MainSceneTest, TheInfoButtonOpensTheLearningListWhoseBackReturnsToTheRegion) {
  Boot();
  RecordingWindow* help = AddRecordingWindow(EWindowType::GameHelpWindow);
  Tap("Africa");
  Tap("LearnButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameHelpWindow);
  EXPECT_TRUE(help->calls.back().args.empty());
  Tap("BackButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(Get<SelectModeWindow>("Windows/SelectModeWindow")->Region(), ETypeRegion::Africa);
  EXPECT_EQ(BackgroundId(), "4");
  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
}

// Without the windows that other parts bring (settings, apps, the learning list), their buttons land on the
// main window instead of failing.
// Every button of the bar and of the mode selection leads to the window it names, and back returns.
TEST_F(MainSceneTest, EveryButtonLeadsWhereItSays) {
  Boot();
  struct Case {
    const char* from;  // a region to open first, or null for the main window
    const char* button;
    EWindowType window;
    const char* object;
  };
  const Case cases[] = {
      {nullptr, "SettingsButton", EWindowType::SettingsWindow, "Canvas/Windows/SettingsWindow"},
      {"Asia", "LearnButton", EWindowType::GameHelpWindow, "Canvas/Windows/HelpWindow"},
      {nullptr, "AppButton", EWindowType::AppWindow, "Canvas/Windows/AppWindow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    if (c.from) Tap(c.from);
    Tap(c.button);
    EXPECT_EQ(Manager()->GetWindowType(), c.window);
    EXPECT_TRUE(Shown(c.object));
    Tap("BackButton");
    EXPECT_EQ(Manager()->GetWindowType(), c.from ? EWindowType::SelectModeWindow : EWindowType::MainWindow);
    if (c.from) Tap("BackButton");
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(MainSceneTest, TheModeSelectionWithoutARegionSendsThePlayerHome) {
  Boot();
  Manager()->SetGameScreen(EWindowType::SelectModeWindow, EWindowType::None, {});
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  EXPECT_FALSE(Shown("Canvas/Windows/SelectModeWindow"));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "SelectModeWindow without a region := no argument"),
            1);
}

}  // namespace
