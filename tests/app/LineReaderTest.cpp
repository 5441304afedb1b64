// Lines read from a pipe as they arrive, without blocking: complete lines at once, partial ones kept until
// their end arrives, and the last unterminated line at the end of the input.
#include "app/LineReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

// Each test gets its own pipe: the reader under test takes fds[0], and the test plays the sender
// through fds[1].
class LineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(::pipe(fds), 0); }
  void TearDown() override {
    // The -1 checks keep a descriptor from being closed twice, which could close an unrelated one
    // that has since been given the same number.
    if (fds[0] >= 0) ::close(fds[0]);
    if (fds[1] >= 0) ::close(fds[1]);
  }
  void Send(const std::string& text) {
    ASSERT_EQ(::write(fds[1], text.data(), text.size()), ssize_t(text.size()));
  }
  void CloseWriter() {
    ::close(fds[1]);
    // Marks the write end as closed, so that TearDown skips it.
    fds[1] = -1;
  }
  std::vector<std::string> Poll(app::LineReader& reader) {
    std::vector<std::string> lines;
    reader.Poll(lines);
    return lines;
  }
  int fds[2] = {-1, -1};
};

TEST_F(LineReaderTest, NothingWaitingReturnsAtOnceWithNoLines) {
  app::LineReader reader(fds[0]);
  EXPECT_TRUE(Poll(reader).empty());
  EXPECT_FALSE(reader.Closed());
}

TEST_F(LineReaderTest, CompleteLinesComeOutAndPartialOnesWaitForTheirEnd) {
  app::LineReader reader(fds[0]);
  Send("tap 1 2\nwait 0.5\nfra");
  EXPECT_EQ(Poll(reader), (std::vector<std::string>{"tap 1 2", "wait 0.5"}));
  EXPECT_TRUE(Poll(reader).empty());
  // Completes the "fra" kept from the first send, giving "frames 3"; the second newline ends a
  // line with nothing in it, which comes out as an empty string.
  Send("mes 3\n\n");
  EXPECT_EQ(Poll(reader), (std::vector<std::string>{"frames 3", ""}));
  EXPECT_FALSE(reader.Closed());
}

TEST_F(LineReaderTest, EndOfInputGivesTheLastLineAndCloses) {
  app::LineReader reader(fds[0]);
  Send("dump\nquit");
  CloseWriter();
  EXPECT_EQ(Poll(reader), (std::vector<std::string>{"dump", "quit"}));
  EXPECT_TRUE(reader.Closed());
  EXPECT_TRUE(Poll(reader).empty());
}

TEST_F(LineReaderTest, LongInputArrivesWhole) {
  app::LineReader reader(fds[0]);
  std::string text;
  for (int i = 0; i < 2000; ++i) text += "echo line " + std::to_string(i) + "\n";
  // All 28,890 bytes are written before anything reads, so they must fit in the pipe's buffer (64
  // KiB by default on Linux) or this call would block.
  Send(text);
  CloseWriter();
  std::vector<std::string> all;
  // Each call adds to the same vector. The limit of 100 makes a reader that never closes fail the
  // test instead of hanging it.
  for (int i = 0; i < 100 && !reader.Closed(); ++i) reader.Poll(all);
  ASSERT_EQ(all.size(), 2000u);
  EXPECT_EQ(all.front(), "echo line 0");
  EXPECT_EQ(all.back(), "echo line 1999");
}

}  // namespace
