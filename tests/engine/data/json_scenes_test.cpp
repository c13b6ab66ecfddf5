/*
 * Writes small scene files to a temporary directory and checks that a world builds its scenes from
 * them. scenes/build.json gives the order: a name's position in that list is the index passed to
 * LoadScene, and the name leads to a file beside the list. The tests ask for a load and then call
 * Step(), which is where a bad scene throws. Bad lists are tested on ReadBuildList directly.
 */
#include "engine/data/json_scenes.h"

#include <gtest/gtest.h>

#include "engine/data/data_error.h"
#include "tests/engine/data/test_types.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class JsonScenesTest : public WorldFixture {
 protected:
  void SetUp() override {
    dir.Write("scenes/build.json", R"(["boot", "city"])");
    // Loader refers to "cam" before the object with that id appears in the file, so the reference
    // can be bound only once the later object is known.
    dir.Write("scenes/boot.json", R"({"objects": [
      {"name": "Loader", "components": [{"type": "Test.Beacon",
                                         "fields": {"target": {"object": "cam"}}}]},
      {"name": "Camera", "id": "cam", "position": [0, 1, -10]}
    ]})");
    dir.Write("scenes/city.json", R"({"objects": [{"name": "City",
      "children": [{"name": "Tower 3", "components": [{"type": "Test.Beacon"}]}]}]})");
  }

  std::string BuildListError() {
    try {
      ReadBuildList(dir.path());
    } catch (const DataError& e) {
      return e.what();
    }
    return "(no error)";
  }

  TempDataDir dir;
};

TEST_F(JsonScenesTest, TheWorldBuildsScenesFromTheirFiles) {
  InstallJsonScenes(world(), dir.path());
  EXPECT_EQ(world().sceneCount(), 2);
  world().LoadScene(0);
  Step();
  GameObject* loader = world().Find("Loader");
  GameObject* camera = world().Find("Camera");
  ASSERT_NE(loader, nullptr);
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 1, -10}));
  auto* beacon = loader->GetComponent<Beacon>();
  ASSERT_NE(beacon, nullptr);
  EXPECT_EQ(beacon->target.Get(), camera);
  EXPECT_EQ(beacon->awakeCalls, 1);
  EXPECT_EQ(beacon->startCalls, 1);
  EXPECT_EQ(world().activeScene().name(), "boot");

  world().LoadScene(1);
  Step();
  // Loading by index replaces the scene before it, so nothing of "boot" may still be found.
  EXPECT_EQ(world().Find("Loader"), nullptr);
  GameObject* tower = world().Find("/City/Tower 3");
  ASSERT_NE(tower, nullptr);
  EXPECT_EQ(tower->GetComponent<Beacon>()->awakeCalls, 1);
}

TEST_F(JsonScenesTest, ASceneReadsItsFileAgainAtEachLoad) {
  InstallJsonScenes(world(), dir.path());
  world().LoadScene(1);
  Step();
  // The file changes between two loads of the same index, with no second InstallJsonScenes, so
  // content kept from the first load would still show City.
  dir.Write("scenes/city.json", R"({"objects": [{"name": "Rebuilt"}]})");
  world().LoadScene(1);
  Step();
  EXPECT_NE(world().Find("Rebuilt"), nullptr);
  EXPECT_EQ(world().Find("City"), nullptr);
}

TEST_F(JsonScenesTest, BadSceneDataIsADataErrorNamingTheFile) {
  dir.Write("scenes/city.json", R"({"objects": [{"name": "City",
      "children": [{"name": "Tower 3", "components": [{"type": "Test.Beacon",
                                                       "fields": {"strength": "big"}}]}]}]})");
  InstallJsonScenes(world(), dir.path());
  // LoadScene stands outside the try block: the bad field must surface from Step(), and an
  // exception here or from the install would fail the test.
  world().LoadScene(1);
  try {
    Step();
    ADD_FAILURE() << "the bad scene loaded";
  } catch (const DataError& e) {
    EXPECT_EQ(e.what(), dir.Display("scenes/city.json") +
                            ": object \"City/Tower 3\" component \"Test.Beacon\" field "
                            "\"strength\": expected an integer, got \"big\"");
  }
}

TEST_F(JsonScenesTest, BadBuildListsAreRefused) {
  const std::string list = dir.Display("scenes/build.json");
  struct Case {
    const char* text;
    std::string error;
  };
  // The path in the last row leads to the existing boot.json, so it is refused for its form and
  // not for a missing file. In the rows that fail at build index 1 the first entry is valid, as
  // the index counts from 0.
  const Case cases[] = {
      {R"({"scenes": ["boot"]})",
       ": expected a non-empty array of scene names, got {\"scenes\":[\"boot\"]}"},
      {"[]", ": expected a non-empty array of scene names, got []"},
      {R"(["boot", 1])", ": build index 1: expected a scene name, got 1"},
      {R"(["boot", "town"])", ": build index 1: no scene file " + dir.Display("scenes/town.json")},
      {R"(["../scenes/boot"])", ": build index 0: \"../scenes/boot\" is not a plain scene name"},
  };
  for (const Case& c : cases) {
    dir.Write("scenes/build.json", c.text);
    EXPECT_EQ(BuildListError(), list + c.error) << c.text;
  }
  std::filesystem::remove(dir.path() / "scenes" / "build.json");
  EXPECT_EQ(BuildListError(), list + ": cannot read the file");
}

}  // namespace
}  // namespace eng::test
