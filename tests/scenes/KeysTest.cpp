// The keys on the real main scene, as a desktop or phone player uses them: Escape (and the phone's back)
// does what the visible back button does and nothing in the main window, 1 to 6 press the answers in
// reading order, Return presses a result window's main button; and the clock of a continued timed run
// waits until the video that earned the continue is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameRunTestSupport.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/sys/Application.h"
#include "game/GameWindow.h"
#include "game/UIAnswerKeys.h"
#include "game/UIGameClock.h"

namespace {

class KeysTest : public GameRunTest {
 protected:
  void SetUp() override {
    GameRunTest::SetUp();
    engine::Application::SetUrlOpener([this](const std::string& url) { opened.push_back(url); });
  }
  void TearDown() override {
    engine::Application::SetUrlOpener(nullptr);
    GameRunTest::TearDown();
  }

  // An answer by key, and the moment after it (the lit right answer, or the reveal after the last heart).
  static void Digit(int n) {
    PressKey(static_cast<engine::Key>(static_cast<int>(engine::Key::Digit0) + n));
    SettleFeedback();
  }
  static EWindowType Current() { return Manager()->GetWindowType(); }
  // The answer buttons of the view on screen, in the order of their keys.
  static std::vector<UIButton*> KeyOrder() {
    for (const char* name : {"GameFirstView", "GameSecondView"}) {
      if (engine::SceneObject* view = app::FindShownObject(name))
        return view->GetComponent<UIAnswerKeys>()->ButtonsInReadingOrder();
    }
    return {};
  }
  // The key (1 to 6) of the right answer, or of the first wrong one that is not blocked yet.
  static int KeyOf(bool right) {
    const std::string rightName = "Answer" + std::to_string(RightAnswer() + 1);
    const std::vector<UIButton*> order = KeyOrder();
    for (std::size_t i = 0; i < order.size(); ++i) {
      engine::SceneObject& button = order[i]->Owner();
      if (right != (button.Name() == rightName)) continue;
      if (engine::SceneObject* mask = button.Find("Face/Blocked"); !right && mask && mask->ActiveSelf())
        continue;
      return static_cast<int>(i) + 1;
    }
    return 0;
  }
  // Loses the run on screen with three wrong answers by key.
  static void LoseByKeys() {
    for (int i = 0; i < 3 && Current() == EWindowType::GameWindow; ++i) Digit(KeyOf(false));
  }

