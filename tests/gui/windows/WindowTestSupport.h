#pragma once
// Fixture for the window tests: the player data service on the application root (with its own data folder),
// the text table and day switch, and helpers that build windows on scene objects as a scene builder does.
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "gui/windows/RecordingWindow.h"
#include "gui/windows/WindowManager.h"
#include "player/PlayerTestSupport.h"

class WindowTest : public PlayerDataTest {
 protected:
  void SetUp() override {
    PlayerDataTest::SetUp();
    StartGameData();
  }

  // A window component of type W on a new, shown object under `parent` (a root when null).
  template <class W = RecordingWindow>
  static W* MakeWindow(EWindowType type, engine::SceneObject* parent = nullptr,
                       const std::string& name = "") {
    engine::SceneObject* object =
        engine::SceneObject::Create(name.empty() ? std::string(EnumName(type)) : name, parent);
    W* window = object->AddComponent<W>();
    window->_windowType = type;
    return window;
  }
};
