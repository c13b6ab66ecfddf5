#pragma once
// The settings assets of data/assets/**.json. Each file holds one asset or an array of them:
//   { "type": "Game.CashItem", "name": "Cash100", "fields": { "amount": 100 } }
// SetDataDir scans the tree once and indexes every asset by name; an asset is created and filled
// at its first Load and the same instance is returned for the rest of the run, so run-time state
// survives scene loads. The index and the assets belong to the data set of the world named
// (shared by the worlds of one run).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/type_registry.h"

namespace eng {

class DataSet;
class LoadContext;
class World;

class Assets {
 public:
  // Builds the index of dataDir/assets in world's data set. Without errors the first bad file
  // throws DataError; with errors, each bad file adds its line there and is left out.
  static void SetDataDir(World& world, const std::filesystem::path& dataDir,
                         std::vector<std::string>* errors = nullptr);
  static void Reset(World& world);  // forgets the index and every loaded asset

  // The asset of that name if it is a T, loaded at the first call; nullptr with a warning when
  // there is none or it is of another type. Bad field data throws DataError.
  template <class T>
  static T* Load(const World& world, std::string_view name) {
    return dynamic_cast<T*>(Load(world, name, TypeRegistry::Of<T>()));
  }
  static Asset* Load(const World& world, std::string_view name, const TypeInfo& type);

  // Every asset that is a T, in file path order, then order within the file.
  template <class T>
  static std::vector<T*> LoadAll(const World& world) {
    std::vector<T*> out;
    for (Asset* a : LoadAll(world, TypeRegistry::Of<T>())) out.push_back(dynamic_cast<T*>(a));
    return out;
  }
  static std::vector<Asset*> LoadAll(const World& world, const TypeInfo& type);

  // Whether an asset of that name and type exists; loads nothing and logs nothing.
  static bool Exists(const World& world, std::string_view name, const TypeInfo& type);
  // For field references: the asset of ctx's data set, or a DataError in ctx's words.
  static Asset& Resolve(std::string_view name, const TypeInfo& type, const LoadContext& ctx);

  // Every indexed asset, in load-all order.
  static std::vector<std::string> Names(const World& world);
  static std::size_t IndexedCount(const World& world);
  static std::size_t LoadedCount(const World& world);
};

}  // namespace eng
