/*
 * Each message becomes one prefixed line under a single lock and then goes to up to four places:
 * the console, the log file, a bounded list of problem lines and the innermost capture. The level
 * threshold applies to the console alone. Captures form a chain through outer_, so a line recorded
 * by the innermost is handed outwards to the rest.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>

namespace pigmenta {
namespace {

// Logging is process-wide by nature; this is the one piece of state it keeps. The picture
// importer bakes on a worker thread, and the baker logs: every line is written under the lock.
struct LogState {
  // Recursive because SetLogFile logs a warning while it holds the lock, and LogLine then takes it
  // again on the same thread.
  std::recursive_mutex mutex;
  LogCapture* capture = nullptr;
  std::unique_ptr<std::ofstream> file;
  LogLevel consoleLevel = LogLevel::Info;
  std::deque<std::string> problems;
};

LogState& State() {
  static LogState state;
  return state;
}

constexpr size_t kMaxProblemLines = 500;

std::string_view Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Error: return "[ERROR] ";
    case LogLevel::Warning: return "[Warning] ";
    case LogLevel::Debug: return "[debug] ";
    case LogLevel::Info: break;
  }
  return "";
}

}  // namespace

void LogLine(LogLevel level, std::string_view text) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  std::string line;
  line.reserve(text.size() + 12);
  line.append(Prefix(level));
  line.append(text);

  if (level >= state.consoleLevel) {
    std::FILE* stream = level >= LogLevel::Warning ? stderr : stdout;
    std::fwrite(line.data(), 1, line.size(), stream);
    std::fputc('\n', stream);
    if (stream == stdout) std::fflush(stdout);
  }
  if (state.file) {
    *state.file << line << '\n';
    state.file->flush();
  }
  if (level >= LogLevel::Warning) {
    state.problems.push_back(line);
    // The 501st problem line pushes out the oldest, so memory stays bounded.
    if (state.problems.size() > kMaxProblemLines) state.problems.pop_front();
  }
  if (state.capture) state.capture->Record(line);
}

void SetLogFile(const std::string& path) {
  LogState& state = State();
  const std::lock_guard lock(state.mutex);
  // Closing the old file first means a failed open leaves file logging off, and the warning below
  // reaches the other outputs only.
  state.file.reset();
  if (path.empty()) return;
  auto file = std::make_unique<std::ofstream>(path, std::ios::app);
  if (!*file) {
    LogWarning("cannot open the log file {0}", path);
    return;
  }
  state.file = std::move(file);
}

void SetConsoleLogLevel(LogLevel level) { State().consoleLevel = level; }

std::vector<std::string> RecentProblemLines() {
  const std::lock_guard lock(State().mutex);
  const auto& problems = State().problems;
  return {problems.begin(), problems.end()};
}

LogCapture::LogCapture() : outer_(State().capture) { State().capture = this; }

// Restoring outer_ keeps the chain right only when captures end in the reverse order of their
// creation, as scoped locals do.
LogCapture::~LogCapture() { State().capture = outer_; }

void LogCapture::Record(const std::string& line) {
  lines_.push_back(line);
  if (outer_) outer_->Record(line);
}

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

// A line counts once however often the text occurs in it.
int LogCapture::Count(std::string_view text) const {
  int count = 0;
  for (const auto& line : lines_) {
    if (line.find(text) != std::string::npos) ++count;
  }
  return count;
}

void AssertFailed(const char* expression, const char* file, int line) {
  std::fprintf(stderr, "engine misuse: %s (%s:%d)\n", expression, file, line);
  std::abort();
}

}  // namespace pigmenta
