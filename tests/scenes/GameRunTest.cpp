// Whole runs on the real scenes, as a player plays them: boot into the main window, choose a region and a
// game type, tap the right or a wrong answer on screen for every question (the right one read from the game
// loop's "answer := " log line), and reach the win or the loss window; after a loss, the rewarded video of
// the local test ad network continues the run. The result is stored and written to the save file.
#include <gtest/gtest.h>

#include <string>

#include "GameRunTestSupport.h"
#include "ads/Admob.h"
#include "core/FileUtils.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/ui/Text.h"
#include "game/GameWindow.h"
#include "player/GameData.h"
#include "player/PlayerDataModel.h"

namespace {

TEST_F(GameRunTest, AFlawlessRunOfFiftyFromTheMainWindowToTheWinWindowIsStoredAndSaved) {
  Boot();
  Tap("Europe");
  Tap("Game50");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_FALSE(Shown("Canvas/MainMenu")) << "the display's own buttons replace the bar";
  for (int question = 1; question <= 50; ++question) {
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << question;
    ASSERT_EQ(ShownText("GameAnswers"), std::to_string(question) + "/50");
    TapAnswer(RightAnswer());
  }
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::WinGameWindow);
  EXPECT_EQ(ShownText("Canvas/Windows/GameWinWindow/Panel/Score"), "1275");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := True, scores := 1275"), 1);
  const TypeGameModel* result = GameData::GetPlayerData()
                                    ->progress.GetGameProgress(ETypeRegion::Europe)
                                    .GetProgress(ETypeGame::Game50Question);
  EXPECT_TRUE(result->IsWin);
  EXPECT_EQ(result->Score, 1275);

  Frames(150);  // the save is written 2 seconds after the last change
  GameData* service = TheGame::GetComponent<GameData>();
  service->WaitForWrites();  // the write runs on a thread of its own
  ASSERT_FALSE(service->IsSavePending());
  const std::optional<std::string> saved = FileUtils::LoadTextFromFile(service->FileName());
  ASSERT_TRUE(saved.has_value() && !saved->empty());
  PlayerDataModel record = PlayerDataModel::FromJson(*saved);
  EXPECT_TRUE(
      record.progress.GetGameProgress(ETypeRegion::Europe).GetProgress(ETypeGame::Game50Question)->IsWin);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error) - 50 - 1, 0)
      << "only the answer and completion lines";
}

TEST_F(GameRunTest, ALossByWrongAnswersContinuesAfterTheRewardedVideoOnTheSameQuestion) {
  Boot();
  Tap("Asia");
  Tap("Game100");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  adstest::Settle(3);  // the rewarded video asked for at the start of the run loads
  TapAnswer(RightAnswer());
  const int right = RightAnswer();
  for (int i = 0; i < 3; ++i) TapWrong();
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  EXPECT_EQ(ShownText("Canvas/Windows/GameLoseWindow/Panel/Score"), "1");
  const TypeGameModel* result = GameData::GetPlayerData()
                                    ->progress.GetGameProgress(ETypeRegion::Asia)
                                    .GetProgress(ETypeGame::Game100Question);
  EXPECT_FALSE(result->IsWin);
  EXPECT_EQ(result->Score, 1);

  Tap("ContinueButton");
  adstest::Settle(2);
  engine::ads::TestAdScreen* screen = adstest::Network().Screen();
  ASSERT_NE(screen, nullptr);
  ASSERT_TRUE(screen->IsVideoShown());
  for (int i = 0; i < 1000 && !screen->RewardEarned(); ++i) Frames(1);
  ASSERT_TRUE(screen->RewardEarned());
  adstest::Settle(2);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "the reward reopens the run";
  screen->CloseVideo();
  adstest::Settle(2);
  EXPECT_EQ(ShownText("GameHearts"), "3");
  EXPECT_EQ(ShownText("GameAnswers"), "2/100") << "the same question";
  EXPECT_EQ(ShownText("GameReward"), "1");
  EXPECT_EQ(RightAnswer(), right) << "no new question was drawn";
  TapAnswer(right);
  EXPECT_EQ(ShownText("GameReward"), "2");
  EXPECT_EQ(ShownText("GameAnswers"), "3/100");
}

TEST_F(GameRunTest, TheClockEndsATimedRunInTheLossWindow) {
  Boot();
  Tap("Oceania");
  Tap("TimeGame");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  EXPECT_TRUE(Shown("GameClock"));
  EXPECT_FALSE(Shown("SettingButton"));
  TapAnswer(RightAnswer());
  Frames(200, 1.0f);
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::LoseGameWindow);
  EXPECT_EQ(ShownText("Canvas/Windows/GameLoseWindow/Panel/Score"), "1");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := False, scores := 1"), 1);
}

TEST_F(GameRunTest, TheDisplaysBackButtonReturnsToTheModeSelection) {
  Boot();
  Tap("Africa");
  Tap("Game50");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  Tap("BackButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "it asks first";
  EXPECT_TRUE(Shown("LeaveDialog"));
  Tap("LeaveButton");
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_TRUE(Shown("Canvas/MainMenu"));
}

}  // namespace
