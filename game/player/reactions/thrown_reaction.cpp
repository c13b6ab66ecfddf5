/*
 * Shared physics and facing for reactions that throw the hero. Throw stops the body, pushes it
 * away and fixes a target rotation; UpdateState then turns the model toward that target while
 * FixedUpdateState adds the extra pull. GetUp gives back input and the player layer, but leaves
 * the drag as Throw set it.
 */
#include "game/player/reactions/thrown_reaction.h"

#include <algorithm>

#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/player/reactions/reaction_rules.h"

namespace game {

void ThrownReaction::Throw() {
  eng::Rigidbody* body = rb.Get();
  if (body) {
    // Old speed goes first, so the throw does not depend on how the hero was moving.
    body->SetVelocity({});
    body->SetDrag(kDownDrag);
  }
  reaction::PushAway(*this, hitInfo.get(), kThrowStrength);
  reaction::SetInputDisabled(world(), true);
  reaction::SetRootLayer(*this, reaction::kDownLayer);
  rotation = reaction::FacingAttacker(*this, hitInfo.get());
}

void ThrownReaction::GetUp() {
  reaction::SetInputDisabled(world(), false);
  reaction::SetRootLayer(*this, reaction::kPlayerLayer);
}

void ThrownReaction::UpdateState() {
  HitReactionState::UpdateState();
  if (eng::Transform* shown = model.Get()) {
    // A 0.02 s frame closes 0.2 of the remaining gap; the cap stops frames over 0.1 s from
    // overshooting.
    const float t = std::min(eng::Time::deltaTime(world()) * kTurnRate, 1.0f);
    shown->SetRotation(eng::Quat::Lerp(shown->rotation(), rotation, t));
  }
}

void ThrownReaction::FixedUpdateState() { ApplyGravity(); }

void ThrownReaction::ApplyGravity() {
  if (eng::Rigidbody* body = rb.Get()) {
    body->AddForce(transform().up() * -gravity, eng::ForceMode::Acceleration);
  }
}

}  // namespace game

SF_REGISTER(game::ThrownReaction, "Game.ThrownReaction", SF_BASES(game::HitReactionState));
