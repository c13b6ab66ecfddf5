#pragma once
// What the hit reactions and the grab holds share: the hand-over guards, the clip draws, the push
// away from an attacker, the input lock and the physics layer of a hero that is down.
#include <functional>
#include <vector>

#include "engine/anim/anim_state.h"
#include "engine/anim/clip_transition.h"
#include "engine/core/transform.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/player/damage/hit_info.h"
#include "game/player/states/player_state_base.h"

namespace game {

class ICombatHub;

namespace reaction {

constexpr float kTiny = 1e-5f;
constexpr char kDownLayer[] = "NoPhysicInteractions";
constexpr char kPlayerLayer[] = "Player";

// Whether the state is the one running: a clip end or a tween completion that arrives after the
// state was left must not act for it.
bool IsCurrent(const PlayerStateBase& state);
ICombatHub* Hub(const PlayerStateBase& state);
// Hands over from the state; false when there is no controller.
bool Change(PlayerStateBase& from, PlayerStateBase* to);
// The fighting stance of the combat hub that a reaction gets up into.
PlayerStateBase* CombatIdle(const PlayerStateBase& state);

eng::Vec3 Flat(const eng::Vec3& v);
// Zero when the vector is too short to have a direction.
eng::Vec3 SafeNormalized(const eng::Vec3& v);
// The flat look rotation along dir; the identity when dir has no horizontal part.
eng::Quat FlatLook(const eng::Vec3& dir);

// The player root, where pushes start from; null without a controller.
eng::Transform* Root(const PlayerStateBase& state);
// The unit direction from the hero toward a point 1 m above the attacker; zero when the hit has
// no live source or the two coincide.
eng::Vec3 TowardAttacker(const PlayerStateBase& state, const HitInfo* hit);
// An impulse of `strength` away from the attacker, along TowardAttacker.
void PushAway(PlayerStateBase& state, const HitInfo* hit, float strength);
// The flat facing toward the attacker; the model's own rotation without a live source.
eng::Quat FacingAttacker(const PlayerStateBase& state, const HitInfo* hit);

void SetInputDisabled(const eng::World& world, bool disabled);
// Puts the player root's object on the named layer; an unknown name is reported once per call.
void SetRootLayer(PlayerStateBase& state, const char* layerName);
void SetVelocity(PlayerStateBase& state, const eng::Vec3& velocity);

eng::AnimState Play(PlayerStateBase& state, const eng::ClipTransition& clip);
// The clip played from its start, whatever the transition says about continuing.
eng::AnimState PlayFromStart(PlayerStateBase& state, const eng::ClipTransition& clip);
// The reaction's hand-over at the end of the clip it plays; at once when nothing plays, as there
// is nothing to wait for.
void AtClipEnd(eng::AnimState& played, std::function<void()> handOver);
// A uniform draw from the world's generator; an empty list plays nothing.
const eng::ClipTransition* Draw(PlayerStateBase& state,
                                const std::vector<eng::ClipTransition>& clips);

}  // namespace reaction
}  // namespace game
