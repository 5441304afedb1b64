// The grid, the margin panel, the full-screen stretch and the canvas scaling choice.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "engine/sys/Log.h"
#include "gui/widgets/GameScaleFix.h"
#include "gui/widgets/IUIListGridElement.h"
#include "gui/widgets/UIFullScreen.h"
#include "gui/widgets/UIListGridComponent.h"
#include "gui/widgets/UISetSizeComponent.h"

namespace {

// A grid element that places its object, as the list entries do.
class Cell final : public engine::Cloneable<Cell>, public IUIListGridElement {
 public:
  // Left empty because these tests look at nothing but the place the grid gives the cell.
  void Refresh() override {}
  // Both accessors use the local position, so the expected places are measured inside the grid's
  // own rectangle, wherever a scroll has moved it.
  void SetPosition(engine::Vector3 pos) override { Transform().SetLocalPosition(pos); }
  [[nodiscard]] engine::Vector3 GetPosition() const override { return Transform().LocalPosition(); }
};

// One layout and its expected result. `positions` holds one place for each item, in the order the
// items are added, and `height` is what the grid's rectangle must grow or shrink to.
struct GridCase {
  const char* name;
  int items;
  int columns;
  bool center;
  std::vector<engine::Vector2> positions;
  // Rows rounded up, times H: 7 items in 3 columns need 3 rows, so 3 * 400 = 1200, and no items
  // give 0.
  float height;
};

class GridTest : public WidgetTest, public ::testing::WithParamInterface<GridCase> {};

// The cell size is also the step of the grid: the next column is 300 further right and the next
// row 400 further down.
constexpr float W = 300;
constexpr float H = 400;

// Collects the items, refreshes once, then checks three results together: the item places, the
// content scrolled back to its start, and the rectangle's size.
TEST_P(GridTest, PlacesItemsInRowsAndSizesItsRectangle) {
  const GridCase& c = GetParam();
  engine::SceneObject* canvas = MakeCanvas();
  UIListGridComponent* grid = nullptr;
  engine::SceneObject* content = Build("Content", canvas, [&](engine::SceneObject& o) {
    // Pivot and anchors at the top centre make local position 0 mean "top edge on the canvas's
    // top", which is why rows run to negative y and the reset position is plain zero.
    o.Transform().AnchorMin = o.Transform().AnchorMax = o.Transform().Pivot = {0.5f, 1};
    grid = o.AddComponent<UIListGridComponent>();
    grid->_sizeElement = {W, H};
    // Wider than the three columns (3 * 300 = 900) on purpose: the final width has to be this
    // setting, not a sum of the columns.
    grid->_widthComponent = 1000;
    grid->_columns = c.columns;
    // Centring shifts by the column count, not by the items present: with 3 columns the first x is
    // -300 even for a single item, and with 1 column there is no shift.
    grid->_center = c.center;
  });
  content->Transform().SetLocalPosition(engine::Vector3{0, 700, 0});  // scrolled away from the start
  std::vector<Cell*> cells;
  for (int i = 0; i < c.items; ++i) {
    engine::SceneObject* cell = engine::SceneObject::Create("Cell", content);
    // Anchored at the grid's pivot, so a cell stays put when the grid's rectangle changes size.
    cell->Transform().AnchorMin = cell->Transform().AnchorMax = {0.5f, 1};
    cells.push_back(cell->AddComponent<Cell>());
    grid->AddItem(cells.back());
  }
  grid->Refresh();

  // Stops the test here on a mismatch, since the loop below indexes `positions` by cell.
  ASSERT_EQ(cells.size(), c.positions.size());
  for (std::size_t i = 0; i < cells.size(); ++i) {
    EXPECT_EQ(cells[i]->GetPosition().XY(), c.positions[i]) << "item " << i;
  }
  EXPECT_EQ(content->Transform().LocalPosition(), (engine::Vector3{0, 0, 0})) << "back at the start";
  EXPECT_EQ(content->Transform().Size(), (engine::Vector2{1000, c.height}));
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
// Worked example, FiveCentred: item 4 is in row 1, column 1, so x = -300 + 300 = 0 and y = -400.
INSTANTIATE_TEST_SUITE_P(
    Examples, GridTest,
    ::testing::Values(
        GridCase{"FiveCentred", 5, 3, true, {{-300, 0}, {0, 0}, {300, 0}, {-300, -400}, {0, -400}}, 800},
        GridCase{"FiveLeft", 5, 3, false, {{0, 0}, {300, 0}, {600, 0}, {0, -400}, {300, -400}}, 800},
        GridCase{"OneCentred", 1, 3, true, {{-300, 0}}, 400},
        GridCase{"SixFillTwoRows",
                 6,
                 3,
                 false,
                 {{0, 0}, {300, 0}, {600, 0}, {0, -400}, {300, -400}, {600, -400}},
                 800},
        // A part-filled last row is held whole, or a scrolled list would cut it in half.
        GridCase{"SevenHoldTheLastRowWhole",
                 7,
                 3,
                 false,
                 {{0, 0}, {300, 0}, {600, 0}, {0, -400}, {300, -400}, {600, -400}, {0, -800}},
                 1200},
        GridCase{"OneColumnCentredHasNoShift", 2, 1, true, {{0, 0}, {0, -400}}, 800},
        GridCase{"Empty", 0, 3, true, {}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// AddItem only collects; the layout is done by Refresh or by the Debug flag, which works as a
// one-shot button: the next frame lays out and clears it.
TEST_F(WidgetTest, GridMovesNothingUntilRefreshAndDebugLaysOutOnce) {
  MakeCanvas();
  UIListGridComponent* grid = nullptr;
  engine::SceneObject* content = Build("Content", nullptr, [&](engine::SceneObject& o) {
    grid = o.AddComponent<UIListGridComponent>();
    grid->_sizeElement = {W, H};
    grid->_columns = 2;
  });
  Cell* first = engine::SceneObject::Create("A", content)->AddComponent<Cell>();
  Cell* second = engine::SceneObject::Create("B", content)->AddComponent<Cell>();
  // Odd places that no grid cell could have, so an early layout would show.
  first->SetPosition({11, 22, 0});
  second->SetPosition({33, 44, 0});
  grid->AddItem(first);
  grid->AddItem(second);
  Frames(2);
  EXPECT_EQ(second->GetPosition(), (engine::Vector3{33, 44, 0})) << "AddItem alone moves nothing";

  grid->Debug = true;
  Frames(1);
  EXPECT_FALSE(grid->Debug);
  // Item 1 goes to column 1 of row 0: x = 300. The centring flag is not set here, so there is no
  // shift.
  EXPECT_EQ(second->GetPosition(), (engine::Vector3{300, 0, 0}));
}

// A column count of 0 is handled as 1, so the second item lands in the second row at y = -400. The
// error is logged once for the layout, not once per item.
TEST_F(WidgetTest, GridWithNoColumnsLaysOutOneColumnAndSaysSo) {
  MakeCanvas();
  UIListGridComponent* grid = nullptr;
  engine::SceneObject* content = Build("Content", nullptr, [&](engine::SceneObject& o) {
    grid = o.AddComponent<UIListGridComponent>();
    grid->_sizeElement = {W, H};
    grid->_columns = 0;
  });
  Cell* a = engine::SceneObject::Create("A", content)->AddComponent<Cell>();
  Cell* b = engine::SceneObject::Create("B", content)->AddComponent<Cell>();
  grid->AddItem(a);
  grid->AddItem(b);
  grid->Refresh();
  EXPECT_EQ(b->GetPosition(), (engine::Vector3{0, -400, 0}));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 1);
}

// The panel takes the canvas less its margins: 1080 - 40 - 0 = 1040 wide and 1920 - 100 - 60 =
// 1760 tall. It measures again on a timer rather than each frame, so a resize shows up with a
// delay.
TEST_F(WidgetTest, MarginPanelFitsTheCanvasAndFollowsItWithinHalfASecond) {
  engine::SceneObject* canvas = MakeCanvas(1920);
  UISetSizeComponent* panel = nullptr;
  engine::SceneObject* object = Build("Panel", canvas, [&](engine::SceneObject& o) {
    // With the top-left corner as anchor and pivot, the position is the inset from that corner.
    // The expected x of 40 is the value of `Right`, so that field is the gap on the left side
    // here.
    o.Transform().AnchorMin = o.Transform().AnchorMax = o.Transform().Pivot = {0, 1};
    panel = o.AddComponent<UISetSizeComponent>();
    panel->Right = 40;
    panel->Left = 0;
    panel->Up = 100;
    panel->Bottom = 60;
  });
  Frames(1);
  EXPECT_EQ(object->Transform().LocalPosition().XY(), (engine::Vector2{40, -100}));
  EXPECT_EQ(object->Transform().Size(), (engine::Vector2{1040, 1760}));

  engine::Screen::SetSize(1080, 2400);  // a taller phone, or a rotation
  Frames(10, 0.04f);                    // 0.4 s
  EXPECT_EQ(object->Transform().Size().y, 1760) << "not yet half a second";
  // Brings the time since the resize to 13 * 0.04 = 0.52 s, past the half second: 2400 - 160 =
  // 2240.
  Frames(3, 0.04f);
  EXPECT_EQ(object->Transform().Size().y, 2240);

  engine::Screen::SetSize(1080, 2000);
  panel->_debugView = true;
  // A frame of 0.01 s is too short for the timer to come round again, so the new height, 2000 -
  // 160 = 1840, can come only from the flag.
  Frames(1, 0.01f);
  EXPECT_FALSE(panel->_debugView);
  EXPECT_EQ(object->Transform().Size().y, 1840) << "the debug flag re-fits at once";
}

// The axes to stretch and the size expected on a 1080 x 2160 canvas. An axis that is not chosen
// keeps its built length, 200 wide or 300 tall.
struct StretchCase {
  bool vertical;
  bool horizontal;
  engine::Vector2 size;
};

class FullScreenTest : public WidgetTest, public ::testing::WithParamInterface<StretchCase> {};

// The stretch belongs to the first frame. A later change of the screen must leave the size alone,
// unlike the margin panel, which keeps following the canvas.
TEST_P(FullScreenTest, StretchesTheChosenAxesOnce) {
  const StretchCase& c = GetParam();
  engine::SceneObject* canvas = MakeCanvas(2160);
  engine::SceneObject* object = Build("Panel", canvas, [&](engine::SceneObject& o) {
    o.Transform().SetSize(200, 300);
    auto* full = o.AddComponent<UIFullScreen>();
    full->FullVertical = c.vertical;
    full->FullHorizontal = c.horizontal;
  });
  Frames(1);
  EXPECT_EQ(object->Transform().Size(), c.size);
  engine::Screen::SetSize(1080, 1920);
  Frames(2);
  EXPECT_EQ(object->Transform().Size(), c.size) << "not repeated later";
}

INSTANTIATE_TEST_SUITE_P(Axes, FullScreenTest,
                         ::testing::Values(StretchCase{true, true, {1080, 2160}},
                                           StretchCase{true, false, {200, 2160}},
                                           StretchCase{false, true, {1080, 300}},
                                           StretchCase{false, false, {200, 300}}));

// `match` is the value expected afterwards: 1 when the component switches the scaler to follow the
// height, 0.25 when it leaves the scaler as it was.
struct ScaleCase {
  float screenHeight;
  float match;
};

class ScaleFixTest : public WidgetTest, public ::testing::WithParamInterface<ScaleCase> {};

// The limit itself is not "lower": a canvas of exactly 1920 keeps its match.
TEST_P(ScaleFixTest, FollowsTheHeightOnlyOnCanvasesLowerThan1920) {
  const ScaleCase& c = GetParam();
  engine::SceneObject* canvas = MakeCanvas(c.screenHeight);
  // Neither 0 nor 1, so a match left alone can be told from one that was set.
  canvas->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight = 0.25f;
  Build("Fix", canvas, [&](engine::SceneObject& o) {
    o.AddComponent<GameScaleFix>()->_canvas = canvas->GetComponent<engine::Canvas>();
  });
  Frames(1);
  EXPECT_EQ(canvas->GetComponent<engine::CanvasScaler>()->MatchWidthOrHeight, c.match);
}

// With match 0.25 a 1080 x 1440 screen gives a canvas about 1547 high, 1080 x 2400 one about 2270 high.
INSTANTIATE_TEST_SUITE_P(Heights, ScaleFixTest,
                         ::testing::Values(ScaleCase{1440, 1.0f}, ScaleCase{1920, 0.25f},
                                           ScaleCase{2400, 0.25f}));

}  // namespace
