// Headless renders of the widgets, written to PNG to be looked at (test-output/widgets/ under the build
// folder) and checked for what must be visible: a test screen with a raised and a pressed button, a star
// row and a slider, by day and by night, and every window's background by day and by night.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "TestOutput.h"
#include "WidgetTestSupport.h"
#include "core/DaySwitcher.h"
#include "core/Palette.h"
#include "core/TheGame.h"
#include "engine/io/Resources.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gui/widgets/BackgroundConstruct.h"
#include "gui/widgets/BackgroundData.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/widgets/UISliderControlColor.h"
#include "gui/widgets/UIStars.h"
#include "gui/widgets/UISwitchDayImages.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// The art's palette, day and night.
constexpr Color PrimaryDay = art::Primary.day;
// The expected colours come from the same palette constants that the helpers put into the widgets,
// so a change of palette needs no change in the checks.
constexpr Color PrimaryNight = art::Primary.night;
constexpr Color TextOnAccentDay = art::TextOnAccent.day;
constexpr Color TextOnAccentNight = art::TextOnAccent.night;
constexpr Color StarOnDay = art::StarOn.day;
constexpr Color StarOnNight = art::StarOn.night;
constexpr Color StarOffDay = art::StarOff.day;
constexpr Color StarOffNight = art::StarOff.night;
constexpr Color AccentDay = art::Accent.day;
constexpr Color AccentNight = art::Accent.night;

// Each id is passed to SetBackground and also becomes part of a file name, so it has to be valid
// there. Eleven ids by day and by night give 22 pictures.
const char* const kIds[] = {"menu", "1", "2", "3", "4", "5", "6", "game", "gameWinOrLose", "setting", "app"};

