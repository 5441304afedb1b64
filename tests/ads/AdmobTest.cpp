/*
 * Drives the ad service through its static entry points against a test ad network, then checks the
 * ads it holds, what the network's screen shows and which lines it logged. The fixture puts the
 * network up before a test body runs; a test then usually starts the service, requests ads and
 * calls Settle, because ad events are queued and take effect when that queue is worked off. Ad ids
 * and pointers saved before an event are compared with those held afterwards, which tells a kept
 * ad from a replaced one. Two parameterised suites repeat a test for both sets of ids and for both
 * kinds of ad.
 */
#include "ads/Admob.h"

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "ContentTestSupport.h"
#include "boot/LoadingScene.h"
#include "boot/Startup.h"
#include "content/GameDataModel.h"
#include "core/TheGame.h"
#include "engine/sys/Log.h"
#include "gui/widgets/BackgroundData.h"
#include "player/AppSettings.h"
#include "player/GameData.h"

namespace {

using engine::LogLevel;
using engine::ads::AdEventType;
using engine::ads::AdFailure;
using engine::ads::MobileAds;
using engine::ads::TestAdNetwork;

// 5 * 60 + 2 is 302, which a float holds exactly, so the cast in WatchToTheEnd runs 302 frames,
// about 5.03 seconds.
constexpr float kVideoFrames = 5.0f * 60 + 2;  // a little more than the countdown, at 60 frames a second

// Adds the test ad network to the content fixture. The static helpers keep the order of request,
// settle, show and watch in one place for all the tests below.
class AdmobTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    adstest::Begin();
  }
  // Undoes the set-up in reverse, ads first. The overrides must be cleared before the settings are
  // reloaded: the other way round, the reload would read the ids that AdmobIdTest put in, and the
  // next test would start with them.
  void TearDown() override {
    adstest::End();
    ContentTest::TearDown();
    engine::Resources::ClearOverrides();
    AppSettings::Reload();
  }

  // The service as the boot attaches it, started as the loading scene starts it.
  static Admob& Started() {
    // TheGame owns the component, so the returned reference is good until RemoveComponent.
    // Attaching requests nothing; it is the Loading call that chooses the ids and starts the ads.
    Admob* ads = TheGame::AddComponent<Admob>();
    ads->Loading();
    return *ads;
  }
  static void Settle(int rounds = 1) { adstest::Settle(rounds); }
  static engine::ads::TestAdNetwork& Network() { return adstest::Network(); }
  static engine::ads::TestAdScreen& Screen() {
    // EXPECT rather than ASSERT, as ASSERT returns without a value and cannot stand in a function
    // that returns a reference. Tests in which there may be no screen check Network().Screen() for
    // null themselves.
    engine::ads::TestAdScreen* screen = Network().Screen();
    EXPECT_NE(screen, nullptr);
    return *screen;
  }
  // Counts info lines with this text. The service logs a line for an event it handles, so the
  // count tells how often it handled one.
  static int Info(const std::string& line) { return engine::Log::Count(LogLevel::Info, line); }
  // A run ends in a loss: the rewarded video is shown, as the continue button does.
  static void ShowVideo(Admob& ads) {
    ASSERT_NE(ads.RewardBasedVideo(), nullptr);
    ASSERT_TRUE(ads.RewardBasedVideo()->IsLoaded());
    Admob::ShowRewardVideo();
    Settle();
    ASSERT_TRUE(Screen().IsVideoShown());
  }
  static void WatchToTheEnd() {
    // The frames run the video's countdown down; the reward raised at its end still has to be
    // delivered, which is what the Settle after them is for.
    engine::Runtime::Frames(static_cast<int>(kVideoFrames), 1.0f / 60);
    Settle();
  }
};

TEST_F(AdmobTest, NothingIsRequestedBeforeTheAdsStart) {
  Admob* ads = TheGame::AddComponent<Admob>();
  Settle();
  EXPECT_TRUE(ads->AppId().empty());
  EXPECT_TRUE(ads->BannerId().empty());
  EXPECT_TRUE(ads->VideoId().empty());
  EXPECT_EQ(ads->Banner(), nullptr);
  EXPECT_EQ(ads->RewardBasedVideo(), nullptr);
  EXPECT_FALSE(MobileAds::IsInitialized());
}

