// The window kit's layout containers, measured through the runtime's own rect transforms: what a builder
// asks for (cells in reading order, gaps, padding, the banner's room) is where the pieces end up.
#include "scenes/Layout.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/widgets/WidgetTestSupport.h"
#include "scenes/WindowKit.h"

namespace {

using engine::Rect;
using windowkit::Box;

class LayoutTest : public WidgetTest {
 protected:
  // A parent of `size` at the canvas's centre, and the canvas rectangle of a child given `box`.
  void SetUp() override {
    WidgetTest::SetUp();
    canvas = MakeCanvas();
  }
  engine::SceneObject* Parent(engine::Vector2 size) {
    return windowkit::Node("Parent", canvas, windowkit::Place{{0.5f, 0.5f}, {0, 0}, size});
  }
  static Rect Child(engine::SceneObject* parent, const Box& box) {
    return windowkit::Node("Child", parent, box)->Transform().WorldRect();
  }
  static void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_FLOAT_EQ(r.x, x);
    EXPECT_FLOAT_EQ(r.y, y);
    EXPECT_FLOAT_EQ(r.width, w);
    EXPECT_FLOAT_EQ(r.height, h);
  }
  engine::SceneObject* canvas = nullptr;
};

TEST_F(LayoutTest, AGridSharesItsParentInReadingOrderWithGapsAndInsets) {
  engine::SceneObject* parent = Parent({600, 900});
  const Rect outer = parent->Transform().WorldRect();
  const windowkit::Grid grid{2, 3, {20, 30}, 5};
  std::vector<Rect> cells;
  for (int i = 0; i < 6; ++i) cells.push_back(Child(parent, grid.Cell(i)));
  // Every cell is a sixth of the parent less its share of the gap and its inset.
  for (const Rect& r : cells) {
    EXPECT_FLOAT_EQ(r.width, 300 - 20 - 10);
    EXPECT_FLOAT_EQ(r.height, 300 - 30 - 10);
  }
  // Cell 0 at the top left, cell 1 right of it, cell 2 under cell 0 (canvas y grows upwards).
  EXPECT_FLOAT_EQ(cells[0].x, outer.x + 10 + 5);
  EXPECT_FLOAT_EQ(cells[0].YMax(), outer.YMax() - 15 - 5);
  EXPECT_FLOAT_EQ(cells[1].x - cells[0].XMax(), 20 + 10);
  EXPECT_FLOAT_EQ(cells[1].y, cells[0].y);
  EXPECT_FLOAT_EQ(cells[0].y - cells[2].YMax(), 30 + 10);
  EXPECT_FLOAT_EQ(cells[2].x, cells[0].x);
  EXPECT_FLOAT_EQ(cells[5].XMax(), outer.XMax() - 15);
  EXPECT_FLOAT_EQ(cells[5].y, outer.y + 15 + 5);
}

TEST_F(LayoutTest, AGridLeavesTheRoomAtItsBottomFreeAndSharesTheRest) {
  // Three rows over the 600 units above a strip of 300 kept free, on parents of two heights: the rows take
  // the height the strip leaves, 24 apart.
  for (const float height : {900.0f, 1200.0f}) {
    SCOPED_TRACE(height);
    engine::SceneObject* parent = Parent({600, height});
    const Rect outer = parent->Transform().WorldRect();
    const windowkit::Grid grid{1, 3, {0, 24}, 0, 300};
    const float row = (height - 300) / 3;
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      ExpectRect(Child(parent, grid.Cell(i)), outer.x, outer.YMax() - (i + 1) * row + 12, 600, row - 24);
    }
  }
}

TEST_F(LayoutTest, AGrowingContentBlockKeepsItsTopToTheGroundLineAndItsBottomAboveTheBanner) {
  // On the reference canvas it is as high as asked; a taller canvas adds half its extra height, the half the
  // ground line of the background moves up by.
  for (const float height : {1920.0f, 2520.0f}) {
    SCOPED_TRACE(height);
    engine::SceneObject* parent = Parent({1080, height});
    const Rect outer = parent->Transform().WorldRect();
    const Rect block = Child(parent, windowkit::GrowingContentBlock({1000, 700}));
    ExpectRect(block, outer.x + 40, outer.y + 240, 1000, 700 + (height - 1920) / 2);
    const Rect fixed = Child(parent, windowkit::ContentBlock({1000, 700}).ToBox());
    EXPECT_FLOAT_EQ(block.YMax(), fixed.YMax()) << "the same top as the fixed block";
  }
}

TEST_F(LayoutTest, AFixedGridIsAsBigAsItsCellsAndFillsItsLastRowFromTheLeft) {
  const windowkit::FixedGrid grid{{200, 100}, {10, 20}, 2, 5};
  EXPECT_EQ(grid.Rows(), 3);
  EXPECT_FLOAT_EQ(grid.Size().x, 2 * 200 + 10);
  EXPECT_FLOAT_EQ(grid.Size().y, 3 * 100 + 2 * 20);
  engine::SceneObject* block = Parent(grid.Size());
  const Rect outer = block->Transform().WorldRect();
  std::vector<Rect> cells;
  for (int i = 0; i < grid.count; ++i) cells.push_back(Child(block, grid.Cell(i).ToBox()));
  ExpectRect(cells[0], outer.x, outer.YMax() - 100, 200, 100);
  ExpectRect(cells[1], outer.x + 210, outer.YMax() - 100, 200, 100);
  ExpectRect(cells[2], outer.x, outer.YMax() - 220, 200, 100);
  // The fifth cell starts the third row at the left edge, its bottom on the block's.
  ExpectRect(cells[4], outer.x, outer.y, 200, 100);
}

