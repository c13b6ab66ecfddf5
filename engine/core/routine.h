#pragma once
// Timed routines: coroutines owned by a component and resumed by the world at fixed points of the
// frame. A routine runs synchronously up to its first wait when it is started.
//
//   Routine Spawner::SpawnWave() {
//     co_await Seconds{2};              // game time; stands still at time scale 0
//     co_await Until{[this] { return ready; }};
//     co_await FlashBanner();           // a nested routine, resumed as part of this one
//   }
//   StartRoutine(SpawnWave());
//
// Write routines as member functions (or free functions taking what they need by value). A
// capturing lambda used as a coroutine dies before its routine resumes, taking its captures.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace eng {

class RoutineScheduler;

// Resumes in the next frame, after the Update hooks.
struct NextFrame {};
// Resumes at the end of this frame, after rendering.
struct EndOfFrame {};
// Resumes after the next fixed step's physics and contact callbacks.
struct NextFixedStep {};
// Resumes once this much game time has passed (at a later frame, never the same one).
struct Seconds {
  float seconds = 0;
};
// Resumes once this much unscaled (real) time has passed; runs while the game is paused.
struct RealSeconds {
  float seconds = 0;
};
// What Until and While take: a callable returning bool whose copy has no destructor to run. It
// may capture this, references and pointers, and numbers; what it reads that owns memory belongs
// in the routine's own frame (its parameters and locals), captured by reference:
//
//   Routine Wait(std::shared_ptr<Door> door) {
//     co_await Until{[&door] { return door->open; }};
//   }
//
// GCC 12 keeps each temporary of a co_await expression in the frame as a bitwise copy and then
// destroys both the copy and the original, so a lambda written in the co_await that owned a
// string or a shared pointer freed it twice. A predicate with nothing to destroy is not harmed.
template <typename Predicate>
concept WaitPredicate =
    std::is_invocable_r_v<bool, Predicate&> && std::is_trivially_destructible_v<Predicate>;

// Resumes once the predicate holds; checked once per frame after the Update hooks. A predicate
// that already holds does not suspend. Until and While have constructors rather than being
// aggregates for the same reason: the compiler moves a class with a constructor properly.
struct Until {
  template <WaitPredicate Predicate>
  explicit Until(Predicate p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
// Resumes once the predicate stops holding.
struct While {
  template <WaitPredicate Predicate>
  explicit While(Predicate p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

enum class WaitKind : std::uint8_t {
  None,
  NextFrame,
  EndOfFrame,
  NextFixedStep,
  Seconds,
  RealSeconds,
  Until,
  While,
};

// Identifies a started routine for StopRoutine; stale handles are ignored.
struct RoutineHandle {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;

  explicit operator bool() const { return generation != 0; }
  friend constexpr bool operator==(RoutineHandle a, RoutineHandle b) = default;
};

class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  // What a suspended routine is waiting for; the scheduler files it accordingly.
  struct Wait {
    WaitKind kind = WaitKind::None;
    float seconds = 0;
    const std::function<bool()>* predicate = nullptr;
  };

  struct WaitAwaiter {
    Wait wait;
    std::function<bool()> predicate;  // owned here: lives in the frame while suspended

    bool await_ready() const;
    void await_suspend(Handle self);
    void await_resume() const {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child; }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() noexcept;
    Handle parent;
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    std::uint32_t task = 0;
    Handle parent;
    Handle child;  // owned: destroyed with this frame

    promise_type() = default;
    promise_type(const promise_type&) = delete;
    ~promise_type();

    // Frames come from per-size free lists of this thread and go back to them, so a routine
    // started again and again (a timeout, a shake) allocates only the first time.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    WaitAwaiter await_transform(NextFrame) { return {{WaitKind::NextFrame}, {}}; }
    WaitAwaiter await_transform(EndOfFrame) { return {{WaitKind::EndOfFrame}, {}}; }
    WaitAwaiter await_transform(NextFixedStep) { return {{WaitKind::NextFixedStep}, {}}; }
    WaitAwaiter await_transform(Seconds s) { return {{WaitKind::Seconds, s.seconds}, {}}; }
    WaitAwaiter await_transform(RealSeconds s) { return {{WaitKind::RealSeconds, s.seconds}, {}}; }
    WaitAwaiter await_transform(Until u) { return Conditional(WaitKind::Until, u.predicate); }
    WaitAwaiter await_transform(While w) { return Conditional(WaitKind::While, w.predicate); }
    ChildAwaiter await_transform(Routine&& nested) { return {nested.Release(), {}}; }

   private:
    // A halted routine must reach a real suspension even if its condition already holds.
    WaitAwaiter Conditional(WaitKind kind, std::function<bool()>& predicate);
  };

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  ~Routine();

  explicit operator bool() const { return static_cast<bool>(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle Release() { return std::exchange(handle_, {}); }

  Handle handle_;
};

}  // namespace eng
