/*
 * Checks what happens between program start and the first game scene: choosing graphics settings,
 * controlling the time scale, setting up fog and frame rate, and loading the game through a
 * loading scene. The graphics tests set the reported memory and the stored preferences, run the
 * startup step, and read back the preferences, the frame rate and the render quality. The
 * component tests add a component and step the world until its effect shows. The loading tests
 * build two small scenes in code and run frames until the game scene becomes active.
 */
#include <memory>

#include "engine/core/time.h"
#include "engine/prefs/device.h"
#include "engine/prefs/prefs.h"
#include "engine/render_scene/mesh_renderer.h"
#include "engine/render_scene/render_scene.h"
#include "game/foundation/loading/graphics_startup.h"
#include "game/foundation/loading/loading_manager.h"
#include "game/foundation/loading/scene_loader.h"
#include "game/foundation/scene/time_manager.h"
#include "game/foundation/scene/update_unscaled_time.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

using eng::Prefs;

// The digit is the tier number expected in the log. The render scale is listed apart from the
// stored settings because on a first start the two differ.
struct TierCase {
  int memoryMb;
  int digit;
  GraphicsSettings stored;
  float renderScale;
};

// Also used by plain TEST_F tests, which have no parameter and so must not call GetParam.
class TierTest : public eng::test::WorldFixture, public ::testing::WithParamInterface<TierCase> {
 protected:
  // With no preferences stored, the startup step takes the first-start path. A test of a later
  // start has to write them itself.
  void SetUp() override { Prefs::DeleteAll(world()); }
  void TearDown() override {
    // Removes the memory override, so the size one test pretends to have does not reach the next.
    eng::Device::OverrideSystemMemoryMb(world(), std::nullopt);
    WorldFixture::TearDown();
  }
};

TEST_P(TierTest, FirstStartPicksTheTierByMemory) {
  const TierCase& c = GetParam();
  eng::Device::OverrideSystemMemoryMb(world(), c.memoryMb);
  EXPECT_EQ(ApplyStartupGraphics(world()), c.stored);
  EXPECT_TRUE(log().Contains(std::to_string(c.digit)));
  // This flag is what makes the next start keep the stored values instead of choosing a tier
  // again.
  EXPECT_EQ(Prefs::GetInt(world(), "ManualGraphicSetting", 0), 1);
  EXPECT_EQ(Prefs::GetInt(world(), "MaxFPS", 0), c.stored.maxFps);
  EXPECT_FLOAT_EQ(Prefs::GetFloat(world(), "RenderDistance", 0), c.stored.renderDistance);
  EXPECT_EQ(eng::Time::targetFrameRate(world()), c.stored.maxFps);
  EXPECT_FLOAT_EQ(world().Service<eng::RenderScene>().quality().renderScale, c.renderScale);
}

// The lowest tier stores a resolution scale of 1, more than the tiers above it, yet is rendered at
// 0.5 on the first start. The cases below list that second number.
const GraphicsSettings kLow{1, 0.5f, 30, 1, 0.5f};
const GraphicsSettings kTier1{0.55f, 0.5f, 40, 2, 0.5f};
const GraphicsSettings kTier2{0.75f, 0.7f, 50, 3, 0.7f};
const GraphicsSettings kTier3{0.9f, 1, 60, 3, 1};

// Each limit belongs to the lower tier: 3500 MB is still tier 0 and 3501 MB is tier 1, and
// likewise at 4500 and 6500.
INSTANTIATE_TEST_SUITE_P(
    Boundaries, TierTest,
    ::testing::Values(TierCase{3500, 0, kLow, 0.5f}, TierCase{3501, 1, kTier1, 0.65f},
                      TierCase{4500, 1, kTier1, 0.65f}, TierCase{4501, 2, kTier2, 0.75f},
                      TierCase{6500, 2, kTier2, 0.75f}, TierCase{6501, 3, kTier3, 0.85f}));

