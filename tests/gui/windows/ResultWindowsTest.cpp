// The win and loss windows in the real main scene: score, sound and theme, repeat and home, the like
// button, arguments that are too short, and the continue of a lost run after a rewarded video.
#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Application.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "scenes/MainSceneTestSupport.h"

namespace {

using Args = std::vector<std::string>;

class ResultWindowsTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    engine::ads::TestAdNetworkConfig config = engine::ads::TestAdNetwork::Config();
    config.VideoSeconds = 0.5f;
    engine::ads::TestAdNetwork::SetConfig(config);
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
    Boot();
    game = AddRecordingWindow(EWindowType::GameWindow);
    win = Get<GameWinWindow>("Windows/GameWinWindow");
    lose = Get<GameLoseWindow>("Windows/GameLoseWindow");
    ASSERT_NE(win, nullptr);
    ASSERT_NE(lose, nullptr);
  }
  void Open(EWindowType type, const Args& args) {
    Manager()->SetGameScreen(type, EWindowType::None, args);
    Frames(1);  // the window's first frame wires its buttons
  }
  // A rewarded video loaded and ready, as the game window asks for one at the start of a run.
  void LoadVideo() {
    Admob::LoadingRewardVideo();
    adstest::Settle(3);
    Admob* ads = TheGame::GetComponent<Admob>();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(ads->RewardBasedVideo(), nullptr);
    ASSERT_TRUE(ads->RewardBasedVideo()->IsLoaded());
  }
  // Plays the shown video to its end; the reward reaches the game on the main thread.
  static void WatchVideo() {
    adstest::Settle(2);
    engine::ads::TestAdScreen* screen = adstest::Network().Screen();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->IsVideoShown());
    for (int i = 0; i < 120 && !screen->RewardEarned(); ++i) Frames(1);
    ASSERT_TRUE(screen->RewardEarned());
    adstest::Settle(2);
  }

  RecordingWindow* game = nullptr;
  GameWinWindow* win = nullptr;
  GameLoseWindow* lose = nullptr;
  std::vector<std::string> opened;
};

TEST_F(ResultWindowsTest, TheWinWindowShowsTheScoreAsItCameAndPlaysTheWinSound) {
  OnlySound(ESound::WinSound, "sounds/win");
  Open(EWindowType::WinGameWindow, {"120", "1", "3"});
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::WinGameWindow);
  EXPECT_EQ(win->_scoreText->GetText(), "120");
  EXPECT_EQ(engine::AudioSource::PlayedCount(), 1);
  EXPECT_EQ(win->TypeGame(), "1");
  EXPECT_EQ(win->ModeGame(), "3");
  EXPECT_TRUE(Shown("Canvas/MainMenu"));

  Tap("RepeatButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_EQ(game->calls.back().args, (Args{"1", "3"}));
}

TEST_F(ResultWindowsTest, TheLossWindowPlaysTheLossSoundAndRepeatsTheSameRun) {
  OnlySound(ESound::LoseSound, "sounds/lose");
  Open(EWindowType::LoseGameWindow, {"0", "2", "5"});
  EXPECT_EQ(lose->_scoreText->GetText(), "0");
  EXPECT_EQ(engine::AudioSource::PlayedCount(), 1);
  Tap("RepeatButton");
  EXPECT_EQ(game->calls.back().args, (Args{"2", "5"}));
}

TEST_F(ResultWindowsTest, HomeLeadsToTheMainWindowFromBoth) {
  for (EWindowType type : {EWindowType::WinGameWindow, EWindowType::LoseGameWindow}) {
    SCOPED_TRACE(EnumName(type));
    Open(type, {"10", "0", "0"});
    Tap("HomeButton");
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  }
}

