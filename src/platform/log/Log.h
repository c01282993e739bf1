#pragma once
// The game's log. Warnings and errors are always written; information messages only when verbose
// output is on. Every line carries a subsystem tag. The sink is replaceable so that tests can
// capture and check an expected error.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace pv {

class Log {
 public:
  enum class Level { INFO, WARNING, ERROR };
  using Sink = std::function<void(Level, std::string_view tag, std::string_view message)>;

  static void Info(std::string_view tag, std::string_view message);
  static void Warning(std::string_view tag, std::string_view message);
  static void Error(std::string_view tag, std::string_view message);

  // Convenience forms that stream their arguments together: Log::Errorf("scene", file, ": ", msg).
  template <class... A>
  static void Infof(std::string_view tag, const A&... a) {
    if (IsVerbose()) Info(tag, Concat(a...));
  }
  template <class... A>
  static void Warningf(std::string_view tag, const A&... a) {
    Warning(tag, Concat(a...));
  }
  template <class... A>
  static void Errorf(std::string_view tag, const A&... a) {
    Error(tag, Concat(a...));
  }
  template <class... A>
  static std::string Concat(const A&... a) {
    std::ostringstream out;
    (out << ... << a);
    return out.str();
  }

  static void SetVerbose(bool verbose);
  static bool IsVerbose();
  // Replaces the sink; an empty function restores standard error. Returns the previous sink.
  static Sink SetSink(Sink sink);
  // Number of errors logged since start or the last ResetErrorCount; the headless runner exits
  // non-zero when it is above zero.
  static int ErrorCount();
  static void ResetErrorCount();
};

// Captures log lines for the lifetime of the object (tests).
class LogCapture {
 public:
  struct Line {
    Log::Level level;
    std::string tag;
    std::string message;
  };
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<Line>& Lines() const { return lines; }
  // True when a captured line at the level contains the text.
  bool Contains(Log::Level level, std::string_view text) const;
  int Count(Log::Level level) const;

 private:
  std::vector<Line> lines;
  Log::Sink previous;
};

}  // namespace pv
