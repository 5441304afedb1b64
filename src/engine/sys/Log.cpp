/*
 * Keeps recent log lines in memory and passes each new one to the registered sinks. The level
 * shortcuts all go through Write, which stores the entry and then calls the sinks, while the query
 * functions scan the stored entries. One mutex guards both entries and sinks, and it stays locked
 * while the sinks run.
 */
#include "engine/sys/Log.h"

#include <deque>
#include <mutex>

namespace engine {
namespace {

// Long sessions must not grow without bound; tests read far fewer lines than this.
constexpr std::size_t MaxKeptEntries = 100000;

struct LogState {
  std::mutex mutex;
  std::deque<LogEntry> entries;
  std::vector<Log::Sink> sinks;
};

// Built on first use, so logging works even during the start-up of other static objects.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) {
  Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
  Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
  Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.entries.push_back({level, std::string(text)});
  // Past the limit the oldest entry goes, so Entries, Count and Contains see at most the newest
  // 100000.
  if (s.entries.size() > MaxKeptEntries) s.entries.pop_front();
  // Sinks run under the lock, in the order they were added. A sink must not call Log itself, since
  // the mutex is not recursive.
  for (const auto& sink : s.sinks) sink(s.entries.back());
}

std::vector<LogEntry> Log::Entries() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  return {s.entries.begin(), s.entries.end()};
}

// Counts exact matches of the whole text, whereas Contains accepts a part of it at any level.
int Log::Count(LogLevel level, std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int n = 0;
  for (const auto& e : s.entries) n += (e.level == level && e.text == text) ? 1 : 0;
  return n;
}

int Log::Count(LogLevel level) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  int n = 0;
  for (const auto& e : s.entries) n += e.level == level ? 1 : 0;
  return n;
}

bool Log::Contains(std::string_view text) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  for (const auto& e : s.entries) {
    if (e.text.find(text) != std::string::npos) return true;
  }
  return false;
}

void Log::Clear() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.entries.clear();
}

void Log::AddSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.push_back(std::move(sink));
}

void Log::ClearSinks() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sinks.clear();
}

std::string Log::Format(const LogEntry& entry) {
  switch (entry.level) {
    case LogLevel::Info:
      return "[info] " + entry.text;
    case LogLevel::Warning:
      return "[warning] " + entry.text;
    case LogLevel::Error:
      return "[error] " + entry.text;
  }
  return entry.text;
}

}  // namespace engine
