// The game loop: streak scoring, hearts, win at the last question, loss at the last heart, continuing, the
// callbacks and sounds of a run, the "answer := " lines, and pools too small to make a question.
#include "quiz/GameLogicLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>

#include "QuizTestSupport.h"
#include "TestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;
using quiz_test::Pool;
using quiz_test::RecordingMode;

// These tests drive the loop from both ends: a RecordingMode takes the place of the quiz screen
// and records what the loop asks of it, while Callbacks collects what the loop reports. Start
// hands both to Setup, which puts up the first question; a test then taps right or wrong buttons
// and reads Progress. Taps are handled within the call, so expectations can follow at once.
// Questions and answers come from the engine's one random source, seeded before each test, so an
// extra or missing draw changes the run. AnsweredLoopTest adds a listener for the first answer to
// each question.
struct Callbacks {
  int updates = 0;
  int addTimes = 0;
  // A list and not a flag, so that a run that ends twice, or ends again after a continue, can be
  // seen.
  std::vector<std::pair<bool, int>> completes;
  const InGameProgress* progress = nullptr;

  // The callbacks made here hold this object's address, so it must outlive the run. Assigning {}
  // to it clears the counts and leaves the callbacks connected.
  GameLogicLoop::CompleteGameAction Complete() {
    return [this](bool won, int scores) { completes.emplace_back(won, scores); };
  }
  GameLogicLoop::UpdateInfoAction Update() {
    return [this](InGameProgress& p) {
      ++updates;
      progress = &p;
    };
  }
  GameLogicLoop::NeedAddTimeAction AddTime() {
    return [this] { ++addTimes; };
  }
};

class GameLogicLoopTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Random::Seed(2024);
  }
  // A second Start destroys the previous mode before Setup passes the new one to the loop, so no
  // tap may come between these two steps.
  void Start(int hearts, int questions, int answers = 4) {
    _mode = std::make_unique<RecordingMode>(&_pool.List(), answers);
    _loop.Setup(hearts, questions, _mode.get(), _calls.Complete(), _calls.Update(), _calls.AddTime());
  }
  [[nodiscard]] const InGameProgress& Progress() const { return _loop.Progress(); }

  // The items have the ids 1 to 40, so a run of more than 40 questions goes into a second cycle.
  Pool _pool{40};
  std::unique_ptr<RecordingMode> _mode;
  GameLogicLoop _loop;
  Callbacks _calls;
};

// The parameter is the number of questions and the score expected for answering them all at the
// first tap.
class FlawlessRunTest : public GameLogicLoopTest,
                        public ::testing::WithParamInterface<std::pair<int, int>> {};

// The nth right answer in a row earns n points, so 50 questions give 50 * 51 / 2 = 1275 and 100
// give 5050.
TEST_P(FlawlessRunTest, ScoresTheTriangleNumberWithOneUpdatePerQuestionAndOneMore) {
  const auto [questions, expectedScore] = GetParam();
  Start(3, questions);
  for (int i = 0; i < questions; ++i) _mode->PressRight();
  ASSERT_EQ(_calls.completes.size(), 1u);
  EXPECT_EQ(_calls.completes[0], std::make_pair(true, expectedScore));
  EXPECT_EQ(Progress().Scores, expectedScore);
  EXPECT_EQ(Progress().CurQuestion, questions);
  EXPECT_EQ(Progress().CurHearts, 3);
  // The first question sends one update and each answer another: 1 + 50 = 51 for the shorter run.
  EXPECT_EQ(_calls.updates, questions + 1);
  EXPECT_EQ(_calls.addTimes, questions);
  EXPECT_EQ(_calls.progress, &Progress()) << "the loop's own record, not a copy";
  EXPECT_EQ(_mode->Inits, 1);
  EXPECT_EQ(_mode->Nexts, questions);
  EXPECT_TRUE(_loop.IsOver());
}

INSTANTIATE_TEST_SUITE_P(Runs, FlawlessRunTest,
                         ::testing::Values(std::make_pair(50, 1275), std::make_pair(100, 5050)),
                         [](const auto& info) { return std::to_string(info.param.first); });

