#pragma once
// A banner ad of one ad unit at a fixed place on the screen. The network shows it as soon as it has loaded;
// the app only loads and destroys it. Owned by whoever created it; destroying the object destroys the banner.
// Main thread only.
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetwork.h"

namespace engine::ads {

class BannerView final : public detail::AdObject {
 public:
  BannerView(std::string adUnitId, AdSize size, AdPosition position);
  ~BannerView() override;

  AdEvent<> OnAdLoaded;
  AdEvent<AdErrorEventArgs> OnAdFailedToLoad;
  // The user tapped the banner and its landing content opens.
  AdEvent<> OnAdOpening;
  // The landing content was closed and the user is back in the app.
  AdEvent<> OnAdClosed;
  // The tap leads out of the app (browser or store).
  AdEvent<> OnAdLeavingApplication;

  void LoadAd(const AdRequest& request);
  // Takes the banner off the screen; no event arrives afterwards and it cannot be loaded again.
  void Destroy();

  [[nodiscard]] const std::string& AdUnitId() const { return _adUnitId; }
  [[nodiscard]] AdSize Size() const { return _size; }
  [[nodiscard]] AdPosition Position() const { return _position; }
  [[nodiscard]] bool IsDestroyed() const { return _destroyed; }

 private:
  void Deliver(AdEventType type, const AdEventArgs& args,
               const std::shared_ptr<detail::AdLink>& link) override;

  std::string _adUnitId;
  AdSize _size;
  AdPosition _position;
  bool _destroyed = false;
};

}  // namespace engine::ads
