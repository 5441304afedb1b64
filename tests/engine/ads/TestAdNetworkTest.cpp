/*
 * Drives banners and rewarded ads against the test ad network and compares the events they report,
 * and what is on screen, with the expected sequence. A recorder subscribes to an ad's events
 * before the load and turns them into strings. Settle then lets the network answer and runs a
 * frame, because answers are queued and not given inside the call that asked. Frames advances the
 * video's 5 second countdown. The parameterized suites repeat this for failures and odd unit ids,
 * and for a network working on its own thread or on the main one.
 */
#include "engine/ads/TestAdNetwork.h"

#include <memory>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/RewardedAd.h"

namespace {

using namespace engine::ads;

AdRequest Request() {
  return AdRequest::Builder().AddTestDevice(AdRequest::TestDeviceSimulator).Build();
}

// Everything a rewarded ad reported, as "loaded", "failed to load: message", ... in order of delivery.
struct RewardedRecorder {
  std::vector<std::string> events;
  // Sticky: one event delivered on another thread sets it for the rest of the test.
  bool offMainThread = false;
  // Taken when the recorder is constructed, so the recorder must be created on the thread that is
  // to receive the events.
  std::thread::id mainThread = std::this_thread::get_id();

  void Note(std::string what) {
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
    events.push_back(std::move(what));
  }
  // The handlers capture this, so the recorder must stay at its address while the ad can still
  // report; a copy would not receive the events.
  void Attach(RewardedAd& ad) {
    ad.OnAdLoaded.Subscribe([this] { Note("loaded"); });
    ad.OnAdFailedToLoad.Subscribe(
        [this](const AdErrorEventArgs& e) { Note("failed to load: " + e.Message); });
    ad.OnAdOpening.Subscribe([this] { Note("opening"); });
    ad.OnAdFailedToShow.Subscribe(
        [this](const AdErrorEventArgs& e) { Note("failed to show: " + e.Message); });
    ad.OnUserEarnedReward.Subscribe([this](const Reward& r) {
      // The cast makes an amount of 1 print as "1"; a floating-point value passed to to_string
      // would print as "1.000000" and break the comparisons.
      Note("reward " + r.Type + " " + std::to_string(static_cast<int>(r.Amount)));
    });
    ad.OnAdClosed.Subscribe([this] { Note("closed"); });
  }
};

// The banner's counterpart of RewardedRecorder. It keeps the order of events but does not check
// the thread they arrive on.
struct BannerRecorder {
  std::vector<std::string> events;
  void Attach(BannerView& banner) {
    banner.OnAdLoaded.Subscribe([this] { events.push_back("loaded"); });
    banner.OnAdFailedToLoad.Subscribe(
        [this](const AdErrorEventArgs& e) { events.push_back("failed to load: " + e.Message); });
    banner.OnAdOpening.Subscribe([this] { events.push_back("opening"); });
    banner.OnAdClosed.Subscribe([this] { events.push_back("closed"); });
    banner.OnAdLeavingApplication.Subscribe([this] { events.push_back("leaving application"); });
  }
};

using Events = std::vector<std::string>;

class TestAdNetworkTest : public AdsTest {};

TEST_F(TestAdNetworkTest, InitializeRecordsTheAppIdAndMayComeAfterTheFirstLoad) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  // Loading first shows that a load neither needs Initialize nor counts as one: IsInitialized is
  // still false afterwards.
  banner.LoadAd(Request());
  EXPECT_FALSE(MobileAds::IsInitialized());
  MobileAds::Initialize(TestAdNetwork::TestAppId);
  EXPECT_TRUE(MobileAds::IsInitialized());
  EXPECT_EQ(MobileAds::AppId(), TestAdNetwork::TestAppId);
  // The id is read back from the network as well, which shows that MobileAds passed it on and did
  // not just remember it.
  EXPECT_EQ(Network().InitializedAppId(), TestAdNetwork::TestAppId);
}

