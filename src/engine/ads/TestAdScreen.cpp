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

// By day the ads are light, by night dark; the badge keeps the network's amber, and the video's own picture
// is the same in both, as a video would be.
constexpr TestAdColors kLight{Color::Hex(0xFAFAFA), Color::Hex(0xC8CCD2), Color::Hex(0x202124),
                              Color::Hex(0xF9AB00), Color::Hex(0x202124), Color::Hex(0xF1F3F4),
                              Color::Hex(0x202124), Color::Hex(0x1F3B5C), Color::Hex(0xF1F3F4),
                              Color::Hex(0xC8CCD2), Color::Hex(0x188038), Color::Hex(0xDADCE0),
                              Color::Hex(0x202124)};
constexpr TestAdColors kDark{Color::Hex(0x202431), Color::Hex(0x3C4350), Color::Hex(0xE8EAED),
                             Color::Hex(0xF9AB00), Color::Hex(0x202124), Color::Hex(0x0E1116),
                             Color::Hex(0xF1F3F4), Color::Hex(0x1F3B5C), Color::Hex(0xF1F3F4),
                             Color::Hex(0x3C4043), Color::Hex(0x34A853), Color::Hex(0x3C4043),
                             Color::Hex(0xF1F3F4)};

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

// Colours and texts are set by the Style functions, which run again when the look changes.
Image& Paint(SceneObject& object, bool catchesPointer) {
  auto* image = object.AddComponent<Image>();
  image->RaycastTarget = catchesPointer;
  return *image;
}

void Resize(Text& label, float size) {
  label.FontSize = size;
  label.MaxSize = size;
  label.MinSize = size / 2;
}

// A label that shrinks, down to half its size, to fit its rectangle: the texts of some languages are far
// longer than the English ones.
Text& Label(SceneObject& object, float size, TextAnchor alignment, bool bold, bool wrap = false) {
  auto* label = object.AddComponent<Text>();
  Resize(*label, size);
  label->BestFit = true;
  label->Alignment = alignment;
  label->Bold = bold;
  label->Wrap = wrap;
  label->RaycastTarget = false;
  return *label;
}

