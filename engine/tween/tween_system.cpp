#include "engine/tween/tween_system.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {
namespace {

template <class T>
T Mix(const TweenValue& from, const TweenValue& to, float share) {
  // The ends are written exactly, so a finished or rewound tween sits on its value.
  if (share == 0) return from.As<T>();
  if (share == 1) return to.As<T>();
  if constexpr (std::is_same_v<T, Quat>) {
    return Quat::SlerpUnclamped(from.As<Quat>(), to.As<Quat>(), share);
  } else {
    TweenValue out;
    for (int i = 0; i < 4; ++i) out.v[i] = from.v[i] + (to.v[i] - from.v[i]) * share;
    return out.As<T>();
  }
}

Vec3 WithAxis(Vec3 v, int axis, float value) {
  v[axis] = value;
  return v;
}

}  // namespace

// Room for a fight's worth of tweens made up front, so that a new most-ever count of running
// tweens in the middle of play takes no allocation.
constexpr std::uint32_t kRecordsUpFront = 128;

TweenSystem::TweenSystem(World& world) : world_(world) {
  records_.resize(kRecordsUpFront);
  free_.reserve(kRecordsUpFront);
  live_.reserve(kRecordsUpFront);
  // Taken from the back: the lowest index first, as when the pool grew one record at a time.
  for (std::uint32_t i = kRecordsUpFront; i > 0; --i) free_.push_back(i - 1);
}

int TweenSystem::liveCount() const {
  int n = 0;
  for (std::uint32_t index : live_) n += records_[index].generation != 0 ? 1 : 0;
  return n;
}

TweenSystem::Record& TweenSystem::Allocate(std::uint32_t& index) {
  // Generations are unique across every system of the run, so a handle kept from another world
  // never names a record here.
  const std::uint32_t generation = SlotTable::NewGeneration();
  if (free_.empty()) {
    if (records_.size() >= ObjectHandle::kIndexLimit) {
      throw std::length_error("too many tweens alive in one world: at most " +
                              std::to_string(ObjectHandle::kIndexLimit));
    }
    index = static_cast<std::uint32_t>(records_.size());
    records_.emplace_back();
  } else {
    index = free_.back();
    free_.pop_back();
  }
  Record& r = records_[index];
  r.generation = generation;
  live_.push_back(index);
  return r;
}

TweenSystem::Record* TweenSystem::Resolve(std::uint32_t index, std::uint32_t generation) {
  if (generation == 0 || index >= records_.size()) return nullptr;
  Record& r = records_[index];
  return r.generation == generation ? &r : nullptr;
}

const TweenSystem::Record* TweenSystem::Resolve(std::uint32_t index,
                                                std::uint32_t generation) const {
  return const_cast<TweenSystem*>(this)->Resolve(index, generation);
}

bool TweenSystem::OwnerGone(const Record& r) { return r.hasOwner && !r.owner.Get(); }

void TweenSystem::Tweens() {
  const FrameClock& clock = world_.clock();
  const float gameDt = clock.deltaTime();
  const float realDt = clock.unscaledDeltaTime();
  // Tweens started by callbacks during the walk wait for the next frame.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records_[live_[i]];
    if (r.generation == 0) continue;
    Advance(r, r.realTime ? realDt : gameDt);
  }
  Compact();
}

void TweenSystem::Advance(Record& r, float dt) {
  if (OwnerGone(r)) {
    Retire(r);  // its target went away: dropped silently, no completion
    return;
  }
  if (r.paused || r.atRest) return;
  if (r.backwards) {
    StepBackward(r, dt);
    return;
  }
  if (r.delayLeft > 0) {
    r.delayLeft -= dt;
    if (r.delayLeft > 0) return;
    dt = -r.delayLeft;  // the part of this frame left after the delay ran out
    r.delayLeft = 0;
  }
  // Getters and setters are game code and may kill this very tween.
  const std::uint32_t generation = r.generation;
  if (!r.started) {
    Begin(r);
    if (r.generation != generation) return;
  }
  r.elapsed = std::min(r.elapsed + dt, r.duration);
  const bool done = r.elapsed >= r.duration;
  Apply(r, done ? 1.0f : EaseValue(r.ease, r.elapsed / r.duration));
  if (done && r.generation == generation) Complete(r);
}

void TweenSystem::StepBackward(Record& r, float dt) {
  if (!r.started) {
    r.atRest = true;  // it never left its start
    return;
  }
  const std::uint32_t generation = r.generation;
  r.elapsed = std::max(r.elapsed - dt, 0.0f);
  const bool home = r.elapsed <= 0;
  Apply(r, home ? 0.0f : EaseValue(r.ease, r.elapsed / r.duration));
  if (home && r.generation == generation) r.atRest = true;
}

