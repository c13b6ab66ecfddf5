#pragma once
// One hero model (one per skin): the bones, effects and web visuals the states use while it is
// the one shown.
#include "engine/anim/animator.h"
#include "engine/anim/root_motion_to_body.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/data/register_type.h"
#include "engine/fx/line_renderer.h"
#include "game/foundation/assets/skin.h"
#include "game/player/web/web.h"
#include "game/player/web/web_multi_line.h"
#include "game/player/web/zipping_rope.h"

namespace game {

class PlayerModel : public eng::Component {
  SF_TYPE(PlayerModel)

  Skin* skinData = nullptr;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::Transform> leftHand;
  eng::Ref<eng::Transform> rightHand;
  eng::Ref<eng::Transform> leftHandIndex1;
  eng::Ref<eng::Transform> rightHandIndex1;
  eng::Ref<eng::LineRenderer> webHandEffectLeft;
  eng::Ref<eng::LineRenderer> webHandEffectRight;
  eng::Ref<eng::GameObject> headVFX;  // the alert effect
  eng::Ref<eng::GameObject> feetLeftVFX;
  eng::Ref<eng::GameObject> feetRightVFX;
  eng::Ref<eng::GameObject> backPack;
  eng::Ref<eng::GameObject> phone;
  eng::Ref<ZippingRope> normalWeb;
  eng::Ref<WebMultiLine> swingWeb;
  eng::Ref<ZippingRope> ultimateWeb;
  eng::Ref<Web> webCar;
  eng::Ref<Web> webSlingShot;
  eng::Ref<eng::GameObject> ultimateEffect;
  eng::Ref<eng::GameObject> glider;
  // With a redirector of root motion to the hero's body assigned, EnableRootMotion(true) leaves
  // the animator's switch as it is.
  eng::Ref<eng::RootMotionToBody> motionToRigidbody;

  template <class V>
  void Fields(V& v) {
    v("skinData", skinData);
    v("animator", animator);
    v("leftHand", leftHand);
    v("rightHand", rightHand);
    v("leftHandIndex1", leftHandIndex1);
    v("rightHandIndex1", rightHandIndex1);
    v("webHandEffectLeft", webHandEffectLeft);
    v("webHandEffectRight", webHandEffectRight);
    v("headVFX", headVFX);
    v("feetLeftVFX", feetLeftVFX);
    v("feetRightVFX", feetRightVFX);
    v("backPack", backPack);
    v("phone", phone);
    v("normalWeb", normalWeb);
    v("swingWeb", swingWeb);
    v("ultimateWeb", ultimateWeb);
    v("webCar", webCar);
    v("webSlingShot", webSlingShot);
    v("ultimateEffect", ultimateEffect);
    v("glider", glider);
    v("motionToRigidbody", motionToRigidbody);
  }

  // Takes effect one frame later, after the clip change that asked for it.
  void EnableRootMotion(bool isEnable);

 private:
  eng::Routine EnableRootMotionDelay(bool isEnable);
};

}  // namespace game
