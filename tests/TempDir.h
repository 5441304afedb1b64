#pragma once
// A scratch folder for one test: unique to this process and this object, so that two test runs on one
// machine (two worktrees, two builds) never share or remove each other's files, and removed again when the
// test ends, even when an ASSERT leaves the test early.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <system_error>

class TempDir {
 public:
  explicit TempDir(const std::string& what) {
    static std::atomic<int> counter{0};
    _path = std::filesystem::temp_directory_path() /
            ("flagquiz-" + what + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
    std::filesystem::create_directories(_path);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(_path, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return _path; }
  std::filesystem::path operator/(const std::filesystem::path& rest) const { return _path / rest; }

 private:
  std::filesystem::path _path;
};