void TweenSystem::Begin(Record& r) {
  r.started = true;
  using P = detail::TweenProperty;
  if (r.property == P::Custom) {
    std::visit(
        [&r](auto& access) {
          if constexpr (!std::is_same_v<std::decay_t<decltype(access)>, std::monostate>) {
            r.from = TweenValue::Of(access.get());
          }
        },
        r.custom);
    return;
  }
  const Transform* t = static_cast<const Transform*>(r.owner.Get());
  if (!t) return;
  switch (r.property) {
    case P::Position:
      r.from = r.axis < 0 ? TweenValue::Of(t->position()) : TweenValue::Of(t->position()[r.axis]);
      break;
    case P::LocalPosition:
      r.from = r.axis < 0 ? TweenValue::Of(t->localPosition())
                          : TweenValue::Of(t->localPosition()[r.axis]);
      break;
    case P::Rotation:
      r.from = TweenValue::Of(t->rotation());
      if (r.lookAt) {
        const Vec3 direction = r.lookPoint - t->position();
        // Standing on the point there is no way to face: keep the rotation it has.
        r.to = direction.SqrMagnitude() > 1e-12f
                   ? TweenValue::Of(Quat::LookRotation(direction, r.lookUp))
                   : r.from;
      }
      break;
    case P::LocalRotation:
      r.from = TweenValue::Of(t->localRotation());
      break;
    case P::LocalScale:
      r.from = TweenValue::Of(t->localScale());
      break;
    case P::Custom:
      break;
  }
}

void TweenSystem::Apply(Record& r, float share) {
  using P = detail::TweenProperty;
  if (r.property == P::Custom) {
    std::visit(
        [&r, share](auto& access) {
          using A = std::decay_t<decltype(access)>;
          if constexpr (!std::is_same_v<A, std::monostate>) {
            using T = std::decay_t<decltype(access.get())>;
            access.set(Mix<T>(r.from, r.to, share));
          }
        },
        r.custom);
    return;
  }
  Transform* t = static_cast<Transform*>(r.owner.Get());
  if (!t) return;
  switch (r.property) {
    case P::Position:
      t->SetPosition(r.axis < 0 ? Mix<Vec3>(r.from, r.to, share)
                                : WithAxis(t->position(), r.axis, Mix<float>(r.from, r.to, share)));
      break;
    case P::LocalPosition:
      t->SetLocalPosition(
          r.axis < 0 ? Mix<Vec3>(r.from, r.to, share)
                     : WithAxis(t->localPosition(), r.axis, Mix<float>(r.from, r.to, share)));
      break;
    case P::Rotation:
      t->SetRotation(Mix<Quat>(r.from, r.to, share));
      break;
    case P::LocalRotation:
      t->SetLocalRotation(Mix<Quat>(r.from, r.to, share));
      break;
    case P::LocalScale:
      t->SetLocalScale(Mix<Vec3>(r.from, r.to, share));
      break;
    case P::Custom:
      break;
  }
}

void TweenSystem::Complete(Record& r) {
  // The callback moves out before it runs: it may start tweens, which grows the pool, or kill,
  // restart or reshape this one.
  std::function<void()> callback = std::move(r.onComplete);
  r.onComplete = nullptr;
  const std::uint32_t generation = r.generation;
  if (r.autoKill) {
    Retire(r);
  } else {
    r.atRest = true;
  }
  if (callback) callback();
  if (r.generation == generation && !r.onComplete) r.onComplete = std::move(callback);
}

void TweenSystem::Kill(Record& r, bool complete) {
  if (r.generation == 0) return;
  const bool finished = r.started && !r.backwards && r.elapsed >= r.duration && r.atRest;
  if (!complete || finished || OwnerGone(r)) {
    Retire(r);
    return;
  }
  const std::uint32_t generation = r.generation;
  if (!r.started) Begin(r);
  if (r.generation != generation) return;
  r.elapsed = r.duration;
  r.delayLeft = 0;
  r.backwards = false;
  Apply(r, 1.0f);
  if (r.generation != generation) return;
  r.autoKill = true;
  Complete(r);
}

void TweenSystem::Restart(Record& r) {
  r.elapsed = 0;
  r.delayLeft = r.delay;
  r.backwards = false;
  r.paused = false;
  r.atRest = false;
  if (r.started) Apply(r, 0.0f);
}

int TweenSystem::KillAll(const Object& target, bool complete) {
  const ObjectHandle handle = target.handle();
  if (handle.generation == 0) return 0;
  int killed = 0;
  // Completions may start tweens (even on the same target): those are not part of this kill.
  const std::size_t count = live_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Record& r = records_[live_[i]];
    if (r.generation == 0 || !r.hasOwner || r.owner.handle() != handle) continue;
    Kill(r, complete);
    ++killed;
  }
  return killed;
}

void TweenSystem::Compact() {
  std::erase_if(live_, [this](std::uint32_t index) {
    Record& r = records_[index];
    if (r.generation != 0) return false;
    r = Record{};  // lets go of the callbacks and whatever they hold
    free_.push_back(index);
    return true;
  });
}

}  // namespace eng
