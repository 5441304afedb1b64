#include "engine/ads/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"

namespace engine::ads {
namespace {

constexpr Color kBannerBackground = Color::Hex(0xFAFAFA);
constexpr Color kBannerBorder = Color::Hex(0xC8CCD2);
constexpr Color kBadge = Color::Hex(0xF9AB00);
constexpr Color kInk = Color::Hex(0x202124);
constexpr Color kCover = Color::Hex(0x0E1116);
constexpr Color kVideo = Color::Hex(0x1F3B5C);
constexpr Color kTrack = Color::Hex(0x3C4043);
constexpr Color kFill = Color::Hex(0x34A853);
constexpr Color kCloseButton = Color::Hex(0x3C4043);
constexpr Color kLight = Color::Hex(0xF1F3F4);

// A tap target of the ad screen: runs its action when a press on it is released over it.
class AdTapTarget final : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  std::function<void()> OnTap;
  void OnPointerDown(const PointerEventData&) override {}
  void OnPointerUp(const PointerEventData& eventData) override {
    if (OnTap && Transform().ContainsWorldPoint(eventData.position)) OnTap();
  }
};

SceneObject& Child(SceneObject& parent, const char* name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                   Vector2 position, Vector2 sizeDelta) {
  SceneObject* o = SceneObject::Create(name, &parent);
  RectTransform& t = o->Transform();
  t.AnchorMin = anchorMin;
  t.AnchorMax = anchorMax;
  t.Pivot = pivot;
  t.AnchoredPosition = position;
  t.SizeDelta = sizeDelta;
  return *o;
}

SceneObject& Filled(SceneObject& parent, const char* name) {
  return Child(parent, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
}

Image& Paint(SceneObject& object, Color color, bool catchesPointer) {
  auto* image = object.AddComponent<Image>();
  image->Color = color;
  image->RaycastTarget = catchesPointer;
  return *image;
}

Text& Label(SceneObject& object, std::string text, float size, Color color, TextAnchor alignment, bool bold) {
  auto* label = object.AddComponent<Text>();
  label->SetText(std::move(text));
  label->FontSize = size;
  label->Color = color;
  label->Alignment = alignment;
  label->Bold = bold;
  label->Wrap = false;
  label->RaycastTarget = false;
  return *label;
}

}  // namespace

TestAdScreen& TestAdScreen::Create() {
  SceneObject* root = SceneManager::Persistent().CreateRoot("TestAdNetwork");
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->ReferenceResolution = {1080, 1920};
  scaler->MatchWidthOrHeight = 0;
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SortingOrder = SortingOrder;
  return *root->AddComponent<TestAdScreen>();
}

void TestAdScreen::Awake() {}

Vector2 TestAdScreen::CanvasSize() const {
  if (const Canvas* canvas = Owner().GetComponent<Canvas>()) return canvas->Size();
  return Owner().Transform().Size();
}

void TestAdScreen::ShowBanner(AdId id, AdSize size, AdPosition position) {
  if (IsBannerShown(id)) return;  // a reload of a banner on screen keeps its strip
  if (size.Width <= 0 || size.Height <= 0) size = AdSize::Banner;
  Banner banner{id, size, position, {}};
  SceneObject* strip = SceneObject::Create("Banner", &Owner());
  banner.strip = Handle<SceneObject>(strip);
  LayoutBanner(banner);
  BuildBanner(*strip, id);
  // Banners go below a video that is on screen.
  if (_video) {
    if (SceneObject* cover = _video->cover.Get()) cover->SetAsLastSibling();
  }
  _banners.push_back(std::move(banner));
}

void TestAdScreen::BuildBanner(SceneObject& strip, AdId id) {
  Paint(strip, kBannerBackground, true);
  strip.AddComponent<AdTapTarget>()->OnTap = [this, id] { TapBanner(id); };
  // Sizes are fractions of the strip's height, so the strip looks the same on every screen width.
  Paint(Child(strip, "Border", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3}), kBannerBorder, false);
  SceneObject& badge = Child(strip, "Badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
  badge.Transform().AnchorMin = {0.02f, 0.25f};
  badge.Transform().AnchorMax = {0.02f, 0.75f};
  badge.Transform().SizeDelta = {70, 0};
  Paint(badge, kBadge, false);
  Label(Filled(badge, "Text"), "Ad", 40, kInk, TextAnchor::MiddleCenter, true);
  SceneObject& text = Filled(strip, "Label");
  Label(text, "Test Ad", 64, kInk, TextAnchor::MiddleCenter, true);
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
  const float height =
      canvas.x * static_cast<float>(banner.size.Height) / static_cast<float>(banner.size.Width);
  RectTransform& t = strip->Transform();
  const float edge = banner.position == AdPosition::Bottom ? 0.0f : 1.0f;
  t.AnchorMin = {0, edge};
  t.AnchorMax = {1, edge};
  t.Pivot = {0.5f, edge};
  t.AnchoredPosition = {0, 0};
  t.SizeDelta = {0, height};
  // Text sizes follow the strip's height.
  const float scale = height / 168.75f;
  if (SceneObject* label = strip->Find("Label")) {
    if (auto* text = label->GetComponent<Text>()) text->FontSize = 64 * scale;
  }
  if (SceneObject* badge = strip->Find("Badge")) {
    badge->Transform().SizeDelta = {110 * scale, 0};
    if (SceneObject* text = badge->Find("Text")) text->GetComponent<Text>()->FontSize = 44 * scale;
  }
}

void TestAdScreen::ShowVideo(AdId id, float seconds) {
  if (_video) return;  // the network shows one video at a time
  Video video;
  video.id = id;
  video.seconds = std::max(0.0f, seconds);
  BuildVideo(video);
  _video = std::move(video);
  RefreshVideo();
}

void TestAdScreen::BuildVideo(Video& video) {
  SceneObject& cover = Filled(Owner(), "RewardedVideo");
  // Opaque and catching every press: nothing of the game beneath can be touched while the video is up.
  Paint(cover, kCover, true);
  video.cover = Handle<SceneObject>(&cover);

  SceneObject& badge = Child(cover, "Badge", {0, 1}, {0, 1}, {0, 1}, {48, -48}, {150, 80});
  Paint(badge, kBadge, false);
  Label(Filled(badge, "Text"), "Ad", 48, kInk, TextAnchor::MiddleCenter, true);
  Label(Child(cover, "Title", {0, 1}, {1, 1}, {0, 1}, {230, -48}, {-460, 80}), "Test Ad", 52, kLight,
        TextAnchor::MiddleLeft, true);

  SceneObject& close = Child(cover, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120});
  Paint(close, kCloseButton, true);
  close.AddComponent<AdTapTarget>()->OnTap = [this] { CloseVideo(); };
  Label(Filled(close, "Text"), "X", 64, kLight, TextAnchor::MiddleCenter, true);