TEST_F(LayoutTest, PaddingBandsRowsAndTheBannerRoomKeepToTheirEdges) {
  engine::SceneObject* parent = Parent({1000, 2000});
  const Rect outer = parent->Transform().WorldRect();
  // Each side's padding on its own side: a swapped pair would show here.
  ExpectRect(Child(parent, windowkit::Padded({10, 20, 30, 40})), outer.x + 10, outer.y + 20, 1000 - 40,
             2000 - 60);
  ExpectRect(Child(parent, windowkit::Outset(8)), outer.x - 8, outer.y - 8, 1016, 2016);
  ExpectRect(Child(parent, windowkit::Band({0, 0.5f}, {1, 0.75f}, 4)), outer.x + 4, outer.y + 1004, 992, 492);
  ExpectRect(Child(parent, windowkit::AboveBanner(210)), outer.x, outer.y + windowkit::BannerRoom, 1000,
             2000 - 210 - windowkit::BannerRoom);
  ExpectRect(Child(parent, windowkit::CentredColumn(600)), outer.x + 200, outer.y, 600, 2000);
  // A row's pieces by their centres, from either end.
  ExpectRect(Child(parent, windowkit::Row::FromLeft(100, {80, 60}).ToBox()), outer.x + 60, outer.y + 970, 80,
             60);
  ExpectRect(Child(parent, windowkit::Row::FromRight(100, {80, 60}).ToBox()), outer.XMax() - 140,
             outer.y + 970, 80, 60);
  ExpectRect(Child(parent, windowkit::FromTop(50, {400, 100}).ToBox()), outer.x + 300, outer.YMax() - 150,
             400, 100);
}

TEST_F(LayoutTest, TheLinesOfACardKeepToItsTopAndBottomEdgesAndSpreadAroundItsMiddle) {
  engine::SceneObject* parent = Parent({1000, 680});
  const Rect outer = parent->Transform().WorldRect();
  ExpectRect(Child(parent, windowkit::Down(12, {860, 100}).ToBox()), outer.x + 70, outer.YMax() - 112, 860,
             100);
  ExpectRect(Child(parent, windowkit::Down(530, {440, 140}, -235).ToBox()), outer.x + 45, outer.YMax() - 670,
             440, 140);
  ExpectRect(Child(parent, windowkit::Up(20, {225, 215}, 100).ToBox()), outer.x + 487.5f, outer.y + 20, 225,
             215);
  // Under the bottom edge for a negative distance.
  ExpectRect(Child(parent, windowkit::Up(-29, {132, 14}).ToBox()), outer.x + 434, outer.y - 29, 132, 14);
  ExpectRect(Child(parent, windowkit::OnTop(24, {1000, 300}).ToBox()), outer.x, outer.YMax() + 24, 1000, 300);

  // Four pieces 225 wide and 10 apart: the row is centred, the pieces in order from the left.
  const windowkit::Spread four{4, 225, 10};
  EXPECT_FLOAT_EQ(four.Centre(0), -352.5f);
  EXPECT_FLOAT_EQ(four.Centre(3), 352.5f);
  EXPECT_FLOAT_EQ(four.Centre(2) - four.Centre(1), 235);
  const windowkit::Spread two{2, 440, 30};
  EXPECT_FLOAT_EQ(two.Centre(0), -235);
  EXPECT_FLOAT_EQ(two.Centre(1), 235);
  const windowkit::Spread one{1, 300, 10};
  EXPECT_FLOAT_EQ(one.Centre(0), 0);
}

TEST_F(LayoutTest, LinesOfAGrowingBlockSitWhereDownPutsThemAndShareItsGrowth) {
  struct Line {
    float top;
    engine::Vector2 size;
    float share;
    float across;
  };
  // To the top, a third of the way, half way and to the bottom of a block 680 high on the reference canvas.
  const Line lines[] = {{0, {920, 360}, 0, 0},
                        {150, {400, 60}, 1.0f / 3, 50},
                        {390, {560, 110}, 0.5f, 0},
                        {530, {440, 140}, 1, -235}};
  for (const float growth : {0.0f, 300.0f, -56.0f}) {
    engine::SceneObject* parent = Parent({1000, 680 + growth});
    const Rect outer = parent->Transform().WorldRect();
    for (const Line& line : lines) {
      SCOPED_TRACE(testing::Message() << "growth " << growth << ", line at " << line.top);
      const Rect shared =
          Child(parent, windowkit::DownSharing(line.top, line.size, 680, line.share, line.across).ToBox());
      const Rect down = Child(parent, windowkit::Down(line.top, line.size, line.across).ToBox());
      ExpectRect(shared, down.x, down.y - line.share * growth, line.size.x, line.size.y);
    }
    EXPECT_FLOAT_EQ(outer.height, 680 + growth);
  }
}

TEST_F(LayoutTest, ALinePlacedFromAnEdgeTurnsAboutItsCentre) {
  // A button's face is moved back to its rest by its local position, which counts from the button's pivot:
  // a pivot on an edge would leave the face half a button off after the first press.
  engine::SceneObject* parent = Parent({1000, 1160});
  for (const windowkit::Place& place :
       {windowkit::Down(945, {700, 130}), windowkit::Up(30, {400, 120}, -200)}) {
    engine::SceneObject* button = windowkit::Node("Button", parent, place);
    engine::SceneObject* face =
        windowkit::Node("Face", button, windowkit::Place{{0.5f, 0.5f}, {0, 0}, place.size});
    face->Transform().SetLocalPosition({0, -8, 0});
    face->Transform().SetLocalPosition({0, 0, 0});
    const Rect rest = button->Transform().WorldRect();
    ExpectRect(face->Transform().WorldRect(), rest.x, rest.y, rest.width, rest.height);
  }
}

}  // namespace