  std::vector<std::string> opened;
};

TEST_F(KeysTest, EscapeDoesWhatTheVisibleBackButtonDoesAndNothingInTheMainWindow) {
  Boot();
  PressKey(engine::Key::Escape);
  EXPECT_EQ(Current(), EWindowType::MainWindow) << "a stray key never leaves the main window";
  EXPECT_TRUE(opened.empty()) << "nor opens the store page that the main window's back button opens";
  EXPECT_FALSE(engine::Application::QuitRequested());

  Tap("Asia");
  Tap("Game50");
  ASSERT_EQ(Current(), EWindowType::GameWindow);
  PressKey(engine::Key::Escape);
  EXPECT_EQ(Current(), EWindowType::GameWindow) << "the display's back button asks first";
  EXPECT_TRUE(Shown("LeaveDialog"));
  PressKey(engine::Key::Escape);
  EXPECT_FALSE(Shown("LeaveDialog")) << "and the back key takes the question back";
  EXPECT_EQ(Current(), EWindowType::GameWindow);
  PressKey(engine::Key::Escape);
  Tap("LeaveButton");
  EXPECT_EQ(Current(), EWindowType::SelectModeWindow);
  PressKey(engine::Key::Escape);
  EXPECT_EQ(Current(), EWindowType::MainWindow) << "one press goes back one window, not two";

  Tap("Africa");
  Tap("Game100");
  LoseByKeys();
  ASSERT_EQ(Current(), EWindowType::LoseGameWindow);
  PressKey(engine::Key::Escape);
  EXPECT_EQ(Current(), EWindowType::MainWindow) << "the bar's home button";
}

TEST_F(KeysTest, DigitsPressTheAnswersOfTheViewOnScreenInReadingOrder) {
  Boot();
  Tap("Europe");
  Tap("Game50");
  ASSERT_EQ(Current(), EWindowType::GameWindow);
  // The picture view first: four names; then the name view: six flags in a grid.
  for (int question = 1; question <= 4; ++question) {
    const std::string view = question % 2 == 1 ? "GameFirstView" : "GameSecondView";
    engine::SceneObject* shown = app::FindShownObject(view);
    ASSERT_NE(shown, nullptr) << view;
    auto* keys = shown->GetComponent<UIAnswerKeys>();
    ASSERT_NE(keys, nullptr) << view;
    const std::vector<UIButton*> order = keys->ButtonsInReadingOrder();
    ASSERT_EQ(order.size(), question % 2 == 1 ? 4u : 6u) << question;
    for (std::size_t i = 1; i < order.size(); ++i) {
      const engine::Rect a = engine::ReferenceRectOf(order[i - 1]->Owner());
      const engine::Rect b = engine::ReferenceRectOf(order[i]->Owner());
      // Reference rectangles run downwards: a later button is lower, or on the same row and to the right.
      EXPECT_TRUE(b.y > a.y + a.height / 2 || (std::abs(b.y - a.y) < a.height / 2 && b.x > a.x))
          << view << " button " << i;
    }
    const int right = RightAnswer();
    ASSERT_GE(right, 0);
    // The key of the right answer is its place in reading order, which need not be its index.
    UIButton* rightButton = nullptr;
    for (UIButton* b : order) {
      if (b->Owner().Name() == "Answer" + std::to_string(right + 1)) rightButton = b;
    }
    const auto place = std::find(order.begin(), order.end(), rightButton);
    ASSERT_NE(place, order.end());
    Digit(static_cast<int>(place - order.begin()) + 1);
    EXPECT_EQ(ShownText("GameAnswers"), std::to_string(question + 1) + "/50");
  }
  // A key past the buttons of the picture view (it has four) does nothing.
  Digit(6);
  EXPECT_EQ(ShownText("GameAnswers"), "5/50");
  EXPECT_EQ(ShownText("GameHearts"), "3");
}

TEST_F(KeysTest, ReturnPressesTheResultWindowsMainButton) {
  Boot();
  Tap("Oceania");
  Tap("Game50");
  adstest::Settle(3);  // the rewarded video loads: the continue is on offer
  LoseByKeys();
  ASSERT_EQ(Current(), EWindowType::LoseGameWindow);
  PressKey(engine::Key::Return);
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->IsVideoShown()) << "the continue is the main button while it is on offer";
  PressKey(engine::Key::Return);
  PressKey(engine::Key::Escape);  // closes the video, and only the video
  adstest::Settle(2);
  EXPECT_FALSE(screen->IsVideoShown());
  EXPECT_EQ(Current(), EWindowType::LoseGameWindow) << "keys under the video do not reach the window";
}

TEST_F(KeysTest, AWholeRunPlayedByKeysEndsInTheWinWindowWhoseReturnPlaysAgain) {
  Boot();
  Tap("America");
  Tap("Game50");
  for (int question = 1; question <= 50 && Current() == EWindowType::GameWindow; ++question) {
    const int key = KeyOf(true);
    ASSERT_GT(key, 0) << question;
    Digit(key);
  }
  ASSERT_EQ(Current(), EWindowType::WinGameWindow);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := True, scores := 1275"), 1);
  const int before =
      engine::Log::Count(engine::LogLevel::Info, "typeGame := Game50Question region := America");
  PressKey(engine::Key::Return);
  EXPECT_EQ(Current(), EWindowType::GameWindow) << "the win window's main button plays the same kind again";
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "typeGame := Game50Question region := America"),
            before + 1);
}

TEST_F(KeysTest, AContinuedTimedRunsClockStartsWhenTheVideoIsGone) {
  Boot();
  Tap("Asia");
  Tap("TimeGame");
  adstest::Settle(3);
  LoseByKeys();
  ASSERT_EQ(Current(), EWindowType::LoseGameWindow);
  Tap("ContinueButton");
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  ASSERT_TRUE(screen && screen->IsVideoShown());
  for (int i = 0; i < 1000 && !screen->RewardEarned(); ++i) Frames(1);
  adstest::Settle(2);
  ASSERT_EQ(Current(), EWindowType::GameWindow);
  ASSERT_TRUE(Shown("GameClock"));
  auto* clock = app::FindShownObject("GameClock")->GetComponent<UIGameClock>();
  ASSERT_NE(clock, nullptr);
  Frames(120);  // two seconds with the video still on screen
  EXPECT_FLOAT_EQ(clock->CurTime(), 0) << "no second of the continued run is lost under the video";
  EXPECT_TRUE(Get<GameWindow>("Windows/GameWindow")->IsClockWaitingForVideo());
  screen->CloseVideo();
  Frames(61);
  EXPECT_TRUE(clock->IsRunning());
  EXPECT_NEAR(clock->CurTime(), 1.0f, 0.05f);
}

}  // namespace
