/*
 * Assembles the start and loading scenes in code and gives the scene manager one builder function
 * per scene name. The start scene pairs a system object, which holds the flag catalogue and the
 * sound player, with a separate boot object that keeps a handle to it. The loading scene is a
 * plain canvas with one centred label plus the object that runs the loading. The main scene's
 * builder is defined elsewhere and only registered here.
 */
#include "scenes/Scenes.h"

#include "boot/LoadingScene.h"
#include "boot/Startup.h"
#include "content/Localized.h"
#include "core/GameStaticData.h"
#include "engine/io/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gui/widgets/SoundController.h"
#include "scenes/MenuBuilders.h"

namespace {

constexpr const char* kFlagAtlas = "atlas/flags";

// The backdrop is the canvas's first child, so whatever a caller adds to the returned canvas
// afterwards draws over it.
engine::SceneObject* MakeCanvas(engine::Scene& scene, engine::Color background) {
  engine::SceneObject* canvas = scene.CreateRoot("Canvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* backdrop = engine::SceneObject::Create("Background", canvas);
  backdrop->Transform().Stretch();
  backdrop->AddComponent<engine::Image>()->Color = background;
  return canvas;
}

// The text's box stretches over the whole canvas, so the middle alignment centres it at any screen
// size. The string stays unset for the caller to supply.
engine::Text* MakeCentredText(engine::SceneObject* canvas, const char* name, float fontSize) {
  engine::SceneObject* object = engine::SceneObject::Create(name, canvas);
  object->Transform().Stretch();
  auto* text = object->AddComponent<engine::Text>();
  text->FontSize = fontSize;
  text->Alignment = engine::TextAnchor::MiddleCenter;
  text->Color = engine::Color::Hex(0x1E3A5F);
  return text;
}

// The boot, the flag catalogue (which must have passed its first frame before the main scene asks for a flag
// picture) and the sound player; being the start scene's system object they stay for the whole run.
void BuildStart(engine::Scene& scene) {
  engine::SceneObject* system = scene.CreateRoot("System");
  auto* catalogue = system->AddComponent<GameStaticData>();
  catalogue->_spriteAtlas = engine::Resources::LoadAtlas(kFlagAtlas);
  // A missing atlas is only logged: the catalogue keeps the empty pointer and the rest of the
  // scene is still built.
  if (!catalogue->_spriteAtlas)
    engine::Log::Error(std::string("Sprite atlas := ") + kFlagAtlas + " not found!");
  system->AddComponent<SoundController>();

  engine::SceneObject* boot = scene.CreateRoot("Startup");
  auto* startup = boot->AddComponent<Startup>();
  // The system object has to exist by now, as the boot receives a handle to it.
  startup->SystemSceneObject = engine::Handle<engine::SceneObject>(system);
}

void BuildLoading(engine::Scene& scene) {
  engine::SceneObject* canvas = MakeCanvas(scene, engine::Color::White());
  engine::Text* label = MakeCentredText(canvas, "Loading", 64);
  // The label gets its words through this key, not from a fixed string.
  label->Owner().AddComponent<Localized>()->Key = "loading";
  scene.CreateRoot("LoadingScene")->AddComponent<LoadingScene>();
}

}  // namespace

void RegisterScenes() {
  engine::SceneManager::Register("_Start", BuildStart);
  engine::SceneManager::Register("Loading", BuildLoading);
  engine::SceneManager::Register("Main", BuildMainScene);
}
