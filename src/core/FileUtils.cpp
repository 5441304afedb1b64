#include "core/FileUtils.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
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
  const std::string target = path.string();
  const std::string temp = target + ".tmp";
  {
    FileDescriptor fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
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

std::optional<std::string> FileUtils::LoadTextFromFile(std::string_view fullFileName) {
  const std::string path = PathUtils::Get() + std::string(fullFileName);
  std::error_code ec;
  if (!std::filesystem::exists(path, ec)) return std::string();
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    errno = errno ? errno : EIO;
    ThrowErrno("cannot read " + path);
  }
  std::string line;
  if (!std::getline(in, line)) {
    if (in.bad()) ThrowErrno("cannot read " + path);
    return std::nullopt;  // no content at all
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> FileUtils::LoadTextFromResources(std::string_view fullFileName) {
  auto text = engine::Resources::LoadText(fullFileName);
  if (!text) engine::Log::Error("File := " + std::string(fullFileName) + " not found!");
  return text;
}
