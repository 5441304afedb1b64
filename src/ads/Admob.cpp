/*
 * Keeps one banner and one rewarded video requested through the engine's ads library, and gives
 * the test ad network texts and colours that match the game. Static calls find the component on
 * TheGame and do nothing, or answer false, when it is absent. Loading has to run before the first
 * request, because each ad takes its unit id when it is created. Ad events come back to the
 * handlers, which replace a used ad with a new one or mark a failed video for a later retry.
 */
#include "ads/Admob.h"

#include "content/Lang.h"
#include "core/BootChoices.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/sys/Log.h"
#include "player/AppSettings.h"

using engine::ads::AdErrorEventArgs;
using engine::ads::AdRequest;
using engine::ads::BannerView;
using engine::ads::Reward;
using engine::ads::RewardedAd;
using engine::ads::TestAdNetwork;

// Repeated calls are harmless: each request returns at once while its ad object exists. For the
// same reason this does not reload a failed video; RetryRewardVideo does.
void Admob::LoadingRewardVideo() {
  if (Admob* ads = TheGame::GetComponent<Admob>()) {
    ads->RequestRewardBasedVideo();
    ads->RequestBanner();
  }
}

void Admob::LoadingBanner() {
  if (Admob* ads = TheGame::GetComponent<Admob>()) ads->RequestBanner();
}

void Admob::ShowRewardVideo() {
  if (Admob* ads = TheGame::GetComponent<Admob>()) ads->ShowRewardedAd();
}

bool Admob::IsRewardVideoReady() {
  Admob* ads = TheGame::GetComponent<Admob>();
  return ads && ads->_rewardBasedVideo && ads->_rewardBasedVideo->IsLoaded();
}

void Admob::RetryRewardVideo() {
  Admob* ads = TheGame::GetComponent<Admob>();
  // A video that is still loading or ready is left alone. Only a missing or failed one goes on,
  // and it must be deleted first, since RequestRewardBasedVideo returns early while the old object
  // is held.
  if (!ads || (ads->_rewardBasedVideo && !ads->_rewardedFailed)) return;
  ads->DeleteRewardVideo();
  ads->RequestRewardBasedVideo();
}

bool Admob::IsVideoOnScreen() {
  return engine::ads::MobileAds::IsFullScreenAdShown();
}

// Replaces the previous action. HandleUserEarnedReward does not clear it, so it runs again for
// each later reward until another is set.
void Admob::AddActionForRewardVideo(std::function<void()> onActionGetReward) {
  if (Admob* ads = TheGame::GetComponent<Admob>()) ads->OnActionRewardedUser = std::move(onActionGetReward);
}

engine::ads::TestAdLook Admob::CurrentAdLook() {
  engine::ads::TestAdLook look;
  look.Badge = Lang::Get("ad_label");
  look.BannerTitle = Lang::Get("ad_test_banner");
  look.VideoCaption = Lang::Get("ad_video_caption");
  look.VideoWatch = Lang::Get("ad_video_watch");
  look.VideoEarned = Lang::Get("ad_video_earned");
  const DaySwitcher* switcher = DaySwitcher::Instance();
  look.Dark = switcher && !switcher->IsDay;
  return look;
}

void Admob::Update() {
  TestAdNetwork* network = engine::ads::MobileAds::TestNetwork();
  if (!network) return;
  // The texts are looked up again only when the language or the theme has changed.
  const Lang* lang = Lang::Instance();
  const int language = lang ? static_cast<int>(lang->CurLang()) : -1;
  const DaySwitcher* switcher = DaySwitcher::Instance();
  const bool day = !switcher || switcher->IsDay;
  // Without a Lang the language counts as -1, and without a DaySwitcher the theme counts as day.
  // An empty badge forces the first lookup even if the stored language and theme already match.
  if (language != _adLookLanguage || day != _adLookDay || _adLook.Badge.empty()) {
    _adLook = CurrentAdLook();
    _adLookLanguage = language;
    _adLookDay = day;
  }
  // Compared with the network's own look rather than the last one sent, so a network holding a
  // different look is corrected even when language and theme stay the same.
  if (!(network->Look() == _adLook)) network->SetLook(_adLook);
}

void Admob::Loading() {
  ChooseIds();
  engine::ads::MobileAds::Initialize(_appId);
}

void Admob::ChooseIds() {
  if (BootChoices::TestADS) {
    _appId = TestAdNetwork::TestAppId;
    _banerId = TestAdNetwork::TestBannerUnitId;
    _videoId = TestAdNetwork::TestRewardedUnitId;
  } else {
    const AppSettings& settings = AppSettings::Get();
    _appId = settings.AdmobAppId;
    _banerId = settings.AdmobBannerId;
    _videoId = settings.AdmobRewardedVideoId;
  }
}

AdRequest Admob::CreateAdRequest() {
  return AdRequest::Builder()
      .AddTestDevice(AdRequest::TestDeviceSimulator)
      .AddKeyword("game")
      .SetGender(engine::ads::Gender::Male)
      .SetBirthday({2000, 1, 1})
      .TagForChildDirectedTreatment(false)
      .AddExtra("color_bg", "9B30FF")
      .Build();
}

