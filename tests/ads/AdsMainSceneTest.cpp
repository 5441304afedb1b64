// The ads in the real main scene, booted from the start scene: the banner under the main window, and a lost
// run continued after the rewarded video, tapped through as a player would. Renders go to test-output/ads/
// under the build folder to be looked at.
#include <gtest/gtest.h>

#include <filesystem>

#include "TestOutput.h"
#include "ads/Admob.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"
#include "engine/sys/Log.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"
#include "scenes/MainSceneTestSupport.h"

namespace {

class AdsMainSceneTest : public MainSceneTest {
 protected:
  static std::filesystem::path OutputDir() { return TestOutputDir("ads"); }
  static engine::ads::TestAdScreen& AdScreen() {
    engine::ads::TestAdScreen* screen = adstest::Network().Screen();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // Presses and releases at the centre of an object, one frame each, whether or not something covers it.
  static void TapAt(const engine::SceneObject& object) {
    const engine::Vector2 centre = engine::ReferenceRectOf(object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
  }
  static engine::SceneObject& Find(const char* path) {
    engine::SceneObject* object = engine::SceneManager::Find(path);
    EXPECT_NE(object, nullptr) << path;
    return *object;
  }
  static int Info(const char* line) { return engine::Log::Count(engine::LogLevel::Info, line); }
};

TEST_F(AdsMainSceneTest, TheMainWindowRequestsTheBannerWhichShowsUnderIt) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Boot();
  adstest::Settle(2);
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(ads->Banner(), nullptr);
  EXPECT_EQ(ads->Banner()->AdUnitId(), engine::ads::TestAdNetwork::TestBannerUnitId);
  ASSERT_TRUE(AdScreen().IsBannerShown(ads->Banner()->Id()));
  Frames(1);
  target.Draw();
  ASSERT_TRUE(target.SavePng((OutputDir() / "main_banner.png").string()));

  const engine::Pixel strip = target.At(270, 960 - 10);
  EXPECT_GT(strip.r + strip.g + strip.b, 3 * 240) << "the light strip at the bottom";
  EXPECT_EQ(Info("HandleAdLoaded event received"), 1);
  // The region buttons above the strip still take taps.
  Tap("Europe");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

// The banner and the video in the player's language and theme, changed while they are on screen.
TEST_F(AdsMainSceneTest, TheTestAdsSpeakThePlayersLanguageAndFollowTheTheme) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Boot();
  Admob::LoadingRewardVideo();
  adstest::Settle(3);
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_NE(ads->RewardBasedVideo(), nullptr);
  ASSERT_TRUE(ads->RewardBasedVideo()->IsLoaded());
  const auto text = [](const char* path) {
    engine::SceneObject* o = engine::SceneManager::Persistent().Find(path);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->GetText() : std::string("<none>");
  };
  const auto colour = [](const char* path) {
    engine::SceneObject* o = engine::SceneManager::Persistent().Find(path);
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    return image ? image->Color : engine::Color::Clear();
  };
  struct Case {
    Language language;
    const char* code;
    bool day;
  };
  std::string englishTitle;
  for (const bool video : {false, true}) {
    if (video) {
      Admob::ShowRewardVideo();
      adstest::Settle();
      ASSERT_TRUE(AdScreen().IsVideoShown());
      Frames(60, 1.0f / 60);
    }
    for (const Case c : {Case{Language::English, "en", true}, Case{Language::Japanese, "ja", false},
                         Case{Language::German, "de", false}, Case{Language::Japanese, "ja", true},
                         Case{Language::English, "en", false}}) {
      const std::string shot =
          std::string(video ? "rewarded_" : "banner_") + c.code + (c.day ? "_day" : "_night");
      SCOPED_TRACE(shot);
      Lang::Instance()->SetCurLang(c.language);
      DaySwitcher::Instance()->IsDay = c.day;
      Frames(2);
      const engine::ads::TestAdColors& colours = engine::ads::TestAdScreen::ColorsOf(!c.day);
      EXPECT_EQ(text("TestAdNetwork/Banner/Label"), Lang::Get("ad_test_banner"));
      EXPECT_EQ(text("TestAdNetwork/Banner/Badge/Text"), Lang::Get("ad_label"));
      EXPECT_EQ(colour("TestAdNetwork/Banner"), colours.BannerBackground);
      if (c.language == Language::English) englishTitle = text("TestAdNetwork/Banner/Label");
      if (c.language != Language::English) {
        EXPECT_NE(text("TestAdNetwork/Banner/Label"), englishTitle);
      }
      if (video) {
        EXPECT_EQ(text("TestAdNetwork/RewardedVideo/Video/Caption"), Lang::Get("ad_video_caption"));
        EXPECT_EQ(text("TestAdNetwork/RewardedVideo/Status"), Lang::Get("ad_video_watch"));
        EXPECT_EQ(colour("TestAdNetwork/RewardedVideo"), colours.Cover);
      }
      target.Draw();
      ASSERT_TRUE(target.SavePng((OutputDir() / (shot + ".png")).string()));
    }
  }
  EXPECT_FALSE(englishTitle.empty());
}

TEST_F(AdsMainSceneTest, ALostRunGoesOnAfterTheRewardedVideoIsWatched) {
  engine::Screen::SetSize(540, 960);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  Boot();
  Tap("Europe");
  Tap("Game50");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  adstest::Settle(2);  // the run asked for a rewarded video
  Admob* ads = TheGame::GetComponent<Admob>();
  ASSERT_NE(ads->RewardBasedVideo(), nullptr);
  ASSERT_TRUE(ads->RewardBasedVideo()->IsLoaded());
  const engine::ads::AdId watched = ads->RewardBasedVideo()->Id();

  // The run is lost; the game window opens the loss window as it does when the hearts are gone.
  Manager()->SetGameScreen(EWindowType::LoseGameWindow, EWindowType::None, {"85", "0", "0"});
  Frames(2);
  Tap("ContinueButton");
  adstest::Settle();
  ASSERT_TRUE(AdScreen().IsVideoShown());
  EXPECT_EQ(Info("HandleRewardedAdOpening event received"), 1);

  // While the video plays, nothing of the loss window beneath can be tapped.
  TapAt(Find("Canvas/Windows/GameLoseWindow/Panel/HomeButton"));
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  Frames(150, 1.0f / 60);
  target.Draw();
  ASSERT_TRUE(target.SavePng((OutputDir() / "continue_mid_countdown.png").string()));
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);

