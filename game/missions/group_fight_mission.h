#pragma once
// The fights at the mission's place against copies of one group template: the live group, the
// fight's time (which rates the stars by the three condition values) and the difficulty of the
// pass, 13 levels more for every pass completed over the story.
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/missions/mission.h"

namespace game {

class EnemiesGroup;

class GroupFightMission : public Mission {
  SF_TYPE(GroupFightMission)

  static constexpr int kDifficultyPerPass = 13;

  eng::TemplateRef enemiesGroupPrefab;
  eng::Ref<EnemiesGroup> enemiesGroup;  // the live group
  float elapsedTime = 0;

  template <class V>
  void Fields(V& v) {
    Mission::Fields(v);
    v("enemiesGroupPrefab", enemiesGroupPrefab);
  }

  int CheckResult() override;

 protected:
  // The level added to the presets of a group spawned now.
  int Difficulty() const;
};

}  // namespace game
