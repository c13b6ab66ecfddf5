#pragma once
// The pedestrians of the whole city, made once when the scene starts (as many as the density
// setting asks, 60 at most) and lent to the sidewalk spawners near the player. Nothing is made
// or destroyed after that.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "game/city/pedestrians/npc_controller.h"

namespace game {

class NPCPool : public eng::Component {
  SF_TYPE(NPCPool)

  static constexpr int kMostPedestrians = 60;
  static constexpr float kPoolArea = 140;  // fresh and returned pedestrians stand within this

  static NPCPool* instance(const eng::World& world) { return eng::CurrentInstance<NPCPool>(world); }

  eng::TemplateRef prefab;
  std::vector<eng::Ref<NPCController>> npcsAvailable;
  int npcsCount = 0;

  template <class V>
  void Fields(V& v) {
    v("prefab", prefab);
  }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // The first pedestrian available, switched on; null when none is left.
  NPCController* GetNPC();
  void ReturnNPC(NPCController& npc);

 private:
  eng::Vec3 RandomSpot();
};

}  // namespace game
