#pragma once
// Delayed and repeating calls on game time (Component::Invoke and friends).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace pv {

struct TimeState;

class Timers {
 public:
  explicit Timers(const TimeState& time) : time(time) {}

  // rate <= 0 calls once. The owner is a component or an object whose end cancels the timer.
  void Add(const void* owner, const std::string& name, std::function<void()> fn, float delay, float rate);
  // An empty name cancels every timer of the owner.
  void Cancel(const void* owner, const std::string& name);
  bool Has(const void* owner, const std::string& name) const;
  // Calls every due timer in order of due time (then of creation). A repeating timer that fell
  // several periods behind catches up, so counts over a span of game time are exact.
  void RunDue();
  size_t Count() const { return timers.size(); }

 private:
  struct Timer {
    uint64_t id;
    const void* owner;  // a component or an object; only compared
    std::string name;
    std::function<void()> fn;
    double due;
    double rate;
    bool cancelled = false;
  };
  const TimeState& time;
  std::vector<Timer> timers;
  uint64_t nextId = 1;
};

}  // namespace pv
