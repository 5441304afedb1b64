#pragma once
// A rewarded video ad of one ad unit: loaded once, shown once. While it is shown the network covers the game;
// the user earns the reward by watching to the end, and the ad is closed when the user dismisses it. Owned by
// whoever created it; dropping the object stops its events but does not take a video off the screen.
// Main thread only.
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetwork.h"

namespace engine::ads {

class RewardedAd final : public detail::AdObject {
 public:
  explicit RewardedAd(std::string adUnitId);
  ~RewardedAd() override;

  AdEvent<> OnAdLoaded;
  AdEvent<AdErrorEventArgs> OnAdFailedToLoad;
  AdEvent<> OnAdOpening;
  AdEvent<AdErrorEventArgs> OnAdFailedToShow;
  AdEvent<Reward> OnUserEarnedReward;
  AdEvent<> OnAdClosed;

  void LoadAd(const AdRequest& request);
  // True from the delivery of OnAdLoaded until Show is called.
  [[nodiscard]] bool IsLoaded() const { return _loaded; }
  // Shows the video; OnAdFailedToShow arrives instead when it has not loaded or was shown already.
  void Show();

  [[nodiscard]] const std::string& AdUnitId() const { return _adUnitId; }

 private:
  void Deliver(AdEventType type, const AdEventArgs& args,
               const std::shared_ptr<detail::AdLink>& link) override;

  std::string _adUnitId;
  bool _loaded = false;
};

}  // namespace engine::ads
