#pragma once
// One writer per data folder: an advisory lock on a file beside the save, held for as long as the object
// lives (and dropped by the system when the process dies, even when it is killed). A second copy of the game
// started on the same folder finds the lock taken and plays without saving.
#include <filesystem>
#include <string>

class FolderLock final {
 public:
  enum class State {
    Owned,   // this process holds the lock
    Taken,   // another process holds it
    Failed,  // the lock file could not be opened (no folder, read-only folder): `Error()` says why
  };

  FolderLock() = default;
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // Tries to take the lock on `path` (created when missing); never waits. Calling it again while owned keeps
  // the lock.
  State TryAcquire(const std::filesystem::path& path);
  void Release();
  [[nodiscard]] bool Owned() const { return _fd >= 0; }
  [[nodiscard]] const std::string& Error() const { return _error; }

 private:
  int _fd = -1;
  std::string _error;
};
