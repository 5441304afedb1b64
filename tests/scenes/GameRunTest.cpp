// Whole runs on the real scenes, as a player plays them: boot into the main window, choose a region and a
// game type, tap the right or a wrong answer on screen for every question (the right one read from the game
// loop's "answer := " log line), and reach the win or the loss window; after a loss, the rewarded video of
// the local test ad network continues the run. The result is stored and written to the save file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "GameRunTestSupport.h"
#include "ads/Admob.h"
#include "content/GameDataModel.h"
#include "core/FileUtils.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/sys/Application.h"
#include "engine/ui/Text.h"
#include "game/GameWindow.h"
#include "gui/windows/PracticeSummaryWindow.h"
#include "gui/windows/SelectModeWindow.h"
#include "gui/windows/UIMenuButtonImage.h"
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

namespace {

// Puts the day back on the clock when a test that fixed it ends, whichever way it ends.
struct FixedDay {
  explicit FixedDay(std::int32_t day) { GameData::SetToday(day); }
  ~FixedDay() { GameData::SetToday(-1); }
  FixedDay(const FixedDay&) = delete;
  FixedDay& operator=(const FixedDay&) = delete;
};

class PracticeRunTest : public GameRunTest {
 protected:
  static int QuestionId() { return Game()->GameLogic().QuestionId(); }
  static const FlagMemory& Memory() { return GameData::GetPlayerData()->memory; }
  static SelectModeWindow* ModeSelection() { return Get<SelectModeWindow>("Windows/SelectModeWindow"); }
  static std::string NameOf(int id) {
    for (const IGameDataParticleModel* item : *GameDataModel::GetData(ETypeDataModel::Flags)) {
      if (item->GetID() == id) return item->GetName();
    }
    return "(no flag " + std::to_string(id) + ")";
  }
};

TEST_F(PracticeRunTest, AFlagMissedTwiceInARunComesFirstAndARightAnswerMovesItUpUntilItsSpacing) {
  const std::int32_t today = 20812;
  FixedDay day(today);
  Boot();
  Tap("Oceania");
  Tap("Game100");
  // Oceania has 27 flags: a run of 100 asks each of them again after the first 27 questions.
  const int missed = QuestionId();
  TapWrong();
  TapAnswer(RightAnswer());
  for (int i = 0; i < 60 && QuestionId() != missed; ++i) TapAnswer(RightAnswer());
  ASSERT_EQ(QuestionId(), missed) << "the flag came back in the run";
  TapWrong();
  TapAnswer(RightAnswer());
  ASSERT_NE(Memory().Find(missed), nullptr);
  EXPECT_EQ(Memory().Find(missed)->missed, 2);
  EXPECT_EQ(Memory().Box(missed), 1);

  // Leaving the run stores no result; the answers are remembered all the same.
  Tap("BackButton");
  Tap("LeaveButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(ModeSelection()->DueCount(), 1) << "only the missed flag is due; the right ones wait a day";
  EXPECT_EQ(ShownText("Canvas/Windows/SelectModeWindow/Modes/Practice/Face/Due"), "To review: 1");

  Tap("Practice");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  ASSERT_TRUE(Game()->IsPractice());
  EXPECT_EQ(QuestionId(), missed) << "the flag missed twice is the first practice question";
  EXPECT_FALSE(Shown("GameHearts")) << "practice loses no hearts, so it shows none";
  EXPECT_EQ(ShownText("GameAnswers"), "1/20");
  TapAnswer(RightAnswer());
  EXPECT_EQ(Memory().Box(missed), 2) << "a right answer moves it up a box";
  EXPECT_FALSE(Memory().IsDue(missed, today));
  EXPECT_TRUE(Memory().IsDue(missed, today + FlagMemory::SpacingDays[2]));

  // The rest of the run: the second question missed three times before the right tap, the others right.
  const int weak = QuestionId();
  for (int i = 0; i < 3; ++i) TapWrong();
  EXPECT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << "three misses do not end practice";
  TapAnswer(RightAnswer());
  for (int q = 3; q <= 20; ++q) {
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow) << q;
    TapAnswer(RightAnswer());
  }
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::PracticeSummaryWindow);
  auto* summary = Get<PracticeSummaryWindow>("Windows/PracticeSummaryWindow");
  ASSERT_EQ(summary->MovedUp().size(), 19u);
  EXPECT_EQ(summary->MovedUp().front(), missed);
  EXPECT_EQ(summary->Weak(), std::vector<int>{weak});
  EXPECT_EQ(ShownText("Canvas/Windows/PracticeSummaryWindow/Summary/MovedUp/Flag1/Name"), NameOf(missed));
  EXPECT_EQ(ShownText("Canvas/Windows/PracticeSummaryWindow/Summary/Weak/Flag1/Name"), NameOf(weak));
  EXPECT_EQ(ShownText("Canvas/Windows/PracticeSummaryWindow/Summary/Weak/Title"), "Still weak: 1");
  EXPECT_FALSE(Shown("Canvas/Windows/PracticeSummaryWindow/Summary/Weak/Flag2"));
  // A list of one row has a card of one row, its top where the full card's top is.
  const engine::Rect full = engine::ReferenceRectOf(
      *app::FindShownObject("Canvas/Windows/PracticeSummaryWindow/Summary/MovedUp/Card"));
  const engine::Rect one = engine::ReferenceRectOf(
      *app::FindShownObject("Canvas/Windows/PracticeSummaryWindow/Summary/Weak/Card"));
  EXPECT_NEAR(full.height - one.height, 200, 1);
  const engine::Rect weakPanel =
      engine::ReferenceRectOf(*app::FindShownObject("Canvas/Windows/PracticeSummaryWindow/Summary/Weak"));
  EXPECT_NEAR(one.y, weakPanel.y, 1) << "the card keeps its top";

