// Headless renders of the test ad network over a stand-in game screen, written to PNG to be looked at
// (test-output/ads/ under the build folder) and checked for what must be visible: the banner strip across the
// bottom, and the rewarded video in the middle of its countdown covering the game.
#include <filesystem>
#include <string>

#include "AdsTestSupport.h"
#include "TestOutput.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/RewardedAd.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine::ads;
using engine::Color;
using engine::Pixel;
using engine::SceneObject;

constexpr Color kGameBackground = Color::Hex(0x6FB7F2);
constexpr Color kGameButton = Color::Hex(0x2A73D6);

// A 540 x 960 surface: one pixel is two canvas units of the 1080-wide canvases.
class TestAdRenderTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::Screen::SetSize(540, 960);
    engine::SceneManager::Register("Game", [](engine::Scene& scene) { BuildGame(scene); });
    engine::SceneManager::LoadNow("Game");
    Frames(1);
  }
  static std::filesystem::path OutputDir() { return TestOutputDir("ads"); }

  // A window of the game: a coloured backdrop, a title and three buttons.
  static void BuildGame(engine::Scene& scene) {
    SceneObject* canvas = scene.CreateRoot("Canvas");
    canvas->AddComponent<engine::CanvasScaler>();
    canvas->AddComponent<engine::Canvas>();
    SceneObject* backdrop = SceneObject::Create("Backdrop", canvas);
    backdrop->Transform().Stretch();
    backdrop->AddComponent<engine::Image>()->Color = kGameBackground;
    SceneObject* title = SceneObject::Create("Title", canvas);
    title->Transform().AnchorMin = {0, 1};
    title->Transform().AnchorMax = {1, 1};
    title->Transform().Pivot = {0.5f, 1};
    title->Transform().SizeDelta = {0, 300};
    auto* text = title->AddComponent<engine::Text>();
    text->SetText("Flag Quiz");
    text->FontSize = 120;
    text->Bold = true;
    text->Alignment = engine::TextAnchor::MiddleCenter;
    text->Color = Color::White();
    const char* labels[] = {"Europe", "Asia", "World"};
    for (int i = 0; i < 3; ++i) {
      SceneObject* button = SceneObject::Create(labels[i], canvas);
      button->Transform().AnchorMin = button->Transform().AnchorMax = {0.5f, 0};
      button->Transform().SizeDelta = {700, 160};
      button->Transform().AnchoredPosition = {0, 1100.0f - 260.0f * i};
      button->AddComponent<engine::Image>()->Color = kGameButton;
      SceneObject* label = SceneObject::Create("Label", button);
      label->Transform().Stretch();
      auto* t = label->AddComponent<engine::Text>();
      t->SetText(labels[i]);
      t->FontSize = 72;
      t->Alignment = engine::TextAnchor::MiddleCenter;
      t->Color = Color::White();
    }
  }

  static void ExpectColor(Pixel p, Color c, const char* what, int tolerance = 6) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(p.r, c.r * 255, tolerance);
    EXPECT_NEAR(p.g, c.g * 255, tolerance);
    EXPECT_NEAR(p.b, c.b * 255, tolerance);
  }
  // Pixels of a pixel row range that differ clearly from `c`: text drawn over a plain colour.
  static int Differing(engine::OffscreenTarget& target, int x0, int x1, int y0, int y1, Color c) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const Pixel p = target.At(x, y);
        const int d = std::abs(p.r - static_cast<int>(c.r * 255)) +
                      std::abs(p.g - static_cast<int>(c.g * 255)) +
                      std::abs(p.b - static_cast<int>(c.b * 255));
        if (d > 120) ++n;
      }
    }
    return n;
  }
};

// Both looks the app can hand over: light by day, dark by night.
class TestAdLookRenderTest : public TestAdRenderTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    TestAdRenderTest::SetUp();
    TestAdLook look;
    look.Dark = GetParam();
    Network().SetLook(look);
  }
  static const char* Tag() { return GetParam() ? "night" : "day"; }
  static const TestAdColors& Colors() { return TestAdScreen::ColorsOf(GetParam()); }
};

TEST_P(TestAdLookRenderTest, TheBannerIsAStripAcrossTheBottomOverTheGame) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  banner.LoadAd(AdRequest::Builder().Build());
  Settle();
  Frames(1);
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.Draw();
  target.Flush();
  EXPECT_TRUE(target.SavePng((OutputDir() / (std::string("banner_") + Tag() + ".png")).string()));

  // 540 * 50 / 320 = 84.4 pixels high, the whole width.
  const Color strip = Colors().BannerBackground;
  ExpectColor(target.At(270, 960 - 88), kGameBackground, "just above the strip");
  ExpectColor(target.At(2, 960 - 40), strip, "left end of the strip");
  ExpectColor(target.At(537, 960 - 40), strip, "right end of the strip");
  ExpectColor(target.At(537, 959), strip, "bottom right corner");
  EXPECT_GT(Differing(target, 150, 390, 960 - 70, 960 - 14, strip), 200) << "the \"Test ad\" label";
  ExpectColor(target.At(20, 960 - 42), Colors().Badge, "the Ad badge");
}

TEST_P(TestAdLookRenderTest, TheRewardedVideoCoversTheGameInTheMiddleOfItsCountdown) {
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  ad.LoadAd(AdRequest::Builder().Build());
  Settle();
  ad.Show();
  Settle();
  Frames(150, 1.0f / 60);  // about half of the 5 seconds
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  target.Draw();
  target.Flush();
  EXPECT_TRUE(target.SavePng((OutputDir() / (std::string("rewarded_") + Tag() + ".png")).string()));

  const TestAdColors& c = Colors();
  ExpectColor(target.At(5, 150), c.Cover, "the cover hides the game's title");
  ExpectColor(target.At(270, 800), c.Cover, "the cover hides the game's buttons");
  ExpectColor(target.At(5, 420), c.Video, "the video, across the width");
  // The progress bar: 80 canvas units in from each side, centred 390 units below the middle.
  const int barY = 480 + 195;
  ExpectColor(target.At(40 + 460 / 4, barY), c.Fill, "the filled half of the bar");
  ExpectColor(target.At(40 + 460 * 3 / 4, barY), c.Track, "the empty half of the bar");
  EXPECT_GT(Differing(target, 220, 320, 380, 500, c.Video), 300) << "the countdown figure";
  EXPECT_GT(Differing(target, 60, 480, 605, 655, c.Cover), 150) << "the status line";
  ExpectColor(target.At(540 - 20 - 52, 20 + 8), c.CloseButton, "the close button");
  EXPECT_GT(Differing(target, 470, 510, 30, 70, c.CloseButton), 60) << "its X";
}

INSTANTIATE_TEST_SUITE_P(Looks, TestAdLookRenderTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "Night" : "Day";
                         });

}  // namespace
