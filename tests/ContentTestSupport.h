#pragma once
// Fixture for tests of the content and the boot: the runtime fixture plus a clean slate for the
// process-wide text table, day switch and boot flags, the device language set to English, and an empty data
// folder of its own, so that a boot never reads or writes the machine's real save file.
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "boot/Startup.h"
#include "boot/TinyStart.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"

// Rows that give every region the flags a question needs (ids from 9000 up, a line feed before each), for
// a test's own small flags file to pass the check that every region can ask a question.
inline std::string FlagRowsForEveryRegion() {
  std::string rows;
  int id = 9000;
  for (const char* region : {"europe", "asia", "america", "africa", "oceania"}) {
    for (int i = 0; i < 6; ++i, ++id) {
      rows += "\n" + std::to_string(id) + ",XX," + region + ",Filler " + std::to_string(id) +
              ",a,b,c,d,e,f,g,h,i,j,k,l,m,n";
    }
  }
  return rows;
}

class ContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBoot();
    // The device language outlives Application::Reset; tests that need another one set it.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& ch : name) {
      if (ch == '/') ch = '_';
    }
    _dataFolder =
        std::filesystem::temp_directory_path() / ("flagquiz-boot-" + std::to_string(::getpid())) / name;
    std::filesystem::remove_all(_dataFolder);
    std::filesystem::create_directories(_dataFolder);
    engine::Application::SetPersistentDataPath(_dataFolder);
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    ResetBoot();
    std::error_code ec;
    std::filesystem::remove_all(_dataFolder, ec);
    std::filesystem::remove(_dataFolder.parent_path(), ec);  // only once it is empty
  }

 private:
  static void ResetBoot() {
    Lang::DestroyCreated();
    DaySwitcher::DestroyCreated();
    TheGame::Inited = false;
    Startup::LoadLevelAfterAuth = "Main";
    Startup::TestADS = true;
    Startup::ClearBootFailure();
    TinyStart::IsTinyStart = false;
    TinyStart::LevelName.clear();
    TinyStart::IsNeedLoadThisLevel = true;
  }

  std::filesystem::path _dataFolder;
};
