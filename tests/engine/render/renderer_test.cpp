// Draws real frames through SDL's offscreen driver (EGL, no display needed) and reads the pixels
// back. Skipped, saying why, only where no OpenGL 3.3 context can be made at all.
#include "engine/render/renderer.h"

#include <epoxy/gl.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/core/transform.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/fx/line_renderer.h"
#include "engine/fx/particle_system.h"
#include "engine/render/gl_window.h"
#include "engine/render/imgui_layer.h"
#include "engine/render/screenshot.h"
#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_fonts.h"
#include "engine/ui/ui_system.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// The window is 16:9 like the 1920 x 1080 UI reference, so with that reference one UI unit is a
// sixth of a pixel on both axes (320 / 1920 = 180 / 1080). Some tests below spell out rows and
// columns for this size, so they must change along with it.
constexpr int kWidth = 320;
constexpr int kHeight = 180;

// The window and its GL context are shared by a whole suite, while each test gets its own renderer
// and fallback camera. A test places objects, calls Frame() to step the world and read the picture
// back, then judges it by its pixels and by the counters in renderer_->stats().
class RendererTest : public test::WorldFixture {
 protected:
  // Runs once per suite, and again for the fixture derived from this one. release() hands the
  // window to a plain static pointer that TearDownTestSuite deletes. If opening fails the pointer
  // is null and windowError_ keeps the reason for the skip message.
  static void SetUpTestSuite() {
    WindowDesc desc;
    desc.width = kWidth;
    desc.height = kHeight;
    desc.offscreen = true;
    window_ = GlWindow::Open(desc, windowError_).release();
  }
  static void TearDownTestSuite() {
    delete window_;
    // The derived fixture's suite shares this pointer, so it must not go on naming a deleted
    // window.
    window_ = nullptr;
  }

  void SetUp() override {
    // Returns from SetUp at once, leaving renderer_ null. googletest then passes over the test
    // body but still calls TearDown, which has to cope with that.
    if (!window_) GTEST_SKIP() << "no OpenGL 3.3 context here: " << windowError_;
    std::string error;
    renderer_ = Renderer::Create(world(), error);
    ASSERT_TRUE(renderer_) << error;
    // The same size that Frame() reads back, so picture coordinates and output pixels agree.
    renderer_->SetOutputSize(window_->drawableSize());
    // Six metres back at height 1, so a shape centred on (0, 1, 0) lands in the middle of the
    // picture. With size 2 its near face is at z -1, five metres away.
    camera_.position = {0, 1, -6};
    camera_.background = {0, 0, 1, 1};  // pure blue, unlike anything lit in these scenes
    renderer_->SetFallbackCamera(camera_);
  }

  void TearDown() override {
    renderer_.reset();  // leaves the world's frame before the world goes
    WorldFixture::TearDown();
  }

  // Makes a new object centred on the given point and returns its renderer, so that a test can go
  // on to change the colour, layer, shadow or enabled state.
  MeshRenderer& Box(const Vec3& at, const Color& color, const Vec3& size = Vec3::one) {
    GameObject& o = CreateObject("Box");
    o.transform().SetPosition(at);
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    r.SetColor(color);
    r.SetSize(size);
    return r;
  }

  // One frame through the world, as the window runs it, then the picture.
  PixelImage Frame() {
    // The renderer takes part in the world's frame, so stepping the world is what draws. The
    // pixels are read only after that.
    Step();
    PixelSize s = window_->drawableSize();
    return ReadFramebuffer(s.width, s.height);
  }

  static const std::uint8_t* Centre(const PixelImage& image) {
    // For 320 x 180 this is pixel (160, 90). The pointer leads into the image, so Centre(Frame())
    // may be used only within the one expression; to keep the pointer longer, keep the image in a
    // variable first.
    return image.At(image.width / 2, image.height / 2);
  }

  static inline GlWindow* window_ = nullptr;
  static inline std::string windowError_;
  std::unique_ptr<Renderer> renderer_;
  ViewCamera camera_;
};

::testing::AssertionResult RedIsh(const std::uint8_t* p) {
  // Ranges rather than exact values, because shading changes how bright a red surface comes out. A
  // failure reports the pixel, and the result also converts to bool for counting rows.
  if (p[0] > 120 && p[1] < 60 && p[2] < 60) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel is (" << int(p[0]) << ", " << int(p[1]) << ", " << int(p[2]) << ")";
}

TEST_F(RendererTest, ARedBoxInFrontOfTheCameraFillsTheCentre) {
  Box({0, 1, 0}, Color::red, {2, 2, 2});
  const PixelImage image = Frame();
  EXPECT_TRUE(RedIsh(Centre(image)));
  // The corners show the background: the box is where it should be, not everywhere.
  EXPECT_EQ(image.At(2, 2)[2], 255);
  EXPECT_EQ(image.At(2, 2)[0], 0);
  // Counts the renderers that passed culling in the last frame, so it has to be read after
  // Frame().
  EXPECT_EQ(renderer_->stats().renderers.drawn, 1u);
}

