/*
 * Funnels each log call into one writer, which counts errors and then hands the line to the
 * installed sink or, with none set, to standard error. One mutex covers both writing and swapping
 * the sink. A capture object installs itself as the sink and puts the earlier one back when
 * destroyed, so nested captures must end in reverse order.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace pv {
namespace {
bool verbose = false;
std::atomic<int> errorCount{0};
// The off-screen renderer is built on a thread of its own while the game starts, and both may log.
std::mutex writing;
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
const char* LevelName(Log::Level level) {
  switch (level) {
    case Log::Level::INFO:
      return "info";
    case Log::Level::WARNING:
      return "warning";
    case Log::Level::ERROR:
      return "error";
  }
  return "?";
}
void Write(Log::Level level, std::string_view tag, std::string_view message) {
  // Counted before the sink is consulted, so an error that a capture swallows still raises the
  // count.
  if (level == Log::Level::ERROR) ++errorCount;
  std::lock_guard lock(writing);
  // The sink runs with the non-recursive mutex held, so it must not log or call SetSink itself.
  if (auto& sink = CurrentSink()) {
    sink(level, tag, message);
    return;
  }
  // The views need not end in a null character, hence the explicit lengths.
  std::fprintf(stderr, "[%s] %.*s: %.*s\n", LevelName(level), static_cast<int>(tag.size()), tag.data(),
               static_cast<int>(message.size()), message.data());
}
}  // namespace

void Log::Info(std::string_view tag, std::string_view message) {
  if (verbose) Write(Level::INFO, tag, message);
}
void Log::Warning(std::string_view tag, std::string_view message) {
  Write(Level::WARNING, tag, message);
}
void Log::Error(std::string_view tag, std::string_view message) {
  Write(Level::ERROR, tag, message);
}
void Log::SetVerbose(bool v) {
  verbose = v;
}
bool Log::IsVerbose() {
  return verbose;
}
Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard lock(writing);
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}
int Log::ErrorCount() {
  return errorCount;
}
void Log::ResetErrorCount() {
  errorCount = 0;
}

LogCapture::LogCapture() {
  previous = Log::SetSink([this](Log::Level level, std::string_view tag, std::string_view message) {
    // Copies the text, since the views may not outlive the call.
    lines.push_back({level, std::string(tag), std::string(message)});
  });
}
LogCapture::~LogCapture() {
  Log::SetSink(std::move(previous));
}
bool LogCapture::Contains(Log::Level level, std::string_view text) const {
  for (const auto& l : lines)
    if (l.level == level && l.message.find(text) != std::string::npos) return true;
  return false;
}
int LogCapture::Count(Log::Level level) const {
  int n = 0;
  for (const auto& l : lines) n += l.level == level;
  return n;
}

}  // namespace pv
