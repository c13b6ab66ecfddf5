/*
 * Emits, moves and retires the particles of one effect. PlaySelf and Emit call Wake, which lists
 * the system with the world's FxSystem; from then on Simulate runs each frame, ageing the live
 * particles and then emitting new ones for the time played. When it returns true, the FxSystem
 * unlists the system and runs its stop action. Settings are stored as given and clamped where they
 * are used, so emission must go through Capacity and CycleLength rather than the raw fields.
 */
#include "engine/fx/particle_system.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/fx/fx_system.h"
#include "engine/math/mathf.h"
#include "engine/math/random.h"

SF_REGISTER_ENUM(eng::ParticleSimulationSpace, "Eng.ParticleSimulationSpace", Local, World);
SF_REGISTER_ENUM(eng::ParticleStopAction, "Eng.ParticleStopAction", None, Disable, Destroy);
SF_REGISTER_ENUM(eng::ParticleShape, "Eng.ParticleShape", Sphere, Cone);
SF_REGISTER_ENUM(eng::ParticleStopBehavior, "Eng.ParticleStopBehavior", StopEmitting,
                 StopEmittingAndClear);

namespace eng {

SF_REGISTER(eng::ParticleSystem, "Eng.ParticleSystem", SF_BASES(eng::Component));

namespace {

// A frame longer than this many cycles drops the rest rather than looping without end.
constexpr int kMaxCyclesPerFrame = 16;

// NaN fails every comparison and lands on lo.
float ClampOrLow(float v, float lo, float hi) { return v >= lo ? std::min(v, hi) : lo; }

}  // namespace

ParticleSystem::~ParticleSystem() {
  if (system_) system_->RemoveParticles(*this);
}

void ParticleSystem::OnEnable() {
  if (!playOnAwake_) return;
  particles_.clear();
  PlaySelf();
}

void ParticleSystem::OnDisable() {
  playing_ = false;
  time_ = 0;
  particles_.clear();
  // Leaving the list here means no later Simulate reports the system as finished, so disabling it
  // does not by itself trigger the stop action.
  if (system_) system_->RemoveParticles(*this);
}

// The action must not call Play, Stop, Clear or IsAlive with children: they fill and empty the
// same scratch list that is being walked here.
template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& action) {
  if (!withChildren) {
    action(*this);
    return;
  }
  // The actions below touch no other object, so the world's one list serves every call.
  std::vector<ParticleSystem*>& family = world().Service<FxSystem>().familyScratch_;
  GetComponentsInChildren<ParticleSystem>(family, true);
  for (ParticleSystem* ps : family) action(*ps);
  family.clear();
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& ps) { ps.particles_.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
  if (playing_ || !particles_.empty()) return true;
  if (!withChildren) return false;
  std::vector<ParticleSystem*>& family = world().Service<FxSystem>().familyScratch_;
  GetComponentsInChildren<ParticleSystem>(family, true);
  const bool alive = std::any_of(family.begin(), family.end(), [](const ParticleSystem* ps) {
    return ps->playing_ || !ps->particles_.empty();
  });
  family.clear();
  return alive;
}

void ParticleSystem::PlaySelf() {
  if (playing_ || !isActiveAndEnabled()) return;
  playing_ = true;
  time_ = 0;
  emitDebt_ = 0;
  ReservePool();
  Wake();
}

// The system stays listed even when cleared: the next Simulate that finds it stopped and empty
// reports the finish, and that leads to the stop action.
void ParticleSystem::StopSelf(ParticleStopBehavior behavior) {
  playing_ = false;
  time_ = 0;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
  if (count <= 0 || !isActiveAndEnabled()) return;
  // Must come before the next line, since system_ is null while the system is unlisted.
  Wake();
  EmitSome(count, system_->random());
}

void ParticleSystem::Wake() {
  if (!system_) world().Service<FxSystem>().AddParticles(*this);
}

void ParticleSystem::SetMaxParticles(int count) {
  maxParticles_ = count;
  const auto cap = static_cast<std::size_t>(Capacity());
  // Cuts from the end of the pool, which need not hold the newest particles because Age reorders
  // them.
  if (particles_.size() > cap) particles_.resize(cap);
}

void ParticleSystem::SetSimulationSpace(ParticleSimulationSpace space) {
  if (space == simulationSpace_) return;
  const Transform& t = transform();
  for (Particle& p : particles_) {
    if (space == ParticleSimulationSpace::World) {
      p.position = t.TransformPoint(p.position);
      p.velocity = t.TransformDirection(p.velocity);
    } else {
      p.position = t.InverseTransformPoint(p.position);
      p.velocity = t.InverseTransformDirection(p.velocity);
    }
  }
  simulationSpace_ = space;
}

Mat4 ParticleSystem::simulationToWorld() const {
  return simulationSpace_ == ParticleSimulationSpace::Local ? transform().localToWorldMatrix()
                                                            : Mat4::identity;
}

// A zero, negative or NaN duration gives kMinDuration, so Simulate never divides a frame into
// empty cycles.
float ParticleSystem::CycleLength() const {
  return ClampOrLow(duration_, kMinDuration, std::numeric_limits<float>::max());
}

