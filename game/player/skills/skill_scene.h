#pragma once
// What the skill states reach around the hero: the camera rig, sound, effects, the shown model,
// the main camera's blend and the cinematic cameras the big skills cut to.
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class CameraController;
class PlayerModel;
class SFXManager;
class StateMachineController;
class VFXManager;

namespace skills {

inline constexpr float kDefaultBlend = 0.3f;  // the follow cameras' blend after a cinematic

CameraController* Camera(const StateMachineController* machine);
SFXManager* Sound(const StateMachineController* machine);
VFXManager* Effects(const StateMachineController* machine);
PlayerModel* ShownModel(const StateMachineController* machine);
void SetMainBlendTime(const eng::World& world, float seconds);
void SetExpectedTimeScale(const eng::World& world, float scale);
// Cut to the skill's camera, turned as the model is, kept on until CutBack.
void CutToCinema(eng::World& world, const eng::Ref<eng::GameObject>& cinemaCam,
                 const StateMachineController* machine);
// Back to the follow camera, continuing from where the cinematic view looked.
void CutBack(eng::World& world, const eng::Ref<eng::GameObject>& cinemaCam,
             const StateMachineController* machine);

}  // namespace skills
}  // namespace game