void Admob::RequestBanner() {
  if (_bannerView) return;
  _bannerView =
      std::make_unique<BannerView>(_banerId, engine::ads::AdSize::Banner, engine::ads::AdPosition::Bottom);
  // The handlers are attached before LoadAd, so a result raised during the load itself still
  // reaches them.
  _bannerView->OnAdLoaded.Subscribe([this] { HandleAdLoaded(); });
  _bannerView->OnAdFailedToLoad.Subscribe(
      [this](const AdErrorEventArgs& args) { HandleAdFailedToLoad(args); });
  _bannerView->OnAdOpening.Subscribe([this] { HandleAdOpened(); });
  _bannerView->OnAdClosed.Subscribe([this] { HandleAdClosed(); });
  _bannerView->OnAdLeavingApplication.Subscribe([this] { HandleAdLeftApplication(); });
  _bannerView->LoadAd(CreateAdRequest());
}

void Admob::DestroyBanner() {
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
}

void Admob::RequestRewardBasedVideo() {
  if (_rewardBasedVideo) return;
  _rewardBasedVideo = std::make_unique<RewardedAd>(_videoId);
  // The failure flag describes the current video only, so a new one starts without it.
  _rewardedFailed = false;
  RewardedAd& ad = *_rewardBasedVideo;
  RewardedSubscriptions& s = _rewardedSubscriptions;
  // The subscription handles are kept so that DeleteRewardVideo can detach exactly these handlers.
  s.loaded = ad.OnAdLoaded.Subscribe([this] { HandleRewardedAdLoaded(); });
  s.failedToLoad =
      ad.OnAdFailedToLoad.Subscribe([this](const AdErrorEventArgs& a) { HandleRewardedAdFailedToLoad(a); });
  s.opening = ad.OnAdOpening.Subscribe([this] { HandleRewardedAdOpening(); });
  s.failedToShow =
      ad.OnAdFailedToShow.Subscribe([this](const AdErrorEventArgs& a) { HandleRewardedAdFailedToShow(a); });
  s.earnedReward = ad.OnUserEarnedReward.Subscribe([this](const Reward& r) { HandleUserEarnedReward(r); });
  s.closed = ad.OnAdClosed.Subscribe([this] { HandleRewardedAdClosed(); });
  ad.LoadAd(CreateAdRequest());
}

void Admob::ShowRewardedAd() {
  if (_rewardBasedVideo && _rewardBasedVideo->IsLoaded()) _rewardBasedVideo->Show();
}

void Admob::DeleteRewardVideo() {
  if (!_rewardBasedVideo) return;
  RewardedAd& ad = *_rewardBasedVideo;
  const RewardedSubscriptions& s = _rewardedSubscriptions;
  // A dropped video may still be on screen and raise events, so its handlers are detached first;
  // otherwise its closing would act on the video requested after it.
  ad.OnAdLoaded.Unsubscribe(s.loaded);
  ad.OnAdFailedToLoad.Unsubscribe(s.failedToLoad);
  ad.OnAdOpening.Unsubscribe(s.opening);
  ad.OnAdFailedToShow.Unsubscribe(s.failedToShow);
  ad.OnUserEarnedReward.Unsubscribe(s.earnedReward);
  ad.OnAdClosed.Unsubscribe(s.closed);
  _rewardedSubscriptions = {};
  // Dropped, not destroyed: a video still on screen stays until the user dismisses it.
  _rewardBasedVideo.reset();
}

void Admob::HandleAdLoaded() {
  engine::Log::Info("HandleAdLoaded event received");
}

void Admob::HandleAdFailedToLoad(const AdErrorEventArgs& args) {
  engine::Log::Info("HandleFailedToReceiveAd event received with message: " + args.Message);
}

void Admob::HandleAdOpened() {
  engine::Log::Info("HandleAdOpened event received");
}

void Admob::HandleAdClosed() {
  engine::Log::Info("HandleAdClosed event received");
  ReplaceBanner();
}

void Admob::HandleAdLeftApplication() {
  engine::Log::Info("HandleAdLeftApplication event received");
  ReplaceBanner();
}

// The pointer must be empty before RequestBanner, which otherwise returns without creating
// anything.
void Admob::ReplaceBanner() {
  if (_bannerView) _bannerView->Destroy();
  _bannerView.reset();
  RequestBanner();
}

void Admob::HandleRewardedAdLoaded() {}

void Admob::HandleRewardedAdFailedToLoad(const AdErrorEventArgs& args) {
  engine::Log::Info("HandleRewardedAdFailedToLoad event received with message: " + args.Message);
  // Nothing is requested here; the failed object stays until RetryRewardVideo replaces it.
  _rewardedFailed = true;
}

void Admob::HandleRewardedAdOpening() {
  engine::Log::Info("HandleRewardedAdOpening event received");
}

void Admob::HandleRewardedAdFailedToShow(const AdErrorEventArgs& args) {
  engine::Log::Info("HandleRewardedAdFailedToShow event received with message: " + args.Message);
  _rewardedFailed = true;
}

void Admob::HandleUserEarnedReward(const Reward&) {
  // A copy runs: the action may register a new one, which would otherwise destroy the action while it runs.
  if (std::function<void()> action = OnActionRewardedUser) action();
  // Deleting detaches the close handler too, so closing the watched video later does not throw
  // away the one requested here.
  DeleteRewardVideo();
  RequestRewardBasedVideo();
}

// Reached when the video closes before a reward was earned; a shown video is not reused, so a new
// one is requested.
void Admob::HandleRewardedAdClosed() {
  engine::Log::Info("HandleRewardedAdClosed event received");
  DeleteRewardVideo();
  RequestRewardBasedVideo();
}
