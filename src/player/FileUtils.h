#pragma once
// Whole-text access to files: the packed text resources of the app. (The save file's reading and writing
// in the writable data folder belong here too.)
#include <optional>
#include <string>
#include <string_view>

class FileUtils final {
 public:
  // The whole text of a packed text resource, or nullopt after the error line "File := <path> not found!".
  [[nodiscard]] static std::optional<std::string> LoadTextFromResources(std::string_view fullFileName);
};
