#pragma once
// Whole text files in the app's writable data folder, and packed text resources. Used for the save file (one
// line of JSON), the flags file and the app list.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class FileUtils final {
 public:
  // What reading a file of the data folder gave.
  struct ReadResult {
    enum class State {
      Absent,      // no file: a first start
      Read,        // `text` holds the whole content (up to the size limit)
      Unreadable,  // it exists but could not be read as a file: `error` says why; never write over it
    };
    State state = State::Absent;
    std::string text;
    std::string error;
  };
  // The save file is a few hundred bytes; anything past this is not one, and reading it whole would let a
  // link to an endless device eat the memory.
  static constexpr std::size_t MaxDataFileSize = 4u << 20;

  // Writes `text` to the file `fullFileName` in the data folder so that the file always holds either its old
  // or its new content, whatever happens during the write: the text goes to a temporary file of its own
  // beside it, is flushed to the disk, and the temporary file is renamed over the old one. Throws
  // std::system_error on failure; the old file is then untouched.
  static void SaveTextToFile(std::string_view fullFileName, std::string_view text);
  // The first line of the file `fullFileName` in the data folder, without its line break. An empty text when
  // the file does not exist, nullopt when it exists but holds nothing. Throws std::system_error when it
  // exists but cannot be read (not a regular file, too large, no permission).
  [[nodiscard]] static std::optional<std::string> LoadTextFromFile(std::string_view fullFileName);
  // The whole text of a packed text resource ("db/flags_data"). When there is none: one error line
  // "File := <path> not found!" and nullopt.
  [[nodiscard]] static std::optional<std::string> LoadTextFromResources(std::string_view fullFileName);

  // The same atomic write for any path (the save file goes through SaveTextToFile). Each call has its own
  // temporary name, "<path>.tmp.<process>.<count>", so two writers never share a half-written file.
  static void WriteFileAtomically(const std::filesystem::path& path, std::string_view text);
  // Reads a regular file of at most MaxDataFileSize bytes, whole. Never blocks on a FIFO or a device.
  [[nodiscard]] static ReadResult ReadDataFile(const std::filesystem::path& path);
  // Removes the temporary files that writers of `path` killed part way left behind. Only the folder's owner
  // may call it, since another writer's temporary file would go too. Returns how many were removed.
  static int RemoveStaleTemporaries(const std::filesystem::path& path);
};
