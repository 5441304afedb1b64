#pragma once
// Writes the save file off the frame: the frame hands over the text and goes on, a worker thread of its own
// does the atomic write and its flush to the disk. Only the newest text matters, so a text still waiting
// is replaced by a newer one; writes never overlap, so the file on disk only ever moves forward. Owned by
// GameData. The web build has no threads and writes at once (the browser's store is asynchronous anyway).
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

class SaveWriter final {
 public:
  // What a write does: FileUtils::WriteFileAtomically, or a stand-in in tests. Throws on failure.
  using WriteFunction = std::function<void(const std::filesystem::path&, std::string_view)>;
  // How a write ended: `ticket` is the one Post or Write returned for it.
  struct Outcome {
    std::uint64_t ticket = 0;
    bool ok = false;
    std::string error;
  };

  explicit SaveWriter(WriteFunction write = {});
  // Finishes the write in flight and the one waiting, then stops the worker.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // Hands `text` over for writing to `path` and returns at once; a text still waiting is dropped for it.
  std::uint64_t Post(std::filesystem::path path, std::string text);
  // Writes `text` now, on the calling thread, after the write in flight (for leaving the app, when the
  // record must be on the disk before the call returns). A waiting text is dropped: this one is newer.
  Outcome Write(std::filesystem::path path, std::string text);
  // Waits until nothing is in flight or waiting.
  void Wait();
  // The outcome of the newest write that ended since the last call, if any.
  [[nodiscard]] std::optional<Outcome> TakeOutcome();
  // A write is in flight or waiting.
  [[nodiscard]] bool Busy() const;

 private:
  struct Job {
    std::uint64_t ticket = 0;
    std::filesystem::path path;
    std::string text;
  };

  void Run();
  Outcome Perform(const Job& job) const;
  void Finish(const Outcome& outcome);  // with _mutex held
  // Writes `job` with `lock` (on _mutex) let go meanwhile, the writing flag set, and the outcome kept.
  Outcome Carry(std::unique_lock<std::mutex>& lock, const Job& job);

  WriteFunction _write;
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  std::optional<Job> _waiting;
  bool _writing = false;
  bool _stop = false;
  std::uint64_t _nextTicket = 0;
  std::optional<Outcome> _outcome;
  std::thread _worker;  // started with the first Post, so that a game that never saves has no thread
};
