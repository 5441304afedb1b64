#pragma once
// The log: info, warning and error lines. Every line is kept in memory for tests and copied to the sinks
// (standard error, a file, standard output) that the program sets up. Safe to call from any thread.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log final {
 public:
  static void Info(std::string_view text);
  static void Warning(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // A copy of what was written since the last Clear.
  [[nodiscard]] static std::vector<LogEntry> Entries();
  [[nodiscard]] static int Count(LogLevel level, std::string_view text);
  [[nodiscard]] static int Count(LogLevel level);
  [[nodiscard]] static bool Contains(std::string_view text);
  static void Clear();

  using Sink = std::function<void(const LogEntry&)>;
  static void AddSink(Sink sink);
  static void ClearSinks();
  // "[info] text", "[warning] text", "[error] text".
  [[nodiscard]] static std::string Format(const LogEntry& entry);
};

}  // namespace engine
