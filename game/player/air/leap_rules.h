#pragma once
// What the jumps share: the take-off that cancels the vertical speed, the up and forward impulse,
// the clip picked by the editor's test index, and the late special gate of the climb.
#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/math/vec3.h"
#include "game/player/states/locomotion.h"
#include "game/player/states/required_list.h"

namespace game::air {

// No drag and no vertical speed: every jump starts its climb from level.
void TakeOff(Locomotion& state);
// upForce along the state's up axis, forwardForce along the camera's forward as flatten shapes it
// (Flat keeps its length, FlatUnit makes it a unit).
void LeapImpulse(Locomotion& state, float upForce, float forwardForce,
                 eng::Vec3 (*flatten)(const eng::Vec3&));
// The clip at testIndex when there is one, else one at random.
eng::AnimState PlayTestedOrRandom(Locomotion& state, const RequiredList<eng::ClipTransition>& clips,
                                  int testIndex);
// The special button once the gate delay has passed and the hero is off the ground; true when
// it was taken up (whatever the skill made of it), and the rest of the list waits a frame.
bool LateSpecial(Locomotion& state, bool specialPressed);

}  // namespace game::air