// A 540 x 960 surface (one pixel, two canvas units); canvas point (x, y), y up, is pixel (x / 2, (1920 - y) /
// 2).
class WidgetRenderTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::EventSystem::Reset();
    switcher = &DaySwitcher::Create();
    TheGame::AddComponent<BackgroundData>();
  }
  void TearDown() override {
    // The test screen leaves its pointer down on purpose, so the press has to be cleared here
    // before another test starts.
    engine::EventSystem::Reset();
    WidgetTest::TearDown();
  }
  static std::filesystem::path OutputDir() { return TestOutputDir("widgets"); }
  // Holds only for a canvas 1920 high on the 540 x 960 surface. Canvas point (540, 150) is pixel
  // (270, 885), for example. The test with other heights reads its pixels directly.
  static engine::Pixel At(engine::OffscreenTarget& target, float x, float y) {
    return target.At(static_cast<int>(x / 2), static_cast<int>((1920 - y) / 2));
  }
  // The tolerance is in steps of 0 to 255 for each channel, while `c` holds 0 to 1. Alpha is not
  // compared.
  static void ExpectNear(engine::Pixel p, Color c, const char* what, int tolerance = 6) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(p.r, c.r * 255, tolerance);
    EXPECT_NEAR(p.g, c.g * 255, tolerance);
    EXPECT_NEAR(p.b, c.b * 255, tolerance);
  }
  // The sum of the three channels, from 0 for black to 765 for white; the limits in the tests
  // below are on this scale.
  static int Brightness(engine::Pixel p) { return p.r + p.g + p.b; }

  // The background view on a canvas of its own, laid out as the pictures expect, with its entry point and
  // theme watcher.
  UINewBackground* MakeBackground(float screenHeight) {
    // MakeCanvas also sets the screen size, to 1080 by the given height, so a test that wants the
    // smaller surface size must set it after its last canvas is made.
    SceneObject* canvas = MakeCanvas(screenHeight, "BackgroundCanvas");
    UINewBackground* view = nullptr;
    Build("Background", canvas, [&](SceneObject& o) {
      o.Transform().Stretch();
      o.Transform().Pivot = {0.5f, 1};
      // Makes a layer held at the top centre of the view. Both anchors are the same point, so the
      // layer keeps a size of its own, and the pivot decides which of its edges lies on its
      // position: the top for Back, the bottom for Front.
      auto layer = [&o](const char* name, Vector2 pivot) {
        SceneObject* l = SceneObject::Create(name, &o);
        l->Transform().AnchorMin = l->Transform().AnchorMax = {0.5f, 1};
        l->Transform().Pivot = pivot;
        return l->AddComponent<engine::Image>();
      };
      // Created before the two pictures, so it is the first sibling and they lie over it.
      engine::Image* color = layer("Color", {0.5f, 1});
      // Replaces the top-centre anchors from the helper: the plain colour has to fill the whole
      // view, also where no picture reaches.
      color->Owner().Transform().Stretch();
      view = o.AddComponent<UINewBackground>();
      view->ColorBackgroundImage = color;
      view->BackgroundBackImage = layer("Back", {0.5f, 1});
      view->BackgroundFrontImage = layer("Front", {0.5f, 0});
      view->_canvas = canvas->GetComponent<engine::Canvas>();
      o.AddComponent<UISwitchDayOrNight>();
    });
    // Built after the view because it needs the pointer. The tests call the static SetBackground,
    // which reaches the view through this component.
    Build("Construct", canvas,
          [&](SceneObject& o) { o.AddComponent<BackgroundConstruct>()->NewBackground = view; });
    return view;
  }

  // Gives `object` a watcher and day and night colours for `images`.
  static void Theme(SceneObject& object, std::vector<engine::Handle<engine::Image>> images, Color day,
                    Color night) {
    auto* themed = object.AddComponent<UISwitchDayImages>();
    themed->_dayColor = day;
    themed->_nightColor = night;
    themed->_images = std::move(images);
    // Added last, so the colours and images are already set whenever the watcher first hands over
    // the theme.
    object.AddComponent<UISwitchDayOrNight>();
  }

  // A pill button whose face carries the drop shadow, the press overlay and a label.
  UIButton* MakeButton(SceneObject* parent, const char* label, Vector2 centre) {
    UIButton* button = nullptr;
    Build(label, parent, [&](SceneObject& o) {
      // With both anchors at the bottom left and a world position, `centre` is a canvas point with
      // y upwards, the same system that At() takes.
      o.Transform().AnchorMin = o.Transform().AnchorMax = {0, 0};
      o.Transform().SetSize(640, 150);
      o.Transform().SetWorldPosition(centre);
      o.AddComponent<engine::Image>()->Color = Color::Clear();
      SceneObject* face = SceneObject::Create("Face", &o);
      face->Transform().SetSize(640, 150);
      auto* faceImage = face->AddComponent<engine::Image>();
      faceImage->Sprite = engine::Resources::LoadSprite("Sprites/UI/button_pill");
      faceImage->Type = engine::ImageType::Sliced;
      auto* shadow = face->AddComponent<engine::Shadow>();
      shadow->EffectDistance = {10, -10};
      shadow->EffectColor = Color(0.114f, 0.208f, 0.341f, 0.35f);
      auto* press = face->AddComponent<UIButtonShadow>();
      // The raised offset is given twice, here and as the drop shadow's distance, and the two have
      // to agree: this is what the companion returns to after a press.
      press->_buttonUpSetting = {10, -10};
      Theme(*face, {faceImage}, PrimaryDay, PrimaryNight);
      SceneObject* overlay = SceneObject::Create("Overlay", face);
      overlay->Transform().Stretch();
      auto* overlayImage = overlay->AddComponent<engine::Image>();
      // The same sliced sprite stretched over the face gives the overlay the pill's outline, so no
      // lighter rectangle shows at the round ends.
      overlayImage->Sprite = faceImage->Sprite;
      overlayImage->Type = engine::ImageType::Sliced;
      face->AddComponent<UIButtonPushEffect>()->_pushImage = overlayImage;
      SceneObject* text = SceneObject::Create("Label", face);
      text->Transform().Stretch();
      auto* t = text->AddComponent<engine::Text>();
      t->SetText(label);
      t->FontSize = 64;
      t->Alignment = engine::TextAnchor::MiddleCenter;
      // The label is stretched over the whole face; with this off it does not catch the press
      // itself.
      t->RaycastTarget = false;
      auto* colorText = text->AddComponent<UIColorText>();
      colorText->_dayColor = TextOnAccentDay;
      colorText->_nightColor = TextOnAccentNight;
      // The text needs a watcher of its own beside the one that Theme gives the face.
      text->AddComponent<UISwitchDayOrNight>();
      button = o.AddComponent<UIButton>();
    });
    return button;
  }

  UIStars* MakeStars(SceneObject* parent, Vector2 centre) {
    UIStars* stars = nullptr;
    Build("Stars", parent, [&](SceneObject& o) {
      o.Transform().AnchorMin = o.Transform().AnchorMax = {0, 0};
      o.Transform().SetSize(300, 80);
      o.Transform().SetWorldPosition(centre);
      SceneObject* star = SceneObject::Create("Star", &o);
      auto* image = star->AddComponent<engine::Image>();
      image->Sprite = engine::Resources::LoadSprite("Sprites/UI/star");
      image->SetNativeSize();
      image->RaycastTarget = false;
      stars = o.AddComponent<UIStars>();
      stars->_imageStar = image;
      stars->_isHorizontal = true;
      // The plain day and night colours are those of an unlit star; the two "Active" fields below
      // hold the lit ones.
      stars->_dayColor = StarOffDay;
      stars->_nightColor = StarOffNight;
      stars->_colorStarActiveDay = StarOnDay;
      stars->_colorStarActiveNight = StarOnNight;
      o.AddComponent<UISwitchDayOrNight>();
    });
    // The row is made to its full length before part of it is lit: two of three stars leave one in
    // the unlit colour to check.
    stars->SetMaxStars(3);
    stars->SetActiveStars(2);
    return stars;
  }

  engine::Slider* MakeSlider(SceneObject* parent, Vector2 centre) {
    engine::Slider* slider = nullptr;
    Build("Slider", parent, [&](SceneObject& o) {
      o.Transform().AnchorMin = o.Transform().AnchorMax = {0, 0};
      o.Transform().SetSize(640, 72);
      o.Transform().SetWorldPosition(centre);
      auto sliced = [](SceneObject& at, const char* sprite) {
        auto* image = at.AddComponent<engine::Image>();
        image->Sprite = engine::Resources::LoadSprite(sprite);
        image->Type = engine::ImageType::Sliced;
        return image;
      };
      SceneObject* track = SceneObject::Create("Background", &o);
      track->Transform().Stretch();
      // Stretched to the parent less 36 units of height, so the bar is 72 - 36 = 36 high and
      // centred, half the height of the knob.
      track->Transform().SizeDelta = {0, -36};
      engine::Image* trackImage = sliced(*track, "Sprites/UI/slider_track");
      // Fill and knob share this parent, so both are measured over the same 640 units of width.
      SceneObject* area = SceneObject::Create("Area", &o);
      area->Transform().Stretch();
      area->Transform().SizeDelta = {0, -36};
      SceneObject* fill = SceneObject::Create("Fill", area);
      fill->Transform().Stretch();
      engine::Image* fillImage = sliced(*fill, "Sprites/UI/slider_fill");
      SceneObject* knob = SceneObject::Create("Handle", area);
      // Both anchors lie on the middle of the left edge, which keeps the knob at its own 72 x 72;
      // the slider then moves it along the area.
      knob->Transform().AnchorMin = {0, 0.5f};
      knob->Transform().AnchorMax = {0, 0.5f};
      knob->Transform().SizeDelta = {72, 72};
      auto* knobImage = knob->AddComponent<engine::Image>();
      knobImage->Sprite = engine::Resources::LoadSprite("Sprites/UI/slider_knob");
      slider = o.AddComponent<engine::Slider>();
      slider->FillRect = fill;
      slider->HandleRect = knob;
      auto* colors = o.AddComponent<UISliderControlColor>();
      colors->Handle = knobImage;
      colors->Background = trackImage;
      colors->FullBackground = fillImage;
      colors->ColorBackgroundDay = PrimaryDay;
      colors->ColorHandleDay = AccentDay;
      colors->ColorBackgroundNight = PrimaryNight;
      colors->ColorHandleNight = AccentNight;
      o.AddComponent<UISwitchDayOrNight>();
    });
    // The slider runs from x = 220 to 860, so 0.6 puts the knob at 220 + 384 = 604, where the test
    // looks for it.
    slider->SetValue(0.6f);
    return slider;
  }

  DaySwitcher* switcher = nullptr;
};

