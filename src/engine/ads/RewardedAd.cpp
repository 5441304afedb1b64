/*
 * Passes load and show requests to the network in use under this ad's sink, and turns each
 * delivered event into the matching public one. `_loaded` follows the delivered events on the main
 * thread, so it can trail the state the network keeps for the same ad.
 */
#include "engine/ads/RewardedAd.h"

#include "engine/ads/MobileAds.h"

namespace engine::ads {

RewardedAd::RewardedAd(std::string adUnitId) : _adUnitId(std::move(adUnitId)) {}

RewardedAd::~RewardedAd() {
  StopEvents();
  // Network() would start a network if none were in use, just to release an ad it never knew.
  if (MobileAds::IsRunning()) MobileAds::Network().Release(Id());
}

void RewardedAd::LoadAd(const AdRequest& request) {
  _loaded = false;
  MobileAds::Network().LoadRewarded(Sink(), _adUnitId, request);
}

void RewardedAd::Show() {
  _loaded = false;
  MobileAds::Network().ShowRewarded(Sink());
}

void RewardedAd::Deliver(AdEventType type, const AdEventArgs& args,
                         const std::shared_ptr<detail::AdLink>& link) {
  // A handler may drop this ad: nothing of it is touched after Invoke.
  switch (type) {
    case AdEventType::Loaded:
      // Set before the handlers run, so that one calling Show from OnAdLoaded leaves the flag
      // false.
      _loaded = true;
      OnAdLoaded.Invoke(link);
      break;
    case AdEventType::FailedToLoad:
      _loaded = false;
      OnAdFailedToLoad.Invoke(link, AdErrorEventArgs{args.Message});
      break;
    case AdEventType::Opening:
      OnAdOpening.Invoke(link);
      break;
    case AdEventType::FailedToShow:
      OnAdFailedToShow.Invoke(link, AdErrorEventArgs{args.Message});
      break;
    case AdEventType::UserEarnedReward:
      OnUserEarnedReward.Invoke(link, args.EarnedReward);
      break;
    case AdEventType::Closed:
      OnAdClosed.Invoke(link);
      break;
    case AdEventType::LeavingApplication:
      break;  // not an event of a rewarded ad
  }
}

}  // namespace engine::ads