TEST_F(GameLogicLoopTest, FlawlessRunOfFiftySoundsAcceptFortyNineTimes) {
  const auto counts = quiz_test::CountSounds([&] {
    Start(3, 50);
    for (int i = 0; i < 50; ++i) _mode->PressRight();
  });
  EXPECT_EQ(counts.at(ESound::AcceptClick), 49) << "not after the last answer";
  EXPECT_EQ(counts.at(ESound::WrongClick), 0);
  EXPECT_EQ(counts.at(ESound::WinSound), 0) << "the result windows play the run's end";
  EXPECT_EQ(counts.at(ESound::Click), 0);
}

TEST_F(GameLogicLoopTest, StreakScoringResetsOnAWrongAnswer) {
  Start(3, 50);
  const bool answers[] = {true, true, false, true, true, true};
  // The first two answers earn 1 and 2. The miss earns nothing and ends the streak, so the last
  // three earn 1, 2 and 3 again: 3 + 1 = 4, then 6, then 9.
  const int expected[] = {1, 3, 3, 4, 6, 9};
  for (int i = 0; i < 6; ++i) {
    if (answers[i]) {
      _mode->PressRight();
    } else {
      _mode->PressWrong();
    }
    EXPECT_EQ(Progress().Scores, expected[i]) << "answer " << i + 1;
  }
  EXPECT_EQ(Progress().CurHearts, 2);
  // Counting starts at 1, and five right answers move it to 6.
  EXPECT_EQ(Progress().CurQuestion, 6) << "the wrong answer kept its question";
}

TEST_F(GameLogicLoopTest, WrongAnswerBlocksTheButtonAndKeepsTheQuestion) {
  Start(3, 50);
  _mode->PressRight();
  _mode->PressRight();
  IGameDataParticleModel* question = _mode->Question;
  const int setups = _mode->Setups;
  // Takes button 0 unless that is the right one, so the index is known and can be compared with
  // the blocked list.
  const int wrong = _mode->RightIndex() == 0 ? 1 : 0;
  _mode->OnClick(wrong);
  EXPECT_EQ(_mode->Blocked, std::vector<int>{wrong});
  EXPECT_EQ(_mode->Question, question);
  EXPECT_EQ(_mode->Setups, setups);
  EXPECT_EQ(Progress().Scores, 3);
  _mode->PressRight();
  EXPECT_EQ(Progress().Scores, 4) << "the right answer after a wrong one earns 1";
  EXPECT_EQ(_mode->Setups, setups + 1);
}

TEST_F(GameLogicLoopTest, ThreeWrongAnswersLoseTheRunWithTwoWrongSounds) {
  const auto counts = quiz_test::CountSounds([&] {
    _calls = {};
    Start(3, 50);
    for (int i = 0; i < 3; ++i) _mode->PressWrong();
  });
  EXPECT_EQ(counts.at(ESound::WrongClick), 2) << "the third wrong answer ends the run instead";
  EXPECT_EQ(counts.at(ESound::AcceptClick), 0);
  EXPECT_EQ(counts.at(ESound::LoseSound), 0);
  ASSERT_EQ(_calls.completes.size(), 1u);
  EXPECT_EQ(_calls.completes[0], std::make_pair(false, 0));
  EXPECT_EQ(Progress().CurQuestion, 1);
  EXPECT_EQ(Progress().CurHearts, 0);
  EXPECT_EQ(_mode->Blocked.size(), 3u);
  EXPECT_EQ(_calls.updates, 4) << "the first question and each wrong answer";
}

