// The win and loss windows in the real main scene: score, sound and theme, repeat and home, the like
// button, arguments that are too short, and the continue of a lost run after a rewarded video.
#include <gtest/gtest.h>

#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "engine/sys/Application.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "player/GameData.h"
#include "quiz/GameModeFlag.h"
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

// With loads failing, or shows failing, the continue says that no video can be had and looks so; a tap then
// shows nothing and stays; once the network works again, a later load brings the continue back.
TEST_F(ResultWindowsTest, AContinueWithNoVideoSaysSoAndComesBackWithTheNextLoad) {
  using engine::ads::AdFailure;
  using engine::ads::TestAdNetwork;
  for (const AdFailure failure : {AdFailure::Load, AdFailure::Show}) {
    SCOPED_TRACE(engine::ads::AdFailureName(failure));
    TestAdNetwork::SetFailure(failure);
    Admob::RetryRewardVideo();
    Admob::LoadingRewardVideo();
    adstest::Settle(3);
    Open(EWindowType::LoseGameWindow, {"75", "2", "5", "hearts", ""});
    adstest::Settle(3);
    engine::SceneObject* cover = lose->_continueUnavailable.Get();
    ASSERT_NE(cover, nullptr);
    if (failure == AdFailure::Show) {
      // The video loads, so the continue is offered; its show fails.
      ASSERT_TRUE(lose->ContinueAvailable());
      EXPECT_FALSE(cover->ActiveInHierarchy());
      Tap("ContinueButton");
      adstest::Settle(1);
      EXPECT_TRUE(engine::Log::Contains("HandleRewardedAdFailedToShow event received"));
    }
    Frames(1);
    EXPECT_FALSE(lose->ContinueAvailable());
    EXPECT_TRUE(cover->ActiveInHierarchy());
    EXPECT_EQ(cover->GetComponentInChildren<engine::Text>()->GetText(), Lang::Get("continue_unavailable"));
    engine::ads::TestAdScreen* screen = adstest::Network().Screen();
    EXPECT_FALSE(screen && screen->IsVideoShown());
    TestAdNetwork::SetFailure(failure == AdFailure::Load ? AdFailure::Load : AdFailure::None);
    Tap("ContinueButton");  // asks for a video again, which fails again when loads fail
    adstest::Settle(3);
    Frames(1);
    EXPECT_FALSE(screen && screen->IsVideoShown());
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
    EXPECT_TRUE(game->calls.empty());

    // The network works again: the next load lights the continue, which then plays the video.
    TestAdNetwork::SetFailure(AdFailure::None);
    if (failure == AdFailure::Load) {
      EXPECT_FALSE(lose->ContinueAvailable());
      Tap("ContinueButton");
      adstest::Settle(3);
    }
    Frames(1);
    ASSERT_TRUE(lose->ContinueAvailable());
    EXPECT_FALSE(cover->ActiveInHierarchy());
    Tap("ContinueButton");
    WatchVideo();
    EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
    if (engine::ads::TestAdScreen* s = adstest::Network().Screen(); s && s->IsVideoShown()) s->CloseVideo();
    adstest::Settle(2);
    game->calls.clear();
  }
}

TEST_F(ResultWindowsTest, TheLossWindowSaysWhyTheRunEndedAndWhatAContinueGives) {
  const struct {
    const char* reason;
    const char* title;
    const char* offer;
  } cases[] = {{"hearts", "no_hearts", "continue_offer"},
               {"time", "time_up", "continue_offer_time"},
               {"", "no_hearts", "continue_offer"}};  // a sender that gives no reason
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reason);
    Open(EWindowType::LoseGameWindow, {"75", "2", "5", c.reason, ""});
    EXPECT_EQ(Get<engine::Text>("Windows/GameLoseWindow/Panel/Title")->GetText(), Lang::Get(c.title));
    EXPECT_EQ(Get<engine::Text>("Windows/GameLoseWindow/Panel/Line")->GetText(), Lang::Get(c.offer));
  }
}

