// The daily ten: the same ten flags for a date whatever the order of the list, another ten the next day,
// drawn by a generator of our own whose outputs are the published ones, so every platform asks the same.
#include "quiz/DailyTen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "QuizTestSupport.h"

namespace {

// The draw is checked at three levels: the raw generator, the ids chosen for a day number, and the
// items those ids lead back to. Ids builds its lists as 4, 7, 10 and so on, so an id never equals
// its own position. The generator's state is a variable of the caller, which Next advances.
std::vector<int> Ids(int count) {
  std::vector<int> ids;
  for (int i = 0; i < count; ++i) ids.push_back(4 + 3 * i);
  return ids;
}

TEST(DailyTenTest, TheGeneratorGivesSplitMix64sPublishedSequence) {
  // The reference implementation's first outputs for the seed 1234567.
  std::uint64_t state = 1234567;
  const std::uint64_t expected[] = {6457827717110365317ull, 3203168211198807973ull, 9817491932198370423ull,
                                    4593380528125082431ull, 16408922859458223821ull};
  for (std::uint64_t value : expected) EXPECT_EQ(DailyTen::Next(state), value);
}

TEST(DailyTenTest, TenDistinctFlagsOfTheListTheSameForADateWhateverTheOrder) {
  const std::vector<int> ids = Ids(238);
  std::vector<int> shuffled = ids;
  std::reverse(shuffled.begin(), shuffled.end());
  // Reversing and then rotating gives a different order that is the same on every run.
  std::rotate(shuffled.begin(), shuffled.begin() + 77, shuffled.end());
  for (int day : {-3, 0, 1, 20812, 20813, 40000}) {
    SCOPED_TRACE(day);
    const std::vector<int> picked = DailyTen::PickIds(ids, day);
    ASSERT_EQ(picked.size(), 10u);
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 10u);
    for (int id : picked) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
    EXPECT_EQ(DailyTen::PickIds(ids, day), picked) << "two runs on one date";
    EXPECT_EQ(DailyTen::PickIds(shuffled, day), picked) << "the file's order does not matter";
    EXPECT_NE(DailyTen::PickIds(ids, day + 1), picked) << "the next date";
  }
}

// 2380 days of ten picks make 23800, or 100 for each of the 238 flags. The limits of 50 and 160
// leave room for uneven draws.
TEST(DailyTenTest, OverTheDaysEveryFlagComesUpAndNoneFarMoreThanTheOthers) {
  const std::vector<int> ids = Ids(238);
  std::map<int, int> seen;
  constexpr int Days = 2380;  // 100 appearances each on average
  int sameAsYesterday = 0;
  std::vector<int> yesterday;
  for (int day = 20000; day < 20000 + Days; ++day) {
    const std::vector<int> picked = DailyTen::PickIds(ids, day);
    for (int id : picked) ++seen[id];
    if (picked == yesterday) ++sameAsYesterday;
    yesterday = picked;
  }
  // An id that was never picked has no entry in the map, so equal sizes mean that all came up.
  EXPECT_EQ(seen.size(), ids.size());
  for (const auto& [id, count] : seen) {
    EXPECT_GT(count, 50) << id;
    EXPECT_LT(count, 160) << id;
  }
  EXPECT_EQ(sameAsYesterday, 0);
}

TEST(DailyTenTest, AShortListGivesWhatItHasAndItemsComeBackAsThemselves) {
  EXPECT_EQ(DailyTen::PickIds({}, 5), std::vector<int>{});
  // Four entries but three distinct ids; comparing as sets leaves the order open.
  const std::vector<int> few = DailyTen::PickIds({9, 3, 3, 7}, 5);
  EXPECT_EQ(std::set<int>(few.begin(), few.end()), (std::set<int>{3, 7, 9}));
  quiz_test::Pool pool(40);
  const GameDataList items = DailyTen::Pick(pool.List(), 20812);
  ASSERT_EQ(items.size(), 10u);
  std::vector<int> ids;
  for (const IGameDataParticleModel* item : items) ids.push_back(item->GetID());
  std::vector<int> all;
  for (const IGameDataParticleModel* item : pool.List()) all.push_back(item->GetID());
  // Compared as vectors: the items must come in the order of the picked ids, not just be the same
  // ten.
  EXPECT_EQ(ids, DailyTen::PickIds(all, 20812));
}

}  // namespace
