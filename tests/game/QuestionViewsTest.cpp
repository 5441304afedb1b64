// The two question views and their answer buttons: a tap reports the pressed button's position, blocked
// buttons keep their press look and sound but report nothing, every question unblocks its buttons, the
// picture and name views fill their buttons from what the game mode hands them, and a hidden view keeps the
// handler of its last question. Taps go through the runtime's pointer dispatch.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/GameStaticData.h"
#include "engine/audio/AudioSource.h"
#include "engine/io/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameFirstView.h"
#include "game/GameSecondView.h"
#include "game/GameView.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/UIAsyncImage.h"
#include "gui/widgets/WidgetTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vector2;

// Reference-canvas point (origin top-left, y down) of answer button `i`: a column down the canvas.
Vector2 ButtonPoint(int i) {
  // The step of 200 is larger than the 150 units of height AddButton gives a button, so neighbours
  // stay 50 apart and a point hits one button; i = 5 gives y = 1300.
  return {540, 300.0f + 200.0f * static_cast<float>(i)};
}

// Builds the views by hand and wires the fields they need, so that a test only has to call Setup,
// tap by button number and compare what its handler recorded.
class QuestionViewsTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    engine::EventSystem::Reset();
    engine::SceneManager::Persistent().CreateRoot("Sound")->AddComponent<SoundController>();
    auto* catalogue = SceneObject::Create("Catalogue")->AddComponent<GameStaticData>();
    // The atlas is set before the first frame and before any view exists, since the pictures of a
    // question are looked up in it by name.
    catalogue->_spriteAtlas = engine::Resources::LoadAtlas("atlas/flags");
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs without its
    // pictures.
    ASSERT_NE(catalogue->_spriteAtlas, nullptr);
    canvas = MakeCanvas();
    Frames(1);
    // Done last, so that PlayedCount in a test counts from zero whatever the setup frame did.
    engine::AudioSource::ResetCounters();
  }
  void TearDown() override {
    // Pointer state goes first, before the base class takes down its own setup, the reverse of the
    // order in SetUp.
    engine::EventSystem::Reset();
    WidgetTest::TearDown();
  }

  // An answer button at ButtonPoint(i): a hit image, a label or picture, and a blocking overlay.
  template <class B>
  B* AddButton(SceneObject& view, int i) {
    SceneObject* o = SceneObject::Create("Answer" + std::to_string(i), &view);
    o->Transform().SetSize(600, 150);
    // Turns the y-down point into an offset from the canvas centre with y up, 960 being half the
    // reference height: button 0 at y = 300 gets 660, button 5 at y = 1300 gets -340.
    o->Transform().AnchoredPosition = {0, 960 - ButtonPoint(i).y};
    o->AddComponent<engine::Image>();
    SceneObject* mask = SceneObject::Create("Blocked", o);
    mask->Transform().Stretch();
    // The overlay covers the whole button, so it must let the pointer through. As a raycast target
    // it would take the press itself, and a blocked button could no longer play its sound.
    mask->AddComponent<engine::Image>()->RaycastTarget = false;
    auto* button = o->AddComponent<B>();
    button->_soundOnClick = ESound::Click;
    button->_maskBlock = mask;
    SceneObject* content = SceneObject::Create("Content", o);
    // The branch not taken is discarded at compile time, so B needs only the field its own branch
    // assigns.
    if constexpr (std::is_same_v<B, UIGameButtonText>) {
      button->_text = content->AddComponent<engine::Text>();
    } else {
      auto* picture = content->AddComponent<engine::Image>();
      // The picture lies over the button's hit image and must not catch the press in its place.
      picture->RaycastTarget = false;
      button->_image = picture;
    }
    return button;
  }

  // The pointer is filled inside the Build callback and stays usable after it, because the
  // component belongs to the scene object and not to the callback.
  GameFirstView* MakePictureView() {
    GameFirstView* view = nullptr;
    Build("PictureView", canvas, [&](SceneObject& o) {
      o.Transform().Stretch();
      SceneObject* flag = SceneObject::Create("Flag", &o);
      flag->AddComponent<engine::Image>()->RaycastTarget = false;
      view = o.AddComponent<GameFirstView>();
      view->_image = flag->AddComponent<UIAsyncImage>();
      // A button's place in this vector is the position its click reports. Filling it in the order
      // of i keeps that equal to the number passed to ButtonPoint, so Tap(i) should report i.
      for (int i = 0; i < 4; ++i) view->_gameButton.emplace_back(AddButton<UIGameButtonText>(o, i));
    });
    Frames(1);
    return view;
  }

  GameSecondView* MakeNameView() {
    GameSecondView* view = nullptr;
    Build("NameView", canvas, [&](SceneObject& o) {
      o.Transform().Stretch();
      view = o.AddComponent<GameSecondView>();
      view->_questionText = SceneObject::Create("Question", &o)->AddComponent<engine::Text>();
      // Six buttons still fit the column: the last is centred at y = 1300 of the 1920 high
      // reference canvas.
      for (int i = 0; i < 6; ++i) view->_answerButtons.emplace_back(AddButton<UISecondViewImageButton>(o, i));
    });
    Frames(1);
    return view;
  }

  // Presses and releases at the same point, which makes a click, with a frame after each so that
  // the press is handled before the release arrives.
  static void Tap(int i) {
    engine::EventSystem::InjectPointerDown(ButtonPoint(i), 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp(ButtonPoint(i), 0, engine::PointerSpace::Canvas);
    Frames(1);
  }

  SceneObject* canvas = nullptr;
};

