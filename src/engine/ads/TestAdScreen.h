#pragma once
// What the local test ad network shows: banner strips at the edge of the screen and the rewarded video, a
// full-screen cover with a countdown, a progress bar and a close button. It lives on a persistent object of
// its own, above everything the game draws, and is driven by the test network on the main thread.
//
// The video counts down in frame time. When the countdown ends it reports the reward to the network and
// stays up ("Reward earned") until closed, by its close button or the back button (Escape); closing it
// earlier ends it without a reward.
//
// What the ads say and how they are coloured comes from the app (TestAdLook): a real network shows its
// creatives in the device's language and follows its dark mode, and this one takes both from the game, which
// knows the player's language and theme. Until the app hands a look over, the ads speak plain English on the
// light look.
#include <optional>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/ads/AdEvent.h"
#include "engine/ads/AdNetwork.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace engine::ads {

// The texts of the test ads and whether they are drawn dark (for a night theme) or light.
struct TestAdLook {
  std::string Badge = "Ad";
  std::string BannerTitle = "Test ad";
  std::string VideoCaption = "Rewarded video";
  std::string VideoWatch = "Watch to the end to earn the reward.";
  std::string VideoEarned = "Reward earned. Close the ad to go on.";
  bool Dark = false;

  bool operator==(const TestAdLook&) const = default;
};

// The colours of the test ads in one look.
struct TestAdColors {
  Color BannerBackground;
  Color BannerBorder;
  Color BannerInk;
  Color Badge;
  Color BadgeInk;
  Color Cover;     // behind the video, across the whole screen
  Color CoverInk;  // the title and the status line on the cover
  Color Video;     // the picture of the video itself
  Color VideoInk;
  Color Track;  // the progress bar, empty and filled
  Color Fill;
  Color CloseButton;
  Color CloseInk;
};

class TestAdScreen final : public Component {
 public:
  // The drawing order of the ads' canvas: above every canvas of the game.
  static constexpr int SortingOrder = 30000;

  void ShowBanner(AdId id, AdSize size, AdPosition position);
  void HideBanner(AdId id);
  [[nodiscard]] bool IsBannerShown(AdId id) const;
  [[nodiscard]] std::size_t BannerCount() const { return _banners.size(); }
  // The banner's strip in canvas space (y up), or nullopt when it is not shown.
  [[nodiscard]] std::optional<Rect> BannerRect(AdId id) const;
  // What a tap on the banner does.
  void TapBanner(AdId id);

  void ShowVideo(AdId id, float seconds);
  [[nodiscard]] bool IsVideoShown() const { return _video.has_value(); }
  [[nodiscard]] AdId VideoAd() const { return _video ? _video->id : 0; }
  // Seconds left in the countdown, 0 once it has ended or when no video is shown.
  [[nodiscard]] float VideoRemaining() const;
  // From 0 at the start to 1 at the end of the countdown.
  [[nodiscard]] float VideoProgress() const;
  [[nodiscard]] bool RewardEarned() const { return _video && _video->rewarded; }
  // What the close button does: takes the video down and reports the dismissal.
  void CloseVideo();

  // Restyles what is on screen and what is shown later: texts and colours.
  void SetLook(TestAdLook look);
  [[nodiscard]] const TestAdLook& Look() const { return _look; }
  [[nodiscard]] static const TestAdColors& ColorsOf(bool dark);

  // Takes everything down without reporting anything (the network is going away).
  void Clear();

  // The persistent object with its canvas, above every canvas of the game.
  static TestAdScreen& Create();

  void Awake() override;
  void Update() override;

 private:
  struct Banner {
    AdId id = 0;
    AdSize size;
    AdPosition position = AdPosition::Bottom;
    Handle<SceneObject> strip;
  };
  struct Video {
    AdId id = 0;
    float seconds = 0;
    float elapsed = 0;
    bool rewarded = false;
    Handle<SceneObject> cover;
    Handle<SceneObject> fill;
    Handle<Text> countdown;
    Handle<Text> status;
  };

  void BuildBanner(SceneObject& strip, AdId id);
  void BuildVideo(Video& video);
  void StyleBanner(SceneObject& strip) const;
  void StyleVideo(SceneObject& cover) const;
  void LayoutBanner(Banner& banner) const;
  void RefreshVideo();
  [[nodiscard]] Vector2 CanvasSize() const;

  std::vector<Banner> _banners;
  std::optional<Video> _video;
  TestAdLook _look;
};

}  // namespace engine::ads
