#pragma once
// One row of the level reward track: its number, the free and the rewarded cells, a claim button
// per side and a claimed mark. A row is unlocked once the player's level reaches its number; its
// look and buttons follow the store every frame.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class Item;
class ProgressLevelConfig;
class ProgressManager;

class ProgressLevel : public eng::Component {
  SF_TYPE(ProgressLevel)

  static constexpr const char* kRewardedPlacement = "RW_CLAIM_PROGRESS";

  eng::Ref<eng::Text> levelID;
  eng::TemplateRef itemPrefab;
  eng::TemplateRef skinItemPrefab;
  eng::Ref<eng::Image> levelBox;
  eng::Ref<eng::Image> freeBox;
  eng::Ref<eng::Image> rwAdsBox;
  eng::Ref<eng::GameObject> freeClaimBtn;
  eng::Ref<eng::GameObject> rwClaimBtn;
  eng::Ref<eng::GameObject> doneFree;
  eng::Ref<eng::GameObject> doneRW;
  std::string levelBoxActive, freeBoxActive, rwlBoxActive;
  std::string levelBoxInactive, freeBoxInactive, rwlBoxInactive;

  template <class V>
  void Fields(V& v) {
    v("levelID", levelID);
    v("itemPrefab", itemPrefab);
    v("skinItemPrefab", skinItemPrefab);
    v("levelBox", levelBox);
    v("freeBox", freeBox);
    v("rwAdsBox", rwAdsBox);
    v("freeClaimBtn", freeClaimBtn);
    v("rwClaimBtn", rwClaimBtn);
    v("doneFree", doneFree);
    v("doneRW", doneRW);
    v("levelBoxActive", levelBoxActive);
    v("freeBoxActive", freeBoxActive);
    v("rwlBoxActive", rwlBoxActive);
    v("levelBoxInactive", levelBoxInactive);
    v("freeBoxInactive", freeBoxInactive);
    v("rwlBoxInactive", rwlBoxInactive);
  }

  // Set by the screen that makes the row, before it starts.
  int index = 0;
  ProgressLevelConfig* config = nullptr;
  eng::Ref<ProgressManager> progressManager;
  std::vector<eng::Ref<Item>> freeItems;
  std::vector<eng::Ref<Item>> rwItems;

  void Start() override;
  void Update() override;

  bool Unlocked() const;
  // The buttons. A side is claimed only while it is unlocked and unclaimed, whatever the buttons
  // show, so a second tap before they hide grants nothing.
  void ClaimFree();
  void ClaimRW();
};

}  // namespace game
