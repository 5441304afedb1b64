// The game window as built for the main scene: its arguments start the right run (question count, region,
// clock, first view), a run is played by tapping the answer buttons on screen, a win and a loss open the
// result windows with score, game type and region and store the result, a continue goes on with 3 more
// hearts on the same question, the clock ends a timed run, and the display's buttons lead away.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "GameWindowTestSupport.h"
#include "content/GameDataModel.h"
#include "engine/ui/Text.h"
#include "quiz/GameModeFlag.h"

namespace {

[[nodiscard]] std::set<std::string> PicturesOf(ETypeRegion region) {
  std::set<std::string> names;
  for (const IGameDataParticleModel* item : *GameDataModel::GetData(ETypeDataModel::Flags)) {
    if (region == ETypeRegion::All || item->ETypeData() == region)
      names.insert(GameModeFlag::PictureName(item->GetID()));
  }
  return names;
}

// The missed items of a result window's arguments without the look-alikes picked for them ("5:2:9" gives
// "5:2"): which wrong button a test taps is left to the draw, and it may be a look-alike.
[[nodiscard]] std::string WithoutPicks(const std::string& missed) {
  std::string out;
  std::size_t from = 0;
  while (from < missed.size()) {
    std::size_t to = missed.find(',', from);
    if (to == std::string::npos) to = missed.size();
    std::string entry = missed.substr(from, to - from);
    const std::size_t first = entry.find(':');
    if (first != std::string::npos) {
      if (const std::size_t second = entry.find(':', first + 1); second != std::string::npos)
        entry.resize(second);
    }
    out += (out.empty() ? "" : ",") + entry;
    from = to + 1;
  }
  return out;
}

// The arguments with the missed items WithoutPicks.
[[nodiscard]] std::vector<std::string> WithoutPicks(std::vector<std::string> args) {
  if (args.size() > 4) args[4] = WithoutPicks(args[4]);
  return args;
}

[[nodiscard]] const TypeGameModel* StoredResult(ETypeRegion region, ETypeGame type) {
  return GameData::GetPlayerData()->progress.GetGameProgress(region).GetProgress(type);
}

class GameWindowRunTest : public GameWindowTest {
 protected:
  [[nodiscard]] std::string MenuText(const char* widget) const {
    return window->_gameMenu->Owner().Find(widget)->GetComponentInChildren<engine::Text>()->GetText();
  }
  [[nodiscard]] UIGameClock& Clock() const { return *window->_gameMenu->GameClock.Get(); }
  // The pictures on screen: the question's flag, or the flags of the six buttons.
  [[nodiscard]] std::vector<std::string> PicturesShown() const {
    std::vector<std::string> names;
    if (PictureViewShown()) {
      names.push_back(PictureView()->_image->_image->Sprite->Name());
    } else {
      for (const auto& b : NameView()->_answerButtons) names.push_back(b->_image->Sprite->Name());
    }
    return names;
  }
};

TEST_F(GameWindowRunTest, FiftyQuestionsOfAfricaStartOnThePictureViewWithoutAClock) {
  Open({"0", "3"});
  EXPECT_TRUE(window->IsShow());
  EXPECT_EQ(window->TypeGame(), ETypeGame::Game50Question);
  EXPECT_EQ(window->Region(), ETypeRegion::Africa);
  EXPECT_TRUE(engine::Log::Contains("typeGame := Game50Question region := Africa"));
  EXPECT_TRUE(PictureViewShown());
  EXPECT_FALSE(NameViewShown());
  EXPECT_EQ(Progress().CurHearts, 3);
  EXPECT_EQ(Progress().MaxQuestion, 50);
  EXPECT_EQ(MenuText("GameAnswers"), "1/50");
  EXPECT_EQ(MenuText("GameHearts"), "3");
  EXPECT_EQ(MenuText("GameReward"), "0");
  EXPECT_FALSE(Clock().Owner().ActiveSelf());
  EXPECT_TRUE(window->_gameMenu->SettingButton->Owner().ActiveSelf());
  const std::set<std::string> africa = PicturesOf(ETypeRegion::Africa);
  EXPECT_EQ(africa.count(PicturesShown()[0]), 1u);
  Admob* ads = TheGame::GetComponent<Admob>();
  EXPECT_NE(ads->RewardBasedVideo(), nullptr) << "a video ready for a continue";
  EXPECT_NE(ads->Banner(), nullptr);
}

TEST_F(GameWindowRunTest, TimedRunOverTheWorldHasAClockAt182SecondsAfterTheFirstQuestion) {
  Open({"2", "5"});
  EXPECT_TRUE(engine::Log::Contains("typeGame := TimeGame region := All"));
  EXPECT_EQ(Progress().MaxQuestion, 100);
  EXPECT_TRUE(Clock().Owner().ActiveSelf());
  EXPECT_FALSE(window->_gameMenu->SettingButton->Owner().ActiveSelf());
  EXPECT_TRUE(Clock().IsRunning());
  EXPECT_FLOAT_EQ(Clock().MaxTime(), 182);
  EXPECT_EQ(Clock()._timeText->GetText(), "3:01");
  TapRight();
  EXPECT_FLOAT_EQ(Clock().MaxTime(), 184) << "every question shown brings 2 seconds";
  EXPECT_TRUE(NameViewShown());
}

TEST_F(GameWindowRunTest, FlawlessRunAlternatesTheViewsWinsWith1275AndStoresTheWin) {
  Open({"0", "3"});
  const std::set<std::string> africa = PicturesOf(ETypeRegion::Africa);
  for (int question = 1; question <= 50; ++question) {
    ASSERT_EQ(window->IsShow(), true) << question;
    ASSERT_EQ(PictureViewShown(), question % 2 == 1) << question;
    ASSERT_EQ(MenuText("GameAnswers"), std::to_string(question) + "/50");
    for (const std::string& picture : PicturesShown()) EXPECT_EQ(africa.count(picture), 1u) << picture;
    TapRight();
  }
  EXPECT_FALSE(window->IsShow());
  RecordingWindow* win = Other(EWindowType::WinGameWindow);
  ASSERT_EQ(win->calls.size(), 1u);
  EXPECT_EQ(win->calls[0].args, (std::vector<std::string>{"1275", "0", "3", "won", "", "0"}));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := True, scores := 1275"), 1);
  const TypeGameModel* result = StoredResult(ETypeRegion::Africa, ETypeGame::Game50Question);
  EXPECT_TRUE(result->IsWin);
  EXPECT_EQ(result->Score, 1275);
  EXPECT_TRUE(TheGame::GetComponent<GameData>()->IsSavePending());
}

TEST_F(GameWindowRunTest, ThreeWrongAnswersLoseAndAContinueGoesOnWithTheSameQuestion) {
  Open({"1", "0"});
  TapRight();  // 1 point, and the name view
  const std::vector<std::string> question = PicturesShown();
  const int right = RightAnswer();
  TapWrong();
  TapWrong();
  EXPECT_EQ(MenuText("GameHearts"), "1");
  TapWrong();
  RecordingWindow* lose = Other(EWindowType::LoseGameWindow);
  ASSERT_EQ(lose->calls.size(), 1u);
  // The asked item of the name view is the flag of its right button.
  const std::string missed = std::to_string(std::stoi(question.at(static_cast<std::size_t>(right)))) + ":3";
  EXPECT_EQ(WithoutPicks(lose->calls[0].args),
            (std::vector<std::string>{"1", "1", "0", "hearts", missed, "0"}));
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error, "Completed game := False, scores := 1"), 1);
  const TypeGameModel* result = StoredResult(ETypeRegion::Europe, ETypeGame::Game100Question);
  EXPECT_FALSE(result->IsWin);
  EXPECT_EQ(result->Score, 1);

  // What the loss window sends after a rewarded video.
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"1", "0", "true"});
  Frames(1);
  EXPECT_TRUE(window->IsShow());
  EXPECT_EQ(PicturesShown(), question) << "the same question";
  int blocked = 0;
  for (int i = 0; i < 6; ++i) blocked += IsBlocked(i) ? 1 : 0;
  EXPECT_EQ(blocked, 3) << "with its blocked buttons";
  EXPECT_FALSE(IsBlocked(right));
  EXPECT_EQ(MenuText("GameHearts"), "3");
  EXPECT_EQ(MenuText("GameAnswers"), "2/100");
  EXPECT_EQ(MenuText("GameReward"), "1");
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Info, "typeGame := Game100Question region := Europe"), 1)
      << "no new run";
  TapRight();
  EXPECT_EQ(MenuText("GameReward"), "2") << "the streak starts again at 1";
  EXPECT_EQ(MenuText("GameAnswers"), "3/100");
}

