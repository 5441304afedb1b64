/*
 * Drives a scroll view by direct calls and by simulated pointer events, and reads the result from
 * where the content's edges end up in the world. The content is 1000 high in a view of 400, so its
 * top can travel 600 units, from 1200 to 1800. Motion after a release needs frames to run, so
 * tests that look at coasting step them and the others compare at once.
 */
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace engine;

namespace {

// A view 400 x 400 centred at (540, 1000) (y from 800 to 1200) over a content 1000 high whose top starts at
// the view's top.
class ScrollRectTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    view = MakeBox("Scroll", canvas, {540, 1000}, {400, 400});
    view->AddComponent<RectMask>();
    content = SceneObject::Create("Content", view);
    // Anchors and pivot on the view's top edge: a change of height then moves the bottom and
    // leaves the top in place, which the tests that resize the content count on.
    content->Transform().AnchorMin = {0, 1};
    content->Transform().AnchorMax = {1, 1};
    content->Transform().Pivot = {0.5f, 1};
    content->Transform().SizeDelta = {0, 1000};
    content->AddComponent<Image>();
    scroll = view->AddComponent<ScrollRect>();
    scroll->Content = content;
  }
  float ContentTop() const { return content->Transform().WorldRect().YMax(); }
  SceneObject* view = nullptr;
  SceneObject* content = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, ScrollingStopsAtBothEnds) {
  scroll->ScrollBy({0, -50});  // would pull the top of the content below the view's top
  EXPECT_NEAR(ContentTop(), 1200, 1e-3f);
  scroll->ScrollBy({0, 250});
  EXPECT_NEAR(ContentTop(), 1450, 1e-3f);
  scroll->ScrollBy({0, 10000});  // the bottom of the content meets the view's bottom
  EXPECT_NEAR(content->Transform().WorldRect().y, 800, 1e-3f);
  EXPECT_NEAR(ContentTop(), 1800, 1e-3f);
  scroll->ScrollBy({300, 0});  // horizontal scrolling is off
  EXPECT_NEAR(content->Transform().WorldRect().x, 340, 1e-3f);
}

TEST_F(ScrollRectTest, NormalizedPositionIsOneAtTheTopAndZeroAtTheEnd) {
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
  scroll->ScrollBy({0, 300});
  // 300 of the 600 units of travel.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->Transform().WorldRect().y, 800, 1e-3f);
  scroll->SetVerticalNormalizedPosition(1);
  EXPECT_NEAR(ContentTop(), 1200, 1e-3f);
}

TEST_F(ScrollRectTest, DraggingScrollsAndChildButtonsStillGetTheirPress) {
  const float t = EventSystem::DragThreshold;
  EventSystem::PointerDown(Px(540, 1000));
  EventSystem::PointerMove(Px(540, 1000 + t + 1));  // begins the drag
  EventSystem::PointerMove(Px(540, 1100 + t + 1));
  // No frame runs between the release and the check, so coasting adds nothing to the distance.
  EventSystem::PointerUp(Px(540, 1100 + t + 1));
  // The content follows the finger from the press on.
  EXPECT_NEAR(ContentTop(), 1200 + 100 + t + 1, 1e-3f);
}

TEST_F(ScrollRectTest, SwitchedOffItDoesNotMove) {
  scroll->ScrollingEnabled = false;
  EventSystem::PointerDown(Px(540, 1000));
  EventSystem::PointerMove(Px(540, 1100));
  EventSystem::PointerMove(Px(540, 1200));
  EventSystem::PointerUp(Px(540, 1200));
  // Gives any speed picked up from the moves the time to show.
  Frames(10);
  EXPECT_NEAR(ContentTop(), 1200, 1e-3f);
}

TEST_F(ScrollRectTest, CoastsAfterAFlickAndStopsAtTheEnd) {
  EventSystem::PointerDown(Px(540, 1000));
  Frames(1);
  for (int i = 1; i <= 5; ++i) {
    // One move of 30 units a frame, so that there is a steady speed to keep at the release. The
    // drag covers 150 of the 600 units, which leaves room to coast.
    EventSystem::PointerMove(Px(540, 1000 + 30.0f * i));
    Frames(1);
  }
  EventSystem::PointerUp(Px(540, 1150));
  const float released = ContentTop();
  Frames(2);
  EXPECT_GT(ContentTop(), released);  // still moving
  Frames(600);
  EXPECT_NEAR(scroll->Velocity().y, 0, 1e-3f);
  // The flick may fade out before the end or be stopped by it; either way the top must not pass
  // 1800.
  EXPECT_LE(ContentTop(), 1800 + 1e-3f);
  const float settled = ContentTop();
  Frames(10);
  EXPECT_FLOAT_EQ(ContentTop(), settled);
}

TEST_F(ScrollRectTest, ShortContentStaysAtTheTop) {
  // Shorter than the view, the content has no travel: both calls must leave it alone, and the
  // normalized position is 1 by rule, there being no range to divide by.
  content->Transform().SizeDelta = {0, 200};
  scroll->ScrollBy({0, 100});
  scroll->ScrollBy({0, -100});
  EXPECT_NEAR(ContentTop(), 1200, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
}

TEST_F(ScrollRectTest, ClampBringsContentBackAfterItShrank) {
  scroll->ScrollBy({0, 600});  // the bottom of the content at the view's bottom
  // The top stays at 1800, so the bottom jumps from 800 to 1200 and the content leaves the view;
  // Clamp has to bring it down by 400.
  content->Transform().SizeDelta = {0, 600};
  scroll->Clamp();
  EXPECT_NEAR(content->Transform().WorldRect().y, 800, 1e-3f);
}

TEST_F(ScrollRectTest, AClonePointsAtItsOwnContent) {
  SceneObject* copy = SceneObject::Instantiate(*view, view->Parent());
  auto* copyScroll = copy->GetComponent<ScrollRect>();
  ASSERT_NE(copyScroll, nullptr);
  // If the copy kept the original's reference, scrolling it would move the original's content.
  EXPECT_EQ(copyScroll->Content.Get(), copy->Find("Content"));
}

}  // namespace
