/*
 * Gives a test a throwaway folder for settings assets and counts objects by name across a world.
 * An AssetDir creates its folder with an "assets" subfolder on construction; tests call Write for
 * each file and then Use, which hands the root, not "assets", to the engine. The counting half
 * walks each loaded scene from its roots down through the transforms.
 */
#include "tests/sdk/core/test_support.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/data/assets.h"

SF_REGISTER(quarlo::test::PlainAdService, "Tests.PlainAdService", SF_BASES(),
            SF_INTERFACES(quarlo::IAdService));
SF_REGISTER(quarlo::test::AdServiceComponent, "Tests.AdServiceComponent", SF_BASES(eng::Component),
            SF_INTERFACES(quarlo::IAdService));

namespace quarlo::test {
namespace {

int CountInTree(const eng::GameObject& object, const std::string& name) {
  int n = object.name() == name ? 1 : 0;
  for (const eng::Transform* child : object.transform().children()) {
    n += CountInTree(child->gameObject(), name);
  }
  return n;
}

}  // namespace

AssetDir::AssetDir() {
  // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable string
  // that already holds the full path.
  std::string pattern = (std::filesystem::temp_directory_path() / "sf-sdk-XXXXXX").string();
  if (::mkdtemp(pattern.data())) root_ = pattern;
  std::filesystem::create_directories(root_ / "assets");
}

AssetDir::~AssetDir() {
  // The error_code overload reports failure without throwing, which a destructor must not do.
  std::error_code ignored;
  std::filesystem::remove_all(root_, ignored);
}

void AssetDir::Write(const std::string& relativePath, const std::string& json) {
  const std::filesystem::path file = root_ / "assets" / relativePath;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file) << json;
}

void AssetDir::Use(eng::World& world) { eng::Assets::SetDataDir(world, root_); }

int CountObjectsNamed(const eng::World& world, const std::string& name) {
  int n = 0;
  for (const auto& scene : world.scenes()) {
    if (!scene->isLoaded()) continue;
    for (const eng::GameObject* root : scene->roots()) n += CountInTree(*root, name);
  }
  return n;
}

}  // namespace quarlo::test
