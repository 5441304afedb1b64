#pragma once
// A test with its own empty data folder, the day and night switch and the localisation table the save file
// writes into, and the player-data service on the application root.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ContentTestSupport.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"
#include "engine/sys/Application.h"
#include "player/GameData.h"

class PlayerDataTest : public ContentTest {
 protected:
  void SetUp() override {
    ContentTest::SetUp();
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    _folder = std::filesystem::temp_directory_path() / ("flagquiz-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    engine::Application::SetPersistentDataPath(_folder);
    engine::Application::SetIdentifier("org.flagquiz.test");
    MakeSingletons();
  }
  void TearDown() override {
    ContentTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }

  // Boots the service as the root does: attach, then Init, which reads the save file.
  GameData* StartGameData() { return TheGame::AddComponent<GameData>(); }
  // The app ends and starts again: the root, its services and the singletons are gone, the data folder stays.
  GameData* Restart() {
    engine::Runtime::Reset();
    engine::Application::Reset();
    MakeSingletons();
    return StartGameData();
  }

  // Frames as the game runs them, each followed by the end of the write it handed over, if any: the save
  // runs on a thread of its own, and these tests look at the file right after the frame that wrote it.
  static void Frames(int n, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < n; ++i) {
      engine::Runtime::Frames(1, dt);
      if (GameData* service = TheGame::GetComponent<GameData>()) service->WaitForWrites();
    }
  }

  [[nodiscard]] std::filesystem::path SavePath() const { return _folder / "org.flagquiz.test.data"; }
  void WriteSaveFile(const std::string& content) const {
    std::ofstream out(SavePath(), std::ios::binary);
    out << content;
  }
  [[nodiscard]] std::string ReadSaveFile() const {
    std::ifstream in(SavePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  [[nodiscard]] bool SaveFileExists() const { return std::filesystem::exists(SavePath()); }

  std::filesystem::path _folder;

 private:
  // As the boot makes them before the player data: a fresh table in English and a switch set to day.
  static void MakeSingletons() {
    Lang::Create();
    DaySwitcher::Create();
  }
};