const std::vector<std::string> kNames = {"Albania", "Algeria", "Angola", "Austria"};
// Sprite names in the flags atlas, one for each button of the name view. Their order matters:
// tests compare by index, and the last one belongs to button 5.
const std::vector<std::string> kPictures = {"008", "012", "024", "040", "056", "004"};

TEST_F(QuestionViewsTest, PictureViewShowsTheFlagAndNamesAndReportsTheTappedPosition) {
  GameFirstView* view = MakePictureView();
  std::vector<int> clicks;
  view->Setup("040", kNames, [&](int index) { clicks.push_back(index); });
  UIAsyncImage* flag = view->_image.Get();
  ASSERT_NE(flag->_image.Get()->Sprite, nullptr);
  EXPECT_EQ(flag->_image.Get()->Sprite->Name(), "040");
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(view->_gameButton[i]->_text->GetText(), kNames[i]);
    EXPECT_FALSE(view->_gameButton[i]->_maskBlock->ActiveSelf());
  }
  // The taps go out of order, so a handler that got a running count instead of a position would
  // fail.
  Tap(2);
  Tap(0);
  EXPECT_EQ(clicks, (std::vector<int>{2, 0}));
  EXPECT_EQ(view->GetMaxAnswers(), 4);
}

// The flag of a picture question is the sharp picture drawn for that view; where it has not arrived yet (the
// web build fetches them) the atlas's picture stands in and is swapped once it is there.
TEST_F(QuestionViewsTest, PictureQuestionShowsTheSharpFlagAndTheAtlasPictureUntilItArrives) {
  GameFirstView* view = MakePictureView();
  view->Setup("040", kNames, [](int) {});
  // The height tells the two pictures apart: the sharp one is 520 high and the atlas one 240.
  EXPECT_EQ(view->_image->_image->Sprite->PixelRect().height, 520)
      << "read at once, its question is on screen";

  // The fetcher only stores its callback and target here, so the test decides when the picture
  // arrives.
  std::function<void(bool)> arrive;
  std::filesystem::path target;
  engine::Resources::SetFetcher(
      [&](const std::string&, const std::filesystem::path& to, std::function<void(bool)> done) {
        target = to;
        arrive = std::move(done);
      });
  // Kept before the root changes, because the packed folder is the source of the file copied
  // later.
  const std::filesystem::path packed = engine::Resources::Root();
  const std::filesystem::path root = DataFolder() / "page";
  std::filesystem::create_directories(root);
  // The new root is a folder without flags, which forces the next sharp picture through the
  // fetcher.
  engine::Resources::SetRoot(root);
  view->Setup("008", kNames, [](int) {});
  engine::Image* flag = view->_image->_image.Get();
  ASSERT_NE(flag->Sprite, nullptr);
  EXPECT_TRUE(flag->Enabled());
  EXPECT_EQ(flag->Sprite->PixelRect().height, 240) << "the atlas picture meanwhile";
  Frames(2);
  EXPECT_EQ(flag->Sprite->PixelRect().height, 240);
  // An empty function means that nothing was requested; calling it would throw
  // std::bad_function_call.
  ASSERT_TRUE(arrive);
  // The file has to be in place before success is reported, since the picture is then read from
  // it.
  std::filesystem::copy_file(packed / "flags" / "008.png", target);
  arrive(true);
  Frames(2);  // read by the catalogue, then shown by the view
  EXPECT_EQ(flag->Sprite->PixelRect().height, 520);
  EXPECT_EQ(flag->Sprite->Name(), "008");
  // The fetcher captures locals of this test by reference, so it must be removed before they go
  // out of scope.
  engine::Resources::SetFetcher(nullptr);
  EXPECT_EQ(engine::Log::Entries().size(), 0u);
}