TEST_F(GameWindowRunTest, ClockEndsATimedRunAndAContinueGivesFiveHeartsAnd180Seconds) {
  Open({"2", "4"});
  TapRight();
  const int right = RightAnswer();
  TapWrong();  // 2 hearts left
  const std::vector<std::string> question = PicturesShown();
  const std::string missed = std::to_string(std::stoi(question.at(static_cast<std::size_t>(right)))) + ":1";
  Frames(400, 0.5f);  // 200 s: past the 184 s allowed
  EXPECT_FALSE(window->IsShow());
  RecordingWindow* lose = Other(EWindowType::LoseGameWindow);
  ASSERT_EQ(lose->calls.size(), 1u);
  EXPECT_EQ(WithoutPicks(lose->calls[0].args),
            (std::vector<std::string>{"1", "2", "4", "time", missed, "0"}));
  EXPECT_FALSE(StoredResult(ETypeRegion::Oceania, ETypeGame::TimeGame)->IsWin);
  EXPECT_EQ(StoredResult(ETypeRegion::Oceania, ETypeGame::TimeGame)->Score, 1);

  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"2", "4", "true"});
  Frames(1);
  EXPECT_EQ(MenuText("GameHearts"), "5");
  EXPECT_EQ(PicturesShown(), question);
  EXPECT_FLOAT_EQ(Clock().MaxTime(), 180) << "the full time again, without the extra seconds earned";
  EXPECT_TRUE(Clock().IsRunning());
  EXPECT_EQ(Clock()._timeText->GetText(), "2:59");
}