TEST_F(TierTest, LaterStartKeepsTheStoredSettings) {
  const GraphicsSettings manual{1.2f, 0.8f, 45, 2, 0.3f};
  Prefs::SetFloat(world(), "ResScale", manual.resScale);
  Prefs::SetFloat(world(), "RenderDistance", manual.renderDistance);
  Prefs::SetInt(world(), "MaxFPS", manual.maxFps);
  Prefs::SetInt(world(), "TextureQuality", manual.textureQuality);
  Prefs::SetFloat(world(), "CityDensity", manual.cityDensity);
  Prefs::SetInt(world(), "ManualGraphicSetting", 1);
  // This much memory would choose tier 3 on a first start, so keeping the stored values shows that
  // memory was not consulted.
  eng::Device::OverrideSystemMemoryMb(world(), 8000);
  EXPECT_EQ(ApplyStartupGraphics(world()), manual);
  // Looks for the digit anywhere in the log, so an unrelated message containing a 3 would fail
  // this too.
  EXPECT_FALSE(log().Contains("3"));
  const eng::RenderQuality& q = world().Service<eng::RenderScene>().quality();
  EXPECT_FLOAT_EQ(q.renderScale, manual.resScale);  // the stored scale, not a tier's
  // The stored scale of 1.2 is above the 1.1 threshold for four samples, and texture quality 2
  // drops one level of detail.
  EXPECT_EQ(q.msaaSamples, 4);
  EXPECT_EQ(q.textureDetailDrop, 1);
}

TEST_F(TierTest, LaterStartClampsAStoredScaleOutOfRange) {
  // NaN fails both comparisons below, so it cannot slip through unless it has been replaced by a
  // real number.
  for (const float stored : {0.0f, 9.0f, std::numeric_limits<float>::quiet_NaN()}) {
    Prefs::SetFloat(world(), "ResScale", stored);
    Prefs::SetInt(world(), "ManualGraphicSetting", 1);
    ApplyStartupGraphics(world());
    const float scale = world().Service<eng::RenderScene>().quality().renderScale;
    EXPECT_GE(scale, eng::RenderQuality::kMinRenderScale) << stored;
    EXPECT_LE(scale, eng::RenderQuality::kMaxRenderScale) << stored;
  }
}

TEST(GraphicsRulesTest, AntiAliasingAndMipmaps) {
  EXPECT_EQ(MsaaSamplesFor(1.1f), 4);
  EXPECT_EQ(MsaaSamplesFor(1.09f), 0);
  EXPECT_EQ(MipmapLimitFor(3), 0);
  EXPECT_EQ(MipmapLimitFor(2), 1);
  EXPECT_EQ(MipmapLimitFor(1), 2);
  // Quality 3, 2 and 1 give limits 0, 1 and 2. Plain subtraction from 3 would overflow for the
  // smallest int, so the result must still be positive here.
  EXPECT_GT(MipmapLimitFor(std::numeric_limits<int>::min()), 0);
}

class SceneComponentsTest : public FoundationFixture {};

// The two flags and the wanted scale go in, and the last field is the scale the world must end up
// with.
struct ScaleCase {
  bool pause;
  bool focus;
  float expected;
  float scale;
};

class TimeScaleTest : public eng::test::WorldFixture,
                      public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(TimeScaleTest, PauseBeatsFocusBeatsTheExpectedScale) {
  TimeManager& time = CreateObject("Time").AddComponent<TimeManager>();
  time.pause = GetParam().pause;
  time.focus = GetParam().focus;
  time.expectedTimeScale = GetParam().expected;
  // Starts from 1, which none of the cases expects, so the result has to come from the manager's
  // own update.
  eng::Time::SetTimeScale(world(), 1);
  Step();
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), GetParam().scale);
}

// Pause gives 0 whether or not focus is set. Focus gives a fixed 0.2 even though 0.5 was asked
// for. With neither, the wanted scale is used as it is, including 0.
INSTANTIATE_TEST_SUITE_P(Priority, TimeScaleTest,
                         ::testing::Values(ScaleCase{true, true, 1, 0},
                                           ScaleCase{true, false, 1, 0},
                                           ScaleCase{false, true, 0.5f, 0.2f},
                                           ScaleCase{false, false, 0.4f, 0.4f},
                                           ScaleCase{false, false, 0, 0}));

