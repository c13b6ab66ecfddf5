/*
 * Shared helpers through which the hero's reaction states reach the state machine, body, model,
 * input and animation. They go through the handles on the state and check them first, so a missing
 * part mostly means a neutral result: null, a zero vector, the present rotation or no action.
 * Directions are built from Flat and SafeNormalized, and a zero vector stands for "no direction",
 * which callers test for. Clip helpers are chained: Draw picks, PlayFromStart plays, AtClipEnd
 * hooks the follow-up.
 */
#include "game/player/reactions/reaction_rules.h"

#include <string>
#include <utility>

#include "engine/anim/animation_player.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/hero_root.h"
#include "game/player/states/combat_hub.h"
#include "game/player/states/state_machine_controller.h"
#include "game/player/states/states_ref.h"

namespace game::reaction {

bool IsCurrent(const PlayerStateBase& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine && machine->GetCurrentState() == &state;
}

ICombatHub* Hub(const PlayerStateBase& state) {
  const StateMachineController* machine = state.fsm.Get();
  return machine ? machine->CombatHub() : nullptr;
}

// False without a state machine; otherwise the machine's own answer to the change.
bool Change(PlayerStateBase& from, PlayerStateBase* to) {
  StateMachineController* machine = from.fsm.Get();
  return machine && machine->ChangeState(to);
}

PlayerStateBase* CombatIdle(const PlayerStateBase& state) {
  ICombatHub* hub = Hub(state);
  return hub ? hub->IdleState() : nullptr;
}

eng::Vec3 Flat(const eng::Vec3& v) { return {v.x, 0, v.z}; }

eng::Vec3 SafeNormalized(const eng::Vec3& v) {
  const float m = v.Magnitude();
  // Vectors no longer than kTiny become zero instead of being divided by a length near 0.
  return m > kTiny ? v * (1 / m) : eng::Vec3{};
}

eng::Quat FlatLook(const eng::Vec3& dir) {
  // Height is dropped before normalizing: (3, 5, 4) becomes (0.6, 0, 0.8). A direction straight up
  // or down leaves nothing, hence the identity below.
  const eng::Vec3 flat = SafeNormalized(Flat(dir));
  if (flat.SqrMagnitude() == 0) return eng::Quat::Identity();
  return eng::Quat::LookRotation(flat).Normalized();
}

eng::Transform* Root(const PlayerStateBase& state) {
  StateMachineController* machine = state.fsm.Get();
  return machine ? &machine->transform() : nullptr;
}

eng::Vec3 TowardAttacker(const PlayerStateBase& state, const HitInfo* hit) {
  const eng::Transform* source = hit ? hit->source.Get() : nullptr;
  const eng::Transform* root = Root(state);
  if (!source || !root) return {};
  // The source is lifted by kRootAboveFeet to match the hero's root, so on level ground the
  // direction has no vertical part. With a lift of 1, a source at (3, 0, 4) and a root at (0, 1,
  // 0) give (0.6, 0, 0.8).
  return SafeNormalized(source->position() + eng::Vec3{0, kRootAboveFeet, 0} - root->position());
}

void PushAway(PlayerStateBase& state, const HitInfo* hit, float strength) {
  eng::Rigidbody* body = state.rb.Get();
  const eng::Vec3 u = TowardAttacker(state, hit);
  // The minus sign turns the direction toward the attacker into a push away: (0.6, 0, 0.8) at
  // strength 5 becomes an impulse of (-3, 0, -4).
  if (body && u.SqrMagnitude() > 0) body->AddForce(u * -strength, eng::ForceMode::Impulse);
}

eng::Quat FacingAttacker(const PlayerStateBase& state, const HitInfo* hit) {
  const eng::Transform* source = hit ? hit->source.Get() : nullptr;
  const eng::Transform* root = Root(state);
  const eng::Transform* shown = state.model.Get();
  const eng::Quat keep = shown ? shown->rotation() : eng::Quat::Identity();
  if (!source || !root) return keep;
  const eng::Vec3 flat = Flat(source->position() - root->position());
  // An attacker directly above or below gives no heading, so the model keeps its rotation.
  return flat.Magnitude() > kTiny ? FlatLook(flat) : keep;
}

void SetInputDisabled(const eng::World& world, bool disabled) {
  if (InputManager* input = InputManager::instance(world)) input->disableInput = disabled;
}

void SetRootLayer(PlayerStateBase& state, const char* layerName) {
  eng::Transform* root = Root(state);
  if (!root) return;
  const int layer = eng::Layers::NameToLayer(root->world(), layerName);
  // An unknown name leaves the root on its present layer.
  if (layer < 0) {
    eng::Log::Warning(std::string("No physics layer named \"") + layerName + "\"");
    return;
  }
  root->gameObject().SetLayer(layer);
}

void SetVelocity(PlayerStateBase& state, const eng::Vec3& velocity) {
  if (eng::Rigidbody* body = state.rb.Get()) body->SetVelocity(velocity);
}

eng::AnimState Play(PlayerStateBase& state, const eng::ClipTransition& clip) {
  eng::AnimationPlayer* player = state.animPlayer.Get();
  if (!player || !clip.HasClip()) return {};
  return player->Play(clip);
}

eng::AnimState PlayFromStart(PlayerStateBase& state, const eng::ClipTransition& clip) {
  eng::AnimState played = Play(state, clip);
  played.SetNormalizedTime(0);
  return played;
}

void AtClipEnd(eng::AnimState& played, std::function<void()> handOver) {
  if (played) {
    played.SetEndCallback(std::move(handOver));
  } else {
    // With nothing playing, the hand-over runs before this call returns, so callers must have
    // finished their own setup by then.
    handOver();
  }
}

const eng::ClipTransition* Draw(PlayerStateBase& state,
                                const std::vector<eng::ClipTransition>& clips) {
  if (clips.empty()) return nullptr;
  const int count = static_cast<int>(clips.size());
  // A single clip is taken without drawing a random number. The pointer returned refers into the
  // caller's list and holds only while that list is unchanged.
  const int i = count > 1 ? state.world().random().Range(0, count) : 0;
  return &clips[static_cast<std::size_t>(i)];
}

}  // namespace game::reaction
