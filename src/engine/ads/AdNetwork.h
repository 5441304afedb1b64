#pragma once
// What sits behind the ads SDK: the network that loads and shows the ads. The SDK's ad objects call it on the
// main thread; it answers, from whatever thread it likes, through the ads' event sinks. The program uses the
// local test network unless another one is installed with MobileAds::SetNetwork.
#include <string>

#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"

namespace engine::ads {

// A banner's size in density-independent units.
struct AdSize {
  int Width = 0;
  int Height = 0;
  // The standard banner, 320 x 50.
  static const AdSize Banner;
  constexpr bool operator==(const AdSize&) const = default;
};
inline constexpr AdSize AdSize::Banner{320, 50};

enum class AdPosition { Top, Bottom };

class IAdNetwork {
 public:
  virtual ~IAdNetwork() = default;

  virtual void Initialize(const std::string& appId) = 0;
  // Loads (or reloads) a banner; once loaded the network shows it by itself.
  virtual void LoadBanner(const AdEventSink& sink, const std::string& adUnitId, AdSize size,
                          AdPosition position, const AdRequest& request) = 0;
  // Removes the banner from the screen and forgets it; it raises no more events.
  virtual void DestroyBanner(AdId id) = 0;
  virtual void LoadRewarded(const AdEventSink& sink, const std::string& adUnitId,
                            const AdRequest& request) = 0;
  // Shows a loaded rewarded ad, or raises FailedToShow.
  virtual void ShowRewarded(const AdEventSink& sink) = 0;
  // The app no longer holds the ad. A rewarded ad on screen stays there until the user dismisses it.
  virtual void Release(AdId id) = 0;
  // Whether a full-screen ad covers the game right now (the game then takes no keys and runs no clock).
  [[nodiscard]] virtual bool IsFullScreenAdShown() const { return false; }
};

}  // namespace engine::ads
