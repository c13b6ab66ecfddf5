#pragma once
// The city of a returning player whose story stands at one mission, for the tests that play a
// story mission to its end in the game scene: the hero is in, the side missions are switched
// off (a challenge that reports itself active at its start abandons a story mission that is not
// active yet), and the story's mission is asked for at once.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/city_session.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/ui_test_driver.h"
#include "game/enemies/enemies_group.h"
#include "game/enemies/enemy_base.h"
#include "game/missions/mission_manager.h"
#include "game/player/damage/hit_info.h"
#include "game/player/player/player_manager.h"
#include "tests/support/temp_data_dir.h"

namespace app::test {

// Puts the hero half a metre above the point, standing still, as if he had swung there.
inline void CarryTo(game::PlayerManager& hero, const eng::Vec3& point) {
  const eng::Vec3 at = point + eng::Vec3{0, 0.5f, 0};
  if (auto* body = hero.gameObject().GetComponent<eng::Rigidbody>()) {
    body->SetPosition(at);
    body->SetVelocity({});
  }
  hero.transform().SetPosition(at);
}

// The live mission of the type (started and not yet removed), or null.
template <class M>
M* LiveMission(eng::World& world) {
  M* mission = world.FindFirstOfType<M>();
  // The fights' own `started` (the hero came) hides the base's.
  return mission && static_cast<const game::Mission*>(mission)->started() ? mission : nullptr;
}

// Sets the story to missionIndex, brings the hero in and the story's mission up. Null hero or
// scheduler fail the calling test.
inline game::MissionManager* StartStoryAt(CitySession& city, int missionIndex,
                                          game::PlayerManager*& outHero) {
  // Past the seven-day login: no popup holds the city
  eng::Prefs::SetInt(city.world(), "LOGIN7DAY_COUNT", 7);
  eng::Prefs::SetInt(city.world(), "MissionIndex", missionIndex);
  outHero = city.StepUntilHero(30);
  if (!outHero) return nullptr;
  auto* scheduler = city.world().FindFirstOfType<game::MissionManager>();
  if (!scheduler) return nullptr;
  scheduler->challengeMissions.clear();
  if (game::Mission* side = scheduler->challengeMission.Get()) side->KillMission();
  if (game::Mission* side = scheduler->challengeMission.Get())
    city.world().Destroy(side->gameObject());
  scheduler->SpawnMissionImmidiately();
  return scheduler;
}

// Steps until the live mission of the type is up, at most a second.
template <class M>
M* StepUntilLive(CitySession& city) {
  for (int i = 0; i < 60; ++i) {
    city.Step();
    if (M* mission = LiveMission<M>(city.world())) return mission;
  }
  return nullptr;
}

inline void StepSeconds(CitySession& city, float seconds) {
  const int frames = static_cast<int>(seconds / CitySession::kFrame + 0.5f);
  for (int i = 0; i < frames; ++i) city.Step();
}

// Counts a mission's ends.
struct Outcome {
  int won = 0;
  int lost = 0;
  void Watch(game::Mission& mission) {
    mission.missionFinish.Add(
        [this](bool success, bool, game::Mission&, bool) { ++(success ? won : lost); });
  }
};

// The hero's blows on every enemy of the group as they come out, each worth the enemy's whole
// health, until the group has ended (its slow-motion finish played) or maxSeconds have passed.
// False when the group is still there.
inline bool BeatGroup(CitySession& city, game::PlayerManager& hero, game::EnemiesGroup& group,
                      float maxSeconds = 20) {
  const eng::Ref<game::EnemiesGroup> live = &group;
  const int frames = static_cast<int>(maxSeconds / CitySession::kFrame);
  for (int i = 0; i < frames && live.Get(); ++i) {
    const std::vector<eng::Ref<game::EnemyBase>> out = live->enemies;  // a death may add to it
    for (const eng::Ref<game::EnemyBase>& e : out) {
      game::EnemyBase* enemy = e.Get();
      if (!enemy || enemy->IsDead() || i % 10 != 0) continue;
      enemy->Hit(game::MakeHit(&hero.transform(), &enemy->transform(), enemy->health->maxHealth,
                               game::KnockBackType::Medium));
    }
    city.Step();
  }
  return !live.Get();
}

// A fixture of one story mission in the city: Begin brings it up and watches its ends; the HUD
// is read and pressed by path, as a script presses it.
class StoryMissionTest : public ::testing::Test {
 protected:
  template <class M>
  M* Begin(int missionIndex) {
    city_ = std::make_unique<CitySession>(SF_TEST_DATA_DIR, dir_.path(), false);
    scheduler_ = StartStoryAt(*city_, missionIndex, hero_);
    if (!scheduler_) return nullptr;
    M* mission = StepUntilLive<M>(*city_);
    if (mission) outcome_.Watch(*mission);
    return mission;
  }
  bool HudShown(const char* path) {
    eng::UiTestDriver ui(city_->world(), [this] { city_->Step(); });
    const eng::GameObject* control = ui.Find(path);
    return control && control->activeInHierarchy();
  }
  bool Click(const char* path) {
    eng::UiTestDriver ui(city_->world(), [this] { city_->Step(); });
    return ui.Click(path);
  }

  eng::LogCapture quiet_;
  eng::test::TempDataDir dir_;
  std::unique_ptr<CitySession> city_;
  game::PlayerManager* hero_ = nullptr;
  game::MissionManager* scheduler_ = nullptr;
  Outcome outcome_;
};

}  // namespace app::test
