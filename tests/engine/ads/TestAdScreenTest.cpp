/*
 * Tests what the test ad network puts on screen and how it takes input, with a small game scene
 * beneath it. The fixture fills the game with a pad that counts presses, so a tap that leaks
 * through an ad shows up as a higher count. Taps go through the event system in window pixels, and
 * the ad's own objects are looked up by path in the persistent scene. Further tests cover the
 * countdown, texts and colours that follow the look handed over, contrast ratios, and the strip's
 * layout at several window sizes.
 */
#include "engine/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/RewardedAd.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine::ads;
using engine::Vector2;

AdRequest Request() {
  return AdRequest::Builder().Build();
}

// A full-screen button of the game that counts the presses it gets.
class GamePad final : public engine::Component,
                      public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
 public:
  int Downs = 0;
  int Ups = 0;
  void OnPointerDown(const engine::PointerEventData&) override { ++Downs; }
  void OnPointerUp(const engine::PointerEventData&) override { ++Ups; }
};

class TestAdScreenTest : public AdsTest {
 protected:
  void SetUp() override {
    AdsTest::SetUp();
    engine::SceneManager::Register("Game", [](engine::Scene& scene) {
      engine::SceneObject* canvas = scene.CreateRoot("Canvas");
      canvas->AddComponent<engine::CanvasScaler>();
      canvas->AddComponent<engine::Canvas>();
      engine::SceneObject* pad = engine::SceneObject::Create("Pad", canvas);
      pad->Transform().Stretch();
      pad->AddComponent<engine::Image>();
      pad->AddComponent<GamePad>();
    });
    engine::SceneManager::LoadNow("Game");
    Frames(1);
    // Looked up after the scene is loaded, because the builder creates the pad only then.
    _pad = engine::SceneManager::Find("Canvas/Pad")->GetComponent<GamePad>();
  }

  // Presses and releases at the same point, so both halves land on the same object unless the
  // press itself changes the screen.
  static void Tap(Vector2 screenPixel) {
    engine::EventSystem::PointerDown(screenPixel);
    engine::EventSystem::PointerUp(screenPixel);
  }
  // The centre of an object of the ad screen, in window pixels.
  static Vector2 PixelOf(engine::SceneObject& object) {
    // The conversion needs the canvas on the object's root, so this works only for objects under a
    // Canvas.
    const auto* canvas = object.Root().GetComponent<engine::Canvas>();
    return canvas->CanvasToScreen(object.Transform().WorldRect().Center());
  }
  // Ads live in the persistent scene and not in "Game", so paths start at TestAdNetwork.
  static engine::SceneObject& Find(const char* path) {
    engine::SceneObject* o = engine::SceneManager::Persistent().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return *o;
  }
  // Loads and shows a rewarded ad, and records only its reward and its closing. The caller must
  // keep the returned ad, since a dropped one reports nothing more, and events must outlive it
  // because the handlers hold a reference.
  std::unique_ptr<RewardedAd> ShownVideo(std::vector<std::string>& events) {
    auto ad = std::make_unique<RewardedAd>(TestAdNetwork::TestRewardedUnitId);
    ad->OnUserEarnedReward.Subscribe([&events](const Reward&) { events.push_back("reward"); });
    ad->OnAdClosed.Subscribe([&events] { events.push_back("closed"); });
    ad->LoadAd(Request());
    Settle();
    ad->Show();
    Settle();
    EXPECT_TRUE(Screen() && Screen()->IsVideoShown());
    return ad;
  }

  // Owned by the game's scene object; valid only while that scene stays loaded.
  GamePad* _pad = nullptr;
};

