/*
 * Checks how anchors, pivot, offset, size, rotation and scale turn into a rectangle, matrix or
 * corners in the world, where y grows upward. Apart from the chain test, each test hangs a child
 * under the same 400 x 200 parent, sets the child's or the parent's placement and reads the result
 * back. Those comparisons allow 0.001 of rounding, while the chain test asks for equal bits
 * because it compares two routes to one answer.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "TestSupport.h"
#include "engine/scene/SceneObject.h"

using namespace engine;

namespace {

class RectTransformTest : public RuntimeTest {
 protected:
  // A root has no parent rectangle to be anchored in, so its anchored position is where its pivot
  // lies on the canvas. With the pivot in the middle the left edge is 200 - 400 / 2 = 0 and the
  // bottom edge 100 - 200 / 2 = 0, which is what the expected numbers of the tests build on.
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
  // Each size is the anchor span plus the size delta, and the pivot lies at the anchor point plus
  // the offset. For "anchored top-right" the anchor is (400, 200), the pivot (390, 190), and
  // taking off the whole 100 x 50 gives (290, 140). For "stretched with margins" the size is 400 -
  // 20 by 200 - 40, centred on (200, 100), hence (10, 20, 380, 160).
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
    // The parent is shared by all cases, so each child goes at once and the next case starts with
    // an empty parent.
    SceneObject::DestroyImmediate(child);
  }
}

TEST_F(RectTransformTest, AWalkDownFromTheRootPlacesEachObjectExactlyAsItsOwnLookupsDo) {
  // A chain of every kind of placement: stretched, anchored to a corner, turned, scaled, off-centre pivots.
  struct Link {
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, scale;
    float rotation;
  };
  const Link chain[] = {
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {540, 960}, {1080, 1920}, {1, 1}, 0},
      {{0, 0}, {1, 1}, {0.5f, 0.5f}, {3, -7}, {-40, -60}, {1, 1}, 0},
      {{1, 0}, {1, 0}, {1, 0}, {-12.5f, 30.25f}, {333.3f, 71.7f}, {0.8f, 1.25f}, 0},
      {{0.1f, 0.2f}, {0.9f, 0.7f}, {0.3f, 0.6f}, {1.5f, -2.5f}, {-11, 13}, {1, 1}, 17},
      {{0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {-1, 1}, -90},
      {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0.1f, 0.2f}, {9.9f, 4.4f}, {2, 0.5f}, 33},
  };
  SceneObject* parent = nullptr;
  std::vector<SceneObject*> objects;
  for (const Link& l : chain) {
    SceneObject* o = SceneObject::Create("Link", parent);
    RectTransform& t = o->Transform();
    t.AnchorMin = l.anchorMin;
    t.AnchorMax = l.anchorMax;
    t.Pivot = l.pivot;
    t.AnchoredPosition = l.anchoredPosition;
    t.SizeDelta = l.sizeDelta;
    t.LocalScale = {l.scale.x, l.scale.y, 1};
    t.LocalRotation = l.rotation;
    objects.push_back(o);
    parent = o;
  }
  // Only the root is asked for its own matrix and rectangle; from here on the loop carries both
  // down by itself.
  Matrix2D world = objects[0]->Transform().WorldMatrix();
  Rect rect = objects[0]->Transform().GetRect();
  for (std::size_t i = 1; i < objects.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "link " << i);
    const RectTransform& t = objects[i]->Transform();
    // The matrix has to be taken before the rectangle is replaced: it needs the parent's
    // rectangle, and one line later `rect` is already this link's own.
    world = world * t.LocalMatrixIn(rect);
    rect = t.GetRectIn(rect);
    // To the bit: the drawing walk hands these down instead of asking each object.
    const Matrix2D expected = t.WorldMatrix();
    // Only the first element names its type; the list takes it from there and the bare braces
    // after it are converted to the same pair.
    for (auto [got, want] : {std::pair{world.a, expected.a},
                             {world.b, expected.b},
                             {world.c, expected.c},
                             {world.d, expected.d},
                             {world.tx, expected.tx},
                             {world.ty, expected.ty}})
      EXPECT_EQ(got, want);
    const Rect own = t.GetRect();
    EXPECT_EQ(rect.x, own.x);
    EXPECT_EQ(rect.y, own.y);
    EXPECT_EQ(rect.width, own.width);
    EXPECT_EQ(rect.height, own.height);
  }
}

TEST_F(RectTransformTest, StretchFollowsTheParentSize) {
  SceneObject* parent = MakeParent();
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().Stretch();
  ExpectNear(child->Transform().Size(), {400, 200});
  // Only the parent is touched, so a child size remembered from the first question would fail
  // here.
  parent->Transform().SizeDelta = {600, 300};
  ExpectNear(child->Transform().Size(), {600, 300});
}

TEST_F(RectTransformTest, SetSizeKeepsAnchorsAndAbsorbsTheDifference) {
  SceneObject* parent = MakeParent();
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().Stretch();
  // The anchors still span the parent, so the size delta has to make up the difference: 100 - 400
  // = -300 and 80 - 200 = -120.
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
  // Scale comes first, then rotation, then the move to the centre: (-50, -25) becomes (-100, -25),
  // turns into (25, -100) and lands on (225, 0).
  ExpectNear(c[0], {225, 0});    // bottom-left: local (-50, -25)
  ExpectNear(c[1], {175, 0});    // top-left: local (-50, 25)
  ExpectNear(c[2], {175, 200});  // top-right: local (50, 25)
  ExpectNear(c[3], {225, 200});  // bottom-right: local (50, -25)
  // The turned box covers 175..225 by 0..200. Without the rotation it would cover 100..300 by
  // 75..125, and both answers would be the other way round.
  EXPECT_TRUE(child->Transform().ContainsWorldPoint({200, 190}));
  EXPECT_FALSE(child->Transform().ContainsWorldPoint({240, 100}));
}

TEST_F(RectTransformTest, SetWorldPositionUnderAScaledParent) {
  SceneObject* parent = MakeParent();
  parent->Transform().LocalScale = {0.5f, 0.5f, 1};
  SceneObject* child = SceneObject::Create("Child", parent);
  child->Transform().SetWorldPosition({250, 150});
  ExpectNear(child->Transform().WorldPosition(), {250, 150});
  // The target is (50, 50) from the parent's centre in the world, and half scale makes that 50 /
  // 0.5 = 100 units in the parent's own space.
  ExpectNear(child->Transform().AnchoredPosition, {100, 100});
}

}  // namespace
