// A scene whose typed reference points at the wrong thing stops the program with the bad-data
// code and one line naming the file, the object and the field, instead of playing on with the
// reference empty.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "app/run.h"
#include "engine/bt/behaviour_graph.h"

namespace app {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces the one occurrence of from in text; fails the test when it is not there once.
bool ReplaceOnce(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  if (at == std::string::npos || text.find(from, at + 1) != std::string::npos) return false;
  text.replace(at, from.size(), to);
  return true;
}

int CountLines(const std::string& text, const std::string& prefix) {
  int count = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) ++count;
  }
  return count;
}

TEST(MiswiredReferenceRunTest, AMiswiredSceneReferenceEndsTheRunNamingFileObjectAndField) {
  // Each case rewires one field of the arena's scene references.
  struct Case {
    const char* name;
    std::string from;
    std::string to;
    const char* field;
    const char* says;
  };
  const std::string playerSpawner = R"("playerSpawner": {
       "component": "spawner",
       "type": "Game.PlayerSpawner"
      })";
  const std::string comboSpawner = R"("comboSpawner": {
       "component": "comboSpawner",
       "type": "Game.ComboSpawner"
      })";
  const std::string sceneUI = R"("sceneUIManager": {
       "component": "shell"
      })";
  const Case cases[] = {
      // An interface field given a component that exists but does not serve the interface.
      {"wrong type named", playerSpawner,
       R"("playerSpawner": {"component": "refs", "type": "Game.GameConfig"})", "playerSpawner",
       "has no component Game.GameConfig implementing the field's interface"},
      // An interface field given an object with nothing that serves it.
      {"object without it", playerSpawner, R"("playerSpawner": {"component": "refs"})",
       "playerSpawner", "implementing the field's interface"},
      // The numbers and the effects are held by their own classes.
      {"number spawner", comboSpawner, R"("comboSpawner": {"component": "refs"})", "comboSpawner",
       "has no component of the field's type"},
      // A field of a concrete class given an object that has none.
      {"class field", sceneUI, R"("sceneUIManager": {"component": "refs"})", "sceneUIManager",
       "has no component of the field's type"},
      {"unknown id", sceneUI, R"("sceneUIManager": {"component": "nowhere"})", "sceneUIManager",
       "no object with id \"nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char pattern[] = "/tmp/sf-miswired-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path dir = pattern;
    const fs::path data = dir / "data";
    fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
    const fs::path scene = data / "scenes" / "arena.json";
    std::string text = ReadAll(scene);
    ASSERT_TRUE(ReplaceOnce(text, c.from, c.to)) << "the arena no longer wires " << c.field;
    std::ofstream(scene, std::ios::trunc) << text;

    testing::internal::CaptureStderr();
    const int code = app::Run({"--headless", "--frames", "3", "--scene", "arena", "--save-dir",
                               (dir / "save").string(), "--data-dir", data.string()});
    const std::string err = testing::internal::GetCapturedStderr();
    fs::remove_all(dir);

    EXPECT_EQ(code, 3) << err;
    EXPECT_EQ(CountLines(err, "skitterfall: "), 1) << err;
    EXPECT_NE(err.find("scenes/arena.json"), std::string::npos) << err;
    EXPECT_NE(err.find("\"SceneReferences\""), std::string::npos) << err;
    EXPECT_NE(err.find(std::string("field \"") + c.field + "\""), std::string::npos) << err;
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

}  // namespace
}  // namespace app