// Components are listed in the order they were attached. Other types are passed over, and as whole
// lists are compared, a component attached twice fails the test as well as one out of place.
TEST_F(AdmobTest, TheRootAttachesTheServiceAfterPlayerDataAndBeforeBackgroundsAndContent) {
  TheGame::Instance().Init();
  const auto& components = TheGame::Instance().Owner().Components();
  std::vector<std::string> order;
  for (const auto& c : components) {
    if (dynamic_cast<Admob*>(c.get())) order.push_back("ads");
    if (dynamic_cast<GameData*>(c.get())) order.push_back("player data");
    if (dynamic_cast<BackgroundData*>(c.get())) order.push_back("backgrounds");
    if (dynamic_cast<GameDataModel*>(c.get())) order.push_back("content");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"player data", "ads", "backgrounds", "content"}));
  EXPECT_FALSE(MobileAds::IsInitialized()) << "the ads start with the loading scene, not with the root";
}

TEST_F(AdmobTest, TheLoadingSceneStartsTheAds) {
  // The real loading scene runs here, with an empty "Main" for it to go on to. The service is
  // attached by hand before the load, since the root's Init is not called in this test.
  engine::SceneManager::Register(
      "Loading", [](engine::Scene& scene) { scene.CreateRoot("Loading")->AddComponent<LoadingScene>(); });
  engine::SceneManager::Register("Main", [](engine::Scene&) {});
  Admob* ads = TheGame::AddComponent<Admob>();
  engine::SceneManager::LoadNow("Loading");
  Frames(2);
  EXPECT_EQ(engine::SceneManager::ActiveName(), "Main");
  // The same id is read at three levels: the service that chose it, the library it was handed to,
  // and the network that was initialised with it.
  EXPECT_EQ(ads->AppId(), TestAdNetwork::TestAppId);
  EXPECT_EQ(MobileAds::AppId(), TestAdNetwork::TestAppId);
  EXPECT_EQ(Network().InitializedAppId(), TestAdNetwork::TestAppId);
}

// Calls Loading and the video request twice and compares pointers: the same addresses and a single
// banner on screen mean that the second pass replaced nothing.
TEST_F(AdmobTest, ASecondPassThroughTheLoadingSceneKeepsTheAdsHeld) {
  Admob& ads = Started();
  Admob::LoadingRewardVideo();
  Settle();
  engine::ads::BannerView* banner = ads.Banner();
  engine::ads::RewardedAd* video = ads.RewardBasedVideo();
  ads.Loading();
  Admob::LoadingRewardVideo();
  Settle();
  EXPECT_EQ(ads.AppId(), TestAdNetwork::TestAppId);
  EXPECT_EQ(ads.Banner(), banner);
  EXPECT_EQ(ads.RewardBasedVideo(), video);
  EXPECT_TRUE(video->IsLoaded());
  EXPECT_EQ(Screen().BannerCount(), 1u);
}

// One set of ids: the switch as it stands when the ads start, and the three ids the service must
// then use.
struct IdCase {
  const char* name;
  bool testAds;
  const char* app;
  const char* banner;
  const char* video;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct's raw bytes.
void PrintTo(const IdCase& c, std::ostream* out) {
  *out << c.name;
}

// AdmobTest is already a test fixture, so the parameter comes in through the interface class;
// TestWithParam would bring in a second Test base.
class AdmobIdTest : public AdmobTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(AdmobIdTest, IdsFollowTestAdsWhenTheAdsStart) {
  const IdCase& c = GetParam();
  // Both cases get production ids in the settings, so the TestIds case also proves that the switch
  // wins over them. The two raw literals join into one JSON object. The override and reload must
  // come before Started, which chooses the ids.
  engine::Resources::OverrideText(AppSettings::ResourcePath,
                                  std::string(R"({"AdmobAppId": "prod-app~1", "AdmobBannerId": "prod/2",)"
                                              R"( "AdmobRewardedVideoId": "prod/3"})"));
  AppSettings::Reload();
  Startup::TestADS = c.testAds;
  Admob& ads = Started();
  Startup::TestADS = !c.testAds;  // a later change does not matter: the ids were chosen
  Admob::LoadingRewardVideo();
  EXPECT_EQ(ads.AppId(), c.app);
  EXPECT_EQ(MobileAds::AppId(), c.app);
  ASSERT_NE(ads.Banner(), nullptr);
  ASSERT_NE(ads.RewardBasedVideo(), nullptr);
  EXPECT_EQ(ads.Banner()->AdUnitId(), c.banner);
  EXPECT_EQ(ads.RewardBasedVideo()->AdUnitId(), c.video);
  EXPECT_EQ(ads.Banner()->Size(), engine::ads::AdSize::Banner);
  EXPECT_EQ(ads.Banner()->Position(), engine::ads::AdPosition::Bottom);
  Settle();
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded());
  // Both ads have loaded, yet there is one such line: it belongs to the banner, and the rewarded
  // video does not add to it.
  EXPECT_EQ(Info("HandleAdLoaded event received"), 1);
}

