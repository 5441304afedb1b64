#include "quiz/PracticePicker.h"

#include <algorithm>
#include <limits>

#include "engine/sys/Random.h"

void PracticePicker::Setup(const GameDataList& pool, const FlagMemory* memory, std::int32_t today) {
  _memory = memory;
  _today = today;
  _askedCount = 0;
  _candidates.clear();
  _candidates.reserve(pool.size());
  for (IGameDataParticleModel* item : pool) {
    if (!item) continue;
    Candidate c;
    c.item = item;
    c.shuffle = static_cast<std::uint32_t>(engine::Random::Range(0, 1 << 20));
    _candidates.push_back(c);
  }
}

std::uint64_t PracticePicker::Rank(const Candidate& c) const {
  // One number whose order is the order of the run: tier, then the tier's own key, then the shuffle.
  const FlagMemoryEntry* e = _memory ? _memory->Find(c.item->GetID()) : nullptr;
  std::uint64_t tier = 3;
  std::uint64_t key = 0;
  const auto clamp = [](std::int64_t v, std::int64_t max) {
    return static_cast<std::uint64_t>(std::clamp<std::int64_t>(v, 0, max));
  };
  constexpr std::int64_t KeyMax = (1 << 20) - 1;
  // Runs since the last answer: the longer ago, the sooner asked.
  const std::uint64_t recent = e && _memory ? 0xFF - clamp(_memory->runs - e->lastRun, 0xFF) : 0;
  if (e && FlagMemory::IsDue(*e, _today)) {
    // Lower boxes first (box 1: just missed), then the most missed.
    tier = 0;
    key = clamp(e->box, 15) << 16 | clamp(0xFFFF - e->missed, 0xFFFF);
  } else if (e && e->missed > 0) {
    // The most misses first, then the answer longest ago.
    tier = 1;
    key = clamp(0xFFF - e->missed, 0xFFF) << 8 | recent;
  } else {
    // Never asked (0) first, then the least asked, then the longest ago in runs.
    tier = 2;
    key = clamp(e ? e->asked : 0, 0xFFF) << 8 | recent;
  }
  return tier << 60 | std::min<std::uint64_t>(key, KeyMax) << 24 | c.shuffle;
}

IGameDataParticleModel* PracticePicker::Next() {
  if (_candidates.empty()) return nullptr;
  if (_askedCount >= static_cast<int>(_candidates.size())) {
    for (Candidate& c : _candidates) c.asked = false;
    _askedCount = 0;
  }
  Candidate* best = nullptr;
  std::uint64_t bestRank = std::numeric_limits<std::uint64_t>::max();
  for (Candidate& c : _candidates) {
    if (c.asked) continue;
    const std::uint64_t rank = Rank(c);
    if (!best || rank < bestRank) {
      best = &c;
      bestRank = rank;
    }
  }
  best->asked = true;
  ++_askedCount;
  return best->item;
}

int PracticePicker::CountDue(const GameDataList& pool, const FlagMemory& memory, std::int32_t today) {
  int due = 0;
  for (const IGameDataParticleModel* item : pool) {
    if (item && memory.IsDue(item->GetID(), today)) ++due;
  }
  return due;
}
