// Cost of an idle frame of the runtime with 1,000 scene objects on a canvas: the frame's hooks alone, and the
// frame drawn headless by the software renderer (at the default window size and at the reference size), plus
// one pointer raycast through the same scene.
// Run: cmake --preset bench && cmake --build build/bench --target runtime_bench && build/bench/runtime_bench
#include <benchmark/benchmark.h>

#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

// 100 cards of 10 objects each (1,000 in all, the canvas aside): a sliced card face with a shadow, a
// flag-sized picture, a label, and seven plain coloured boxes, laid out in a grid that fills the canvas.
void BuildScene() {
  Runtime::Reset();
  Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
  SceneObject* canvas = SceneObject::Create("Canvas");
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<CanvasScaler>();
  std::shared_ptr<Sprite> face = Resources::LoadSprite("Sprites/UI/button");
  std::shared_ptr<Sprite> picture = Resources::LoadSprite("Sprites/UI/flag_card");
  for (int i = 0; i < 100; ++i) {
    SceneObject* card = SceneObject::Create("Card" + std::to_string(i), canvas);
    RectTransform& t = card->Transform();
    t.AnchorMin = t.AnchorMax = {0, 0};
    t.SizeDelta = {200, 180};
    t.AnchoredPosition = {60.0f + 108.0f * static_cast<float>(i % 10),
                          100.0f + 180.0f * static_cast<float>(i / 10)};
    auto* image = card->AddComponent<Image>();
    image->Sprite = face;
    image->Type = ImageType::Sliced;
    card->AddComponent<Shadow>()->EffectDistance = {5, -5};
    SceneObject* flag = SceneObject::Create("Flag", card);
    flag->Transform().SizeDelta = {160, 100};
    flag->AddComponent<Image>()->Sprite = picture;
    SceneObject* label = SceneObject::Create("Label", card);
    label->Transform().SizeDelta = {180, 40};
    label->Transform().AnchoredPosition = {0, -65};
    auto* text = label->AddComponent<Text>();
    text->SetText("Flag " + std::to_string(i));
    text->FontSize = 28;
    text->Alignment = TextAnchor::MiddleCenter;
    for (int k = 0; k < 7; ++k) {
      SceneObject* dot = SceneObject::Create("Dot", card);
      dot->Transform().SizeDelta = {12, 12};
      dot->Transform().AnchoredPosition = {-60.0f + 20.0f * static_cast<float>(k), 75};
      dot->AddComponent<Image>()->Color = Color::Hex(0x40A0FF);
    }
  }
  Runtime::Frame(1.0f / 60);
}

void IdleFrameUpdateOnly(benchmark::State& state) {
  Screen::SetSize(540, 960);
  BuildScene();
  for (auto _ : state) Runtime::Frame(1.0f / 60);
  Runtime::Reset();
}
BENCHMARK(IdleFrameUpdateOnly)->Unit(benchmark::kMicrosecond);

void IdleFrameWithDrawing(benchmark::State& state) {
  const int w = static_cast<int>(state.range(0));
  const int h = static_cast<int>(state.range(1));
  Screen::SetSize(static_cast<float>(w), static_cast<float>(h));
  BuildScene();
  OffscreenTarget target(w, h);
  target.Draw();  // uploads and text rendering happen once, before timing
  for (auto _ : state) {
    Runtime::BeginFrame(1.0f / 60);
    Runtime::Update();
    target.Draw();
    Runtime::EndFrame();
  }
  state.counters["meshes"] = target.GetRenderer().Stats().meshes;
  state.counters["geometry"] = target.GetRenderer().Stats().geometry;
  Runtime::Reset();
}
BENCHMARK(IdleFrameWithDrawing)->Args({540, 960})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

void RaycastThroughTheScene(benchmark::State& state) {
  Screen::SetSize(540, 960);
  BuildScene();
  for (auto _ : state) benchmark::DoNotOptimize(EventSystem::Raycast({270, 480}).object);
  Runtime::Reset();
}
BENCHMARK(RaycastThroughTheScene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