// Two right answers give 1 + 2 = 3 points and lead to question 3, where three misses take all the
// hearts. The values copied before ContinueGame show that it changes the hearts, sends one update
// and leaves the question, its blocked buttons and the score alone.
TEST_F(GameLogicLoopTest, ContinueAfterALossByHeartsGivesHeartsAndNothingElse) {
  Start(3, 50);
  _mode->PressRight();
  _mode->PressRight();
  for (int i = 0; i < 3; ++i) _mode->PressWrong();
  ASSERT_EQ(_calls.completes.size(), 1u);
  const IGameDataParticleModel* question = _mode->Question;
  const std::vector<int> blocked = _mode->Blocked;
  const int setups = _mode->Setups;
  const int updates = _calls.updates;

  _loop.ContinueGame(3);
  EXPECT_EQ(Progress().CurHearts, 3);
  EXPECT_EQ(Progress().Scores, 3);
  EXPECT_EQ(Progress().CurQuestion, 3);
  EXPECT_EQ(_mode->Question, question);
  EXPECT_EQ(_mode->Blocked, blocked);
  EXPECT_EQ(_mode->Setups, setups) << "no new question is drawn";
  EXPECT_EQ(_calls.updates, updates + 1);
  EXPECT_EQ(_mode->Inits, 1);

  _mode->PressRight();
  EXPECT_EQ(Progress().Scores, 4) << "the streak was back at 1";
  EXPECT_EQ(Progress().CurQuestion, 4);
  EXPECT_EQ(_calls.completes.size(), 1u);
}

// A loss by time is decided outside the loop, so the loop still counts the run as going. One miss
// left two hearts, and the continue adds three to them, which makes five; it does not set them to
// three.
TEST_F(GameLogicLoopTest, ContinueAfterALossByTimeAddsToTheHeartsLeft) {
  Start(3, 100);
  _mode->PressRight();
  _mode->PressWrong();
  _mode->PressRight();
  _mode->PressRight();
  // The clock ran out here; the loop was not told.
  _loop.ContinueGame(3);
  EXPECT_EQ(Progress().CurHearts, 5);
  _mode->PressRight();
  // The miss ended the first streak after 1 point; the next two answers earned 1 and 2. The answer
  // after the continue earns 3, for a total of 7.
  EXPECT_EQ(Progress().Scores, 1 + 1 + 2 + 3) << "the streak goes on";
}

TEST_F(GameLogicLoopTest, AnswerLinesNameTheRightButtonCountedFromOne) {
  Start(3, 60);
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    const std::string expected = "answer := " + std::to_string(_mode->RightIndex() + 1);
    const auto entries = Log::Entries();
    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.back().level, LogLevel::Error);
    // The newest line must speak of the question on screen, although the one after it has already
    // been drawn. Writing the line at the draw instead of the showing would fail here.
    EXPECT_EQ(entries.back().text, expected);
    seen.insert(_mode->RightIndex() + 1);
    _mode->PressRight();
  }
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
  EXPECT_EQ(Log::Count(LogLevel::Error), 60);
}

TEST_F(GameLogicLoopTest, ClicksAfterTheEndAndOutsideTheButtonsChangeNothing) {
  Start(1, 50);
  // Four buttons have the indexes 0 to 3, so these are the nearest ones outside. With a single
  // heart, a tap wrongly counted as a miss would end the run.
  _mode->OnClick(-1);
  _mode->OnClick(4);
  EXPECT_TRUE(_mode->Blocked.empty());
  EXPECT_EQ(Progress().CurHearts, 1);
  _mode->PressWrong();
  ASSERT_EQ(_calls.completes.size(), 1u);
  _mode->PressRight();
  _mode->PressWrong();
  EXPECT_EQ(_calls.completes.size(), 1u);
  EXPECT_EQ(Progress().Scores, 0);
  EXPECT_EQ(Progress().CurHearts, 0);
}

TEST_F(GameLogicLoopTest, NewRunResetsEverything) {
  Start(3, 50);
  _mode->PressRight();
  _mode->PressWrong();
  // The same loop and mode are used again without a reset in between, so Setup itself has to clear
  // the score, the hearts and the question count.
  _loop.Setup(3, 100, _mode.get(), _calls.Complete(), _calls.Update(), _calls.AddTime());
  EXPECT_EQ(Progress().Scores, 0);
  EXPECT_EQ(Progress().CurHearts, 3);
  EXPECT_EQ(Progress().MaxQuestion, 100);
  EXPECT_EQ(Progress().CurQuestion, 1);
  EXPECT_EQ(_mode->Inits, 2);
}

