// The save's writer thread: the frame hands a text over and goes on while the write is still running, only
// the newest text is written, writes never overlap, and failures come back to the frame.
#include "player/SaveWriter.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "player/FolderLock.h"

namespace {

// A stand-in disk that holds each write until the test lets it go, and records what reached it.
class GatedDisk {
 public:
  SaveWriter::WriteFunction Function() {
    return [this](const std::filesystem::path&, std::string_view text) {
      std::unique_lock lock(_mutex);
      ++_started;
      if (++_concurrent > 1) _overlapped = true;
      _changed.notify_all();
      _changed.wait(lock, [this] { return _open > 0; });
      --_open;
      --_concurrent;
      if (text == "fail") throw std::runtime_error("disk full");
      _written.emplace_back(text);
    };
  }
  void Open(int writes) {
    std::lock_guard lock(_mutex);
    _open += writes;
    _changed.notify_all();
  }
  void WaitStarted(int n) {
    std::unique_lock lock(_mutex);
    // The deadline only bounds a stuck writer; a busy machine may take long to start the thread.
    ASSERT_TRUE(_changed.wait_for(lock, std::chrono::seconds(120), [&] { return _started >= n; }));
  }
  std::vector<std::string> Written() {
    std::lock_guard lock(_mutex);
    return _written;
  }
  bool Overlapped() {
    std::lock_guard lock(_mutex);
    return _overlapped;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  int _open = 0;
  int _started = 0;
  int _concurrent = 0;
  bool _overlapped = false;
  std::vector<std::string> _written;
};

TEST(SaveWriterTest, PostReturnsWhileTheWriteRunsAndOnlyTheNewestWaitingTextIsWritten) {
  GatedDisk disk;
  SaveWriter writer(disk.Function());
  writer.Post("save", "first");
  disk.WaitStarted(1);  // the first write is held on the disk, yet Post came back
  EXPECT_TRUE(writer.Busy());
  EXPECT_FALSE(writer.TakeOutcome().has_value());
  writer.Post("save", "second");
  const std::uint64_t third = writer.Post("save", "third");
  disk.Open(2);
  writer.Wait();
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"first", "third"}));
  const auto outcome = writer.TakeOutcome();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_TRUE(outcome->ok);
  EXPECT_EQ(outcome->ticket, third);
  EXPECT_FALSE(writer.TakeOutcome().has_value()) << "taken once";
  EXPECT_FALSE(disk.Overlapped());
}

TEST(SaveWriterTest, AWriteOnTheCallingThreadWaitsForTheOneInFlightAndReplacesTheWaitingOne) {
  GatedDisk disk;
  SaveWriter writer(disk.Function());
  writer.Post("save", "in flight");
  disk.WaitStarted(1);
  writer.Post("save", "waiting");
  disk.Open(3);
  const SaveWriter::Outcome outcome = writer.Write("save", "at quit");
  EXPECT_TRUE(outcome.ok);
  writer.Wait();
  // The worker may take the waiting text before the write begins; either way the newest is written last.
  const std::vector<std::string> written = disk.Written();
  ASSERT_GE(written.size(), 2u);
  EXPECT_EQ(written.front(), "in flight");
  EXPECT_EQ(written.back(), "at quit");
  EXPECT_LE(written.size(), 3u);
  EXPECT_FALSE(disk.Overlapped());
}

TEST(SaveWriterTest, AFailureComesBackWithItsReason) {
  GatedDisk disk;
  SaveWriter writer(disk.Function());
  disk.Open(1);
  writer.Post("save", "fail");
  writer.Wait();
  const auto outcome = writer.TakeOutcome();
  ASSERT_TRUE(outcome.has_value());
  EXPECT_FALSE(outcome->ok);
  EXPECT_EQ(outcome->error, "disk full");
}

TEST(SaveWriterTest, TheWriterFinishesWhatItWasGivenBeforeItGoes) {
  GatedDisk disk;
  {
    SaveWriter writer(disk.Function());
    writer.Post("save", "one");
    disk.WaitStarted(1);
    writer.Post("save", "last");
    disk.Open(2);
  }
  EXPECT_EQ(disk.Written(), (std::vector<std::string>{"one", "last"}));
}

TEST(FolderLockTest, OneOwnerAtATimeAndTheLockGoesWithItsOwner) {
  const auto path = std::filesystem::temp_directory_path() / ("flagquiz-lock-" + std::to_string(::getpid()));
  std::filesystem::remove(path);
  {
    FolderLock first;
    FolderLock second;
    ASSERT_EQ(first.TryAcquire(path), FolderLock::State::Owned);
    EXPECT_EQ(first.TryAcquire(path), FolderLock::State::Owned) << "asking again keeps it";
    EXPECT_EQ(second.TryAcquire(path), FolderLock::State::Taken);
    first.Release();
    EXPECT_EQ(second.TryAcquire(path), FolderLock::State::Owned);
  }
  FolderLock third;
  EXPECT_EQ(third.TryAcquire(path), FolderLock::State::Owned) << "released when its owner went";
  FolderLock nowhere;
  EXPECT_EQ(nowhere.TryAcquire(path / "no" / "folder"), FolderLock::State::Failed);
  EXPECT_FALSE(nowhere.Error().empty());
  std::filesystem::remove(path);
}

}  // namespace