TEST_F(RendererTest, WhatIsCulledOrDisabledIsNotDrawn) {
  Box({0, 1, -12}, Color::red);  // behind the camera
  Box({0, 1, 0}, Color::red).SetEnabled(false);
  const PixelImage image = Frame();
  EXPECT_EQ(Centre(image)[2], 255);
  EXPECT_EQ(Centre(image)[0], 0);
  // One, not two: the disabled box never gets as far as the culling test, while the one behind the
  // camera is tested and rejected.
  EXPECT_EQ(renderer_->stats().renderers.tested, 1u);
  EXPECT_EQ(renderer_->stats().renderers.drawn, 0u);
}

TEST_F(RendererTest, AFillHeightLeavesTheTopOfTheShapeUndrawn) {
  // A box from y 0 to 2 filled to 0.5 m: the centre row (y 1 from this camera) shows the sky.
  MeshRenderer& box = Box({0, 1, 0}, Color::red, {2, 2, 2});
  // The box stands on y 0 and the camera looks at y 1, so a fill of 0.5 ends below the centre row.
  box.shaderFloats().Set(kFillHeightProperty, 0.5f);
  PixelImage image = Frame();
  EXPECT_EQ(Centre(image)[2], 255);
  EXPECT_EQ(Centre(image)[0], 0);
  // The bottom still stands: a row well below the centre is red.
  int redRows = 0;
  // Image row 0 is the top of the picture, so counting up from half the height walks down the
  // lower half.
  for (int y = image.height / 2; y < image.height; ++y) {
    redRows += RedIsh(image.At(image.width / 2, y)) ? 1 : 0;
  }
  EXPECT_GT(redRows, 3);
  box.shaderFloats().Set(kFillHeightProperty, 6);  // filled past its top: whole again
  image = Frame();
  EXPECT_TRUE(RedIsh(Centre(image)));
}

TEST_F(RendererTest, ManyBoxesOfOneShapeTakeOneDrawCall) {
  // Twenty columns (x -10 to 9) in ten rows (z 10 to 19, i / 20 being a whole-number division).
  // The instance count of 200 shows that none was culled, and they share one draw call because
  // mesh and material state are alike.
  for (int i = 0; i < 200; ++i)
    Box({static_cast<float>(i % 20) - 10, 1, 10.0f + i / 20}, Color::grey);
  Frame();
  EXPECT_EQ(renderer_->stats().instances, 200u);
  EXPECT_EQ(renderer_->stats().drawCalls, 1u);
}

TEST_F(RendererTest, FogCoversWhatLiesBeyondItsEnd) {
  // A reference to the scene's live settings: changes made through it, here and after the first
  // frame, count from the next frame on.
  Environment& env = world().Service<RenderScene>().environment();
  env.fogColor = {0, 1, 0, 1};
  env.fogStartDistance = 5;
  env.fogEndDistance = 20;
  // The far plane is moved well past the box, so that clipping cannot be what hides it. The box's
  // near face is 105.5 m from the camera (99.5 + 6), far beyond the fog's end at 20, which is why
  // the colour can be checked exactly.
  camera_.farClip = 500;
  renderer_->SetFallbackCamera(camera_);
  Box({0, 1, 100}, Color::red, {40, 40, 1});
  const PixelImage image = Frame();
  const std::uint8_t* p = Centre(image);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 255);

  // The same scene without fog shows red, which proves that the box was in view and that the fog
  // had covered it.
  env.fog = false;
  EXPECT_TRUE(RedIsh(Centre(Frame())));
}

TEST_F(RendererTest, InternalResolutionAndMultisamplingKeepThePicture) {
  Box({0, 1, 0}, Color::red, {2, 2, 2});
  RenderScene& scene = world().Service<RenderScene>();
  // The first value scales the size the scene is drawn at: 0.5 gives a width of 160 and 1 gives
  // 320. The picture read back keeps the window's size either way, so the same pixels can be
  // checked.
  scene.SetQuality({0.5f, 4, 0});
  PixelImage image = Frame();
  EXPECT_EQ(renderer_->stats().sceneSize.width, kWidth / 2);
  EXPECT_TRUE(RedIsh(Centre(image)));
  EXPECT_EQ(image.At(2, 2)[2], 255);

  scene.SetQuality({1, 4, 3});
  image = Frame();
  EXPECT_EQ(renderer_->stats().sceneSize.width, kWidth);
  EXPECT_TRUE(RedIsh(Centre(image)));
}

