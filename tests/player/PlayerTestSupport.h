#pragma once
// A test with its own empty data folder, the day and night switch and the localisation table the save file
// writes into, and the player-data service on the application root.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "TestSupport.h"
#include "content/DaySwitcher.h"
#include "content/Lang.h"
#include "core/TheGame.h"
#include "engine/sys/Application.h"
#include "player/GameData.h"

class PlayerDataTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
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
    _daySwitcher = std::make_unique<DaySwitcher>();
    _lang = std::make_unique<Lang>();
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    _lang.reset();
    _daySwitcher.reset();
    std::error_code ec;
    std::filesystem::remove_all(_folder, ec);
  }

  // Boots the service as the root does: attach, then Init, which reads the save file.
  GameData* StartGameData() { return TheGame::AddComponent<GameData>(); }
  // The app ends and starts again: the root and its services are gone, the data folder stays.
  GameData* Restart() {
    engine::Runtime::Reset();
    engine::Application::Reset();
    _daySwitcher = std::make_unique<DaySwitcher>();
    _lang = std::make_unique<Lang>();
    return StartGameData();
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
  std::unique_ptr<DaySwitcher> _daySwitcher;
  std::unique_ptr<Lang> _lang;
};
