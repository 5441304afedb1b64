/*
 * Checks which object receives a press, release or drag. Tests place boxes on a canvas, attach
 * recording components and feed pointer positions to EventSystem; the handlers append a word and
 * their object's name to one shared log, which is then compared as a whole, so order and unwanted
 * extra events count too. A press picks its target from the graphics under the pointer, and the
 * later release follows that target rather than the position. Direct calls act at once, while
 * injected ones wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectMask.h"

using namespace engine;

namespace {

// The log is static so that handlers can reach it without a pointer to the test. It outlives a
// single test, so the fixture has to clear it.
std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

// Logs presses and releases but takes no drags, so a drag that starts on such an object must find
// its handler further up.
class Recorder : public Cloneable<Recorder>, public IPointerDownHandler, public IPointerUpHandler {
 public:
  void OnPointerDown(const PointerEventData& d) override { Events().push_back("down " + Owner().Name()); }
  void OnPointerUp(const PointerEventData& d) override { Events().push_back("up " + Owner().Name()); }
};

// Logs drags only: a press on an object with just this component leaves no entry.
class DragRecorder : public Cloneable<DragRecorder>, public IDragHandler {
 public:
  void OnBeginDrag(const PointerEventData& d) override { Events().push_back("begin " + Owner().Name()); }
  void OnDrag(const PointerEventData& d) override {
    Events().push_back("drag " + Owner().Name());
    // Kept so that a test can tell movement since the last event from movement since the press.
    lastDelta = d.delta;
  }
  void OnEndDrag(const PointerEventData& d) override { Events().push_back("end " + Owner().Name()); }
  Vector2 lastDelta;
};

class EventSystemTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Events().clear();
    canvas = MakeCanvas();
  }
  SceneObject* canvas = nullptr;
};

TEST_F(EventSystemTest, TheTopmostRaycastTargetGetsThePress) {
  SceneObject* back = MakeBox("Back", canvas, {500, 500}, {400, 400});
  // Front covers 450 to 550 and Back 300 to 700, so x = 650 hits Back alone.
  SceneObject* front = MakeBox("Front", canvas, {500, 500}, {100, 100});
  back->AddComponent<Recorder>();
  front->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(500, 500));
  EventSystem::PointerUp(Px(500, 500));
  EventSystem::PointerDown(Px(650, 500));  // only the back one is there
  EventSystem::PointerUp(Px(650, 500));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Front", "up Front", "down Back", "up Back"}));
}

TEST_F(EventSystemTest, AGraphicThatIsNoRaycastTargetLetsThePressThrough) {
  SceneObject* back = MakeBox("Back", canvas, {500, 500}, {400, 400});
  SceneObject* front = MakeBox("Front", canvas, {500, 500}, {100, 100});
  back->AddComponent<Recorder>();
  front->AddComponent<Recorder>();
  // Front still has its handler and is still drawn on top; only its graphic stops taking part in
  // the hit test.
  front->GetComponent<Image>()->RaycastTarget = false;
  EventSystem::PointerDown(Px(500, 500));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Back"}));
}

TEST_F(EventSystemTest, AHiddenOrDisabledGraphicCatchesNothing) {
  SceneObject* back = MakeBox("Back", canvas, {500, 500}, {400, 400});
  SceneObject* front = MakeBox("Front", canvas, {500, 500}, {100, 100});
  back->AddComponent<Recorder>();
  front->AddComponent<Recorder>();
  front->SetActive(false);
  EventSystem::PointerDown(Px(500, 500));
  EventSystem::PointerUp(Px(500, 500));
  front->SetActive(true);
  // Only the image is disabled, not the object or its Recorder: without a live graphic to hit, a
  // handler is not reached.
  front->GetComponent<Image>()->SetEnabled(false);
  EventSystem::PointerDown(Px(500, 500));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Back", "up Back", "down Back"}));
}

TEST_F(EventSystemTest, TheNearestAncestorWithAHandlerGetsThePress) {
  SceneObject* button = MakeBox("Button", canvas, {500, 500}, {300, 100});
  button->AddComponent<Recorder>();
  SceneObject* label = MakeBox("Label", button, {500, 500}, {200, 50});  // a graphic with no handler
  SceneObject* icon = MakeBox("Icon", label, {450, 500}, {40, 40});
  (void)icon;
  // The hit is Icon, which has no handler, nor has Label, so the search climbs two levels to
  // Button.
  EventSystem::PointerDown(Px(450, 500));
  EventSystem::PointerUp(Px(450, 500));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Button", "up Button"}));
}

TEST_F(EventSystemTest, TheReleaseGoesToThePressedObjectWhereverItHappens) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  SceneObject* b = MakeBox("B", canvas, {800, 800}, {100, 100});
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(200, 200));
  EventSystem::PointerMove(Px(500, 500));
  EventSystem::PointerMove(Px(800, 800));
  // The pointer is over B here, but the press belongs to A, so B must log nothing.
  EventSystem::PointerUp(Px(800, 800));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A", "up A"}));
  EXPECT_FALSE(EventSystem::IsPointerDown());
}

TEST_F(EventSystemTest, PressesOnEmptySpaceReachNobody) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  a->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(900, 900));
  // A pointer that went down on nothing does not adopt an object it later slides onto.
  EventSystem::PointerMove(Px(200, 200));
  EventSystem::PointerUp(Px(200, 200));
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventSystemTest, DragBeginsOnlyAfterTheThreshold) {
  SceneObject* list = MakeBox("List", canvas, {500, 500}, {600, 600});
  auto* drag = list->AddComponent<DragRecorder>();
  SceneObject* item = MakeBox("Item", list, {500, 500}, {200, 100});
  item->AddComponent<Recorder>();
  const float t = EventSystem::DragThreshold;
  EventSystem::PointerDown(Px(500, 500));
  // Half the threshold: the press stands, but no drag has begun.
  EventSystem::PointerMove(Px(500, 500 + t * 0.5f));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Item"}));
  // The move that crosses the threshold logs both begin and the first drag. Its delta is 1.5t -
  // 0.5t = t, as the earlier short move has already been used up.
  EventSystem::PointerMove(Px(500, 500 + t * 1.5f));
  EXPECT_NEAR(drag->lastDelta.y, t, 1e-3f);  // from the last move, not from the press
  EventSystem::PointerMove(Px(500, 500 + t * 2.5f));
  EventSystem::PointerUp(Px(500, 500 + t * 2.5f));
  // Item keeps the press although List takes the drag, so both hear of the release, and the up
  // comes before the end of the drag.
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Item", "begin List", "drag List", "drag List",
                                                "up Item", "end List"}));
}

TEST_F(EventSystemTest, ShortMovesNeverStartADrag) {
  SceneObject* list = MakeBox("List", canvas, {500, 500}, {600, 600});
  list->AddComponent<DragRecorder>();
  EventSystem::PointerDown(Px(500, 500));
  EventSystem::PointerMove(Px(505, 505));
  EventSystem::PointerUp(Px(505, 505));
  // The step of (5, 5) stays under the threshold, and List records no presses, so nothing at all
  // is logged.
  EXPECT_TRUE(Events().empty());
}

TEST_F(EventSystemTest, TheTopmostCanvasWins) {
  SceneObject* high = MakeCanvas("High", 10);
  SceneObject* low = MakeCanvas("Low", 0);  // later in the hierarchy, but sorted below
  MakeBox("OnHigh", high, {500, 500}, {100, 100})->AddComponent<Recorder>();
  MakeBox("OnLow", low, {500, 500}, {100, 100})->AddComponent<Recorder>();
  MakeBox("OnFirst", canvas, {500, 500}, {100, 100})->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(500, 500));
  EventSystem::PointerUp(Px(500, 500));
  // The new order counts for the very next press, with no frame between. Low now wins over both
  // other canvases.
  high->GetComponent<Canvas>()->SortingOrder = -1;
  EventSystem::PointerDown(Px(500, 500));
  EventSystem::PointerUp(Px(500, 500));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down OnHigh", "up OnHigh", "down OnLow", "up OnLow"}));
}

TEST_F(EventSystemTest, AMaskClipsHitsOnItsDescendants) {
  SceneObject* view = MakeBox("View", canvas, {500, 500}, {200, 200}, false);
  view->AddComponent<RectMask>();
  // Content spans y 400 to 1000 but its masked parent only 400 to 600. The press at 850 is
  // therefore clipped away, and the one at 550 lies inside both.
  SceneObject* content = MakeBox("Content", view, {500, 700}, {200, 600});
  content->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(500, 850));  // inside the content, outside the view
  EventSystem::PointerUp(Px(500, 850));
  EventSystem::PointerDown(Px(500, 550));
  EventSystem::PointerUp(Px(500, 550));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down Content", "up Content"}));
}

TEST_F(EventSystemTest, InjectedEventsArriveAtTheNextFrameInOrder) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  a->AddComponent<Recorder>();
  EventSystem::InjectPointerDown(Px(200, 200));
  EventSystem::InjectPointerUp(Px(200, 200));
  // Nothing is delivered at the time of injection. Both events then arrive in a single frame, so a
  // quick tap is not lost or merged.
  EXPECT_TRUE(Events().empty());
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A", "up A"}));
}

TEST_F(EventSystemTest, CanvasPointsUseTheTopLeftOriginOfTheReferenceCanvas) {
  Screen::SetSize(540, 960);  // half size: the canvas stays 1080 x 1920 units
  SceneObject* a = MakeBox("A", canvas, {200, 1700}, {100, 100});
  a->AddComponent<Recorder>();
  // Here y counts down from the top: 1920 - 220 = 1700, the centre of the box, whose own position
  // counts up from the bottom. The units are the canvas's, so the halved screen does not change
  // them.
  EventSystem::InjectPointerDown({200, 220}, 0, PointerSpace::Canvas);
  EventSystem::InjectPointerUp({200, 220}, 0, PointerSpace::Canvas);
  Frames(1);
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A", "up A"}));
}

TEST_F(EventSystemTest, APressTargetHiddenBeforeTheReleaseGetsNoRelease) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  a->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(200, 200));
  // Hiding the target drops its release, even though the pointer comes up right over it.
  a->SetActive(false);
  EventSystem::PointerUp(Px(200, 200));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A"}));
}

TEST_F(EventSystemTest, APressTargetDestroyedBeforeTheReleaseIsSafe) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  a->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(200, 200));
  // From here on `a` dangles and must not be used; the release has to cope with a target that no
  // longer exists.
  SceneObject::DestroyImmediate(a);
  EventSystem::PointerUp(Px(200, 200));
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A"}));
}

TEST_F(EventSystemTest, PointersAreTrackedSeparately) {
  SceneObject* a = MakeBox("A", canvas, {200, 200}, {100, 100});
  SceneObject* b = MakeBox("B", canvas, {800, 800}, {100, 100});
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  EventSystem::PointerDown(Px(200, 200), 1);
  EventSystem::PointerDown(Px(800, 800), 2);
  // Both pointers come up at the same point, outside both boxes, so only the target remembered for
  // each pointer number can tell A's release from B's.
  EventSystem::PointerUp(Px(0, 0), 1);
  EventSystem::PointerUp(Px(0, 0), 2);
  EXPECT_EQ(Events(), (std::vector<std::string>{"down A", "down B", "up A", "up B"}));
}

}  // namespace
