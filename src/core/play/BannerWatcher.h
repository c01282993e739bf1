#pragma once
// Notes every message that appears on the event banner, in order, by looking at the banner once a
// frame: a message is new when the banner is READY (shown, not yet animated), or, when the show and
// its first step fell in the same frame, when it leaves the stopped state, changes its text or
// restarts its hold (the only moment the hold value rises).
#include <string>
#include <vector>

namespace pv {

class BannerWatcher {
 public:
  // `time`: game seconds of the drive, noted with each new message.
  void Poll(double time = 0);
  const std::vector<std::string>& Messages() const { return messages; }
  const std::vector<double>& Times() const { return times; }

 private:
  std::vector<std::string> messages;
  std::vector<double> times;
  std::string lastText;
  float lastStill = 0;
  bool wasStopped = true;
  bool readySeen = false;
};

}  // namespace pv