TEST_F(RendererTest, TheScenesMainCameraTakesOverFromTheFallback) {
  // The two boxes stand 50 m apart and differ in colour, so the colour at the centre tells which
  // camera drew the frame.
  Box({0, 1, 0}, Color::red, {2, 2, 2});     // where the fallback looks
  Box({50, 1, 0}, Color::green, {2, 2, 2});  // where the scene's camera looks
  world().Service<CameraSystem>().SetScreenSize({kWidth, kHeight});
  GameObject& cam = CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({50, 1, -6});
  cam.AddComponent<Camera>().SetBackgroundColor({0, 0, 1, 1});
  const PixelImage image = Frame();
  const std::uint8_t* p = Centre(image);
  EXPECT_LT(p[0], 60);
  EXPECT_GT(p[1], 120);

  cam.SetActive(false);  // gone: back to the window's own camera
  EXPECT_TRUE(RedIsh(Centre(Frame())));
}

TEST_F(RendererTest, ACameraWithATargetTextureDrawsIntoItsOwnPicture) {
  Box({100, 1, 0}, Color::red, {4, 4, 4});  // off to the side of the fallback's view
  GameObject& o = CreateObject("Minimap");
  o.transform().SetPosition({100, 1, -10});
  Camera& minimap = o.AddComponent<Camera>();
  minimap.SetTargetTexture(64, 32);
  minimap.SetBackgroundColor({0, 0, 0, 1});
  const PixelImage screen = Frame();
  // Counts the cameras that drew into a texture in this frame, not the textures that exist.
  EXPECT_EQ(renderer_->stats().textureCameras, 1u);
  EXPECT_EQ(Centre(screen)[2], 255);  // the screen still shows the fallback's empty view

  const unsigned texture = renderer_->CameraTexture(minimap);
  ASSERT_NE(texture, 0u);
  EXPECT_EQ(renderer_->CameraTextureByName("Minimap"), texture);
  // Four bytes a pixel. The centre is row 16, column 32, so its red byte is at (16 * 64 + 32) * 4
  // = 4224.
  std::vector<std::uint8_t> pixels(64 * 32 * 4);
  glBindTexture(GL_TEXTURE_2D, texture);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  glBindTexture(GL_TEXTURE_2D, 0);
  EXPECT_TRUE(RedIsh(&pixels[(16 * 64 + 32) * 4]));
  EXPECT_EQ(pixels[0], 0);  // background in the corner

  minimap.ClearTargetTexture();  // the texture goes with the target
  Frame();
  // The frame in between lets the renderer notice that the target is gone. Zero, which is no
  // texture name in OpenGL, then stands for having none.
  EXPECT_EQ(renderer_->CameraTexture(minimap), 0u);
}

TEST_F(RendererTest, ACameraTextureNotDueKeepsItsPictureUntilItsSizeChanges) {
  MeshRenderer& box = Box({100, 1, 0}, Color::red, {4, 4, 4});
  GameObject& o = CreateObject("Minimap");
  o.transform().SetPosition({100, 1, -10});
  Camera& minimap = o.AddComponent<Camera>();
  minimap.SetBackgroundColor({0, 0, 0, 1});
  // Looks the texture up on each call, since a change of size may bring a new one. The size passed
  // must be the texture's current one: glGetTexImage writes the whole picture into a buffer sized
  // from it. The four bytes are returned as a copy because that buffer is local. For 48 x 24 the
  // centre starts at (12 * 48 + 24) * 4 = 2400.
  auto centreOfTexture = [&](int width, int height) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height * 4));
    glBindTexture(GL_TEXTURE_2D, renderer_->CameraTexture(minimap));
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    const std::size_t at = static_cast<std::size_t>((height / 2 * width + width / 2) * 4);
    return std::vector<std::uint8_t>(pixels.begin() + static_cast<std::ptrdiff_t>(at),
                                     pixels.begin() + static_cast<std::ptrdiff_t>(at + 4));
  };
  minimap.SetTargetTexture(64, 32);
  minimap.SetTextureRedrawDue(false);  // a texture with no picture yet is drawn regardless
  Frame();
  EXPECT_EQ(renderer_->stats().textureCameras, 1u);
  EXPECT_TRUE(RedIsh(centreOfTexture(64, 32).data()));

  // The box changes colour while the camera is not due, so a texture that still reads red cannot
  // have been drawn again.
  box.SetColor(Color::green);
  Frame();
  EXPECT_EQ(renderer_->stats().textureCameras, 0u);
  EXPECT_EQ(renderer_->stats().textureCamerasKept, 1u);
  EXPECT_TRUE(RedIsh(centreOfTexture(64, 32).data())) << "last frame's picture stands";

  minimap.SetTargetTexture(48, 24);  // a new texture has no picture: drawn though not due
  Frame();
  EXPECT_EQ(renderer_->stats().textureCameras, 1u);
  EXPECT_GT(centreOfTexture(48, 24)[1], 120);

  // Here the size stays the same, so only the due flag can bring about the redraw that turns the
  // texture red again.
  box.SetColor(Color::red);
  minimap.SetTextureRedrawDue(true);
  Frame();
  EXPECT_EQ(renderer_->stats().textureCameras, 1u);
  EXPECT_TRUE(RedIsh(centreOfTexture(48, 24).data()));
}

