/*
 * Runs each started routine from an entry of its own, resuming the leaf its WaitState names. Start
 * runs a routine at once up to its first wait; later calls of Resume ask Ready and then Step the
 * entries that are due. Stopping marks an entry and destroys its frame, while the entry itself
 * stays until Compact, so positions hold during a pass.
 */
#include "platform/time/RoutineScheduler.h"

#include <algorithm>

#include "platform/time/Time.h"

namespace pv {

RoutineScheduler::~RoutineScheduler() {
  // Frames are destroyed innermost last: a routine frame owns the routines it awaits.
  entries.clear();
}

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.Valid()) return {};
  auto e = std::make_unique<Entry>();
  e->id = nextId++;
  e->owner = owner;
  e->routine = std::move(routine);
  e->routine.handle.promise().state = &e->state;
  e->state.leaf = e->routine.handle;
  // Stays valid if the routine starts others during Step: the vector may grow, but it holds
  // pointers and the entries do not move.
  Entry& ref = *e;
  entries.push_back(std::move(e));
  Step(ref);
  return RoutineHandle{ref.id};
}

void RoutineScheduler::Step(Entry& e) {
  e.running = true;
  ++resuming;
  auto leaf = e.state.leaf;
  // The old wait is cleared before resuming, since the routine records its next one in the same
  // fields.
  e.state.kind = Routine::WaitState::Kind::NONE;
  e.state.condition = nullptr;
  leaf.resume();
  --resuming;
  e.running = false;
  // A routine stopped during its own run is destroyed only here, now that it is suspended; a
  // running frame must not be destroyed.
  if (e.state.done || e.stopped) Finish(e);
}

void RoutineScheduler::Finish(Entry& e) {
  e.stopped = true;
  e.routine.Reset();
  needsCompact = true;
}

bool RoutineScheduler::Ready(const Entry& e) const {
  using Kind = Routine::WaitState::Kind;
  // Suspended in frame 10, a routine is ready in frame 11 at the earliest, whatever it waits for.
  if (e.stopped || e.state.done || time.frameCount <= e.state.suspendFrame) return false;
  switch (e.state.kind) {
    case Kind::NONE:
    case Kind::NEXT_FRAME:
      return true;
    case Kind::GAME_TIME:
      return time.gameTime + TIME_EPSILON >= e.state.until;
    case Kind::REAL_TIME:
      return time.realTime + TIME_EPSILON >= e.state.until;
    case Kind::CONDITION:
      return !e.state.condition || e.state.condition();
  }
  return false;
}

void RoutineScheduler::Resume() {
  const size_t n = entries.size();  // routines started during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries[i];
    if (Ready(e)) Step(e);
  }
  Compact();
}

template <class Pred>
void RoutineScheduler::StopWhere(Pred&& pred) {
  for (auto& e : entries) {
    if (e->stopped || !pred(*e)) continue;
    e->stopped = true;
    // A routine that stops itself is destroyed once it has suspended.
    if (!e->running) Finish(*e);
  }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  StopWhere([&](const Entry& e) { return e.id == handle.id; });
}

void RoutineScheduler::StopAll(const Component* owner) {
  StopWhere([&](const Entry& e) { return e.owner == owner; });
}

void RoutineScheduler::Compact() {
  // While a routine is being resumed, entries must stay in place; needsCompact stays set for a
  // later pass.
  if (!needsCompact || resuming > 0) return;
  std::erase_if(entries, [](const std::unique_ptr<Entry>& e) { return e->stopped && !e->running; });
  needsCompact = false;
}

size_t RoutineScheduler::Count() const {
  return std::count_if(entries.begin(), entries.end(), [](const auto& e) { return !e->stopped; });
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

}  // namespace pv
