// Costs of the content at boot: parsing the flags file and the interface text file (from memory and from
// disk), one flag-name lookup, and decoding the flag atlas pages of one region and of the whole atlas.
// Run: cmake --preset bench && cmake --build build/bench --target content_bench && build/bench/content_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <vector>

#include "content/FlagsDataModel.h"
#include "content/Lang.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace {

std::string Packaged(const char* path) {
  engine::Resources::ClearOverrides();
  std::optional<std::string> text = engine::Resources::LoadText(path);
  if (!text) throw std::runtime_error(std::string(path) + " is not packaged");
  return *text;
}

void FlagsFromMemory(benchmark::State& state) {
  const std::string text = Packaged(FlagsDataModel::FileName);
  for (auto _ : state) {
    FlagsDataModel set;
    set.Parse(text);
    benchmark::DoNotOptimize(set.GetData().data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(FlagsFromMemory)->Unit(benchmark::kMicrosecond);

void FlagsFromDisk(benchmark::State& state) {
  engine::Resources::ClearOverrides();
  for (auto _ : state) {
    FlagsDataModel set;
    set.Init();
    benchmark::DoNotOptimize(set.GetData().data());
  }
}
BENCHMARK(FlagsFromDisk)->Unit(benchmark::kMicrosecond);

void LangFromMemory(benchmark::State& state) {
  // An override serves the text without touching the disk (one string copy per load).
  engine::Resources::OverrideText("db/lang", Packaged("db/lang"));
  for (auto _ : state) {
    Lang lang;
    lang.Load();
    benchmark::DoNotOptimize(lang.CurLang());
  }
  engine::Resources::ClearOverrides();
}
BENCHMARK(LangFromMemory)->Unit(benchmark::kMicrosecond);

void LangFromDisk(benchmark::State& state) {
  engine::Resources::ClearOverrides();
  for (auto _ : state) {
    Lang lang;
    lang.Load();
    benchmark::DoNotOptimize(lang.CurLang());
  }
}
BENCHMARK(LangFromDisk)->Unit(benchmark::kMicrosecond);

void GetNameLookup(benchmark::State& state) {
  FlagsDataModel set;
  set.Parse(Packaged(FlagsDataModel::FileName));
  Lang lang;
  lang.SetCurLang(Language::Japanese);
  const IGameDataParticleModel* flag = set.GetData().at(set.GetData().size() / 2);
  for (auto _ : state) benchmark::DoNotOptimize(flag->GetName().data());
}
BENCHMARK(GetNameLookup);

// Atlas pictures are decoded when first drawn, each cut from its atlas file; a fresh atlas each round makes
// every round decode again. The files are packed by picture size, not by region, so one region's flags are
// spread over several files: "oceania" decodes the files its flags are on, "one" the file of a single flag,
// "all" every file ("files" counts the decodes, "pictures" the flags cut from them).
enum class PageSet { OneFlag, Oceania, All };

void DecodePages(benchmark::State& state, PageSet which) {
  FlagsDataModel set;
  set.Parse(Packaged(FlagsDataModel::FileName));
  const std::string folder = (engine::Resources::Root() / "atlas").string();
  const std::string index = *engine::Resources::LoadText("atlas/flags.json");
  std::size_t files = 0, pictures = 0;
  for (auto _ : state) {
    auto atlas = engine::SpriteAtlas::FromIndex(index, folder);
    std::set<engine::TexturePage*> wanted;
    if (which == PageSet::OneFlag) {
      wanted.insert(atlas->GetSprite("004")->Page().get());
    } else if (which == PageSet::Oceania) {
      for (const auto* flag : set.GetData()) {
        if (flag->ETypeData() != ETypeRegion::Oceania) continue;
        char name[16];
        std::snprintf(name, sizeof name, "%03d", flag->GetID());
        if (auto sprite = atlas->GetSprite(name)) wanted.insert(sprite->Page().get());
      }
    } else {
      for (const std::string& name : atlas->Names()) wanted.insert(atlas->GetSprite(name)->Page().get());
    }
    // In file order, as the renderer asks for them: each file is decoded once for all its pictures.
    std::vector<engine::TexturePage*> ordered(wanted.begin(), wanted.end());
    std::sort(ordered.begin(), ordered.end(), [](const engine::TexturePage* a, const engine::TexturePage* b) {
      return a->Path() < b->Path();
    });
    const auto before = engine::TexturePage::DecodeCount();
    for (engine::TexturePage* page : ordered) benchmark::DoNotOptimize(page->Surface());
    files = engine::TexturePage::DecodeCount() - before;
    pictures = ordered.size();
    engine::TexturePage::ReleaseDecodedFiles();
  }
  state.counters["files"] = static_cast<double>(files);
  state.counters["pictures"] = static_cast<double>(pictures);
}
BENCHMARK_CAPTURE(DecodePages, one, PageSet::OneFlag)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(DecodePages, oceania, PageSet::Oceania)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(DecodePages, all, PageSet::All)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
  engine::Log::ClearSinks();  // "System Lang := ..." at every load would flood the output
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