TEST_F(RendererTest, ACameraDrawsOnlyTheLayersInItsMask) {
  Box({0, 1, 0}, Color::red, {2, 2, 2}).gameObject().SetLayer(14);
  world().Service<CameraSystem>().SetScreenSize({kWidth, kHeight});
  GameObject& cam = CreateObject("Main Camera");
  cam.SetTag("MainCamera");
  cam.transform().SetPosition({0, 1, -6});
  Camera& camera = cam.AddComponent<Camera>();
  camera.SetBackgroundColor({0, 0, 1, 1});
  // Every bit but 14, the box's own layer. The mask of all ones further down lets the same box
  // back in, with nothing else changed.
  camera.SetCullingMask(~(1u << 14));
  EXPECT_EQ(Centre(Frame())[2], 255);
  camera.SetCullingMask(~0u);
  EXPECT_TRUE(RedIsh(Centre(Frame())));
}

TEST_F(RendererTest, TheUiTreeIsDrawnOverTheScene) {
  std::string error;
  std::unique_ptr<ImGuiLayer> overlay =
      ImGuiLayer::Create(window_->sdlWindow(), window_->glContext(), error);
  ASSERT_TRUE(overlay) << error;
  // The renderer is given a plain pointer to a layer owned by this test's local variable. It is
  // set back to null at the end because the renderer lives on until TearDown, after the layer is
  // gone.
  renderer_->SetOverlay(overlay.get());
  UiSystem::Of(world()).SetScreenSize({kWidth, kHeight});
  Box({0, 1, 0}, Color::red, {2, 2, 2});

  GameObject& hud = CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  GameObject& panel = CreateObject("Panel", &hud);
  RectTransform& rect = panel.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  // At a sixth of a pixel per unit the panel is about 33 pixels square around (160, 90): enough to
  // cover the centre, and far from the corner pixel checked below.
  rect.SetSizeDelta({200, 200});  // in the 1920 x 1080 reference: a sixth of the screen's height
  Image& image = panel.AddComponent<Image>();
  image.SetColor({0, 1, 0, 1});

  // The overlay's frame has to be opened before each world step that draws UI through it.
  overlay->BeginFrame();
  PixelImage shot = Frame();
  EXPECT_EQ(Centre(shot)[1], 255);  // the panel covers the box
  EXPECT_EQ(Centre(shot)[0], 0);
  EXPECT_EQ(shot.At(2, 2)[2], 255);  // and nothing else
  EXPECT_EQ(renderer_->stats().uiGraphics, 1u);

  // An even blend gives about 128 of green and half of the box's red. RedIsh asks for more than
  // 120 of red, so more than 60 should be left, and the limits sit a little below these values.
  image.SetColor({0, 1, 0, 0.5f});  // half see-through: the red box shows through
  overlay->BeginFrame();
  shot = Frame();
  EXPECT_GT(Centre(shot)[0], 50);
  EXPECT_GT(Centre(shot)[1], 100);
  renderer_->SetOverlay(nullptr);
}

// Where something was drawn: the bounds of the pixels that are not the pure blue background.
struct Ink {
  // The bounds include their end pixels, so a width is right - left + 1. With nothing drawn, count
  // is 0 and left stays greater than right, so the bounds mean something only when count is not 0.
  int left = INT_MAX, right = -1, top = INT_MAX, bottom = -1, count = 0;
};

Ink InkOf(const PixelImage& image) {
  Ink ink;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* p = image.At(x, y);
      // Only red and green are looked at, so blue and black do not count as ink. Faint edges drop
      // out too: white at a fifth of its strength over the blue gives 51, below the limit of 60.
      if (p[0] < 60 && p[1] < 60) continue;
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ++ink.count;
    }
  }
  return ink;
}

// A label sized by its own text, in a canvas whose units are the window's pixels.
class UiTextDrawTest : public RendererTest {
 protected:
  void SetUp() override {
    RendererTest::SetUp();
    // The skip in the base SetUp returns from that function only. Without this check the lines
    // below would use a window that is null.
    if (IsSkipped()) return;
    std::string error;
    overlay_ = ImGuiLayer::Create(window_->sdlWindow(), window_->glContext(), error);
    ASSERT_TRUE(overlay_) << error;
    renderer_->SetOverlay(overlay_.get());
    UiSystem::Of(world()).SetScreenSize({kWidth, kHeight});
    GameObject& hud = CreateObject("HUD");
    hud.AddComponent<RectTransform>();
    canvas_ = &hud.AddComponent<Canvas>();
    // The reference equals the window, so one canvas unit is one pixel and layout sizes can be
    // compared with ink directly.
    canvas_->SetReferenceResolution({kWidth, kHeight});
    GameObject& label = CreateObject("Label", &hud);
    rect_ = &label.AddComponent<RectTransform>();
    // Both anchors are the canvas's middle, so the label's size comes from the fitter alone, which
    // follows the text's preferred size on both axes.
    rect_->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    text_ = &label.AddComponent<Text>();
    text_->SetFontSize(40);
    text_->SetAlignment(UiAlignment::MiddleCenter);
    auto& fit = label.AddComponent<ContentSizeFitter>();
    fit.SetFit(0, FitMode::PreferredSize);
    fit.SetFit(1, FitMode::PreferredSize);
  }
  void TearDown() override {
    // The order matters: the renderer lets go of the overlay, the base class destroys the renderer
    // and the world, and the overlay goes last. The window and its context outlive all three.
    // After a skip there is no renderer.
    if (renderer_) renderer_->SetOverlay(nullptr);
    RendererTest::TearDown();
    overlay_.reset();
  }
  PixelImage Draw() {
    // Opens the overlay's frame for each picture, so the tests of this fixture call Draw() rather
    // than Frame().
    overlay_->BeginFrame();
    return Frame();
  }

