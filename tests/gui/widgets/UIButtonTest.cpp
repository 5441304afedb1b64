// Buttons: the pressed look and sound on touch-down, the click on release wherever it happens, inactive
// buttons, missing companions, the localised label and copies of button templates. Presses go through the
// runtime's pointer dispatch, as taps on the screen do.
#include <gtest/gtest.h>

#include <vector>

#include "WidgetTestSupport.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIButtonPushEffect.h"
#include "gui/widgets/UIButtonShadow.h"
#include "gui/widgets/UIButtonText.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace {

using engine::EventSystem;
using engine::PointerSpace;
using engine::Vector2;
using engine::Vector3;

// Reference-canvas points (origin top-left): the button sits in the middle of the canvas.
constexpr Vector2 OnButton{540, 960};
// The button is 300 x 120 around the canvas middle, so it covers x 390 to 690 and y 900 to 1020;
// this point lies well outside it.
constexpr Vector2 FarAway{100, 1800};

class UIButtonTest : public WidgetTest {
 protected:
  // Plain pointers into the scene, which owns the objects. `shadow` and `overlay` stay null when
  // the button is built without companions, so such a test must not follow them.
  struct Parts {
    engine::SceneObject* object = nullptr;
    UIButton* button = nullptr;
    engine::SceneObject* face = nullptr;
    engine::Shadow* shadow = nullptr;
    engine::Image* overlay = nullptr;
  };

  void SetUp() override {
    WidgetTest::SetUp();
    // Pointer state is shared by the whole process, so it is cleared on both sides of a test: a
    // press that one test leaves down must not reach the next.
    EventSystem::Reset();
    engine::AudioSource::ResetCounters();
    canvas = MakeCanvas();
    // The sound player, started, with the packed clips.
    engine::SceneManager::Persistent().CreateRoot("Sound")->AddComponent<SoundController>();
    Frames(1);
    // Reset a second time, after the sound player has started, so that Played() counts from zero
    // whatever its start did.
    engine::AudioSource::ResetCounters();
  }
  void TearDown() override {
    EventSystem::Reset();
    WidgetTest::TearDown();
  }

  // A button with a face that carries the drop shadow and an overlay, as the windows build them. `B` is the
  // button class; `companions` false leaves the face plain.
  template <class B = UIButton>
  Parts MakeButton(bool companions = true, ESound sound = ESound::Click) {
    Parts p;
    // Build runs this function at once, while the object is still hidden, so filling the local `p`
    // by reference works and the fields set after each AddComponent are in place before the object
    // is shown.
    p.object = Build("Button", canvas, [&](engine::SceneObject& o) {
      o.Transform().SetSize(300, 120);
      auto* hit = o.AddComponent<engine::Image>();
      // The button's own image is fully transparent and spans the 300 x 120 area; what the player
      // would see sits on the face below it.
      hit->Color = engine::Color::Clear();
      p.face = engine::SceneObject::Create("Face", &o);
      p.face->AddComponent<engine::Image>();
      if (companions) {
        p.shadow = p.face->AddComponent<engine::Shadow>();
        p.shadow->EffectDistance = {5, -5};
        p.face->AddComponent<UIButtonShadow>();
        p.overlay = engine::SceneObject::Create("Overlay", p.face)->AddComponent<engine::Image>();
        p.face->AddComponent<UIButtonPushEffect>()->_pushImage = p.overlay;
      }
      // Added after the face and its companions, so they already exist whenever the button looks
      // for them.
      auto* button = o.AddComponent<B>();
      button->_soundOnClick = sound;
      p.button = button;
    });
    // The frame lets the new components start, so a test can check the resting look or press
    // straight after this call.
    Frames(1);
    return p;
  }

