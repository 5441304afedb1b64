// Whole runs on the real main scene, tapped as a player would: from the main window through the mode
// selection into the game window, a flawless run to the win window and its stars, and a lost run that goes
// on after a rewarded video. The right answer of each question is read from the log line the game writes.
#include <gtest/gtest.h>

#include "MainSceneTestSupport.h"
#include "engine/ui/Text.h"
#include "gui/windows/GameLoseWindow.h"
#include "gui/windows/GameWinWindow.h"
#include "gui/windows/MainWindow.h"

namespace {

class MainSceneRunTest : public MainSceneTest {
 protected:
  void SetUp() override {
    MainSceneTest::SetUp();
    engine::ads::TestAdNetworkConfig config = engine::ads::TestAdNetwork::Config();
    config.VideoSeconds = 0.5f;
    engine::ads::TestAdNetwork::SetConfig(config);
    Boot();
  }

  // The right button (counted from 1) of the question on screen, and how many questions have been asked.
  static int RightAnswer(int& asked) {
    int answer = 0;
    asked = 0;
    for (const auto& entry : engine::Log::Entries()) {
      if (entry.text.rfind("answer := ", 0) == 0) {
        answer = std::stoi(entry.text.substr(10));
        ++asked;
      }
    }
    return answer;
  }
  // The text of `child` under the first shown object named `name` (a path when it has a slash).
  static std::string TextOf(const std::string& name, const std::string& child = "") {
    engine::SceneObject* object = app::FindShownObject(name);
    if (object && !child.empty()) object = object->Find(child);
    auto* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "<not shown>";
  }
  // Taps the right answer and waits for the next question or the end of the run.
  static void AnswerRight() {
    int asked = 0;
    const int answer = RightAnswer(asked);
    ASSERT_GT(answer, 0);
    Tap("Answer" + std::to_string(answer));
    int now = asked;
    for (int i = 0; i < 120 && now == asked && Manager()->GetWindowType() == EWindowType::GameWindow; ++i) {
      Frames(1);
      RightAnswer(now);
    }
  }
};

TEST_F(MainSceneRunTest, AFlawlessRunEndsInTheWinWindowAndLightsItsStar) {
  Tap("Europe");
  Tap("Game50");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_FALSE(Shown("Canvas/MainMenu")) << "the bar hides during a run";
  EXPECT_EQ(TextOf("GameAnswers", "Text"), "1/50");
  for (int q = 0; q < 50 && Manager()->GetWindowType() == EWindowType::GameWindow; ++q) AnswerRight();

  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::WinGameWindow);
  EXPECT_EQ(Get<GameWinWindow>("Windows/GameWinWindow")->_scoreText->GetText(), "1275");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := True, scores := 1275"), 1);
  EXPECT_TRUE(Shown("Canvas/MainMenu"));

  Tap("HomeButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  EXPECT_EQ(Get<MainWindow>("Windows/MainWindow")->_buttons[0]->_stars->ActiveStars(), 1);
}

TEST_F(MainSceneRunTest, ALostRunGoesOnAfterTheVideoWithThreeHearts) {
  Tap("Asia");
  Tap("Game100");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  adstest::Settle(3);  // the run asked for a rewarded video; let it load

  int asked = 0;
  const int right = RightAnswer(asked);
  for (int button = 1; button <= 4 && Manager()->GetWindowType() == EWindowType::GameWindow; ++button) {
    if (button != right) Tap("Answer" + std::to_string(button));
  }
  // The right answer shows for a moment before the loss window.
  for (int i = 0; i < 300 && Manager()->GetWindowType() == EWindowType::GameWindow; ++i) Frames(1);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  EXPECT_EQ(Get<GameLoseWindow>("Windows/GameLoseWindow")->_scoreText->GetText(), "0");

  Tap("ContinueButton");
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  ASSERT_TRUE(screen && screen->IsVideoShown());
  for (int i = 0; i < 120 && !screen->RewardEarned(); ++i) Frames(1);
  adstest::Settle(2);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_EQ(TextOf("GameHearts", "Count"), "3");
  EXPECT_EQ(TextOf("GameAnswers", "Text"), "1/100") << "the same question";
  // The video is dismissed; the run goes on with the right answer.
  if (screen->IsVideoShown()) screen->CloseVideo();
  adstest::Settle(1);
  AnswerRight();
  EXPECT_EQ(TextOf("GameAnswers", "Text"), "2/100");
  EXPECT_EQ(TextOf("GameHearts", "Count"), "3");
}

TEST_F(MainSceneRunTest, TheGameWindowsBackButtonReturnsToTheModeSelectionOfItsRegion) {
  Tap("Oceania");
  Tap("TimeGame");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  Tap("BackButton");
  Tap("LeaveButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(TextOf("Canvas/Windows/SelectModeWindow/Title"), "Oceania");
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

}  // namespace
