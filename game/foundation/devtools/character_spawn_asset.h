#pragma once
// A character the developer spawner can put into the scene: the spawn data asset of a hero or an
// enemy, from libraries built on this one. The asset keeps a level written into it for the rest
// of the run; creating uses that level.
//
// In data a field of this kind names the asset like any other ({"asset": "Thug"}); an asset of
// a kind that cannot spawn a character is refused when the data loads.
#include <string>

#include "engine/data/asset.h"
#include "engine/data/asset_codec.h"
#include "engine/data/register_type.h"
#include "engine/math/quat.h"
#include "engine/math/vec3.h"

namespace eng {
class GameObject;
class World;
}  // namespace eng

namespace game {

class ICharacterSpawnAsset {
 public:
  // The asset's own name, as the spawner lists it.
  virtual const std::string& SpawnName() const = 0;
  virtual int SpawnLevel() const = 0;
  virtual void SetSpawnLevel(int level) = 0;
  // Creates the character in world at the pose with the asset's settings, ready before its first
  // frame; null when nothing could be created (the asset says why).
  virtual eng::GameObject* SpawnCharacter(eng::World& world, const eng::Vec3& position,
                                          const eng::Quat& rotation) = 0;

 protected:
  ~ICharacterSpawnAsset() = default;
};

}  // namespace game

namespace eng {

template <>
struct FieldCodec<game::ICharacterSpawnAsset*> {
  static void Read(const nlohmann::json& j, game::ICharacterSpawnAsset*& v, LoadContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return;
    }
    Asset& asset = codec::ResolveAsset(j, TypeRegistry::Of<Asset>(), ctx);
    v = dynamic_cast<game::ICharacterSpawnAsset*>(&asset);
    if (!v) ctx.Fail("asset \"" + asset.name() + "\" is no character spawn data");
  }
  static void Write(const game::ICharacterSpawnAsset* v, std::string& out) {
    codec::WriteAssetReference(dynamic_cast<const Asset*>(v), out);
  }
};

}  // namespace eng
