#pragma once
// Entry point of the ads SDK: initialisation with the app id, and the network the ad objects talk to.
// Main thread only.
#include <memory>
#include <string>

#include "engine/ads/AdNetwork.h"

namespace engine::ads {

class TestAdNetwork;

class MobileAds final {
 public:
  // Starts the SDK for an app. Ads may be loaded before this; the network then starts on the first request.
  // A second call changes the app id and keeps everything else.
  static void Initialize(std::string appId);
  [[nodiscard]] static bool IsInitialized();
  [[nodiscard]] static const std::string& AppId();

  // The network in use; the local test network, started on first use, unless another was installed.
  [[nodiscard]] static IAdNetwork& Network();
  // Whether a network is in use (without starting one).
  [[nodiscard]] static bool IsRunning();
  // Whether a full-screen ad covers the game; false when no network runs.
  [[nodiscard]] static bool IsFullScreenAdShown();
  // The network in use if it is the local test network and has been started, else null.
  [[nodiscard]] static TestAdNetwork* TestNetwork();
  // Installs a network (null: back to a fresh local test network on the next use).
  static void SetNetwork(std::shared_ptr<IAdNetwork> network);

  // Stops the network's thread and forgets the app id and the network; the next use starts afresh. For the
  // end of the program and for tests.
  static void Shutdown();
};

}  // namespace engine::ads
