/*
 * Lets a suspended coroutine tell the scheduler when and where to resume it. Each co_await goes
 * through await_transform, which picks an awaiter; the awaiter's await_suspend records the wait in
 * the WaitState the promise points to. Awaiting another routine hands that same state down, so the
 * innermost routine writes the wait and the scheduler resumes that leaf directly.
 */
#include "platform/time/Routine.h"

#include <exception>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace pv {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // The awaiting routine becomes the leaf again and is resumed right here, in the same frame in
    // which its child ended.
    if (p.state) p.state->leaf = p.continuation;
    return p.continuation;
  }
  if (p.state) p.state->done = true;
  return std::noop_coroutine();
}

void Routine::TimedAwaiter::await_suspend(Handle h) {
  WaitState* s = h.promise().state;
  if (!s) return;  // a routine resumed outside the scheduler; nothing to record
  const TimeState& t = Engine::Current()->TimeData();
  s->kind = kind;
  s->condition = std::move(condition);
  // Even a wait of 0 seconds lasts until a later frame, because Ready compares this number with
  // the current frame first.
  s->suspendFrame = t.frameCount;
  s->leaf = h;
  if (kind == WaitState::Kind::GAME_TIME) s->until = t.gameTime + seconds;
  if (kind == WaitState::Kind::REAL_TIME) s->until = t.realTime + seconds;
}

std::coroutine_handle<> Routine::ChildAwaiter::await_suspend(Handle parent) {
  auto& cp = child.promise();
  cp.state = parent.promise().state;
  cp.continuation = parent;
  if (cp.state) cp.state->leaf = child;
  return child;
}

void Routine::promise_type::unhandled_exception() noexcept {
  Log::Error("routine", "a routine threw an exception; stopping the game");
  std::terminate();
}

Routine::TimedAwaiter Routine::promise_type::await_transform(WaitForSeconds w) {
  return {WaitState::Kind::GAME_TIME, w.seconds, {}};
}
Routine::TimedAwaiter Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
  return {WaitState::Kind::REAL_TIME, w.seconds, {}};
}
Routine::TimedAwaiter Routine::promise_type::await_transform(NextFrame) {
  return {WaitState::Kind::NEXT_FRAME, 0, {}};
}
Routine::TimedAwaiter Routine::promise_type::await_transform(WaitUntil w) {
  return {WaitState::Kind::CONDITION, 0, std::move(w.condition)};
}

}  // namespace pv
