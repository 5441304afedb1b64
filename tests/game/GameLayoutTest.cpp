// The layout helpers of the game screen: boxes that fill their parent less margins up to a largest size,
// and flag pictures sized to their own proportions with their frame hugging them.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gfx/Sprite.h"
#include "engine/ui/Image.h"
#include "game/UIFitBox.h"
#include "game/UIFlagFit.h"
#include "game/UIGrowingBand.h"
#include "gui/widgets/WidgetTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

std::shared_ptr<engine::Sprite> SpriteOf(int width, int height) {
  return std::make_shared<engine::Sprite>("flag", std::make_shared<engine::TexturePage>("memory"),
                                          engine::RectInt{0, 0, width, height});
}

class GameLayoutTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    canvas = MakeCanvas();
    parent = SceneObject::Create("Parent", canvas);
    parent->Transform().SetSize(1000, 800);
  }
  SceneObject* canvas = nullptr;
  SceneObject* parent = nullptr;
};

TEST_F(GameLayoutTest, FitBoxTakesTheParentLessMarginsUpToItsLargestSizeAtItsAlignment) {
  const struct {
    const char* name;
    Vector2 max;
    Vector2 alignment;
    engine::Rect expected;  // x, y from the parent's bottom-left, width, height
  } cases[] = {
      {"unbounded", {0, 0}, {0.5f, 0.5f}, {10, 40, 960, 740}},
      {"capped and centred", {600, 500}, {0.5f, 0.5f}, {190, 160, 600, 500}},
      {"capped at the top left", {600, 500}, {0, 1}, {10, 280, 600, 500}},
      {"capped in height only, at the bottom", {0, 300}, {0.5f, 0}, {10, 40, 960, 300}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UIFitBox* box = nullptr;
    Build("Box", parent, [&](SceneObject& o) {
      box = o.AddComponent<UIFitBox>();
      box->Left = 10;
      box->Right = 30;
      box->Top = 20;
      box->Bottom = 40;
      box->MaxSize = c.max;
      box->Alignment = c.alignment;
    });
    Frames(1);
    const engine::Rect world = box->Transform().WorldRect();
    const engine::Rect outer = parent->Transform().WorldRect();
    EXPECT_FLOAT_EQ(world.x - outer.x, c.expected.x);
    EXPECT_FLOAT_EQ(world.y - outer.y, c.expected.y);
    EXPECT_FLOAT_EQ(world.width, c.expected.width);
    EXPECT_FLOAT_EQ(world.height, c.expected.height);
    SceneObject::DestroyImmediate(&box->Owner());
  }
}

TEST_F(GameLayoutTest, FitBoxFollowsItsParentAndNeverGoesNegative) {
  UIFitBox* box = nullptr;
  Build("Box", parent, [&](SceneObject& o) {
    box = o.AddComponent<UIFitBox>();
    box->Top = box->Bottom = 100;
    box->MaxSize = {0, 500};
  });
  Frames(1);
  EXPECT_FLOAT_EQ(box->Transform().Size().y, 500);
  parent->Transform().SetSize(1000, 400);
  Frames(1);
  EXPECT_FLOAT_EQ(box->Transform().Size().y, 200);
  parent->Transform().SetSize(1000, 100);
  Frames(1);
  EXPECT_FLOAT_EQ(box->Transform().Size().y, 0);
}

// A tall screen's question view: a band that keeps its fractions up to the height it was drawn for and then
// shares the extra height by its edges' own shares, and the boxes and flags in it that grow with their parent
// beyond a height while a shorter parent keeps their largest size.
TEST_F(GameLayoutTest, BandsBoxesAndFlagsGrowOnlyBeyondTheHeightTheyWereDrawnFor) {
  UIGrowingBand* band = nullptr;
  UIFitBox* box = nullptr;
  UIFlagFit* fit = nullptr;
  engine::Image* flag = nullptr;
  Build("Band", parent, [&](SceneObject& o) {
    band = o.AddComponent<UIGrowingBand>();
    band->From = 0.25f;
    band->To = 0.75f;
    band->Top = 20;
    band->GrowFrom = 800;
    band->FromShare = 0.1f;
    band->ToShare = 0.6f;
  });
  Build("Box", &band->Owner(), [&](SceneObject& o) {
    box = o.AddComponent<UIFitBox>();
    box->MaxSize = {500, 300};
    box->Growth = {0.5f, 1};
    box->GrowFrom = 380;
  });
  Build("Flag", &band->Owner(), [&](SceneObject& o) {
    flag = o.AddComponent<engine::Image>();
    flag->Sprite = SpriteOf(300, 300);
    fit = o.AddComponent<UIFlagFit>();
    fit->MaxSize = {900, 250};
    fit->Growth = {0, 0.5f};
    fit->GrowFrom = 380;
  });
  const struct {
    float height;      // the parent's
    float lower, top;  // the band's edges from the parent's bottom
    Vector2 box;       // the box's size
    float flag;        // the square flag's side
  } cases[] = {
      {800, 200, 580, {500, 300}, 250},    // as drawn
      {400, 100, 280, {500, 180}, 180},    // shorter: the fractions, the largest sizes
      {1300, 250, 880, {625, 550}, 375},   // taller by 500: the edges move by 50 and 300
      {2000, 320, 1300, {800, 900}, 550},  // taller by 1200: the box as wide as the band
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.height);
    parent->Transform().SetSize(800, c.height);
    Frames(2);
    const engine::Rect outer = parent->Transform().WorldRect();
    const engine::Rect r = band->Transform().WorldRect();
    EXPECT_FLOAT_EQ(r.y - outer.y, c.lower);
    EXPECT_FLOAT_EQ(r.YMax() - outer.y, c.top);
    EXPECT_FLOAT_EQ(r.width, 800);
    EXPECT_FLOAT_EQ(box->Transform().Size().x, c.box.x);
    EXPECT_FLOAT_EQ(box->Transform().Size().y, c.box.y);
    EXPECT_NEAR(flag->Transform().Size().y, c.flag, 0.01f);
  }
}

