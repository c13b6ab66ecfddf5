#pragma once
// Object trees written in JSON the way scene and template files write them, built into a test's
// world. Header-only: only tests that link the data layer include it.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/object_tree_builder.h"

namespace eng::test {

// Builds the tree, resolves its references and wakes it (Awake and OnEnable have run on return).
inline GameObject& BuildTree(World& world, const std::string& json,
                             const std::string& file = "test.json") {
  ObjectTreeBuilder builder(world, file);
  GameObject& root = builder.BuildRoot(nlohmann::json::parse(json), nullptr, "root");
  builder.Finish();
  world.AwakeTree(root);
  return root;
}

// The error line a bad tree fails with, or "(no error)".
inline std::string BuildTreeError(World& world, const std::string& json,
                                  const std::string& file = "test.json") {
  try {
    BuildTree(world, json, file);
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no error)";
}

}  // namespace eng::test
