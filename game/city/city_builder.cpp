#include "game/city/city_builder.h"

#include <chrono>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/data/data_error.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_system.h"
#include "game/city/city_layers.h"
#include "game/city/city_nav.h"
#include "game/city/city_paths.h"
#include "game/city/city_scene.h"

SF_REGISTER(game::CityBuilder, "Game.CityBuilder", SF_BASES(eng::Component));

namespace game {

void CityBuilder::Awake() {
  const auto start = std::chrono::steady_clock::now();
  std::unique_ptr<CityData> city;
  CityLayers layers;
  try {
    city = std::make_unique<CityData>(CityData::Load(CityPaths::DataDir(world()) / cityFile));
    layers = CityLayers::Resolve(world());
  } catch (const eng::DataError& e) {
    // Without its city the scene has no ground: the hero would fall for ever. The program stops
    // on this line instead.
    throw eng::DataError(std::string("CityBuilder on \"") + gameObject().name() +
                         "\": " + e.what());
  }
  CheckPlacement();
  BuildCityScene(*city, layers, gameObject());
  const std::filesystem::path cache =
      navCacheFile.empty() ? std::filesystem::path() : CityPaths::CacheDir(world()) / navCacheFile;
  navHash_ = InstallCityNavMesh(world(), *city, cache);
  city_ = std::move(city);
  const auto ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start);
  eng::Log::Info("city built in " + std::to_string(static_cast<int>(ms.count())) + " ms");
}

void CityBuilder::OnDestroy() {
  if (navHash_ == 0) return;
  eng::NavSystem* nav = eng::NavSystem::For(world());
  if (nav && nav->mesh().IsBuilt() && nav->mesh().buildHash() == navHash_) {
    nav->SetMesh(eng::NavMesh());
  }
}

// The navigation mesh is baked from the data's own coordinates; objects placed below a moved
// root would no longer stand where agents think they do.
void CityBuilder::CheckPlacement() const {
  const eng::Transform& t = transform();
  if (t.position() != eng::Vec3::zero || t.rotation() != eng::Quat::identity ||
      t.lossyScale() != eng::Vec3::one) {
    eng::Log::Warning("CityBuilder on \"" + gameObject().name() +
                      "\": the object is moved, turned or scaled; the city's objects follow it "
                      "but its navigation mesh does not");
  }
}

}  // namespace game
