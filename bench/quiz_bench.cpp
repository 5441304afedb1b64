// Costs of the quiz engine and the save: one question (a draw and its answers) over the whole-world pool, a
// flawless 100-question run driven through the game loop with stub views, and one save of the player record.
// Build with the "bench" preset: cmake --preset bench && cmake --build build/bench && build/bench/quiz_bench
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <unordered_map>

#include "BenchSupport.h"
#include "engine/sys/Log.h"
#include "engine/sys/Random.h"
#include "player/PlayerDataModel.h"
#include "quiz/GameLogicLoop.h"
#include "quiz/GameModeFlag.h"

namespace {

using benchsupport::WholeWorld;

void BM_Question(benchmark::State& state) {
  const int answers = static_cast<int>(state.range(0));
  GameLogicController picker;
  picker.Setup(WholeWorld());
  engine::Random::Seed(1);
  for (auto _ : state) {
    IGameDataParticleModel* question = picker.GetRandomQuestion();
    auto result = picker.GetAnswers(question->GetID(), answers);
    benchmark::DoNotOptimize(result);
  }
  state.SetLabel(std::to_string(WholeWorld().size()) + " flags");
}
BENCHMARK(BM_Question)->Arg(4)->Arg(6);

// A view that answers right at once: it finds the asked item's button from the texts it is given.
class AnsweringView final : public IGameView {
 public:
  AnsweringView(int buttons, bool pictureQuestion, const std::unordered_map<std::string, int>& nameToId)
      : _buttons(buttons), _pictureQuestion(pictureQuestion), _nameToId(nameToId) {}
  void Setup(const std::string& question, const std::vector<std::string>& answers,
             std::function<void(int)> onClick) override {
    const int id = _pictureQuestion ? PictureId(question) : _nameToId.at(question);
    for (int i = 0; i < static_cast<int>(answers.size()); ++i) {
      if ((_pictureQuestion ? _nameToId.at(answers[i]) : PictureId(answers[i])) == id) _right = i;
    }
    _onClick = std::move(onClick);
  }
  void BlockButton(int) override {}
  int GetMaxAnswers() override { return _buttons; }
  void Show(bool) override {}
  void PressRight() {
    // The handler is replaced while it runs (the next question is shown), so call a copy.
    auto handler = _onClick;
    handler(_right);
  }

 private:
  static int PictureId(const std::string& name) {
    int id = 0;
    std::from_chars(name.data(), name.data() + name.size(), id);
    return id;
  }
  int _buttons;
  bool _pictureQuestion;
  const std::unordered_map<std::string, int>& _nameToId;
  std::function<void(int)> _onClick;
  int _right = 0;
};

void BM_FlawlessRun100(benchmark::State& state) {
  std::unordered_map<std::string, int> nameToId;
  for (auto* item : WholeWorld()) nameToId[item->GetName()] = item->GetID();
  AnsweringView picture(4, true, nameToId), names(6, false, nameToId);
  GameModeFlag mode({&picture, &names});
  mode.SetRegion(ETypeRegion::All);
  GameLogicLoop loop;
  engine::Random::Seed(1);
  int won = 0;
  for (auto _ : state) {
    int score = 0;
    loop.Setup(
        3, 100, &mode,
        [&](bool w, int s) {
          won += w;
          score = s;
        },
        [](InGameProgress&) {}, [] {});
    for (int i = 0; i < 100; ++i) (i % 2 == 0 ? picture : names).PressRight();
    if (score != 5050) state.SkipWithError("the run was not flawless");
    engine::Log::Clear();  // the run's "answer := " lines
  }
  state.counters["runs_won"] = won;
}
BENCHMARK(BM_FlawlessRun100)->Unit(benchmark::kMicrosecond);

PlayerDataModel PlayedRecord() {
  PlayerDataModel record;
  record.Init();
  record.langId = 15;
  record.soundVolume = 0.8f;
  record.progress.SetGameProgress(ETypeRegion::Europe, ETypeGame::Game50Question, true, 1275);
  record.progress.SetGameProgress(ETypeRegion::All, ETypeGame::TimeGame, false, 3000);
  return record;
}

void BM_SerialiseRecord(benchmark::State& state) {
  const PlayerDataModel record = PlayedRecord();
  for (auto _ : state) benchmark::DoNotOptimize(record.ToJson());
}
BENCHMARK(BM_SerialiseRecord);

void BM_Save(benchmark::State& state) {
  const PlayerDataModel record = PlayedRecord();
  const std::string where = benchsupport::TimeSaves(state, record);
  state.SetLabel(std::to_string(record.ToJson().size()) + " bytes to " + where);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
