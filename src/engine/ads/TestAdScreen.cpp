#include "engine/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"

namespace engine::ads {

void TestAdScreen::Awake() {
  RectTransform& root = Owner().Transform();
  root.AnchorMin = {0, 0};
  root.AnchorMax = {0, 0};
  root.Pivot = {0, 0};
  root.SizeDelta = CanvasSize();
}

Vector2 TestAdScreen::CanvasSize() const { return {1080, 1920}; }

void TestAdScreen::ShowBanner(AdId id, AdSize size, AdPosition position) {
  auto it = std::find_if(_banners.begin(), _banners.end(), [id](const Banner& b) { return b.id == id; });
  if (it != _banners.end()) return;  // a reload of a banner on screen keeps its strip
  Banner banner{id, size, position, {}};
  SceneObject* strip = SceneObject::Create("Banner", &Owner());
  banner.strip = Handle<SceneObject>(strip);
  LayoutBanner(banner);
  _banners.push_back(std::move(banner));
}

void TestAdScreen::HideBanner(AdId id) {
  auto it = std::find_if(_banners.begin(), _banners.end(), [id](const Banner& b) { return b.id == id; });
  if (it == _banners.end()) return;
  if (SceneObject* strip = it->strip.Get()) SceneObject::Destroy(strip);
  _banners.erase(it);
}

bool TestAdScreen::IsBannerShown(AdId id) const {
  return std::any_of(_banners.begin(), _banners.end(), [id](const Banner& b) { return b.id == id; });
}

std::optional<Rect> TestAdScreen::BannerRect(AdId id) const {
  for (const Banner& b : _banners) {
    if (b.id != id) continue;
    if (const SceneObject* strip = b.strip.Get()) return strip->Transform().WorldRect();
  }
  return std::nullopt;
}

void TestAdScreen::TapBanner(AdId id) {
  if (!IsBannerShown(id)) return;
  if (TestAdNetwork* network = MobileAds::TestNetwork()) network->BannerClicked(id);
}

void TestAdScreen::LayoutBanner(Banner& banner) const {
  SceneObject* strip = banner.strip.Get();
  if (!strip) return;
  // The banner fills the width of the screen and keeps the ad size's proportions.
  const Vector2 canvas = CanvasSize();
  const float height = canvas.x * static_cast<float>(banner.size.Height) / static_cast<float>(banner.size.Width);
  RectTransform& t = strip->Transform();
  const float edge = banner.position == AdPosition::Bottom ? 0.0f : 1.0f;
  t.AnchorMin = {0, edge};
  t.AnchorMax = {1, edge};
  t.Pivot = {0.5f, edge};
  t.AnchoredPosition = {0, 0};
  t.SizeDelta = {0, height};
}

void TestAdScreen::ShowVideo(AdId id, float seconds) {
  if (_video) return;  // the network shows one video at a time
  Video video;
  video.id = id;
  video.seconds = std::max(0.0f, seconds);
  SceneObject* cover = SceneObject::Create("RewardedVideo", &Owner());
  cover->Transform().Stretch();
  video.cover = Handle<SceneObject>(cover);
  _video = std::move(video);
  RefreshVideo();
}

float TestAdScreen::VideoRemaining() const {
  if (!_video) return 0;
  return std::max(0.0f, _video->seconds - _video->elapsed);
}

float TestAdScreen::VideoProgress() const {
  if (!_video) return 0;
  if (_video->seconds <= 0) return 1;
  return std::clamp(_video->elapsed / _video->seconds, 0.0f, 1.0f);
}

void TestAdScreen::CloseVideo() {
  if (!_video) return;
  const AdId id = _video->id;
  if (SceneObject* cover = _video->cover.Get()) SceneObject::Destroy(cover);
  _video.reset();
  if (TestAdNetwork* network = MobileAds::TestNetwork()) network->VideoDismissed(id);
}

void TestAdScreen::Clear() {
  for (Banner& b : _banners) {
    if (SceneObject* strip = b.strip.Get()) SceneObject::Destroy(strip);
  }
  _banners.clear();
  if (_video) {
    if (SceneObject* cover = _video->cover.Get()) SceneObject::Destroy(cover);
    _video.reset();
  }
}

void TestAdScreen::Update() {
  for (Banner& b : _banners) LayoutBanner(b);
  if (!_video) return;
  _video->elapsed += Time::DeltaTime();
  if (!_video->rewarded && _video->elapsed >= _video->seconds) {
    _video->rewarded = true;
    if (TestAdNetwork* network = MobileAds::TestNetwork()) network->VideoCompleted(_video->id);
  }
  RefreshVideo();
}

void TestAdScreen::RefreshVideo() {}

}  // namespace engine::ads
