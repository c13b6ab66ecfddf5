#pragma once
// The hero's Damageble: its level follows the save data, the worn skin adds to health and damage,
// every hit goes to the state machine, and the enemies winding up an attack on the hero are
// listed so the alert shows.
#include <vector>

#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "game/foundation/effects/hero_effects_host.h"
#include "game/foundation/scene/live_player.h"
#include "game/foundation/shell/player_death.h"
#include "game/player/damage/damageble.h"
#include "game/player/player/player_data.h"
#include "game/player/states/state_machine_controller.h"

namespace game {

class PlayerManager : public Damageble,
                      public ILivePlayer,
                      public IHeroEffectsHost,
                      public IPlayerDeath {
  SF_TYPE(PlayerManager)

  static constexpr float kSkinChangeCooldown = 1;  // game seconds
  static constexpr float kTurnSeconds = 0.4f;

  eng::Ref<StateMachineController> fsm;
  eng::Ref<PlayerData> playerData;
  bool canChangeSkin = true;
  std::vector<eng::Ref<Damageble>> targetingEnemies;  // duplicates possible
  eng::Event<> playerDead;
  eng::Vec3 zipPoint;  // this frame's zip target, zero for none
  eng::Ref<eng::GameObject> startUpCinematicCam;

  template <class V>
  void Fields(V& v) {
    Damageble::Fields(v);
    v("fsm", fsm);
    v("playerData", playerData);
    v("startUpCinematicCam", startUpCinematicCam);
  }

  void Update() override;

  void Init() override;
  void SetAttributes() override;
  bool Hit(const HitInfoPtr& hitInfo) override;
  void AlertAttack(Damageble& source, bool alert) override;

  bool ChangeSkin(const Skin* skinData, bool force = false);
  bool ChangeSkin(int index, bool force = false);
  bool ChangeNextSkin();
  void AddTarget(Damageble& enemy) { targetingEnemies.emplace_back(&enemy); }
  void RemoveTarget(Damageble& enemy);
  void Die() { playerDead.Raise(); }
  eng::Event<>& PlayerDeadEvent() override { return playerDead; }
  void ForcePlayerRotate(const eng::Transform& target);
  void ForcePlayerRotate(const eng::Vec3& dir);
  void SkinChangeCooldown() { canChangeSkin = true; }

  const Skin* SelectedSkin() const override { return WornSkin(); }
  void Heal(int amount) override {
    if (Health* h = health.Get()) h->Heal(amount);
  }

  // What the player's particles read of the hero.
  eng::Vec3 BodyVelocity() const override;
  eng::Transform* HandBone(Side side) const override;
  eng::GameObject* UltimateEffect() const override;
  eng::ParticleSystem* FeetEffect(Side side) const override;

 private:
  const PlayerModel* ShownModel() const;
  void UseModel(PlayerModel* model);
  const Skin* WornSkin() const;
};

}  // namespace game
