#pragma once
// The visual effects of one world: the particle systems that play or still have particles, and
// the enabled line and trail renderers. Only those are listed (each component knows its place),
// so idle effects cost nothing, and the lists are what the renderer draws.
//
// It advances in the end-of-frame phase, after LateUpdate and the cameras, so particles are
// emitted from and trails follow where objects ended the frame; the renderer draws that state in
// the next frame (trail heads and local-space particles follow their objects when drawn). Stop
// actions run once every system has advanced; a Destroy lands in the same frame's deferred
// destroys.
//
// Effects draw from a generator of their own, seeded the same every run, so sparks neither take
// nor shift the world's random draws that game code and tests script.
//
// One per world: world.Service<FxSystem>().
#include <cstdint>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/random.h"

namespace eng {

class LineRenderer;
class ParticleSystem;
class TrailRenderer;
class World;

class FxSystem : public System {
 public:
  static constexpr std::uint64_t kSeed = 0xF1A5'C0DEull;

  explicit FxSystem(World& world);
  ~FxSystem() override;
  FxSystem(const FxSystem&) = delete;
  FxSystem& operator=(const FxSystem&) = delete;

  // The world's effects, or null when nothing has made them yet.
  static FxSystem* For(const World& world);

  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<LineRenderer*>& lineRenderers() const { return lines_; }
  const std::vector<TrailRenderer*>& trailRenderers() const { return trails_; }
  Random& random() { return random_; }

  void EndOfFrame() override;

 private:
  friend class LineRenderer;
  friend class ParticleSystem;
  friend class TrailRenderer;

  template <class T>
  void Add(std::vector<T*>& list, T& item);
  template <class T>
  void Remove(std::vector<T*>& list, T& item);
  template <class T>
  static void Forget(std::vector<T*>& list);

  void AddParticles(ParticleSystem& system);
  void RemoveParticles(ParticleSystem& system);
  void AddLine(LineRenderer& line);
  void RemoveLine(LineRenderer& line);
  void AddTrail(TrailRenderer& trail);
  void RemoveTrail(TrailRenderer& trail);
  void RunStopActions();

  World& world_;
  Random random_{kSeed};
  std::vector<ParticleSystem*> particles_;
  std::vector<LineRenderer*> lines_;
  std::vector<TrailRenderer*> trails_;
  std::vector<Ref<ParticleSystem>> finished_;
  // A list a particle system fills with its family and empties within one call of its own.
  std::vector<ParticleSystem*> familyScratch_;
};

}  // namespace eng