// The last argument names the cases, as in
// Sets/AdmobIdTest.IdsFollowTestAdsWhenTheAdsStart/TestIds. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Sets, AdmobIdTest,
                         ::testing::Values(IdCase{"TestIds", true, TestAdNetwork::TestAppId,
                                                  TestAdNetwork::TestBannerUnitId,
                                                  TestAdNetwork::TestRewardedUnitId},
                                           IdCase{"ProductionIds", false, "prod-app~1", "prod/2", "prod/3"}),
                         [](const auto& info) { return std::string(info.param.name); });

// No override here, so the ids come from the packaged settings. They are compared with
// AppSettings, not with literals, so the test holds when the packaged ids change.
TEST_F(AdmobTest, ThePackagedProductionIdsAreServed) {
  Startup::TestADS = false;
  Admob& ads = Started();
  Admob::LoadingRewardVideo();
  Settle();
  EXPECT_EQ(ads.AppId(), AppSettings::Get().AdmobAppId);
  EXPECT_EQ(ads.Banner()->AdUnitId(), AppSettings::Get().AdmobBannerId);
  EXPECT_EQ(ads.RewardBasedVideo()->AdUnitId(), AppSettings::Get().AdmobRewardedVideoId);
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded());
  EXPECT_EQ(Info("HandleAdLoaded event received"), 1);
}

TEST_F(AdmobTest, EveryRequestCarriesTheSameSixSettingsInOrder) {
  // The settings the service sends, seen by a network that records them.
  class RecordingNetwork final : public engine::ads::IAdNetwork {
   public:
    // In the order the requests arrive, one list of settings for each banner or rewarded load.
    std::vector<std::vector<std::string>> requests;
    void Initialize(const std::string&) override {}
    void LoadBanner(const engine::ads::AdEventSink&, const std::string&, engine::ads::AdSize,
                    engine::ads::AdPosition, const engine::ads::AdRequest& request) override {
      requests.push_back(request.Settings());
    }
    void DestroyBanner(engine::ads::AdId) override {}
    void LoadRewarded(const engine::ads::AdEventSink&, const std::string&,
                      const engine::ads::AdRequest& request) override {
      requests.push_back(request.Settings());
    }
    void ShowRewarded(const engine::ads::AdEventSink&) override {}
    void Release(engine::ads::AdId) override {}
  };
  auto network = std::make_shared<RecordingNetwork>();
  // Must come before Started, so that the ads start on this network. The test keeps its own shared
  // pointer to read the requests afterwards.
  MobileAds::SetNetwork(network);
  Started();
  Admob::LoadingRewardVideo();
  const std::vector<std::string> expected{"testDevice=SIMULATOR", "keyword=game",
                                          "gender=male",          "birthday=2000-01-01",
                                          "childDirected=false",  "extra:color_bg=9B30FF"};
  // One banner and one rewarded video. No Settle is needed, as the requests are recorded during
  // the calls themselves, and this network raises no events.
  ASSERT_EQ(network->requests.size(), 2u);
  EXPECT_EQ(network->requests[0], expected);
  EXPECT_EQ(network->requests[1], expected);
}

TEST_F(AdmobTest, ThreeRunsHoldOneRewardedAdAndOneBanner) {
  Admob& ads = Started();
  Admob::LoadingRewardVideo();
  engine::ads::RewardedAd* video = ads.RewardBasedVideo();
  engine::ads::BannerView* banner = ads.Banner();
  ASSERT_NE(video, nullptr);
  ASSERT_NE(banner, nullptr);
  // The request above counts as the first run, and the loop adds two more. In each, the service
  // already holds both ads and must leave them as they are.
  for (int run = 0; run < 2; ++run) {
    Settle();
    Admob::LoadingRewardVideo();
    Admob::LoadingBanner();
  }
  Settle();
  EXPECT_EQ(ads.RewardBasedVideo(), video);
  EXPECT_EQ(ads.Banner(), banner);
  EXPECT_EQ(Screen().BannerCount(), 1u);
  EXPECT_EQ(Info("HandleAdLoaded event received"), 1);
}

