#pragma once
// The questions of a practice run: the region's flags that are due come first (the ones just missed before
// those that waited out their spacing, the most missed first), then the flags missed most, then the ones
// asked least and longest ago. Each flag comes once per run; ties are broken by a shuffle made when the run
// is set up, so two runs over the same memory need not ask in the same order. Reads the flags' memory live,
// so what a run teaches counts for the rest of the run. Owned by the game window, one per run.
#include <cstdint>
#include <vector>

#include "content/IGameDataModel.h"
#include "player/FlagMemory.h"

class PracticePicker final {
 public:
  // Questions in a practice run.
  static constexpr int Questions = 20;

  // A run over `pool` (the region's flags) with `memory`, which must outlive the run, on day `today`.
  void Setup(const GameDataList& pool, const FlagMemory* memory, std::int32_t today);
  // The next question: the first by the order above not yet asked in this run (a new round begins when all
  // were asked); null for an empty pool.
  [[nodiscard]] IGameDataParticleModel* Next();

  // How many flags of `pool` are due on day `today`.
  [[nodiscard]] static int CountDue(const GameDataList& pool, const FlagMemory& memory, std::int32_t today);

 private:
  struct Candidate {
    IGameDataParticleModel* item = nullptr;
    std::uint32_t shuffle = 0;
    bool asked = false;
  };
  // Smaller comes first.
  [[nodiscard]] std::uint64_t Rank(const Candidate& c) const;

  std::vector<Candidate> _candidates;
  const FlagMemory* _memory = nullptr;
  std::int32_t _today = 0;
  int _askedCount = 0;
};