TEST_F(TestAdScreenTest, TheVideoCoversTheGameAndOnlyItsCloseButtonTakesTaps) {
  // A baseline: without it, a count that stays the same under the video could also mean that the
  // pad takes no taps at all.
  Tap({540, 960});
  ASSERT_EQ(_pad->Downs, 1) << "the game's pad takes taps before the video";
  std::vector<std::string> events;
  auto ad = ShownVideo(events);

  // The centre, two opposite corners and a point near the bottom, none of them on the close
  // button.
  for (Vector2 p : {Vector2{540, 960}, Vector2{5, 5}, Vector2{1075, 1915}, Vector2{540, 1800}}) Tap(p);
  EXPECT_EQ(_pad->Downs, 1) << "no tap reaches the game beneath the video";
  Settle();
  EXPECT_TRUE(Screen()->IsVideoShown());
  EXPECT_TRUE(events.empty());

  Tap(PixelOf(Find("TestAdNetwork/RewardedVideo/Close")));
  // The video goes down at once with the tap, while the closed event arrives only after the Settle
  // that follows.
  EXPECT_FALSE(Screen()->IsVideoShown());
  Settle();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
  Tap({540, 960});
  EXPECT_EQ(_pad->Downs, 2) << "the game takes taps again once the video is gone";
}

TEST_F(TestAdScreenTest, ThePressOnCloseMustBeReleasedOnIt) {
  std::vector<std::string> events;
  auto ad = ShownVideo(events);
  engine::EventSystem::PointerDown(PixelOf(Find("TestAdNetwork/RewardedVideo/Close")));
  // The release lands in the middle of the video, away from the button, so the press must not
  // count as a close.
  engine::EventSystem::PointerUp({540, 960});
  EXPECT_TRUE(Screen()->IsVideoShown());
}

TEST_F(TestAdScreenTest, TheBackButtonDismissesTheVideo) {
  std::vector<std::string> events;
  auto ad = ShownVideo(events);
  // About one second in, well short of the reward, so "closed" is the only event expected.
  Frames(60);
  engine::Input::PressKey(engine::Key::Escape);
  engine::Input::BeginFrame();  // as the platform does at the start of each frame
  Frames(1);
  // Clears the key, so that the press does not carry over into later frames or tests.
  engine::Input::Reset();
  EXPECT_FALSE(Screen()->IsVideoShown());
  Settle();
  EXPECT_EQ(events, std::vector<std::string>{"closed"});
}

TEST_F(TestAdScreenTest, TheCountdownAndTheProgressBarFollowFrameTime) {
  std::vector<std::string> events;
  auto ad = ShownVideo(events);
  auto* countdown = Find("TestAdNetwork/RewardedVideo/Video/Countdown").GetComponent<engine::Text>();
  engine::SceneObject& fill = Find("TestAdNetwork/RewardedVideo/Progress/Fill");
  engine::SceneObject& track = Find("TestAdNetwork/RewardedVideo/Progress");
  EXPECT_EQ(countdown->GetText(), "5");

  Frames(150, 1.0f / 60);  // 2.5 s
  // The figure is rounded up: with about 2.48 s left it reads 3, and it reaches 0 only once the
  // countdown is over.
  EXPECT_EQ(countdown->GetText(), "3");
  EXPECT_NEAR(fill.Transform().WorldRect().width / track.Transform().WorldRect().width, 0.5f, 0.01f);

  // 310 frames in all overshoot the 5 s, which checks that the figure stops at 0 and the bar at
  // the full width of its track.
  Frames(160, 1.0f / 60);
  EXPECT_EQ(countdown->GetText(), "0");
  EXPECT_FLOAT_EQ(fill.Transform().WorldRect().width, track.Transform().WorldRect().width);
  auto* status = Find("TestAdNetwork/RewardedVideo/Status").GetComponent<engine::Text>();
  EXPECT_EQ(status->GetText(), TestAdLook{}.VideoEarned);
  Settle();
  EXPECT_EQ(events, std::vector<std::string>{"reward"});
}

