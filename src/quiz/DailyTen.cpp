#include "quiz/DailyTen.h"

#include <algorithm>

std::uint64_t DailyTen::Next(std::uint64_t& state) {
  state += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::vector<int> DailyTen::PickIds(std::vector<int> ids, int dayNumber) {
  // Sorted and without repeats first: the order of the flags file does not change the day's flags.
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  std::uint64_t state =
      static_cast<std::uint64_t>(static_cast<std::int64_t>(dayNumber)) ^ 0x466C616751756978ull;
  const std::size_t count = std::min<std::size_t>(Count, ids.size());
  // The first `count` steps of a Fisher-Yates shuffle. The modulo's bias is below one in 10^16 for a list
  // of a few hundred flags.
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t left = ids.size() - i;
    const std::size_t j = i + static_cast<std::size_t>(Next(state) % left);
    std::swap(ids[i], ids[j]);
  }
  ids.resize(count);
  return ids;
}

GameDataList DailyTen::Pick(const GameDataList& items, int dayNumber) {
  std::vector<int> ids;
  ids.reserve(items.size());
  for (const IGameDataParticleModel* item : items) {
    if (item) ids.push_back(item->GetID());
  }
  GameDataList picked;
  for (int id : PickIds(std::move(ids), dayNumber)) {
    auto it = std::find_if(items.begin(), items.end(),
                           [id](const IGameDataParticleModel* item) { return item && item->GetID() == id; });
    picked.push_back(*it);
  }
  return picked;
}
