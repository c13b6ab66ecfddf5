#pragma once
// What every airborne move shares: the steering, the speed caps, the turn, the wall catch and the
// gates to the special skill, the gadget, the air attack and the swing. The states pick the
// variants they use; the gates that need the combat hub pass when the hero has none.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/player/states/locomotion.h"
#include "game/player/states/required_list.h"

namespace game {

class CameraController;
class ICombatHub;
class SFXManager;

namespace air {

constexpr float kTurnRate = 100;         // degrees per second
constexpr float kWallCatchAngle = 60;    // surfaces within this of vertical are caught
constexpr float kNearVerticalAngle = 1;  // the air zip and the glide catch only these
constexpr float kWallProbeLength = 1;
constexpr float kLandingDrop = 10;  // a longer drop lands instead of walking on
constexpr float kGateDelay = 0.3f;  // the special and gadget wait this long after a jump

enum class Gate {
  Pass,     // not taken: the rule list goes on
  Changed,  // the state was changed
  Blocked,  // asked but refused: the rest of the list is skipped this frame
};

ICombatHub* Hub(const Locomotion& state);
CameraController* Camera(const Locomotion& state);
SFXManager* Sound(const Locomotion& state);

eng::Vec3 Flat(const eng::Vec3& v);
eng::Vec3 FlatUnit(const eng::Vec3& v);  // zero when too short to have a direction

// The special button in the air: the selected skill when it may start in the air.
Gate SpecialTest(Locomotion& state);
// The gadget button in the air: the selected gadget unless it is ground-only.
bool GadgetTest(Locomotion& state);
// The attack button in the air: the air-zip attack when it is pressed and the lock-on holds a
// target. Without the press nothing happens, however close an enemy is.
bool AttackTest(Locomotion& state, bool attackPressed);
// The swing button: the hero not above maxHeight and the energy paid, then lowGround when the
// ground lies close below, else openAir. A null lowGround skips the ground ray.
bool SwingRequest(Locomotion& state, float maxHeight, PlayerStateBase* lowGround,
                  PlayerStateBase* openAir);

// A continuous force along the camera-relative stick; the sideways input is clamped first and
// any deflection gives the full force.
void Steer(Locomotion& state, float clamp, float airControl);
// Scales the horizontal speed down to cap, keeping the vertical one.
void CapHorizontal(eng::Rigidbody& body, float cap);
// Turns the model toward the target by at most kTurnRate * dt degrees.
void Turn(eng::Transform& model, const eng::Quat& target, float dt);
// The cap a move raised to keep the speed it began with: the horizontal speed, if above the
// editor cap, up to limit.
float RaisedCap(float editorCap, const eng::Vec3& velocity, float limit);
// Climbs a caught wall. nearVertical: the air zip's and the glide's catch (no probe ray, walls
// within 1 degree of vertical only).
void WallCatch(Locomotion& state, const eng::Collision& collision, bool nearVertical);

// A clip drawn at random from the list; an empty list plays nothing.
eng::AnimState PlayRandom(Locomotion& state, const std::vector<eng::ClipTransition>& clips);
eng::AnimState Play(Locomotion& state, const eng::ClipTransition& clip);
// A uniform index in [0, count); 0 for an empty range.
int RandomIndex(const Locomotion& state, int count);

}  // namespace air
}  // namespace game

namespace game::air {
// Whether the state is the one running: a clip end or a tween completion that arrives after the
// state was left must not act for it.
bool IsCurrent(const PlayerStateBase& state);
}  // namespace game::air

namespace game::air {
// The short tick of a launch, unless the player switched vibration off.
void HapticTick(eng::World& world);
}  // namespace game::air
