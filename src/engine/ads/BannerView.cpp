#include "engine/ads/BannerView.h"

#include "engine/ads/MobileAds.h"

namespace engine::ads {

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : _adUnitId(std::move(adUnitId)), _size(size), _position(position) {}

BannerView::~BannerView() {
  Destroy();
}

void BannerView::LoadAd(const AdRequest& request) {
  if (_destroyed) return;
  MobileAds::Network().LoadBanner(Sink(), _adUnitId, _size, _position, request);
}

void BannerView::Destroy() {
  if (_destroyed) return;
  _destroyed = true;
  StopEvents();
  // At the end of the program the network may be gone already; then there is nothing left to take down.
  if (MobileAds::IsRunning()) MobileAds::Network().DestroyBanner(Id());
}

void BannerView::Deliver(AdEventType type, const AdEventArgs& args,
                         const std::shared_ptr<detail::AdLink>& link) {
  // A handler may destroy this banner: nothing of it is touched after Invoke.
  switch (type) {
    case AdEventType::Loaded:
      OnAdLoaded.Invoke(link);
      break;
    case AdEventType::FailedToLoad:
      OnAdFailedToLoad.Invoke(link, AdErrorEventArgs{args.Message});
      break;
    case AdEventType::Opening:
      OnAdOpening.Invoke(link);
      break;
    case AdEventType::Closed:
      OnAdClosed.Invoke(link);
      break;
    case AdEventType::LeavingApplication:
      OnAdLeavingApplication.Invoke(link);
      break;
    case AdEventType::FailedToShow:
    case AdEventType::UserEarnedReward:
      break;  // not events of a banner
  }
}

}  // namespace engine::ads