TEST_F(WidgetRenderTest, TestScreenWithButtonsStarsAndASliderByDayAndByNight) {
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  MakeBackground(1920);
  SceneObject* ui = MakeCanvas(1920, "Ui");
  // Puts the widgets above the background, which is on a canvas of its own with the order left as
  // it was created.
  ui->GetComponent<engine::Canvas>()->SortingOrder = 1;
  // Canvas size and surface: the test screen keeps 1080 x 1920 canvas units over 540 x 960 pixels.
  engine::Screen::SetSize(540, 960);
  MakeStars(ui, {540, 820});
  MakeButton(ui, "Raised", {540, 640});
  MakeButton(ui, "Pressed", {540, 440});
  MakeSlider(ui, {540, 250});
  Frames(1);
  BackgroundConstruct::SetBackground("menu");
  // Pointer positions count y from the top while the button was placed with y from the bottom,
  // hence 1920 - 440 = 1480. There is no release, so this button stays pressed through both
  // passes.
  engine::EventSystem::InjectPointerDown({540, 1920 - 440}, 0, engine::PointerSpace::Canvas);
  Frames(1);

  for (const bool day : {true, false}) {
    switcher->IsDay = day;
    // The watchers pass the new theme on during a frame; drawing straight after the switch would
    // show the previous colours.
    Frames(1);
    target.Draw();
    const std::string name = std::string("screen_") + (day ? "day" : "night") + ".png";
    ASSERT_TRUE(target.SavePng((OutputDir() / name).string()));
    SCOPED_TRACE(name);

    // The point lies 200 left of and 40 above the centre, inside the face (half height 75) but
    // clear of the label in its middle.
    ExpectNear(At(target, 540 - 200, 640 + 40), day ? PrimaryDay : PrimaryNight, "raised face");
    EXPECT_GT(Brightness(At(target, 540 - 200, 440 + 40)), Brightness(At(target, 540 - 200, 640 + 40)) + 30)
        << "the pressed face is lighter under its overlay";
    // The raised face's shadow shows just below it; the pressed face hides its collapsed shadow and the
    // ground shows below it.
    const int ground = Brightness(At(target, 540, 150));
    // The raised face ends at y = 565 and its shadow reaches 10 further, to 555, so y = 560 falls
    // in the visible strip. The difference is taken without its sign because the shadow may be
    // lighter or darker than the ground.
    EXPECT_GT(std::abs(Brightness(At(target, 540, 640 - 75 - 5)) - ground), 20)
        << "shadow under the raised face";
    // The pressed face has moved 10 down and ends at y = 355. A shadow that had not collapsed
    // would reach 345 and cover this point at y = 350.
    EXPECT_LT(std::abs(Brightness(At(target, 540, 440 - 75 - 10 - 5)) - ground), 5)
        << "none under the pressed one";
    // The row runs from right to left: the first star is at x = 614 and the third at x = 466, so
    // with two lit the left one stays off.
    ExpectNear(At(target, 540 + 74, 820), day ? StarOnDay : StarOnNight, "the first star is lit", 12);
    ExpectNear(At(target, 540 - 74, 820), day ? StarOffDay : StarOffNight, "the last star is not", 12);
    ExpectNear(At(target, 540 - 200, 250), day ? PrimaryDay : PrimaryNight, "filled part of the slider", 12);
    ExpectNear(At(target, 540 - 320 + 0.6f * 640, 250), day ? AccentDay : AccentNight, "slider knob", 12);
  }
}