// A pool with too few items for the answers of one question; the name becomes part of the test's
// name.
struct TooSmall {
  const char* name;
  int poolSize;
  int answers;
};

// googletest finds this function by its name and argument type, so it must stay in the namespace
// of TooSmall. Without it a parameter would be printed as raw bytes.
void PrintTo(const TooSmall& c, std::ostream* os) {
  *os << c.name;
}

class TooSmallPoolTest : public GameLogicLoopTest, public ::testing::WithParamInterface<TooSmall> {};

TEST_P(TooSmallPoolTest, RunEndsAsLostWithOneErrorLine) {
  Pool pool(GetParam().poolSize);
  RecordingMode mode(&pool.List(), GetParam().answers);
  _loop.Setup(3, 50, &mode, _calls.Complete(), _calls.Update(), _calls.AddTime());
  // The run is already over when Setup returns; no tap is needed to find out that the pool is too
  // small.
  ASSERT_EQ(_calls.completes.size(), 1u);
  EXPECT_EQ(_calls.completes[0], std::make_pair(false, 0));
  EXPECT_EQ(mode.Setups, 0) << "no broken question is shown";
  EXPECT_EQ(Progress().CurQuestion, 0);
  EXPECT_EQ(_calls.addTimes, 0);
  // The "answer := " lines have the same level, so a count of one also shows that none of them was
  // written.
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
  EXPECT_TRUE(_loop.IsOver());
  // Continuing tries again and ends the same way, without a hang.
  _loop.ContinueGame(3);
  EXPECT_EQ(_calls.completes.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Pools, TooSmallPoolTest,
                         ::testing::Values(TooSmall{"Empty", 0, 4}, TooSmall{"OneItem", 1, 4},
                                           TooSmall{"ThreeForFour", 3, 4}, TooSmall{"FiveForSix", 5, 6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mode may return no list at all, and the loop has to treat that as a loss and not follow the
// null pointer.
TEST_F(GameLogicLoopTest, ModeWithoutAPoolEndsTheRunAsLost) {
  RecordingMode mode(nullptr, 4);
  _loop.Setup(3, 50, &mode, _calls.Complete(), _calls.Update(), _calls.AddTime());
  ASSERT_EQ(_calls.completes.size(), 1u);
  EXPECT_FALSE(_calls.completes[0].first);
}

TEST_F(GameLogicLoopTest, PoolThatRunsShortMidRunEndsItWithTheScoreSoFar) {
  // Five items serve the four-button view but not a six-button one.
  Pool pool(5);
  struct Alternating final : RecordingMode {
    using RecordingMode::RecordingMode;
    // An odd Nexts asks for four answers and an even one for six. The five items can fill the
    // first question, and the run ends when six are needed.
    int GetMaxAnswers(int) override { return Nexts % 2 == 1 ? 4 : 6; }
  } mode(&pool.List(), 4);
  _loop.Setup(3, 50, &mode, _calls.Complete(), _calls.Update(), _calls.AddTime());
  ASSERT_EQ(mode.Setups, 1);
  mode.PressRight();
  ASSERT_EQ(_calls.completes.size(), 1u);
  // The point for the first question is kept, but the run does not count as won.
  EXPECT_EQ(_calls.completes[0], std::make_pair(false, 1));
}

TEST_F(GameLogicLoopTest, EmptyCallbacksAreSkipped) {
  _mode = std::make_unique<RecordingMode>(&_pool.List(), 6);
  _loop.Setup(3, 2, _mode.get(), nullptr, nullptr, nullptr);
  _mode->PressWrong();
  _mode->PressRight();
  _mode->PressRight();
  // The miss on the first question costs a heart but no points, and the two right answers earn 1 +
  // 2.
  EXPECT_EQ(Progress().Scores, 3);
  EXPECT_TRUE(_loop.IsOver());
}

}  // namespace

namespace {

// The next question is drawn, and announced to the mode, as soon as the one before it is shown, so that its
// picture can be made ready meanwhile; drawing it early must not change which questions a seed asks.
TEST_F(GameLogicLoopTest, NextQuestionIsAnnouncedWhileThePreviousIsOnScreenAndTheSeedAsksTheSame) {
  constexpr int Questions = 45;  // more than the pool of 40: the second cycle starts mid-run
  std::vector<int> expected;
  {
    // The draws of a run in their order, question then answers, as the picker makes them.
    engine::Random::Seed(2024);
    GameLogicController picker;
    picker.Setup(_pool.List());
    for (int i = 0; i < Questions; ++i) {
      IGameDataParticleModel* q = picker.GetRandomQuestion();
      // The answers are not compared, but they must be drawn: they use numbers from the same
      // source, and leaving them out would shift each question after this one.
      ASSERT_TRUE(picker.GetAnswers(q->GetID(), 4).has_value());
      expected.push_back(q->GetID());
    }
  }
  // The picker above has used up numbers of this seed, so the loop has to start from the same
  // point again.
  engine::Random::Seed(2024);
  Start(3, Questions);
  std::vector<int> shown;
  for (int i = 0; i < Questions; ++i) {
    shown.push_back(_mode->Question->GetID());
    if (i + 1 < Questions) {
      // With question 1 on screen one item has been announced, with question 2 two, and so on:
      // always a single question ahead.
      ASSERT_EQ(_mode->Prepared.size(), static_cast<std::size_t>(i + 1));
      EXPECT_EQ(_mode->PreparedAtSetup.back(), i + 1) << "announced once question " << i + 1 << " is shown";
    }
    // Taken before the tap, because the tap announces a further question. The last item of this
    // count is the one that must appear next.
    const std::size_t announced = _mode->Prepared.size();
    _mode->PressRight();
    if (i + 1 < Questions) {
      EXPECT_EQ(_mode->Question, _mode->Prepared[announced - 1]) << "the announced one";
    }
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(_mode->Prepared.size(), static_cast<std::size_t>(Questions - 1)) << "none after the last";
}

// The first question looked at ahead of its run (for its screen) is the one the run then asks, and the run
// asks what it would have asked without the look: the same questions with the same answers in the same
// places, for every seed, and for pools too small to make a question.
TEST_F(GameLogicLoopTest, TheFirstQuestionLookedAtAheadIsTheRunsFirstAndChangesNoQuestionOfTheRun) {
  constexpr int Questions = 45;  // past the pool of 40: the look must not shift the second cycle either
  // Each question as asked: its id and its answers' ids in button order.
  auto run = [&](std::uint64_t seed, bool look) {
    // Seeded before the look, so a look that used up even one number would change the questions
    // that follow.
    engine::Random::Seed(seed);
    std::optional<std::pair<IGameDataParticleModel*, GameDataList>> first;
    if (look) {
      first = GameLogicLoop::PeekFirst(_pool.List(), 4);
      EXPECT_TRUE(first.has_value());
    }
    Start(3, Questions);
    std::vector<std::vector<int>> asked;
    // The null check ends the loop early if no question is up; the shorter list then fails the
    // comparison instead of crashing the test.
    for (int i = 0; i < Questions && _mode->Question; ++i) {
      std::vector<int> ids{_mode->Question->GetID()};
      for (const IGameDataParticleModel* a : _mode->Answers) ids.push_back(a->GetID());
      asked.push_back(ids);
      _mode->PressRight();
    }
    if (first) {
      std::vector<int> peeked{first->first->GetID()};
      for (const IGameDataParticleModel* a : first->second) peeked.push_back(a->GetID());
      // The answers are compared in button order, so the look must also foresee where the right
      // one is placed.
      EXPECT_EQ(peeked, asked.front()) << "seed " << seed;
    }
    return asked;
  };
  for (const std::uint64_t seed : {1ull, 7ull, 2024ull, 99991ull}) {
    const auto without = run(seed, false);
    ASSERT_EQ(without.size(), static_cast<std::size_t>(Questions));
    EXPECT_EQ(run(seed, true), without) << "seed " << seed;
  }
  // A practice run's source that draws from the random source too, made inside the look for the look.
  auto practice = [&](std::uint64_t seed, bool look) {
    engine::Random::Seed(seed);
    // Each call takes a number from the shared random source, so the look has to leave that source
    // as it found it even when a foreign function draws from it.
    auto source = [this] { return _pool.List()[static_cast<std::size_t>(engine::Random::Range(0, 40))]; };
    std::optional<std::pair<IGameDataParticleModel*, GameDataList>> first;
    if (look) first = GameLogicLoop::PeekFirst(_pool.List(), 4, source);
    // Must come before Start, which asks for the first question at once.
    _loop.SetPractice(source);
    Start(3, 10);
    std::vector<int> asked;
    for (int i = 0; i < 10 && _mode->Question; ++i) {
      asked.push_back(_mode->Question->GetID());
      if (i == 0 && first) {
        EXPECT_EQ(first->first, _mode->Question);
        EXPECT_EQ(first->second, _mode->Answers);
      }
      _mode->PressRight();
    }
    // The loop is a member shared by all these runs, and it must not keep the source after this
    // call.
    _loop.SetPractice(nullptr);
    return asked;
  };
  for (const std::uint64_t seed : {3ull, 2024ull}) EXPECT_EQ(practice(seed, true), practice(seed, false));
  // Too few items for four answers: nothing to look at, and nothing drawn from the source either.
  Pool three(3);
  engine::Random::Seed(5);
  EXPECT_FALSE(GameLogicLoop::PeekFirst(three.List(), 4).has_value());
  EXPECT_FALSE(GameLogicLoop::PeekFirst(GameDataList{}, 4).has_value());
  // The first number drawn after the failed looks equals the first one after a fresh seed only if
  // the looks left the random source untouched.
  const int next = engine::Random::Range(0, 1 << 30);
  engine::Random::Seed(5);
  EXPECT_EQ(engine::Random::Range(0, 1 << 30), next);
}

// With one heart the first miss ends the run. The continue gives three, so the second miss leaves
// two and the run goes on, still at the same question.
TEST_F(GameLogicLoopTest, WrongAnswersAndAContinueKeepTheAnnouncedQuestion) {
  Start(1, 10);
  _mode->PressRight();
  IGameDataParticleModel* announced = _mode->Prepared.back();
  _mode->PressWrong();
  ASSERT_TRUE(_loop.IsOver());
  _loop.ContinueGame(3);
  _mode->PressWrong();
  EXPECT_EQ(_mode->Prepared.back(), announced) << "nothing new drawn while the question stays";
  _mode->PressRight();
  EXPECT_EQ(_mode->Question, announced);
}

// The quiz's own sound interface, heard without any widget: the effects in the order the answers came.
class RecordingSound final : public IQuizSound {
 public:
  void Play(EQuizSound sound) override { played.push_back(sound); }
  std::vector<EQuizSound> played;
};

TEST_F(GameLogicLoopTest, AnswersSoundThroughTheQuizsOwnPlayerAndAreSilentWithoutOne) {
  // The current player is shared by the whole process. The earlier one is put back at the end,
  // because the local recorder is gone once the test returns.
  IQuizSound* const before = IQuizSound::Current();
  RecordingSound sound;
  IQuizSound::SetCurrent(&sound);
  Start(3, 3);
  _mode->PressRight();
  _mode->PressWrong();
  _mode->PressRight();
  _mode->PressRight();  // the last question: the win window plays the run's end instead
  // Four taps but three sounds. The miss is heard between the two right answers, and the tap that
  // wins adds none.
  EXPECT_EQ(sound.played, (std::vector<EQuizSound>{EQuizSound::RightAnswer, EQuizSound::WrongAnswer,
                                                   EQuizSound::RightAnswer}));
  ASSERT_EQ(_calls.completes.size(), 1u);

  IQuizSound::SetCurrent(nullptr);
  // Clears the first run's completion, so the records belong to the silent run alone.
  _calls = {};
  Start(3, 3);
  _mode->PressWrong();
  _mode->PressRight();
  EXPECT_EQ(sound.played.size(), 3u) << "no player: the run goes on silently";
  EXPECT_EQ(Progress().CurHearts, 2);
  IQuizSound::SetCurrent(before);
}

}  // namespace

namespace {

class AnsweredLoopTest : public GameLogicLoopTest {
 protected:
  void SetUp() override {
    GameLogicLoopTest::SetUp();
    // Set once, before any Start: Setup leaves the listener in place, so it hears each run of the
    // test.
    _loop.OnAnswered = [this](int id, bool right) { _answers.emplace_back(id, right); };
  }
  std::vector<std::pair<int, bool>> _answers;
};

// The second question takes two misses and the third takes one, which uses up the three hearts.
// That gives three reports for six taps, since only the first tap on a question counts.
TEST_F(AnsweredLoopTest, EachQuestionIsReportedOnceByItsFirstTap) {
  Start(3, 50);
  const int first = _mode->Question->GetID();
  _mode->PressRight();
  const int second = _mode->Question->GetID();
  _mode->PressWrong();
  _mode->PressWrong();
  _mode->PressRight();
  const int third = _mode->Question->GetID();
  _mode->PressWrong();
  EXPECT_EQ(_answers, (std::vector<std::pair<int, bool>>{{first, true}, {second, false}, {third, false}}))
      << "the second wrong tap and the right tap after a miss change nothing";
  // The loss at the last heart, and the continue, keep the question's one report.
  ASSERT_EQ(_calls.completes.size(), 1u);
  _loop.ContinueGame(3);
  _mode->PressRight();
  // This right tap answers the third question, already reported as missed, so the count stays. The
  // next tap is the first one on a new question and brings the fourth report.
  EXPECT_EQ(_answers.size(), 3u);
  _mode->PressRight();
  ASSERT_EQ(_answers.size(), 4u);
  EXPECT_TRUE(_answers.back().second);
}

TEST_F(AnsweredLoopTest, APracticeRunAsksFromItsSourceLosesNoHeartAndEndsAtItsLastQuestion) {
  // The source hands out the pool's items from the end, so the order is the source's, not the draw's.
  int next = static_cast<int>(_pool.List().size());
  // Starts at the last position, so the first item has id 40, and returns null once all are used.
  // The counter is captured by reference and must live as long as the loop can call the source.
  _loop.SetPractice([&]() -> IGameDataParticleModel* { return next > 0 ? _pool.List()[--next] : nullptr; });
  ASSERT_TRUE(_loop.IsPractice());
  Start(3, 20);
  std::vector<int> asked;
  for (int q = 0; q < 20; ++q) {
    asked.push_back(_mode->Question->GetID());
    // Three misses would end an ordinary run with three hearts, and here they come on each
    // question.
    for (int wrong = 0; wrong < 3; ++wrong) _mode->PressWrong();
    EXPECT_EQ(Progress().CurHearts, 3) << "question " << q + 1;
    EXPECT_TRUE(_calls.completes.empty()) << "three misses do not end a practice run";
    _mode->PressRight();
  }
  std::vector<int> expected;
  for (int id = 40; id > 20; --id) expected.push_back(id);
  EXPECT_EQ(asked, expected);
  ASSERT_EQ(_calls.completes.size(), 1u);
  EXPECT_TRUE(_calls.completes[0].first);
  // Sixty misses and twenty right taps still make one report per question.
  EXPECT_EQ(_answers.size(), 20u);

  // An empty source makes the next run an ordinary one again.
  _loop.SetPractice(nullptr);
  // Without this the practice run's completion would be counted along with the loss expected
  // below.
  _calls = {};
  Start(3, 50);
  for (int i = 0; i < 3; ++i) _mode->PressWrong();
  EXPECT_EQ(_calls.completes.size(), 1u);
  EXPECT_EQ(Progress().CurHearts, 0);
}

}  // namespace
