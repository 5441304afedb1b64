#include "player/FolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

FolderLock::~FolderLock() {
  Release();
}

FolderLock::State FolderLock::TryAcquire(const std::filesystem::path& path) {
  if (_fd >= 0) return State::Owned;
  _error.clear();
#ifdef __EMSCRIPTEN__
  // The page is the only program on its file system; the browser's storage keeps its own order.
  _fd = 0;
  return State::Owned;
#else
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    _error = "cannot open " + path.string() + ": " + std::generic_category().message(errno);
    return State::Failed;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return State::Taken;
    _error = "cannot lock " + path.string() + ": " + std::generic_category().message(error);
    return State::Failed;
  }
  _fd = fd;
  return State::Owned;
#endif
}

void FolderLock::Release() {
  if (_fd < 0) return;
#ifndef __EMSCRIPTEN__
  ::close(_fd);  // closing drops the lock
#endif
  _fd = -1;
}
