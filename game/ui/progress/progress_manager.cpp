/*
 * Runs the reward track screen. Start builds the rows once in a routine that ends by clicking the
 * first free cell, while each enable rewrites level and EXP from the user data and, once the rows
 * are built, clicks the last selected cell again. OnItemClick moves the highlight held in
 * selectingItem and turns on the preview that fits the reward's dynamic type.
 * HasUnclaimedFreeReward works from the configs and the store alone, so it does not need the rows.
 */
#include "game/ui/progress/progress_manager.h"

#include <algorithm>
#include <string>

#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/foundation/assets/gadget.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/items/unlock_items.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/ui/item.h"
#include "game/ui/progress/level_fill.h"
#include "game/ui/progress/progress_level.h"
#include "game/ui/progress/progress_level_config.h"

namespace game {

namespace {

void Show(eng::GameObject* o, bool shown) {
  if (o) o->SetActive(shown);
}

// The position of the asset's first entry: the same asset listed twice shares its number.
int FirstIndex(const std::vector<ProgressLevelConfig*>& track, const ProgressLevelConfig* config) {
  // For a track of A, B, A the third row gets 0, not 2, so both A rows unlock at the same level.
  const auto at = std::find(track.begin(), track.end(), config);
  return static_cast<int>(at - track.begin());
}

}  // namespace

std::string ProgressManager::FieldProblem() const {
  if (progressLevels.empty()) return "progressLevels must list at least one row";
  for (std::size_t i = 0; i < progressLevels.size(); ++i) {
    if (!progressLevels[i]) return "progressLevels[" + std::to_string(i) + "] names no row";
  }
  // front() is valid here because an empty track and null rows were refused above.
  const std::vector<ItemBase*>& first = progressLevels.front()->freeItem;
  if (first.empty() || !first.front()) {
    return "progressLevels[0] (" + progressLevels.front()->name() +
           ") needs a free reward: the screen opens on it";
  }
  return {};
}

void ProgressManager::Start() { StartRoutine(BuildRows()); }

eng::Routine ProgressManager::BuildRows() {
  eng::Transform* parent = scrollContentParent.Get();
  for (ProgressLevelConfig* config : progressLevels) {
    if (!config || !parent) continue;
    eng::GameObject* made =
        eng::Templates::Instantiate(world(), levelPrefab, eng::Vec3{}, eng::Quat::identity, parent);
    ProgressLevel* row = made ? made->GetComponent<ProgressLevel>() : nullptr;
    if (!row) continue;
    row->config = config;
    row->index = FirstIndex(progressLevels, config);
    row->progressManager = this;
    levels.push_back(row);
  }
  // Until this is cleared, OnEnable leaves the selection alone: on the first opening there is no
  // cell to click yet.
  firstTime = false;
  // This routine does not fill freeItems itself; the click below needs the first row to have its
  // cells by the time the wait ends. Real seconds keep the wait running while the game is paused.
  co_await eng::RealSeconds{kFirstSelectDelay};
  ProgressLevel* first = levels.empty() ? nullptr : levels.front().Get();
  if (first && !first->freeItems.empty()) {
    if (Item* cell = first->freeItems.front().Get()) cell->OnClick();
  }
}

void ProgressManager::OnEnable() {
  const UserData* user = SceneUserData(world());
  if (user) {
    if (eng::Text* t = levelText.Get()) t->SetText(std::to_string(user->level()));
    if (eng::Text* t = expText.Get()) {
      t->SetText(AtTopLevel(user, user->level())
                     ? std::string("EXP (MAX)")
                     : "EXP (" + std::to_string(user->exp()) + "/" +
                           std::to_string(LevelNeeds(user, user->level())) + ")");
    }
    if (eng::Image* fill = progress.Get()) {
      fill->SetFillAmount(LevelFill(user, user->exp(), user->level()));
    }
  }
  if (!firstTime) {
    // OnDisable hid the gadget camera and models, so a later opening has to select the kept cell
    // again.
    if (Item* selected = selectingItem.Get()) selected->OnClick();
  }
}

void ProgressManager::OnDisable() {
  Show(camGadget.Get(), false);
  HideGadgets();
}

void ProgressManager::HideGadgets() {
  for (const eng::Ref<eng::GameObject>& model : gadgetModels) Show(model.Get(), false);
}

void ProgressManager::OnItemClick(Item& item) {
  // The old cell is cleared before the new one is lit, so a second click on the same cell still
  // ends with it selected.
  if (Item* previous = selectingItem.Get()) previous->OnSelect(false);
  selectingItem = &item;
  item.OnSelect(true);

  ItemBase* reward = item.itemData;
  auto* skin = dynamic_cast<SkinItem*>(reward);
  auto* skill = dynamic_cast<SkillItem*>(reward);
  auto* gadget = dynamic_cast<GadgetItem*>(reward);
  Item* large = skinPreview.Get();
  Show(large ? &large->gameObject() : nullptr, skin != nullptr);
  Show(camGadget.Get(), gadget != nullptr);
  Show(screen.Get(), skill != nullptr);
  Show(iconImg ? &iconImg->gameObject() : nullptr, !skin && !skill && !gadget);
  // A model left on under a skin preview is put out by the next click on any other kind of reward,
  // before a new model is shown.
  if (!skin) HideGadgets();
  if (skin && large) {
    large->itemData = reward;
    large->LoadData();
  } else if (skill) {
    if (eng::VideoPlayer* player = videoPlayer.Get(); player && skill->skillData) {
      player->SetClip(skill->skillData->desClip);
      player->Play();
    }
  } else if (gadget) {
    // gadgetID is the place in gadgetModels: with three models only 0 to 2 show one, and a gadget
    // item without data gives -1 and shows none.
    const int id = gadget->gadgetData ? gadget->gadgetData->gadgetID : -1;
    if (id >= 0 && id < static_cast<int>(gadgetModels.size())) {
      Show(gadgetModels[static_cast<std::size_t>(id)].Get(), true);
    }
  } else if (eng::Image* icon = iconImg.Get()) {
    const eng::Image* shown = item.itemIcon.Get();
    icon->SetSprite(shown ? shown->sprite() : std::string());
  }
}

bool ProgressManager::HasUnclaimedFreeReward() const {
  const UserData* user = SceneUserData(world());
  const int level = user ? user->level() : 0;
  for (const ProgressLevelConfig* config : progressLevels) {
    if (!config) continue;
    // Places count from zero and levels from one, so at level 3 the places 0 to 2 are unlocked.
    // Without user data the level is 0 and no row qualifies.
    if (FirstIndex(progressLevels, config) + 1 <= level && !config->CheckFreeClaimed(world())) {
      return true;
    }
  }
  return false;
}

}  // namespace game

SF_REGISTER(game::ProgressManager, "Game.ProgressManager", SF_BASES(eng::Component));