TEST_F(GameWindowRunTest, NewRunAfterALossStartsAfresh) {
  Open({"0", "1"});
  TapRight();
  for (int i = 0; i < 3; ++i) TapWrong();
  ASSERT_EQ(Other(EWindowType::LoseGameWindow)->calls.size(), 1u);
  // The repeat button of the loss window.
  Open({"0", "1"});
  EXPECT_TRUE(PictureViewShown());
  EXPECT_FALSE(NameViewShown());
  EXPECT_EQ(MenuText("GameAnswers"), "1/50");
  EXPECT_EQ(MenuText("GameHearts"), "3");
  EXPECT_EQ(MenuText("GameReward"), "0");
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(IsBlocked(i));
}

TEST_F(GameWindowRunTest, ContinueWithoutAnEarlierRunStartsANewOne) {
  Open({"1", "2", "true"});
  EXPECT_TRUE(window->IsShow());
  EXPECT_TRUE(PictureViewShown());
  EXPECT_EQ(MenuText("GameAnswers"), "1/100");
  EXPECT_TRUE(engine::Log::Contains("typeGame := Game100Question region := America"));
}

TEST_F(GameWindowRunTest, MissingOrBadArgumentsOpenTheMainWindow) {
  const struct {
    std::vector<std::string> args;
    int errors;
  } cases[] = {{{}, 0}, {{"0"}, 0}, {{"3", "0"}, 1}, {{"0", "6"}, 1}, {{"x", "0"}, 1}, {{"0", "-1"}, 1}};
  int calls = 0;
  for (const auto& c : cases) {
    engine::Log::Clear();
    Open(c.args);
    EXPECT_FALSE(window->IsShow());
    EXPECT_EQ(manager->GetWindowType(), EWindowType::MainWindow);
    EXPECT_EQ(Other(EWindowType::MainWindow)->calls.size(), static_cast<std::size_t>(++calls));
    EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), c.errors);
  }
}

TEST_F(GameWindowRunTest, BackAndSettingsButtonsLeaveTheRunWithEmptyArguments) {
  Open({"0", "0"});
  Tap(window->_gameMenu->BackButton->Owner());
  ASSERT_TRUE(window->IsAskingToLeave());
  Tap(window->_leaveButton->Owner());
  RecordingWindow* select = Other(EWindowType::SelectModeWindow);
  ASSERT_EQ(select->calls.size(), 1u);
  EXPECT_TRUE(select->calls[0].args.empty());
  Open({"1", "0"});
  Tap(window->_gameMenu->SettingButton->Owner());
  RecordingWindow* settings = Other(EWindowType::SettingsWindow);
  ASSERT_EQ(settings->calls.size(), 1u);
  EXPECT_TRUE(settings->calls[0].args.empty());
}