  std::unique_ptr<ImGuiLayer> overlay_;
  // These three belong to objects in the world, so they hold only until the base TearDown.
  Canvas* canvas_ = nullptr;
  RectTransform* rect_ = nullptr;
  Text* text_ = nullptr;
};

TEST_F(UiTextDrawTest, TextIsDrawnInsideTheRoomItsMetricsAskedFor) {
  std::vector<std::pair<const char*, std::shared_ptr<const UiFonts>>> sets = {
      {"built-in", UiFonts::BuiltIn()}};
  const std::vector<std::filesystem::path> folders = SystemFontFolders();
  // The built-in fonts are tested on every machine, the system's only where they are found. Files
  // that are found but fail to load fail the test.
  if (const std::optional<UiFontFiles> files = FindUiFontFiles(folders)) {
    std::string error;
    sets.emplace_back("system", UiFonts::Load(files->regular, files->bold, error));
    ASSERT_TRUE(sets.back().second) << error;
  }
  for (const auto& [name, fonts] : sets) {
    for (const char* label : {"HIT", "<b>BOLD</b> mix", "TWO\nLINES"}) {
      SCOPED_TRACE(std::string(name) + ": " + label);
      UiSystem::Of(world()).SetFonts(fonts);
      text_->SetText(label);
      const PixelImage shot = Draw();
      const Ink ink = InkOf(shot);
      // Read after the frame, with the new fonts and text in place, and compared with what that
      // frame drew.
      const Vec2 size = text_->PreferredSize();
      ASSERT_GT(size.x, 40);
      // The label's rect, centred on the screen.
      const float left = (kWidth - size.x) / 2, right = (kWidth + size.x) / 2;
      const float top = (kHeight - size.y) / 2, bottom = (kHeight + size.y) / 2;
      ASSERT_GT(ink.count, 200);
      // The slack of a pixel or two allows for soft glyph edges and for rects that start on a
      // fraction of a pixel.
      EXPECT_GE(ink.left, left - 1);
      EXPECT_LE(ink.right, right + 2);
      EXPECT_GE(ink.top, top - 1);
      EXPECT_LE(ink.bottom, bottom + 1);
      // The ink fills the width the layout measured: the glyphs were placed by the same metrics.
      EXPECT_GT(static_cast<float>(ink.right - ink.left + 1), size.x * 0.85f);
    }
  }
}

TEST_F(UiTextDrawTest, AScaleChangeBakesTheNewSizesOnceAndSteadyFramesBakeNone) {
  text_->SetText("Score 123");
  Draw();
  // A running total, so the tests compare it before and after. The second Draw() of the same text
  // must leave it as it was.
  const std::int64_t first = renderer_->stats().glyphBakes;
  EXPECT_GE(first, 1);
  const Ink large = InkOf(Draw());
  EXPECT_EQ(renderer_->stats().glyphBakes, first);

  // Half the scale, as a window twice as large against this reference would give the other way.
  canvas_->SetReferenceResolution({kWidth * 2, kHeight * 2});
  Draw();
  EXPECT_GT(renderer_->stats().glyphBakes, first);
  const std::int64_t resized = renderer_->stats().glyphBakes;
  const Ink small = InkOf(Draw());
  EXPECT_EQ(renderer_->stats().glyphBakes, resized);
  const int largeWidth = large.right - large.left, smallWidth = small.right - small.left;
  EXPECT_NEAR(static_cast<float>(smallWidth), largeWidth * 0.5f, 3);
}

// A label inside a scaled box (a card at the back of a carousel) is drawn at that scale, not at
// its font size alone, so it stays within the box.
TEST_F(UiTextDrawTest, TheLettersFollowTheScaleOfTheirTransforms) {
  text_->SetText("Ultimate Strike");
  const Ink full = InkOf(Draw());
  // The rect is centred on the screen, so halving the scale should halve the ink in both
  // directions and leave its middle where it was.
  rect_->gameObject().transform().SetLocalScale({0.5f, 0.5f, 1});
  const Ink half = InkOf(Draw());
  const int fullWidth = full.right - full.left, halfWidth = half.right - half.left;
  const int fullHeight = full.bottom - full.top, halfHeight = half.bottom - half.top;
  EXPECT_NEAR(static_cast<float>(halfWidth), fullWidth * 0.5f, 3);
  EXPECT_NEAR(static_cast<float>(halfHeight), fullHeight * 0.5f, 2);
  EXPECT_NEAR((half.left + half.right) / 2.0f, (full.left + full.right) / 2.0f, 2);
}

