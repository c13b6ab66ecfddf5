/*
 * Hangs the web on the upper chest of an enemy's model and resets its pose, once both are known to
 * exist.
 */
#include "game/foundation/components/web_setter.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"

namespace game {

bool WebSetter::SetWeb(eng::Animator& animator) {
  eng::Transform* wrap = web.Get();
  eng::Transform* chest = animator.GetBoneTransform(eng::HumanBone::UpperChest);
  if (!wrap || !chest) {
    eng::Log::Error("WebSetter on \"" + gameObject().name() + "\": " +
                    (wrap ? "the model of \"" + animator.gameObject().name() +
                                "\" has no UpperChest for the web"
                          : std::string("no web is set")));
    return false;
  }
  wrap->SetParent(chest, false);
  wrap->SetLocalPosition(eng::Vec3::zero);
  // This turn is in world space, unlike the position and scale around it, so it must follow the
  // parenting.
  wrap->SetRotation(eng::Quat::identity);
  wrap->SetLocalScale(eng::Vec3::one);
  return true;
}

}  // namespace game

SF_REGISTER(game::WebSetter, "Game.WebSetter", SF_BASES(eng::Component));