  // Press, Move and Release all use pointer 0, so together they form one gesture. Each runs a
  // frame after its injection, so results can be checked as soon as the helper returns.
  static void Press(Vector2 at = OnButton) {
    EventSystem::InjectPointerDown(at, 0, PointerSpace::Canvas);
    Frames(1);
  }
  static void Move(Vector2 to) {
    EventSystem::InjectPointerMove(to, 0, PointerSpace::Canvas);
    Frames(1);
  }
  static void Release(Vector2 at = OnButton) {
    EventSystem::InjectPointerUp(at, 0, PointerSpace::Canvas);
    Frames(1);
  }
  // Counts since the last ResetCounters, not since the last press; a test that builds several
  // buttons has to reset in between.
  static int Played() { return engine::AudioSource::PlayedCount(); }

  engine::SceneObject* canvas = nullptr;
};

TEST_F(UIButtonTest, PressShowsThePressedLookAndPlaysTheSoundReleaseOffTheButtonStillClicks) {
  Parts p = MakeButton();
  // Keeps the reported objects rather than a number, so the test can also check that the handler
  // gets the button's own object.
  std::vector<engine::SceneObject*> clicks;
  p.button->OnClick = [&](engine::SceneObject& o) { clicks.push_back(&o); };
  ASSERT_FALSE(p.overlay->Owner().ActiveSelf()) << "the overlay is hidden before the first frame";
  EXPECT_EQ(p.shadow->EffectDistance, (Vector2{5, -5})) << "the shadow keeps its configured offset";

  Press();
  EXPECT_TRUE(clicks.empty()) << "no click on touch-down";
  EXPECT_EQ(Played(), 1);
  EXPECT_EQ(p.shadow->EffectDistance, (Vector2{0, 0})) << "the shadow collapses";
  // The offset passes from the shadow to the face: the shadow goes from (5, -5) to (0, 0) while
  // the face goes from (0, 0) to (5, -5), so the face ends up where its shadow was drawn.
  EXPECT_EQ(p.face->Transform().LocalPosition(), (Vector3{5, -5, 0})) << "the face moves onto it";
  EXPECT_TRUE(p.overlay->Owner().ActiveSelf());
  EXPECT_EQ(p.overlay->Color, (engine::Color{1, 1, 1, 0.3f}));

  // The pointer leaves before it is lifted, which shows that neither the move nor the place of the
  // release cancels the click.
  Move(FarAway);
  Release(FarAway);
  ASSERT_EQ(clicks.size(), 1u) << "no test that the pointer is still over the button";
  EXPECT_EQ(clicks[0], p.object);
  EXPECT_EQ(Played(), 1) << "the sound plays on press only";
  EXPECT_EQ(p.shadow->EffectDistance, (Vector2{5, -5}));
  EXPECT_EQ(p.face->Transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(p.overlay->Owner().ActiveSelf());
}

TEST_F(UIButtonTest, InactiveButtonIsSilentUnchangedAndReportsNothing) {
  Parts p = MakeButton();
  int clicks = 0;
  p.button->OnClick = [&](engine::SceneObject&) { ++clicks; };
  // The object stays shown and the press takes the same route as before; the checks below
  // therefore test the button's own refusal and not a press that found nothing.
  p.button->ActiveButton(false);
  Press();
  EXPECT_EQ(Played(), 0);
  EXPECT_EQ(p.shadow->EffectDistance, (Vector2{5, -5}));
  EXPECT_FALSE(p.overlay->Owner().ActiveSelf());
  Release();
  EXPECT_EQ(clicks, 0);

  // The ignored press must leave nothing behind: after switching back on, one full press and
  // release gives exactly one click.
  p.button->ActiveButton(true);
  Press();
  Release();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UIButtonTest, ButtonDisabledWhilePressedStaysPressedAndReportsNoClick) {
  Parts p = MakeButton();
  int clicks = 0;
  p.button->OnClick = [&](engine::SceneObject&) { ++clicks; };
  Press();
  // Switched off between touch-down and release. The release is then ignored as a whole, so it
  // neither reports a click nor raises the face again, which stays at (5, -5) with its overlay
  // shown.
  p.button->ActiveButton(false);
  Release();
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(p.overlay->Owner().ActiveSelf());
  EXPECT_EQ(p.face->Transform().LocalPosition(), (Vector3{5, -5, 0}));
}

TEST_F(UIButtonTest, SoundAndCompanionsAreEachOptional) {
  const struct {
    const char* name;
    bool companions;
    ESound sound;
    int played;
  } cases[] = {
      {"silent with companions", true, ESound::None, 0},
      {"no companions", false, ESound::Click, 1},
      {"silent without companions", false, ESound::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed in each pass: the second case plays a sound, and without the reset the third would
    // still read 1 instead of 0.
    engine::AudioSource::ResetCounters();
    Parts p = MakeButton(c.companions, c.sound);
    int clicks = 0;
    p.button->OnClick = [&](engine::SceneObject&) { ++clicks; };
    // A button without companions returns null from both getters, so callers have to check before
    // they use them.
    EXPECT_EQ(p.button->ButtonShadow() != nullptr, c.companions);
    EXPECT_EQ(p.button->ButtonPushEffect() != nullptr, c.companions);
    Press();
    Release();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Played(), c.played);
    // The next case builds its button at the same place, so this one has to be gone at once or the
    // two would compete for the press.
    engine::SceneObject::DestroyImmediate(p.object);
  }
}

// OnClick is left unset here. The release must cope with an empty handler and still put the face
// and the overlay back.
TEST_F(UIButtonTest, ReleaseWithoutAHandlerRestoresTheRaisedLook) {
  Parts p = MakeButton();
  Press();
  Release();
  EXPECT_EQ(p.face->Transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_FALSE(p.overlay->Owner().ActiveSelf());
}

TEST_F(UIButtonTest, ShadowCompanionWithoutADropShadowNeverMovesItsFace) {
  Parts p = MakeButton();
  // The companion already found the drop shadow during the frame in MakeButton, so removing it is
  // not enough and Start is run again by hand below. From here on `p.shadow` points to a destroyed
  // component.
  p.face->DestroyComponentImmediate(p.shadow);
  Frames(1);
  p.face->GetComponent<UIButtonShadow>()->Start();  // looks again: no drop shadow now
  Press();
  EXPECT_EQ(p.face->Transform().LocalPosition(), (Vector3{0, 0, 0}));
  EXPECT_TRUE(p.overlay->Owner().ActiveSelf()) << "the overlay works on its own";
  Release();
}

// The tree is Hidden, then A with its child Deep, then B. Depth first, Deep comes before B; a
// search level by level would reach B first, and one that took hidden objects would stop at
// Hidden.
TEST_F(UIButtonTest, CompanionsAreFoundDepthFirstAmongShownDescendantsOnly) {
  engine::SceneObject* object = Build("Button", canvas, [](engine::SceneObject&) {});
  engine::SceneObject* hidden = engine::SceneObject::Create("Hidden", object);
  hidden->AddComponent<engine::Shadow>();
  auto* hiddenShadow = hidden->AddComponent<UIButtonShadow>();
  hidden->SetActive(false);
  engine::SceneObject* a = engine::SceneObject::Create("A", object);
  engine::SceneObject* deep = engine::SceneObject::Create("Deep", a);
  // Deep has no drop shadow beside its companion: the button looks for the companion component
  // alone.
  auto* deepShadow = deep->AddComponent<UIButtonShadow>();
  auto* later = engine::SceneObject::Create("B", object)->AddComponent<UIButtonShadow>();
  auto* button = object->AddComponent<UIButton>();
  Frames(1);
  EXPECT_EQ(button->ButtonShadow(), deepShadow);
  EXPECT_NE(button->ButtonShadow(), hiddenShadow);
  EXPECT_NE(button->ButtonShadow(), later);
}

TEST_F(UIButtonTest, ThemeWatcherHandsTheThemeToTheButtonAndTheOverlayColourStaysTheSame) {
  DaySwitcher& switcher = DaySwitcher::Create();
  Parts p = MakeButton();
  EXPECT_FALSE(p.button->IsDay()) << "night until the first push";
  // No frame runs between this line and the next check, so the watcher must hand over the theme as
  // soon as it is added. A later change, as below, is checked after a frame.
  p.object->AddComponent<UISwitchDayOrNight>();
  EXPECT_TRUE(p.button->IsDay());
  switcher.IsDay = false;
  Frames(1);
  EXPECT_FALSE(p.button->IsDay());
  Press();
  EXPECT_EQ(p.overlay->Color, (engine::Color{1, 1, 1, 0.3f}));
  Release();
}

// The label follows every language change within a frame, also while the button's window is hidden (it
// catches up when shown), as every other localised text does.
TEST_F(UIButtonTest, ButtonTextShowsItsLabelInTheCurrentLanguageAndFollowsChanges) {
  // A table with one entry. The key "play" differs from the English "Play" by its capital, so the
  // last check can tell the bare key from a translation.
  engine::Resources::OverrideText("db/lang",
                                  std::string(R"({"items":[{"key":"play","en":"Play","fr":"Jouer"}]})"));
  Lang& lang = Lang::Create();
  lang.Load();
  lang.SetCurLang(Language::French);
  engine::Log::Clear();
  engine::Text* label = nullptr;
  UIButtonText* button = nullptr;
  Build("Play", canvas, [&](engine::SceneObject& o) {
    label = engine::SceneObject::Create("Label", &o)->AddComponent<engine::Text>();
    button = o.AddComponent<UIButtonText>();
    button->_langKey = "play";
  });
  Frames(1);
  EXPECT_EQ(label->GetText(), "Jouer");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "UiButtonText Start"), 1);
  lang.SetCurLang(Language::English);
  Frames(1);
  EXPECT_EQ(label->GetText(), "Play") << "the next frame shows the new language";
  button->Owner().SetActive(false);
  // Changed while the button is hidden, with a frame run in that state, so the new text can only
  // be picked up on or after showing.
  lang.SetCurLang(Language::French);
  Frames(1);
  button->Owner().SetActive(true);
  Frames(1);
  EXPECT_EQ(label->GetText(), "Jouer") << "a hidden button catches up when shown";
  // Still one line after hiding and showing again: the catching up does not come from a second
  // Start.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "UiButtonText Start"), 1);

  Lang::DestroyCreated();
  engine::Text* keyLabel = nullptr;
  Build("Other", canvas, [&](engine::SceneObject& o) {
    // Here the text sits on the button's own object, while above it was on a child; the label is
    // found in both places.
    keyLabel = o.AddComponent<engine::Text>();
    o.AddComponent<UIButtonText>()->_langKey = "play";
  });
  Frames(1);
  EXPECT_EQ(keyLabel->GetText(), "play") << "without a table the key itself";
}

TEST_F(UIButtonTest, CopyOfAButtonUsesItsOwnCompanionsAndPositionOperationsAreLocal) {
  Parts p = MakeButton();
  p.button->SetPosition({120, -40, 0});
  EXPECT_EQ(p.button->GetPosition(), (Vector3{120, -40, 0}));
  EXPECT_EQ(p.object->Transform().LocalPosition(), (Vector3{120, -40, 0}));

  engine::SceneObject* copy = engine::SceneObject::Instantiate(*p.object, canvas);
  auto* copied = copy->GetComponent<UIButton>();
  ASSERT_NE(copied->ButtonShadow(), nullptr);
  // Compared by owner: had the copy kept the template's pointers, pressing the copy would move the
  // template's face.
  EXPECT_EQ(&copied->ButtonShadow()->Owner(), copy->Find("Face"));
  EXPECT_EQ(&copied->ButtonPushEffect()->Owner(), copy->Find("Face"));
  copied->Show(false);
  EXPECT_FALSE(copy->ActiveSelf());
  EXPECT_TRUE(p.object->ActiveSelf());
}

}  // namespace
