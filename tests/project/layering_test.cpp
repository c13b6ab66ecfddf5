// The layers depend downwards only: engine, platform, sdk, game, then the program and the tools
// on top. Only the renderer and the program touch the window, input devices or GL; everything
// else builds and runs with no display. The build already refuses an include of a library that is
// not linked; this catches the link itself pointing the wrong way.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/temp_data_dir.h"

namespace eng::test {
namespace {

namespace fs = std::filesystem;

// Rank of a top-level folder, or -1 for one outside the layers (tests, bench, data).
int LayerRank(std::string_view top) {
  constexpr std::array<std::pair<std::string_view, int>, 6> kLayers{
      {{"engine", 0}, {"platform", 1}, {"sdk", 2}, {"game", 3}, {"app", 4}, {"tools", 4}}};
  for (const auto& [name, rank] : kLayers) {
    if (name == top) return rank;
  }
  return -1;
}

std::string_view FirstSegment(std::string_view path) { return path.substr(0, path.find('/')); }

bool MayTouchDisplay(std::string_view file) {
  return file.starts_with("engine/render/") || file.starts_with("app/");
}

// Every include in the layered folders below root that points up a layer, reaches a display
// library, or reaches the renderer from outside the code allowed to draw: "file:line: why".
std::vector<std::string> LayerViolations(const fs::path& root) {
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  static const std::regex kDisplay(R"(^(SDL2?/|SDL[_.]|GL/|EGL/|epoxy/|imgui|backends/))");
  std::vector<std::string> out;
  for (const char* top : {"engine", "platform", "sdk", "game", "app", "tools"}) {
    if (!fs::is_directory(root / top)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
      const fs::path& path = entry.path();
      if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
        continue;
      }
      const std::string file = path.lexically_relative(root).generic_string();
      const int rank = LayerRank(top);
      std::ifstream in(path);
      std::string line;
      for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, kInclude)) continue;
        const std::string target = m[2];
        const std::string where = file + ":" + std::to_string(number) + ": ";
        if (m[1] == "<") {
          if (std::regex_search(target, kDisplay) && !MayTouchDisplay(file)) {
            out.push_back(where + "<" + target + "> is a display library");
          }
          continue;
        }
        const int targetRank = LayerRank(FirstSegment(target));
        if (targetRank > rank) {
          out.push_back(where + "\"" + target + "\" is in a layer above " + top);
        } else if (target.starts_with("engine/render/") && !MayTouchDisplay(file)) {
          out.push_back(where + "\"" + target + "\" is the renderer");
        }
      }
    }
  }
  return out;
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(Layering, NoIncludePointsUpOrReachesTheDisplay) {
  const std::vector<std::string> violations = LayerViolations(SF_TEST_SOURCE_DIR);
  EXPECT_TRUE(violations.empty()) << Lines(violations);
}

// The check itself, on small trees: each row is one file holding one include.
struct IncludeCase {
  const char* file;
  const char* include;
  bool violates;
};

class LayeringCheck : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(LayeringCheck, FlagsExactlyTheBadInclude) {
  const IncludeCase& c = GetParam();
  TempDataDir tree;
  tree.Write(c.file, "#pragma once\n// a file\n  #  include " + std::string(c.include) + "\n");
  const std::vector<std::string> violations = LayerViolations(tree.path());
  if (!c.violates) {
    EXPECT_TRUE(violations.empty()) << Lines(violations);
    return;
  }
  ASSERT_EQ(violations.size(), 1u) << Lines(violations);
  EXPECT_TRUE(violations[0].starts_with(std::string(c.file) + ":3: ")) << violations[0];
}

INSTANTIATE_TEST_SUITE_P(
    Includes, LayeringCheck,
    ::testing::Values(
        // Up a layer, from each layer.
        IncludeCase{"engine/core/a.h", "\"game/player/b.h\"", true},
        IncludeCase{"engine/physics/a.cpp", "\"platform/haptics/b.h\"", true},
        IncludeCase{"platform/haptics/a.h", "\"sdk/core/b.h\"", true},
        IncludeCase{"sdk/core/a.cpp", "\"game/liveops/b.h\"", true},
        IncludeCase{"game/foundation/a.h", "\"app/run.h\"", true},
        IncludeCase{"game/city/a.h", "\"tools/citygen/b.h\"", true},
        // Down or across: allowed.
        IncludeCase{"game/foundation/a.h", "\"engine/core/b.h\"", false},
        IncludeCase{"sdk/core/a.h", "\"platform/haptics/b.h\"", false},
        IncludeCase{"app/a.cpp", "\"game/player/b.h\"", false},
        IncludeCase{"tools/citygen/a.cpp", "\"game/city/b.h\"", false},
        IncludeCase{"engine/core/a.cpp", "\"engine/math/b.h\"", false},
        // Outside the layers: not this check's business.
        IncludeCase{"tests/engine/a.cpp", "\"game/player/b.h\"", false},
        IncludeCase{"bench/a.cpp", "<SDL.h>", false},
        // The display: only the renderer and the program.
        IncludeCase{"engine/render/a.cpp", "<SDL.h>", false},
        IncludeCase{"app/a.cpp", "<backends/imgui_impl_sdl.h>", false},
        IncludeCase{"engine/ui/a.cpp", "<imgui.h>", true},
        IncludeCase{"sdk/core/a.cpp", "<SDL2/SDL.h>", true},
        IncludeCase{"game/hud/a.h", "<SDL_scancode.h>", true},
        IncludeCase{"engine/render_scene/a.h", "<epoxy/gl.h>", true},
        IncludeCase{"game/foundation/a.cpp", "<GL/gl.h>", true},
        IncludeCase{"game/foundation/a.cpp", "\"engine/render/gl_window.h\"", true},
        IncludeCase{"engine/render_scene/a.h", "<vector>", false},
        IncludeCase{"engine/physics/a.h", "<btBulletDynamicsCommon.h>", false}));

}  // namespace
}  // namespace eng::test
