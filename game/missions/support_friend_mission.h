#pragma once
// The hero defends a friendly group against waves of enemies at the mission's place. Nothing
// happens until the hero steps within 5 m; then the waves come in turn against the clock of
// maxTime, with the friends beside him. The last wave's end is the success; losing the friends
// or the time is a failure. Whatever the end, the friends and any wave still fighting leave with
// the mission. Stars by the fight's time.
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/data/register_type.h"
#include "game/enemies/enemy_preset.h"
#include "game/missions/wave_fight_mission.h"

namespace game {

class EnemiesGroup;

class SupportFriendMission : public WaveFightMission {
  SF_TYPE(SupportFriendMission)

  static constexpr float kFriendDelay = 0.3f;
  static constexpr float kTutorialDelay = 1.5f;

  std::vector<EnemyPreset> friends;  // may be empty: then only the clock can fail the fight
  eng::Ref<EnemiesGroup> friendGroup;

  template <class V>
  void Fields(V& v) {
    WaveFightMission::Fields(v);
    v("friend", friends);
  }
  std::string FieldProblem() const;

  void FinishMission(bool success, bool showFailPanel) override;
  void KillMission() override;

  // The waves, the friends 0.3 s out, and on the first level the progress hint.
  void MissionStart() override;
  void SpawnFriend(float delay);
  void OnFriendEliminated();

 private:
  eng::Routine CheckForTutorial();
};

}  // namespace game
