/*
 * Builds live characters from an asset's settings. CreateObject makes an object from the template,
 * names it, puts it on its physics layer and has Fill copy the stats; SpawnCharacter does the same
 * but returns the object. A caller gets either a finished character or null, and an object that
 * fails a check after being created is destroyed again.
 */
#include "game/player/player/damageble_so.h"

#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/enum_registry.h"
#include "engine/data/load_context.h"
#include "engine/data/templates.h"
#include "game/player/damage/damageble.h"

namespace game {

namespace {

// Any value other than Enemy gives the player's layer.
std::string_view LayerName(DamagebleLayers layer) {
  return layer == DamagebleLayers::Enemy ? "Enemy" : "Player";
}

}  // namespace

void DamagebleSO::OnLoaded(const eng::LoadContext& ctx) {
  // A missing layer would put every created character on Default without a word. The layer
  // names are those of the data set the asset loaded into.
  if (ctx.Data().layers().NameToLayer(LayerName(layer)) < 0) {
    // Loading goes on after this. CreateObject looks the layer up again and, if it is still
    // missing, leaves the object's layer unchanged.
    eng::Log::Error("DamagebleSO " + name() + ": no physics layer named " +
                    std::string(LayerName(layer)));
  }
}

Damageble* DamagebleSO::CreateObject(eng::World& world, const eng::Vec3& position,
                                     const eng::Quat& rotation) {
  if (!objectPrefab) {
    eng::Log::Error("DamagebleSO " + name() + ": no objectPrefab to create");
    return nullptr;
  }
  eng::GameObject* object = eng::Templates::Instantiate(world, objectPrefab, position, rotation);
  if (!object) return nullptr;
  auto* character = object->GetComponent<Damageble>();
  if (!character) {
    eng::Log::Error("DamagebleSO " + name() + ": template " + objectPrefab.name() +
                    " has no Damageble on its root");
    // The object is already in the world by now, so returning without this would leave a stray one
    // behind.
    object->world().Destroy(*object);
    return nullptr;
  }
  // An empty objectName keeps the name the object was created with.
  if (!objectName.empty()) object->SetName(objectName);
  const int physicsLayer = eng::Layers::NameToLayer(object->world(), LayerName(layer));
  if (physicsLayer >= 0) object->SetLayer(physicsLayer);
  if (!Fill(*character)) {
    object->world().Destroy(*object);
    return nullptr;
  }
  return character;
}

eng::GameObject* DamagebleSO::SpawnCharacter(eng::World& world, const eng::Vec3& position,
                                             const eng::Quat& rotation) {
  Damageble* character = CreateObject(world, position, rotation);
  return character ? &character->gameObject() : nullptr;
}

// Runs after the template was instantiated, so the asset's values replace those the template
// carries. A false result would make CreateObject destroy the object and return null.
bool DamagebleSO::Fill(Damageble& character) {
  character.level = level;
  character.baseHealth = baseHealth;
  character.baseDamage = baseDamage;
  character.overrideHealth = overrideHealth;
  character.overrideDamage = overrideDamage;
  character.healthLvlUp = healthLvUp;
  character.damageLvlUp = damageLvUp;
  character.groupID = groupID;
  return true;
}

}  // namespace game

SF_REGISTER_ENUM(game::DamagebleLayers, "Game.DamagebleLayers", Player, Enemy);
SF_REGISTER(game::DamagebleSO, "Game.DamagebleSO", SF_BASES(eng::Asset));
