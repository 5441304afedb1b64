/*
 * Simulates an ad service with a command queue and timers on the frame clock. Public calls and
 * reports from the screen are queued as commands; those run one at a time on the network's thread,
 * or on the main thread inside Pump, and they alone touch `_ads` and `_showing`. A load schedules
 * its answer as a timer, and a show asks the main thread to put up the video, whose end and
 * dismissal come back as further commands. `_mutex` guards the queue, the timers, the clock and
 * the flags, while MainSide belongs to the main thread.
 */
#include "engine/ads/TestAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/ads/TestAdScreen.h"
#include "engine/scene/Handle.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Time.h"

namespace engine::ads {
namespace {

std::mutex g_configMutex;
TestAdNetworkConfig g_config;

}  // namespace

std::optional<AdFailure> ParseAdFailure(std::string_view text) {
  std::string lower(text);
  // The lambda takes an unsigned char because tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "none") return AdFailure::None;
  if (lower == "load") return AdFailure::Load;
  if (lower == "show") return AdFailure::Show;
  return std::nullopt;
}

const char* AdFailureName(AdFailure failure) {
  switch (failure) {
    case AdFailure::Load:
      return "load";
    case AdFailure::Show:
      return "show";
    case AdFailure::None:
      break;
  }
  return "none";
}

void TestAdNetwork::SetConfig(const TestAdNetworkConfig& config) {
  std::lock_guard lock(g_configMutex);
  g_config = config;
}

TestAdNetworkConfig TestAdNetwork::Config() {
  std::lock_guard lock(g_configMutex);
  return g_config;
}

void TestAdNetwork::SetFailure(AdFailure failure) {
  std::lock_guard lock(g_configMutex);
  g_config.Failure = failure;
}

// The part of the network that lives on the main thread: which banners the app still holds, and the screen.
struct TestAdNetwork::MainSide {
  // An id is here from the load request until DestroyBanner; a show that reaches the main thread
  // later is dropped.
  std::set<AdId> liveBanners;
  Handle<TestAdScreen> screen;
  TestAdLook look;

  // Also makes a new screen when the old one has been destroyed, and gives it the stored look, so
  // a look set before any screen exists is not lost.
  TestAdScreen& Screen() {
    if (TestAdScreen* s = screen.Get()) return *s;
    TestAdScreen& created = TestAdScreen::Create();
    created.SetLook(look);
    screen = Handle<TestAdScreen>(&created);
    return created;
  }
};

TestAdNetwork::NetworkThread TestAdNetwork::DefaultThreading() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return NetworkThread::None;
#else
  return NetworkThread::Own;
#endif
}

TestAdNetwork::TestAdNetwork(NetworkThread threading)
    : _threading(threading), _main(std::make_shared<MainSide>()), _mainWeak(_main) {
  // Started in the body, once every member is constructed, because Run uses the mutex, the queues
  // and the flags at once.
  if (_threading == NetworkThread::Own) _thread = std::thread([this] { Run(); });
}

TestAdNetwork::~TestAdNetwork() {
  {
    std::lock_guard lock(_mutex);
    // Set under the lock, so the thread cannot check the flag, miss the change and then sleep
    // through the notification. Commands still queued are dropped, since Run tests the flag before
    // each one.
    _stop = true;
  }
  _wake.notify_all();
  if (_thread.joinable()) _thread.join();
  // Whatever the network still shows goes with it.
  if (TestAdScreen* screen = _main->screen.Get()) screen->Clear();
}

void TestAdNetwork::Initialize(const std::string& appId) {
  std::lock_guard lock(_mutex);
  _appId = appId;
}

std::string TestAdNetwork::InitializedAppId() const {
  std::lock_guard lock(_mutex);
  return _appId;
}

void TestAdNetwork::SetLook(TestAdLook look) {
  if (TestAdScreen* screen = _main->screen.Get()) screen->SetLook(look);
  _main->look = std::move(look);
}

const TestAdLook& TestAdNetwork::Look() const {
  return _main->look;
}

TestAdScreen* TestAdNetwork::Screen() const {
  return _main->screen.Get();
}

bool TestAdNetwork::IsFullScreenAdShown() const {
  const TestAdScreen* screen = _main->screen.Get();
  return screen && screen->IsVideoShown();
}

void TestAdNetwork::Tick() {
  // The screen hands over the clock every frame; it has to exist while anything is pending.
  (void)_main->Screen();
  // Brings the clock up to date before the load is queued. If it had stood at 2.0 while the game
  // reached 10.0, a 0.3 second load would be due at 2.3 and answered at once instead of at 10.3.
  AdvanceClock(Time::Now());
}

void TestAdNetwork::Post(std::function<void()> command) {
  {
    std::lock_guard lock(_mutex);
    _commands.push_back(std::move(command));
  }
  _wake.notify_all();
}

void TestAdNetwork::Schedule(float seconds, std::function<void()> work) {
  std::lock_guard lock(_mutex);
  // The key is an absolute time, and a negative delay counts as zero. Timers with equal keys fire
  // in the order they were scheduled.
  _timers.emplace(_clock + std::max(0.0f, seconds), std::move(work));
}