TEST_F(WidgetRenderTest, EveryWindowBackgroundByDayAndByNight) {
  engine::OffscreenTarget target(540, 960);
  ASSERT_TRUE(target.Ok());
  MakeBackground(1920);
  engine::Screen::SetSize(540, 960);
  Frames(1);
  for (const char* id : kIds) {
    for (const bool day : {true, false}) {
      switcher->IsDay = day;
      // Theme and id change before the same frame, so one frame has to be enough for both to reach
      // the picture.
      BackgroundConstruct::SetBackground(id);
      Frames(1);
      target.Draw();
      const std::string name = std::string("background_") + id + "_" + (day ? "day" : "night") + ".png";
      ASSERT_TRUE(target.SavePng((OutputDir() / name).string()));
      SCOPED_TRACE(name);
      // Canvas y = 200 is below the pictures, so the plain colour must show there: white by day,
      // black by night.
      ExpectNear(At(target, 540, 200), day ? Color::White() : Color::Black(),
                 "the colour layer at the bottom", 2);
      const int sky = Brightness(At(target, 540, 1900));
      // By day the sum must stay under 750 and by night above 24, so a bare white or black colour
      // layer at the top fails.
      EXPECT_TRUE(day ? sky < 3 * 250 : sky > 3 * 8) << "a picture covers the top: " << sky;
    }
  }
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(WidgetRenderTest, MenuBackgroundOnShortAndTallCanvases) {
  // 540 x 720 pixels give a canvas 1440 high, 540 x 1170 one 2340 high.
  for (const int pixels : {720, 1170}) {
    // Starts each height from an empty runtime. This also drops the BackgroundData added in SetUp,
    // which is why it is added again on the next line.
    engine::Runtime::Reset();
    TheGame::AddComponent<BackgroundData>();
    engine::OffscreenTarget target(540, pixels);
    ASSERT_TRUE(target.Ok());
    UINewBackground* view = MakeBackground(2.0f * pixels);
    // Must follow MakeBackground, whose canvas sets the screen to 1080 wide. Width and height are
    // both half the canvas, so the shape stays the same.
    engine::Screen::SetSize(540, static_cast<float>(pixels));
    Frames(1);
    BackgroundConstruct::SetBackground("menu");
    Frames(1);
    target.Draw();
    const std::string name = "background_menu_day_" + std::to_string(2 * pixels) + ".png";
    ASSERT_TRUE(target.SavePng((OutputDir() / name).string()));
    // The view's height has a floor of 1600: the canvas of 1440 gives 1600, the one of 2340 keeps
    // 2340.
    EXPECT_FLOAT_EQ(view->CanvasSize().y, std::max(1600.0f, 2.0f * pixels));
    // The colour layer still shows at the bottom, and the picture at the top.
    const engine::Pixel bottom = target.At(270, pixels - 20);
    // Exactly white, with no tolerance: 20 pixels above the lower edge nothing but the day colour
    // may show.
    EXPECT_EQ(Brightness(bottom), 3 * 255) << name;
    EXPECT_LT(Brightness(target.At(270, 10)), 3 * 250) << name;
  }
}

}  // namespace
