/*
 * Checks a slider from both sides: pointer events and setters change its value, and the value in
 * turn places the fill and the knob. The fixture's callback records the reported values, so tests
 * can tell a silent change from a reported one. A position maps to a value by its share of the 400
 * unit slide area, scaled to the range between MinValue and MaxValue.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"
#include "engine/ui/Slider.h"

using namespace engine;

namespace {

// A slider 400 units wide centred at (540, 500): its slide area runs from x 340 to x 740.
class SliderTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    SceneObject* canvas = MakeCanvas();
    root = MakeBox("Slider", canvas, {540, 500}, {400, 40});
    SceneObject* fillArea = SceneObject::Create("FillArea", root);
    fillArea->Transform().Stretch();
    fill = SceneObject::Create("Fill", fillArea);
    fill->Transform().Stretch();
    fill->AddComponent<Image>();
    SceneObject* handleArea = SceneObject::Create("HandleArea", root);
    handleArea->Transform().Stretch();
    handle = SceneObject::Create("Handle", handleArea);
    // Anchored to the left edge over the full height, with a fixed width of 40; the knob keeps
    // that width while the slider moves it along the area.
    handle->Transform().AnchorMin = {0, 0};
    handle->Transform().AnchorMax = {0, 1};
    handle->Transform().SizeDelta = {40, 0};
    handle->AddComponent<Image>();
    slider = root->AddComponent<Slider>();
    slider->FillRect = fill;
    slider->HandleRect = handle;
    slider->OnValueChanged = [this](float v) { reported.push_back(v); };
  }
  SceneObject* root = nullptr;
  SceneObject* fill = nullptr;
  SceneObject* handle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> reported;
};

TEST_F(SliderTest, PressingSetsTheValueFromThePointerAlongTheSlideArea) {
  struct Case {
    float x;
    float expected;
  };
  const Case cases[] = {{340, 0}, {440, 0.25f}, {640, 0.75f}, {740, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    // Puts the knob at x 540, covering 520 to 560, so that each press lands beside it and has to
    // make the value jump: at 440 that is (440 - 340) / 400 = 0.25.
    slider->SetValueWithoutNotify(0.5f);
    EventSystem::PointerDown(Px(c.x, 500));
    EventSystem::PointerUp(Px(c.x, 500));
    EXPECT_NEAR(slider->Value(), c.expected, 1e-4f);
  }
}

TEST_F(SliderTest, DraggingFollowsThePointerFromThePressWithoutAThreshold) {
  slider->MinValue = 0;
  slider->MaxValue = 10;
  EventSystem::PointerDown(Px(340, 500));
  EventSystem::PointerMove(Px(342, 500));  // below the drag threshold, still moves the slider
  // 2 of 400 units on a range of 10.
  EXPECT_NEAR(slider->Value(), 0.05f, 1e-4f);
  EventSystem::PointerMove(Px(540, 900));  // off the slider vertically: only x counts
  EXPECT_NEAR(slider->Value(), 5, 1e-4f);
  EventSystem::PointerMove(Px(1000, 500));  // past the end
  EXPECT_NEAR(slider->Value(), 10, 1e-4f);
  EventSystem::PointerUp(Px(1000, 500));
  // Three reports for one press and three moves: the press at 340 finds the value already at 0,
  // and the release changes nothing.
  ASSERT_EQ(reported.size(), 3u);
  EXPECT_NEAR(reported[0], 0.05f, 1e-4f);
  EXPECT_NEAR(reported[1], 5, 1e-4f);
  EXPECT_NEAR(reported[2], 10, 1e-4f);
}

TEST_F(SliderTest, GrabbingTheKnobKeepsItUnderTheFinger) {
  slider->SetValue(0.5f);  // knob centre at x 540
  // SetValue above was itself reported; without this the check for an untouched value would fail.
  reported.clear();
  EventSystem::PointerDown(Px(550, 500));  // 10 right of the centre, on the knob
  EXPECT_NEAR(slider->Value(), 0.5f, 1e-4f);
  EXPECT_TRUE(reported.empty());
  EventSystem::PointerMove(Px(650, 500));
  // The 10 units between finger and knob centre are kept through the drag: 650 - 10 = 640, and 300
  // / 400 is 0.75. Without the offset it would be 0.775.
  EXPECT_NEAR(slider->Value(), 0.75f, 1e-4f);
  EventSystem::PointerUp(Px(650, 500));
}

TEST_F(SliderTest, ValueIsClampedRoundedAndReportedOnlyOnChange) {
  slider->MinValue = 1;
  slider->MaxValue = 5;
  slider->WholeNumbers = true;
  slider->SetValue(2.6f);
  EXPECT_EQ(slider->Value(), 3);
  slider->SetValue(3.2f);  // rounds to the same value: no report
  slider->SetValue(99);
  EXPECT_EQ(slider->Value(), 5);
  slider->SetValueWithoutNotify(1);
  EXPECT_EQ(slider->Value(), 1);
  // 2.6 gives 3, 3.2 rounds to 3 again, 99 is held at 5, and the last change is the silent one.
  EXPECT_EQ(reported, (std::vector<float>{3, 5}));
}

TEST_F(SliderTest, FillAndKnobFollowTheValue) {
  slider->SetValue(0.25f);
  EXPECT_NEAR(fill->Transform().WorldRect().x, 340, 1e-3f);
  // A quarter of the 400 units, growing from the left end at 340; the knob's centre sits where the
  // fill ends.
  EXPECT_NEAR(fill->Transform().WorldRect().width, 100, 1e-3f);
  EXPECT_NEAR(handle->Transform().WorldPosition().x, 440, 1e-3f);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->Interactable = false;
  // On a working slider this press would give 0.9.
  EventSystem::PointerDown(Px(700, 500));
  EventSystem::PointerUp(Px(700, 500));
  EXPECT_EQ(slider->Value(), 0);
}

TEST_F(SliderTest, AClonePointsAtItsOwnFillAndKnob) {
  SceneObject* copy = SceneObject::Instantiate(*root, root->Parent());
  auto* copySlider = copy->GetComponent<Slider>();
  ASSERT_NE(copySlider, nullptr);
  // Both references must lead into the copy's own children, or moving the copy would shift the
  // original's fill and knob.
  EXPECT_EQ(copySlider->FillRect.Get(), copy->Find("FillArea/Fill"));
  EXPECT_EQ(copySlider->HandleRect.Get(), copy->Find("HandleArea/Handle"));
}

}  // namespace