void TestAdNetwork::AdvanceClock(double now) {
  {
    std::lock_guard lock(_mutex);
    _clock = now;
  }
  if (_threading == NetworkThread::Own) {
    _wake.notify_all();
  } else {
    // Without a thread the due work runs inside this call, so commands posted since the last one
    // wait until here or WaitUntilIdle.
    Pump();
  }
}

bool TestAdNetwork::Waiting() const {
  std::lock_guard lock(_mutex);
  // `_busy` covers a command that has left the queue but not yet scheduled its timer; without it
  // the clock could stop being handed over in that gap.
  return !_commands.empty() || !_timers.empty() || _busy;
}

bool TestAdNetwork::RunOne(std::unique_lock<std::mutex>& lock) {
  std::function<void()> work;
  // Commands go before due timers, so a release or reload already queued takes effect before an
  // older load answers.
  if (!_commands.empty()) {
    work = std::move(_commands.front());
    _commands.pop_front();
  } else if (!_timers.empty() && _timers.begin()->first <= _clock) {
    work = std::move(_timers.begin()->second);
    _timers.erase(_timers.begin());
  } else {
    return false;
  }
  _busy = true;
  // The work may call Schedule, which takes this same non-recursive mutex and would deadlock if it
  // were still held.
  lock.unlock();
  work();
  lock.lock();
  _busy = false;
  return true;
}

void TestAdNetwork::Run() {
  std::unique_lock lock(_mutex);
  while (!_stop) {
    if (RunOne(lock)) continue;
    // Nothing to do until a command comes or the clock moves on.
    _idle.notify_all();
    // Needs no predicate: the loop tests the flag, the queue and the timers again after every
    // wake-up, spurious ones included.
    _wake.wait(lock);
  }
  _idle.notify_all();
}

void TestAdNetwork::Pump() {
  std::unique_lock lock(_mutex);
  // Work that posts more work (a load scheduling its answer) is finished in the same pass.
  while (!_stop && RunOne(lock)) {
  }
}

void TestAdNetwork::WaitUntilIdle() {
  if (_threading == NetworkThread::None) {
    Pump();
    return;
  }
  std::unique_lock lock(_mutex);
  _idle.wait(lock, [this] {
    // A timer still in the future does not hold up the wait: with the clock at 10.0 and a load due
    // at 10.3 this returns, and the answer needs AdvanceClock first.
    const bool timerDue = !_timers.empty() && _timers.begin()->first <= _clock;
    return _stop || (_commands.empty() && !timerDue && !_busy);
  });
}

std::string TestAdNetwork::CheckUnit(Format format, const std::string& adUnitId) {
  if (adUnitId.empty()) return "Invalid ad unit id: the id is empty.";
  // The network's own test units have a format; any other unit is served whatever is asked for.
  const bool bannerUnit = adUnitId == TestBannerUnitId;
  const bool rewardedUnit = adUnitId == TestRewardedUnitId;
  if (format == Format::Banner && rewardedUnit) return "Ad unit " + adUnitId + " is not a banner unit.";
  if (format == Format::Rewarded && bannerUnit) return "Ad unit " + adUnitId + " is not a rewarded unit.";
  // App ids carry a tilde, unit ids a slash.
  if (adUnitId.find('~') != std::string::npos)
    return "Ad unit " + adUnitId + " is an app id, not an ad unit id.";
  // An empty string means the unit is accepted.
  return {};
}

void TestAdNetwork::StartLoad(const AdEventSink& sink, Format format, const std::string& adUnitId,
                              AdSize size, AdPosition position) {
  Tick();
  const TestAdNetworkConfig config = Config();
  std::string error = CheckUnit(format, adUnitId);
  if (error.empty() && config.Failure == AdFailure::Load)
    error = "No fill: the test ad network is set to fail loads.";
  // The error found above travels with the command instead of being raised here, so a refused load
  // takes as long as a successful one.
  Post([this, sink, format, size, position, error = std::move(error), seconds = config.LoadSeconds] {
    Ad& ad = _ads[sink.Id()];
    if (ad.Status == State::Showing) {
      sink.Raise(AdEventType::FailedToLoad, {"The ad is being shown and cannot be loaded again.", {}});
      return;
    }
    ad.Sink = sink;
    ad.Kind = format;
    ad.Status = State::Loading;
    ad.Size = size;
    ad.Position = position;
    // Two quick loads of a new ad get generations 1 and 2; when the first timer fires it finds 2
    // and gives up, so the second alone answers.
    const std::uint64_t generation = ++ad.Generation;
    Schedule(seconds, [this, id = sink.Id(), generation, error] {
      auto it = _ads.find(id);
      // Destroyed, released or reloaded meanwhile: this load no longer counts.
      if (it == _ads.end() || it->second.Generation != generation) return;
      Ad& loading = it->second;
      if (!error.empty()) {
        loading.Status = State::Failed;
        loading.Sink.Raise(AdEventType::FailedToLoad, {error, {}});
        return;
      }
      loading.Status = State::Loaded;
      if (loading.Kind == Format::Banner) {
        // A loaded banner shows itself; the main thread puts it up unless the app destroyed it meanwhile.
        Runtime::PostToMainThread([main = _mainWeak, id, size = loading.Size, position = loading.Position] {
          // The posted task can outlive the network, so it holds MainSide weakly and does nothing
          // once that is gone.
          std::shared_ptr<MainSide> side = main.lock();
          if (!side || !side->liveBanners.contains(id)) return;
          side->Screen().ShowBanner(id, size, position);
        });
      }
      loading.Sink.Raise(AdEventType::Loaded);
    });
  });
}

