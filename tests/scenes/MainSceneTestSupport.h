#pragma once
// Fixture for tests on the real main scene: the scenes are registered, the test ad network answers at once,
// and Boot() runs the start and loading scenes into "Main". Helpers find the scene's pieces, tap shown
// objects at their centres and press keys as a player would, let only one sound effect be audible, and put
// a recording window into the manager where the scene has none of a type.
#include <string>

#include "AdsTestSupport.h"
#include "ContentTestSupport.h"
#include "app/SceneQuery.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Input.h"
#include "engine/ui/Offscreen.h"
#include "engine/ui/SceneDump.h"
#include "engine/ui/Text.h"
#include "gui/widgets/SoundController.h"
#include "gui/widgets/SoundSetting.h"
#include "gui/windows/RecordingWindow.h"
#include "gui/windows/UIMainMenu.h"
#include "gui/windows/WindowManager.h"
#include "scenes/Scenes.h"

class MainSceneTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    adstest::Begin();
    RegisterScenes();
  }
  void TearDown() override {
    adstest::End();
    ContentTest::TearDown();
  }

  // From "_Start" into "Main" and its first window.
  void Boot() {
    engine::SceneManager::LoadNow("_Start");
    for (int i = 0; i < 20 && engine::SceneManager::ActiveName() != "Main"; ++i) Frames(1);
    ASSERT_EQ(engine::SceneManager::ActiveName(), "Main");
    Frames(2);
    ASSERT_NE(Manager(), nullptr);
    ASSERT_EQ(Manager()->GetWindowType(), EWindowType::MainWindow);
  }

  static WindowManager* Manager() {
    engine::SceneObject* object = engine::SceneManager::Find("WindowManager");
    return object ? object->GetComponent<WindowManager>() : nullptr;
  }
  static UIMainMenu* Bar() {
    for (const auto& root : engine::SceneManager::Active()->Roots()) {
      if (auto* bar = root->GetComponentInChildren<UIMainMenu>(true)) return bar;
    }
    return nullptr;
  }
  // The component of type T on the object at `path` (shown or not) from the interface canvas.
  template <class T>
  static T* Get(const std::string& path) {
    engine::SceneObject* canvas = engine::SceneManager::Active()->Find("Canvas");
    engine::SceneObject* object = canvas ? canvas->Find(path) : nullptr;
    return object ? object->GetComponent<T>() : nullptr;
  }
  static bool Shown(const std::string& nameOrPath) { return app::FindShownObject(nameOrPath) != nullptr; }
  // The text of the shown object at `path`, "(not shown)" when there is none.
  static std::string TextOf(const std::string& path) {
    engine::SceneObject* object = app::FindShownObject(path);
    engine::Text* text = object ? object->GetComponent<engine::Text>() : nullptr;
    return text ? text->GetText() : "(not shown)";
  }
  // The pixel at a point of an object given in parts of its rectangle (0.5, 0.5 its centre; y up).
  static engine::Pixel PixelIn(engine::OffscreenTarget& target, const std::string& path, float fx, float fy) {
    engine::SceneObject* object = app::FindShownObject(path);
    if (!object) return {};
    const engine::Rect r = engine::ReferenceRectOf(*object);
    const engine::Vector2 at =
        engine::Canvas::ReferencePointToScreen({r.x + r.width * fx, r.y + r.height * fy});
    return target.At(static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static engine::Pixel PixelAtCentreOf(engine::OffscreenTarget& target, const std::string& path) {
    return PixelIn(target, path, 0.5f, 0.5f);
  }

  // Presses and releases at the centre of the shown object, one frame each, as the script's tapon does.
  static void Tap(const std::string& nameOrPath) {
    engine::SceneObject* object = app::FindShownObject(nameOrPath);
    ASSERT_NE(object, nullptr) << nameOrPath << " is not shown";
    const engine::Vector2 centre = engine::ReferenceRectOf(*object).Center();
    engine::EventSystem::InjectPointerDown(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
    engine::EventSystem::InjectPointerUp(centre, 0, engine::PointerSpace::Canvas);
    Frames(1);
  }

  // A key pressed in one frame, as the platform delivers it (the runtime's test frames do not poll keys),
  // then a frame without it.
  static void PressKey(engine::Key key) {
    engine::Input::PressKey(key);
    engine::Input::BeginFrame();
    Frames(1);
    engine::Input::BeginFrame();
    Frames(1);
  }

  // Only `sound` makes a sound from now on, so the played count tells whether it played.
  static void OnlySound(ESound sound, const char* clip) {
    SoundController* controller = nullptr;
    for (const auto& root : engine::SceneManager::Persistent().Roots()) {
      if ((controller = root->GetComponentInChildren<SoundController>(true))) break;
    }
    ASSERT_NE(controller, nullptr);
    controller->SetSoundSetting(std::make_shared<const SoundSetting>(
        SoundSetting::FromJson(R"({"sounds":[{"sound":)" + std::to_string(static_cast<int>(sound)) +
                               R"(,"clip":")" + clip + "\"}]}")));
    engine::AudioSource::ResetCounters();
  }

  // A hidden recording window of `type` under the windows' layer, listed first so the manager finds it.
  static RecordingWindow* AddRecordingWindow(EWindowType type) {
    engine::SceneObject* windows = engine::SceneManager::Active()->Find("Canvas/Windows");
    engine::SceneObject* object =
        engine::SceneObject::Create(std::string("Recording") + EnumName(type), windows);
    object->SetActive(false);
    auto* window = object->AddComponent<RecordingWindow>();
    window->_windowType = type;
    Manager()->_windows.insert(Manager()->_windows.begin(), engine::Handle<IWindow>(window));
    return window;
  }
};
