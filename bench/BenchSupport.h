#pragma once
// Pieces the benchmarks of the quiz and of the save share: the shipped flags set, and the save as the writer
// thread does it, timed in a scratch folder of its own that is removed afterwards.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "content/GameDataModel.h"
#include "content/Lang.h"
#include "core/FileUtils.h"
#include "core/TheGame.h"
#include "player/PlayerDataModel.h"

namespace benchsupport {

// The shipped flags set, loaded once.
inline const GameDataList& WholeWorld() {
  static const GameDataList* all = [] {
    Lang::Create().Load();
    TheGame::AddComponent<GameDataModel>();
    return GameDataModel::GetData(ETypeDataModel::Flags);
  }();
  return *all;
}

// Times the whole save of `record` on every iteration: the text, then the atomic write with its fsync.
// Gives the folder written under, for the label.
inline std::string TimeSaves(benchmark::State& state, const PlayerDataModel& record) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("flagquiz-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const auto path = folder / "org.flagquiz.game.data";
  for (auto _ : state) FileUtils::WriteFileAtomically(path, record.ToJson());
  std::filesystem::remove_all(folder);
  return folder.parent_path().string();
}

}  // namespace benchsupport
