/*
 * Fills a dropdown from a list of spawn assets, then creates the chosen character on request.
 * Spawn finds a spot from the player and the camera, tests it for room and ground, reads the level
 * and the choice, and only then touches the asset. The dropdown's value is used directly as an
 * index into damagebleList, so the options must keep that list's order with none ahead of them.
 */
#include "game/foundation/devtools/spawner.h"

#include <charconv>
#include <string>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/raycast_hit.h"
#include "game/foundation/scene/live_player.h"

namespace game {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The hero is a component of the player's own library; its object is where the player stands.
const eng::Component* LivePlayerComponent(const eng::World& world) {
  // A null from FindLivePlayer stays null through the cast, so one test in Spawn covers both a
  // missing player and one that is no component.
  return dynamic_cast<const eng::Component*>(FindLivePlayer(world));
}

}  // namespace

void Spawner::Start() {
  eng::Dropdown* list = dropdown.Get();
  if (!list) {
    eng::Log::Warning("Spawner " + gameObject().name() + ": no dropdown to list characters in");
    return;
  }
  for (std::size_t i = 0; i < damagebleList.size(); ++i) {
    const ICharacterSpawnAsset* asset = damagebleList[i];
    if (!asset) {
      eng::Log::Warning("Spawner " + gameObject().name() + ": damagebleList[" + std::to_string(i) +
                        "] is empty");
    }
    // An empty entry still gets a blank option; leaving it out would shift each later option onto
    // the wrong asset.
    list->AddOption(asset ? asset->SpawnName() : std::string());
  }
}

eng::Vec3 Spawner::TargetAhead(const eng::Vec3& player, const eng::Vec3& cameraForward) {
  // Dropping the height shortens the heading: a forward of (0.6, -0.8, 0) becomes (0.6, 0, 0),
  // which puts the spot 3 m away instead of 5.
  const eng::Vec3 heading{cameraForward.x, 0, cameraForward.z};
  return player + heading * kDistanceAhead;
}

std::optional<int> Spawner::ParseLevel(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  // from_chars takes a minus sign but no plus, so a plus is removed here. "+5" reads as 5, while
  // "+-5" keeps its plus and is refused.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Stopping short of the end refuses text such as "12a", of which from_chars would accept the 12.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

ICharacterSpawnAsset* Spawner::Chosen() const {
  const eng::Dropdown* list = dropdown.Get();
  if (!list) return nullptr;
  const int index = list->value();
  if (index < 0 || static_cast<std::size_t>(index) >= damagebleList.size()) return nullptr;
  return damagebleList[static_cast<std::size_t>(index)];
}

eng::GameObject* Spawner::Spawn() {
  const eng::Component* player = LivePlayerComponent(world());
  const eng::Camera* camera = eng::Camera::main(world());
  if (!player || !camera) {
    eng::Log::Warning(player ? "Spawner: no main camera to look ahead with; nothing spawned"
                             : "Spawner: no player to spawn near; nothing spawned");
    return nullptr;
  }
  const eng::Vec3 target =
      TargetAhead(player->transform().position(), camera->transform().forward());
  // The lift is 0.6 and the radius 0.5, so the sphere's lowest point is 0.1 above the player's
  // height.
  const eng::Vec3 probe = target + eng::Vec3::up * kProbeLift;
  if (eng::Physics::CheckSphere(world(), probe, kClearance)) {
    eng::Log::Info("Spawner: the spot ahead is blocked; nothing spawned");
    return nullptr;
  }
  eng::RaycastHit ground;
  if (!eng::Physics::Raycast(world(), probe, eng::Vec3::down, ground)) {
    eng::Log::Info("Spawner: no ground below the spot ahead; nothing spawned");
    return nullptr;
  }
  // With no input field the text is empty, which ParseLevel refuses.
  const std::string text = level.Get() ? level->text() : std::string();
  const std::optional<int> newLevel = ParseLevel(text);
  if (!newLevel) {
    eng::Log::Error("Spawner: level \"" + text + "\" is not a whole number; nothing spawned");
    return nullptr;
  }
  ICharacterSpawnAsset* asset = Chosen();
  if (!asset) {
    eng::Log::Error("Spawner: no character for the chosen entry; nothing spawned");
    return nullptr;
  }
  // The asset keeps this level, so it is written after the last check that can give up, and before
  // the creation that uses it.
  asset->SetSpawnLevel(*newLevel);
  // The ray's hit point sets the height, so the character may stand higher or lower than the
  // player.
  return asset->SpawnCharacter(world(), ground.point, eng::Quat::identity);
}

}  // namespace game

SF_REGISTER(game::Spawner, "Game.Spawner", SF_BASES(eng::Component));
SF_OPERATIONS(game::Spawner, eng::Component, eng::op("Spawn", &game::Spawner::Spawn))
