// The safe area's anchor: pieces pinned to the top or the bottom, or stretched down the canvas, keep clear of
// the screen's unsafe edges (a notch, the home indicator), counted in canvas units whatever the screen's
// density and less what the letterbox bars keep clear already; with no insets they stay where they were
// built.
#include "engine/ui/SafeArea.h"

#include <gtest/gtest.h>

#include "UiTestSupport.h"

using namespace engine;

namespace {

class SafeAreaTest : public UiTest {
 protected:
  // A piece under a canvas covering the screen, pinned by `edge`: a 600 x 150 bar 24 units under the top,
  // a 600 x 150 button 240 units over the bottom, or a column stretched down the canvas less 100 at each end.
  SceneObject* Piece(SafeEdge edge) {
    SceneObject* canvas = MakeCanvas();
    SceneObject* o = SceneObject::Create("Piece", canvas);
    RectTransform& t = o->Transform();
    switch (edge) {
      case SafeEdge::Top:
        t.AnchorMin = t.AnchorMax = t.Pivot = {0.5f, 1};
        t.AnchoredPosition = {0, -24};
        t.SizeDelta = {600, 150};
        break;
      case SafeEdge::Bottom:
        t.AnchorMin = t.AnchorMax = {0.5f, 0};
        t.AnchoredPosition = {0, 240 + 75};
        t.SizeDelta = {600, 150};
        break;
      case SafeEdge::Both:
        t.AnchorMin = {0, 0};
        t.AnchorMax = {1, 1};
        t.SizeDelta = {0, -200};
        break;
    }
    o->AddComponent<SafeAreaAnchor>()->Edge = edge;
    return o;
  }
  static Rect RectOf(const SceneObject* o) { return o->Transform().WorldRect(); }
};

TEST_F(SafeAreaTest, PinnedPiecesMoveByTheirEdgesInsetAndStretchedOnesGiveUpBoth) {
  struct Case {
    SafeEdge edge;
    Rect built;  // canvas units, y up, on the 1080 x 1920 canvas
    Rect safe;   // with 120 units at the top and 60 at the bottom
  };
  const Case cases[] = {
      {SafeEdge::Top, {240, 1920 - 24 - 150, 600, 150}, {240, 1920 - 144 - 150, 600, 150}},
      {SafeEdge::Bottom, {240, 240, 600, 150}, {240, 300, 600, 150}},
      {SafeEdge::Both, {0, 100, 1080, 1720}, {0, 160, 1080, 1540}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.edge));
    Screen::Reset();
    SceneObject* piece = Piece(c.edge);
    Frames(1);
    // No insets: exactly the rectangle it was built with.
    EXPECT_EQ(RectOf(piece), c.built);
    Screen::SetSafeInsets({0, 120, 0, 60});
    Frames(1);
    EXPECT_EQ(RectOf(piece), c.safe);
    // The insets go (the phone turned back): so does the move, without drifting.
    Screen::SetSafeInsets({});
    Frames(2);
    EXPECT_EQ(RectOf(piece), c.built);
  }
}

TEST_F(SafeAreaTest, InsetsCountInCanvasUnitsLessTheLetterboxBars) {
  // Half the reference density: 60 pixels of notch are 120 canvas units.
  Screen::SetSize(540, 960);
  Screen::SetSafeInsets({0, 60, 0, 30});
  EXPECT_EQ(Screen::ViewportSafeInsets(), (Insets{0, 60, 0, 30}));
  SceneObject* bar = Piece(SafeEdge::Top);
  Frames(1);
  EXPECT_FLOAT_EQ(RectOf(bar).YMax(), 1920 - 24 - 120);

  // In a letterboxed window the bars keep 100 pixels clear at each end already: a notch of 130 pixels takes
  // only 30 more from the game's picture, and a home indicator of 40 none at all.
  Screen::Set({1080, 2520}, {0, 100, 1080, 2320});
  Screen::SetSafeInsets({0, 130, 0, 40});
  EXPECT_EQ(Screen::ViewportSafeInsets(), (Insets{0, 30, 0, 0}));
  Screen::Reset();
  EXPECT_EQ(Screen::SafeInsets(), Insets{});
}

}  // namespace
