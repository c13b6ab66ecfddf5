#pragma once
// A particle effect simulated on the CPU: a pool of at most maxParticles particles, sized once,
// that the world's FxSystem advances at the end of every frame while the system plays or still
// has particles. Each cycle of `duration` seconds emits emissionRate particles a second and the
// listed bursts; a looping system starts the next cycle, one that does not loop stops. Once it has
// stopped and its last particle has died, the stop action runs: Destroy removes the object, so a
// spawned burst cleans up after itself.
//
// Enabling the component starts it from the beginning when playOnAwake is set; disabling it or
// deactivating its object stops it and clears its particles. Play, Stop and Clear act on the
// particle systems below the object as well unless told otherwise.
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "engine/fx/particle.h"
#include "engine/fx/particle_burst.h"
#include "engine/fx/particle_enums.h"
#include "engine/math/color.h"
#include "engine/math/mat4.h"

namespace eng {

class FxSystem;
class Random;

class ParticleSystem : public Component {
  SF_TYPE(ParticleSystem)

  static constexpr float kMinDuration = 0.05f;  // shorter cycles would spin the emitter
  static constexpr int kMaxParticlesLimit = 100000;

  template <class V>
  void Fields(V& v) {
    v("duration", duration_);
    v("loop", loop_);
    v("playOnAwake", playOnAwake_);
    v("startLifetime", startLifetime_);
    v("startSpeed", startSpeed_);
    v("startSize", startSize_);
    v("startColor", startColor_);
    v("maxParticles", maxParticles_);
    v("simulationSpace", simulationSpace_);
    v("emissionRate", emissionRate_);
    v("bursts", bursts_);
    v("shape", shape_);
    v("shapeAngle", shapeAngle_);
    v("stopAction", stopAction_);
  }

  ~ParticleSystem() override;

  void OnEnable() override;
  void OnDisable() override;

  // Starts playing (from the beginning when it was stopped); nothing while it plays already or
  // while the component is not enabled on an active object.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true,
            ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits count particles now, playing or not (within maxParticles).
  void Emit(int count);

  bool isPlaying() const { return playing_; }
  // Playing, or particles still alive (here, or below with withChildren).
  bool IsAlive(bool withChildren = true) const;
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }  // seconds into the current cycle

  // --- settings (values out of range are clamped where they are used) ---
  float duration() const { return duration_; }
  void SetDuration(float seconds) { duration_ = seconds; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool on) { playOnAwake_ = on; }
  float startLifetime() const { return startLifetime_; }
  void SetStartLifetime(float seconds) { startLifetime_ = seconds; }
  float startSpeed() const { return startSpeed_; }
  void SetStartSpeed(float speed) { startSpeed_ = speed; }
  float startSize() const { return startSize_; }
  void SetStartSize(float size) { startSize_ = size; }
  const Color& startColor() const { return startColor_; }
  void SetStartColor(const Color& color) { startColor_ = color; }
  int maxParticles() const { return maxParticles_; }
  void SetMaxParticles(int count);
  ParticleSimulationSpace simulationSpace() const { return simulationSpace_; }
  // Particles already alive are moved into the new space where they are.
  void SetSimulationSpace(ParticleSimulationSpace space);
  float emissionRate() const { return emissionRate_; }  // particles per second
  void SetEmissionRate(float perSecond) { emissionRate_ = perSecond; }
  const std::vector<ParticleBurst>& bursts() const { return bursts_; }
  void SetBursts(std::vector<ParticleBurst> bursts) { bursts_ = std::move(bursts); }
  ParticleShape shape() const { return shape_; }
  void SetShape(ParticleShape shape) { shape_ = shape; }
  float shapeAngle() const { return shapeAngle_; }
  void SetShapeAngle(float degrees) { shapeAngle_ = degrees; }
  ParticleStopAction stopAction() const { return stopAction_; }
  void SetStopAction(ParticleStopAction action) { stopAction_ = action; }

  // --- for the renderer ---
  std::span<const Particle> particles() const { return particles_; }
  // Maps particle positions to the world: the object's matrix in local space, else identity.
  Mat4 simulationToWorld() const;

 private:
  friend class FxSystem;

  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& action);
  void PlaySelf();
  void StopSelf(ParticleStopBehavior behavior);
  void Wake();
  // Advances by dt; true when the system has just finished (stopped, no particles left).
  bool Simulate(float dt, Random& random);
  void EndCycle();
  void Age(float dt);
  void EmitWithin(float from, float to, float dt, Random& random);
  void EmitSome(int count, Random& random);
  Vec3 Direction(Random& random) const;
  void ReservePool();
  float CycleLength() const;
  int Capacity() const;

  float duration_ = 5;
  bool loop_ = true;
  bool playOnAwake_ = true;
  float startLifetime_ = 5;
  float startSpeed_ = 5;
  float startSize_ = 1;
  Color startColor_ = Color::white;
  int maxParticles_ = 1000;
  ParticleSimulationSpace simulationSpace_ = ParticleSimulationSpace::Local;
  float emissionRate_ = 10;
  std::vector<ParticleBurst> bursts_;
  ParticleShape shape_ = ParticleShape::Cone;
  float shapeAngle_ = 25;
  ParticleStopAction stopAction_ = ParticleStopAction::None;

  std::vector<Particle> particles_;
  bool playing_ = false;
  float time_ = 0;
  float emitDebt_ = 0;  // fractional particles owed by the emission rate
  FxSystem* system_ = nullptr;
  int activeIndex_ = -1;  // place in the FxSystem's list of running systems
};

}  // namespace eng
