#include "app/LineReader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace app {
namespace {

// Enough for any script arriving in one frame; the rest waits for the next frame.
constexpr int MaxReadsPerPoll = 16;

}  // namespace

void LineReader::Poll(std::vector<std::string>& lines) {
  if (_closed) return;
  char buffer[4096];
  for (int i = 0; i < MaxReadsPerPoll; ++i) {
    pollfd p{_fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, 0);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    // After a ready poll one read returns what is there without waiting (or 0 at the end).
    const ssize_t n = ::read(_fd, buffer, sizeof buffer);
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      _closed = true;
      break;
    }
    _partial.append(buffer, static_cast<std::size_t>(n));
  }
  std::size_t start = 0;
  for (std::size_t nl = _partial.find('\n'); nl != std::string::npos; nl = _partial.find('\n', start)) {
    lines.push_back(_partial.substr(start, nl - start));
    start = nl + 1;
  }
  _partial.erase(0, start);
  if (_closed && !_partial.empty()) {
    lines.push_back(std::move(_partial));
    _partial.clear();
  }
}

}  // namespace app
