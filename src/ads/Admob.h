#pragma once
// The ads service: keeps one banner at the bottom of the screen and one rewarded video ready, and hands the
// reward of a watched video to the one action registered for it (the loss window's continue). It chooses the
// ad unit ids when the ads start, builds the ad requests, and replaces the ads after use. A service of the
// application root; it owns its banner view and rewarded ad. Every message it writes goes to the info log.
#include <functional>
#include <memory>
#include <string>

#include "core/TheGameComponent.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdRequest.h"
#include "engine/ads/BannerView.h"
#include "engine/ads/RewardedAd.h"
#include "engine/ads/TestAdScreen.h"

class Admob final : public TheGameComponent {
 public:
  // Entry points for other code; each does nothing when the service is not attached.
  // A rewarded video and a banner, each requested unless one is already held (start of every run).
  static void LoadingRewardVideo();
  // A banner, requested unless one is already held (the main window).
  static void LoadingBanner();
  // Shows the rewarded video if it has loaded; otherwise nothing happens (the continue button).
  static void ShowRewardVideo();
  // Whether a rewarded video has loaded and can be shown now.
  [[nodiscard]] static bool IsRewardVideoReady();
  // Replaces a rewarded video that failed to load or to show with a fresh request; nothing while one is
  // loading or ready. Failed ads are otherwise kept and not retried; this is the loss window's way back to a
  // working continue.
  static void RetryRewardVideo();
  // Whether a video covers the screen: the game takes no keys then, and a continued clock waits for it.
  [[nodiscard]] static bool IsVideoOnScreen();
  // Registers the action run when a reward is earned, replacing the previous one.
  static void AddActionForRewardVideo(std::function<void()> onActionGetReward);

  // The action run when the user has earned a reward; empty at construction.
  std::function<void()> OnActionRewardedUser;

  // The ads start only with Loading.
  void Init() override {}
  void Start() override {}
  // Keeps the test network's ads in the player's language and theme.
  void Update() override;

  // Starts the ads: chooses the ids (the test network's test ids while BootChoices::TestADS, the boot's
  // Startup::TestADS, is set, the configured production ids otherwise) and initialises the SDK with the app
  // id. Called by the loading scene.
  void Loading();
  void RequestBanner();
  void DestroyBanner();
  void RequestRewardBasedVideo();
  void ShowRewardedAd();

  // Handlers of the SDK's events (main thread).
  void HandleAdLoaded();
  void HandleAdFailedToLoad(const engine::ads::AdErrorEventArgs& args);
  void HandleAdOpened();
  void HandleAdClosed();
  void HandleAdLeftApplication();
  void HandleRewardedAdLoaded();
  void HandleRewardedAdFailedToLoad(const engine::ads::AdErrorEventArgs& args);
  void HandleRewardedAdOpening();
  void HandleRewardedAdFailedToShow(const engine::ads::AdErrorEventArgs& args);
  void HandleUserEarnedReward(const engine::ads::Reward& reward);
  void HandleRewardedAdClosed();

  // What the service holds, for inspection.
  [[nodiscard]] engine::ads::RewardedAd* RewardBasedVideo() const { return _rewardBasedVideo.get(); }
  [[nodiscard]] engine::ads::BannerView* Banner() const { return _bannerView.get(); }
  [[nodiscard]] const std::string& AppId() const { return _appId; }
  [[nodiscard]] const std::string& BannerId() const { return _banerId; }
  [[nodiscard]] const std::string& VideoId() const { return _videoId; }

  // The test ads' texts in the current language and their look in the current theme.
  [[nodiscard]] static engine::ads::TestAdLook CurrentAdLook();

 private:
  // The subscriptions of the six rewarded-ad handlers, to take them off again.
  struct RewardedSubscriptions {
    engine::ads::SubscriptionId loaded = 0;
    engine::ads::SubscriptionId failedToLoad = 0;
    engine::ads::SubscriptionId opening = 0;
    engine::ads::SubscriptionId failedToShow = 0;
    engine::ads::SubscriptionId earnedReward = 0;
    engine::ads::SubscriptionId closed = 0;
  };

  void ChooseIds();
  [[nodiscard]] static engine::ads::AdRequest CreateAdRequest();
  void DeleteRewardVideo();
  // The banner handlers for closed and leaving the application: a fresh banner replaces the old one.
  void ReplaceBanner();

  std::unique_ptr<engine::ads::RewardedAd> _rewardBasedVideo;
  std::unique_ptr<engine::ads::BannerView> _bannerView;
  std::string _appId;
  std::string _banerId;
  std::string _videoId;
  RewardedSubscriptions _rewardedSubscriptions;
  bool _rewardedFailed = false;  // the video held failed to load or to show
  // The look last made, and the language and theme it was made for.
  engine::ads::TestAdLook _adLook;
  int _adLookLanguage = -1;
  bool _adLookDay = true;
};
