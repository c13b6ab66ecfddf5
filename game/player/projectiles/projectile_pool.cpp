/*
 * Hands out shots by template name and takes them back when they are done. Spawn first tries an
 * idle shot from the template's slot and instantiates a new one only when none is left. Each made
 * shot carries the index of its slot, which is how Release finds the list to put it on. Slots are
 * only appended, so an index once given stays valid.
 */
#include "game/player/projectiles/projectile_pool.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/player/projectiles/projectiles.h"

namespace game {

int ProjectilePool::SlotOf(const eng::TemplateRef& shot) const {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].name == shot.name()) return static_cast<int>(i);
  }
  return -1;
}

int ProjectilePool::IdleCount(const eng::TemplateRef& shot) const {
  const int slot = SlotOf(shot);
  if (slot < 0) return 0;
  int live = 0;
  for (const eng::Ref<Projectiles>& idle : slots_[static_cast<std::size_t>(slot)].idle) {
    // Adds 1 for a live handle and 0 for a dead one; dead entries stay listed until Reuse pops
    // them.
    live += idle.Get() != nullptr;
  }
  return live;
}

Projectiles* ProjectilePool::Spawn(const eng::TemplateRef& shot, const eng::Vec3& position,
                                   const eng::Quat& rotation) {
  const int slot = SlotOf(shot);
  if (slot >= 0) {
    if (Projectiles* reused = Reuse(slots_[static_cast<std::size_t>(slot)])) {
      reused->transform().SetPositionAndRotation(position, rotation);
      // Rewind comes after the new pose and before activation, so the shot wakes with no heading,
      // source or target from its last flight.
      reused->Rewind(slot);
      reused->gameObject().SetActive(true);
      return reused;
    }
  }
  return Make(shot, position, rotation);
}

Projectiles* ProjectilePool::Reuse(Slot& slot) {
  // Takes the shot released last and drops dead handles on the way; null means the caller has to
  // make a new one.
  while (!slot.idle.empty()) {
    Projectiles* shot = slot.idle.back().Get();
    slot.idle.pop_back();
    if (!shot) continue;  // gone with its scene
    shot->damage = slot.tuning.damage;
    shot->speed = slot.tuning.speed;
    shot->lifeTime = slot.tuning.lifeTime;
    shot->knockBackType = slot.tuning.knockBackType;
    return shot;
  }
  return nullptr;
}

Projectiles* ProjectilePool::Make(const eng::TemplateRef& shot, const eng::Vec3& position,
                                  const eng::Quat& rotation) {
  if (!shot) {
    eng::Log::Error("ProjectilePool: no shot template given");
    return nullptr;
  }
  eng::GameObject* object = eng::Templates::Instantiate(world_, shot, position, rotation);
  if (!object) return nullptr;  // the template index has said why
  Projectiles* made = object->GetComponent<Projectiles>();
  if (!made) {
    eng::Log::Error("ProjectilePool: template \"" + shot.name() + "\" has no Game.Projectiles");
    world_.Destroy(*object);
    return nullptr;
  }
  // The first shot made of a template supplies the slot's tuning. It is read here, before the
  // caller gets the shot and can change its values.
  int slot = SlotOf(shot);
  if (slot < 0) {
    slots_.push_back(
        {shot.name(), {made->damage, made->speed, made->lifeTime, made->knockBackType}, {}});
    slot = static_cast<int>(slots_.size()) - 1;
  }
  made->poolSlot_ = slot;
  return made;
}

bool ProjectilePool::Release(Projectiles& shot) {
  if (shot.poolSlot_ < 0 || static_cast<std::size_t>(shot.poolSlot_) >= slots_.size()) {
    return false;
  }
  shot.gameObject().SetActive(false);
  slots_[static_cast<std::size_t>(shot.poolSlot_)].idle.emplace_back(shot);
  return true;
}

}  // namespace game
