/*
 * Holds the steps the leaping states share, acting on the state passed in and its body. TakeOff
 * belongs before LeapImpulse, since it overwrites the vertical velocity.
 */
#include "game/player/air/leap_rules.h"

#include "game/player/air/air_rules.h"

namespace game::air {

void TakeOff(Locomotion& state) {
  eng::Rigidbody* body = state.rb.Get();
  if (!body) return;
  body->SetDrag(0);
  const eng::Vec3 v = body->velocity();
  // Horizontal speed is kept: (10, -20, 5) becomes (10, 0, 5), so an earlier fall takes nothing
  // from the up impulse.
  body->SetVelocity({v.x, 0, v.z});
}

void LeapImpulse(Locomotion& state, float upForce, float forwardForce,
                 eng::Vec3 (*flatten)(const eng::Vec3&)) {
  eng::Rigidbody* body = state.rb.Get();
  if (!body) return;
  body->AddForce(state.transform().up() * upForce, eng::ForceMode::Impulse);
  // Without an orientation there is no forward to push along, and the leap goes up only.
  if (const eng::Transform* view = state.orientation.Get()) {
    body->AddForce(flatten(view->forward()) * forwardForce, eng::ForceMode::Impulse);
  }
}

eng::AnimState PlayTestedOrRandom(Locomotion& state, const RequiredList<eng::ClipTransition>& clips,
                                  int testIndex) {
  if (const eng::ClipTransition* chosen = clips.At(testIndex)) return Play(state, *chosen);
  return PlayRandom(state, clips.items);
}

bool LateSpecial(Locomotion& state, bool specialPressed) {
  // The delay is exclusive: a press at exactly kGateDelay is still refused.
  if (!specialPressed || state.elapsedTime <= kGateDelay || state.grounded) return false;
  SpecialTest(state);
  return true;
}

}  // namespace game::air
