/*
 * Checks how screen pixels become canvas units. The scale factor is first tested as a plain
 * function of screen size, reference size and match value; then live canvases show how that factor
 * sets their size, their drawing order and the mapping of points to and from the screen. The
 * canvas tests set Screen before making a canvas, and a changed scaler reaches the canvas's
 * transform with a later frame.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace engine;

namespace {

struct ScaleCase {
  Vector2 screen;
  float match;
  float expected;
};

// Match 0 takes the width ratio, 1 the height ratio, and values between blend their logarithms.
// For 2160 x 960 at 0.5 the ratios are 2 and 0.5, whose logs cancel to give 1, where a plain
// average would give 1.25. For 720 x 1920 the result is the square root of 2/3.
TEST(CanvasScalerFactor, BlendsWidthAndHeightRatiosOnALogScale) {
  const ScaleCase cases[] = {
      {{1080, 1920}, 0, 1},   {{1080, 1920}, 1, 1},
      {{540, 960}, 0, 0.5f},  {{540, 960}, 0.5f, 0.5f},
      {{1080, 960}, 0, 1},    {{1080, 960}, 1, 0.5f},
      {{2160, 960}, 0.5f, 1}, {{1080, 2520}, 1, 1.3125f},
      {{1080, 2520}, 0, 1},   {{720, 1920}, 0.5f, 0.81649658f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    EXPECT_NEAR(CanvasScaler::ScaleFactor(c.screen, {1080, 1920}, c.match), c.expected, 1e-4f);
  }
}

// A zero in the screen or reference size has no usable ratio or logarithm, so the factor falls
// back to 1.
TEST(CanvasScalerFactor, DegenerateSizesGiveOne) {
  EXPECT_EQ(CanvasScaler::ScaleFactor({0, 0}, {1080, 1920}, 0), 1);
  EXPECT_EQ(CanvasScaler::ScaleFactor({100, 100}, {0, 1920}, 0), 1);
}

class CanvasTest : public UiTest {};

TEST_F(CanvasTest, RootCanvasCoversTheCanvasSizeFromTheOrigin) {
  Screen::SetSize(540, 1260);  // 9:21
  SceneObject* canvas = MakeCanvas();
  // Matching the width gives a scale of 540 / 1080 = 0.5, so 1260 pixels of height become 2520
  // units.
  const Rect r = canvas->Transform().WorldRect();
  EXPECT_FLOAT_EQ(r.x, 0);
  EXPECT_FLOAT_EQ(r.y, 0);
  EXPECT_FLOAT_EQ(r.width, 1080);
  EXPECT_FLOAT_EQ(r.height, 2520);

  // A scaler switched to match the height keeps 1920 units of height at the next refresh.
  canvas->GetComponent<CanvasScaler>()->MatchWidthOrHeight = 1;
  // CanvasSizeOf works from the scaler's present setting, so it is right before the frame that
  // resizes the transform.
  EXPECT_NEAR(CanvasScaler::CanvasSizeOf(*canvas).y, 1920, 1e-2f);
  Frames(1);
  EXPECT_NEAR(canvas->Transform().Size().y, 1920, 1e-2f);
  // The scale is now 1260 / 1920 = 0.65625, and 540 / 0.65625 = 822.857.
  EXPECT_NEAR(canvas->Transform().Size().x, 822.857f, 1e-2f);
}

TEST_F(CanvasTest, CanvasSizeOfFindsTheNearestScaledCanvasAbove) {
  Screen::SetSize(1080, 1440);
  SceneObject* canvas = MakeCanvas();
  canvas->GetComponent<CanvasScaler>()->MatchWidthOrHeight = 1;
  SceneObject* panel = SceneObject::Create("Panel", canvas);
  SceneObject* leaf = SceneObject::Create("Leaf", panel);
  EXPECT_EQ(CanvasScaler::ScaledCanvasOf(*leaf), canvas);
  // The leaf has no canvas of its own; the one two levels up gives 1440 / 1920 = 0.75, hence 1080
  // / 0.75 = 1440 units of width.
  const Vector2 size = CanvasScaler::CanvasSizeOf(*leaf);
  EXPECT_NEAR(size.x, 1440, 1e-2f);
  EXPECT_NEAR(size.y, 1920, 1e-2f);

  // Not under a scaled canvas: the default scaler (match width).
  SceneObject* loose = SceneObject::Create("Loose");
  EXPECT_EQ(CanvasScaler::ScaledCanvasOf(*loose), nullptr);
  EXPECT_NEAR(CanvasScaler::CanvasSizeOf(*loose).y, 1440, 1e-2f);
}

TEST_F(CanvasTest, SortedBySortingOrderThenHierarchy) {
  SceneObject* a = MakeCanvas("A", 5);
  SceneObject* b = MakeCanvas("B", 0);
  SceneObject* c = MakeCanvas("C", 5);
  SceneObject* hidden = MakeCanvas("Hidden", 9);
  hidden->SetActive(false);
  SceneObject* nested = SceneObject::Create("Nested", b);
  nested->AddComponent<Canvas>()->SortingOrder = 7;  // draws with its parent
  SceneObject* overriding = SceneObject::Create("Overriding", b);
  auto* oc = overriding->AddComponent<Canvas>();
  oc->SortingOrder = 2;
  oc->OverrideSorting = true;
  const auto sorted = Canvas::SortedCanvases();
  std::vector<std::string> names;
  for (Canvas* cv : sorted) names.push_back(cv->Owner().Name());
  // Nested is left out despite its order of 7, as it does not override sorting, and Hidden because
  // it is inactive. A and C tie at 5 and keep their hierarchy order.
  EXPECT_EQ(names, (std::vector<std::string>{"B", "Overriding", "A", "C"}));
  (void)a;
  (void)c;
}

TEST_F(CanvasTest, ReferencePointsMapThroughTheLetterboxedViewport) {
  // A 1000 x 1000 window with a 9:16 viewport of 500 x 888.89 centred in it.
  Screen::Set({1000, 1000}, {250, 0, 562.5f, 1000});
  MakeCanvas();
  // One unit is 562.5 / 1080 = 0.5208 pixels, so 540 units are 281.25 pixels, counted from the
  // viewport's left edge at 250.
  const Vector2 s = Canvas::ReferencePointToScreen({540, 0});
  EXPECT_NEAR(s.x, 250 + 281.25f, 1e-3f);
  EXPECT_NEAR(s.y, 0, 1e-3f);
  // The way back takes off the 250 pixel offset before dividing by the scale: 562.5 / 0.5208 =
  // 1080 and 500 / 0.5208 = 960.
  const Vector2 back = Canvas::ScreenToReferencePoint({250 + 562.5f, 500});
  EXPECT_NEAR(back.x, 1080, 1e-2f);
  EXPECT_NEAR(back.y, 960, 1e-2f);
}

}  // namespace
