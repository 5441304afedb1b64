#pragma once
// The daily ten: the same ten flags for every player on a given date, chosen from the day number alone, with
// no network. The draw uses its own generator (SplitMix64) and its own reduction to a range, never a
// library-defined distribution, whose results differ between standard libraries: the web build and the
// desktop build ask the same flags on the same day.
#include <cstdint>
#include <vector>

#include "content/IGameDataModel.h"

class DailyTen final {
 public:
  static constexpr int Count = 10;

  // The ids of the day's flags out of `ids` (any order; each taken once), in the order they are asked:
  // `Count` of them, or all when there are fewer.
  [[nodiscard]] static std::vector<int> PickIds(std::vector<int> ids, int dayNumber);
  // The same for the items of a content set, the items themselves.
  [[nodiscard]] static GameDataList Pick(const GameDataList& items, int dayNumber);

  // One step of SplitMix64 on `state`.
  [[nodiscard]] static std::uint64_t Next(std::uint64_t& state);
};