std::size_t CodePoints(const std::string& text) {
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

void Colour(SceneObject& root, const char* path, Color color) {
  SceneObject* object = path[0] ? root.Find(path) : &root;
  if (!object) return;
  if (auto* image = object->GetComponent<Image>()) image->Color = color;
  if (auto* text = object->GetComponent<Text>()) text->Color = color;
}

void Say(SceneObject& root, const char* path, const std::string& text) {
  if (SceneObject* object = root.Find(path)) {
    if (auto* label = object->GetComponent<Text>()) label->SetText(text);
  }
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
  Paint(strip, true);
  strip.AddComponent<AdTapTarget>()->OnTap = [this, id] { TapBanner(id); };
  // Sizes are fractions of the strip's height, so the strip looks the same on every screen width.
  Paint(Child(strip, "Border", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3}), false);
  SceneObject& badge = Child(strip, "Badge", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {0, 0});
  badge.Transform().AnchorMin = {0.02f, 0.25f};
  badge.Transform().AnchorMax = {0.02f, 0.75f};
  badge.Transform().SizeDelta = {70, 0};
  Paint(badge, false);
  Label(Filled(badge, "Text"), 40, TextAnchor::MiddleCenter, true);
  // The title keeps clear of the badge on both sides, so it stays centred on the strip.
  SceneObject& text = Child(strip, "Label", {0.25f, 0}, {0.75f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  Label(text, 64, TextAnchor::MiddleCenter, true);
  StyleBanner(strip);
}

void TestAdScreen::StyleBanner(SceneObject& strip) const {
  const TestAdColors& c = ColorsOf(_look.Dark);
  Colour(strip, "", c.BannerBackground);
  Colour(strip, "Border", c.BannerBorder);
  Colour(strip, "Badge", c.Badge);
  Colour(strip, "Badge/Text", c.BadgeInk);
  Colour(strip, "Label", c.BannerInk);
  Say(strip, "Badge/Text", _look.Badge);
  Say(strip, "Label", _look.BannerTitle);
}

const TestAdColors& TestAdScreen::ColorsOf(bool dark) {
  return dark ? kDark : kLight;
}

void TestAdScreen::SetLook(TestAdLook look) {
  if (look == _look) return;
  _look = std::move(look);
  for (Banner& b : _banners) {
    if (SceneObject* strip = b.strip.Get()) StyleBanner(*strip);
  }
  if (_video) {
    if (SceneObject* cover = _video->cover.Get()) StyleVideo(*cover);
    RefreshVideo();
  }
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
    if (auto* text = label->GetComponent<Text>()) Resize(*text, 64 * scale);
  }
  if (SceneObject* badge = strip->Find("Badge")) {
    // Wide enough for the longer words some languages have for "Ad".
    const float letters = static_cast<float>(CodePoints(_look.Badge));
    badge->Transform().SizeDelta = {std::max(110.0f, 40 + 26 * letters) * scale, 0};
    if (SceneObject* text = badge->Find("Text")) Resize(*text->GetComponent<Text>(), 44 * scale);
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
  Paint(cover, true);
  video.cover = Handle<SceneObject>(&cover);

  SceneObject& badge = Child(cover, "Badge", {0, 1}, {0, 1}, {0, 1}, {48, -48}, {150, 80});
  Paint(badge, false);
  Label(Filled(badge, "Text"), 48, TextAnchor::MiddleCenter, true);
  Label(Child(cover, "Title", {0, 1}, {1, 1}, {0, 1}, {230, -48}, {-460, 80}), 52, TextAnchor::MiddleLeft,
        true);

  SceneObject& close = Child(cover, "Close", {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120});
  Paint(close, true);
  close.AddComponent<AdTapTarget>()->OnTap = [this] { CloseVideo(); };
  Label(Filled(close, "Text"), 64, TextAnchor::MiddleCenter, true);

  SceneObject& screen = Child(cover, "Video", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, 120}, {0, 608});
  Paint(screen, false);
  Label(Child(screen, "Caption", {0, 1}, {1, 1}, {0.5f, 1}, {0, -60}, {-80, 90}), 64,
        TextAnchor::MiddleCenter, true);
  Text& countdown = Label(Child(screen, "Countdown", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -40}, {0, 300}),
                          240, TextAnchor::MiddleCenter, true);
  video.countdown = Handle<Text>(&countdown);

  // Two lines' room: the longer languages wrap.
  Text& status = Label(Child(cover, "Status", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -280}, {-120, 130}), 48,
                       TextAnchor::MiddleCenter, false, true);
  video.status = Handle<Text>(&status);

  SceneObject& track = Child(cover, "Progress", {0, 0.5f}, {1, 0.5f}, {0.5f, 0.5f}, {0, -390}, {-160, 28});
  Paint(track, false);
  SceneObject& fill = Child(track, "Fill", {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {0, 0});
  Paint(fill, false);
  video.fill = Handle<SceneObject>(&fill);
  StyleVideo(cover);
}

void TestAdScreen::StyleVideo(SceneObject& cover) const {
  const TestAdColors& c = ColorsOf(_look.Dark);
  Colour(cover, "", c.Cover);
  Colour(cover, "Badge", c.Badge);
  Colour(cover, "Badge/Text", c.BadgeInk);
  Colour(cover, "Title", c.CoverInk);
  Colour(cover, "Close", c.CloseButton);
  Colour(cover, "Close/Text", c.CloseInk);
  Colour(cover, "Video", c.Video);
  Colour(cover, "Video/Caption", c.VideoInk);
  Colour(cover, "Video/Countdown", c.VideoInk);
  Colour(cover, "Status", c.CoverInk);
  Colour(cover, "Progress", c.Track);
  Colour(cover, "Progress/Fill", c.Fill);
  Say(cover, "Badge/Text", _look.Badge);
  Say(cover, "Title", _look.BannerTitle);
  // The badge is as wide as its word needs, and the title starts after it.
  const float badgeWidth = std::max(150.0f, 60 + 30 * static_cast<float>(CodePoints(_look.Badge)));
  if (SceneObject* badge = cover.Find("Badge")) badge->Transform().SizeDelta = {badgeWidth, 80};
  if (SceneObject* title = cover.Find("Title")) {
    const float left = 48 + badgeWidth + 32;
    title->Transform().AnchoredPosition = {left, -48};
    title->Transform().SizeDelta = {-(left + 200), 80};
  }
  Say(cover, "Close/Text", "X");
  Say(cover, "Video/Caption", _look.VideoCaption);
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
  // The clock is read only while the network waits on something: a still screen with nothing asked of the
  // network needs no frames for it (see Time).
  if (TestAdNetwork* network = MobileAds::TestNetwork(); network && network->Waiting())
    network->AdvanceClock(Time::Now());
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
    status->SetText(_video->rewarded ? _look.VideoEarned : _look.VideoWatch);
  }
}

}  // namespace engine::ads
