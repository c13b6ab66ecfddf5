// The program with a picture: headless runs draw offscreen (SDL's offscreen driver, no display)
// to save a screenshot. Skipped only where no OpenGL context can be made at all.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/run.h"
#include "engine/render/gl_window.h"

namespace app {
namespace {

namespace fs = std::filesystem;

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    eng::WindowDesc desc;
    desc.offscreen = true;
    desc.width = 64;
    desc.height = 64;
    if (!eng::GlWindow::Open(desc, error)) GTEST_SKIP() << "no OpenGL context here: " << error;
    char pattern[] = "/tmp/sf-window-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  int RunWith(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--save-dir",     (dir_ / "save").string(),
                                     "--data-dir", SF_TEST_DATA_DIR, "--resolution",
                                     "320x180"};
    args.insert(args.end(), extra.begin(), extra.end());
    return app::Run(args);
  }

  fs::path dir_;
};

TEST_F(WindowRunTest, AHeadlessScreenshotIsSavedAndEndsTheRun) {
  const fs::path shot = dir_ / "shots" / "frame.png";
  ASSERT_EQ(RunWith({"--screenshot", shot.string(), "--screenshot-frame", "5"}), 0);
  int w = 0, h = 0, n = 0;
  unsigned char* pixels = stbi_load(shot.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(pixels, nullptr) << shot;
  EXPECT_EQ(w, 320);
  EXPECT_EQ(h, 180);
  stbi_image_free(pixels);
}

TEST_F(WindowRunTest, ARecordingHoldsEveryFrameFromItsFirstOn) {
  const fs::path raw = dir_ / "frames.rgba";
  ASSERT_EQ(RunWith({"--record", raw.string(), "--screenshot-frame", "4", "--frames", "10"}), 0);
  // Frames 4 to 10 of a 320 x 180 window, four bytes a pixel.
  EXPECT_EQ(fs::file_size(raw), 7u * 320 * 180 * 4);
}

TEST_F(WindowRunTest, AScreenshotNeverReachedFailsTheRun) {
  const fs::path shot = dir_ / "late.png";
  EXPECT_EQ(RunWith({"--frames", "3", "--screenshot", shot.string()}), 6);  // frame 60 by default
  EXPECT_FALSE(fs::exists(shot));
}

// The environment a run sees for its display; put back as it was afterwards.
class DisplayEnv {
 public:
  DisplayEnv(const char* display, const char* driver) {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      saved_.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
    if (display) setenv("DISPLAY", display, 1);
    if (driver) setenv("SDL_VIDEODRIVER", driver, 1);
  }
  ~DisplayEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  static constexpr const char* kNames[] = {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"};
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

// Without --headless: with no display at all the screenshot cannot be drawn, which fails the run;
// SDL's offscreen driver is a display and draws it.
TEST_F(WindowRunTest, AScreenshotWithoutADisplayFailsAndTheOffscreenDriverIsOne) {
  const std::vector<std::string> base = {
      "--save-dir", (dir_ / "save").string(), "--data-dir", SF_TEST_DATA_DIR, "--resolution",
      "320x180",    "--screenshot-frame",     "3"};
  {
    const DisplayEnv env(nullptr, nullptr);
    EXPECT_FALSE(eng::DisplayAvailable());
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--screenshot", (dir_ / "none.png").string()});
    EXPECT_EQ(app::Run(args), 6);
    EXPECT_FALSE(fs::exists(dir_ / "none.png"));
  }
  {
    const DisplayEnv env(nullptr, "offscreen");
    EXPECT_TRUE(eng::DisplayAvailable());
    std::vector<std::string> args = base;
    args.insert(args.end(), {"--screenshot", (dir_ / "shot.png").string()});
    EXPECT_EQ(app::Run(args), 0);
    EXPECT_TRUE(fs::exists(dir_ / "shot.png"));
  }
}

TEST_F(WindowRunTest, ABadBindingsFileStopsAWindowedRun) {
  // A data directory whose bindings name a key that does not exist.
  const fs::path data = dir_ / "data";
  fs::copy(SF_TEST_DATA_DIR, data, fs::copy_options::recursive);
  std::ofstream(data / "config" / "bindings.json") << R"({"controls": {"Spacebar": "HUD/Jump"}})";
  std::vector<std::string> args = {
      "--headless",  "--save-dir",   (dir_ / "save").string(), "--data-dir",
      data.string(), "--screenshot", (dir_ / "x.png").string()};
  EXPECT_EQ(app::Run(args), 3);
}

}  // namespace
}  // namespace app