TEST_F(UiTextDrawTest, IconsAreShapesInsideTheirRectNotSquares) {
  // Empties the fixture's label, so that all the ink found belongs to the icon.
  text_->SetText("");
  GameObject& icon = CreateObject("Icon", &canvas_->gameObject());
  RectTransform& rect = icon.AddComponent<RectTransform>();
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetSizeDelta({120, 120});
  Image& image = icon.AddComponent<Image>();
  const char* sprites[] = {
      "item_cash",        "energy_icon",      "EnergyCell",        "item_tech_part",
      "item_exp",         "starON",           "starOFF",           "lock",
      "item_health",      "icon check",       "icon video",        "icon chest",
      "icon chest gold",  "skill_web_slam",   "gadget_drone",      "hud_button_jump",
      "hud_button_swing", "hud_button_zip",   "hud_button_attack", "hud_button_dodge",
      "hud_button_trick", "hud_button_focus", "hud_button_car"};
  for (const char* sprite : sprites) {
    SCOPED_TRACE(sprite);
    image.SetSprite(sprite);
    // A button's plate in the background's own blue, so only its glyph shows.
    const bool plate = std::string_view(sprite).starts_with("hud_button");
    image.SetColor(plate ? Color{0, 0, 1, 1} : Color::white);
    const Ink ink = InkOf(Draw());
    // Inside the rect (rows 30..150 of 180, columns 100..220 of 320) ...
    EXPECT_GE(ink.left, 99);
    EXPECT_LE(ink.right, 220);
    EXPECT_GE(ink.top, 29);
    // A button's glyph has to end by row 30 + 72 = 102, while other icons may reach row 150.
    EXPECT_LE(ink.bottom, plate ? 30 + 120 * 0.6f : 150);  // a button's glyph leaves room below
    // ... and neither nothing nor a filled square.
    const float box = plate ? 120 * 0.46f : 120;
    // For an icon the limits are 1800 and 12960 of its 14400 pixels. For a button's glyph the box
    // is taken as 55.2 pixels wide, which gives about 381 and 2742.
    EXPECT_GT(ink.count, box * box / 8);
    EXPECT_LT(ink.count, box * box * 0.9f);
  }
}

// Texts of three sizes and shapes of every kind, one after another, as a HUD has them: they all
// draw from one texture, so only a picture from another texture or a masked run splits them.
TEST_F(UiTextDrawTest, AHudOfTextsAndShapesTakesAHandfulOfDrawCalls) {
  text_->SetText("");
  GameObject& mapCamera = CreateObject("MapCamera");
  mapCamera.transform().SetPosition({0, 50, 0});
  mapCamera.transform().SetRotation(Quat::Euler(90, 0, 0));
  mapCamera.AddComponent<Camera>().SetTargetTexture(64, 64);
  GameObject& root = canvas_->gameObject();
  auto widget = [&](GameObject& parent, const char* name, Vec2 at) -> GameObject& {
    GameObject& o = CreateObject(name, &parent);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0, 0}, {0, 0});
    r.SetAnchoredPosition(at);
    r.SetSizeDelta({40, 24});
    return o;
  };
  const char* sprites[] = {"",           "panel round",     "ButtonCircle", "item_cash",
                           "SlotBorder", "hud_button_jump", "NavArrow",     "frame round"};
  const int sizes[] = {12, 20, 32};
  // Adds a text and a shape for each count, at six places 48 units apart, so twelve go round twice
  // and overlap. Sizes, bold text and sprites change at different periods (3, 2 and 8), which
  // mixes the kinds in drawing order.
  auto hudRow = [&](GameObject& parent, int row, int count) {
    for (int i = 0; i < count; ++i) {
      const Vec2 at{20.0f + static_cast<float>(i % 6) * 48, 20.0f + static_cast<float>(row) * 30};
      Text& t = widget(parent, "Label", at).AddComponent<Text>();
      t.SetFontSize(sizes[i % 3]);
      t.SetText(i % 2 ? "<b>x3</b>" : "Score 12");
      widget(parent, "Shape", at).AddComponent<Image>().SetSprite(sprites[i % 8]);
    }
  };
  struct Case {
    const char* what;
    bool picture, masked;
    std::size_t calls;
  };
  // With nothing to split them, all the widgets fit in one call. A picture or a masked run in the
  // middle makes three: what comes before it, the run itself, and what comes after.
  const Case cases[] = {
      {"texts and shapes only", false, false, 1},
      {"a camera's picture among them", true, false, 3},
      {"a masked run among them", false, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& hud = CreateObject("Hud", &root);
    hud.AddComponent<RectTransform>();
    hudRow(hud, 0, 12);
    if (c.picture)
      widget(hud, "Map", {160, 90}).AddComponent<Image>().SetSprite("camera:MapCamera");
    if (c.masked) {
      GameObject& view = widget(hud, "Viewport", {160, 90});
      view.AddComponent<RectMask>();
      hudRow(view, 2, 4);
    }
    hudRow(hud, 4, 12);
    // The graphics to expect are 1 + 24 * 2 = 49 for the plain case, 50 with the picture and 1 +
    // 28 * 2 = 57 with the masked run.
    Draw();
    // The fixture's own label, empty, is one of them.
    EXPECT_EQ(renderer_->stats().uiGraphics, 1 + (12 + 12 + (c.masked ? 4 : 0)) * 2u + c.picture);
    EXPECT_EQ(renderer_->stats().uiDrawCalls, c.calls);
    // Removed at once, so the next case starts with the fixture's empty label as the only graphic.
    world().DestroyImmediate(hud);
  }
}

