// The question picker: every item once per cycle in random order, then a new cycle; answers with distinct
// ids and the right item at a random place; nothing when the pool is too small.
#include "quiz/GameLogicController.h"

#include <gtest/gtest.h>

#include <set>

#include "QuizTestSupport.h"

namespace {

using quiz_test::Pool;

// The picker is tested through its two draws: GetRandomQuestion takes an item from the current
// cycle, and GetAnswers builds the button list for a question's id. Setup comes first, since it
// hands over the pool and starts the cycle. The draws use the engine's one random source, so tests
// seed it where a result must repeat, and the order of calls matters. Ids reduces a list to a set,
// which ignores order and turns repeated ids into a smaller size.
std::set<int> Ids(const GameDataList& items) {
  std::set<int> ids;
  for (const auto* item : items) ids.insert(item->GetID());
  return ids;
}

TEST(GameLogicControllerTest, SetupCopiesThePoolAndStartsACycle) {
  Pool pool(4);
  GameDataList caller = pool.List();
  GameLogicController picker;
  picker.Setup(caller);
  caller.clear();
  ASSERT_EQ(picker.QuestionData().size(), 4u);
  EXPECT_EQ(picker.CountUsedId(), 0);
  // These are positions in the pool, not ids: the four items have the ids 1 to 4.
  EXPECT_EQ(picker.NotUsedId(), (std::vector<int>{0, 1, 2, 3}));
  (void)picker.GetRandomQuestion();
  picker.Setup(pool.List());
  EXPECT_EQ(picker.CountUsedId(), 0) << "a new run discards the old cycle";
  EXPECT_EQ(picker.NotUsedId().size(), 4u);
}

TEST(GameLogicControllerTest, EachItemOncePerCycleThenANewCycle) {
  Pool pool(5);
  GameLogicController picker;
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    engine::Random::Seed(seed);
    picker.Setup(pool.List());
    std::set<int> cycle;
    for (int i = 0; i < 5; ++i) cycle.insert(picker.GetRandomQuestion()->GetID());
    EXPECT_EQ(cycle, Ids(pool.List())) << "seed " << seed;
    // The cycle is refilled by the draw that finds it used up, not by the one that empties it.
    // After five draws nothing is left; the sixth refills five and takes one, which leaves four.
    EXPECT_TRUE(picker.NotUsedId().empty());
    ASSERT_NE(picker.GetRandomQuestion(), nullptr);
    EXPECT_EQ(picker.CountUsedId(), 1) << "the sixth draw begins a fresh cycle";
    EXPECT_EQ(picker.NotUsedId().size(), 4u);
  }
}

TEST(GameLogicControllerTest, SameSeedSameQuestions) {
  Pool pool(30);
  GameLogicController a, b;
  engine::Random::Seed(99);
  a.Setup(pool.List());
  std::vector<int> first;
  for (int i = 0; i < 30; ++i) first.push_back(a.GetRandomQuestion()->GetID());
  // Both pickers share the random source, so the second starts only after the first has finished
  // and the seed is set again.
  engine::Random::Seed(99);
  b.Setup(pool.List());
  for (int i = 0; i < 30; ++i) EXPECT_EQ(b.GetRandomQuestion()->GetID(), first[i]);
}

TEST(GameLogicControllerTest, AnswersHaveDistinctIdsAndTheRightItemAtEveryPlace) {
  Pool pool(20);
  GameLogicController picker;
  picker.Setup(pool.List());
  engine::Random::Seed(3);
  for (int count : {4, 6}) {
    std::set<int> places;
    // If the places are drawn evenly, the chance that 200 rounds miss one of six is (5/6)^200,
    // which is negligible.
    for (int round = 0; round < 200; ++round) {
      const int id = picker.GetRandomQuestion()->GetID();
      const auto answers = picker.GetAnswers(id, count);
      ASSERT_TRUE(answers.has_value());
      ASSERT_EQ(static_cast<int>(answers->size()), count);
      EXPECT_EQ(Ids(*answers).size(), static_cast<std::size_t>(count)) << "distinct ids";
      int rightPlace = -1;
      for (int i = 0; i < count; ++i) {
        if ((*answers)[i]->GetID() == id) rightPlace = i;
      }
      ASSERT_GE(rightPlace, 0);
      places.insert(rightPlace);
    }
    EXPECT_EQ(static_cast<int>(places.size()), count) << "the right answer lands on every button";
  }
}

