/*
 * Keeps a customer turned towards the hero from a looping routine, and lets Eat make the same turn
 * at once. The hero is looked up a single time before the loop; while player is empty, FaceHero
 * does nothing.
 */
#include "game/missions/shipping_npc.h"

#include "engine/anim/animation_player.h"
#include "engine/math/quat.h"
#include "engine/tween/tween.h"
#include "game/player/player/player_manager.h"
#include "game/player/player/player_spawner.h"

namespace game {

void ShippingNPC::Start() { StartRoutine(WatchHero()); }

eng::Routine ShippingNPC::WatchHero() {
  if (PlayerManager* hero = ScenePlayer(world())) player = &hero->transform();
  for (;;) {
    co_await eng::Seconds{kLookEvery};
    FaceHero();
  }
}

void ShippingNPC::FaceHero() {
  const eng::Transform* hero = player.Get();
  if (!hero) return;
  eng::Vec3 look = hero->position() - transform().position();
  // Height is dropped so the customer turns upright instead of tilting.
  look.y = 0;
  // With no horizontal distance there is no direction to face; the limit is squared, so it means
  // 0.001 units.
  if (look.SqrMagnitude() < 1e-6f) return;
  eng::Tween::Rotate(transform(), eng::Quat::LookRotation(look), kTurnSeconds);
}

void ShippingNPC::Eat() {
  if (eng::GameObject* food = hotDawg.Get()) food->SetActive(true);
  FaceHero();
  if (auto* animation = GetComponentInChildren<eng::AnimationPlayer>()) animation->Play(eatAnim);
}

}  // namespace game

SF_REGISTER(game::ShippingNPC, "Game.ShippingNPC", SF_BASES(eng::Component));
