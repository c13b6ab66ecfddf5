/*
 * Holds the airborne rules as free functions that keep no state of their own: each works on the
 * Locomotion, body or transform it is given. The gates pick a next state and hand it to Change, so
 * their result tells the caller whether the machine really moved on. The motion helpers push, cap
 * and turn, and WallCatch turns a contact into a climb. Hub, Camera and Sound look their object up
 * through the state machine on each call and may return null.
 */
#include "game/player/air/air_rules.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/game_config.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/sound/sfx_manager.h"
#include "game/player/camera/camera_controller.h"
#include "game/player/player/player_data.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"

namespace game::air {

namespace {

// Shorter vectors count as having no direction, which also keeps the divisions by length away from
// zero.
constexpr float kTiny = 1e-5f;

// A missing machine or target counts as a refusal, so callers can pass a looked-up state without
// checking it.
bool Change(Locomotion& state, PlayerStateBase* next) {
  StateMachineController* machine = state.fsm.Get();
  return machine && next && machine->ChangeState(next);
}

// Takes a pointer to member, so a caller names the entry it wants and the null check on the
// catalogue stays here.
PlayerStateBase* Catalogue(const Locomotion& state, eng::Ref<PlayerStateBase> StatesRef::*entry) {
  const StatesRef* states = state.statesRef.Get();
  return states ? (states->*entry).Get() : nullptr;
}

}  // namespace

ICombatHub* Hub(const Locomotion& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine ? machine->CombatHub() : nullptr;
}

CameraController* Camera(const Locomotion& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine ? dynamic_cast<CameraController*>(machine->cameraController.Get()) : nullptr;
}

SFXManager* Sound(const Locomotion& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine ? dynamic_cast<SFXManager*>(machine->sfxManager.Get()) : nullptr;
}

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

// For example (3, 7, 4) flattens to length 5 and gives (0.6, 0, 0.8); a vector pointing straight
// up gives zero.
eng::Vec3 FlatUnit(const eng::Vec3& v) {
  const eng::Vec3 f = Flat(v);
  const float m = f.Magnitude();
  return m > kTiny ? f * (1 / m) : eng::Vec3{};
}

// Only a missing hub passes. With a hub, a missing skill, one not allowed in the air and a refused
// change all block.
Gate SpecialTest(Locomotion& state) {
  ICombatHub* hub = Hub(state);
  if (!hub) return Gate::Pass;
  PlayerStateBase* special = hub->SpecialState();
  if (!special || !hub->SpecialAllowedInAir()) return Gate::Blocked;
  return Change(state, special) ? Gate::Changed : Gate::Blocked;
}

bool GadgetTest(Locomotion& state) {
  ICombatHub* hub = Hub(state);
  return hub && Change(state, hub->GadgetStateFor(true));
}

bool AttackTest(Locomotion& state, bool attackPressed) {
  if (!attackPressed) return false;
  ICombatHub* hub = Hub(state);
  return hub && hub->HasTarget() && Change(state, Catalogue(state, &StatesRef::airZipAttack));
}

bool SwingRequest(Locomotion& state, float maxHeight, PlayerStateBase* lowGround,
                  PlayerStateBase* openAir) {
  StateMachineController* machine = state.fsm.Get();
  if (!machine) return false;
  const eng::Vec3 root = machine->transform().position();
  // Tested before the energy is consumed, so a request from too high costs nothing. Exactly
  // maxHeight is still allowed.
  if (root.y > maxHeight) return false;
  // Energy is the save data's to pay; without it there is nothing to pay with.
  UserData* save = SceneUserData(state.world());
  const GameConfig* config = SceneGameConfig(state.world());
  // Without a scene config the cost comes from GameConfig's own default.
  const auto cost = config ? config->swingEnergyCost : GameConfig{}.swingEnergyCost;
  if (!save || !save->ConsumeEnergy(cost)) {
    return false;
  }
  PlayerStateBase* next = openAir;
  // The ray reaches half the player's height plus 10 below the root: 11 for a playerHeight of 2.
  if (lowGround && eng::Physics::Raycast(state.world(), root, eng::Vec3::down,
                                         state.playerHeight * 0.5f + 10, state.groundLayer)) {
    next = lowGround;
  }
  return Change(state, next);
}

void Steer(Locomotion& state, float clamp, float airControl) {
  const eng::Transform* view = state.orientation.Get();
  eng::Rigidbody* body = state.rb.Get();
  // The clamped value is written back to the state, even when the view or body is missing. With
  // clamp 0.3 and a level camera, a full diagonal (1, 1) steers about 17 degrees off forward. The
  // clamp must not be negative, as std::clamp needs its bounds in order.
  state.horizontalInput = std::clamp(state.horizontalInput, -clamp, clamp);
  if (!view || !body) return;
  state.moveDirection =
      Flat(view->forward()) * state.verticalInput + Flat(view->right()) * state.horizontalInput;
  const float m = state.moveDirection.Magnitude();
  const eng::Vec3 dir = m > kTiny ? state.moveDirection * (1 / m) : eng::Vec3{};
  body->AddForce(dir * state.moveSpeed * 10 * airControl, eng::ForceMode::Force);
}

// With cap 10, (12, -5, 16) has horizontal speed 20 and becomes (6, -5, 8). A negative cap acts as
// 0, and the speed > 0 test then prevents a division by zero.
void CapHorizontal(eng::Rigidbody& body, float cap) {
  const eng::Vec3 v = body.velocity();
  const float speed = Flat(v).Magnitude();
  if (speed > cap && speed > 0) {
    const float k = std::max(cap, 0.0f) / speed;
    body.SetVelocity({v.x * k, v.y, v.z * k});
  }
}

void Turn(eng::Transform& model, const eng::Quat& target, float dt) {
  model.SetRotation(eng::Quat::RotateTowards(model.rotation(), target, kTurnRate * dt));
}

// With editorCap 10 and limit 30, a speed of 8 gives 10, 20 gives 20 and 45 gives 30.
float RaisedCap(float editorCap, const eng::Vec3& velocity, float limit) {
  const float s = Flat(velocity).Magnitude();
  return s < editorCap ? editorCap : std::min(s, limit);
}

void WallCatch(Locomotion& state, const eng::Collision& collision, bool nearVertical) {
  StateMachineController* machine = state.fsm.Get();
  if (!machine || collision.contactCount <= 0) return;
  // Refreshes grounded before it is read: a hero on the ground does not catch walls.
  state.GroundCheck();
  if (state.grounded) return;
  const eng::ContactPoint& contact = collision.contact;
  const eng::Vec3 root = machine->transform().position();
  const PlayerData* data = machine->playerData.Get();
  const eng::LayerMask climbable = data ? data->climbableLayer : eng::LayerMask{};
  if (!nearVertical) {
    const eng::Vec3 dir = FlatUnit(contact.point - root);
    // The probe runs flat at root height, so an edge touched below it is not caught unless
    // something climbable also stands there.
    if (!eng::Physics::Raycast(state.world(), root, dir, kWallProbeLength, climbable)) return;
  }
  // The ray may have hit another collider, so the touched object's own layer is tested too.
  if (!collision.gameObject || !climbable.Contains(collision.gameObject->layer())) return;
  // Stored before Change, so the direction into the wall is in place when the climb is entered.
  machine->customVectorForClimb = -contact.normal;
  const eng::Vec3 into = machine->customVectorForClimb;
  // The lean from vertical: an upright wall gives 0, a 45-degree slope 45, a floor 90. A zero
  // normal gives -90, which both limits reject.
  const float a = into.Magnitude() < 1e-15f ? -90 : eng::Vec3::Angle(into, eng::Vec3::up) - 90;
  if (std::fabs(a) < (nearVertical ? kNearVerticalAngle : kWallCatchAngle)) {
    Change(state, Catalogue(state, &StatesRef::climb));
  }
}

// Without a player or clip the returned state is empty; test it before hooking callbacks to it.
eng::AnimState Play(Locomotion& state, const eng::ClipTransition& clip) {
  eng::AnimationPlayer* player = state.animPlayer.Get();
  if (!player || !clip.HasClip()) return {};
  return player->Play(clip);
}

eng::AnimState PlayRandom(Locomotion& state, const std::vector<eng::ClipTransition>& clips) {
  if (clips.empty()) return {};
  const int index = RandomIndex(state, static_cast<int>(clips.size()));
  return Play(state, clips[static_cast<std::size_t>(index)]);
}

int RandomIndex(const Locomotion& state, int count) {
  // Returns without drawing, so the world's random sequence does not advance.
  if (count <= 1) return 0;
  return state.world().random().Range(0, count);
}

}  // namespace game::air

namespace game::air {
// Compares the object, not the visit: after the same state is entered again, a callback from the
// earlier visit passes too.
bool IsCurrent(const PlayerStateBase& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine && machine->GetCurrentState() == &state;
}
}  // namespace game::air

#include "platform/haptics/haptics.h"

namespace game::air {
void HapticTick(eng::World& world) {
  const UserData* save = SceneUserData(world);
  // Without save data the tick still plays; only a set vibrateOff silences it.
  if (save && save->vibrateOff) return;
  platform::Haptics::Device(world).PlayTransient(0.15f, 0.07f);
}
}  // namespace game::air
