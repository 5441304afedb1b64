#pragma once
// Where the player's files live: the app's writable data folder.
#include <string>

class PathUtils final {
 public:
  // The writable data folder followed by "/".
  [[nodiscard]] static std::string Get();
};