// A flag that has no picture at all: the atlas's error line, an empty place, and the question still answers.
TEST_F(QuestionViewsTest, QuestionWithoutAPictureSaysSoAndStillTakesItsAnswer) {
  GameFirstView* view = MakePictureView();
  std::vector<int> clicks;
  view->Setup("997", kNames, [&](int index) { clicks.push_back(index); });
  Frames(2);
  EXPECT_FALSE(view->_image->_image->Enabled());
  Tap(1);
  EXPECT_EQ(clicks, (std::vector<int>{1}));
  // Exactly one line, although frames and a tap have passed since Setup; the assertion also guards
  // the index below.
  ASSERT_EQ(engine::Log::Entries().size(), 1u);
  EXPECT_EQ(engine::Log::Format(engine::Log::Entries()[0]),
            "[error] Sprite := 997 in sprite atlas not found!");
}

TEST_F(QuestionViewsTest, BlockedButtonShowsItsOverlayPlaysItsSoundAndReportsNothingUntilTheNextQuestion) {
  GameFirstView* view = MakePictureView();
  std::vector<int> clicks;
  view->Setup("040", kNames, [&](int index) { clicks.push_back(index); });
  view->BlockButton(1);
  EXPECT_TRUE(view->_gameButton[1]->_maskBlock->ActiveSelf());
  EXPECT_TRUE(view->_gameButton[1]->IsBlocked());
  Tap(1);
  EXPECT_TRUE(clicks.empty()) << "a blocked button swallows its click";
  EXPECT_EQ(engine::AudioSource::PlayedCount(), 1) << "but still sounds when pressed";
  Tap(3);
  EXPECT_EQ(clicks, (std::vector<int>{3})) << "the other buttons still report";

  // The new handler adds 10, so the 11 expected below proves two things at once: button 1 reports
  // again, and it does so to the new handler.
  view->Setup("008", kNames, [&](int index) { clicks.push_back(10 + index); });
  EXPECT_FALSE(view->_gameButton[1]->_maskBlock->ActiveSelf());
  Tap(1);
  EXPECT_EQ(clicks, (std::vector<int>{3, 11})) << "the next question unblocks it, with the new handler";
}

TEST_F(QuestionViewsTest, NameViewShowsTheNameAndFillsItsSixButtonsInOrder) {
  GameSecondView* view = MakeNameView();
  std::vector<int> clicks;
  view->Setup("Austria", kPictures, [&](int index) { clicks.push_back(index); });
  EXPECT_EQ(view->_questionText->GetText(), "Austria");
  // The loop below indexes the buttons by the picture count, so the sizes must match before it
  // runs.
  ASSERT_EQ(view->_answerButtons.size(), kPictures.size());
  for (std::size_t i = 0; i < kPictures.size(); ++i) {
    engine::Image* picture = view->_answerButtons[i]->_image.Get();
    ASSERT_NE(picture->Sprite, nullptr) << i;
    EXPECT_EQ(picture->Sprite->Name(), kPictures[i]);
    EXPECT_TRUE(picture->Enabled());
  }
  EXPECT_EQ(view->GetMaxAnswers(), 6);
  view->BlockButton(4);
  Tap(4);
  Tap(5);
  EXPECT_EQ(clicks, (std::vector<int>{5}));
  EXPECT_TRUE(view->_answerButtons[4]->_maskBlock->ActiveSelf());
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0);
}

