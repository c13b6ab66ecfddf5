/*
 * Fills one skill offer box and carries out its unlock. Play stores the skill and chooses the
 * button by isADBox; Unlock buys at once, while UnlockReward waits for a video. Both report the
 * unlock to the tracker and end in ShowUnlocked, but only after the save data has accepted it.
 */
#include "game/ui/panels/skill_info_box_complete_ui.h"

#include "game/foundation/assets/skill.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"
#include "game/liveops/tracker_manager.h"
#include "game/ui/skills/skill_display.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

}  // namespace

void SkillInfoBoxCompleteUI::Play(Skill* skill) {
  // Stored even when null, so a hidden box forgets its old skill and UnlockReward has nothing to
  // offer.
  skillData = skill;
  if (!skill) {
    if (eng::VideoPlayer* player = videoPlayer.Get()) player->Stop();
    gameObject().SetActive(false);
    return;
  }
  // The box may have been hidden by an earlier Play without a skill, so it is switched on before
  // its clip starts.
  gameObject().SetActive(true);
  if (eng::Image* image = icon.Get()) image->SetSprite(skill->skillImg);
  if (eng::Text* name = skillName.Get()) name->SetText(skill->skillName);
  PlaySkillClip(videoPlayer, *skill);
  Show(unlock, !isADBox);
  Show(unlockAd, isADBox);
  // Clears the mark a previous skill may have left when the box is reused.
  Show(done, false);
}

void SkillInfoBoxCompleteUI::Unlock() {
  if (!BuySkill(world(), skillData)) return;
  TrackerManager::SendUnlockEndMission(world(), skillData->skillName);
  ShowUnlocked();
}

void SkillInfoBoxCompleteUI::UnlockReward() {
  if (!skillData) return;
  const eng::Ref<SkillInfoBoxCompleteUI> self(this);
  ShowRewardedVideo(world(), kUnlockPlacement, [self, &world = world()] {
    SkillInfoBoxCompleteUI* box = self.Get();
    UserData* user = SceneUserData(world);
    // Everything is checked again because the box may have gone, or Play may have emptied it,
    // while the video ran. A refused unlock sends no event and leaves the button showing.
    if (!box || !box->skillData || !user || !user->UnlockSkill(*box->skillData, true)) return;
    TrackerManager::SendUnlockEndMission(world, box->skillData->skillName);
    box->ShowUnlocked();
  });
}

void SkillInfoBoxCompleteUI::ShowUnlocked() {
  Show(unlock, false);
  Show(unlockAd, false);
  Show(done, true);
}

}  // namespace game

SF_REGISTER(game::SkillInfoBoxCompleteUI, "Game.SkillInfoBoxCompleteUI", SF_BASES(eng::Component));
SF_OPERATIONS(game::SkillInfoBoxCompleteUI, eng::Component,
              eng::op("Unlock", &game::SkillInfoBoxCompleteUI::Unlock),
              eng::op("UnlockReward", &game::SkillInfoBoxCompleteUI::UnlockReward))
