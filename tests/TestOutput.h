#pragma once
// Where the render tests write the pictures they check, for a person to look at: test-output/<what>/ in the
// build folder, wherever the tests are started from, so that a run from the source tree leaves it clean.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::filesystem::path TestOutputDir(const std::string& what) {
  auto dir = std::filesystem::path(FLAGQUIZ_TEST_OUTPUT) / what;
  std::filesystem::create_directories(dir);
  return dir;
}

// A file's bytes, as a test reads back a picture it wrote; empty when it cannot be read.
inline std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}
