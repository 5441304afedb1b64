#pragma once
// Lines from a file descriptor (standard input) as they arrive, without ever blocking: the frame function
// polls it once per frame, so another program can drive the game step by step through a pipe.
#include <string>
#include <vector>

namespace app {

class LineReader final {
 public:
  explicit LineReader(int fd) : _fd(fd) {}

  // Appends the complete lines that have arrived (without their line ends). At the end of the input, a last
  // line without a line end is returned too and Closed() becomes true.
  void Poll(std::vector<std::string>& lines);
  [[nodiscard]] bool Closed() const { return _closed; }

 private:
  int _fd;
  bool _closed = false;
  std::string _partial;
};

}  // namespace app
