#pragma once
// Set-up for tests of the ads: a fresh local test network for every test, with loads that answer at once,
// the default screen, and a way to let the network's thread answer before the next frame delivers its events.
#include <thread>

#include "TestSupport.h"
#include "engine/ads/MobileAds.h"
#include "engine/ads/TestAdNetwork.h"
#include "engine/ads/TestAdScreen.h"
#include "engine/sys/Screen.h"
#include "engine/ui/EventSystem.h"

namespace adstest {

inline void Begin() {
  engine::ads::MobileAds::Shutdown();
  engine::ads::TestAdNetworkConfig config;
  config.LoadSeconds = 0;
  engine::ads::TestAdNetwork::SetConfig(config);
  engine::Screen::Reset();
  engine::EventSystem::Reset();
}

inline void End() {
  engine::ads::MobileAds::Shutdown();
  engine::ads::TestAdNetwork::SetConfig({});
  engine::EventSystem::Reset();
  engine::Screen::Reset();
}

inline engine::ads::TestAdNetwork& Network() {
  (void)engine::ads::MobileAds::Network();
  return *engine::ads::MobileAds::TestNetwork();
}

// The network's thread answers everything asked so far; one frame then delivers what it raised. Repeated for
// answers that lead to further requests.
inline void Settle(int rounds = 1) {
  for (int i = 0; i < rounds; ++i) {
    Network().WaitUntilIdle();
    engine::Runtime::Frame(1.0f / 60.0f);
  }
}

}  // namespace adstest

class AdsTest : public RuntimeTest {
 protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    adstest::Begin();
    _mainThread = std::this_thread::get_id();
  }
  void TearDown() override {
    adstest::End();
    RuntimeTest::TearDown();
  }

  static engine::ads::TestAdNetwork& Network() { return adstest::Network(); }
  static engine::ads::TestAdScreen* Screen() { return Network().Screen(); }
  static void Settle(int rounds = 1) { adstest::Settle(rounds); }
  [[nodiscard]] bool OnMainThread() const { return std::this_thread::get_id() == _mainThread; }

 private:
  std::thread::id _mainThread;
};