int ParticleSystem::Capacity() const { return std::clamp(maxParticles_, 0, kMaxParticlesLimit); }

void ParticleSystem::ReservePool() {
  const auto cap = static_cast<std::size_t>(Capacity());
  if (particles_.capacity() < cap) particles_.reserve(cap);
}

// Ageing comes first, so particles emitted in this frame are neither aged nor moved until the
// next. The frame is then split at cycle ends: with a looping duration of 1, time_ 0.9 and dt
// 0.25, it plays 0.9 to 1, wraps, and plays 0 to 0.15, so bursts on both sides of the wrap fire.
bool ParticleSystem::Simulate(float dt, Random& random) {
  Age(dt);
  float remaining = dt;
  for (int cycles = 0; playing_ && remaining > 0 && cycles < kMaxCyclesPerFrame; ++cycles) {
    const float cycle = CycleLength();
    if (time_ >= cycle) {  // the duration was shortened below the time already played
      EndCycle();
      continue;
    }
    const float from = time_;
    float step = remaining;
    if (remaining >= cycle - time_) {
      step = cycle - time_;
      time_ = cycle;  // exactly, so the cycle ends here and not a rounding error later
    } else {
      time_ += step;
    }
    remaining -= step;
    EmitWithin(from, time_, step, random);
    if (time_ >= cycle) EndCycle();
  }
  return !playing_ && particles_.empty();
}

void ParticleSystem::EndCycle() {
  if (loop_) {
    time_ = 0;
  } else {
    playing_ = false;
  }
}

void ParticleSystem::Age(float dt) {
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    // Written as a negation so that a NaN lifetime also ends the particle. The last particle takes
    // the slot and has not been aged yet, so i stays put to visit it.
    if (!(p.age < p.lifetime)) {
      p = particles_.back();
      particles_.pop_back();
      continue;
    }
    p.position += p.velocity * dt;
    ++i;
  }
}

void ParticleSystem::EmitWithin(float from, float to, float dt, Random& random) {
  for (const ParticleBurst& burst : bursts_) {
    // The range is half-open, so a burst on the border of two steps fires once. One at 0 fires as
    // each cycle starts; one at or past the cycle's end does not fire.
    if (burst.time >= from && burst.time < to) EmitSome(burst.count, random);
  }
  // Fractions carry over between frames: at 10 per second and dt 0.016 each frame adds 0.16, so
  // the seventh reaches 1.12, emits one particle and keeps 0.12.
  emitDebt_ += ClampOrLow(emissionRate_, 0, std::numeric_limits<float>::max()) * dt;
  const float room = static_cast<float>(Capacity() - particleCount());
  // Comparing as floats before the cast keeps a huge rate from overflowing int. With room for 3
  // and a debt of 5.4, three are emitted and the debt is cleared.
  if (emitDebt_ >= room) {
    EmitSome(static_cast<int>(room), random);
    emitDebt_ = 0;  // what did not fit is dropped, not owed
    return;
  }
  const float whole = std::floor(emitDebt_);
  emitDebt_ -= whole;
  EmitSome(static_cast<int>(whole), random);
}

void ParticleSystem::EmitSome(int count, Random& random) {
  const int n = std::min(count, Capacity() - particleCount());
  if (n <= 0) return;
  // Needed here as well as in PlaySelf, because Emit works on a system that never played and
  // maxParticles may have been raised since.
  ReservePool();
  const bool world = simulationSpace_ == ParticleSimulationSpace::World;
  const Transform& t = transform();
  // World-space particles take the object's pose now, once; local ones start at zero unrotated,
  // because simulationToWorld applies the pose later.
  const Vec3 origin = world ? t.position() : Vec3::zero;
  const Quat turn = world ? t.rotation() : Quat::identity;
  const float speed = ClampOrLow(startSpeed_, -1e6f, 1e6f);
  for (int i = 0; i < n; ++i) {
    Particle& p = particles_.emplace_back();
    p.position = origin;
    p.velocity = turn * (Direction(random) * speed);
    p.color = startColor_;
    p.size = startSize_;
    p.lifetime = startLifetime_;
  }
}

Vec3 ParticleSystem::Direction(Random& random) const {
  if (shape_ == ParticleShape::Sphere) return random.OnUnitSphere();
  // Uniform over the cap of the unit sphere within the cone's half-angle around +z.
  const float angle = ClampOrLow(shapeAngle_, 0, 180) * Mathf::Deg2Rad;
  // Equal steps in the cosine cover equal areas of the cap, whereas a uniform angle would crowd
  // the axis. For 60 degrees the cosine runs from 1 down to 0.5, so a draw of 0.5 gives 0.75.
  const float cosTheta = 1 - random.Value() * (1 - std::cos(angle));
  // Rounding can push the difference slightly below zero, and the max keeps the square root from
  // returning NaN.
  const float sinTheta = std::sqrt(std::max(0.0f, 1 - cosTheta * cosTheta));
  const float phi = random.Value() * 2 * Mathf::PI;
  return {sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
}

}  // namespace eng