// The tightest pool that works: the right item and exactly five others for six buttons.
TEST(GameLogicControllerTest, PoolOfExactlySixGivesAllSix) {
  Pool pool(6);
  GameLogicController picker;
  picker.Setup(pool.List());
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine::Random::Seed(seed);
    const auto answers = picker.GetAnswers(3, 6);
    ASSERT_TRUE(answers.has_value());
    EXPECT_EQ(Ids(*answers), Ids(pool.List()));
  }
}

// The pool holds ten items but eight distinct ids, which leaves seven candidates for the five
// wrong answers.
TEST(GameLogicControllerTest, ItemsSharingTheQuestionsIdAreNeverWrongAnswers) {
  Pool pool(8);
  pool.Add(4, ETypeRegion::Asia, "another name, same id");
  pool.Add(4, ETypeRegion::Africa, "and another");
  GameLogicController picker;
  picker.Setup(pool.List());
  engine::Random::Seed(5);
  for (int round = 0; round < 100; ++round) {
    const auto answers = picker.GetAnswers(4, 6);
    ASSERT_TRUE(answers.has_value());
    int withId = 0;
    for (const auto* item : *answers) {
      if (item->GetID() == 4) {
        ++withId;
        EXPECT_EQ(item, pool.List()[3]) << "the right item is the first of its id in pool order";
      }
    }
    EXPECT_EQ(withId, 1);
  }
}

TEST(GameLogicControllerTest, CountOfOneGivesOneWrongAndTheRightFirst) {
  Pool pool(10);
  GameLogicController picker;
  picker.Setup(pool.List());
  engine::Random::Seed(11);
  const auto answers = picker.GetAnswers(7, 1);
  ASSERT_TRUE(answers.has_value());
  // Two items for a count of one: a wrong answer is added even here, so the list can be longer
  // than the count.
  ASSERT_EQ(answers->size(), 2u);
  EXPECT_EQ((*answers)[0]->GetID(), 7);
  EXPECT_NE((*answers)[1]->GetID(), 7);
}

TEST(GameLogicControllerTest, TooSmallPoolsGiveNothing) {
  struct Case {
    int poolSize, count;
  };
  // One item fails even for a count of one, because there is no second id to serve as the wrong
  // answer.
  for (const Case c : {Case{1, 4}, Case{1, 1}, Case{3, 4}, Case{5, 6}}) {
    Pool pool(c.poolSize);
    GameLogicController picker;
    picker.Setup(pool.List());
    ASSERT_NE(picker.GetRandomQuestion(), nullptr) << "questions can still be drawn";
    EXPECT_FALSE(picker.GetAnswers(1, c.count).has_value())
        << c.poolSize << " items, " << c.count << " answers";
  }
  // Duplicated ids do not count as distinct items.
  Pool duplicates(0);
  // i % 3 gives the ids 0, 1 and 2 twice: six items, yet one id short of four answers.
  for (int i = 0; i < 6; ++i) duplicates.Add(i % 3, ETypeRegion::Europe, "dup");
  GameLogicController picker;
  picker.Setup(duplicates.List());
  EXPECT_FALSE(picker.GetAnswers(0, 4).has_value());
}

TEST(GameLogicControllerTest, PoolOfOneAsksTheSameItemEveryTime) {
  Pool pool(1, 42);
  GameLogicController picker;
  picker.Setup(pool.List());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(picker.GetRandomQuestion()->GetID(), 42);
}

TEST(GameLogicControllerTest, EmptyPoolAndUnknownIdGiveNothing) {
  GameLogicController picker;
  picker.Setup({});
  EXPECT_EQ(picker.GetRandomQuestion(), nullptr);
  EXPECT_FALSE(picker.GetAnswers(1, 4).has_value());
  Pool pool(10);
  picker.Setup(pool.List());
  // The ids run from 1 to 10, so there is no right item to place for 999.
  EXPECT_FALSE(picker.GetAnswers(999, 4).has_value());
}

}  // namespace