// A label reads the same, pixel for pixel, after texts of many other sizes have crowded the glyph
// texture so that its pages were packed afresh and moved.
TEST_F(UiTextDrawTest, ALabelReadsTheSameWhenOtherSizesCrowdTheGlyphTexture) {
  text_->SetText("Score 123 <b>Wg</b>");
  const PixelImage alone = Draw();
  const Ink ink = InkOf(alone);
  ASSERT_GT(ink.count, 200);
  const std::int64_t bakes = renderer_->stats().glyphBakes;
  const std::int64_t repacks = renderer_->stats().glyphRepacks;

  // Above the screen: drawn, so baked, but nowhere near the label.
  for (int size = 16; size <= 64; size += 4) {
    GameObject& o = CreateObject("Crowd", &canvas_->gameObject());
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchors({0.5f, 2}, {0.5f, 2});
    r.SetSizeDelta({300, 80});
    Text& t = o.AddComponent<Text>();
    t.SetFontSize(size);
    t.SetText("Crowd <b>of sizes</b>");
  }
  const PixelImage crowded = Draw();
  EXPECT_GE(renderer_->stats().glyphBakes, bakes + 8);
  EXPECT_GT(renderer_->stats().glyphRepacks, repacks);
  int differing = 0;
  // The area is widened by two pixels to catch stray ink around the letters. Only the three colour
  // bytes are compared, not alpha.
  for (int y = ink.top - 2; y <= ink.bottom + 2; ++y) {
    for (int x = ink.left - 2; x <= ink.right + 2; ++x) {
      if (std::memcmp(alone.At(x, y), crowded.At(x, y), 3) != 0) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
  // And a steady frame bakes and uploads nothing.
  const std::int64_t warmUploads = renderer_->stats().glyphUploads;
  // Taken after the crowded frame, when every size is already in the texture, so the next frame
  // has nothing new to bake.
  const std::int64_t warmBakes = renderer_->stats().glyphBakes;
  Draw();
  EXPECT_EQ(renderer_->stats().glyphUploads, warmUploads);
  EXPECT_EQ(renderer_->stats().glyphBakes, warmBakes);
}

TEST_F(RendererTest, ClipLabelsAreDrawnOnlyWhenAskedFor) {
  std::string error;
  std::unique_ptr<ImGuiLayer> overlay =
      ImGuiLayer::Create(window_->sdlWindow(), window_->glContext(), error);
  ASSERT_TRUE(overlay) << error;
  renderer_->SetOverlay(overlay.get());
  ClipTable clips;
  LoadContext ctx(world().data(), "clips/figure.json", "asset \"Figure\"");
  ReadFieldsFromJson(
      clips, nlohmann::json::parse(R"({"clips": [{"name": "Run", "length": 1, "loop": true}]})"),
      ctx);
  clips.OnLoaded(ctx);
  GameObject& hero = CreateObject("Hero");
  hero.AddComponent<FigureRenderer>();
  AnimationPlayer& player = hero.AddComponent<AnimationPlayer>();
  player.SetClips(&clips);
  ClipTransition run("Run");
  // Without a fade the clip is in full effect from the first frame.
  run.fadeDuration = 0;
  player.Play(run);

  // Off, on and off again: the last round shows that the labels also go away, and that the counter
  // tells of one frame and does not add up.
  for (const bool on : {false, true, false}) {
    renderer_->SetClipLabels(on);
    overlay->BeginFrame();
    Frame();
    EXPECT_EQ(renderer_->stats().clipLabels, on ? 1u : 0u) << on;
  }
  renderer_->SetOverlay(nullptr);
}

TEST_F(RendererTest, ASteadySceneDrawsWithoutAllocating) {
  // Checked before anything is built, because a count of zero would mean nothing where allocations
  // cannot be seen.
  if (!test::CanCountAllocations()) GTEST_SKIP() << "allocations cannot be counted in this build";
  std::string error;
  std::unique_ptr<ImGuiLayer> overlay =
      ImGuiLayer::Create(window_->sdlWindow(), window_->glContext(), error);
  ASSERT_TRUE(overlay) << error;
  renderer_->SetOverlay(overlay.get());
  for (int i = 0; i < 300; ++i) {
    // Thirty columns in ten rows, and every third box casts a shadow, so the steady frames cover
    // both kinds.
    Box({static_cast<float>(i % 30) - 15, 0.5f, static_cast<float>(i / 30) * 2}, Color::grey)
        .SetCastShadow(i % 3 == 0);
  }
  Box({0, 2, 3}, {0.2f, 0.4f, 1, 0.5f});  // see-through
  CreateObject("Hero").AddComponent<FigureRenderer>();
  LineRenderer& web = CreateObject("Web").AddComponent<LineRenderer>();
  const Vec3 points[] = {{-2, 3, 2}, {0, 4, 4}, {2, 3, 6}};
  web.SetPositions(points);
  ParticleSystem& sparks = CreateObject("Sparks").AddComponent<ParticleSystem>();
  sparks.SetLoop(true);
  sparks.SetEmissionRate(100);
  // At 100 a second and 0.3 s each, about 30 particles are alive at a time, so their number
  // settles well within the warm-up frames.
  sparks.SetStartLifetime(0.3f);
  sparks.Play();
  GameObject& mapObject = CreateObject("Minimap");
  mapObject.transform().SetPosition({0, 50, 0});
  mapObject.transform().SetRotation(Quat::Euler(90, 0, 0));
  mapObject.AddComponent<Camera>().SetTargetTexture(128, 128);
  GameObject& hud = CreateObject("HUD");
  hud.AddComponent<RectTransform>();
  hud.AddComponent<Canvas>();
  auto widget = [&](const char* name, Vec2 size) -> GameObject& {
    GameObject& o = CreateObject(name, &hud);
    o.AddComponent<RectTransform>().SetSizeDelta(size);
    return o;
  };
  widget("Map", {300, 300}).AddComponent<Image>().SetSprite("camera:Minimap");
  widget("Label", {400, 60})
      .AddComponent<Text>()
      .SetText("Score <color=#ff0000>12</color> <b>x3</b>");
  // An icon, a button's glyph on its plate and a rounded panel.
  widget("Coin", {60, 60}).AddComponent<Image>().SetSprite("icon cash");
  widget("Jump", {110, 110}).AddComponent<Image>().SetSprite("hud_button_jump");
  widget("Panel", {300, 90}).AddComponent<Image>().SetSprite("panel round");

  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      overlay->BeginFrame();
      // Step() rather than Frame(), so that reading the picture back is not part of what is
      // counted.
      Step();
    }
  };
  frames(60);  // buffers grow to the scene, the particle pool fills
  test::StartCountingAllocations();
  frames(60);
  EXPECT_EQ(test::StopCountingAllocations(), 0);
  // The line's three points make two segments, so more than two quads means that the particles
  // were drawn as well.
  EXPECT_GT(renderer_->stats().effectQuads, 2u);
  EXPECT_EQ(renderer_->stats().textureCameras, 1u);
  EXPECT_EQ(renderer_->stats().uiGraphics, 5u);
  renderer_->SetOverlay(nullptr);
}