TEST_F(ResultWindowsTest, TheWinWindowShowsTheRegionsStarsTheBestScoreAndANewBest) {
  // Asia's 50-question run was won before with 900; the timed run never.
  GameData::SetProgress(ETypeRegion::Asia, ETypeGame::Game50Question, true, 900);
  const struct {
    Args args;
    const char* best;
    bool newBest;
    int stars;
  } cases[] = {
      {{"1275", "0", "1", "won", "", "900"}, "1275", true, 1},
      {{"800", "0", "1", "won", "", "900"}, "900", false, 1},
      {{"900", "0", "1", "won", "", "900"}, "900", false, 1},     // equal is no new best
      {{"5050", "1", "1", "won", "", "0"}, "5050", true, 1 + 2},  // this win's stars before it is stored
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args[0] + " after " + c.args[5]);
    Open(EWindowType::WinGameWindow, c.args);
    EXPECT_EQ(win->_bestText->GetText(), Lang::Get("best_score_format", std::string(c.best)));
    EXPECT_EQ(win->IsNewBest(), c.newBest);
    EXPECT_EQ(Shown("Canvas/Windows/GameWinWindow/Panel/NewBest"), c.newBest);
    EXPECT_EQ(win->_stars->Stars().size(), 6u);
    EXPECT_EQ(win->_stars->ActiveStars(), c.stars);
  }
}

TEST_F(ResultWindowsTest, BothResultWindowsListTheMissedFlagsWithTheirNames) {
  const GameDataList& flags = *GameDataModel::GetData(ETypeDataModel::Flags);
  const IGameDataParticleModel* first = flags.at(3);
  const IGameDataParticleModel* second = flags.at(10);
  const std::string missed = std::to_string(second->GetID()) + ":2," + std::to_string(first->GetID()) + ":1";
  for (const EWindowType type : {EWindowType::WinGameWindow, EWindowType::LoseGameWindow}) {
    GameResultWindow* window =
        type == EWindowType::WinGameWindow ? static_cast<GameResultWindow*>(win) : lose;
    const std::string root = std::string("Canvas/Windows/") +
                             (type == EWindowType::WinGameWindow ? "GameWinWindow" : "GameLoseWindow");
    SCOPED_TRACE(root);
    Open(type, {"10", "0", "0", type == EWindowType::WinGameWindow ? "won" : "hearts", missed, "0"});
    ASSERT_TRUE(Shown(root + "/Panel/Missed"));
    EXPECT_EQ(window->MissedShown(), (std::vector<int>{second->GetID(), first->GetID()}));
    EXPECT_EQ(window->_missedNames[0]->GetText(), second->GetName());
    EXPECT_EQ(window->_missedNames[1]->GetText(), first->GetName());
    ASSERT_NE(window->_missedFlags[0]->Sprite, nullptr);
    EXPECT_EQ(window->_missedFlags[0]->Sprite->Name(), GameModeFlag::PictureName(second->GetID()));
    EXPECT_FALSE(Shown(root + "/Panel/Missed/Flag3")) << "an unused place stays empty";
    // A run without a miss shows no list, and the illustration takes its full size again.
    Open(type, {"10", "0", "0", "won", "", "0"});
    EXPECT_FALSE(Shown(root + "/Panel/Missed"));
    EXPECT_FLOAT_EQ(window->_imageBackground[0]->Owner().Transform().LocalScale.x, 1.0f);
  }
}