  SceneObject& screen = Child(cover, "Video", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120}, {0, 608});
  Paint(screen, kVideo, false);
  Label(Child(screen, "Caption", {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {0, 90}), "Rewarded video", 64, kLight,
        TextAnchor::MiddleCenter, true);
  Text& countdown = Label(Child(screen, "Countdown", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -40}, {0, 300}),
                          "", 240, kLight, TextAnchor::MiddleCenter, true);
  video.countdown = Handle<Text>(&countdown);

  Text& status = Label(Child(cover, "Status", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -290}, {0, 90}), "", 48,
                       kLight, TextAnchor::MiddleCenter, false);
  video.status = Handle<Text>(&status);

  SceneObject& track = Child(cover, "Progress", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -390}, {-160, 28});
  Paint(track, kTrack, false);
  SceneObject& fill = Child(track, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Paint(fill, kFill, false);
  video.fill = Handle<SceneObject>(&fill);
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
  if (TestAdNetwork* network = MobileAds::TestNetwork()) network->AdvanceClock(Time::Now());
  for (Banner& b : _banners) LayoutBanner(b);
  if (!_video) return;
  // The phone's back button dismisses a video, as it does an ad's own screen.
  if (Input::UseKeyDown(Key::Escape)) {
    CloseVideo();
    return;
  }
  _video->elapsed += Time::DeltaTime();
  if (!_video->rewarded && _video->elapsed >= _video->seconds) {
    _video->rewarded = true;
    if (TestAdNetwork* network = MobileAds::TestNetwork()) network->VideoCompleted(_video->id);
  }
  RefreshVideo();
}

void TestAdScreen::RefreshVideo() {
  if (!_video) return;
  const float progress = VideoProgress();
  if (SceneObject* fill = _video->fill.Get()) fill->Transform().AnchorMax = {progress, 1};
  if (Text* countdown = _video->countdown.Get()) {
    // Whole seconds left, rounded up: 5 at the start, 1 in the last second, 0 once it has ended.
    const int left = static_cast<int>(std::ceil(VideoRemaining() - 1e-4f));
    countdown->SetText(std::to_string(std::max(0, left)));
  }
  if (Text* status = _video->status.Get()) {
    status->SetText(_video->rewarded ? "Reward earned. Close the ad to go on."
                                     : "Watch to the end to earn the reward.");
  }
}

}  // namespace engine::ads