TEST_F(SceneComponentsTest, TimeManagerOverwritesADirectWriteAndKeepsTheFirst) {
  TimeManager& first = CreateObject("Time").AddComponent<TimeManager>();
  eng::GameObject& second = CreateObject("Time2");
  second.AddComponent<TimeManager>();
  Step();
  EXPECT_EQ(TimeManager::instance(world()), &first);
  // The later manager takes its whole object with it, so nothing else should be placed on an
  // object that might be a duplicate.
  EXPECT_EQ(world().Find("Time2"), nullptr);
  first.pause = true;
  first.focus = true;
  Step();
  first.pause = false;
  Step();
  // Focus was set during the pause and still holds, so the scale goes from 0 to 0.2 and not back
  // to 1.
  EXPECT_FLOAT_EQ(eng::Time::timeScale(world()), 0.2f);
}

TEST_F(SceneComponentsTest, UnscaledTimeRunsOnWhileTheGameIsPaused) {
  eng::GameObject& sign = CreateObject("Sign");
  eng::MeshRenderer& mesh = sign.AddComponent<eng::MeshRenderer>();
  sign.AddComponent<UpdateUnscaledTime>();
  eng::Time::SetTimeScale(world(), 0);
  StepSeconds(1);
  float seen = -1;
  ASSERT_TRUE(mesh.shaderFloats().TryGet(kUnscaledTimeProperty, seen));
  EXPECT_FLOAT_EQ(seen, eng::Time::realtimeSinceStartup(world()));
  EXPECT_GE(seen, 1.0f);
  // Scaled time has not moved in the same second, which shows that the shader value comes from the
  // real clock.
  EXPECT_FLOAT_EQ(eng::Time::time(world()), 0);
}

TEST_F(SceneComponentsTest, UnscaledTimeWithoutItsMaterialWarnsOnce) {
  eng::GameObject& bare = CreateObject("Bare");
  bare.AddComponent<UpdateUnscaledTime>();
  eng::GameObject& sign = CreateObject("Sign");
  eng::MeshRenderer& mesh = sign.AddComponent<eng::MeshRenderer>();
  sign.AddComponent<UpdateUnscaledTime>().index = 2;
  Step(5);
  // Five frames and two faulty components give two warnings, one for each: the first has no
  // renderer, the second asks for a material index its renderer does not have.
  EXPECT_EQ(log().Count(eng::LogLevel::Warning), 2);
  EXPECT_TRUE(log().Contains("'Bare'"));
  EXPECT_TRUE(log().Contains("index 2"));
  EXPECT_FALSE(mesh.shaderFloats().Has(kUnscaledTimeProperty));
}

TEST_F(SceneComponentsTest, FogFollowsRenderDistance) {
  EXPECT_FLOAT_EQ(FogForRenderDistance(1).start, 150);
  EXPECT_FLOAT_EQ(FogForRenderDistance(1).end, 300);
  // Stored before the config component is added, so the value is there when the component reads
  // it. The fog must match the plain function's 150 and 300.
  Prefs::SetFloat(world(), "RenderDistance", 1);
  CreateObject("Config").AddComponent<GameConfig>();
  Step();
  const eng::Environment& env = world().Service<eng::RenderScene>().environment();
  EXPECT_FLOAT_EQ(env.fogStartDistance, 150);
  EXPECT_FLOAT_EQ(env.fogEndDistance, 300);
}

TEST_F(SceneComponentsTest, RegistrySetsSixtyAndKeepsTheFirst) {
  // Begins at a different rate, so the 60 below must have been set by the scene references.
  eng::Time::SetTargetFrameRate(world(), 30);
  SceneReferences& first = CreateObject("Refs").AddComponent<SceneReferences>();
  CreateObject("Refs2").AddComponent<SceneReferences>();
  Step();
  EXPECT_EQ(SceneReferences::instance(world()), &first);
  EXPECT_EQ(world().Find("Refs2"), nullptr);
  EXPECT_EQ(eng::Time::targetFrameRate(world()), 60);
}

// Two code-built scenes: the loading scene with its bar, and a game scene that counts its wakes.
class LoadingFlowTest : public eng::test::WorldFixture {
 protected:
  void SetUp() override { Prefs::DeleteAll(world()); }
  void TearDown() override { WorldFixture::TearDown(); }

