#pragma once
// Events of the ad objects, and the path by which a network raises them. A network may raise an event from
// any thread (the test network raises them from its own); the runtime queues it and the ad's subscribers run
// on the main thread when the next frame begins. An event for an ad that has been destroyed or dropped by
// then reaches nobody. Subscribing, unsubscribing and the handlers themselves belong to the main thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine::ads {

using AdId = std::uint64_t;
using SubscriptionId = std::uint64_t;

struct AdErrorEventArgs {
  std::string Message;
};

// What a rewarded ad grants; the test network grants one "Reward".
struct Reward {
  std::string Type;
  double Amount = 0;
};

enum class AdEventType {
  Loaded,
  FailedToLoad,
  Opening,
  FailedToShow,
  UserEarnedReward,
  Closed,
  LeavingApplication
};

[[nodiscard]] const char* AdEventTypeName(AdEventType type);

// Everything an event can carry: the message of the failures, the reward of UserEarnedReward.
struct AdEventArgs {
  std::string Message;
  Reward EarnedReward;
};

namespace detail {

class AdObject;

// The one thing queued events hold on to. The ad clears `Ad` when it is destroyed or stops taking events, so
// a queued event that finds it empty is dropped. Read and written on the main thread only.
struct AdLink {
  AdObject* Ad = nullptr;
};

}  // namespace detail

// One event of an ad: handlers run in the order they subscribed. A handler unsubscribed (or whose ad was
// destroyed) while an event is being delivered is not called any more, even for that event.
template <class... Args>
class AdEvent final {
 public:
  using Handler = std::function<void(const Args&...)>;

  AdEvent() = default;
  AdEvent(const AdEvent&) = delete;
  AdEvent& operator=(const AdEvent&) = delete;

  // Returns the id to unsubscribe with; never 0.
  SubscriptionId Subscribe(Handler handler) {
    const SubscriptionId id = ++_lastId;
    _handlers.emplace_back(id, std::move(handler));
    return id;
  }
  // False when the id was not subscribed.
  bool Unsubscribe(SubscriptionId id) {
    return std::erase_if(_handlers, [id](const auto& h) { return h.first == id; }) > 0;
  }
  [[nodiscard]] std::size_t SubscriberCount() const { return _handlers.size(); }
  [[nodiscard]] bool IsSubscribed(SubscriptionId id) const {
    for (const auto& h : _handlers) {
      if (h.first == id) return true;
    }
    return false;
  }

  // Runs the handlers. `link` is checked before each one: a handler may destroy the ad that owns this event,
  // and after that nothing of the event may be touched.
  void Invoke(const std::shared_ptr<detail::AdLink>& link, const Args&... args) {
    const auto snapshot = _handlers;
    for (const auto& [id, handler] : snapshot) {
      if (!link->Ad || !IsSubscribed(id)) continue;
      handler(args...);
    }
  }

 private:
  std::vector<std::pair<SubscriptionId, Handler>> _handlers;
  SubscriptionId _lastId = 0;
};

// How a network reports what happened to one ad. Copies are cheap; Raise may be called from any thread.
class AdEventSink final {
 public:
  AdEventSink() = default;
  AdEventSink(AdId id, std::weak_ptr<detail::AdLink> link) : _id(id), _link(std::move(link)) {}

  [[nodiscard]] AdId Id() const { return _id; }
  // Queues the event for the main thread; it reaches the ad's subscribers when the next frame begins.
  void Raise(AdEventType type, AdEventArgs args = {}) const;

 private:
  AdId _id = 0;
  std::weak_ptr<detail::AdLink> _link;
};

namespace detail {

// Base of BannerView and RewardedAd: an id, and the link through which queued events find the ad.
class AdObject {
 public:
  AdObject(const AdObject&) = delete;
  AdObject& operator=(const AdObject&) = delete;
  virtual ~AdObject();

  [[nodiscard]] AdId Id() const { return _id; }

 protected:
  AdObject();
  [[nodiscard]] AdEventSink Sink() const { return {_id, _link}; }
  // After this, queued and future events are dropped.
  void StopEvents() { _link->Ad = nullptr; }
  [[nodiscard]] bool TakesEvents() const { return _link->Ad != nullptr; }

 private:
  friend class engine::ads::AdEventSink;
  // Called on the main thread with a queued event.
  virtual void Deliver(AdEventType type, const AdEventArgs& args, const std::shared_ptr<AdLink>& link) = 0;

  AdId _id;
  std::shared_ptr<AdLink> _link;
};

}  // namespace detail
}  // namespace engine::ads