  // No stars, no score records: Oceania's results are as fresh as before.
  EXPECT_EQ(GameData::GetPlayerData()->progress.GetGameProgress(ETypeRegion::Oceania),
            GameProgressModel(ETypeRegion::Oceania));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := "), 0);

  // Back leads to the region's mode selection, where the weak flag is due.
  Tap("BackButton");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::SelectModeWindow);
  EXPECT_EQ(ModeSelection()->Region(), ETypeRegion::Oceania);
  EXPECT_EQ(ModeSelection()->DueCount(), 1);
}

TEST_F(PracticeRunTest, AnOldSaveWithoutTheMemoryLoadsWithItsStarsAndPlays) {
  std::ifstream fixture(std::string(FLAGQUIZ_SAVE_FIXTURES) + "/2026-12-24-played.data", std::ios::binary);
  std::ostringstream old;
  old << fixture.rdbuf();
  ASSERT_EQ(old.str().find("memory"), std::string::npos);
  FileUtils::SaveTextToFile(engine::Application::Identifier() + ".data", old.str());
  Boot();
  const auto stars = [](const char* region) {
    auto* button = Get<UIMenuButtonImage>(std::string("Windows/MainWindow/Regions/") + region);
    return button && button->_stars.Get() ? button->_stars->ActiveStars() : -1;
  };
  EXPECT_EQ(stars("Europe"), 1);
  EXPECT_EQ(stars("Asia"), 3);
  EXPECT_EQ(stars("Oceania"), 2);
  EXPECT_EQ(stars("World"), 0);
  EXPECT_TRUE(Memory().flags.empty());

  Tap("Europe");
  Tap("Game50");
  ASSERT_EQ(Manager()->GetWindowType(), EWindowType::GameWindow);
  const int first = QuestionId();
  TapWrong();
  TapAnswer(RightAnswer());
  const int second = QuestionId();
  TapAnswer(RightAnswer());
  Tap("BackButton");
  Tap("LeaveButton");
  GameData* service = TheGame::GetComponent<GameData>();
  ASSERT_TRUE(service->FlushPendingSave());
  const PlayerDataModel saved = PlayerDataModel::FromJson(*FileUtils::LoadTextFromFile(service->FileName()));
  PlayerDataModel expected = PlayerDataModel::FromJson(old.str());
  EXPECT_EQ(saved.progress, expected.progress) << "every star and best score of the old save";
  ASSERT_EQ(saved.memory.flags.size(), 2u);
  EXPECT_EQ(saved.memory.Box(first), 1);
  EXPECT_EQ(saved.memory.Box(second), 2);
  EXPECT_EQ(saved.memory.runs, 1);
}

}  // namespace
