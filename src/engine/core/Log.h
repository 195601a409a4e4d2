#pragma once
// Logging, and the engine's error policy.
//
// Error policy, one per layer:
//  - Engine misuse (a call that is never allowed, a broken invariant) goes through
//    PG_ASSERT: it aborts in debug builds and logs an error line in release builds,
//    after which the call returns a safe value.
//  - Bad data (a missing reference, an unknown identifier, a file that does not parse)
//    logs an "[ERROR] ..." or "[Warning] ..." line and goes on with a safe value.
//    Nothing throws across a component boundary.
//
// Messages use fmt's positional placeholders ("{0} Activate Level FAILED!"); the level
// prefix ("[ERROR] ", "[Warning] ") is added here so call sites carry only the text.
// Lines go to the console and, once SetLogFile is called, to a log file. A LogCapture
// collects the lines logged while it lives, for tests and for state dumps.

#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace pigmenta {

enum class LogLevel { Debug, Info, Warning, Error };

/// Writes one already formatted line at the given level. The level prefix is added here.
void LogLine(LogLevel level, std::string_view text);

template <typename... Args>
void LogError(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogInfo(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void LogDebug(fmt::format_string<Args...> format, Args&&... args) {
  LogLine(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}

/// Also writes every line to this file (appending). An empty path stops file logging.
void SetLogFile(const std::string& path);
/// Lines below this level are not printed to the console (they are still captured).
void SetConsoleLogLevel(LogLevel level);

/// Every error and warning line logged since start-up, oldest first (bounded; the dump reads it).
std::vector<std::string> RecentProblemLines();

/// Collects every line (with its prefix) logged while it lives. Captures nest.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }
  /// True when some captured line contains the text.
  bool Contains(std::string_view text) const;
  /// How many captured lines contain the text.
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }
  /// Called by the logger for each line; not for other callers.
  void Record(const std::string& line);

 private:
  std::vector<std::string> lines_;
  LogCapture* outer_ = nullptr;
};

[[noreturn]] void AssertFailed(const char* expression, const char* file, int line);

}  // namespace pigmenta

#ifdef NDEBUG
#define PG_ASSERT(cond)                                                                    \
  do {                                                                                     \
    if (!(cond)) ::pigmenta::LogError("engine misuse: {0} ({1}:{2})", #cond, __FILE__, __LINE__); \
  } while (0)
#else
#define PG_ASSERT(cond)                                                     \
  do {                                                                      \
    if (!(cond)) ::pigmenta::AssertFailed(#cond, __FILE__, __LINE__);       \
  } while (0)
#endif
