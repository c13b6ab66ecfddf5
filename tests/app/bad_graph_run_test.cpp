// A behaviour graph that does not check out stops the program before any scene starts, with the
// one line that names the file, the graph and the node.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/run.h"
#include "engine/bt/behaviour_graph.h"

namespace app {
namespace {

namespace fs = std::filesystem;

TEST(BadGraphRunTest, ABadGraphEndsTheRunWithTheBadDataCodeAndItsLine) {
  char pattern[] = "/tmp/sf-graph-XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  const fs::path dir = pattern;
  const fs::path data = dir / "data";
  fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
  fs::create_directories(data / "graphs");
  std::ofstream(data / "graphs" / "broken.json") << R"({"name": "Broken",
      "agent": "Game.EnemyBase", "root": {"type": "Sequence", "children": [
        {"name": "react", "type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}}]}})";
  testing::internal::CaptureStderr();
  const int code = app::Run({"--headless", "--frames", "2", "--save-dir", (dir / "save").string(),
                             "--data-dir", data.string()});
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 3);
  EXPECT_NE(err.find("graphs/broken.json: graph \"Broken\", node \"root/react\": parameter "
                     "\"variable\": bound to \"hit\", which the graph does not declare"),
            std::string::npos)
      << err;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace app