TEST_F(GameLayoutTest, FlagKeepsItsProportionsAndItsFrameShowsOnlyWithAPicture) {
  engine::Image* flag = nullptr;
  SceneObject* frame = nullptr;
  Build("Flag", parent, [&](SceneObject& o) {
    flag = o.AddComponent<engine::Image>();
    frame = SceneObject::Create("Frame", &o);
    auto* fit = o.AddComponent<UIFlagFit>();
    fit->_frame = frame;
    fit->Padding = 20;
    fit->MaxSize = {900, 0};
  });
  Frames(1);
  EXPECT_FALSE(frame->ActiveSelf()) << "no picture yet";
  const struct {
    int width, height;
    Vector2 size;
  } cases[] = {
      {480, 240, {900, 450}},      // wide: the largest width
      {360, 240, {900, 600}},      // 3:2
      {197, 240, {623.4f, 760}},   // 0.82: as high as the parent allows
      {612, 240, {900, 352.94f}},  // 2.55
  };
  for (const auto& c : cases) {
    flag->Sprite = SpriteOf(c.width, c.height);
    Frames(1);
    SCOPED_TRACE(c.width);
    EXPECT_NEAR(flag->Transform().Size().x, c.size.x, 0.5f);
    EXPECT_NEAR(flag->Transform().Size().y, c.size.y, 0.5f);
    EXPECT_TRUE(frame->ActiveSelf());
  }
  parent->Transform().SetSize(500, 300);
  Frames(1);
  EXPECT_NEAR(flag->Transform().Size().x, 460, 0.5f) << "refits when the parent changes";
  EXPECT_NEAR(flag->Transform().Size().y, 180.4f, 0.5f);
  flag->SetEnabled(false);
  Frames(1);
  EXPECT_FALSE(frame->ActiveSelf()) << "a switched-off picture takes its frame along";
  flag->SetEnabled(true);
  flag->Sprite = nullptr;
  Frames(1);
  EXPECT_FALSE(frame->ActiveSelf());
}

}  // namespace