// Registering replaces the earlier action instead of adding to it, so first stays at 0 while
// second goes to 1.
TEST_F(AdmobTest, OnlyTheLastRegisteredActionRunsOncePerReward) {
  Admob& ads = Started();
  int first = 0;
  int second = 0;
  Admob::AddActionForRewardVideo([&] { ++first; });
  Admob::AddActionForRewardVideo([&] { ++second; });
  Admob::LoadingRewardVideo();
  Settle();
  ShowVideo(ads);
  WatchToTheEnd();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  Screen().CloseVideo();
  Settle(2);
  EXPECT_EQ(second, 1) << "closing a rewarded video runs no second action";
}

TEST_F(AdmobTest, AnActionMayReplaceItselfWhileItRuns) {
  Admob& ads = Started();
  std::vector<std::string> calls;
  // The first action carries state of its own, which must outlive its replacement while it runs.
  Admob::AddActionForRewardVideo(
      [&calls, done = std::string("first done, after registering the next action")] {
        calls.push_back("first");
        Admob::AddActionForRewardVideo([&calls] { calls.push_back("next"); });
        calls.push_back(done);
      });
  Admob::LoadingRewardVideo();
  Settle();
  ShowVideo(ads);
  WatchToTheEnd();
  // The next video was requested at the reward, so once this one is closed and the events are
  // settled it can be shown, and its reward runs the action registered by the first.
  Screen().CloseVideo();
  Settle(2);
  ShowVideo(ads);
  WatchToTheEnd();
  EXPECT_EQ(calls,
            (std::vector<std::string>{"first", "first done, after registering the next action", "next"}));
}

TEST_F(AdmobTest, ARewardDropsTheAdAndRequestsTheNextBeforeTheVideoIsDismissed) {
  Admob& ads = Started();
  int rewards = 0;
  Admob::AddActionForRewardVideo([&] { ++rewards; });
  Admob::LoadingRewardVideo();
  Settle();
  // The id is copied, because the reward drops the ad object and a saved pointer could not be used
  // after it.
  const engine::ads::AdId watched = ads.RewardBasedVideo()->Id();
  ShowVideo(ads);
  EXPECT_EQ(Info("HandleRewardedAdOpening event received"), 1);
  WatchToTheEnd();
  ASSERT_EQ(rewards, 1);
  ASSERT_TRUE(Screen().IsVideoShown()) << "the video is still up";
  ASSERT_NE(ads.RewardBasedVideo(), nullptr);
  EXPECT_NE(ads.RewardBasedVideo()->Id(), watched) << "a new rewarded ad replaces the watched one";
  Settle();
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded()) << "and it loads while the old video is on screen";

  // Events of the dropped ad, its close among them, reach neither the service nor the action.
  const engine::ads::AdId next = ads.RewardBasedVideo()->Id();
  // Raised by hand under the old id, as a slow network might send them. The service must tell them
  // apart by the ad they belong to, not by their type.
  Network().RaiseOnNetworkThread(watched, AdEventType::UserEarnedReward);
  Network().RaiseOnNetworkThread(watched, AdEventType::FailedToShow, {"late", {}});
  Screen().CloseVideo();
  Settle(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(Info("HandleRewardedAdClosed event received"), 0);
  EXPECT_FALSE(engine::Log::Contains("late"));
  EXPECT_EQ(ads.RewardBasedVideo()->Id(), next);
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded());
}