// Relative luminance of an sRGB colour, from 0 for black to 1 for white. The channels are made
// linear first, then weighted, with green counting most; alpha is ignored.
double Luminance(engine::Color c) {
  auto linear = [](float v) { return v <= 0.04045f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}
// Contrast ratio of two colours in either order, from 1 for equal ones to 21 for black on white:
// (1 + 0.05) / (0 + 0.05). The added 0.05 also keeps the divisor above zero.
double Contrast(engine::Color a, engine::Color b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Gives each text its own wording, so a text put in the wrong place fails the comparison. The
// values must follow the order of TestAdLook's fields.
TestAdLook Look(const char* tag, bool dark) {
  const std::string t = tag;
  return {t + " badge", t + " banner", t + " caption", t + " watch", t + " earned", dark};
}

// The image's colour wins if an object has both components. A missing object gives Clear instead
// of a failure, so callers must compare with a real colour.
engine::Color ColorOf(const char* path) {
  engine::SceneObject* o = engine::SceneManager::Persistent().Find(path);
  if (!o) return engine::Color::Clear();
  if (auto* image = o->GetComponent<engine::Image>()) return image->Color;
  if (auto* text = o->GetComponent<engine::Text>()) return text->Color;
  return engine::Color::Clear();
}

std::string TextOf(const char* path) {
  engine::SceneObject* o = engine::SceneManager::Persistent().Find(path);
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  // The placeholder matches none of the expected texts, so a missing object fails the comparison
  // with a readable value.
  return text ? text->GetText() : "<none>";
}

TEST_F(TestAdScreenTest, TheAdsShowTheLookTheAppHandsOverAndFollowItsChanges) {
  Network().SetLook(Look("first", false));  // before anything is on screen
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  banner.LoadAd(Request());
  Settle();
  std::vector<std::string> events;
  auto ad = ShownVideo(events);
  const TestAdColors& light = TestAdScreen::ColorsOf(false);
  const TestAdColors& dark = TestAdScreen::ColorsOf(true);
  EXPECT_EQ(TextOf("TestAdNetwork/Banner/Label"), "first banner");
  EXPECT_EQ(TextOf("TestAdNetwork/Banner/Badge/Text"), "first badge");
  // The video's title reuses the banner text of the look.
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Title"), "first banner");
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Video/Caption"), "first caption");
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Status"), "first watch");
  EXPECT_EQ(ColorOf("TestAdNetwork/Banner"), light.BannerBackground);
  EXPECT_EQ(ColorOf("TestAdNetwork/RewardedVideo"), light.Cover);

  // A change of language and theme while both are shown restyles them at once.
  Network().SetLook(Look("second", true));
  // No Settle or frame runs between SetLook and these checks, so the restyling has to happen
  // inside the call.
  EXPECT_EQ(TextOf("TestAdNetwork/Banner/Label"), "second banner");
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Status"), "second watch");
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Video/Caption"), "second caption");
  for (const char* path :
       {"TestAdNetwork/Banner", "TestAdNetwork/Banner/Label", "TestAdNetwork/RewardedVideo",
        "TestAdNetwork/RewardedVideo/Status", "TestAdNetwork/RewardedVideo/Close"}) {
    SCOPED_TRACE(path);
    // Clear is what ColorOf returns for a missing path, so this also proves that the object
    // exists.
    EXPECT_NE(ColorOf(path), engine::Color::Clear());
  }
  EXPECT_EQ(ColorOf("TestAdNetwork/Banner"), dark.BannerBackground);
  EXPECT_EQ(ColorOf("TestAdNetwork/Banner/Label"), dark.BannerInk);
  EXPECT_EQ(ColorOf("TestAdNetwork/RewardedVideo"), dark.Cover);
  EXPECT_EQ(ColorOf("TestAdNetwork/RewardedVideo/Status"), dark.CoverInk);
  // 320 frames are about 5.33 s. The text that appears at the end of the countdown must come from
  // the new look, although the video started under the first.
  Frames(320, 1.0f / 60);
  EXPECT_EQ(TextOf("TestAdNetwork/RewardedVideo/Status"), "second earned");

  // A new banner after the change is born in the new look.
  banner.Destroy();
  BannerView next(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  next.LoadAd(Request());
  Settle();
  EXPECT_EQ(TextOf("TestAdNetwork/Banner/Label"), "second banner");
  EXPECT_EQ(ColorOf("TestAdNetwork/Banner"), dark.BannerBackground);
}

TEST(TestAdColorsTest, EveryTextOfBothLooksReadsOnWhatItIsWrittenOn) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark ? "dark" : "light");
    const TestAdColors& c = TestAdScreen::ColorsOf(dark);
    // 4.5 to 1 is the usual minimum for text of normal size.
    EXPECT_GE(Contrast(c.BannerInk, c.BannerBackground), 4.5);
    EXPECT_GE(Contrast(c.BadgeInk, c.Badge), 4.5);
    EXPECT_GE(Contrast(c.CoverInk, c.Cover), 4.5);
    EXPECT_GE(Contrast(c.VideoInk, c.Video), 4.5);
    EXPECT_GE(Contrast(c.CloseInk, c.CloseButton), 4.5);
    // Shapes without text: 3:1 against what surrounds them.
    EXPECT_GE(Contrast(c.Fill, c.Cover), 3.0) << "the progress made";
    EXPECT_GE(Contrast(c.Fill, c.Track), 3.0) << "the progress made against what is left";
  }
  // Night and day differ where the player sees most of them.
  EXPECT_LT(Luminance(TestAdScreen::ColorsOf(true).BannerBackground),
            Luminance(TestAdScreen::ColorsOf(false).BannerBackground) / 4);
  // A quarter at most: a light cover of luminance 0.8 would need a dark one below 0.2.
  EXPECT_LT(Luminance(TestAdScreen::ColorsOf(true).Cover),
            Luminance(TestAdScreen::ColorsOf(false).Cover) / 4);
}

