#pragma once
// Shots by template name, reused: a removed shot waits here inactive and the next spawn of the
// same template flies it again with the template's own tuning. Once every template has as many
// shots as fly at the busiest moment, firing makes no new objects. Shots a scene took with it
// are skipped.
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/player/damage/hit_info.h"

namespace eng {
class World;
}

namespace game {

class Projectiles;

class ProjectilePool {
 public:
  explicit ProjectilePool(eng::World& world) : world_(world) {}

  // A shot of that template at position, not yet fired; null (with one error line) when the
  // template is missing or has no Projectiles on its root.
  Projectiles* Spawn(const eng::TemplateRef& shot, const eng::Vec3& position,
                     const eng::Quat& rotation);
  // Idle shots of the template kept for reuse.
  int IdleCount(const eng::TemplateRef& shot) const;

 private:
  friend class Projectiles;

  struct Tuning {
    int damage = 0;
    float speed = 0;
    float lifeTime = 1;
    KnockBackType knockBackType = KnockBackType::None;
  };
  struct Slot {
    std::string name;
    Tuning tuning;  // the template's values, which a gun may change on the shot it fires
    std::vector<eng::Ref<Projectiles>> idle;
  };

  int SlotOf(const eng::TemplateRef& shot) const;
  Projectiles* Reuse(Slot& slot);
  Projectiles* Make(const eng::TemplateRef& shot, const eng::Vec3& position,
                    const eng::Quat& rotation);
  // False for a shot this pool did not make (it is then destroyed instead).
  bool Release(Projectiles& shot);

  eng::World& world_;
  std::vector<Slot> slots_;
};

}  // namespace game