TEST_F(QuestionViewsTest, UnknownPicturesLeaveTheirPlaceEmptyAndSayWhich) {
  GameFirstView* pictureView = MakePictureView();
  pictureView->Setup("999", kNames, [](int) {});
  EXPECT_FALSE(pictureView->_image->_image->Enabled()) << "no blank rectangle in place of the flag";

  GameSecondView* nameView = MakeNameView();
  std::vector<std::string> pictures = kPictures;
  // One unknown name among known ones shows that a failed lookup empties its own button and leaves
  // the neighbour filled.
  pictures[3] = "998";
  nameView->Setup("Austria", pictures, [](int) {});
  EXPECT_FALSE(nameView->_answerButtons[3]->_image->Enabled());
  EXPECT_TRUE(nameView->_answerButtons[2]->_image->Enabled());

  pictureView->Setup("040", kNames, [](int) {});
  EXPECT_TRUE(pictureView->_image->_image->Enabled()) << "a known flag shows again";
  // One error each for 999 and 998; the later Setup with a known flag adds none.
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 2);
}

TEST_F(QuestionViewsTest, HiddenViewKeepsItsQuestionHandlerAndBlockedButtons) {
  GameSecondView* view = MakeNameView();
  std::vector<int> clicks;
  view->Setup("Austria", kPictures, [&](int index) { clicks.push_back(index); });
  view->BlockButton(0);
  view->Show(false);
  Frames(1);
  EXPECT_FALSE(view->Owner().ActiveSelf());
  view->Show(true);
  Frames(1);
  // There is no Setup between hiding and tapping, so the silent button 0 and the reported 2 both
  // come from state kept while hidden.
  Tap(0);
  Tap(2);
  EXPECT_EQ(clicks, (std::vector<int>{2}));
  EXPECT_TRUE(view->_answerButtons[0]->IsBlocked());
}

TEST_F(QuestionViewsTest, HandlerThatShowsTheNextQuestionReplacesItselfSafely) {
  GameFirstView* view = MakePictureView();
  std::vector<int> clicks;
  // A named function declared outside the first handler, because that handler captures it by
  // reference and uses it during a later tap.
  std::function<void(int)> next = [&](int index) { clicks.push_back(100 + index); };
  // What the game loop does on a right answer: the next question (and its handler) from inside the click.
  // The handler reads its captures after replacing itself, which is safe only while a copy of it runs.
  view->Setup("040", kNames, [&, view](int index) {
    clicks.push_back(index);
    view->Setup("008", kNames, next);
    clicks.push_back(-index);
  });
  Tap(1);
  Tap(1);
  // The first tap pushes 1, swaps the question and still pushes -1 from the old handler; the
  // second reaches the new one, 100 + 1 = 101.
  EXPECT_EQ(clicks, (std::vector<int>{1, -1, 101}));
}

TEST_F(QuestionViewsTest, ClickFromAnObjectThatIsNoAnswerButtonReportsMinusOne) {
  GameFirstView* view = MakePictureView();
  std::vector<int> clicks;
  view->Setup("040", kNames, [&](int index) { clicks.push_back(index); });
  // Called directly, because a tap on the canvas would not get here. The canvas is not in the
  // button list, and the handler receives -1 instead of being skipped.
  view->ClickGameButton(*canvas);
  EXPECT_EQ(clicks, (std::vector<int>{-1}));
}

TEST_F(QuestionViewsTest, TooFewTextsOrTooManyPicturesAreReportedNotReadPastTheEnd) {
  GameFirstView* pictureView = MakePictureView();
  pictureView->Setup("040", {"Albania", "Algeria"}, [](int) {});
  EXPECT_EQ(pictureView->_gameButton[1]->_text->GetText(), "Algeria");
  // Buttons 2 and 3 have no text in the list; the last one ends up blank.
  EXPECT_EQ(pictureView->_gameButton[3]->_text->GetText(), "");
  GameSecondView* nameView = MakeNameView();
  std::vector<std::string> seven = kPictures;
  seven.push_back("008");
  nameView->Setup("Austria", seven, [](int) {});
  // The seventh picture has no button, and the sixth button keeps its own instead of taking the
  // extra one.
  EXPECT_EQ(nameView->_answerButtons[5]->_image->Sprite->Name(), "004");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 3) << "two missing texts and one extra picture";
}

TEST(GameViewBaseTest, BaseViewShowsNothingAndHasFourAnswers) {
  // A plain object on the stack, without scene or canvas: the base methods must work with nothing
  // wired.
  GameView view;
  EXPECT_EQ(view.GetMaxAnswers(), 4);
  view.BlockButton(0);
  view.Setup("x", {}, [](int) { FAIL() << "the base view never clicks"; });
}

}  // namespace
