// The theme watcher and the simple themed components: text colour, image colours, slider colours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetTestSupport.h"
#include "core/DaySwitcher.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/ISwitcherDayOrNight.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UISliderControlColor.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace {

// One shared list for all probes, so it shows the order of pushes across components as well as
// their number.
std::vector<std::string> g_pushes;

// Records every theme it is told, tagged with its label.
class ThemedProbe final : public engine::Cloneable<ThemedProbe>, public ISwitcherDayOrNight {
 public:
  explicit ThemedProbe(std::string label = "") : Label(std::move(label)) {}
  // Adds an entry such as "first:day" for each call, repeated themes included.
  void SwitchDayOrNight(bool isDay) override { g_pushes.push_back(Label + (isDay ? ":day" : ":night")); }
  std::string Label;
};

// The alphas differ too, so a component that copied only the red, green and blue would fail.
constexpr engine::Color Day{0.1f, 0.2f, 0.3f, 1};
constexpr engine::Color Night{0.7f, 0.8f, 0.9f, 0.5f};

class ThemeTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // The list is global and would otherwise carry over from the test before.
    g_pushes.clear();
  }
};

// The first push comes on creation, before any frame, and goes to the themed components of the
// watcher's own object in the order they were added.
TEST_F(ThemeTest, WatcherPushesOnCreationToItsOwnThemedComponentsInOrder) {
  DaySwitcher::Create();
  engine::SceneObject* object = Build("Themed", nullptr, [](engine::SceneObject& o) {
    o.AddComponent<ThemedProbe>("first");
    o.AddComponent<UISwitchDayOrNight>();
    // Added after the watcher but still expected in the first push, so that push comes after the
    // whole callback has run.
    o.AddComponent<ThemedProbe>("second");
  });
  Build("Child", object, [](engine::SceneObject& o) { o.AddComponent<ThemedProbe>("child"); });

  EXPECT_EQ(g_pushes, (std::vector<std::string>{"first:day", "second:day"}))
      << "components of child objects are left alone";
  EXPECT_TRUE(object->GetComponent<UISwitchDayOrNight>()->DayOrNight());
  Frames(3);
  EXPECT_EQ(g_pushes.size(), 2u) << "no push while the theme stays";
}

// The switcher only holds a flag. The watcher compares it each frame with the theme it pushed last
// and pushes on a difference.
TEST_F(ThemeTest, FlipReachesTheWatcherAtTheNextFrameAndTwoFlipsPushNothing) {
  DaySwitcher& switcher = DaySwitcher::Create();
  Build("Themed", nullptr, [](engine::SceneObject& o) {
    o.AddComponent<UISwitchDayOrNight>();
    o.AddComponent<ThemedProbe>("probe");
  });
  Frames(1);
  // Drops the push made on creation, so what follows is due to the flips alone.
  g_pushes.clear();

  switcher.IsDay = false;
  EXPECT_TRUE(g_pushes.empty()) << "nothing broadcasts the change";
  Frames(1);
  EXPECT_EQ(g_pushes, std::vector<std::string>{"probe:night"});

  g_pushes.clear();
  switcher.IsDay = true;
  // Both changes fall between two frames, so the watcher sees night again, the theme it already
  // pushed.
  switcher.IsDay = false;
  Frames(2);
  EXPECT_TRUE(g_pushes.empty()) << "the flag equals the state last pushed again";
}

// A hidden watcher does not look at the flag, so the flip goes unnoticed until it is shown.
TEST_F(ThemeTest, HiddenObjectCatchesUpWhenShownAgain) {
  DaySwitcher& switcher = DaySwitcher::Create();
  engine::SceneObject* object = Build("Themed", nullptr, [](engine::SceneObject& o) {
    o.AddComponent<UISwitchDayOrNight>();
    o.AddComponent<ThemedProbe>("probe");
  });
  Frames(1);
  object->SetActive(false);
  g_pushes.clear();
  switcher.IsDay = false;
  Frames(2);
  EXPECT_TRUE(g_pushes.empty());
  object->SetActive(true);
  // No frame has run since SetActive, so the catching up happens as the object is enabled.
  EXPECT_EQ(g_pushes, std::vector<std::string>{"probe:night"});
}

// The watcher's state starts as night, and without a switcher it pushes nothing. Themed components
// built this early keep their own colours until the flag first reads day.
TEST_F(ThemeTest, WatcherBeforeTheSwitcherWaitsForADifference) {
  engine::SceneObject* object = Build("Themed", nullptr, [](engine::SceneObject& o) {
    o.AddComponent<UISwitchDayOrNight>();
    o.AddComponent<ThemedProbe>("probe");
  });
  Frames(2);
  EXPECT_TRUE(g_pushes.empty()) << "no switcher, no push";

  // A switcher that starts as night equals the watcher's initial state: still nothing.
  DaySwitcher& switcher = DaySwitcher::Create();
  // Set before a frame runs, so the watcher never sees the day that a new switcher starts with.
  switcher.IsDay = false;
  Frames(2);
  EXPECT_TRUE(g_pushes.empty());
  EXPECT_FALSE(object->GetComponent<UISwitchDayOrNight>()->DayOrNight());

  switcher.IsDay = true;
  Frames(1);
  EXPECT_EQ(g_pushes, std::vector<std::string>{"probe:day"});
}

// The state is tracked even with nobody to tell: created at night, it must read day one frame
// after the flip.
TEST_F(ThemeTest, WatcherWithoutThemedComponentsOnlyRecordsTheState) {
  DaySwitcher::Create().IsDay = false;
  engine::SceneObject* object =
      Build("Plain", nullptr, [](engine::SceneObject& o) { o.AddComponent<UISwitchDayOrNight>(); });
  DaySwitcher::Instance()->IsDay = true;
  Frames(1);
  EXPECT_TRUE(object->GetComponent<UISwitchDayOrNight>()->DayOrNight());
}

