// The order of a practice run's questions: due flags first (just missed before waited out, most missed
// first), then the most missed, then the least asked; each flag once a round; the count of flags due.
#include "quiz/PracticePicker.h"

#include <gtest/gtest.h>

#include <set>

#include "QuizTestSupport.h"
#include "TestSupport.h"

namespace {

using quiz_test::Pool;

constexpr std::int32_t Day = 20500;

class PracticePickerTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Random::Seed(5);
  }
  // The first `n` questions of a run over the pool.
  std::vector<int> FirstQuestions(int n, std::int32_t today = Day) {
    PracticePicker picker;
    picker.Setup(_pool.List(), &_memory, today);
    std::vector<int> ids;
    for (int i = 0; i < n; ++i) ids.push_back(picker.Next()->GetID());
    return ids;
  }
  // A run of the arcade game: every flag of the pool asked once, `missed` missed (several times each when
  // listed more than once, in runs of their own).
  void PlayRun(const std::vector<int>& missed, std::int32_t day = Day) {
    _memory.BeginRun();
    for (const auto* item : _pool.List()) {
      const int id = item->GetID();
      _memory.Record(id, std::find(missed.begin(), missed.end(), id) == missed.end(), day);
    }
  }

  Pool _pool{30, 101};
  FlagMemory _memory;
};

TEST_F(PracticePickerTest, AFlagMissedTwiceComesFirstThenTheOtherMissesThenTheRest) {
  // A hundred-question run asks every flag more than once: flag 117 is missed in two of its questions, 105
  // and 123 in one.
  _memory.BeginRun();
  for (int round = 0; round < 3; ++round) {
    for (const auto* item : _pool.List()) {
      const int id = item->GetID();
      const bool missed = (id == 117 && round < 2) || (id == 105 && round == 0) || (id == 123 && round == 1);
      _memory.Record(id, !missed, Day);
    }
  }
  // After the last round 117 and 105 and 123 were answered right again, so they wait in box 2; the misses
  // are what ranks them.
  std::vector<int> first = FirstQuestions(3);
  EXPECT_EQ(first[0], 117);
  EXPECT_EQ(std::set<int>(first.begin() + 1, first.end()), (std::set<int>{105, 123}));
}

TEST_F(PracticePickerTest, FlagsDueComeBeforeFlagsOnlyMissedLongAgo) {
  PlayRun({103});
  EXPECT_EQ(PracticePicker::CountDue(_pool.List(), _memory, Day), 1) << "only the miss is due today";
  // The next day 103 is answered right three times (box 4, a week's wait); the others, in box 2, are due.
  _memory.BeginRun();
  for (int i = 0; i < 3; ++i) _memory.Record(103, true, Day + 1);
  ASSERT_EQ(_memory.Box(103), 4);
  // A day later 110 is missed.
  _memory.BeginRun();
  _memory.Record(110, false, Day + 2);
  const std::vector<int> order = FirstQuestions(30, Day + 2);
  EXPECT_EQ(order.front(), 110) << "the fresh miss first";
  EXPECT_EQ(order.back(), 103) << "a flag missed once but now well known waits behind every due flag";
  EXPECT_EQ(PracticePicker::CountDue(_pool.List(), _memory, Day + 2), 29);
}

TEST_F(PracticePickerTest, WithNothingDueOrMissedTheLeastAskedComeFirst) {
  // Flags 101 to 120 asked (and right) in two runs, 121 to 130 never.
  for (int run = 0; run < 2; ++run) {
    _memory.BeginRun();
    for (int id = 101; id <= 120; ++id) _memory.Record(id, true, Day);
  }
  EXPECT_EQ(PracticePicker::CountDue(_pool.List(), _memory, Day), 0) << "nothing is due before a miss";
  const std::vector<int> first = FirstQuestions(10);
  EXPECT_EQ(std::set<int>(first.begin(), first.end()),
            (std::set<int>{121, 122, 123, 124, 125, 126, 127, 128, 129, 130}));
}

TEST_F(PracticePickerTest, EachFlagOnceARoundAndTheShuffleBreaksTies) {
  const std::vector<int> round = FirstQuestions(30);
  EXPECT_EQ(std::set<int>(round.begin(), round.end()).size(), 30u) << "no flag twice before all were asked";
  PracticePicker picker;
  picker.Setup(_pool.List(), &_memory, Day);
  for (int i = 0; i < 30; ++i) (void)picker.Next();
  EXPECT_NE(picker.Next(), nullptr) << "a new round begins";
  // A fresh memory ranks every flag alike: two seeds give two orders.
  engine::Random::Seed(6);
  EXPECT_NE(FirstQuestions(30), round);
}

TEST_F(PracticePickerTest, WhatTheRunTeachesCountsForTheRestOfTheRun) {
  PlayRun({});
  PracticePicker picker;
  picker.Setup(_pool.List(), &_memory, Day);
  const int first = picker.Next()->GetID();
  // The player misses two other flags during the run (in an arcade run meanwhile): they are due now and
  // come next.
  const int a = first == 129 ? 128 : 129;
  const int b = first == 102 ? 103 : 102;
  _memory.Record(a, false, Day);
  _memory.Record(b, false, Day);
  const std::set<int> next{picker.Next()->GetID(), picker.Next()->GetID()};
  EXPECT_EQ(next, (std::set<int>{a, b}));
}

TEST_F(PracticePickerTest, AnEmptyPoolHasNoQuestion) {
  PracticePicker picker;
  picker.Setup({}, &_memory, Day);
  EXPECT_EQ(picker.Next(), nullptr);
  picker.Setup(_pool.List(), nullptr, Day);
  EXPECT_NE(picker.Next(), nullptr) << "without a memory every flag is new";
}

}  // namespace