TEST_F(ResultWindowsTest, AFlagTakenForItsLookAlikeShowsBesideItWithBothNames) {
  const GameDataList& flags = *GameDataModel::GetData(ETypeDataModel::Flags);
  const auto nameOf = [&flags](int id) {
    for (const IGameDataParticleModel* item : flags)
      if (item->GetID() == id) return item->GetName();
    return std::string();
  };
  const std::string root = "Canvas/Windows/GameLoseWindow/Panel/Missed/";
  // Chad taken for Romania, then a plain miss: the pair fills places 1 and 2, the single flag place 3.
  Open(EWindowType::LoseGameWindow, {"10", "0", "3", "hearts", "148:2:642,250:1", "0"});
  EXPECT_EQ(lose->MissedShown(), (std::vector<int>{148, 250}));
  EXPECT_EQ(lose->PairsShown(), (std::vector<std::pair<int, int>>{{148, 642}}));
  const int ids[] = {148, 642, 250};
  for (std::size_t slot = 0; slot < 3; ++slot) {
    SCOPED_TRACE(slot);
    ASSERT_NE(lose->_missedFlags[slot]->Sprite, nullptr);
    EXPECT_EQ(lose->_missedFlags[slot]->Sprite->Name(), GameModeFlag::PictureName(ids[slot]));
    EXPECT_EQ(lose->_missedNames[slot]->GetText(), nameOf(ids[slot]));
    const std::string place = root + "Flag" + std::to_string(slot + 1) + "/Picture/";
    EXPECT_EQ(Shown(place + "Asked"), slot == 0);
    EXPECT_EQ(Shown(place + "Picked"), slot == 1);
  }
  EXPECT_FALSE(Shown(root + "Flag4"));
  ASSERT_TRUE(Shown(root + "Pair1"));
  EXPECT_FALSE(Shown(root + "Pair2"));
  // The backdrop lies under the two flags of the pair, and the three places are centred on the card.
  const auto x = [](const std::string& path) {
    return engine::SceneManager::Active()->Find(path)->Transform().AnchoredPosition.x;
  };
  EXPECT_FLOAT_EQ(x(root + "Pair1"), (x(root + "Flag1") + x(root + "Flag2")) / 2);
  EXPECT_FLOAT_EQ(x(root + "Flag1") + x(root + "Flag3"), 0);
  EXPECT_LT(x(root + "Flag1"), x(root + "Flag2"));

  // Two pairs fill the four places; a third finds none. A pair that finds one place left shows its flag
  // alone there.
  Open(EWindowType::LoseGameWindow, {"10", "0", "3", "hearts", "148:1:642,360:1:492,372:1:384", "0"});
  EXPECT_EQ(lose->PairsShown(), (std::vector<std::pair<int, int>>{{148, 642}, {360, 492}}));
  EXPECT_TRUE(Shown(root + "Pair2"));
  Open(EWindowType::LoseGameWindow, {"10", "0", "3", "hearts", "250:1,148:1:642,360:1:492", "0"});
  EXPECT_EQ(lose->MissedShown(), (std::vector<int>{250, 148, 360}));
  EXPECT_EQ(lose->PairsShown(), (std::vector<std::pair<int, int>>{{148, 642}}));
  EXPECT_FALSE(Shown(root + "Flag4/Picture/Asked")) << "Indonesia alone in the last place";
  EXPECT_EQ(lose->_missedFlags[3]->Sprite->Name(), GameModeFlag::PictureName(360));

  // Back to a list without pairs: no badge, no backdrop stays from before.
  Open(EWindowType::LoseGameWindow, {"10", "0", "3", "hearts", "250:1", "0"});
  EXPECT_FALSE(Shown(root + "Pair1"));
  EXPECT_FALSE(Shown(root + "Flag1/Picture/Asked"));
  EXPECT_FLOAT_EQ(x(root + "Flag1"), 0);
}

// The ads service outlives the main scene; a reward that arrives after the scene is gone must not reach the
// destroyed loss window. Its memory is freed with the scene, so only the sanitizers can see a reward that
// reaches it; the next test catches the same fault without them.
TEST_F(ResultWindowsTest, ARewardAfterTheSceneWasReplacedReachesNothing) {
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_TRUE(ads->OnActionRewardedUser);
  engine::SceneManager::LoadNow("Loading");
  ads->OnActionRewardedUser();
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Loading");
}

// The loss window destroyed at once in the frame the reward comes in: its memory lasts to the end of the
// frame and still names the live window manager, so a reward that reached it would open the game window.
TEST_F(ResultWindowsTest, ARewardAfterTheLossWindowWasDestroyedOpensNoGame) {
  Open(EWindowType::LoseGameWindow, {"75", "2", "5"});
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_TRUE(ads->OnActionRewardedUser);
  ASSERT_TRUE(game->calls.empty());
  engine::Runtime::BeginFrame(1.0f / 60);
  engine::SceneObject::DestroyImmediate(&lose->Owner());
  ads->OnActionRewardedUser();
  engine::Runtime::EndFrame();
  EXPECT_TRUE(game->calls.empty()) << "the reward reached the destroyed window";
  EXPECT_NE(Manager()->GetWindowType(), EWindowType::GameWindow);
}

}  // namespace
