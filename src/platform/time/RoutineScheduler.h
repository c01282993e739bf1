#pragma once
// Keeps the running routines and resumes them once a frame, in the order they were started.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/time/Routine.h"

namespace pv {

class Component;
struct TimeState;

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const TimeState& time) : time(time) {}
  ~RoutineScheduler();

  RoutineHandle Start(Component* owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  // Resumes every routine whose wait is over. Routines started during the pass are not resumed.
  void Resume();
  size_t Count() const;
  bool IsRunning(RoutineHandle handle) const;

 private:
  struct Entry {
    uint64_t id;
    Component* owner;
    Routine routine;
    Routine::WaitState state;
    bool stopped = false;
    bool running = false;
  };
  bool Ready(const Entry& e) const;
  void Step(Entry& e);
  void Finish(Entry& e);
  template <class Pred>
  void StopWhere(Pred&& pred);
  void Compact();

  const TimeState& time;
  std::vector<std::unique_ptr<Entry>> entries;
  uint64_t nextId = 1;
  bool needsCompact = false;
  int resuming = 0;
};

}  // namespace pv
