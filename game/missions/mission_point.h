#pragma once
// What the trigger points of the run missions share: reacting to the hero only (the object
// tagged "Player"), and putting their own marker away once reached.
namespace eng {
class Collider;
class GameObject;
}  // namespace eng

namespace game {

inline constexpr const char* kPlayerTag = "Player";

bool IsHero(const eng::Collider& other);
// The off-screen indicator target on the point or below it, disabled.
void DisableIndicator(eng::GameObject& point);
// The object of the first particle effect on the point or below it, switched off.
void HideFirstParticles(eng::GameObject& point);

}  // namespace game
