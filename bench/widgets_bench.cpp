// Costs of the presentation widgets: one background layout (InitBackground, pictures cached as after the
// first window), and one frame of a screen with 100 themed buttons when the theme stays (the watchers'
// per-frame cost; target: under 5 microseconds for 100 watchers) and when it flips every frame (every
// button and label restyles). Each button has a watcher and so has its coloured label: 200 watchers.
// Run: cmake --preset bench && cmake --build build/bench --target widgets_bench && build/bench/widgets_bench
#include <benchmark/benchmark.h>

#include <vector>

#include "core/DaySwitcher.h"
#include "core/TheGame.h"
#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Log.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/BackgroundData.h"
#include "gui/widgets/UIButton.h"
#include "gui/widgets/UIColorText.h"
#include "gui/widgets/UINewBackground.h"
#include "gui/widgets/UISwitchDayOrNight.h"

namespace {

void Fresh() {
  engine::Runtime::Reset();
  engine::Log::ClearSinks();
  engine::Log::Clear();
  engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
  engine::Screen::SetSize(1080, 1920);
  DaySwitcher::Create();
}

engine::SceneObject* MakeCanvas() {
  engine::SceneObject* canvas = engine::SceneObject::Create("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  return canvas;
}

void InitBackground(benchmark::State& state) {
  Fresh();
  TheGame::AddComponent<BackgroundData>();
  engine::SceneObject* canvas = MakeCanvas();
  engine::SceneObject* view = engine::SceneObject::Create("Background", canvas);
  view->Transform().Stretch();
  view->Transform().Pivot = {0.5f, 1};
  auto* background = view->AddComponent<UINewBackground>();
  background->ColorBackgroundImage =
      engine::SceneObject::Create("Color", view)->AddComponent<engine::Image>();
  background->BackgroundBackImage = engine::SceneObject::Create("Back", view)->AddComponent<engine::Image>();
  background->BackgroundFrontImage =
      engine::SceneObject::Create("Front", view)->AddComponent<engine::Image>();
  background->_canvas = canvas->GetComponent<engine::Canvas>();
  engine::Runtime::Frame(1.0f / 60);
  background->SetIdBackground("menu");  // decodes and caches the pictures
  for (auto _ : state) {
    background->InitBackground();
    benchmark::DoNotOptimize(background->BackgroundSize());
  }
  engine::Runtime::Reset();
}
BENCHMARK(InitBackground)->Unit(benchmark::kMicrosecond);

struct ThemedScreen {
  std::vector<UISwitchDayOrNight*> watchers;
};

// 100 buttons with a face, a label coloured by theme and a watcher, as the windows build them.
ThemedScreen MakeThemedButtons() {
  Fresh();
  ThemedScreen screen;
  engine::SceneObject* canvas = MakeCanvas();
  for (int i = 0; i < 100; ++i) {
    engine::SceneObject* button = engine::SceneObject::Create("Button", canvas);
    button->SetActive(false);
    button->AddComponent<engine::Image>();
    button->AddComponent<UIButton>();
    engine::SceneObject* label = engine::SceneObject::Create("Label", button);
    label->AddComponent<engine::Text>();
    label->AddComponent<UIColorText>()->_nightColor = engine::Color::Black();
    screen.watchers.push_back(label->AddComponent<UISwitchDayOrNight>());
    screen.watchers.push_back(button->AddComponent<UISwitchDayOrNight>());
    button->SetActive(true);
  }
  engine::Runtime::Frame(1.0f / 60);
  return screen;
}

// The watchers' own per-frame work, without the runtime's walk over the scene.
void WatchersThemeUnchanged(benchmark::State& state) {
  ThemedScreen screen = MakeThemedButtons();
  for (auto _ : state) {
    for (UISwitchDayOrNight* w : screen.watchers) w->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(screen.watchers.size()));
  engine::Runtime::Reset();
}
BENCHMARK(WatchersThemeUnchanged)->Unit(benchmark::kMicrosecond);

void WatchersThemeChanged(benchmark::State& state) {
  ThemedScreen screen = MakeThemedButtons();
  DaySwitcher* switcher = DaySwitcher::Instance();
  for (auto _ : state) {
    switcher->IsDay = !switcher->IsDay;
    for (UISwitchDayOrNight* w : screen.watchers) w->Update();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(screen.watchers.size()));
  engine::Runtime::Reset();
}
BENCHMARK(WatchersThemeChanged)->Unit(benchmark::kMicrosecond);

// A whole runtime frame (hooks of every component on the screen, no drawing) of the 100 buttons.
void FrameThemeUnchanged(benchmark::State& state) {
  MakeThemedButtons();
  for (auto _ : state) engine::Runtime::Frame(1.0f / 60);
  engine::Runtime::Reset();
}
BENCHMARK(FrameThemeUnchanged)->Unit(benchmark::kMicrosecond);

void FrameThemeChanged(benchmark::State& state) {
  MakeThemedButtons();
  DaySwitcher* switcher = DaySwitcher::Instance();
  for (auto _ : state) {
    switcher->IsDay = !switcher->IsDay;
    engine::Runtime::Frame(1.0f / 60);
  }
  engine::Runtime::Reset();
}
BENCHMARK(FrameThemeChanged)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
