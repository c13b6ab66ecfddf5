/*
 * Leads the player through two chains of popups, one for buying a skill and one for equipping it.
 * Each link stores the next handler in a popup's complete callback and then shows the popup, so
 * control moves from popup to popup through these callbacks. In both chains SkillComplete also
 * starts the routine that turns the skill list. A stored key of 1 switches the chain's object off
 * when it is next enabled.
 */
#include "game/ui/tutorials/skill_popup_chains.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/named_ops.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/virtual_joystick.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/ui/tutorials/list_scroll.h"
#include "game/ui/tutorials/player_state_checks.h"

namespace game {

namespace {

bool KeyDone(const eng::World& world, const std::string& key) {
  return eng::Prefs::GetInt(world, key, 0) == 1;
}

// Ownership is pointer identity: the save data must hold this very Skill object. A null skill
// counts as not owned.
bool Owned(const eng::World& world, const Skill* skill) {
  const UserData* user = SceneUserData(world);
  if (!user || !skill) return false;
  return std::find(user->unlockedSkills.begin(), user->unlockedSkills.end(), skill) !=
         user->unlockedSkills.end();
}

}  // namespace

// The order of the given list decides: for A, B with only B owned the result is B, with both owned
// it is A.
Skill* FirstUnlocked(const eng::World& world, const std::vector<Skill*>& skills) {
  for (Skill* skill : skills) {
    if (Owned(world, skill)) return skill;
  }
  return nullptr;
}

bool AnySkillEquipped(const eng::World& world) {
  const UserData* user = SceneUserData(world);
  if (!user) return false;
  // Slots can hold null, so a list with entries may still have nothing equipped.
  return std::any_of(user->equipedSkills.begin(), user->equipedSkills.end(),
                     [](const Skill* s) { return s != nullptr; });
}

void ReleaseJoystick(const eng::World& world) {
  SceneUIManager* shell = SceneUI(world);
  if (eng::VirtualJoystick* stick = shell ? shell->joystick.Get() : nullptr)
    stick->ForcePointerUp();
}

// --- the buy chain ---

void BuySkillTutorial::OnEnable() {
  if (KeyDone(world(), key)) gameObject().SetActive(false);
}

void BuySkillTutorial::Update() {
  if (Owned(world(), activateSkill)) End();
}

void BuySkillTutorial::MenuComplete() {
  TutorialUI* popup = skill.Get();
  if (!popup) return;
  // The callback holds a reference and resolves it when it fires, so a popup that outlives this
  // component calls nothing.
  eng::Ref<BuySkillTutorial> self = this;
  popup->complete = [self] {
    if (BuySkillTutorial* chain = self.Get()) chain->SkillComplete();
  };
  popup->Show();
}

void BuySkillTutorial::SkillComplete() {
  if (TutorialUI* popup = buy.Get()) {
    eng::Ref<BuySkillTutorial> self = this;
    popup->complete = [self] {
      if (BuySkillTutorial* chain = self.Get()) chain->BuyComplete();
    };
    popup->Show();
  }
  // The list turns even when there is no purchase popup. The handler can be called by name while
  // the object is inactive, and then no routine starts.
  if (gameObject().activeInHierarchy()) StartRoutine(ScrollListTo(skillList, activateSkill));
}

void BuySkillTutorial::BuyComplete() { End(); }

// Reached from the popup or from Update, whichever comes first; switching the object off also
// stops Update.
void BuySkillTutorial::End() {
  eng::Prefs::SetInt(world(), key, 1);
  gameObject().SetActive(false);
}

// --- the equip chain ---

void EquipSkillTutorial::OnEnable() {
  if (KeyDone(world(), key)) gameObject().SetActive(false);
}

void EquipSkillTutorial::Update() {
  // An equipped skill only holds the chain back: the key is not stored, so the lesson can still
  // start once every slot is empty.
  if (KeyDone(world(), key) || AnySkillEquipped(world())) return;
  // Refreshed each frame, also while the popups are up, until the key is stored or a skill is
  // equipped; SkillComplete turns the list to the last result.
  detectedSkill = FirstUnlocked(world(), activateSkills);
  if (!detectedSkill || GamePaused(world())) return;
  const SceneUIManager* shell = SceneUI(world());
  if (shell && shell->showRatePending()) return;
  const eng::GameObject* rate = shell ? shell->rateUsUI.Get() : nullptr;
  if (rate && rate->activeInHierarchy()) return;
  TutorialUI* popup = menu.Get();
  // A popup already up, or one already answered (it would hide itself again at once), is left as
  // it is: showing it anew every frame would let go of the joystick every frame.
  if (!popup || popup->gameObject().activeSelf() || popup->Done()) return;
  eng::Ref<EquipSkillTutorial> self = this;
  popup->complete = [self] {
    if (EquipSkillTutorial* chain = self.Get()) chain->MenuComplete();
  };
  popup->Show();
  ReleaseJoystick(world());
}

void EquipSkillTutorial::MenuComplete() {
  TutorialUI* popup = skill.Get();
  if (!popup) return;
  eng::Ref<EquipSkillTutorial> self = this;
  popup->complete = [self] {
    if (EquipSkillTutorial* chain = self.Get()) chain->SkillComplete();
  };
  popup->Show();
}

void EquipSkillTutorial::SkillComplete() {
  // Stored before the list turns, so the lesson counts as done even if the object is inactive and
  // no routine starts.
  eng::Prefs::SetInt(world(), key, 1);
  if (gameObject().activeInHierarchy()) StartRoutine(ScrollListTo(skillList, detectedSkill));
}

}  // namespace game

SF_REGISTER(game::BuySkillTutorial, "Game.BuySkillTutorial", SF_BASES(eng::Component));
SF_OPERATIONS(game::BuySkillTutorial, eng::Component,
              eng::op("MenuComplete", &game::BuySkillTutorial::MenuComplete),
              eng::op("SkillComplete", &game::BuySkillTutorial::SkillComplete),
              eng::op("BuyComplete", &game::BuySkillTutorial::BuyComplete))
SF_REGISTER(game::EquipSkillTutorial, "Game.EquipSkillTutorial", SF_BASES(eng::Component));
SF_OPERATIONS(game::EquipSkillTutorial, eng::Component,
              eng::op("MenuComplete", &game::EquipSkillTutorial::MenuComplete),
              eng::op("SkillComplete", &game::EquipSkillTutorial::SkillComplete))
