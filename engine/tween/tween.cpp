/*
 * Starts tweens and steers them through small handles. A start fills a record in the world's
 * TweenSystem; later calls find that record again from the handle's world number, index and
 * generation. Transform tweens go through StartTransform, which names a property and axis, while
 * widget and To tweens go through StartCustom, which stores a getter and a setter. Nothing here
 * moves a value: shaping and control calls change the record or ask the system to act on it.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/type_info.h"
#include "engine/tween/tween_channels.h"
#include "engine/tween/tween_system.h"

namespace eng {
namespace {

using detail::TweenProperty;

// A bad time from game code would freeze or skip the tween; say so and run it as a cut instead.
float CheckedSeconds(float seconds, const char* what) {
  // Infinity would pass the second test alone, so finiteness is checked as well. A time of 0 is
  // accepted without a warning.
  if (std::isfinite(seconds) && seconds >= 0) return seconds;
  Log::Warning(std::string("tween ") + what + " " + std::to_string(seconds) + " counts as 0");
  return 0;
}

// Names a widget for the error messages, and copes with one that has no type information.
std::string Describe(const Component& widget) {
  const TypeInfo* type = widget.Type();
  return (type ? type->fullName : std::string("a component")) + " on \"" +
         widget.gameObject().name() + "\"";
}

}  // namespace

// Looks the world up by number on each call rather than keeping a pointer, which would dangle once
// the world has gone.
TweenSystem* Tween::System() const {
  World* world = SlotTable::WorldOf(world_);
  return world ? world->FindService<TweenSystem>() : nullptr;
}

// The index alone does not identify a tween, so the generation, unique in the run, goes with it.
// Callers use the pointer within one call and must test it for null.
Tween::Record* Tween::Get() const {
  TweenSystem* system = System();
  return system ? system->Resolve(index_, generation_) : nullptr;
}

// An axis of -1 drives the whole value; 0, 1 or 2 drives x, y or z alone, and the end is then a
// single float. The start value is not read here, because a delay may still let the target move.
Tween Tween::StartTransform(Transform& target, TweenProperty property, int axis,
                            const TweenValue& end, float duration) {
  World& world = target.world();
  std::uint32_t index = 0;
  Record& r = world.Service<TweenSystem>().Allocate(index);
  r.property = property;
  r.axis = static_cast<std::int8_t>(axis);
  r.owner = &target;
  // Owner.Get() being null cannot by itself tell a destroyed owner from a tween that had none;
  // this flag does.
  r.hasOwner = true;
  r.to = end;
  r.duration = CheckedSeconds(duration, "duration");
  return Tween(world.slots().number(), index, r.generation);
}

Tween Tween::StartCustom(Object& owner, detail::TweenCustomAccess access, const TweenValue& end,
                         float duration) {
  World* world = SlotTable::WorldOf(owner);
  // An owner outside any world leaves no system to hold the record, so the caller gets a default
  // handle with generation 0.
  if (!world) {
    Log::Error("Tween::To: the owner is in no world; no tween started");
    return {};
  }
  return StartCustom(*world, &owner, std::move(access), end, duration);
}

Tween Tween::StartCustom(World& world, Object* owner, detail::TweenCustomAccess access,
                         const TweenValue& end, float duration) {
  std::uint32_t index = 0;
  Record& r = world.Service<TweenSystem>().Allocate(index);
  r.property = TweenProperty::Custom;
  r.custom = std::move(access);
  // The owner is null for tweens started with just a world. They are not marked as owned, so
  // IsActive does not take them for orphans.
  if (owner) {
    r.owner = owner;
    r.hasOwner = true;
  }
  r.to = end;
  r.duration = CheckedSeconds(duration, "duration");
  return Tween(world.slots().number(), index, r.generation);
}

// --- transforms ---

Tween Tween::Move(Transform& target, const Vec3& end, float duration) {
  return StartTransform(target, TweenProperty::Position, -1, TweenValue::Of(end), duration);
}
Tween Tween::MoveX(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::Position, 0, TweenValue::Of(end), duration);
}
Tween Tween::MoveY(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::Position, 1, TweenValue::Of(end), duration);
}
Tween Tween::MoveZ(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::Position, 2, TweenValue::Of(end), duration);
}
Tween Tween::LocalMove(Transform& target, const Vec3& end, float duration) {
  return StartTransform(target, TweenProperty::LocalPosition, -1, TweenValue::Of(end), duration);
}
Tween Tween::LocalMoveX(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::LocalPosition, 0, TweenValue::Of(end), duration);
}
Tween Tween::LocalMoveY(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::LocalPosition, 1, TweenValue::Of(end), duration);
}
Tween Tween::LocalMoveZ(Transform& target, float end, float duration) {
  return StartTransform(target, TweenProperty::LocalPosition, 2, TweenValue::Of(end), duration);
}

// A rotation is a unit quaternion, so an end of another length is scaled to one first.
Tween Tween::Rotate(Transform& target, const Quat& end, float duration) {
  return StartTransform(target, TweenProperty::Rotation, -1, TweenValue::Of(end.Normalized()),
                        duration);
}
// Going through a quaternion drops whole turns: 370 degrees about one axis ends in the same facing
// as 10.
Tween Tween::Rotate(Transform& target, const Vec3& endEuler, float duration) {
  return Rotate(target, Quat::Euler(endEuler), duration);
}
Tween Tween::LocalRotate(Transform& target, const Quat& end, float duration) {
  return StartTransform(target, TweenProperty::LocalRotation, -1, TweenValue::Of(end.Normalized()),
                        duration);
}
Tween Tween::LocalRotate(Transform& target, const Vec3& endEuler, float duration) {
  return LocalRotate(target, Quat::Euler(endEuler), duration);
}

Tween Tween::LookAt(Transform& target, const Vec3& worldPoint, float duration, const Vec3& up) {
  // The end is left empty because the final rotation depends on where the target stands when the
  // tween starts. The record carries the point and the up vector instead, flagged by lookAt.
  Tween tween = StartTransform(target, TweenProperty::Rotation, -1, {}, duration);
  if (Record* r = tween.Get()) {
    r->lookAt = true;
    r->lookPoint = worldPoint;
    r->lookUp = up;
  }
  return tween;
}

Tween Tween::Scale(Transform& target, const Vec3& end, float duration) {
  return StartTransform(target, TweenProperty::LocalScale, -1, TweenValue::Of(end), duration);
}
Tween Tween::Scale(Transform& target, float end, float duration) {
  return Scale(target, Vec3{end, end, end}, duration);
}

// --- widgets ---

Tween Tween::Fade(Component& widget, float endAlpha, float duration) {
  const TweenChannels::FloatAccess* a = TweenChannels::FindFloat(widget, TweenChannel::Alpha);
  if (!a) {
    Log::Error("Tween::Fade: " + Describe(widget) + " has no alpha to fade");
    return {};
  }
  // The lambdas hold the widget by reference and the accessors by pointer. The first holds because
  // the widget owns the tween, the second because the channel tables keep their entries in place.
  return To(
      widget, [&widget, a] { return a->get(widget); }, [&widget, a](float v) { a->set(widget, v); },
      endAlpha, duration);
}

// Works as Fade does, through the Fill channel.
Tween Tween::Fill(Component& widget, float endAmount, float duration) {
  const TweenChannels::FloatAccess* a = TweenChannels::FindFloat(widget, TweenChannel::Fill);
  if (!a) {
    Log::Error("Tween::Fill: " + Describe(widget) + " has no fill amount");
    return {};
  }
  return To(
      widget, [&widget, a] { return a->get(widget); }, [&widget, a](float v) { a->set(widget, v); },
      endAmount, duration);
}

Tween Tween::Tint(Component& widget, const Color& end, float duration) {
  // Colours have their own table with one accessor pair per type, so no channel is passed.
  const TweenChannels::ColorAccess* a = TweenChannels::FindColor(widget);
  if (!a) {
    Log::Error("Tween::Tint: " + Describe(widget) + " has no colour");
    return {};
  }
  return To(
      widget, [&widget, a] { return a->get(widget); }, [&widget, a](Color v) { a->set(widget, v); },
      end, duration);
}

int Tween::KillAll(const Object& target, bool complete) {
  // Without a world or a tween system there is nothing to kill, and the count is 0.
  World* world = SlotTable::WorldOf(target);
  TweenSystem* system = world ? world->FindService<TweenSystem>() : nullptr;
  return system ? system->KillAll(target, complete) : 0;
}

// --- shaping ---

Tween& Tween::SetDelay(float seconds) {
  if (Record* r = Get()) {
    r->delay = CheckedSeconds(seconds, "delay");
    // The countdown is reset only while the tween has not started. Later calls change just the
    // stored delay and do not hold up a tween already moving.
    if (!r->started) r->delayLeft = r->delay;
  }
  return *this;
}

Tween& Tween::SetEase(Ease ease) {
  if (Record* r = Get()) r->ease = ease;
  return *this;
}

Tween& Tween::SetRealTime(bool realTime) {
  if (Record* r = Get()) r->realTime = realTime;
  return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
  if (Record* r = Get()) r->autoKill = autoKill;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (Record* r = Get()) r->onComplete = std::move(callback);
  return *this;
}

// --- control ---

void Tween::Kill(bool complete) {
  // Fetches the system itself instead of calling Get, because ending a tween is the system's work
  // and needs both.
  TweenSystem* system = System();
  if (Record* r = system ? system->Resolve(index_, generation_) : nullptr) {
    system->Kill(*r, complete);
  }
}

void Tween::Restart() {
  TweenSystem* system = System();
  if (Record* r = system ? system->Resolve(index_, generation_) : nullptr) system->Restart(*r);
}

void Tween::PlayForward() {
  if (Record* r = Get()) {
    r->backwards = false;
    r->paused = false;
    // Rest is worked out afresh from the position. With a duration of 2, a kept tween at 2 stays
    // at rest, while one at 1.5 moves on. A tween not yet started is never at rest here, even with
    // a duration of 0, so its delay still runs.
    r->atRest = r->started && r->elapsed >= r->duration;
  }
}

void Tween::PlayBackwards() {
  if (Record* r = Get()) {
    r->backwards = true;
    r->paused = false;
    // The mirror case: a tween that has not started, or stands at 0, has nothing to play back and
    // rests at once.
    r->atRest = !r->started || r->elapsed <= 0;
  }
}

void Tween::Pause() {
  if (Record* r = Get()) r->paused = true;
}

// Lifts the pause only. Direction and rest stay as they were, so a tween resting at its end does
// not move again.
void Tween::Play() {
  if (Record* r = Get()) r->paused = false;
}

bool Tween::IsActive() const {
  const Record* r = Get();
  // The record may still be found after its owner was destroyed, so the owner is checked too.
  return r && !(r->hasOwner && !r->owner.Get());
}

bool Tween::IsPlaying() const {
  const Record* r = Get();
  return r && !(r->hasOwner && !r->owner.Get()) && !r->paused && !r->atRest;
}

float Tween::elapsed() const {
  const Record* r = Get();
  return r ? r->elapsed : 0.0f;
}

// Gives the checked duration, so a negative time passed at the start reads as 0.
float Tween::duration() const {
  const Record* r = Get();
  return r ? r->duration : 0.0f;
}

}  // namespace eng
