/*
 * Keeps timers in an unsorted vector and, in RunDue, searches it for the earliest due one before
 * each call. Cancel only marks timers, so a callback may cancel any of them during the pass; the
 * marked ones are erased at its end.
 */
#include "platform/time/Timers.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace pv {

void Timers::Add(const void* owner, const std::string& name, std::function<void()> fn, float delay,
                 float rate) {
  timers.push_back(
      {nextId++, owner, name, std::move(fn), time.gameTime + std::max(0.0f, delay), rate, false});
}

void Timers::Cancel(const void* owner, const std::string& name) {
  for (auto& t : timers)
    if (t.owner == owner && (name.empty() || t.name == name)) t.cancelled = true;
}

bool Timers::Has(const void* owner, const std::string& name) const {
  return std::any_of(timers.begin(), timers.end(), [&](const Timer& t) {
    return !t.cancelled && t.owner == owner && (name.empty() || t.name == name);
  });
}

void Timers::RunDue() {
  constexpr int MAX_CATCH_UP = 10000;
  // The cap ends the pass even when callbacks keep adding timers that are already due; the rest
  // wait for the next call.
  for (int guard = 0; guard < MAX_CATCH_UP; ++guard) {
    // Earliest due timer; timers added by a callback join the same pass when already due.
    Timer* next = nullptr;
    for (auto& t : timers) {
      if (t.cancelled || t.due > time.gameTime + TIME_EPSILON) continue;
      if (!next || t.due < next->due || (t.due == next->due && t.id < next->id)) next = &t;
    }
    if (!next) break;
    auto fn = next->fn;  // the callback may add timers and move the vector
    if (next->rate > 0) {
      // Counts from the old due time, not from now: due at 1.0 with rate 0.5, a timer at game time
      // 2.2 is called for 1.0, 1.5 and 2.0, and is next due at 2.5.
      next->due += next->rate;
    } else {
      // Marked before the call, so the callback no longer finds this timer with Has and may add it
      // anew.
      next->cancelled = true;
    }
    fn();
  }
  std::erase_if(timers, [](const Timer& t) { return t.cancelled; });
}

}  // namespace pv
