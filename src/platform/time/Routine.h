#pragma once
// Routines: C++20 coroutines advanced by the engine's main loop, once a frame at most.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine may wait on game time (stands still at time scale 0), real time, the next frame, a
// condition, another routine (which then runs inside it), or any object with `bool IsDone()` and
// `Result()` (an HTTP request, for instance), which is polled once a frame. A routine never
// resumes in the frame it suspended in. Routines run on the main thread only.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace pv {

struct WaitForSeconds {
  float seconds;  // game seconds (scaled)
};
struct WaitForSecondsRealtime {
  float seconds;  // real seconds, unaffected by time scale
};
struct NextFrame {};
struct WaitUntil {
  std::function<bool()> condition;
};

template <class T>
concept Pollable = requires(T& t) {
  { t.IsDone() } -> std::convertible_to<bool>;
  t.Result();
};

struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What the routine chain waits for; shared by a routine and the routines it awaits.
  struct WaitState {
    enum class Kind { NONE, NEXT_FRAME, GAME_TIME, REAL_TIME, CONDITION };
    Kind kind = Kind::NONE;
    double until = 0;
    std::function<bool()> condition;
    uint64_t suspendFrame = 0;
    std::coroutine_handle<> leaf;  // the innermost routine, to resume
    bool done = false;
  };

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct TimedAwaiter {
    WaitState::Kind kind;
    double seconds;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle h);
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent);
    void await_resume() const noexcept {}
  };

  template <Pollable P>
  struct PollAwaiter {
    P& pollable;
    bool await_ready() { return static_cast<bool>(pollable.IsDone()); }
    void await_suspend(Handle h) {
      P* p = &pollable;
      TimedAwaiter{WaitState::Kind::CONDITION, 0, [p] { return static_cast<bool>(p->IsDone()); }}
          .await_suspend(h);
    }
    decltype(auto) await_resume() { return pollable.Result(); }
  };

  struct promise_type {
    WaitState* state = nullptr;
    std::coroutine_handle<> continuation;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    TimedAwaiter await_transform(WaitForSeconds w);
    TimedAwaiter await_transform(WaitForSecondsRealtime w);
    TimedAwaiter await_transform(NextFrame);
    TimedAwaiter await_transform(WaitUntil w);
    ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{child.handle}; }
    ChildAwaiter await_transform(Routine& child) { return ChildAwaiter{child.handle}; }
    template <Pollable P>
    PollAwaiter<P> await_transform(P& p) {
      return PollAwaiter<P>{p};
    }
    template <Pollable P>
    requires(!std::is_lvalue_reference_v<P>) PollAwaiter<P> await_transform(P&& p) {
      return PollAwaiter<P>{p};
    }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle(h) {}
  Routine(Routine&& o) noexcept : handle(std::exchange(o.handle, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle = std::exchange(o.handle, {});
    }
    return *this;
  }
  ~Routine() { Reset(); }

  bool Valid() const { return static_cast<bool>(handle); }
  bool Done() const { return !handle || handle.done(); }
  void Reset() {
    if (handle) handle.destroy();
    handle = {};
  }

 private:
  friend class RoutineScheduler;
  Handle handle;
};

}  // namespace pv