TEST_F(AdmobTest, DismissingEarlyRunsNoActionAndRequestsANewAd) {
  Admob& ads = Started();
  int rewards = 0;
  Admob::AddActionForRewardVideo([&] { ++rewards; });
  Admob::LoadingRewardVideo();
  Settle();
  const engine::ads::AdId dismissed = ads.RewardBasedVideo()->Id();
  ShowVideo(ads);
  // 120 frames at 60 a second are 2 seconds, well short of the 5 second countdown, so no reward is
  // due when the video is closed.
  Frames(120);
  Screen().CloseVideo();
  Settle();
  EXPECT_EQ(Info("HandleRewardedAdClosed event received"), 1);
  ASSERT_NE(ads.RewardBasedVideo(), nullptr);
  EXPECT_NE(ads.RewardBasedVideo()->Id(), dismissed);
  Settle();
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded());
  // Nearly 7 seconds more, longer than the whole countdown: had it kept running after the close,
  // the reward would have come by now.
  Frames(400);
  Settle();
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdmobTest, ShowingBeforeTheVideoHasLoadedDoesNothing) {
  Admob& ads = Started();
  Admob::ShowRewardVideo();  // no ad at all
  Admob::LoadingRewardVideo();
  Admob::ShowRewardVideo();  // requested, not loaded yet
  Settle();
  EXPECT_FALSE(Screen().IsVideoShown());
  EXPECT_TRUE(ads.RewardBasedVideo()->IsLoaded()) << "the ad was not spent";
  // Without a text, Count takes in all info lines, so an opening or failed-to-show line would be
  // noticed too.
  EXPECT_EQ(engine::Log::Count(LogLevel::Info), 1) << "only the banner's loaded line";
}

struct FailedLoadCase {
  const char* name;
  bool banner;  // which ad fails: the banner or the rewarded video
};

void PrintTo(const FailedLoadCase& c, std::ostream* out) {
  *out << c.name;
}

class AdmobFailedLoadTest : public AdmobTest, public ::testing::WithParamInterface<FailedLoadCase> {};

// Makes a load fail, lets the network work again, asks once more, and expects the same failed ad
// to be held. A failed ad still counts as held, so a new request does not replace it.
TEST_P(AdmobFailedLoadTest, AFailedAdIsKeptAndNotRetried) {
  Admob& ads = Started();
  TestAdNetwork::SetFailure(AdFailure::Load);
  if (GetParam().banner) {
    Admob::LoadingBanner();
  } else {
    Admob::LoadingRewardVideo();
    // A banner is held besides the video after this request. Taking it down before the events are
    // delivered keeps its own failure out of the log, so the counts below are about the video.
    ads.DestroyBanner();
  }
  Settle();
  const std::string line = GetParam().banner ? "HandleFailedToReceiveAd event received with message: "
                                             : "HandleRewardedAdFailedToLoad event received with message: ";
  EXPECT_EQ(Info(line + "No fill: the test ad network is set to fail loads."), 1);
  engine::ads::BannerView* banner = ads.Banner();
  engine::ads::RewardedAd* video = ads.RewardBasedVideo();

  // From here on a load would succeed, so a retry would show up as a loaded ad or as a second info
  // line.
  TestAdNetwork::SetFailure(AdFailure::None);
  if (GetParam().banner) {
    Admob::LoadingBanner();
  } else {
    Admob::LoadingRewardVideo();
    ads.DestroyBanner();
    Admob::ShowRewardVideo();
  }
  Settle(2);
  if (GetParam().banner) {
    EXPECT_EQ(ads.Banner(), banner);
    // There may be no screen at all when no ad was ever put up, which is as good as an empty one.
    EXPECT_TRUE(Network().Screen() == nullptr || Network().Screen()->BannerCount() == 0);
  } else {
    EXPECT_EQ(ads.RewardBasedVideo(), video);
    EXPECT_FALSE(video->IsLoaded());
    EXPECT_TRUE(Network().Screen() == nullptr || !Network().Screen()->IsVideoShown());
  }
  EXPECT_EQ(Info("HandleAdLoaded event received"), 0);
  // Covers both rounds: the single line is the failure from the first.
  EXPECT_EQ(engine::Log::Count(LogLevel::Info), 1) << "nothing was tried again";
}