TEST_F(GameWindowRunTest, BlockedAnswerOnScreenStaysBlockedAndSilentlyIgnored) {
  Open({"0", "5"});
  const int right = RightAnswer();
  const int wrong = right == 0 ? 1 : 0;
  Tap(AnswerButton(wrong));
  EXPECT_TRUE(IsBlocked(wrong));
  EXPECT_TRUE(AnswerButton(wrong).Find("Face/Blocked")->ActiveSelf());
  Tap(AnswerButton(wrong));
  EXPECT_EQ(MenuText("GameHearts"), "2") << "a blocked answer costs nothing more";
}

TEST_F(GameWindowRunTest, ARightTapLightsItsButtonBlocksOtherTapsAndHoldsTheClockForAMoment) {
  Open({"2", "0"});
  const int right = RightAnswer();
  const int wrong = right == 0 ? 1 : 0;
  Tap(AnswerButton(right));
  ASSERT_TRUE(window->GameLogic().InFeedback());
  EXPECT_TRUE(PictureViewShown()) << "the question stays for the moment";
  EXPECT_TRUE(IsMarkedRight(right));
  EXPECT_TRUE(AnswerButton(right).Find("Face/Right/Check")->ActiveInHierarchy())
      << "a mark, not only a colour";
  EXPECT_FALSE(IsMarkedRight(wrong));
  EXPECT_EQ(MenuText("GameReward"), "1") << "the points show at the tap";
  EXPECT_FALSE(Clock().IsRunning());
  const float used = Clock().CurTime();
  Tap(AnswerButton(wrong));  // too late: the answer is given
  EXPECT_EQ(Progress().CurHearts, 3);
  EXPECT_FALSE(IsBlocked(wrong));
  Frames(6);
  EXPECT_FLOAT_EQ(Clock().CurTime(), used) << "the clock waits during the moment";
  SettleFeedback();
  EXPECT_TRUE(NameViewShown());
  EXPECT_EQ(MenuText("GameAnswers"), "2/100");
  EXPECT_TRUE(Clock().IsRunning());
  for (int i = 0; i < 6; ++i) EXPECT_FALSE(IsMarkedRight(i)) << "the next question starts unlit";
  Frames(6);
  EXPECT_GT(Clock().CurTime(), used);
}

TEST_F(GameWindowRunTest, TheThirdMissShowsTheRightAnswerBeforeTheLossWindow) {
  Open({"0", "2"});
  TapRight();  // the name view: its right button is the asked flag
  ASSERT_TRUE(NameViewShown());
  const int right = RightAnswer();
  TapWrong();
  TapWrong();
  EXPECT_FALSE(IsMarkedRight(right)) << "a miss that leaves hearts gives nothing away";
  int third = -1;
  for (int i = 0; i < 6 && third < 0; ++i) {
    if (i != right && !IsBlocked(i)) third = i;
  }
  Tap(AnswerButton(third));
  RecordingWindow* lose = Other(EWindowType::LoseGameWindow);
  EXPECT_TRUE(lose->calls.empty()) << "not yet: the right answer shows first";
  EXPECT_TRUE(window->IsShow());
  EXPECT_TRUE(IsMarkedRight(right));
  EXPECT_TRUE(IsBlocked(third));
  Frames(30);  // half a second
  EXPECT_TRUE(lose->calls.empty());
  SettleFeedback();
  ASSERT_EQ(lose->calls.size(), 1u);
  EXPECT_EQ(lose->calls[0].args.at(3), "hearts");
  // A continue goes on with the question as it was left, not with the answer lit.
  manager->SetGameScreen(EWindowType::GameWindow, EWindowType::None, {"0", "2", "true"});
  Frames(1);
  EXPECT_FALSE(IsMarkedRight(right));
  EXPECT_TRUE(IsBlocked(third));
}

