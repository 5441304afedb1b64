#include "engine/ads/MobileAds.h"

#include <cstdlib>

#include "engine/ads/TestAdNetwork.h"
#include "engine/scene/Runtime.h"

namespace engine::ads {
namespace {

struct AdsState {
  std::string appId;
  bool initialized = false;
  std::shared_ptr<IAdNetwork> network;
  bool exitHookInstalled = false;
};

// Never destroyed: ad objects owned by scene objects may be destroyed during the program's static
// destruction, and they still ask whether a network is running.
AdsState& State() {
  static AdsState* state = new AdsState();
  return *state;
}

void StopAtExit() {
  MobileAds::Shutdown();
}

}  // namespace

void MobileAds::Initialize(std::string appId) {
  AdsState& s = State();
  s.appId = std::move(appId);
  s.initialized = true;
  Network().Initialize(s.appId);
}

bool MobileAds::IsInitialized() {
  return State().initialized;
}

const std::string& MobileAds::AppId() {
  return State().appId;
}

IAdNetwork& MobileAds::Network() {
  AdsState& s = State();
  if (!s.network) {
    if (!s.exitHookInstalled) {
      // The network's thread posts to the runtime's queue; make sure that queue exists before the exit hook
      // is registered, so that the hook (which stops the thread) runs before the queue is torn down.
      (void)Runtime::InFrame();
      std::atexit(StopAtExit);
      s.exitHookInstalled = true;
    }
    s.network = std::make_shared<TestAdNetwork>();
    if (s.initialized) s.network->Initialize(s.appId);
  }
  return *s.network;
}

bool MobileAds::IsRunning() {
  return State().network != nullptr;
}

bool MobileAds::IsFullScreenAdShown() {
  const IAdNetwork* network = State().network.get();
  return network && network->IsFullScreenAdShown();
}

TestAdNetwork* MobileAds::TestNetwork() {
  return dynamic_cast<TestAdNetwork*>(State().network.get());
}

void MobileAds::SetNetwork(std::shared_ptr<IAdNetwork> network) {
  AdsState& s = State();
  s.network = std::move(network);
  if (s.network && s.initialized) s.network->Initialize(s.appId);
}

void MobileAds::Shutdown() {
  AdsState& s = State();
  // Moved out first: the network's destructor may cause ads to ask IsRunning().
  std::shared_ptr<IAdNetwork> network = std::move(s.network);
  s.network.reset();
  network.reset();
  s.appId.clear();
  s.initialized = false;
}

}  // namespace engine::ads
