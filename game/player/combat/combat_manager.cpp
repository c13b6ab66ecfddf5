/*
 * Answers the questions the hero's states ask in a fight: which combo step, leap, dodge, counter,
 * skill or gadget comes next, and how hard a blow lands. The step index and the hit count are
 * separate: StepAtIndex wraps the index within the drawn list, while IncreaseCombo raises the
 * count, feeds focus, updates the combo box and restarts the time-out that clears it.
 * DecideLeapAttack depends on the sort done in Start.
 */
#include "game/player/combat/combat_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/enemies/enemy_base.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/combo_box.h"
#include "game/player/combat/attack.h"
#include "game/player/combat/combat_target_finder.h"
#include "game/player/combat/skill_manager.h"
#include "game/player/damage/damageble.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"

namespace game {

namespace {

// Casts across to an info interface the state may also implement; an empty reference or a state
// without it gives null.
template <class Info>
Info* InfoOf(const eng::Ref<PlayerStateBase>& state) {
  return dynamic_cast<Info*>(state.Get());
}

void TellComboBox(const eng::World& world, int combo) {
  SceneReferences* refs = SceneReferences::instance(world);
  if (!refs) return;
  if (ComboBox* box = refs->comboBox.Get()) box->ShowCombo(combo);
}

}  // namespace

void CombatManager::Start() {
  // A reach missing from the data reads as none (the state is gone), so it sorts last.
  std::stable_sort(leapAttacks.begin(), leapAttacks.end(),
                   [](const eng::Ref<Attack>& a, const eng::Ref<Attack>& b) {
                     const Attack* x = a.Get();
                     const Attack* y = b.Get();
                     // Two missing entries compare as equal, which keeps this the strict ordering
                     // that stable_sort needs.
                     if (!x || !y) return x != nullptr;
                     return x->maxReach < y->maxReach;
                   });
}

void CombatManager::SetSkill(const Skill* skillData) {
  // Cleared first, so a skill that no state carries leaves nothing selected instead of the
  // previous one.
  special = nullptr;
  for (const eng::Ref<PlayerStateBase>& s : skills) {
    const ISkillStateInfo* info = InfoOf<ISkillStateInfo>(s);
    if (info && info->SkillData() == skillData) {
      special = s;
      return;
    }
  }
}

void CombatManager::SetGadget(const Gadget* gadgetData) {
  gadget = nullptr;
  for (const eng::Ref<PlayerStateBase>& s : gadgetStates) {
    const IGadgetStateInfo* info = InfoOf<IGadgetStateInfo>(s);
    if (info && info->GadgetData() == gadgetData) {
      gadget = s;
      ShowGlider(*info);
      return;
    }
  }
}

void CombatManager::ShowGlider(const IGadgetStateInfo& chosen) {
  const PlayerData* data = GetComponent<PlayerData>();
  const PlayerModel* shown = data ? data->selectedModel.Get() : nullptr;
  eng::GameObject* glider = shown ? shown->glider.Get() : nullptr;
  if (!glider) return;
  if (chosen.IsGlideSwitcher()) {
    glider->SetActive(true);
  } else if (glider->activeInHierarchy()) {
    world().CallOperation(*glider, "CloseWing", true);
  }
}

Attack* CombatManager::DecideLeapAttack(float dist) {
  for (const eng::Ref<Attack>& leap : leapAttacks) {
    // With reaches 5, 8 and 12, a distance of 6 takes the 8, and a distance of exactly 12 still
    // takes the last.
    Attack* a = leap.Get();
    if (a && dist <= a->maxReach) return a;
  }
  eng::Log::Info("No leap attack can reach this distance, there is problem in targeting system!");
  return nullptr;
}

void CombatManager::SetTarget(EnemyBase* enemy) {
  if (CombatTargetFinder* finder = targetFinder.Get()) finder->SetTarget(enemy);
}

void CombatManager::ResetCombo() {
  currentCombo = 0;
  TellComboBox(world(), 0);
}

void CombatManager::IncreaseCombo() {
  currentCombo += 1;
  // The new count is what gets passed, so hits one, two and three hand over 1, 2 and 3.
  if (SkillManager* focus = Focus()) focus->IncreaseFocus(static_cast<float>(currentCombo));
  TellComboBox(world(), currentCombo);
  SetComboTimeout();
}

void CombatManager::SetComboTimeout() {
  // The earlier routine has to stop first; left running, it would reset the combo before three
  // seconds had passed since this call.
  if (timeOutCombo_) StopRoutine(timeOutCombo_);
  timeOutCombo_ = StartRoutine(ComboTimeout());
}

bool CombatManager::ComboTimeoutRunning() const {
  return timeOutCombo_ && world().routines().IsRunning(timeOutCombo_);
}

eng::Routine CombatManager::ComboTimeout() {
  co_await eng::Seconds{kComboTimeout};
  timeOutCombo_ = {};
  ResetCombo();
}

PlayerStateBase* CombatManager::GetGadgetState() const {
  PlayerStateBase* g = gadget.Get();
  return dynamic_cast<IGadgetStateInfo*>(g) ? g : nullptr;
}

PlayerStateBase* CombatManager::GetDodgeDirection() const {
  const InputManager* input = InputManager::instance(world());
  const eng::Vec2 move = input ? input->move : eng::Vec2{};
  if (move.x < -0.5f) return dodgeBack.Get();
  if (move.y > 0) return dodgeRight.Get();
  return dodgeLeft.Get();
}

PlayerStateBase* CombatManager::GetCounter() {
  if (counters.empty()) return nullptr;
  const int k = world().random().Range(0, static_cast<int>(counters.size()));
  return counters[static_cast<std::size_t>(k)].Get();
}

void CombatManager::ShuffleCombo() {
  // The first list is the fallback for the early returns below.
  secondList_ = false;
  const UserData* save = SceneUserData(world());
  if (!save || !attackCombo2SkillData) return;
  const auto& owned = save->unlockedSkills;
  if (std::find(owned.begin(), owned.end(), attackCombo2SkillData) == owned.end()) return;
  // The upper bound is exclusive, so the draw is 0 or 1 and the second list comes up half the
  // time, unless it is empty.
  secondList_ = world().random().Range(0, 2) == 1 && !attackCombo2.empty();
}

const StateList& CombatManager::ChoosenCombo() const {
  return secondList_ ? attackCombo2 : attackCombo;
}

PlayerStateBase* CombatManager::StepAtIndex() {
  // Measured against the list drawn earlier: index 3 in a three-step list returns to 0 and draws
  // again, so the next round may use the other list.
  if (currentAttackIndex < 0 || currentAttackIndex >= static_cast<int>(ChoosenCombo().size())) {
    currentAttackIndex = 0;
    ShuffleCombo();
  }
  const StateList& combo = ChoosenCombo();
  if (combo.empty()) return nullptr;
  return combo[static_cast<std::size_t>(currentAttackIndex)].Get();
}

int CombatManager::GetNormalAttackDamage(float multiplier) {
  const Damageble* self = GetComponent<Damageble>();
  const float base = static_cast<float>(self ? self->damage : 0) * multiplier;
  // Damage 20 with multiplier 1.5 gives a base of 30; a roll of 0.05 makes that 31.5, which is cut
  // to 31.
  const float r = world().random().Range(-kDamageSpread, kDamageSpread);
  const float rolled = std::trunc(base + r * base);
  // Bad data (a huge multiplier) saturates instead of overflowing the conversion.
  if (!(rolled < 2147483520.0f)) return rolled > 0 ? 2147483520 : 0;
  // A NaN has already left as 0 above, because it fails that comparison too.
  if (!(rolled > -2147483520.0f)) return -2147483520;
  return static_cast<int>(rolled);
}

PlayerStateBase* CombatManager::BeginCombo() {
  currentAttackIndex = 0;
  ShuffleCombo();
  return StepAtIndex();
}

bool CombatManager::SpecialAllowedInAir() {
  const ISkillStateInfo* info = InfoOf<ISkillStateInfo>(special);
  return info && info->AllowUseAirborne();
}

PlayerStateBase* CombatManager::GadgetStateFor(bool airborne) {
  PlayerStateBase* g = GetGadgetState();
  const IGadgetStateInfo* info = dynamic_cast<IGadgetStateInfo*>(g);
  if (!info) return nullptr;
  // In the air a ground-only gadget is refused, on the ground an air-only one.
  if (airborne ? info->OnlyGround() : info->OnlyAir()) return nullptr;
  return g;
}

bool CombatManager::HasTarget() {
  // Not a plain read: GetTarget may search and replace the stored target.
  CombatTargetFinder* finder = targetFinder.Get();
  return finder && finder->GetTarget() != nullptr;
}

SkillManager* CombatManager::Focus() const { return GetComponent<SkillManager>(); }

}  // namespace game

SF_REGISTER(game::CombatManager, "Game.CombatManager", SF_BASES(eng::Component));
