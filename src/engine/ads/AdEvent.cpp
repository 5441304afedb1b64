#include "engine/ads/AdEvent.h"

#include <atomic>

#include "engine/scene/Runtime.h"

namespace engine::ads {

const char* AdEventTypeName(AdEventType type) {
  switch (type) {
    case AdEventType::Loaded:
      return "loaded";
    case AdEventType::FailedToLoad:
      return "failed to load";
    case AdEventType::Opening:
      return "opening";
    case AdEventType::FailedToShow:
      return "failed to show";
    case AdEventType::UserEarnedReward:
      return "user earned reward";
    case AdEventType::Closed:
      return "closed";
    case AdEventType::LeavingApplication:
      return "leaving application";
  }
  return "unknown";
}

void AdEventSink::Raise(AdEventType type, AdEventArgs args) const {
  // The queued work holds only a weak reference: an ad dropped before the next frame is not kept alive by
  // its pending events, and nothing of the ad is touched off the main thread.
  Runtime::PostToMainThread([link = _link, type, args = std::move(args)] {
    std::shared_ptr<detail::AdLink> alive = link.lock();
    if (!alive || !alive->Ad) return;
    alive->Ad->Deliver(type, args, alive);
  });
}

namespace detail {

namespace {
std::atomic<AdId> g_lastAdId{0};
}  // namespace

AdObject::AdObject() : _id(++g_lastAdId), _link(std::make_shared<AdLink>()) {
  _link->Ad = this;
}

AdObject::~AdObject() {
  _link->Ad = nullptr;
}

}  // namespace detail
}  // namespace engine::ads
