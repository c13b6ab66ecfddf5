/*
 * Folds the hero's health, combo and focus into running totals frame by frame, then writes them
 * out as JSON beside figures read at that moment. Sample compares the present values with those
 * kept from the call before, so it needs calling once after each frame; a frame without a live
 * hero changes nothing. Describe needs at least one such sample, and looks up the enemies and the
 * group tally itself.
 */
#include "app/report_combat.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <vector>

#include "app/report_hero.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_base.h"
#include "game/enemies/group_tally.h"
#include "game/player/combat/combat_manager.h"
#include "game/player/combat/skill_manager.h"
#include "game/player/damage/health.h"
#include "game/player/player/player_manager.h"

namespace app {

void CombatTrack::Sample(const eng::World& world) {
  const game::PlayerManager* hero = HeroTrack::LiveHero(world);
  if (!hero) return;
  const game::Health* health = hero->health.Get();
  const int hp = health ? health->health : 0;
  // A drop counts as one hit whatever its size: 100 to 60 in one frame adds 1.
  if (seen_ && hp < lastHealth_) ++hitsTaken_;
  lastHealth_ = hp;

  if (const auto* combat = hero->GetComponent<game::CombatManager>()) {
    const int combo = combat->currentCombo;
    // A combo that fell and rose again within one frame still counted its new steps.
    if (combo > lastCombo_)
      hitsDealt_ += combo - lastCombo_;
    else if (combo < lastCombo_ && combo > 0)
      hitsDealt_ += combo;
    // Kept even at 0, so the next combo counts from its first step: 3, 5, 0, 2 adds 3, 2, 0 and 2,
    // making 7 hits.
    lastCombo_ = combo;
    highestCombo_ = std::max(highestCombo_, combo);
  }
  if (const auto* focus = hero->GetComponent<game::SkillManager>()) {
    lastFocus_ = focus->focus;
    peakFocus_ = std::max(peakFocus_, lastFocus_);
  }
  seen_ = true;
}

bool CombatTrack::Describe(const eng::World& world, nlohmann::json& out) const {
  if (!seen_) return false;
  int alive = 0;
  int dead = 0;
  game::GroupTally tally;
  // Without a live hero now, the enemy counts stay 0 and the tally keeps its initial values, while
  // the sampled figures still go out.
  if (const game::PlayerManager* hero = HeroTrack::LiveHero(world)) {
    if (const auto* kept = hero->world().FindService<game::GroupTally>()) tally = *kept;
    std::vector<eng::GameObject*> tagged;
    hero->world().FindGameObjectsWithTag("Enemy", tagged);
    for (const eng::GameObject* object : tagged) {
      const auto* enemy = object->GetComponent<game::EnemyBase>();
      if (!enemy) continue;
      ++(enemy->IsDead() ? dead : alive);
    }
  }
  out = {{"enemiesAlive", alive},
         {"enemiesDead", dead},
         {"highestCombo", highestCombo_},
         {"focus", lastFocus_},
         {"peakFocus", peakFocus_},
         {"hitsDealt", hitsDealt_},
         {"hitsTaken", hitsTaken_},
         {"timeScale", eng::Time::timeScale(world)},
         {"groups",
          {{"started", tally.groupsStarted},
           {"eliminated", tally.groupsEliminated},
           {"enemiesSpawned", tally.enemiesSpawned},
           {"enemiesDefeated", tally.enemiesDefeated}}}};
  return true;
}

}  // namespace app
