/*
 * Passes save texts through a single waiting slot to a worker thread, which sleeps on a condition
 * variable until there is a text or a stop. Write bypasses the slot and runs on the caller's
 * thread. Both go through Carry, whose writing flag keeps file writes apart while the mutex is
 * free. Tickets number the texts in order, and the newest outcome stays until TakeOutcome collects
 * it.
 */
#include "player/SaveWriter.h"

#include <exception>

#include "core/FileUtils.h"

SaveWriter::SaveWriter(WriteFunction write) : _write(std::move(write)) {
  if (!_write) _write = FileUtils::WriteFileAtomically;
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex, so that the worker cannot miss it between testing its condition and
    // going to sleep.
    _stop = true;
  }
  _changed.notify_all();
  if (_worker.joinable()) _worker.join();
  // Without a worker (none was started, or the web build) a waiting text is written here.
  std::optional<Job> job;
  {
    std::lock_guard lock(_mutex);
    job.swap(_waiting);
  }
  if (job) Perform(*job);
}

SaveWriter::Outcome SaveWriter::Perform(const Job& job) const {
  Outcome outcome;
  outcome.ticket = job.ticket;
  try {
    _write(job.path, job.text);
    outcome.ok = true;
  } catch (const std::exception& e) {
    outcome.error = e.what();
  }
  return outcome;
}

void SaveWriter::Finish(const Outcome& outcome) {
  // Tickets only grow, so an older write that ends late never hides a newer outcome.
  if (!_outcome || _outcome->ticket < outcome.ticket) _outcome = outcome;
}

SaveWriter::Outcome SaveWriter::Carry(std::unique_lock<std::mutex>& lock, const Job& job) {
  _writing = true;
  // With the mutex free during the disk work, Post can replace the waiting text without blocking
  // the frame.
  lock.unlock();
  const Outcome outcome = Perform(job);
  lock.lock();
  _writing = false;
  Finish(outcome);
  return outcome;
}

std::uint64_t SaveWriter::Post(std::filesystem::path path, std::string text) {
#ifdef __EMSCRIPTEN__
  return Write(std::move(path), std::move(text)).ticket;
#else
  std::uint64_t ticket = 0;
  {
    std::lock_guard lock(_mutex);
    ticket = ++_nextTicket;
    _waiting = Job{ticket, std::move(path), std::move(text)};
    if (!_worker.joinable()) _worker = std::thread([this] { Run(); });
  }
  _changed.notify_all();
  return ticket;
#endif
}

SaveWriter::Outcome SaveWriter::Write(std::filesystem::path path, std::string text) {
  std::unique_lock lock(_mutex);
  _changed.wait(lock, [this] { return !_writing; });
  const Job job{++_nextTicket, std::move(path), std::move(text)};
  // Left in place, the older waiting text would be written by the worker after this one and
  // overwrite it.
  _waiting.reset();
  const Outcome outcome = Carry(lock, job);
  lock.unlock();
  _changed.notify_all();
  return outcome;
}

void SaveWriter::Run() {
  std::unique_lock lock(_mutex);
  for (;;) {
    // A stop does not discard a waiting text: it is written first, and the next round returns.
    _changed.wait(lock, [this] { return !_writing && (_stop || _waiting); });
    if (!_waiting) return;  // stopping with nothing left to write
    const Job job = std::move(*_waiting);
    _waiting.reset();
    Carry(lock, job);
    _changed.notify_all();
  }
}

void SaveWriter::Wait() {
  std::unique_lock lock(_mutex);
  // Without a worker a waiting text would never be taken, so it is not waited for.
  _changed.wait(lock, [this] { return !_writing && (!_waiting || !_worker.joinable()); });
}

std::optional<SaveWriter::Outcome> SaveWriter::TakeOutcome() {
  std::lock_guard lock(_mutex);
  std::optional<Outcome> outcome;
  outcome.swap(_outcome);
  return outcome;
}

bool SaveWriter::Busy() const {
  std::lock_guard lock(_mutex);
  return _writing || _waiting.has_value();
}