TEST_F(RendererTest, TheScreenshotOnDiskIsTheFrame) {
  Box({0, 1, 0}, Color::red, {2, 2, 2});
  const PixelImage image = Frame();
  // The process id keeps test runs at the same time apart. The folder is not made here, so
  // WritePng has to create it.
  const auto file = std::filesystem::temp_directory_path() /
                    ("sf_shot_" + std::to_string(::getpid()) + "/frame.png");
  std::string error;
  ASSERT_TRUE(WritePng(file, image, error)) << error;
  int w = 0, h = 0, n = 0;
  // The last argument asks for four channels whatever the file holds, so the offsets below can
  // count four bytes a pixel. The buffer belongs to stb_image and goes back through
  // stbi_image_free.
  unsigned char* back = stbi_load(file.string().c_str(), &w, &h, &n, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, image.width);
  EXPECT_EQ(h, image.height);
  const std::size_t centre = (static_cast<std::size_t>(h / 2) * w + w / 2) * 4;
  EXPECT_TRUE(RedIsh(back + centre));
  EXPECT_EQ(back[3], 255);  // opaque, whatever the window's alpha held
  stbi_image_free(back);
  std::filesystem::remove_all(file.parent_path());

  // No folder can be made under /proc, so the write has to fail, and the message has to name the
  // path.
  EXPECT_FALSE(WritePng("/proc/no/such/dir/x.png", image, error));
  EXPECT_NE(error.find("/proc/no/such/dir/x.png"), std::string::npos);
}

}  // namespace
}  // namespace eng
