#pragma once
// Shared set-up for tests that use the runtime: every test starts with no scenes, no tasks, an empty log
// and the packaged resources, and an empty data folder of its own, so that a boot never reads or writes the
// developer's real save file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/sys/Application.h"
#include "engine/sys/Log.h"

// The right answer of the question on screen, counted from 0, from the game loop's last "answer := " log
// line; -1 when there is none.
inline int LoggedRightAnswer() {
  const std::string prefix = "answer := ";
  int right = -1;
  for (const auto& e : engine::Log::Entries()) {
    if (e.text.rfind(prefix, 0) == 0) right = std::stoi(e.text.substr(prefix.size())) - 1;
  }
  return right;
}

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Reset();
    engine::SceneManager::ClearBuilders();
    engine::Application::Reset();
    engine::Resources::SetRoot(FLAGQUIZ_SOURCE_RESOURCES);
    engine::Resources::ClearOverrides();
    engine::Log::Clear();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
    std::filesystem::create_directories(DataFolder(), ec);
    engine::Application::SetPersistentDataPath(DataFolder());
  }
  void TearDown() override {
    engine::Runtime::Reset();
    engine::Resources::ClearOverrides();
    std::error_code ec;
    std::filesystem::remove_all(DataFolder(), ec);
  }
  static std::filesystem::path DataFolder() {
    return std::filesystem::temp_directory_path() / ("flagquiz-test-data-" + std::to_string(::getpid()));
  }
  static void Frames(int n, float dt = 1.0f / 60.0f) { engine::Runtime::Frames(n, dt); }
};
