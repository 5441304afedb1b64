#pragma once
// A folder of its own for one run of a benchmark, made by mkdtemp under the system's temporary folder and
// removed with all it holds when the run ends (also when it ends early): two runs at once, or a run beside
// the program's own data, never share a folder.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace benchsupport {

class ScratchDir final {
 public:
  explicit ScratchDir(const std::string& prefix) {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  // Empty when the folder could not be made.
  [[nodiscard]] const std::filesystem::path& Path() const { return _path; }
  [[nodiscard]] bool Ok() const { return !_path.empty(); }

 private:
  std::filesystem::path _path;
};

}  // namespace benchsupport
