/*
 * Hangs the weapon rack on a bone of an enemy's animator and switches on one weapon. The kind and
 * the bone are both checked before the first change, so a failed call leaves the rack where it
 * was.
 */
#include "game/foundation/components/weapon_setter.h"

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace game {

bool WeaponSetter::Attach(eng::Animator& animator, int weaponType) {
  if (weaponType < 0 || weaponType >= static_cast<int>(weapons.size())) {
    eng::Log::Error("WeaponSetter on \"" + gameObject().name() + "\": weapon kind " +
                    std::to_string(weaponType) + " is not one of its " +
                    std::to_string(weapons.size()) + " weapons");
    return false;
  }
  eng::Transform* bone = animator.GetBoneTransform(attachBone);
  if (!bone) {
    eng::Log::Error("WeaponSetter on \"" + gameObject().name() + "\": the model of \"" +
                    animator.gameObject().name() + "\" has no " +
                    std::string(eng::BoneNodeName(attachBone)) + " to hold a weapon");
    return false;
  }
  // Parenting comes first because the zero position and turn below are relative to the new parent.
  transform().SetParent(bone, false);
  transform().SetLocalPosition(eng::Vec3::zero);
  transform().SetLocalRotation(eng::Quat::identity);
  // An empty entry shows nothing, yet the call still returns true.
  if (eng::GameObject* weapon = weapons[static_cast<std::size_t>(weaponType)].Get()) {
    weapon->SetActive(true);
  }
  return true;
}

}  // namespace game

SF_REGISTER(game::WeaponSetter, "Game.WeaponSetter", SF_BASES(eng::Component));
