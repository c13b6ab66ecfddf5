/*
 * Brings a tap on an open slot and a slot won by video to the same equip sequence, SetSlot, whose
 * steps the derived wheel supplies through its overrides.
 */
#include "game/ui/wheels/equip_wheel.h"

#include "engine/core/named_ops.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/panel_ads.h"

namespace game {

void EquipWheel::SelectSlot(int slot) {
  const UserData* save = SceneUserData(world());
  if (!save || slot < 0 || slot >= SlotCount()) return;
  // Stored for a locked slot too, because SlotPurchase reads it once the video has ended.
  selectingSLot = slot;
  if (SlotLocked(*save, slot)) {
    if (eng::GameObject* popup = popupBuySlot.Get()) popup->SetActive(true);
    return;
  }
  SetSlot();
}

void EquipWheel::SetSlot() {
  UserData* save = SceneUserData(world());
  if (!save || selectingSLot < 0 || selectingSLot >= SlotCount() || !CanEquip(*save)) return;
  // Taking out comes before equipping: an item moved from slot 0 to slot 2 leaves slot 0 empty,
  // while the other order would empty slot 2 again.
  TakeOutOfSlots(*save);
  Equip(*save, selectingSLot);
  ReloadDetails();
}

void EquipWheel::SlotPurchase() {
  eng::Ref<EquipWheel> self(this);
  ShowRewardedVideo(world(), kSlotPlacement, [self, &world = world()] {
    EquipWheel* wheel = self.Get();
    UserData* save = SceneUserData(world);
    if (!wheel || !save) return;
    if (eng::GameObject* popup = wheel->popupBuySlot.Get()) popup->SetActive(false);
    wheel->UnlockSlot(*save, wheel->selectingSLot);
    wheel->SetSlot();
  });
}

}  // namespace game

SF_REGISTER(game::EquipWheel, "Game.EquipWheel", SF_BASES(eng::Component));
SF_OPERATIONS(game::EquipWheel, eng::Component,
              eng::op("SelectSlot", &game::EquipWheel::SelectSlot),
              eng::op("SlotPurchase", &game::EquipWheel::SlotPurchase));