TEST_F(TestAdNetworkTest, ALoadedBannerShowsItselfAcrossTheBottomAtTheStandardProportions) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  BannerRecorder record;
  record.Attach(banner);
  banner.LoadAd(Request());
  EXPECT_TRUE(record.events.empty()) << "events arrive through the frame queue, never inside LoadAd";
  Settle();
  EXPECT_EQ(record.events, Events{"loaded"});
  ASSERT_NE(Screen(), nullptr);
  ASSERT_TRUE(Screen()->IsBannerShown(banner.Id()));
  const auto rect = Screen()->BannerRect(banner.Id());
  // The rect is optional, so its presence is asserted before the lines below dereference it.
  ASSERT_TRUE(rect.has_value());
  EXPECT_FLOAT_EQ(rect->x, 0);
  EXPECT_FLOAT_EQ(rect->y, 0);
  EXPECT_FLOAT_EQ(rect->width, 1080);
  // The height follows from the width at 320 to 50: 1080 * 50 / 320 = 168.75.
  EXPECT_FLOAT_EQ(rect->height, 1080.0f * 50 / 320);
}

TEST_F(TestAdNetworkTest, DestroyTakesTheBannerDownAndEndsItsEvents) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  BannerRecorder record;
  record.Attach(banner);
  banner.LoadAd(Request());
  Settle();
  ASSERT_TRUE(Screen()->IsBannerShown(banner.Id()));
  // A tap is raised on the network's thread but arrives after the banner was destroyed.
  Screen()->TapBanner(banner.Id());
  // Makes sure the network has handled the tap before Destroy runs. Without the wait the tap might
  // still be unhandled, and the case of an event already queued for a destroyed banner would not
  // be reached.
  Network().WaitUntilIdle();
  banner.Destroy();
  Settle();
  EXPECT_EQ(record.events, Events{"loaded"});
  EXPECT_FALSE(Screen()->IsBannerShown(banner.Id()));
  EXPECT_EQ(Screen()->BannerCount(), 0u);
  EXPECT_TRUE(banner.IsDestroyed());
}

TEST_F(TestAdNetworkTest, ABannerDestroyedWhileLoadingNeverAppears) {
  auto banner =
      std::make_unique<BannerView>(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  banner->LoadAd(Request());
  Network().WaitUntilIdle();  // loaded on the network's thread, the event and the strip still queued
  // Read before the reset, because the id is needed afterwards to ask the screen about a banner
  // whose object is gone.
  const AdId id = banner->Id();
  banner.reset();
  Settle();
  // No screen at all is also a pass: the banner was dropped before its strip was put up.
  EXPECT_TRUE(Screen() == nullptr || !Screen()->IsBannerShown(id));
}

TEST_F(TestAdNetworkTest, TappingTheBannerReportsOpeningAndLeavingTheApplication) {
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  BannerRecorder record;
  record.Attach(banner);
  banner.LoadAd(Request());
  Settle();
  Screen()->TapBanner(banner.Id());
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "leaving application"}));
}

TEST_F(TestAdNetworkTest, ARewardedVideoWatchedToTheEndGrantsTheRewardBeforeItIsClosed) {
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder record;
  record.Attach(ad);
  ad.LoadAd(Request());
  // The load is only asked for here; the answer arrives with Settle.
  EXPECT_FALSE(ad.IsLoaded());
  Settle();
  EXPECT_TRUE(ad.IsLoaded());
  ad.Show();
  EXPECT_FALSE(ad.IsLoaded()) << "an ad is shown once";
  Settle();
  ASSERT_TRUE(Screen()->IsVideoShown());
  EXPECT_EQ(Screen()->VideoAd(), ad.Id());

  Frames(150, 1.0f / 60);  // 2.5 s of the 5 s countdown
  // Remaining time is 5 s less 151 frames of 1/60 s, about 2.483 s: one frame is counted besides
  // the 150 run here.
  EXPECT_NEAR(Screen()->VideoRemaining(), 2.5f - 1.0f / 60, 0.01f);
  EXPECT_NEAR(Screen()->VideoProgress(), 0.5f, 0.01f);
  // Delivers whatever is queued before the comparison, so a reward granted too early would show up
  // in the list.
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening"}));

  // 150 + 160 = 310 frames are about 5.17 s, which is past the end of the countdown.
  Frames(160, 1.0f / 60);
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "reward Reward 1"}));
  EXPECT_TRUE(Screen()->IsVideoShown()) << "the video stays up until the user closes it";
  EXPECT_TRUE(Screen()->RewardEarned());

  Screen()->CloseVideo();
  Settle();
  EXPECT_FALSE(Screen()->IsVideoShown());
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "reward Reward 1", "closed"}));
  EXPECT_FALSE(record.offMainThread);
}

