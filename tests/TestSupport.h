#pragma once
// Shared set-up for tests that use the runtime: every test starts with no scenes, no tasks, an empty log
// and the packaged resources.
#include <gtest/gtest.h>

#include "engine/io/Log.h"
#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Application.h"

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::SceneManager::ClearBuilders();
    engine::Application::Reset();
    engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    engine::Resources::ClearOverrides();
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Resources::ClearOverrides();
  }
  static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Frames(n, dt); }
};