INSTANTIATE_TEST_SUITE_P(Ads, AdmobFailedLoadTest,
                         ::testing::Values(FailedLoadCase{"Banner", true},
                                           FailedLoadCase{"RewardedVideo", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed show is not a failed load: the ad had loaded, and afterwards the service still holds
// the same object, with no reward given and no new request made.
TEST_F(AdmobTest, AFailedShowIsOnlyLogged) {
  Admob& ads = Started();
  int rewards = 0;
  Admob::AddActionForRewardVideo([&] { ++rewards; });
  Admob::LoadingRewardVideo();
  Settle();
  engine::ads::RewardedAd* video = ads.RewardBasedVideo();
  TestAdNetwork::SetFailure(AdFailure::Show);
  Admob::ShowRewardVideo();
  Settle();
  EXPECT_EQ(Info("HandleRewardedAdFailedToShow event received with message: "
                 "The test ad network is set to fail shows."),
            1);
  EXPECT_FALSE(Screen().IsVideoShown());
  EXPECT_EQ(ads.RewardBasedVideo(), video);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdmobTest, ABannerClickedThroughIsReplacedByANewOne) {
  Admob& ads = Started();
  Admob::LoadingBanner();
  Settle();
  const engine::ads::AdId clicked = ads.Banner()->Id();
  // One tap leads to two events, opened and left the application. The banner is replaced once, not
  // once for each.
  Screen().TapBanner(clicked);
  Settle();
  EXPECT_EQ(Info("HandleAdOpened event received"), 1);
  EXPECT_EQ(Info("HandleAdLeftApplication event received"), 1);
  ASSERT_NE(ads.Banner(), nullptr);
  EXPECT_NE(ads.Banner()->Id(), clicked);
  EXPECT_FALSE(Screen().IsBannerShown(clicked));
  Settle();
  // One line for the first banner and one for its replacement.
  EXPECT_EQ(Info("HandleAdLoaded event received"), 2);
  EXPECT_TRUE(Screen().IsBannerShown(ads.Banner()->Id()));
  EXPECT_EQ(Screen().BannerCount(), 1u);
}

TEST_F(AdmobTest, ABannerClosedIsReplacedAndEventsOfTheOldOneAreIgnored) {
  Admob& ads = Started();
  Admob::LoadingBanner();
  Settle();
  const engine::ads::AdId closed = ads.Banner()->Id();
  // Closed twice: the second one belongs to a banner that is gone by then.
  Network().RaiseOnNetworkThread(closed, AdEventType::Closed);
  // Both events are queued under the old id before Settle delivers any. The first replaces the
  // banner, so the second no longer matches the one held; had it counted, there would be two
  // closed lines and another replacement.
  Network().RaiseOnNetworkThread(closed, AdEventType::Closed);
  Settle(2);
  EXPECT_EQ(Info("HandleAdClosed event received"), 1);
  ASSERT_NE(ads.Banner(), nullptr);
  EXPECT_NE(ads.Banner()->Id(), closed);
  EXPECT_EQ(Screen().BannerCount(), 1u);
}

TEST_F(AdmobTest, DestroyBannerTakesItDownAndAllowsANewRequest) {
  Admob& ads = Started();
  Admob::LoadingBanner();
  Settle();
  // Destroying empties the service's place for a banner, so the request below gets a new one. A
  // banner that failed to load keeps that place, as AFailedAdIsKeptAndNotRetried shows.
  ads.DestroyBanner();
  EXPECT_EQ(ads.Banner(), nullptr);
  EXPECT_EQ(Screen().BannerCount(), 0u);
  ads.DestroyBanner();  // nothing left to destroy
  Admob::LoadingBanner();
  Settle();
  EXPECT_EQ(Screen().BannerCount(), 1u);
}

// Started is not called, so no component is attached. The static entry points must cope with that
// and must not start the ads or attach the service themselves.
TEST_F(AdmobTest, WithoutTheServiceTheEntryPointsDoNothing) {
  int rewards = 0;
  Admob::AddActionForRewardVideo([&] { ++rewards; });
  Admob::LoadingRewardVideo();
  Admob::LoadingBanner();
  Admob::ShowRewardVideo();
  EXPECT_FALSE(MobileAds::IsRunning());
  EXPECT_EQ(TheGame::GetComponent<Admob>(), nullptr);
}

TEST_F(AdmobTest, EventsArrivingAfterTheServiceIsRemovedReachNothing) {
  Started();
  int rewards = 0;
  Admob::AddActionForRewardVideo([&] { ++rewards; });
  Admob::LoadingRewardVideo();
  // Waits for the network without delivering its events, which Settle would do. They are thus
  // still queued when the service is removed, and delivering them afterwards must not reach the
  // destroyed component.
  Network().WaitUntilIdle();  // the loaded events are queued
  TheGame::RemoveComponent<Admob>();
  Settle(2);
  EXPECT_EQ(engine::Log::Count(LogLevel::Info), 0);
  EXPECT_TRUE(Network().Screen() == nullptr || Network().Screen()->BannerCount() == 0);
}

}  // namespace
