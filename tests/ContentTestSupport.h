#pragma once
// Fixture for tests of the content and the boot: the runtime fixture plus a clean slate for the
// process-wide text table, day switch and boot flags.
#include <string>

#include "TestSupport.h"
#include "content/Lang.h"
#include "core/DaySwitcher.h"
#include "core/TheGame.h"

class ContentTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    Lang::DestroyCreated();
    DaySwitcher::DestroyCreated();
    TheGame::Inited = false;
    // The device language outlives Application::Reset; tests that need another one set it.
    engine::Application::SetSystemLanguage(engine::SystemLanguage::English);
  }
  void TearDown() override {
    RuntimeTest::TearDown();
    Lang::DestroyCreated();
    DaySwitcher::DestroyCreated();
    TheGame::Inited = false;
  }
};
