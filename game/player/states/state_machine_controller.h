#pragma once
// Runs the hero's current state and an optional additive layer state, in that order, for each
// engine callback, and offers the one hand-over between states. There is no transition table:
// each state decides its own exits.
#include "engine/anim/animation_player.h"
#include "engine/core/component.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/math/vec3.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/foundation/assets/skill.h"
#include "game/foundation/devtools/state_machine_view.h"
#include "game/foundation/effects/player_vfx.h"
#include "game/player/damage/hit_info.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/player_state_base.h"
#include "game/player/states/states_ref.h"

namespace game {

class PlayerData;
class PlayerManager;
class GrabVictimState;
class CameraController;
class SFXManager;
class SmoothGraphic;

class StateMachineController : public eng::Component, public IStateMachineView {
  SF_TYPE(StateMachineController)

  static constexpr float kWaterSkateSpeed = 25;  // horizontal m/s above which water is skated

  eng::Ref<PlayerStateBase> currentState;  // named by the player template
  eng::Ref<PlayerStateBase> previousState;
  eng::Ref<PlayerStateBase> layerState;
  eng::Ref<eng::Transform> modelTransform;
  eng::Ref<eng::AnimationPlayer> animPlayer;
  eng::Ref<CameraController> cameraController;
  eng::InterfaceRef<IPlayerVfx> vfxManager;
  eng::Ref<SFXManager> sfxManager;
  eng::Ref<StatesRef> stateRef;
  eng::Ref<PlayerData> playerData;
  eng::Ref<PlayerManager> playerManager;
  eng::Ref<SmoothGraphic> smoothGraphic;
  eng::InterfaceRef<ICombatHub> combatManager;
  eng::Vec3 customVectorForClimb;
  Skill* waterSkateSkillData = nullptr;

  template <class V>
  void Fields(V& v) {
    v("currentState", currentState);
    v("layerState", layerState);
    v("modelTransform", modelTransform);
    v("animPlayer", animPlayer);
    v("cameraController", cameraController);
    v("vfxManager", vfxManager);
    v("sfxManager", sfxManager);
    v("stateRef", stateRef);
    v("playerData", playerData);
    v("playerManager", playerManager);
    v("smoothGraphic", smoothGraphic);
    v("combatManager", combatManager);
    v("waterSkateSkillData", waterSkateSkillData);
  }

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void LateUpdate() override;
  void OnCollisionEnter(const eng::Collision& collision) override;
  void OnCollisionStay(const eng::Collision& collision) override;
  void OnTriggerEnter(eng::Collider& other) override;
  void OnTriggerStay(eng::Collider& other) override;
  void OnTriggerExit(eng::Collider& other) override;

  // At once, inside the caller. None means walk; refused (false) until some state is current.
  bool ChangeState(PlayerStateBase* newState);
  void ChangeLayerState(PlayerStateBase* newState);

  bool Stagger(const HitInfoPtr& hitInfo);
  bool ZavozGrabbed(const HitInfoPtr& hitInfo);
  bool ZedavOdiGrabbed(const HitInfoPtr& hitInfo);
  bool Hit(const HitInfoPtr& hitInfo);

  eng::Rigidbody* GetRigidbody() const;
  eng::Transform* GetModelTransform() const { return modelTransform.Get(); }
  eng::AnimationPlayer* GetAnimPlayer() const { return animPlayer.Get(); }
  PlayerStateBase* GetCurrentState() const { return currentState.Get(); }
  const eng::GameObject* CurrentStateObject() const override;
  CameraController* GetCameraController() const;
  eng::Component* GetVFXManager() const { return vfxManager.component(); }
  SFXManager* GetSFXManager() const;
  // The combat hub, when the hero has one.
  ICombatHub* CombatHub() const { return combatManager.Get(); }
  void AnimatorMove();

 private:
  PlayerStateBase* CurrentOrWalk();
  bool CanBeHit(bool askLayer) const;
  // Particle and damage; true when the hero is dead after it.
  bool Damage(const HitInfoPtr& hitInfo);
  // Damage, and on death the hand-over to the dead state with the hit; true when it killed.
  bool TakeDamage(const HitInfoPtr& hitInfo);
  bool Grabbed(const HitInfoPtr& hitInfo, GrabVictimState* victim);
  void EnterWater(PlayerStateBase* state, eng::Transform& water);
  eng::Routine LateFixedUpdateLoop();
};

}  // namespace game
