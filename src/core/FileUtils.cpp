#include "core/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <system_error>

#include "core/PathUtils.h"
#include "engine/io/Resources.h"
#include "engine/sys/Log.h"

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
}

// Closes the descriptor on every path out, errors included.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : _fd(fd) {}
  ~FileDescriptor() {
    if (_fd >= 0) ::close(_fd);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  [[nodiscard]] int Get() const { return _fd; }
  // Closes now and reports the result: a write-back error can surface only here.
  int Close() {
    const int result = ::close(_fd);
    _fd = -1;
    return result;
  }

 private:
  int _fd;
};

void WriteAll(int fd, std::string_view text, const std::string& path) {
  while (!text.empty()) {
    const ssize_t written = ::write(fd, text.data(), text.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("cannot write " + path);
    }
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

void FileUtils::WriteFileAtomically(const std::filesystem::path& path, std::string_view text) {
  // The temporary file sits in the same folder, so the rename stays within one file system and is atomic.
  // A name of its own per write: a second copy of the game, or a second write of this one, must never open
  // the file another writer is still filling.
  static std::atomic<unsigned> counter{0};
  const std::string target = path.string();
  const std::string temp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(++counter);
  {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
    if (fd.Get() < 0) ThrowErrno("cannot create " + temp);
    try {
      WriteAll(fd.Get(), text, temp);
      if (::fsync(fd.Get()) != 0) ThrowErrno("cannot flush " + temp);
      if (fd.Close() != 0) ThrowErrno("cannot close " + temp);
    } catch (...) {
      ::unlink(temp.c_str());
      throw;
    }
  }
  if (::rename(temp.c_str(), target.c_str()) != 0) {
    const int error = errno;
    ::unlink(temp.c_str());
    errno = error;
    ThrowErrno("cannot replace " + target);
  }
  // The folder is not flushed: its flush costs ten times the whole rest of the save (a journal commit), and
  // the save runs inside a frame. Without it a power loss right after the rename can bring the old record
  // back, but never a broken one, since the new content was on the disk before the rename.
}

void FileUtils::SaveTextToFile(std::string_view fullFileName, std::string_view text) {
  WriteFileAtomically(PathUtils::Get() + std::string(fullFileName), text);
}

FileUtils::ReadResult FileUtils::ReadDataFile(const std::filesystem::path& path) {
  ReadResult result;
  const std::string name = path.string();
  // Non-blocking, so that a FIFO in the file's place cannot hold the boot; only a regular file is read.
  FileDescriptor fd(::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  if (fd.Get() < 0) {
    // No file, or no folder for it (a file in the folder's place): nothing there to keep.
    if (errno == ENOENT || errno == ENOTDIR) return result;
    result.state = ReadResult::State::Unreadable;
    result.error = "cannot open " + name + ": " + std::generic_category().message(errno);
    return result;
  }
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) {
    result.state = ReadResult::State::Unreadable;
    result.error = "cannot examine " + name + ": " + std::generic_category().message(errno);
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.state = ReadResult::State::Unreadable;
    result.error = name + " is not a regular file";
    return result;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > MaxDataFileSize) {
    result.state = ReadResult::State::Unreadable;
    result.error = name + " is too large (" + std::to_string(info.st_size) + " bytes)";
    return result;
  }
  std::string text;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      result.state = ReadResult::State::Unreadable;
      result.error = "cannot read " + name + ": " + std::generic_category().message(errno);
      return result;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
    // The file may grow while it is read; the limit holds all the same.
    if (text.size() > MaxDataFileSize) {
      result.state = ReadResult::State::Unreadable;
      result.error = name + " is too large (more than " + std::to_string(MaxDataFileSize) + " bytes)";
      return result;
    }
  }
  result.state = ReadResult::State::Read;
  result.text = std::move(text);
  return result;
}

int FileUtils::RemoveStaleTemporaries(const std::filesystem::path& path) {
  const std::string prefix = path.filename().string() + ".tmp";
  std::error_code ec;
  std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec);
  int removed = 0;
  for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    // Only files this writer's naming makes: "<file>.tmp" and "<file>.tmp.<process>.<count>".
    if (name.size() != prefix.size() && name[prefix.size()] != '.') continue;
    std::error_code removeError;
    if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
  }
  return removed;
}

std::optional<std::string> FileUtils::LoadTextFromFile(std::string_view fullFileName) {
  const std::string path = PathUtils::Get() + std::string(fullFileName);
  ReadResult read = ReadDataFile(path);
  switch (read.state) {
    case ReadResult::State::Absent:
      return std::string();
    case ReadResult::State::Unreadable:
      throw std::system_error(std::make_error_code(std::errc::io_error), read.error);
    case ReadResult::State::Read:
      break;
  }
  if (read.text.empty()) return std::nullopt;  // no content at all
  std::string line = read.text.substr(0, read.text.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> FileUtils::LoadTextFromResources(std::string_view fullFileName) {
  auto text = engine::Resources::LoadText(fullFileName);
  if (!text) engine::Log::Error("File := " + std::string(fullFileName) + " not found!");
  return text;
}