  // The callback runs on each load of a scene, so gameBuilds counts loads of the game scene and
  // bar points to the most recently built one. It captures this, and the fixture has to outlive
  // the loads.
  void InstallScenes(bool loaderInGame, bool withBar = true) {
    SetScenes({"loading", "game"},
              [this, loaderInGame, withBar](eng::World& w, eng::Scene& scene, int i) {
                if (i == 0) {
                  w.CreateGameObject("Loader", scene).AddComponent<SceneLoader>();
                  eng::GameObject& root = w.CreateGameObject("Loading", scene);
                  LoadingManager& loading = root.AddComponent<LoadingManager>();
                  // Leaves the manager's progress reference unset, which is the state the
                  // missing-bar test needs.
                  if (!withBar) return;
                  eng::GameObject& barObject = w.CreateGameObject("Bar", &root.transform());
                  bar = &barObject.AddComponent<eng::Image>();
                  bar->SetFillAmount(0);  // an empty bar: the slowest start
                  loading.progress = bar;
                } else {
                  ++gameBuilds;
                  if (loaderInGame) w.CreateGameObject("Loader", scene).AddComponent<SceneLoader>();
                }
              });
  }

  eng::Image* bar = nullptr;
  int gameBuilds = 0;
};

TEST_F(LoadingFlowTest, GameSceneActivatesOnlyAfterTheBarFills) {
  InstallScenes(false);
  world().LoadScene(0);
  Step();
  EXPECT_EQ(eng::Time::targetFrameRate(world()), 50);
  // Stepped as the program steps a headless run: at the frame rate the scene has set.
  SetFrameDelta(1.0f / static_cast<float>(eng::Time::targetFrameRate(world())));
  // At 0.02 s a frame, the expected 8.4 to 8.5 s is a little over 420 frames, so the limit of 2000
  // leaves ample room.
  ASSERT_TRUE(RunUntil([&] { return world().activeScene().buildIndex() == 1; }, 2000));
  EXPECT_GE(eng::Time::unscaledTime(world()), 8.4f);
  EXPECT_LT(eng::Time::unscaledTime(world()), 8.5f);
  // SetUp wiped the preferences, so the graphics startup must have run during loading.
  EXPECT_EQ(Prefs::GetInt(world(), "ManualGraphicSetting", 0), 1);
  EXPECT_NE(SceneLoader::instance(world()), nullptr);  // it survived the load
}

TEST_F(LoadingFlowTest, WithoutABarTheGameStartsAfterOneError) {
  InstallScenes(false, false);
  world().LoadScene(0);
  // Far fewer frames than a filling bar takes, so the missing bar must not hold up the switch.
  ASSERT_TRUE(RunUntil([&] { return world().activeScene().buildIndex() == 1; }, 200));
  Step(30);
  // Counted after 30 further frames, so an error repeated on each frame would show.
  EXPECT_EQ(log().Count(eng::LogLevel::Error), 1);
  EXPECT_TRUE(log().Contains("progress"));
}

TEST_F(LoadingFlowTest, StartInTheGameSceneGoesThroughLoadingFirst) {
  InstallScenes(true);
  world().LoadScene(1);
  Step(3);
  // The loader in the game scene has sent the world back to the loading scene.
  EXPECT_EQ(world().activeScene().buildIndex(), 0);
  ASSERT_TRUE(RunUntil([&] { return world().activeScene().buildIndex() == 1; }, 2000));
  Step();
  // Once for the direct load and once after the loading scene.
  EXPECT_EQ(gameBuilds, 2);
  int loaders = 0;
  for (const auto& s : world().scenes()) {
    for (const eng::GameObject* r : s->roots()) loaders += r->GetComponent<SceneLoader>() ? 1 : 0;
  }
  // Three loaders were created along the way, one with each scene built, and the duplicates must
  // be gone. The count covers the roots of all loaded scenes, since the survivor need not be in
  // the active one.
  EXPECT_EQ(loaders, 1);
}

}  // namespace
}  // namespace game::test
