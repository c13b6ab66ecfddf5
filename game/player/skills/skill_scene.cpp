/*
 * Gives skill states null-tolerant access to the scene around the hero and switches between the
 * follow camera and a cinematic one. The lookups go through the state machine and return null when
 * a link is missing, so callers test only the result. CutToCinema and CutBack form a pair: the
 * first sets the main camera's blend time to zero, and the second puts it back to the default.
 */
#include "game/player/skills/skill_scene.h"

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/core/transform.h"
#include "game/foundation/components/tracker_auto.h"
#include "game/foundation/effects/vfx_manager.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/state_machine_controller.h"

namespace game::skills {

CameraController* Camera(const StateMachineController* machine) {
  // The machine hands out a more general type, so the cast also yields null when the object is of
  // another kind.
  return machine ? dynamic_cast<CameraController*>(machine->GetCameraController()) : nullptr;
}

SFXManager* Sound(const StateMachineController* machine) {
  return machine ? dynamic_cast<SFXManager*>(machine->GetSFXManager()) : nullptr;
}

VFXManager* Effects(const StateMachineController* machine) {
  return machine ? dynamic_cast<VFXManager*>(machine->GetVFXManager()) : nullptr;
}

PlayerModel* ShownModel(const StateMachineController* machine) {
  const PlayerData* data = machine ? machine->playerData.Get() : nullptr;
  return data ? data->selectedModel.Get() : nullptr;
}

void SetMainBlendTime(const eng::World& world, float seconds) {
  eng::Camera* main = eng::Camera::main(world);
  if (eng::CameraBrain* brain = main ? main->GetComponent<eng::CameraBrain>() : nullptr) {
    brain->SetDefaultBlendTime(seconds);
  }
}

void SetExpectedTimeScale(const eng::World& world, float scale) {
  if (TimeManager* time = TimeManager::instance(world)) time->expectedTimeScale = scale;
}

void CutToCinema(eng::World& world, const eng::Ref<eng::GameObject>& cinemaCam,
                 const StateMachineController* machine) {
  eng::GameObject* cam = cinemaCam.Get();
  // Without a cinematic camera the blend time stays as it was.
  if (!cam) return;
  cam->SetActive(true);
  if (const eng::Transform* shown = machine ? machine->GetModelTransform() : nullptr) {
    cam->transform().SetRotation(shown->rotation());
  }
  // The tracker must not switch the camera off by itself, as CutBack does that.
  if (TrackerAuto* dolly = cam->GetComponent<TrackerAuto>()) dolly->autoDisable = false;
  // A zero blend makes the change of view a hard cut instead of a glide.
  SetMainBlendTime(world, 0);
}

void CutBack(eng::World& world, const eng::Ref<eng::GameObject>& cinemaCam,
             const StateMachineController* machine) {
  // A missing cinematic camera does not stop the rest: the rig is still reset and the blend time
  // restored.
  if (eng::GameObject* cam = cinemaCam.Get()) cam->SetActive(false);
  const eng::Camera* main = eng::Camera::main(world);
  if (CameraController* rig = Camera(machine); rig && main) {
    rig->HardResetCamera(main->transform().rotation());
  }
  SetMainBlendTime(world, kDefaultBlend);
}

}  // namespace game::skills
