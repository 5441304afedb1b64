/*
 * Checks how ad events raised on the network's own thread reach their subscribers: queued first,
 * then delivered on the main thread at the start of a later frame. The tests raise events through
 * the test network, use WaitUntilIdle to have them queued without delivering them, and step frames
 * to let them arrive. Between those two points they drop the ad, unsubscribe or shut the network
 * down, and expect silence. The rest cover order, repetition and handlers that change the
 * subscriptions or destroy the ad while an event is being delivered.
 */
#include "engine/ads/AdEvent.h"

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/RewardedAd.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"

namespace {

using namespace engine::ads;

AdRequest Request() {
  return AdRequest::Builder().Build();
}

class AdEventTest : public AdsTest {
 protected:
  // A rewarded ad the network knows, so that events can be raised for it on the network's thread.
  std::unique_ptr<RewardedAd> LoadedAd() {
    // Loading finishes over later frames, so Settle has to run before the ad counts as loaded.
    // Handlers subscribed by the tests come after this and do not see the load's own events.
    auto ad = std::make_unique<RewardedAd>(TestAdNetwork::TestRewardedUnitId);
    ad->LoadAd(Request());
    Settle();
    EXPECT_TRUE(ad->IsLoaded());
    return ad;
  }
  static AdEventArgs Message(std::string text) { return {std::move(text), {}}; }
};

TEST_F(AdEventTest, TenThousandEventsFromTheNetworkThreadArriveOnceInOrderOnTheMainThread) {
  constexpr int kEvents = 10000;
  auto ad = LoadedAd();
  std::vector<int> received;
  received.reserve(kEvents);
  int offMainThread = 0;
  int outsideFrame = 0;
  ad->OnAdFailedToShow.Subscribe([&](const AdErrorEventArgs& e) {
    // Counted here and checked once at the end, so a delivery on the wrong thread or outside a
    // frame gives one total instead of thousands of failures.
    if (!OnMainThread()) ++offMainThread;
    if (!engine::Runtime::InFrame()) ++outsideFrame;
    // The message carries the event's index, which makes loss, repetition and swapping visible in
    // `received`.
    received.push_back(std::stoi(e.Message));
  });

  // The main thread keeps stepping frames while the network's thread raises, so deliveries and raises
  // overlap.
  int frames = 0;
  for (int i = 0; i < kEvents; ++i) {
    Network().RaiseOnNetworkThread(ad->Id(), AdEventType::FailedToShow, Message(std::to_string(i)));
    // A frame for every 50 raises, 200 in all, so that the queue is drained while it is still
    // being filled.
    if (i % 50 == 0) {
      Frames(1);
      ++frames;
    }
  }
  // Only bounds the wait if an event is lost; normally the loop ends as soon as the last one
  // arrives.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (received.size() < kEvents && std::chrono::steady_clock::now() < giveUp) {
    Frames(1);
    ++frames;
  }
  // Nothing further may arrive once all have.
  Settle(3);

  // Must hold before the loop below, which indexes `received` up to kEvents.
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kEvents));
  for (int i = 0; i < kEvents; ++i) {
    ASSERT_EQ(received[i], i) << "event " << i << " out of order or repeated";
  }
  EXPECT_EQ(offMainThread, 0);
  EXPECT_EQ(outsideFrame, 0);
  EXPECT_GT(frames, 1);
}

// Blocks inside its Update until the network's thread has raised an event, to show that the event waits for
// the next frame instead of running inside the current one.
class RaiseDuringUpdate final : public engine::Component {
 public:
  AdId Ad = 0;
  // -1 means not raised yet. Afterwards it holds the frame of the raise and keeps later Updates
  // from raising again.
  int RaisedInFrame = -1;
  void Update() override {
    if (RaisedInFrame >= 0) return;
    auto& network = *MobileAds::TestNetwork();
    network.RaiseOnNetworkThread(Ad, AdEventType::Opening);
    // Holds the frame open until the network's thread is done, so the event is certainly raised
    // before this Update returns.
    network.WaitUntilIdle();
    RaisedInFrame = static_cast<int>(engine::Time::FrameCount());
  }
};