// The creation push reaches UIColorText before it has looked up its text and is dropped. It makes
// up for that on its first frame by applying the theme itself; later changes come through the
// watcher.
TEST_F(ThemeTest, ColorTextIgnoresTheCreationPushThenAppliesTheThemeItself) {
  DaySwitcher& switcher = DaySwitcher::Create();
  switcher.IsDay = false;
  engine::Text* text = nullptr;
  UIColorText* colorText = nullptr;
  Build("Label", nullptr, [&](engine::SceneObject& o) {
    text = o.AddComponent<engine::Text>();
    // A marker that is neither theme colour, so an early colouring would show.
    text->Color = engine::Color::Clear();
    o.AddComponent<UISwitchDayOrNight>();
    colorText = o.AddComponent<UIColorText>();
    colorText->_dayColor = Day;
    colorText->_nightColor = Night;
  });
  EXPECT_EQ(text->Color, engine::Color::Clear()) << "the push on creation comes before the text is looked up";
  EXPECT_EQ(colorText->TextLabel(), nullptr);

  Frames(1);
  // The theme has not changed since creation, so the watcher has nothing to push in this frame;
  // Night comes from the component's own start.
  EXPECT_EQ(text->Color, Night);
  switcher.IsDay = true;
  Frames(1);
  EXPECT_EQ(text->Color, Day);
}

// The lookup finds no Text on the object, and a push afterwards must do nothing rather than use
// the null label.
TEST_F(ThemeTest, ColorTextWithoutATextIgnoresPushes) {
  DaySwitcher::Create();
  UIColorText* colorText = nullptr;
  Build("NoLabel", nullptr, [&](engine::SceneObject& o) { colorText = o.AddComponent<UIColorText>(); });
  Frames(1);
  colorText->SwitchDayOrNight(false);
  EXPECT_EQ(colorText->TextLabel(), nullptr);
}

// There is no watcher on this object, so the first colouring is the component's own, on its first
// frame, and the later ones are direct calls.
TEST_F(ThemeTest, SwitchDayImagesColoursEachLiveImageAndSetColorsWaitsForTheNextSwitch) {
  DaySwitcher::Create();
  engine::SceneObject* holder = Build("Holder", nullptr, [](engine::SceneObject&) {});
  std::vector<engine::Image*> images;
  for (int i = 0; i < 3; ++i) {
    images.push_back(
        engine::SceneObject::Create("Image" + std::to_string(i), holder)->AddComponent<engine::Image>());
  }
  UISwitchDayImages* themed = nullptr;
  Build("Themed", holder, [&](engine::SceneObject& o) {
    themed = o.AddComponent<UISwitchDayImages>();
    themed->_dayColor = Day;
    themed->_nightColor = Night;
    // One entry is empty from the start and images[1] dies just below, so two of the four are
    // live. The last one stands behind both gaps and shows that the loop goes on past them.
    themed->_images = {images[0], nullptr, images[1], images[2]};
  });
  engine::SceneObject::DestroyImmediate(&images[1]->Owner());

  Frames(1);
  EXPECT_EQ(images[0]->Color, Day);
  EXPECT_EQ(images[2]->Color, Day) << "absent and destroyed entries are skipped";

  themed->SwitchDayOrNight(false);
  EXPECT_EQ(images[0]->Color, Night);

  // Only stores the pair for later; the images keep the old night colour until the next switch.
  themed->SetColors(engine::Color::White(), engine::Color::White());
  EXPECT_EQ(images[0]->Color, Night) << "SetColors does not re-colour";
  // The same theme as the last call, yet it must colour again: SwitchDayOrNight does not skip a
  // repeated value.
  themed->SwitchDayOrNight(false);
  EXPECT_EQ(images[0]->Color, engine::Color::White());
}

// The track and the fill share the background colour, while the handle has its own. Colours never
// set are transparent, so a switch before they are filled in hides the slider's images.
TEST_F(ThemeTest, SliderColoursFollowTheThemeAndUnsetColoursAreTransparent) {
  DaySwitcher& switcher = DaySwitcher::Create();
  engine::SceneObject* slider = Build("Slider", nullptr, [](engine::SceneObject&) {});
  auto* track = engine::SceneObject::Create("Background", slider)->AddComponent<engine::Image>();
  auto* fill = engine::SceneObject::Create("Fill", slider)->AddComponent<engine::Image>();
  auto* knob = engine::SceneObject::Create("Handle", slider)->AddComponent<engine::Image>();
  UISliderControlColor* colors = slider->AddComponent<UISliderControlColor>();
  colors->Handle = knob;
  colors->Background = track;
  colors->FullBackground = fill;

  colors->SwitchDayOrNight(true);
  for (engine::Image* image : {track, fill, knob}) EXPECT_EQ(image->Color, engine::Color::Clear());

  colors->ColorBackgroundDay = Day;
  colors->ColorHandleDay = engine::Color::White();
  colors->ColorBackgroundNight = Night;
  colors->ColorHandleNight = engine::Color::Black();
  // The object is already live, so the watcher pushes inside AddComponent. The colours have to be
  // in place before this line, or that push would apply the transparent ones.
  slider->AddComponent<UISwitchDayOrNight>();
  EXPECT_EQ(track->Color, Day) << "a new watcher pushes at once";
  EXPECT_EQ(fill->Color, Day);
  EXPECT_EQ(knob->Color, engine::Color::White());

  switcher.IsDay = false;
  Frames(1);
  EXPECT_EQ(track->Color, Night);
  EXPECT_EQ(fill->Color, Night);
  EXPECT_EQ(knob->Color, engine::Color::Black());
}

}  // namespace
