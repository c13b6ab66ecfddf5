#pragma once
// A small game scene for the mission types: the time, input and scene registry singletons, a UI
// shell with its clock bar and black panel, a hero (health and a PlayerManager) placed by hand,
// an inactive holder for mission templates, and a scheduler that plays one story mission.
// Enemies are grunts of a one-line template; groups come from a plain group template.
#include <vector>

#include "engine/core/game_object.h"
#include "engine/fx/particle_system.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/off_screen_target.h"
#include "engine/ui/text.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/enemy_base_so.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/missions/mission_manager.h"
#include "game/player/damage/health.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_manager.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace game::test {

class MissionFixture : public eng::test::WorldFixture {
 protected:
  void SetUp() override;
  void TearDown() override;

  void HeroAt(const eng::Vec3& at) { hero->transform().SetPosition(at); }
  // A grunt of the given faction.
  EnemyPreset Preset(int groupID = 2);
  // A grunt whose spawn data carries the RevaVoz boss's kind tag.
  EnemyPreset BossPreset();

  // A mission template with its marker (indicator target and particles as children).
  template <class T>
  T& Template(const char* name) {
    eng::GameObject& object = CreateObject(name, templates);
    T& mission = object.AddComponent<T>();
    mission.conditions.value_1 = 60;
    mission.conditions.value_2 = 90;
    mission.conditions.value_3 = 120;
    eng::GameObject& marker = CreateObject("Marker", &object);
    marker.AddComponent<eng::OffScreenTarget>();
    marker.AddComponent<eng::ParticleSystem>();
    return mission;
  }

  // The scheduler with the story of one mission, switched on and stepped once. `loop` and
  // `index` are the stored pass and story index it starts from.
  MissionManager& Launch(Mission& story, int loop = 0, int index = 0);

  template <class T>
  T* Live() {
    return MissionManager::Live(scheduler->mainMission)
               ? dynamic_cast<T*>(scheduler->mainMission.Get())
               : nullptr;
  }
  static void KillAll(EnemiesGroup& g);
  // Kills the group's enemies once they are out and waits through its slow-motion finish.
  void Defeat(EnemiesGroup& g);
  bool AnyEnemyLeft();
  int Enabled(const std::vector<eng::Ref<eng::OffScreenTarget>>& targets) const;

  eng::test::TempDataDir dir;
  EnemyBaseSO grunt;
  EnemyBaseSO boss;
  TimeManager* time = nullptr;
  InputManager* input = nullptr;
  SceneReferences* refs = nullptr;
  SceneUIManager* ui = nullptr;
  eng::GameObject* hud = nullptr;
  eng::CanvasGroup* hudGroup = nullptr;
  eng::GameObject* clock = nullptr;
  eng::Text* clockText = nullptr;
  eng::CanvasGroup* black = nullptr;
  eng::GameObject* hero = nullptr;
  PlayerManager* player = nullptr;
  Health* heroHealth = nullptr;
  eng::GameObject* templates = nullptr;
  MissionManager* scheduler = nullptr;
  std::vector<MissionResult> results;
};

}  // namespace game::test
