/*
 * Switches collisions between the hero's layer and the props off for a flight and decides when
 * they come back. BeginFlight sets the pending flag and enables the component; LateUpdate then
 * checks the machine's current and layer states each frame. A swing takes the duty over, while any
 * state that EndsFlight accepts restores collisions. Once nothing is pending the component
 * disables itself, so it costs no updates between flights.
 */
#include "game/player/skills/props_collision_guard.h"

#include "engine/core/game_object.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/physics.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/grab_victim_state.h"
#include "game/player/states/hit_reaction_state.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"
#include "game/player/states/water_entry_state.h"

namespace game {

PropsCollisionGuard& PropsCollisionGuard::Of(StateMachineController& machine) {
  // An existing guard is reused, since a second one would have its own pending flag and know
  // nothing of the first one's flight.
  if (PropsCollisionGuard* guard = machine.GetComponent<PropsCollisionGuard>()) return *guard;
  return machine.gameObject().AddComponent<PropsCollisionGuard>();
}

// Nothing to watch until a launch.
void PropsCollisionGuard::Awake() { SetEnabled(pending_); }

void PropsCollisionGuard::BeginFlight() {
  SetPropsCollision(false);
  pending_ = true;
  SetEnabled(true);
}

void PropsCollisionGuard::RestorePropsCollision() {
  // Without a pending flight this does nothing, so callers may call it at any time and cannot undo
  // a switch that a swing now owns.
  if (!pending_) return;
  pending_ = false;
  SetPropsCollision(true);
  SetEnabled(false);
}

void PropsCollisionGuard::LateUpdate() {
  const StateMachineController* machine = GetComponent<StateMachineController>();
  if (!pending_ || !machine) {
    SetEnabled(false);
    return;
  }
  const StatesRef* states = machine->stateRef.Get();
  const PlayerStateBase* current = machine->GetCurrentState();
  if (states && current &&
      (current == states->swing.Get() || current == states->swingFromGround.Get() ||
       current == states->swingFromReverse.Get())) {
    // The swing owns the switch now and turns collisions back on when it ends.
    pending_ = false;
    SetEnabled(false);
    return;
  }
  // The layer state counts too, because a layered flinch ends the flight without changing the
  // current state.
  if (EndsFlight(*machine, current) || EndsFlight(*machine, machine->layerState.Get())) {
    RestorePropsCollision();
  }
}

bool PropsCollisionGuard::EndsFlight(const StateMachineController& machine,
                                     const PlayerStateBase* state) const {
  if (!state) return false;
  // These casts match whole families, so a new hit reaction, water entry or grab state ends a
  // flight without being listed below.
  if (dynamic_cast<const HitReactionState*>(state) || dynamic_cast<const WaterEntryState*>(state) ||
      dynamic_cast<const GrabVictimState*>(state)) {
    return true;
  }
  const StatesRef* s = machine.stateRef.Get();
  if (!s) return false;
  const PlayerStateBase* ending[] = {
      s->land.Get(),        s->landFallDam.Get(),  s->groundTrick.Get(), s->climb.Get(),
      s->skitterIdle.Get(), s->walk.Get(),         s->stop.Get(),        s->staggerLayered.Get(),
      s->carAction.Get(),   s->zavozCutscene.Get()};
  for (const PlayerStateBase* e : ending) {
    // An unset reference is skipped and matches nothing.
    if (e && e == state) return true;
  }
  ICombatHub* hub = machine.CombatHub();
  return hub && state == hub->IdleStateLow();
}

void PropsCollisionGuard::SetPropsCollision(bool collide) const {
  const int props = eng::LayerMask::NameToLayer(world(), "Props");
  if (props < 0) return;
  // The engine call takes an ignore flag, hence the negation: collide false passes true.
  eng::Physics::IgnoreLayerCollision(world(), gameObject().layer(), props, !collide);
}

}  // namespace game

SF_REGISTER(game::PropsCollisionGuard, "Game.PropsCollisionGuard", SF_BASES(eng::Component));
SF_OPERATIONS(game::PropsCollisionGuard, eng::Component,
              eng::op("RestorePropsCollision", &game::PropsCollisionGuard::RestorePropsCollision))