TEST_F(ResultWindowsTest, TooFewArgumentsSendThePlayerHomeWithoutASound) {
  const Args shortArgs[] = {{}, {"10"}, {"10", "1"}};
  for (EWindowType type : {EWindowType::WinGameWindow, EWindowType::LoseGameWindow}) {
    for (const Args& args : shortArgs) {
      SCOPED_TRACE(std::string(EnumName(type)) + " with " + std::to_string(args.size()));
      OnlySound(type == EWindowType::WinGameWindow ? ESound::WinSound : ESound::LoseSound,
                type == EWindowType::WinGameWindow ? "sounds/win" : "sounds/lose");
      Open(type, args);
      EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
      EXPECT_FALSE(Shown(type == EWindowType::WinGameWindow ? "GameWinWindow" : "GameLoseWindow"));
      EXPECT_EQ(Manager()->GetWindow(EWindowType::MainWindow)->GetPrevWindow(), type);
      EXPECT_EQ(engine::AudioSource::PlayedCount(), 0);
    }
  }
  // Fields keep the last complete arguments.
  Open(EWindowType::WinGameWindow, {"5", "2", "4"});
  Open(EWindowType::WinGameWindow, {"5"});
  EXPECT_EQ(win->TypeGame(), "2");
  EXPECT_EQ(win->ModeGame(), "4");
}

TEST_F(ResultWindowsTest, BackFromAResultWindowGoesThroughTheGameWindowHome) {
  Open(EWindowType::GameWindow, {"0", "1"});
  game->redirectTo = EWindowType::MainWindow;  // as the game window does without arguments
  Open(EWindowType::LoseGameWindow, {"40", "0", "1"});
  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  EXPECT_TRUE(game->calls.back().args.empty());
}

TEST_F(ResultWindowsTest, TheLikeButtonOpensTheStorePage) {
  Open(EWindowType::WinGameWindow, {"1", "0", "0"});
  Tap("LikeButton");
  EXPECT_EQ(opened, Args{AppSettings::Get().UrlToLikeGame});
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::WinGameWindow);
}

TEST_F(ResultWindowsTest, TheIllustrationFollowsTheTheme) {
  for (EWindowType type : {EWindowType::WinGameWindow, EWindowType::LoseGameWindow}) {
    SCOPED_TRACE(EnumName(type));
    DaySwitcher::Instance()->IsDay = true;
    Open(type, {"1", "0", "0"});
    const auto& pictures =
        type == EWindowType::WinGameWindow ? win->_imageBackground : lose->_imageBackground;
    ASSERT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(pictures[0]->Owner().ActiveSelf());
    EXPECT_FALSE(pictures[1]->Owner().ActiveSelf());
    DaySwitcher::Instance()->IsDay = false;
    Frames(1);
    EXPECT_FALSE(pictures[0]->Owner().ActiveSelf());
    EXPECT_TRUE(pictures[1]->Owner().ActiveSelf());
  }
}

TEST_F(ResultWindowsTest, AWatchedVideoContinuesTheRunInTheGameWindow) {
  LoadVideo();
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Tap("ContinueButton");
  WatchVideo();
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_EQ(game->calls.back().args, (Args{"2", "5", "true"}));
  EXPECT_FALSE(Shown("GameLoseWindow"));
}

TEST_F(ResultWindowsTest, ARewardAfterThePlayerWentHomeIsDropped) {
  LoadVideo();
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Tap("ContinueButton");
  Manager()->SetGameScreen(EWindowType::MainWindow, EWindowType::None, {});
  WatchVideo();
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  EXPECT_TRUE(game->calls.empty());
}

TEST_F(ResultWindowsTest, ContinueWithoutALoadedVideoDoesNothing) {
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Tap("ContinueButton");
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  EXPECT_FALSE(screen && screen->IsVideoShown());
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  EXPECT_TRUE(game->calls.empty());
}

// The ads service outlives the main scene; a reward that arrives after the scene is gone must not reach the
// destroyed loss window.
TEST_F(ResultWindowsTest, ARewardAfterTheSceneWasReplacedReachesNothing) {
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_TRUE(ads->OnActionRewardedUser);
  engine::SceneManager::LoadNow("Loading");
  ads->OnActionRewardedUser();
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Loading");
}

}  // namespace
