#pragma once
// Fixture for tests of the content and the boot: the runtime fixture plus a clean slate for the
// process-wide text table, day switch and boot flags, and the device language set to English.
#include <string>

#include "TestSupport.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/Startup.h"
#include "core/TheGame.h"
#include "core/TinyStart.h"

class ContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    ResetBoot();
    // The device language outlives Application::Reset; tests that need another one set it.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    ResetBoot();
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
};
