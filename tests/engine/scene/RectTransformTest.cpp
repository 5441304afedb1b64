#include <gtest/gtest.h>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

class RectTransformTest : public RuntimeTest {
 protected:
  SceneObject* MakeParent() {
    SceneObject* parent = SceneObject::Create("Parent");
    parent->Transform().SizeDelta = {400, 200};
    parent->Transform().AnchoredPosition = {200, 100};  // covers (0,0)..(400,200) in canvas space
    return parent;
  }
};

void ExpectNear(Vector2 a, Vector2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-3f);
  EXPECT_NEAR(a.y, b.y, 1e-3f);
}

struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  Rect expectedWorld;
};

TEST_F(RectTransformTest, AnchorsPivotAndSizeGiveTheWorldRectangle) {
  const AnchorCase cases[] = {
      {"centred fixed size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {150, 75, 100, 50}},
      {"pivot bottom-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {200, 100, 100, 50}},
      {"anchored top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {290, 140, 100, 50}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {10, 20, 380, 160}},
      {"stretched horizontally", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {0, 165, 400, 30}},
      {"moved centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {50, -25}, {10, 10}, {245, 70, 10, 10}},
  };
  SceneObject* parent = MakeParent();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject* child = SceneObject::Create("Child", parent);
    RectTransform& t = child->Transform();
    t.AnchorMin = c.anchorMin;
    t.AnchorMax = c.anchorMax;
    t.Pivot = c.pivot;
    t.AnchoredPosition = c.anchoredPosition;
    t.SizeDelta = c.sizeDelta;
    const Rect r = t.WorldRect();
    EXPECT_NEAR(r.x, c.expectedWorld.x, 1e-3f);
    EXPECT_NEAR(r.y, c.expectedWorld.y, 1e-3f);
    EXPECT_NEAR(r.width, c.expectedWorld.width, 1e-3f);
    EXPECT_NEAR(r.height, c.expectedWorld.height, 1e-3f);
    SceneObject::DestroyImmediate(child);
  }
}

TEST_F(RectTransformTest, StretchFollowsTheParentSize) {
  SceneObject* parent = MakeParent();
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().Stretch();
  ExpectNear(child->Transform().Size(), {400, 200});
  parent->Transform().SizeDelta = {600, 300};
  ExpectNear(child->Transform().Size(), {600, 300});
}

TEST_F(RectTransformTest, SetSizeKeepsAnchorsAndAbsorbsTheDifference) {
  SceneObject* parent = MakeParent();
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().Stretch();
  child->Transform().SetSize(100, 80);
  ExpectNear(child->Transform().Size(), {100, 80});
  ExpectNear(child->Transform().SizeDelta, {-300, -120});
}

TEST_F(RectTransformTest, WorldCornersFollowRotationAndScale) {
  SceneObject* parent = MakeParent();
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().SizeDelta = {100, 50};
  child->Transform().LocalRotation = 90;
  child->Transform().LocalScale = {2, 1, 1};
  // Centre of the parent is (200, 100); the child's local x axis now points up and is doubled.
  const auto c = child->Transform().WorldCorners();
  ExpectNear(c[0], {225, 0});    // bottom-left: local (-50, -25)
  ExpectNear(c[1], {175, 0});    // top-left: local (-50, 25)
  ExpectNear(c[2], {175, 200});  // top-right: local (50, 25)
  ExpectNear(c[3], {225, 200});  // bottom-right: local (50, -25)
  EXPECT_TRUE(child->Transform().ContainsWorldPoint({200, 190}));
  EXPECT_FALSE(child->Transform().ContainsWorldPoint({240, 100}));
}

TEST_F(RectTransformTest, SetWorldPositionUnderAScaledParent) {
  SceneObject* parent = MakeParent();
  parent->Transform().LocalScale = {0.5f, 0.5f, 1};
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().SetWorldPosition({250, 150});
  ExpectNear(child->Transform().WorldPosition(), {250, 150});
  ExpectNear(child->Transform().AnchoredPosition, {100, 100});
}

}  // namespace
