#pragma once
// The local test ad network: serves test ads without any server, so that the game runs and is tested with
// real ad behaviour. Loads take a short, configurable time and can be made to fail; a loaded banner shows as
// a strip at its edge of the screen; a shown rewarded ad covers the screen with a countdown, grants the
// reward when the countdown ends and closes when the user dismisses it (see TestAdScreen).
//
// Threads: the network keeps its ads on a thread of its own and raises every event from there, as a real SDK
// does; the events reach the game on the main thread at the start of the next frame. The network's thread
// never calls game code and never touches scene objects: what it shows, it asks the main thread to show.
//
// A browser without threads gets the same behaviour from a network without a thread of its own: its work runs
// on the main thread, between the game's frame hooks, and its events still arrive with the next frame.
//
// Time: the network's thread keeps its timers on the game's frame clock, which the main thread hands it every
// frame, so a load takes the same number of frames in a fast headless run as on screen.
#include <condition_variable>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/TestAdScreen.h"

namespace engine::ads {

// What the test network is made to do wrong.
enum class AdFailure {
  None,  // everything works
  Load,  // every load fails
  Show,  // loads work, every show of a rewarded ad fails
};

// "none", "load", "show" (any case); nullopt for anything else.
[[nodiscard]] std::optional<AdFailure> ParseAdFailure(std::string_view text);
[[nodiscard]] const char* AdFailureName(AdFailure failure);

// Settings of the test network. A load takes the settings in force when it was asked for, a show those in
// force when it was asked for.
struct TestAdNetworkConfig {
  float LoadSeconds = 0.3f;   // from the load request to the loaded or failed event, in frame time
  float VideoSeconds = 5.0f;  // countdown of the rewarded video, in frame time
  AdFailure Failure = AdFailure::None;
};

class TestAdNetwork final : public IAdNetwork {
 public:
  // The ids the test network publishes for testing. Any other non-empty id is served a test ad too.
  static constexpr const char* TestAppId = "test-app~0000000000";
  static constexpr const char* TestBannerUnitId = "test-banner/0000000001";
  static constexpr const char* TestRewardedUnitId = "test-rewarded/0000000002";
  // What a watched video grants.
  static constexpr const char* RewardType = "Reward";
  static constexpr double RewardAmount = 1;

  // The settings are process-wide and may be changed at any time, from any thread.
  static void SetConfig(const TestAdNetworkConfig& config);
  [[nodiscard]] static TestAdNetworkConfig Config();
  static void SetFailure(AdFailure failure);

  // Where the network's work runs: on a thread of its own, or on the main thread once a frame (for browsers
  // without threads).
  enum class NetworkThread { Own, None };
  [[nodiscard]] static NetworkThread DefaultThreading();

  explicit TestAdNetwork(NetworkThread threading = DefaultThreading());
  // Stops the network's thread; events it has not raised yet are lost.
  ~TestAdNetwork() override;
  TestAdNetwork(const TestAdNetwork&) = delete;
  TestAdNetwork& operator=(const TestAdNetwork&) = delete;

  void Initialize(const std::string& appId) override;
  void LoadBanner(const AdEventSink& sink, const std::string& adUnitId, AdSize size, AdPosition position,
                  const AdRequest& request) override;
  void DestroyBanner(AdId id) override;
  void LoadRewarded(const AdEventSink& sink, const std::string& adUnitId, const AdRequest& request) override;
  void ShowRewarded(const AdEventSink& sink) override;
  void Release(AdId id) override;

  // Blocks until the network's thread has answered everything asked of it so far and everything whose time
  // has come on the frame clock. The events it raised then reach the game in the next frame.
  void WaitUntilIdle();
  // The main thread hands over the frame clock (Time::Now); timers that are due then fire.
  void AdvanceClock(double now);
  // True while work asked of the network waits to run or for its time on the frame clock. What is asked
  // later hands over the clock first, so the clock needs handing over only while this is true.
  [[nodiscard]] bool Waiting() const;

  // Has the network's thread raise an event for an ad it knows (one that was loaded at least once) as if the
  // ad had caused it. For diagnostics and tests; an unknown id raises nothing.
  void RaiseOnNetworkThread(AdId id, AdEventType type, AdEventArgs args = {});

  // Reports of the screen (main thread): the video's countdown ended, the user dismissed the video, the user
  // tapped a banner.
  void VideoCompleted(AdId id);
  void VideoDismissed(AdId id);
  void BannerClicked(AdId id);

  // What the ads say and how they look, on screen now and later (main thread). The app hands over its own
  // texts in the player's language and its theme; the network has none of its own to show a player.
  void SetLook(TestAdLook look);
  [[nodiscard]] const TestAdLook& Look() const;

  // The app id of the last Initialize.
  [[nodiscard]] std::string InitializedAppId() const;
  // The screen that shows the ads, or null while nothing has been shown (main thread).
  [[nodiscard]] TestAdScreen* Screen() const;
  [[nodiscard]] bool IsFullScreenAdShown() const override;

 private:
  enum class Format { Banner, Rewarded };
  enum class State { Loading, Loaded, Failed, Showing, Shown };
  // What the network's thread knows of an ad.
  struct Ad {
    AdEventSink Sink;
    Format Kind = Format::Banner;
    State Status = State::Loading;
    AdSize Size;
    AdPosition Position = AdPosition::Bottom;
    std::uint64_t Generation = 0;
    bool Released = false;
  };
  struct MainSide;

  void Tick();  // main thread
  void Post(std::function<void()> command);
  // Runs one command or one due timer, releasing the lock meanwhile; false when there is none.
  bool RunOne(std::unique_lock<std::mutex>& lock);
  // Without a thread of its own: runs everything there is to run now (main thread).
  void Pump();
  void Schedule(float seconds, std::function<void()> work);  // network's thread only
  void Run();
  void StartLoad(const AdEventSink& sink, Format format, const std::string& adUnitId, AdSize size,
                 AdPosition position);
  [[nodiscard]] static std::string CheckUnit(Format format, const std::string& adUnitId);

  NetworkThread _threading;
  std::shared_ptr<MainSide> _main;  // main thread only; the network's thread copies the weak pointer below
  std::weak_ptr<MainSide> _mainWeak;

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _idle;
  std::deque<std::function<void()>> _commands;
  std::multimap<double, std::function<void()>> _timers;  // by frame time
  double _clock = 0;
  bool _busy = false;
  bool _stop = false;
  std::string _appId;

  // Network's thread only.
  std::map<AdId, Ad> _ads;
  AdId _showing = 0;

  std::thread _thread;
};

}  // namespace engine::ads
