// A video player's picture on a UI image in the window: the right way up, taken into its texture
// only when it changes, and gone when the player stops.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/gl_window.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "engine/video/video_clips.h"
#include "engine/video/video_encoder.h"
#include "engine/video/video_player.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// Five times the clip's 64 x 36 in both directions, so the border between its halves falls on row
// 90 of the output.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// Four pictures at 10 a second: red over green, then green over red, and again.
void WriteClip(const std::filesystem::path& file) {
  VideoEncoderSettings settings;
  settings.width = 64;
  settings.height = 36;
  settings.framesPerSecond = 10;
  settings.quality = 4;
  VideoEncoder encoder;
  std::string error;
  ASSERT_TRUE(encoder.Open(file, settings, error)) << error;
  std::vector<std::uint8_t> rgba(64 * 36 * 4);
  for (int picture = 0; picture < 4; ++picture) {
    for (int y = 0; y < 36; ++y) {
      // Even pictures have red on top, odd ones green: for picture 1 and y = 5 the comparison is
      // true == false, so the row is green.
      const bool redRow = (y < 18) == (picture % 2 == 0);  // top row first
      for (int x = 0; x < 64; ++x) {
        std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * 64 + x) * 4];
        p[0] = redRow ? 255 : 0;
        p[1] = redRow ? 0 : 255;
        p[2] = 0;
        p[3] = 255;
      }
    }
    // One buffer serves all four pictures, as the loops above overwrite every pixel of it before
    // each call.
    ASSERT_TRUE(encoder.Add(rgba, 64, 36, error)) << error;
  }
  ASSERT_TRUE(encoder.Finish(error)) << error;
}

// Draws a world into an offscreen window and reads the pixels back. The window comes first because
// the renderer and the overlay work in its GL context, and it goes last for the same reason.
class VideoTextureTest : public test::WorldFixture {
 protected:
  void SetUp() override {
    WindowDesc desc;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.offscreen = true;
    std::string error;
    window_ = GlWindow::Open(desc, error);
    // Skipping leaves SetUp here but TearDown still runs, with renderer_ and overlay_ null.
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context here: " << error;
    renderer_ = Renderer::Create(world(), error);
    ASSERT_TRUE(renderer_) << error;
    renderer_->SetOutputSize(window_->drawableSize());
    ViewCamera camera;
    // Blue occurs in neither half of the clip, so a full blue channel in a shot means that no
    // picture covers that pixel.
    camera.background = {0, 0, 1, 1};
    renderer_->SetFallbackCamera(camera);
    overlay_ = ImGuiLayer::Create(window_->sdlWindow(), window_->glContext(), error);
    ASSERT_TRUE(overlay_) << error;
    renderer_->SetOverlay(overlay_.get());
    // Keeps the UI's layout at the size of the framebuffer that Frame reads.
    UiSystem::Of(world()).SetScreenSize({kWidth, kHeight});
    std::filesystem::create_directories(data_.path() / "clips");
    WriteClip(data_.path() / "clips/halves.webm");
    VideoClips::SetDataDir(world(), data_.path());
  }
  void TearDown() override {
    // The renderer holds a plain pointer to the overlay, so it is taken off before either is
    // destroyed.
    if (renderer_) renderer_->SetOverlay(nullptr);
    renderer_.reset();
    overlay_.reset();
    // The world goes after the renderer that was created on it, and while the GL context still
    // exists.
    WorldFixture::TearDown();
    window_.reset();
  }

  // The overlay's frame has to be open before Step, because the step is what draws; the readback
  // then sees the finished picture.
  PixelImage Frame() {
    overlay_->BeginFrame();
    Step();
    return ReadFramebuffer(kWidth, kHeight);
  }

  // The rows of ReadFramebuffer run from the top.
  static bool Red(const PixelImage& image, int y) {
    const std::uint8_t* p = image.At(kWidth / 2, y);
    // Wide margins instead of exact 255 and 0, because video compression and colour conversion
    // shift the values a little.
    return p[0] > 180 && p[1] < 80 && p[2] < 80;
  }
  static bool Green(const PixelImage& image, int y) {
    const std::uint8_t* p = image.At(kWidth / 2, y);
    return p[1] > 180 && p[0] < 80 && p[2] < 80;
  }

  test::TempDataDir data_;
  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<ImGuiLayer> overlay_;
  std::unique_ptr<Renderer> renderer_;
};

TEST_F(VideoTextureTest, TheImageShowsThePlayersPictureAsItPlays) {
  GameObject& hud = CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  GameObject& screen = CreateObject("Screen", &hud);
  screen.AddComponent<RectTransform>().SetAnchors({0, 0}, {1, 1});
  // The part after the prefix matches the name of the object that carries the player.
  screen.AddComponent<Image>().SetSprite("video:Screen");
  VideoPlayer& player = screen.AddComponent<VideoPlayer>();
  // The first frame has to show the state before any picture exists, so playing waits for the call
  // to Play.
  player.SetPlayOnAwake(false);
  // Four pictures last 0.4 s, too short for the long runs below without looping.
  player.SetLooping(true);
  player.SetClip("clips/halves.webm");

  PixelImage shot = Frame();
  EXPECT_EQ(renderer_->videoTextures().uploads(), 0u) << "no picture yet";
  EXPECT_EQ(shot.At(kWidth / 2, kHeight / 2)[2], 255);

  player.Play();
  shot = Frame();
  // Rows 20 and 160 lie far from the border at row 90, where compression may mix the two colours.
  EXPECT_TRUE(Red(shot, 20));
  EXPECT_TRUE(Green(shot, kHeight - 20));
  const std::size_t uploads = renderer_->videoTextures().uploads();
  EXPECT_EQ(uploads, 1u);
  for (int i = 0; i < 3; ++i) Frame();  // 1/15 s at most: still the first picture
  EXPECT_EQ(renderer_->videoTextures().uploads(), uploads);
  while (player.frame() < 1) shot = Frame();
  EXPECT_TRUE(Green(shot, 20)) << "the second picture is green over red";
  EXPECT_TRUE(Red(shot, kHeight - 20));
  // Exactly one more, however many frames were drawn while waiting for the second picture.
  EXPECT_EQ(renderer_->videoTextures().uploads(), uploads + 1);

  if (test::CanCountAllocations()) {
    // Looping on: pictures decoded, converted and taken into the texture every few frames.
    for (int i = 0; i < 60; ++i) Frame();
    // Taken after the warm-up frames, so buffers that grow on first use are not counted against
    // steady playback.
    const std::size_t before = renderer_->videoTextures().uploads();
    test::StartCountingAllocations();
    for (int i = 0; i < 60; ++i) {
      // The two steps of Frame without its readback, which keeps the returned image out of the
      // count.
      overlay_->BeginFrame();
      Step();
    }
    EXPECT_EQ(test::StopCountingAllocations(), 0);
    // Shows that pictures kept changing during the count; a stalled player would reach zero
    // allocations too easily.
    EXPECT_GE(renderer_->videoTextures().uploads(), before + 5);
  }

  player.Stop();
  shot = Frame();
  EXPECT_EQ(shot.At(kWidth / 2, 20)[2], 255) << "a stopped player shows nothing";
}

}  // namespace
}  // namespace eng
