#include "boot/Startup.h"

#include <exception>

#include "boot/TinyStart.h"
#include "core/TheGame.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Application.h"
#include "engine/sys/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void Startup::Awake() {
  engine::Log::Info("############### =- loading scene : " + engine::SceneManager::ActiveName() +
                    " -= ###############");
  engine::Application::SetFullScreen(true);
  LoadLevelAfterAuth = _nameMainLevel;

  if (!TheGame::Inited) {
    if (TinyStart::IsTinyStart) {
      engine::Log::Info("Tiny start");
      TinyStart::IsTinyStart = false;
      if (TinyStart::IsNeedLoadThisLevel) LoadLevelAfterAuth = TinyStart::LevelName;
    }
    // The one place where a set-up error is caught: it becomes the line that says what to fix, and the
    // boot stays here instead of going on with services missing.
    try {
      TheGame::Instance().Init();
    } catch (const std::exception& e) {
      Fail(e.what());
      return;
    } catch (...) {
      Fail("unknown error");
      return;
    }
    TestADS = _testAds;
  }

  if (engine::SceneObject* system = SystemSceneObject.Get()) system->MarkPersistent();
  engine::Log::Info("scene name := " + LoadLevelAfterAuth);
  engine::SceneManager::Load("Loading");
  engine::Application::SetRunInBackground(true);
}

void Startup::Fail(const std::string& reason) {
  _bootFailure = reason;
  engine::Log::Error("Boot failed: " + reason);

  // The same line on the start scene, for a player or tester looking at the window.
  engine::SceneObject* canvas = engine::SceneObject::Create("BootError");
  canvas->AddComponent<engine::Canvas>()->SortingOrder = 1000;
  canvas->AddComponent<engine::CanvasScaler>();
  engine::SceneObject* backdrop = engine::SceneObject::Create("Backdrop", canvas);
  backdrop->Transform().Stretch();
  backdrop->AddComponent<engine::Image>()->Color = engine::Color::Hex(0x202020);
  engine::SceneObject* message = engine::SceneObject::Create("Message", canvas);
  message->Transform().Stretch();
  message->Transform().SizeDelta = {-120, -240};
  auto* text = message->AddComponent<engine::Text>();
  text->Color = engine::Color::Hex(0xFF6060);
  text->FontSize = 44;
  text->Alignment = engine::TextAnchor::MiddleCenter;
  text->SetText("Boot failed:\n" + reason);
}
