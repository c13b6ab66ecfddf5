#pragma once
// One level row of a gadget: what researching it costs and what the level gives.
#include <string>

namespace game {

struct GadgetLevelConfig {
  int techPartCost = 0;
  std::string desUpgrade_1;
  std::string desUpgrade_2;
  std::string desUpgrade_3;
  float cooldown = 0;
  int charges = 0;
  int damage = 0;
  int duration = 0;
  float fireRate = 0;
  float speed = 0;
  int researchTime = 600;

  template <class V>
  void Fields(V& v) {
    v("techPartCost", techPartCost);
    v("desUpgrade_1", desUpgrade_1);
    v("desUpgrade_2", desUpgrade_2);
    v("desUpgrade_3", desUpgrade_3);
    v("cooldown", cooldown, eng::FieldFlag::NonNegative);
    v("charges", charges);
    v("damage", damage);
    v("duration", duration);
    v("fireRate", fireRate);
    v("speed", speed);
    v("researchTime", researchTime);
  }
};

}  // namespace game