TEST_F(GameWindowRunTest, TheBackButtonAsksFirstAndTheClockWaitsMeanwhile) {
  Open({"2", "1"});
  Tap(window->_gameMenu->BackButton->Owner());
  ASSERT_TRUE(window->IsAskingToLeave());
  EXPECT_TRUE(window->_leaveDialog->Find("Card/Title")->GetComponent<engine::Text>()->GetText() ==
              Lang::Get("leave_run_title"));
  EXPECT_FALSE(Clock().IsRunning());
  const float used = Clock().CurTime();
  Frames(60);
  EXPECT_FLOAT_EQ(Clock().CurTime(), used);
  // The cover catches taps: an answer under it cannot be given.
  Tap(AnswerButton(RightAnswer()));
  EXPECT_EQ(Progress().Scores, 0);
  Tap(window->_stayButton->Owner());
  EXPECT_FALSE(window->IsAskingToLeave());
  EXPECT_TRUE(window->IsShow());
  EXPECT_TRUE(Clock().IsRunning());
  EXPECT_TRUE(Other(EWindowType::SelectModeWindow)->calls.empty());
  // The back action while asking (Escape) takes the question back too.
  Tap(window->_gameMenu->BackButton->Owner());
  ASSERT_TRUE(window->IsAskingToLeave());
  window->_gameMenu->BackButton->OnClick(window->_gameMenu->BackButton->Owner());
  EXPECT_FALSE(window->IsAskingToLeave());
  EXPECT_TRUE(Other(EWindowType::SelectModeWindow)->calls.empty());
}

TEST_F(GameWindowRunTest, TheMissedFlagsOfARunGoToTheResultWindowTheOftenerMissedFirst) {
  auto askedId = [this] {
    const int right = RightAnswer();
    const std::string picture = PictureViewShown() ? PicturesShown()[0] : PicturesShown().at(right);
    return std::to_string(std::stoi(picture));
  };
  // A win with two misses on two questions: both listed, in the order they were missed.
  Open({"0", "0"});
  std::vector<std::string> asked;
  for (int question = 1; question <= 50; ++question) {
    if (question == 4 || question == 7) {
      asked.push_back(askedId());
      TapWrong();
    }
    TapRight();
  }
  RecordingWindow* win = Other(EWindowType::WinGameWindow);
  ASSERT_EQ(win->calls.size(), 1u);
  EXPECT_EQ(win->calls[0].args.at(3), "won");
  EXPECT_EQ(WithoutPicks(win->calls[0].args.at(4)), asked[0] + ":1," + asked[1] + ":1");

  // A loss: the first question missed once, the second twice; the second comes first.
  Open({"0", "0"});
  asked.clear();
  asked.push_back(askedId());
  TapWrong();
  TapRight();
  asked.push_back(askedId());
  TapWrong();
  TapWrong();
  RecordingWindow* lose = Other(EWindowType::LoseGameWindow);
  ASSERT_EQ(lose->calls.size(), 1u);
  EXPECT_EQ(WithoutPicks(lose->calls[0].args.at(4)), asked[1] + ":2," + asked[0] + ":1");

  // A flawless run lists nothing.
  Open({"0", "0"});
  for (int question = 1; question <= 50; ++question) TapRight();
  ASSERT_EQ(win->calls.size(), 2u);
  EXPECT_EQ(win->calls[1].args.at(4), "");
}

// A wrong tap on a look-alike of the flag asked (in the name view, where the buttons are flags) reaches the
// result window as the pair; a wrong tap on any other flag stays a plain miss.
TEST_F(GameWindowRunTest, ALookAlikePickedForTheFlagAskedGoesToTheResultWindowAsAPair) {
  const LookAlikes* lookAlikes = GameDataModel::GetLookAlikes();
  ASSERT_NE(lookAlikes, nullptr);
  ASSERT_FALSE(lookAlikes->Groups().empty());
  // Oceania: the Pacific's blue ensigns stand in one group, so a question soon offers one for another.
  Open({"0", "4"});
  std::string expected;
  for (int question = 1; question <= 50 && expected.empty(); ++question) {
    if (!PictureViewShown()) {
      const std::vector<std::string> shown = PicturesShown();
      const int right = RightAnswer();
      const int asked = std::stoi(shown.at(static_cast<std::size_t>(right)));
      for (std::size_t i = 0; i < shown.size(); ++i) {
        if (lookAlikes->AreLookAlikes(asked, std::stoi(shown[i]))) {
          Tap(AnswerButton(static_cast<int>(i)));
          SettleFeedback();
          expected = std::to_string(asked) + ":1:" + std::to_string(std::stoi(shown[i]));
          break;
        }
      }
    }
    TapRight();
  }
  ASSERT_FALSE(expected.empty()) << "no question offered a look-alike";
  while (window->IsShow()) TapRight();
  RecordingWindow* win = Other(EWindowType::WinGameWindow);
  ASSERT_EQ(win->calls.size(), 1u);
  EXPECT_EQ(win->calls[0].args.at(4), expected);
}

}  // namespace
