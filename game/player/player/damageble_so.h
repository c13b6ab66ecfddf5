#pragma once
// A character's spawn data: the object template to create and the stats it starts with. The
// asset keeps a level written into it for the rest of the run (the developer spawner does that).
#include <string>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"
#include "engine/data/template_ref.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"
#include "game/foundation/devtools/character_spawn_asset.h"

namespace game {

class Damageble;

// The value's name is the physics layer a created character is put on.
enum class DamagebleLayers { Player = 0, Enemy = 1 };

class DamagebleSO : public eng::Asset, public ICharacterSpawnAsset {
  SF_TYPE(DamagebleSO)

  std::string objectName;
  int level = 0;
  int baseHealth = 1;
  int baseDamage = 1;
  int overrideHealth = 0;
  int overrideDamage = 0;
  float healthLvUp = 1;
  float damageLvUp = 1;
  int groupID = 0;
  DamagebleLayers layer = DamagebleLayers::Player;
  eng::TemplateRef objectPrefab;  // the character to copy

  template <class V>
  void Fields(V& v) {
    v("objectName", objectName);
    v("level", level);
    v("baseHealth", baseHealth);
    v("baseDamage", baseDamage);
    v("overrideHealth", overrideHealth);
    v("overrideDamage", overrideDamage);
    v("healthLvUp", healthLvUp);
    v("damageLvUp", damageLvUp);
    v("groupID", groupID);
    v("layer", layer);
    v("objectPrefab", objectPrefab);
  }

  // Creates the template in world at the pose and fills its Damageble before the first frame, so
  // the stats it computes there see these values. Null, with an error naming the asset, when the
  // template is missing or its root carries no Damageble of the asset's kind (that object is
  // destroyed again).
  virtual Damageble* CreateObject(eng::World& world, const eng::Vec3& position,
                                  const eng::Quat& rotation);

  void OnLoaded(const eng::LoadContext& ctx) override;

  // The developer spawner's view: the asset's name and level, and a character made as above.
  const std::string& SpawnName() const override { return name(); }
  int SpawnLevel() const override { return level; }
  void SetSpawnLevel(int newLevel) override { level = newLevel; }
  eng::GameObject* SpawnCharacter(eng::World& world, const eng::Vec3& position,
                                  const eng::Quat& rotation) override;

 protected:
  // Copies the asset's values onto the character; kinds of asset copy theirs on top. False, with
  // an error naming the asset, when the character is not of the kind the asset makes.
  virtual bool Fill(Damageble& character);
};

}  // namespace game
