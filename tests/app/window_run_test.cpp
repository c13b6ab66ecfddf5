// The program with a picture: headless runs draw offscreen (SDL's offscreen driver, no display)
// to save a screenshot. Skipped only where no OpenGL context can be made at all.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

TEST_F(WindowRunTest, AScreenshotNeverReachedFailsTheRun) {
  const fs::path shot = dir_ / "late.png";
  EXPECT_EQ(RunWith({"--frames", "3", "--screenshot", shot.string()}), 6);  // frame 60 by default
  EXPECT_FALSE(fs::exists(shot));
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
