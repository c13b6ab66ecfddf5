#pragma once
// What the two web-zip attacks share: a web line shot at the target on the Zip event, a tug of the
// target, the pull 0.25 s later and the line's removal 0.5 s after the zip. The pull, its tween
// and the line belong to the stay: leaving the state cancels them and removes the line, so a
// dodge, a knock-down or a death is never dragged back to the enemy. A removed line is switched
// off and kept for the next zip, so leaping from thug to thug makes no new objects.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/tween/tween.h"
#include "game/player/combat/attack.h"

namespace game {

class ZippingRope;

class ZipAttack : public Attack {
  SF_TYPE(ZipAttack)

  static constexpr float kPullDelay = 0.25f;
  static constexpr float kWebLife = 0.5f;
  static constexpr float kPullSeconds = 0.2f;
  static constexpr float kTugHeight = 2;

  bool canCombo = false;
  bool allowJumpCancel = false;
  bool allowSwitchTarget = false;
  bool increaseAttackIndex = true;
  eng::Ref<ZippingRope> zippingRopePrefab;  // the shown hero model's ultimate web line

  template <class V>
  void Fields(V& v) {
    Attack::Fields(v);
    v("allowJumpCancel", allowJumpCancel);
    v("allowSwitchTarget", allowSwitchTarget);
    v("increaseAttackIndex", increaseAttackIndex);
  }

  void ExitState() override;
  void OnDestroy() override;
  void CanCombo() override { canCombo = true; }
  void Zip() override;
  void Zipped();
  void DestroyWeb();

  // The line in flight, none once it is removed.
  eng::GameObject* webLine() const;
  bool pulling() const { return pull_.IsActive(); }

 protected:
  // Entry shared by both: the rope template of the shown model and the dodge notice.
  void BeginZipAttack(StateMachineController& stateMachine);
  // The shared exits of UpdateState: combo advance, dodge, jump cancel. True when one was taken.
  bool CheckExits(bool attack, bool dodge, bool jump);
  virtual void OnZipStart() {}
  // Where the pull ends for a target at q seen from p.
  virtual eng::Vec3 PullEnd(const eng::Vec3& p, const eng::Vec3& q, const EnemyBase& t) const = 0;
  virtual void OnPulled() = 0;

 private:
  void ShootWeb(const eng::Vec3& point);
  ZippingRope* KeptLine(ZippingRope& from, const eng::Vec3& at, const eng::Quat& facing);

  eng::Ref<ZippingRope> zipLeft_;
  eng::Ref<ZippingRope> kept_;      // made for an earlier zip, switched off between zips
  eng::Ref<ZippingRope> keptFrom_;  // the template it was made from
  eng::Tween pull_;
};

}  // namespace game
