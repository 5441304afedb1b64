// Costs of the flags' memory: picking a practice question from a memory of every flag of the world, and the
// save with that memory (to text and back, and the atomic write). The figure of the record's size is in the
// label and the "bytes" counter.
// Build with the "bench" preset: cmake --preset bench && cmake --build build/bench --target practice_bench &&
// build/bench/practice_bench
#include <benchmark/benchmark.h>

#include <string>

#include "BenchSupport.h"
#include "engine/sys/Random.h"
#include "player/PlayerDataModel.h"
#include "quiz/PracticePicker.h"

namespace {

using benchsupport::WholeWorld;

constexpr std::int32_t Today = 21000;

// A player of long standing: every flag answered many times over three years of runs, some missed lately.
PlayerDataModel SeasonedRecord() {
  PlayerDataModel record;
  record.Init();
  record.langId = 22;
  record.progress.SetGameProgress(ETypeRegion::Europe, ETypeGame::Game50Question, true, 1275);
  record.progress.SetGameProgress(ETypeRegion::All, ETypeGame::TimeGame, false, 3000);
  engine::Random::Seed(3);
  for (int run = 0; run < 4000; ++run) record.memory.BeginRun();
  for (const IGameDataParticleModel* item : WholeWorld()) {
    const int answers = engine::Random::Range(20, 400);
    for (int i = 0; i < answers; ++i)
      record.memory.Record(item->GetID(), engine::Random::Range(0, 5) != 0,
                           Today - engine::Random::Range(0, 30));
  }
  return record;
}

void BM_PracticeQuestion(benchmark::State& state) {
  const PlayerDataModel record = SeasonedRecord();
  PracticePicker picker;
  engine::Random::Seed(1);
  picker.Setup(WholeWorld(), &record.memory, Today);
  // A round asks every flag once, so the picks go on past 20 and through the whole round, as many times
  // over as the benchmark likes: the cost of one pick over the whole pool, the first of a round the dearest.
  for (auto _ : state) benchmark::DoNotOptimize(picker.Next());
  state.SetLabel(std::to_string(WholeWorld().size()) + " flags, " +
                 std::to_string(record.memory.flags.size()) + " remembered");
}
BENCHMARK(BM_PracticeQuestion);

void BM_DueCount(benchmark::State& state) {
  const PlayerDataModel record = SeasonedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(PracticePicker::CountDue(WholeWorld(), record.memory, Today));
}
BENCHMARK(BM_DueCount);

void BM_SerialiseWithMemory(benchmark::State& state) {
  const PlayerDataModel record = SeasonedRecord();
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::string text = record.ToJson();
    bytes = text.size();
    benchmark::DoNotOptimize(text);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_SerialiseWithMemory)->Unit(benchmark::kMicrosecond);

void BM_ReadWithMemory(benchmark::State& state) {
  const std::string text = SeasonedRecord().ToJson();
  for (auto _ : state) benchmark::DoNotOptimize(PlayerDataModel::Read(text));
  state.counters["bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadWithMemory)->Unit(benchmark::kMicrosecond);

// The whole save as the writer thread does it: the text, then the atomic write with its fsync.
void BM_SaveWithMemory(benchmark::State& state) {
  const PlayerDataModel record = SeasonedRecord();
  const std::string where = benchsupport::TimeSaves(state, record);
  state.counters["bytes"] = static_cast<double>(record.ToJson().size());
  state.SetLabel("to " + where);
}
BENCHMARK(BM_SaveWithMemory)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
