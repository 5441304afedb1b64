// Pieces kept clear of the banner advertisement, and of the safe area's insets too when asked: the bottom
// edge stays above whichever is higher, the banner or the home indicator, and a stretched piece gives up the
// notch at its top. One component does both, so neither undoes the other from frame to frame.
#include "gui/widgets/UIBannerClearance.h"

#include <gtest/gtest.h>

#include <optional>

#include "../../engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

class BannerClearanceTest : public UiTest {
 protected:
  // On the 1080-wide canvas the banner is 1080 * 50 / 320 units tall; pieces keep 24 above it.
  static constexpr float Banner = 1080.0f * 50 / 320;
  static constexpr float Clearance = 24;

  // A 600-wide button (150 tall unless `height` says) whose bottom edge is built 100 units over the canvas's
  // bottom (lifted), or a column stretched down the canvas less 100 at each end (stretched).
  SceneObject* Piece(UIBannerClearance::EMode mode, std::optional<SafeEdge> edge, float pivotY,
                     float height = 150) {
    SceneObject* o = SceneObject::Create("Piece", MakeCanvas());
    RectTransform& t = o->Transform();
    t.Pivot = {0.5f, pivotY};
    if (mode == UIBannerClearance::EMode::Lift) {
      t.AnchorMin = t.AnchorMax = {0.5f, 0};
      t.AnchoredPosition = {0, 100 + height * pivotY};
      t.SizeDelta = {600, height};
    } else {
      t.AnchorMin = {0, 0};
      t.AnchorMax = {1, 1};
      t.SizeDelta = {0, -200};
      t.AnchoredPosition = {0, 200 * (0.5f - pivotY)};
    }
    auto* keeper = o->AddComponent<UIBannerClearance>();
    keeper->_mode = mode;
    keeper->_clearance = Clearance;
    keeper->_safeEdge = edge;
    return o;
  }
  static float Bottom(const SceneObject* o) { return o->Transform().WorldRect().y; }
  static float Top(const SceneObject* o) { return o->Transform().WorldRect().YMax(); }
};

TEST_F(BannerClearanceTest, TheBottomStaysOverTheHigherOfBannerAndInsetAndAStretchedPieceGivesUpTheNotch) {
  using EMode = UIBannerClearance::EMode;
  struct Case {
    EMode mode;
    std::optional<SafeEdge> edge;
    Insets insets;  // canvas units (the test screen is the reference size)
    float bottom, top;
    float pivotY = 0.5f;  // where the piece is placed from: its middle, its top (1) or its bottom (0)
  };
  const float overBanner = Banner + Clearance;
  const Case cases[] = {
      // No insets: the banner alone decides.
      {EMode::Lift, SafeEdge::Bottom, {}, overBanner, overBanner + 150},
      {EMode::Stretch, SafeEdge::Both, {}, overBanner, 1820},
      // A home indicator lower than the banner changes nothing; a notch takes the stretched column's top.
      {EMode::Lift, SafeEdge::Bottom, {0, 120, 0, 60}, overBanner, overBanner + 150},
      {EMode::Stretch, SafeEdge::Both, {0, 120, 0, 60}, overBanner, 1700},
      // A list placed from its top edge or its bottom edge gives up the notch at its top all the same.
      {EMode::Stretch, SafeEdge::Both, {0, 120, 0, 60}, overBanner, 1700, 1},
      {EMode::Stretch, SafeEdge::Both, {0, 120, 0, 60}, overBanner, 1700, 0},
      {EMode::Lift, SafeEdge::Bottom, {0, 120, 0, 60}, overBanner, overBanner + 150, 1},
      // An inset higher than the banner wins.
      {EMode::Lift, SafeEdge::Bottom, {0, 0, 0, 300}, 300 + Clearance, 300 + Clearance + 150},
      {EMode::Stretch, SafeEdge::Both, {0, 0, 0, 300}, 300 + Clearance, 1820},
      // A piece not asked to keep clear of the safe area ignores it.
      {EMode::Lift, std::nullopt, {0, 120, 0, 300}, overBanner, overBanner + 150},
      {EMode::Stretch, std::nullopt, {0, 120, 0, 300}, overBanner, 1820},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stretch " << (c.mode == EMode::Stretch) << " inset top "
                                    << c.insets.top << " bottom " << c.insets.bottom << " pivot "
                                    << c.pivotY);
    Screen::Reset();
    SceneObject* piece = Piece(c.mode, c.edge, c.pivotY);
    Frames(1);
    Screen::SetSafeInsets(c.insets);
    Frames(2);
    EXPECT_FLOAT_EQ(Bottom(piece), c.bottom);
    EXPECT_FLOAT_EQ(Top(piece), c.top);
    // The insets go: the piece returns to its banner-only place, without drifting.
    Screen::SetSafeInsets({});
    Frames(2);
    EXPECT_FLOAT_EQ(Bottom(piece), overBanner);
    EXPECT_FLOAT_EQ(Top(piece), c.mode == EMode::Lift ? overBanner + 150 : 1820);
    SceneObject::Destroy(piece->Parent());
    Frames(1);
  }
}

}  // namespace

namespace {

// A lifted block with a ceiling keeps its bottom edge over the banner and its top edge under the titles: it
// is scaled down about its bottom when a notch leaves too little room, placed from any of its edges, and back
// to its full size when the notch goes.
TEST_F(BannerClearanceTest, ALiftedBlockUnderACeilingShrinksAboutItsBottomToKeepUnderIt) {
  const float overBanner = Banner + Clearance;
  for (const float pivotY : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(testing::Message() << "pivot " << pivotY);
    Screen::Reset();
    SceneObject* piece = Piece(UIBannerClearance::EMode::Lift, SafeEdge::Bottom, pivotY, 1400);
    // Its top may reach 300 units under the canvas's top: 1620, and 1500 with a 120-unit notch.
    piece->GetComponent<UIBannerClearance>()->_ceiling = 300;
    Frames(1);
    EXPECT_FLOAT_EQ(Bottom(piece), overBanner);
    EXPECT_FLOAT_EQ(Top(piece), overBanner + 1400) << "room enough: full size";
    EXPECT_FLOAT_EQ(piece->Transform().WorldRect().width, 600);
    Screen::SetSafeInsets({0, 120, 0, 0});
    Frames(2);
    const float scale = (1500 - overBanner) / 1400;
    EXPECT_FLOAT_EQ(Bottom(piece), overBanner);
    EXPECT_NEAR(Top(piece), 1500, 0.01f);
    EXPECT_NEAR(piece->Transform().WorldRect().width, 600 * scale, 0.01f) << "scaled, not squashed";
    Screen::SetSafeInsets({});
    Frames(2);
    EXPECT_FLOAT_EQ(Bottom(piece), overBanner);
    EXPECT_FLOAT_EQ(Top(piece), overBanner + 1400);
    SceneObject::Destroy(piece->Parent());
    Frames(1);
  }
}

}  // namespace
