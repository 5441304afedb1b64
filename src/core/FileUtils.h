#pragma once
// Whole text files in the app's writable data folder, and packed text resources. Used for the save file (one
// line of JSON), the flags file and the app list.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class FileUtils final {
 public:
  // Writes `text` to the file `fullFileName` in the data folder so that the file always holds either its old
  // or its new content, whatever happens during the write: the text goes to a temporary file beside it, is
  // flushed to the disk, and the temporary file is renamed over the old one. Throws std::system_error on
  // failure; the old file is then untouched.
  static void SaveTextToFile(std::string_view fullFileName, std::string_view text);
  // The first line of the file `fullFileName` in the data folder, without its line break. An empty text when
  // the file does not exist, nullopt when it exists but holds nothing. Throws std::system_error when it
  // exists but cannot be read.
  [[nodiscard]] static std::optional<std::string> LoadTextFromFile(std::string_view fullFileName);
  // The whole text of a packed text resource ("db/flags_data"). When there is none: one error line
  // "File := <path> not found!" and nullopt.
  [[nodiscard]] static std::optional<std::string> LoadTextFromResources(std::string_view fullFileName);

  // The same atomic write for any path (the save file goes through SaveTextToFile).
  static void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
};
