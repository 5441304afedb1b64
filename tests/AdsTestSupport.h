#pragma once
// Set-up for tests of the ads: a fresh local test network for every test, with loads that answer at once,
// and a way to let the network's thread answer before the next frame delivers its events.
#include <thread>

#include "TestSupport.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/sys/Screen.h"
#include "engine/ui/EventSystem.h"

class AdsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    engine::ads::MobileAds::Shutdown();
    engine::ads::TestAdNetworkConfig config;
    config.LoadSeconds = 0;
    engine::ads::TestAdNetwork::SetConfig(config);
    engine::Screen::Reset();
    engine::EventSystem::Reset();
    _mainThread = std::this_thread::get_id();
  }
  void TearDown() override {
    engine::ads::MobileAds::Shutdown();
    engine::ads::TestAdNetwork::SetConfig({});
    engine::EventSystem::Reset();
    engine::Screen::Reset();
    RuntimeTest::TearDown();
  }

  static engine::ads::TestAdNetwork& Network() {
    (void)engine::ads::MobileAds::Network();
    return *engine::ads::MobileAds::TestNetwork();
  }
  static engine::ads::TestAdScreen* Screen() { return Network().Screen(); }
  // The network's thread answers everything asked so far; one frame then delivers what it raised.
  static void Settle(int rounds = 1) {
    for (int i = 0; i < rounds; ++i) {
      Network().WaitUntilIdle();
      Frames(1);
    }
  }
  [[nodiscard]] bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }

 private:
  std::thread::id _mainThread;
};