TEST_F(TestAdNetworkTest, ClosingTheVideoEarlyGrantsNoReward) {
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder record;
  record.Attach(ad);
  ad.LoadAd(Request());
  Settle();
  ad.Show();
  Settle();
  // 290 frames are about 4.83 s. The ten frames left over leave room for those that Settle runs,
  // so the countdown cannot end before the close.
  Frames(290, 1.0f / 60);  // just short of 5 s
  Screen()->CloseVideo();
  Settle();
  // Takes the time past 5 s. A countdown that went on after the close would grant its reward here
  // and add an event.
  Frames(60);
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "closed"}));
}

TEST_F(TestAdNetworkTest, AVideoDroppedWhileShownStaysUntilClosedAndReportsNothingMore) {
  auto ad = std::make_unique<RewardedAd>(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder record;
  record.Attach(*ad);
  ad->LoadAd(Request());
  Settle();
  ad->Show();
  Settle();
  // Destroys only the game's handle. The video itself belongs to the ad screen and stays up, but
  // there is no longer an ad to report to.
  ad.reset();
  // Enough frames for the countdown to end, so the missing reward below comes from the dropped ad
  // and not from too little time.
  Frames(360);
  Settle();
  EXPECT_TRUE(Screen()->IsVideoShown());
  Screen()->CloseVideo();
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening"}));

  // The network forgot the dropped video: the next one can be shown.
  RewardedAd next(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder nextRecord;
  nextRecord.Attach(next);
  next.LoadAd(Request());
  Settle();
  next.Show();
  Settle();
  EXPECT_EQ(nextRecord.events, (Events{"loaded", "opening"}));
}

// One row of the failure table: the network's setting and the two unit ids go in, and the full
// event list of each ad is what must come out.
struct FailureCase {
  const char* name;
  AdFailure failure;
  const char* bannerUnit;
  const char* rewardedUnit;
  bool showFirst;  // show the rewarded ad before it has loaded
  Events banner;
  Events rewarded;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// FailureCase. A failing case is then printed by its name and not as raw bytes.
void PrintTo(const FailureCase& c, std::ostream* out) {
  *out << c.name;
}

class TestAdNetworkFailureTest : public AdsTest, public ::testing::WithParamInterface<FailureCase> {};

// Runs a banner and a rewarded ad through the same row. In ShowBeforeLoad, for example, the early
// Show yields "failed to show", the load that follows still yields "loaded", and the second Show
// yields "opening".
TEST_P(TestAdNetworkFailureTest, ReportsTheFailureWithItsMessage) {
  const FailureCase& c = GetParam();
  TestAdNetwork::SetFailure(c.failure);
  BannerView banner(c.bannerUnit, AdSize::Banner, AdPosition::Bottom);
  BannerRecorder bannerRecord;
  bannerRecord.Attach(banner);
  RewardedAd ad(c.rewardedUnit);
  RewardedRecorder adRecord;
  adRecord.Attach(ad);
  if (c.showFirst) {
    ad.Show();
    // Delivers the early failure before the loads are asked for, which fixes its place at the
    // front of the list.
    Settle();
  }
  banner.LoadAd(Request());
  ad.LoadAd(Request());
  Settle();
  // Shown only once loaded: after a failed load, Show would add a "failed to show" event that the
  // rows do not expect.
  if (ad.IsLoaded()) {
    ad.Show();
    Settle();
  }
  EXPECT_EQ(bannerRecord.events, c.banner);
  EXPECT_EQ(adRecord.events, c.rewarded);
  // The strip must be up exactly when "loaded" is the banner's only event. A null Screen() counts
  // as not shown.
  EXPECT_EQ(Screen() && Screen()->IsBannerShown(banner.Id()), c.banner == Events{"loaded"});
  // Constrains only the rows with a failure set; with AdFailure::None a video may be on screen.
  EXPECT_FALSE(Screen() && Screen()->IsVideoShown() && c.failure != AdFailure::None);
}

// Each row's name becomes the end of its test name, so names must be unique and made of letters,
// digits or underscores. ShowsFail still expects a loaded banner, because that setting affects
// only the rewarded ad's Show.
INSTANTIATE_TEST_SUITE_P(
    Cases, TestAdNetworkFailureTest,
    ::testing::Values(FailureCase{"LoadsFail",
                                  AdFailure::Load,
                                  TestAdNetwork::TestBannerUnitId,
                                  TestAdNetwork::TestRewardedUnitId,
                                  false,
                                  {"failed to load: No fill: the test ad network is set to fail loads."},
                                  {"failed to load: No fill: the test ad network is set to fail loads."}},
                      FailureCase{"ShowsFail",
                                  AdFailure::Show,
                                  TestAdNetwork::TestBannerUnitId,
                                  TestAdNetwork::TestRewardedUnitId,
                                  false,
                                  {"loaded"},
                                  {"loaded", "failed to show: The test ad network is set to fail shows."}},
                      FailureCase{"ShowBeforeLoad",
                                  AdFailure::None,
                                  TestAdNetwork::TestBannerUnitId,
                                  TestAdNetwork::TestRewardedUnitId,
                                  true,
                                  {"loaded"},
                                  {"failed to show: The ad has not loaded.", "loaded", "opening"}},
                      FailureCase{"EmptyUnitIds",
                                  AdFailure::None,
                                  "",
                                  "",
                                  false,
                                  {"failed to load: Invalid ad unit id: the id is empty."},
                                  {"failed to load: Invalid ad unit id: the id is empty."}},
                      FailureCase{"SwappedUnitIds",
                                  AdFailure::None,
                                  TestAdNetwork::TestRewardedUnitId,
                                  TestAdNetwork::TestBannerUnitId,
                                  false,
                                  {"failed to load: Ad unit test-rewarded/0000000002 is not a banner unit."},
                                  {"failed to load: Ad unit test-banner/0000000001 is not a rewarded unit."}},
                      FailureCase{
                          "AppIdAsUnitId",
                          AdFailure::None,
                          TestAdNetwork::TestAppId,
                          TestAdNetwork::TestRewardedUnitId,
                          false,
                          {"failed to load: Ad unit test-app~0000000000 is an app id, not an ad unit id."},
                          {"loaded", "opening"}},
                      FailureCase{"OtherUnitsAreServed",
                                  AdFailure::None,
                                  "ca-app-pub-1/2",
                                  "ca-app-pub-1/3",
                                  false,
                                  {"loaded"},
                                  {"loaded", "opening"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TestAdNetworkTest, ASecondShowOfTheSameAdFails) {
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder record;
  record.Attach(ad);
  ad.LoadAd(Request());
  Settle();
  ad.Show();
  // Asked before a Settle, so the first show has not been reported yet. It must already count as
  // used, and the two answers must arrive in the order of the calls.
  ad.Show();
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "failed to show: The ad has already been shown."}));
}

TEST_F(TestAdNetworkTest, OnlyOneVideoIsShownAtATime) {
  RewardedAd first(TestAdNetwork::TestRewardedUnitId);
  RewardedAd second(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder secondRecord;
  secondRecord.Attach(second);
  first.LoadAd(Request());
  second.LoadAd(Request());
  Settle();
  first.Show();
  // The second ad is loaded and unused, so the refusal can only come from the first one, which was
  // asked for earlier and has not reached the screen yet.
  second.Show();
  Settle();
  EXPECT_EQ(Screen()->VideoAd(), first.Id());
  EXPECT_EQ(secondRecord.events, (Events{"loaded", "failed to show: Another ad is being shown."}));
}

TEST_F(TestAdNetworkTest, ALoadTakesTheConfiguredFrameTime) {
  TestAdNetworkConfig config;
  config.LoadSeconds = 0.5f;
  TestAdNetwork::SetConfig(config);
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  ad.LoadAd(Request());
  // Frame by frame, with the network's thread answering all that is due before each next frame: the clock
  // reaches 0.5 s in frame 30, and the loaded event arrives with frame 31.
  int frames = 0;
  // The cap ends the loop if the ad does not arrive; frames is then 100 and the check below fails
  // instead of the test hanging.
  while (!ad.IsLoaded() && frames < 100) {
    Settle();
    ++frames;
  }
  EXPECT_EQ(frames, 31);
}

// The same behaviour whether the network's work runs on its own thread or, as in a browser without threads,
// on the main thread between frames.
class TestAdNetworkThreadingTest : public AdsTest,
                                   public ::testing::WithParamInterface<TestAdNetwork::NetworkThread> {
 protected:
  // The base SetUp comes first, so the network installed here, with the threading mode of the
  // parameter, is the one in place when the test body starts.
  void SetUp() override {
    AdsTest::SetUp();
    MobileAds::SetNetwork(std::make_shared<TestAdNetwork>(GetParam()));
  }
};

TEST_P(TestAdNetworkThreadingTest, BannerAndRewardedVideoBehaveTheSame) {
  TestAdNetworkConfig config;
  // 0.1 s is 6 frames of 1/60 s: long enough that a single Settle does not finish the load.
  config.LoadSeconds = 0.1f;
  TestAdNetwork::SetConfig(config);
  BannerView banner(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  BannerRecorder bannerRecord;
  bannerRecord.Attach(banner);
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  RewardedRecorder record;
  record.Attach(ad);
  banner.LoadAd(Request());
  ad.LoadAd(Request());
  Settle();
  EXPECT_FALSE(ad.IsLoaded()) << "a load takes its frame time";
  // Six frames reach the load time and the event may need one more; ten further rounds cover that
  // and still end if the ad does not come.
  for (int i = 0; i < 10 && !ad.IsLoaded(); ++i) Settle();
  ASSERT_TRUE(ad.IsLoaded());
  // The banner was asked for first with the same load time, so it has arrived by the time the
  // rewarded ad has.
  EXPECT_EQ(bannerRecord.events, Events{"loaded"});
  EXPECT_TRUE(Screen()->IsBannerShown(banner.Id()));

  ad.Show();
  Settle();
  Frames(310);
  Settle();
  EXPECT_TRUE(Screen()->IsVideoShown());
  Screen()->CloseVideo();
  Settle();
  EXPECT_EQ(record.events, (Events{"loaded", "opening", "reward Reward 1", "closed"}));
  // Holds for both modes: a network with its own thread must still hand its events to the main
  // thread.
  EXPECT_FALSE(record.offMainThread);
}

// A still screen gets frames for the network's frame clock only while the network waits on something: from
// a load asked until its ad arrived, a video shown until it is dealt with, and never with nothing asked.
TEST_P(TestAdNetworkThreadingTest, WaitsOnlyWhileSomethingAskedOfItIsOnItsWay) {
  TestAdNetworkConfig config;
  config.LoadSeconds = 0.1f;
  TestAdNetwork::SetConfig(config);
  const TestAdNetwork* network = MobileAds::TestNetwork();
  ASSERT_NE(network, nullptr);
  Settle();
  EXPECT_FALSE(network->Waiting()) << "nothing asked";
  RewardedAd ad(TestAdNetwork::TestRewardedUnitId);
  ad.LoadAd(Request());
  EXPECT_TRUE(network->Waiting()) << "a load asked";
  Settle();
  // One frame has passed of the six that a 0.1 s load takes, so the network must still ask for
  // frames.
  EXPECT_TRUE(network->Waiting()) << "a load on its way";
  for (int i = 0; i < 10 && !ad.IsLoaded(); ++i) Settle();
  ASSERT_TRUE(ad.IsLoaded());
  EXPECT_FALSE(network->Waiting()) << "the ad arrived";
  ad.Show();
  // A network thread of its own takes the ask at once, and its answer comes as posted work; on the main
  // thread the ask waits for the next frame.
  if (GetParam() == TestAdNetwork::NetworkThread::None) {
    // Checked in this mode only. With a thread of its own the network may or may not have taken
    // the request yet, and the result would depend on timing.
    EXPECT_TRUE(network->Waiting()) << "a video asked for";
  }
  Settle();
  EXPECT_FALSE(network->Waiting()) << "the video is on screen, counted by the screen's own frames";
}

INSTANTIATE_TEST_SUITE_P(Threads, TestAdNetworkThreadingTest,
                         ::testing::Values(TestAdNetwork::NetworkThread::Own,
                                           TestAdNetwork::NetworkThread::None),
                         [](const auto& info) {
                           return info.param == TestAdNetwork::NetworkThread::Own ? "OwnThread"
                                                                                  : "MainThread";
                         });

TEST(AdFailureTest, ParsesTheOptionValues) {
  struct Case {
    const char* text;
    std::optional<AdFailure> expected;
  };
  // Upper case is accepted, but the whole word must match: "LOAD" parses, while "loads" and the
  // empty text give no value.
  const Case cases[] = {{"none", AdFailure::None}, {"load", AdFailure::Load}, {"show", AdFailure::Show},
                        {"LOAD", AdFailure::Load}, {"", std::nullopt},        {"loads", std::nullopt}};
  for (const Case& c : cases) {
    EXPECT_EQ(ParseAdFailure(c.text), c.expected) << c.text;
    if (c.expected) {
      // The name of a parsed value must parse back to that value, so "LOAD" goes to Load, to its
      // name, and to Load again.
      EXPECT_EQ(ParseAdFailure(AdFailureName(*c.expected)), c.expected);
    }
  }
}

}  // namespace