void TestAdNetwork::LoadBanner(const AdEventSink& sink, const std::string& adUnitId, AdSize size,
                               AdPosition position, const AdRequest& request) {
  _main->liveBanners.insert(sink.Id());
  StartLoad(sink, Format::Banner, adUnitId, size, position);
}

void TestAdNetwork::DestroyBanner(AdId id) {
  // Removed here at once, so a show already waiting in the main thread's queue finds no id; the
  // ad's record goes later, on the network's side.
  _main->liveBanners.erase(id);
  if (TestAdScreen* screen = _main->screen.Get()) screen->HideBanner(id);
  Post([this, id] { _ads.erase(id); });
}

void TestAdNetwork::LoadRewarded(const AdEventSink& sink, const std::string& adUnitId,
                                 const AdRequest& request) {
  StartLoad(sink, Format::Rewarded, adUnitId, AdSize{}, AdPosition::Bottom);
}

void TestAdNetwork::ShowRewarded(const AdEventSink& sink) {
  const TestAdNetworkConfig config = Config();
  Post([this, sink, config] {
    auto it = _ads.find(sink.Id());
    std::string error;
    // The order decides the message: showing the ad that is already on screen fails as already
    // shown, not as another ad being shown.
    if (it == _ads.end() || it->second.Kind != Format::Rewarded || it->second.Status == State::Loading ||
        it->second.Status == State::Failed) {
      error = "The ad has not loaded.";
    } else if (it->second.Status != State::Loaded) {
      error = "The ad has already been shown.";
    } else if (_showing != 0) {
      error = "Another ad is being shown.";
    } else if (config.Failure == AdFailure::Show) {
      error = "The test ad network is set to fail shows.";
    }
    if (!error.empty()) {
      sink.Raise(AdEventType::FailedToShow, {error, {}});
      return;
    }
    it->second.Status = State::Showing;
    // Stays set until VideoDismissed clears it, which keeps a second rewarded ad from opening; 0
    // means no video.
    _showing = sink.Id();
    sink.Raise(AdEventType::Opening);
    Runtime::PostToMainThread([main = _mainWeak, id = sink.Id(), seconds = config.VideoSeconds] {
      if (std::shared_ptr<MainSide> side = main.lock()) side->Screen().ShowVideo(id, seconds);
    });
  });
}

void TestAdNetwork::Release(AdId id) {
  Post([this, id] {
    auto it = _ads.find(id);
    if (it == _ads.end()) return;
    // A video on screen stays until it is dismissed; only then is it forgotten.
    if (it->second.Status == State::Showing) {
      // Erasing the record now would make VideoDismissed return early and leave `_showing` set, so
      // every later show would be refused.
      it->second.Released = true;
    } else {
      _ads.erase(it);
    }
  });
}

void TestAdNetwork::VideoCompleted(AdId id) {
  Post([this, id] {
    auto it = _ads.find(id);
    // The reward leaves the status at Showing, because the video stays up until it is dismissed.
    if (it == _ads.end() || it->second.Status != State::Showing) return;
    it->second.Sink.Raise(AdEventType::UserEarnedReward, {{}, Reward{RewardType, RewardAmount}});
  });
}

void TestAdNetwork::VideoDismissed(AdId id) {
  Post([this, id] {
    auto it = _ads.find(id);
    if (it == _ads.end() || it->second.Status != State::Showing) return;
    if (_showing == id) _showing = 0;
    // A shown ad needs a new load before it can be shown again.
    it->second.Status = State::Shown;
    it->second.Sink.Raise(AdEventType::Closed);
    if (it->second.Released) _ads.erase(it);
  });
}

void TestAdNetwork::BannerClicked(AdId id) {
  Post([this, id] {
    auto it = _ads.find(id);
    // While a banner reloads, or after that reload failed, its strip may still be on screen but
    // taps on it raise nothing.
    if (it == _ads.end() || it->second.Kind != Format::Banner || it->second.Status != State::Loaded) return;
    // A test ad has no landing page: the click goes straight "out of the app" and nothing is opened.
    it->second.Sink.Raise(AdEventType::Opening);
    it->second.Sink.Raise(AdEventType::LeavingApplication);
  });
}

void TestAdNetwork::RaiseOnNetworkThread(AdId id, AdEventType type, AdEventArgs args) {
  Post([this, id, type, args = std::move(args)]() mutable {
    auto it = _ads.find(id);
    // Only the event is raised; the ad's status stays as it was, so a Loaded raised this way does
    // not make the ad showable.
    if (it != _ads.end()) it->second.Sink.Raise(type, std::move(args));
  });
}

}  // namespace engine::ads
