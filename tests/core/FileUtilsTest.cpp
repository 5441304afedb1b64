// Whole-file text in the data folder and packed resources. The writes must leave the file either old or new
// whatever stops them: a write that fails part way, and a writer killed at a random moment.
#include "core/FileUtils.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <system_error>
#include <thread>

#include "core/PathUtils.h"
#include "player/PlayerTestSupport.h"

namespace {

using engine::Log;
using engine::LogLevel;

class FileUtilsTest : public PlayerDataTest {
 protected:
  void Write(const std::string& name, const std::string& content) const {
    std::ofstream out(_folder / name, std::ios::binary);
    out << content;
  }
  [[nodiscard]] std::string Read(const std::string& name) const {
    std::ifstream in(_folder / name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  [[nodiscard]] int FilesInFolder() const {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder)) ++n;
    return n;
  }
};

TEST_F(FileUtilsTest, PathIsTheDataFolderWithASlash) {
  EXPECT_EQ(PathUtils::Get(), _folder.string() + "/");
}

TEST_F(FileUtilsTest, LoadReadsTheFirstLineOnly) {
  struct Case {
    const char* content;
    std::optional<std::string> expected;
  };
  for (const Case& c :
       {Case{"", std::nullopt}, Case{"one line", "one line"}, Case{"first\nsecond", "first"},
        Case{"first\r\nsecond\r\n", "first"}, Case{"\nsecond", ""}, Case{"{\"a\":1}\n", "{\"a\":1}"}}) {
    Write("f.data", c.content);
    EXPECT_EQ(FileUtils::LoadTextFromFile("f.data"), c.expected) << '"' << c.content << '"';
  }
  EXPECT_EQ(FileUtils::LoadTextFromFile("missing.data"), std::string()) << "no file reads as an empty text";
}

TEST_F(FileUtilsTest, SaveReplacesTheWholeFileAndLeavesNoTemporaryFile) {
  Write("f.data", std::string(5000, 'x'));
  FileUtils::SaveTextToFile("f.data", "short");
  EXPECT_EQ(Read("f.data"), "short");
  FileUtils::SaveTextToFile("new.data", "created");
  EXPECT_EQ(Read("new.data"), "created");
  EXPECT_EQ(FilesInFolder(), 2);
}

TEST_F(FileUtilsTest, SaveIntoAFolderThatCannotBeWrittenThrows) {
  // The tests run as root, which may write anywhere; a folder path that runs through a file fails for all.
  Write("blocker", "a file, not a folder");
  engine::Application::SetPersistentDataPath(_folder / "blocker" / "data");
  EXPECT_THROW(FileUtils::SaveTextToFile("f.data", "text"), std::system_error);
  EXPECT_EQ(Read("blocker"), "a file, not a folder");
}

TEST_F(FileUtilsTest, MissingResourceLogsOneLine) {
  EXPECT_EQ(FileUtils::LoadTextFromResources("db/no_such_file"), std::nullopt);
  EXPECT_EQ(Log::Count(LogLevel::Error, "File := db/no_such_file not found!"), 1);
  engine::Resources::OverrideText("db/packed", std::string("line 1\nline 2"));
  EXPECT_EQ(FileUtils::LoadTextFromResources("db/packed"), std::string("line 1\nline 2")) << "the whole text";
  EXPECT_EQ(Log::Count(LogLevel::Error), 1);
}

// Runs `body` in a child process and returns its exit status (or -signal).
template <class Body>
int InChild(Body body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int code = 1;
    try {
      code = body();
    } catch (...) {
    }
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
}

TEST_F(FileUtilsTest, WriteThatFailsPartWayKeepsTheOldFile) {
  const std::string old = "the old record";
  FileUtils::SaveTextToFile("f.data", old);
  // In a child, cap the size a file may reach so that the write stops after 1000 of its 100000 bytes.
  const int status = InChild([] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    try {
      FileUtils::SaveTextToFile("f.data", std::string(100000, 'n'));
    } catch (const std::system_error&) {
      return 0;
    }
    return 3;  // the failure was not reported
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Read("f.data"), old);
  EXPECT_EQ(FilesInFolder(), 1) << "the partial temporary file is removed";
}

TEST_F(FileUtilsTest, WriterKilledAtRandomMomentsNeverLeavesAMixedFile) {
  // Large texts make a kill in the middle of a write likely; each is one repeated letter, so any mix of
  // two writes, or a cut, shows.
  const std::string texts[2] = {std::string(1 << 20, 'a'), std::string(1 << 19, 'b')};
  FileUtils::SaveTextToFile("f.data", texts[0]);
  std::mt19937 random(12345);
  for (int round = 0; round < 40; ++round) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      for (int i = 1;; ++i) FileUtils::SaveTextToFile("f.data", texts[i % 2]);
    }
    std::this_thread::sleep_for(
        std::chrono::microseconds(std::uniform_int_distribution<int>(200, 20000)(random)));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string content = Read("f.data");
    ASSERT_TRUE(content == texts[0] || content == texts[1])
        << "round " << round << ": " << content.size() << " bytes";
  }
}

}  // namespace
