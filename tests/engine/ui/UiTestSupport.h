#pragma once
// A canvas to build UI on in tests: a 1080 x 1920 screen with a scaler at the reference resolution, so one
// canvas unit is one pixel and canvas point (x, y) is window pixel (x, 1920 - y).
#include "TestSupport.h"
#include "engine/scene/SceneObject.h"
#include "engine/sys/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

class UiTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::Screen::Reset();
    engine::EventSystem::Reset();
  }
  void TearDown() override {
    engine::EventSystem::Reset();
    engine::Screen::Reset();
    RuntimeTest::TearDown();
  }

  static engine::SceneObject* MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
    auto* root = engine::SceneObject::Create(name);
    root->AddComponent<engine::Canvas>()->SortingOrder = sortingOrder;
    root->AddComponent<engine::CanvasScaler>();
    return root;
  }
  // An object of `size` whose centre sits at canvas point `centre` (for a parent covering the canvas).
  static engine::SceneObject* MakeBox(const char* name, engine::SceneObject* parent, engine::Vector2 centre,
                                      engine::Vector2 size, bool withImage = true) {
    auto* o = engine::SceneObject::Create(name, parent);
    o->Transform().AnchorMin = o->Transform().AnchorMax = {0, 0};
    o->Transform().SizeDelta = size;
    o->Transform().SetWorldPosition(centre);
    if (withImage) o->AddComponent<engine::Image>();
    return o;
  }
  // Canvas point (y up) to window pixel on the test screen.
  static engine::Vector2 Px(float x, float y) { return {x, 1920 - y}; }
};
