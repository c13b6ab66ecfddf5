#pragma once
// Sits on each of an enemy's bodies: the bodies' clips call their strikes and alerts on the
// animated object, the body, and this hands them to the enemy the body belongs to.
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class EnemyBase;

class EnemyBodyEvents : public eng::Component {
  SF_TYPE(EnemyBodyEvents)

  template <class V>
  void Fields(V&) {}

  void Attack(const std::string& attackData);
  void AttackAOE(const std::string& attackData);
  void AttackMob(int knockBackType);
  void SendAlertAttack(bool alert);
  void SpawnVFX(const std::string& vfx);

 private:
  EnemyBase* Enemy();
  eng::Ref<EnemyBase> enemy_;
};

}  // namespace game