  Frames(160, 1.0f / 60);
  adstest::Settle();
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "the reward reopens the run";
  EXPECT_TRUE(AdScreen().IsVideoShown()) << "before the video is closed";
  ASSERT_NE(ads->RewardBasedVideo(), nullptr);
  EXPECT_NE(ads->RewardBasedVideo()->Id(), watched);

  TapAt(Find("TestAdNetwork/RewardedVideo/Close"));
  adstest::Settle(2);
  EXPECT_FALSE(AdScreen().IsVideoShown());
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_EQ(Info("HandleRewardedAdClosed event received"), 0) << "the watched ad was dropped at the reward";
  EXPECT_TRUE(ads->RewardBasedVideo()->IsLoaded()) << "the next video is ready";
  // The run writes each question's answer to the error log; that line is no error.
  for (const auto& e : engine::Log::Entries()) {
    if (e.level == engine::LogLevel::Error && e.text.rfind("answer := ", 0) != 0) ADD_FAILURE() << e.text;
  }
}

TEST_F(AdsMainSceneTest, ClosingTheVideoEarlyLeavesTheLossWindowAsItWas) {
  Boot();
  Tap("Europe");
  Tap("Game50");
  adstest::Settle(2);
  Manager()->SetGameScreen(EWindowType::LoseGameWindow, EWindowType::None, {"85", "0", "0"});
  Frames(2);
  Tap("ContinueButton");
  adstest::Settle();
  ASSERT_TRUE(AdScreen().IsVideoShown());
  Frames(120);
  TapAt(Find("TestAdNetwork/RewardedVideo/Close"));
  adstest::Settle(2);
  EXPECT_FALSE(AdScreen().IsVideoShown());
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  EXPECT_EQ(Info("HandleRewardedAdClosed event received"), 1);
  // A new video has loaded: continue works again.
  Tap("ContinueButton");
  adstest::Settle();
  EXPECT_TRUE(AdScreen().IsVideoShown());
}

}  // namespace
