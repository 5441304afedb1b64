/*
 * Checks the geometry that fills, slices and fits a picture: meshes are built straight from two
 * fixed rectangles, and their area, corners and texture coordinates are compared with values
 * worked out by hand. Local rectangles have y up while page rectangles have y down, so the bottom
 * of a shape shows the higher page rows. The fill tests pair the area with point probes, because
 * an area alone cannot tell the left half from the right. The last tests go through an Image
 * component in a scene, to see that it takes its sprite's size, page and borders over to the
 * transform and the mesh.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiTestSupport.h"
#include "engine/ui/ImageGeometry.h"

using namespace engine;

namespace {

const Rect Box{-100, -50, 200, 100};  // local rectangle around the pivot
const Rect Uv{10, 20, 40, 20};        // sprite pixels on its page

// Tries the triangles one by one: p is within a triangle when it lies on the same side of its
// three edges. Either winding is accepted, and a point exactly on an edge counts as inside, so the
// probe points below are kept away from the fill's boundary.
bool Inside(const Mesh& mesh, Vector2 p) {
  // Adding 2 to i, rather than taking 2 from the unsigned size, keeps an empty mesh from wrapping
  // round to a huge count; it simply gives false.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const Vector2 a = mesh.vertices[mesh.indices[i]].position;
    const Vector2 b = mesh.vertices[mesh.indices[i + 1]].position;
    const Vector2 c = mesh.vertices[mesh.indices[i + 2]].position;
    // Cross product of o-u and o-v: its sign tells on which side of the line from o to u the point
    // v lies.
    auto side = [](Vector2 o, Vector2 u, Vector2 v) {
      return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
    };
    const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    const bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    if (!(neg && pos)) return true;
  }
  return false;
}

struct FillCase {
  const char* name;
  FillMethod method;
  // Its meaning depends on the method. In the cases below 0 is the left and 1 the right for
  // Horizontal, 0 the bottom and 1 the top for Vertical, and 0 the bottom, 1 the right and 2 the
  // top for Radial360.
  int origin;
  float amount;
  bool clockwise;
  // Amount times the whole holds for the radial cases only because they sweep whole quarters from
  // the middle of a side, and each quarter of the rectangle is 5000.
  float expectedArea;
  Vector2 filledPoint;  // inside the filled part
  Vector2 emptyPoint;   // outside it
};

TEST(ImageGeometry, FillsCoverThePartAskedFor) {
  const float full = 200 * 100;
  // The probes follow from the sweep. A quarter horizontal fill covers x from -100 to -50, so -80
  // is in and -40 is out. Three quarters clockwise from the right pass the bottom, the left and
  // the top, which leaves the upper right quarter with (50, 25) empty.
  const FillCase cases[] = {
      {"horizontal from the left", FillMethod::Horizontal, 0, 0.25f, true, full * 0.25f, {-80, 0}, {-40, 0}},
      {"horizontal from the right", FillMethod::Horizontal, 1, 0.25f, true, full * 0.25f, {80, 0}, {40, 0}},
      {"vertical from the bottom", FillMethod::Vertical, 0, 0.3f, true, full * 0.3f, {0, -40}, {0, 0}},
      {"vertical from the top", FillMethod::Vertical, 1, 0.3f, true, full * 0.3f, {0, 40}, {0, 0}},
      {"radial half from the top clockwise",
       FillMethod::Radial360,
       2,
       0.5f,
       true,
       full * 0.5f,
       {50, 0},
       {-50, 0}},
      {"radial half from the top anticlockwise",
       FillMethod::Radial360,
       2,
       0.5f,
       false,
       full * 0.5f,
       {-50, 0},
       {50, 0}},
      {"radial quarter from the bottom clockwise",
       FillMethod::Radial360,
       0,
       0.25f,
       true,
       full * 0.25f,
       {-50, -25},
       {50, -25}},
      {"radial three quarters from the right",
       FillMethod::Radial360,
       1,
       0.75f,
       true,
       full * 0.75f,
       {-50, 25},
       {50, 25}},
      {"nothing", FillMethod::Radial360, 0, 0, true, 0, {1000, 1000}, {0, 0}},
      {"all", FillMethod::Radial360, 0, 1, true, full, {99, 49}, {1000, 1000}},
      {"over one is all", FillMethod::Horizontal, 0, 1.5f, true, full, {99, 0}, {1000, 1000}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Mesh mesh;
    BuildFilled(mesh, Box, Uv, c.method, c.origin, c.amount, c.clockwise, Color::White());
    EXPECT_NEAR(MeshArea(mesh), c.expectedArea, 1.0f);
    // With nothing filled there is no point to look for; that row's filledPoint is never read.
    if (c.expectedArea > 0) {
      EXPECT_TRUE(Inside(mesh, c.filledPoint));
    }
    EXPECT_FALSE(Inside(mesh, c.emptyPoint));
  }
}

TEST(ImageGeometry, RadialFillAreaGrowsWithTheAmountOnANonSquareRectangle) {
  // Angles are swept evenly, so on a 2:1 rectangle a sector's area is not the amount times the whole; it
  // must still grow steadily and end at the whole.
  float last = 0;
  // Starts at 1 so that the first area already has to exceed zero. At 0.05 the sweep is 18
  // degrees, a triangle of about 406 along the bottom edge, where an even share would be 1000.
  for (int i = 1; i <= 20; ++i) {
    Mesh mesh;
    BuildFilled(mesh, Box, Uv, FillMethod::Radial360, 0, i / 20.0f, true, Color::White());
    const float area = MeshArea(mesh);
    EXPECT_GT(area, last) << i;
    last = area;
  }
  EXPECT_NEAR(last, 200 * 100, 1.0f);
}

TEST(ImageGeometry, FilledTextureCoordinatesFollowThePosition) {
  Mesh mesh;
  BuildFilled(mesh, Box, Uv, FillMethod::Vertical, 0, 0.5f, true, Color::White());
  ASSERT_EQ(mesh.vertices.size(), 4u);
  // The bottom half of the picture: the lower rows of its page rectangle (y from 30 to 40).
  for (const auto& v : mesh.vertices) {
    // The quad runs from y -50 to 0. Anything under -49 is therefore its lower edge, at page row
    // 40, and the rest its upper edge, halfway up the picture at row 30.
    EXPECT_NEAR(v.uv.y, v.position.y < -49 ? 40 : 30, 1e-4f);
  }
}

TEST(ImageGeometry, SlicedCornersKeepTheirSize) {
  Mesh mesh;
  BuildSliced(mesh, Box, Uv, {8, 4, 8, 4}, Color::White());
  // Nine quads of two triangles each.
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  EXPECT_NEAR(MeshArea(mesh), 200 * 100, 1e-2f);
  // The bottom-left corner quad: 8 x 4 units showing the 8 x 4 pixels at the page's (10, 36).
  const MeshVertex& bl = mesh.vertices[0];
  const MeshVertex& tr = mesh.vertices[2];
  EXPECT_NEAR(bl.position.x, -100, 1e-4f);
  EXPECT_NEAR(tr.position.x, -92, 1e-4f);
  EXPECT_NEAR(tr.position.y, -46, 1e-4f);
  EXPECT_NEAR(bl.uv.x, 10, 1e-4f);
  EXPECT_NEAR(bl.uv.y, 40, 1e-4f);
  EXPECT_NEAR(tr.uv.x, 18, 1e-4f);
  EXPECT_NEAR(tr.uv.y, 36, 1e-4f);
}

TEST(ImageGeometry, SlicedBordersShrinkWhenTheRectangleIsSmall) {
  Mesh mesh;
  // The side borders need 20 units in a rectangle 10 wide. Unshrunk, the left one would end at x
  // 10 and the right one begin at x 0, each lying over the other.
  BuildSliced(mesh, {0, 0, 10, 100}, Uv, {10, 0, 10, 0}, Color::White());
  EXPECT_NEAR(MeshArea(mesh), 10 * 100, 1e-2f);
  for (const auto& v : mesh.vertices) {
    EXPECT_GE(v.position.x, -1e-4f);
    EXPECT_LE(v.position.x, 10 + 1e-4f);
  }
}

TEST(ImageGeometry, PreserveAspectFitsInsideAndFollowsThePivot) {
  const Rect wide{0, 0, 200, 100};
  // The smaller of the two scales wins: 200/50 is 4 and 100/50 is 2, so the picture becomes 100 x
  // 100. The pivot then shares out the 100 units left over, half of them giving x 50.
  const Rect centred = PreserveAspectRect(wide, {50, 50}, {0.5f, 0.5f});
  EXPECT_EQ(centred, (Rect{50, 0, 100, 100}));
  const Rect left = PreserveAspectRect(wide, {50, 50}, {0, 0.5f});
  EXPECT_EQ(left, (Rect{0, 0, 100, 100}));
  // Here the width limits: 100/40 is 2.5, giving 100 x 50, and a pivot of 1 puts all 250 spare
  // units below.
  const Rect tall = PreserveAspectRect({0, 0, 100, 300}, {40, 20}, {0.5f, 1});
  EXPECT_EQ(tall, (Rect{0, 250, 100, 50}));
}

class ImageTest : public UiTest {};

TEST_F(ImageTest, SetNativeSizeTakesTheSpriteSize) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* o = MakeBox("Image", canvas, {500, 500}, {10, 10});
  auto* image = o->GetComponent<Image>();
  image->SetNativeSize();  // no sprite: nothing changes
  EXPECT_EQ(o->Transform().Size(), (Vector2{10, 10}));
  // The sprite has no page, so the size can come only from its pixel rectangle.
  image->Sprite = std::make_shared<Sprite>("s", nullptr, RectInt{0, 0, 64, 32});
  image->SetNativeSize();
  EXPECT_EQ(o->Transform().Size(), (Vector2{64, 32}));
}

TEST_F(ImageTest, MeshUsesTheSpritePageAndTheSlicedBorders) {
  SceneObject* canvas = MakeCanvas();
  SceneObject* o = MakeBox("Image", canvas, {500, 500}, {100, 100});
  auto* image = o->GetComponent<Image>();
  auto page = std::make_shared<TexturePage>("unused.png");
  image->Sprite = std::make_shared<Sprite>("s", page, RectInt{0, 0, 30, 30}, Vector4Border{10, 10, 10, 10});
  image->Type = ImageType::Sliced;
  Mesh mesh;
  image->PopulateMesh(mesh, {});
  EXPECT_EQ(mesh.texture, page.get());
  EXPECT_EQ(mesh.indices.size(), 9u * 6u);
  // Emptied so that the count below is the Simple picture's alone: one quad, although the sprite
  // still has borders.
  mesh.Clear();
  image->Type = ImageType::Simple;
  image->PopulateMesh(mesh, {});
  EXPECT_EQ(mesh.indices.size(), 6u);
}

}  // namespace