TEST_F(AdEventTest, AnEventRaisedDuringAFrameArrivesAtTheStartOfTheNext) {
  engine::SceneManager::Register("S", [](engine::Scene& s) { s.CreateRoot("Root"); });
  engine::SceneManager::LoadNow("S");
  auto ad = LoadedAd();
  std::vector<int> deliveredInFrame;
  ad->OnAdOpening.Subscribe(
      [&] { deliveredInFrame.push_back(static_cast<int>(engine::Time::FrameCount())); });
  auto* raiser = engine::SceneManager::Active()->Find("Root")->AddComponent<RaiseDuringUpdate>();
  // No frame runs between adding the component and this line, so Update never sees the id 0.
  raiser->Ad = ad->Id();
  Frames(1);
  ASSERT_GE(raiser->RaisedInFrame, 0);
  EXPECT_TRUE(deliveredInFrame.empty());
  Frames(1);
  // If the raise happened in frame 7, the one delivery must be in frame 8.
  EXPECT_EQ(deliveredInFrame, std::vector<int>{raiser->RaisedInFrame + 1});
  Frames(3);
  EXPECT_EQ(deliveredInFrame.size(), 1u);
}

TEST_F(AdEventTest, EventsQueuedForADroppedAdReachNobody) {
  auto ad = LoadedAd();
  int calls = 0;
  ad->OnAdClosed.Subscribe([&] { ++calls; });
  for (int i = 0; i < 3; ++i) Network().RaiseOnNetworkThread(ad->Id(), AdEventType::Closed);
  Network().WaitUntilIdle();  // raised and queued, not yet delivered
  ad.reset();
  Settle(2);
  EXPECT_EQ(calls, 0);
}

TEST_F(AdEventTest, EventsQueuedAfterUnsubscribingReachNobody) {
  auto ad = LoadedAd();
  int calls = 0;
  const SubscriptionId id = ad->OnAdClosed.Subscribe([&] { ++calls; });
  Network().RaiseOnNetworkThread(ad->Id(), AdEventType::Closed);
  Network().WaitUntilIdle();
  // The event was queued while the handler was still subscribed, so being subscribed at the raise
  // is not enough: the subscription must still exist at delivery. A second Unsubscribe with the
  // same id finds nothing and returns false.
  EXPECT_TRUE(ad->OnAdClosed.Unsubscribe(id));
  EXPECT_FALSE(ad->OnAdClosed.Unsubscribe(id));
  Settle();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ad->OnAdClosed.SubscriberCount(), 0u);
}

TEST_F(AdEventTest, HandlersRunInSubscriptionOrderAndOneUnsubscribedMeanwhileIsSkipped) {
  auto ad = LoadedAd();
  std::vector<std::string> calls;
  // Captured by reference, because the second handler is subscribed before the third one's id is
  // known.
  SubscriptionId third = 0;
  ad->OnAdOpening.Subscribe([&] { calls.push_back("first"); });
  ad->OnAdOpening.Subscribe([&] {
    calls.push_back("second");
    ad->OnAdOpening.Unsubscribe(third);
  });
  third = ad->OnAdOpening.Subscribe([&] { calls.push_back("third"); });
  Network().RaiseOnNetworkThread(ad->Id(), AdEventType::Opening);
  Settle();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AdEventTest, AHandlerMayDestroyItsAdAndTheHandlersAfterItAreSkipped) {
  auto banner =
      std::make_unique<BannerView>(TestAdNetwork::TestBannerUnitId, AdSize::Banner, AdPosition::Bottom);
  int later = 0;
  // The handler destroys the very object whose event is calling it, so delivery must not touch the
  // ad or its remaining handlers afterwards.
  banner->OnAdLoaded.Subscribe([&] { banner.reset(); });
  banner->OnAdLoaded.Subscribe([&] { ++later; });
  banner->LoadAd(Request());
  Settle();
  EXPECT_EQ(banner, nullptr);
  EXPECT_EQ(later, 0);
  // Destroying the view must also take the banner off the screen.
  EXPECT_EQ(Screen()->BannerCount(), 0u);
}

TEST_F(AdEventTest, NoEventArrivesAfterTheNetworkShutsDown) {
  auto ad = LoadedAd();
  int calls = 0;
  ad->OnAdOpening.Subscribe([&] { ++calls; });
  // The ad object outlives the network here, and its handler is still subscribed when the later
  // event is raised.
  MobileAds::Shutdown();
  // Asking again starts a fresh network that does not know the old ad.
  Network().RaiseOnNetworkThread(ad->Id(), AdEventType::Opening);
  Settle();
  EXPECT_EQ(calls, 0);
}

}  // namespace
