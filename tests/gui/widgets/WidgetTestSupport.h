#pragma once
// Fixture for the widget tests: the content fixture (fresh text table, day switch and boot flags) plus a
// 1080 x 1920 screen and helpers that build a scaled canvas and objects with their fields set before they
// go live, as a scene builder does.
#include <functional>
#include <string>

#include "ContentTestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

class WidgetTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    engine::Screen::Reset();
  }
  void TearDown() override {
    ContentTest::TearDown();
    engine::Screen::Reset();
  }

  // A root canvas that keeps the reference width (1080) and so has the height that the screen's shape gives.
  static engine::SceneObject* MakeCanvas(float height = 1920, const std::string& name = "Canvas") {
    engine::Screen::SetSize(1080, height);
    engine::SceneObject* root = engine::SceneObject::Create(name);
    root->AddComponent<engine::Canvas>();
    root->AddComponent<engine::CanvasScaler>();
    return root;
  }

  // An object under `parent` whose components are configured by `configure` while it is still hidden, then
  // shown, so their creation hooks see the configured values.
  static engine::SceneObject* Build(const std::string& name, engine::SceneObject* parent,
                                    const std::function<void(engine::SceneObject&)>& configure) {
    engine::SceneObject* object = engine::SceneObject::Create(name, parent);
    object->SetActive(false);
    configure(*object);
    object->SetActive(true);
    return object;
  }
};
