/*
 * Keeps the lists of running particle systems, lines and trails, and advances the effects once per
 * frame. Components enter and leave through Add and Remove, which store the owning system and the
 * list slot in the component itself, so removal needs no search. EndOfFrame simulates particles
 * first, then samples trails, and runs stop actions last, because those can change the lists.
 * Lines need no work per frame and are only kept for the renderer.
 */
#include "engine/fx/fx_system.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/fx/trail_renderer.h"

namespace eng {
namespace {

constexpr std::size_t kExpectedEffects = 256;

}  // namespace

template <class T>
void FxSystem::Forget(std::vector<T*>& list) {
  for (T* item : list) {
    item->system_ = nullptr;
    item->activeIndex_ = -1;
  }
  list.clear();
}

FxSystem::FxSystem(World& world) : world_(world) {
  particles_.reserve(kExpectedEffects);
  lines_.reserve(kExpectedEffects);
  trails_.reserve(kExpectedEffects);
  finished_.reserve(kExpectedEffects);
}

// Clears the back pointers, so a line or particle system that outlives this object finds system_
// null and does not call into it from OnDisable or its destructor.
FxSystem::~FxSystem() {
  Forget(particles_);
  Forget(lines_);
  Forget(trails_);
}

FxSystem* FxSystem::For(const World& world) { return world.FindService<FxSystem>(); }

template <class T>
void FxSystem::Add(std::vector<T*>& list, T& item) {
  if (item.system_) return;
  item.system_ = this;
  item.activeIndex_ = static_cast<int>(list.size());
  list.push_back(&item);
}

// Fills the gap with the last item, so order is not kept: removing A from [A, B, C] gives [C, B],
// and C's index becomes 0. Membership is told by system_, not by the index, which an item removed
// from the last slot keeps.
template <class T>
void FxSystem::Remove(std::vector<T*>& list, T& item) {
  const int index = item.activeIndex_;
  item.system_ = nullptr;
  item.activeIndex_ = -1;
  const auto slot = static_cast<std::size_t>(index);
  if (index < 0 || slot >= list.size() || list[slot] != &item) return;
  list[slot] = list.back();
  list[slot]->activeIndex_ = index;
  list.pop_back();
}

void FxSystem::AddParticles(ParticleSystem& system) { Add(particles_, system); }
void FxSystem::RemoveParticles(ParticleSystem& system) { Remove(particles_, system); }
void FxSystem::AddLine(LineRenderer& line) { Add(lines_, line); }
void FxSystem::RemoveLine(LineRenderer& line) { Remove(lines_, line); }
void FxSystem::AddTrail(TrailRenderer& trail) { Add(trails_, trail); }
void FxSystem::RemoveTrail(TrailRenderer& trail) { Remove(trails_, trail); }

void FxSystem::EndOfFrame() {
  const float dt = world_.clock().deltaTime();
  for (std::size_t i = 0; i < particles_.size();) {
    ParticleSystem& ps = *particles_[i];
    if (ps.Simulate(dt, random_)) {
      // Unlisted before its stop action runs, so game code that replays the system in the meantime
      // can list it again.
      finished_.emplace_back(&ps);
      RemoveParticles(ps);  // the last system moves into slot i
      continue;
    }
    ++i;
  }
  const double now = world_.clock().time();
  for (TrailRenderer* trail : trails_) trail->Sample(now);
  RunStopActions();
}

void FxSystem::RunStopActions() {
  // Deactivating an object runs game code (OnDisable) that may start or stop other effects: the
  // lists are no longer being walked, and each finished system is looked up again by handle.
  for (std::size_t i = 0; i < finished_.size(); ++i) {
    ParticleSystem* ps = finished_[i].Get();
    if (!ps || ps->playing_ || ps->particleCount() > 0) continue;  // revived meanwhile
    switch (ps->stopAction()) {
      case ParticleStopAction::Destroy:
        world_.Destroy(ps->gameObject());
        break;
      case ParticleStopAction::Disable:
        ps->gameObject().SetActive(false);
        break;
      case ParticleStopAction::None:
        break;
    }
  }
  finished_.clear();
}

}  // namespace eng
