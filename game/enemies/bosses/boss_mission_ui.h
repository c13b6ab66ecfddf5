#pragma once
// The list of boss health bars on the HUD: a bar is made from the bar template under the box for
// each registration and removed with it. Bosses and RegisterBossHealthBar register while they are
// near the camera.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/enemies/bosses/health_bar.h"
#include "game/foundation/shell/boss_bars.h"

namespace game {

class BossMissionUI : public eng::Component, public IBossBars {
  SF_TYPE(BossMissionUI)

  eng::TemplateRef bossHealth;
  eng::Ref<eng::Transform> box;
  std::vector<eng::Ref<HealthBar>> bossHealthList;

  template <class V>
  void Fields(V& v) {
    v("bossHealth", bossHealth);
    v("box", box);
  }

  // The bar list of the world's live UI shell, or null.
  static BossMissionUI* Scene(const eng::World& world);
  BossMissionUI& BossBarList() override { return *this; }

  // Null when the template makes no bar (the fault is logged).
  HealthBar* AddBossHealth(Health& health, const std::string& name, int level);
  // Removes the newest bar of this health; nothing when none matches.
  void RemoveBoss(const Health& health);
  // Bars whose object is gone leave the list, so a lookup never meets them.
  void Prune();
  // How many bars show this health.
  int CountOf(const Health& health) const;
};

// The shared rule of the boss bars: registered while the character is nearer the main camera
// than kShowDistance, unregistered at that distance or farther. No camera: nothing changes. A
// dead character is never registered again.
struct BossBarRange {
  static constexpr float kShowDistance = 50;
  static void Update(const eng::Transform& actor, Health* health, const std::string& name,
                     int level, bool& registered);
  // Takes the bar down; the flag stays as it was, so a dead boss near the camera stays
  // "registered" and makes no new bar.
  static void Remove(const eng::World& world, Health* health);
};

}  // namespace game