// A window size in pixels.
struct BannerCase {
  float width;
  float height;
};

void PrintTo(const BannerCase& c, std::ostream* out) {
  *out << c.width << " x " << c.height;
}

class TestAdBannerLayoutTest : public TestAdScreenTest, public ::testing::WithParamInterface<BannerCase> {};

TEST_P(TestAdBannerLayoutTest, TheStripSpansTheScreenWidthAtTheBottomIn320To50) {
  // Set before the banner is created, so the strip is laid out for this window from the start.
  engine::Screen::SetSize(GetParam().width, GetParam().height);
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  banner.LoadAd(Request());
  Settle();
  Frames(1);
  engine::SceneObject& strip = Find("TestAdNetwork/Banner");
  const auto* canvas = strip.Root().GetComponent<engine::Canvas>();
  // Corner 0 is the bottom left and corner 2 the top right, which together give the strip's
  // position and size.
  const auto corners = strip.Transform().WorldCorners();
  const Vector2 bottomLeft = canvas->CanvasToScreen(corners[0]);
  const Vector2 topRight = canvas->CanvasToScreen(corners[2]);
  EXPECT_NEAR(bottomLeft.x, 0, 0.5f);
  // Window pixels count downwards, so the bottom edge lies at the full height and the strip's
  // height is bottom minus top.
  EXPECT_NEAR(bottomLeft.y, GetParam().height, 0.5f);
  EXPECT_NEAR(topRight.x, GetParam().width, 0.5f);
  // A width of 540 gives 84.375 pixels and a width of 1536 gives 240; the window's height plays no
  // part.
  EXPECT_NEAR(bottomLeft.y - topRight.y, GetParam().width * 50 / 320, 0.5f);
  auto* label = Find("TestAdNetwork/Banner/Label").GetComponent<engine::Text>();
  EXPECT_EQ(label->GetText(), TestAdLook{}.BannerTitle);
}

// Three proportions, 9:16, 9:20 and 3:4, because a strip sized from the height would be right for
// one of them at most.
INSTANTIATE_TEST_SUITE_P(Screens, TestAdBannerLayoutTest,
                         ::testing::Values(BannerCase{1080, 1920}, BannerCase{540, 1200},
                                           BannerCase{1536, 2048}));

TEST_F(TestAdScreenTest, TappingTheStripIsAClickOnTheBannerAndTheGameGetsNoTap) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  std::vector<std::string> events;
  banner.OnAdOpening.Subscribe([&] { events.push_back("opening"); });
  banner.OnAdLeavingApplication.Subscribe([&] { events.push_back("leaving application"); });
  banner.LoadAd(Request());
  Settle();
  Tap(PixelOf(Find("TestAdNetwork/Banner")));
  Settle();
  EXPECT_EQ(events, (std::vector<std::string>{"opening", "leaving application"}));
  // The strip must keep the tap to itself, although the pad fills the whole screen beneath it.
  EXPECT_EQ(_pad->Downs, 0);
  Tap({540, 500});
  EXPECT_EQ(_pad->Downs, 1) << "above the strip the game takes taps";
}

}  // namespace
