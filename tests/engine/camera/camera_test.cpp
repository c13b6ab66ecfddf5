/*
 * Checks how a camera maps points between world, viewport and screen, which camera counts as the
 * main one, and what becomes of unusable sizes and lens values. Viewport points run from 0 to 1
 * from the bottom left, screen points are the same scaled to pixels, and z carries the distance
 * along the view in both. The screen size belongs to a service of the world, so changing it alters
 * cameras that already exist, unless a target texture takes its place.
 */
#include "engine/camera/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/camera/camera_system.h"
#include "engine/core/transform.h"
#include "engine/data/data_error.h"
#include "engine/data/object_tree_builder.h"
#include "engine/math/mathf.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// Compares each axis by itself, so a failure shows which one is off; the tolerance is absolute.
void ExpectNear(const Vec3& got, const Vec3& want, float tolerance, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, tolerance) << what;
  EXPECT_NEAR(got.y, want.y, tolerance) << what;
  EXPECT_NEAR(got.z, want.z, tolerance) << what;
}

class CameraTest : public WorldFixture {
 protected:
  // The default tag makes the camera a candidate for Camera::main; a test that needs a bystander
  // passes another tag. Each call makes a new object, so cameras from earlier loop rounds stay in
  // the world.
  Camera& MakeCamera(const Vec3& at = Vec3::zero, const Quat& turn = Quat::identity,
                     const char* tag = "MainCamera") {
    GameObject& object = CreateObject("camera");
    object.SetTag(tag);
    object.transform().SetPositionAndRotation(at, turn);
    return object.AddComponent<Camera>();
  }
};

TEST_F(CameraTest, PointsInViewLandWhereTheLensPutsThem) {
  Camera& camera = MakeCamera();
  camera.SetFieldOfView(90);  // at distance d the picture is 2d tall and 2d * 16 / 9 wide
  struct Case {
    Vec3 world;
    Vec3 viewport;
  };
  // At distance 10 the picture is 20 tall, so y = -5 lands at 0.5 - 5 / 20 = 0.25. Its half width
  // is 10 * 16 / 9, which puts that x on the right edge and its negative on the left.
  const Case cases[] = {
      {{0, 0, 10}, {0.5f, 0.5f, 10}},           {{0, 10, 10}, {0.5f, 1, 10}},
      {{0, -5, 10}, {0.5f, 0.25f, 10}},         {{-10 * 16.0f / 9, -10, 10}, {0, 0, 10}},
      {{10 * 16.0f / 9, 0, 10}, {1, 0.5f, 10}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera.WorldToViewportPoint(c.world), c.viewport, 1e-4f, "viewport");
    ExpectNear(camera.WorldToScreenPoint(c.world),
               {c.viewport.x * 1280, c.viewport.y * 720, c.viewport.z}, 0.05f, "screen");
  }
  EXPECT_LT(camera.WorldToViewportPoint({0, 0, -3}).z, 0);               // behind the camera
  // Depth 0 would mean a division by zero in the perspective mapping, so only a finite result is
  // asked for, not a particular one.
  EXPECT_TRUE(std::isfinite(camera.WorldToViewportPoint({1, 1, 0}).x));  // on the camera plane
}

TEST_F(CameraTest, ViewportAndWorldPointsRoundTrip) {
  struct Case {
    const char* name;
    Vec3 at;
    Vec3 euler;
    bool orthographic;
  };
  const Case cases[] = {
      {"level", {0, 0, 0}, {0, 0, 0}, false},
      {"turned and tilted", {3, 40, -12}, {35, 210, 10}, false},
      {"looking down, orthographic", {5, 100, 5}, {90, 30, 0}, true},
  };
  // The centre, two opposite corners and an uneven point, at distances from just beyond the near
  // plane out to 250, where rounding errors are larger.
  const Vec3 viewportPoints[] = {{0.5f, 0.5f, 4}, {0, 0, 1}, {1, 1, 250}, {0.2f, 0.9f, 0.5f}};
  for (const Case& c : cases) {
    Camera& camera = MakeCamera(c.at, Quat::Euler(c.euler));
    camera.SetOrthographic(c.orthographic);
    // The size is half the height of the picture. It is set in every case but matters only in the
    // orthographic one.
    camera.SetOrthographicSize(30);
    for (const Vec3& v : viewportPoints) {
      const Vec3 world = camera.ViewportToWorldPoint(v);
      // The tolerance grows with distance beyond 100: at z = 250 it is 2e-3 * 2.5 = 5e-3, and
      // nearer points keep 2e-3.
      ExpectNear(camera.WorldToViewportPoint(world), v, 2e-3f * std::fmax(1.0f, v.z * 0.01f),
                 c.name);
      // The distance is measured along the view direction.
      EXPECT_NEAR(Vec3::Dot(world - c.at, camera.transform().forward()), v.z, 2e-3f * v.z)
          << c.name;
    }
  }
}

TEST_F(CameraTest, ARayThroughTheCentreRunsAlongTheViewFromTheNearPlane) {
  Camera& camera = MakeCamera({2, 3, 4}, Quat::Euler(20, 75, 0));
  const Vec3 forward = camera.transform().forward();
  // (640, 360) is the middle of the 1280 by 720 screen, so it must give the same direction as the
  // viewport's (0.5, 0.5).
  const Ray fromScreen = camera.ScreenPointToRay({640, 360});
  const Ray fromViewport = camera.ViewportPointToRay({0.5f, 0.5f});
  EXPECT_EQ(fromScreen.direction, forward);
  EXPECT_EQ(fromViewport.direction, forward);
  // The ray begins on the near plane, not at the camera, so its origin lies one near distance
  // ahead along the view.
  ExpectNear(fromScreen.origin, Vec3{2, 3, 4} + forward * camera.nearClipPlane(), 1e-4f, "origin");
}

TEST_F(CameraTest, ARayThroughAnyPointPassesThroughTheWorldPointsBehindIt) {
  for (bool orthographic : {false, true}) {
    Camera& camera = MakeCamera({-4, 9, 1}, Quat::Euler(-15, 300, 5));
    camera.SetOrthographic(orthographic);
    for (const Vec2 v : {Vec2{0.1f, 0.8f}, Vec2{1, 0}, Vec2{0.45f, 0.55f}}) {
      const Ray ray = camera.ViewportPointToRay(v);
      const Vec3 far = camera.ViewportToWorldPoint({v.x, v.y, 60});
      const Vec3 toFar = far - ray.origin;
      // Two unit vectors have a dot product of 1 when they point the same way. The bound allows
      // about 0.08 degrees and also refuses a ray that runs backwards.
      EXPECT_GT(Vec3::Dot(toFar.Normalized(), ray.direction), 1 - 1e-6f) << orthographic;
      if (orthographic) {
        // Orthographic rays are parallel, so the chosen point moves only the origin.
        EXPECT_EQ(ray.direction, camera.transform().forward());
      }
    }
  }
}

TEST_F(CameraTest, TheProjectionFollowsTheScreenOrTheTargetTexture) {
  Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.aspect(), 1280.0f / 720);
  world().Service<CameraSystem>().SetScreenSize({1000, 1000});
  // A square screen gives an aspect of 1. The other arguments are the field of view and clip
  // planes of a camera whose lens was not touched.
  EXPECT_EQ(camera.projectionMatrix(), Mat4::Perspective(60, 1, 0.3f, 1000));
  camera.SetTargetTexture(512, 256);
  EXPECT_EQ(camera.pixelWidth(), 512);
  // The texture now sets the pixel size in place of the screen, so a point straight ahead lands at
  // half of 512 by 256.
  EXPECT_EQ(camera.WorldToScreenPoint({0, 0, 5}), (Vec3{256, 128, 5}));
  camera.SetOrthographic(true);
  camera.SetOrthographicSize(10);
  // With a half height of 10 and an aspect of 512 / 256 = 2, the half width is 20, so (20, 10) is
  // the top right corner at any distance.
  EXPECT_EQ(camera.WorldToViewportPoint({20, 10, 7}), (Vec3{1, 1, 7}));
  camera.ClearTargetTexture();
  EXPECT_FALSE(camera.targetTexture().active());
  // Without the texture the camera goes back to the current screen width of 1000, not the one it
  // started with.
  EXPECT_EQ(camera.pixelWidth(), 1000);
}

TEST_F(CameraTest, SizesThatGiveNoPictureAreRefused) {
  Camera& camera = MakeCamera();
  camera.SetTargetTexture(256, 256);
  camera.SetTargetTexture(0, 256);
  camera.SetTargetTexture(-1, -1);
  // Positive sizes are refused as well when they are too large.
  camera.SetTargetTexture(100000, 4);
  EXPECT_EQ(camera.pixelWidth(), 256);
  world().Service<CameraSystem>().SetScreenSize({0, 720});
  world().Service<CameraSystem>().SetScreenSize({NAN, 720});
  // Both screen sizes were refused, so the default still stands.
  EXPECT_EQ(world().Service<CameraSystem>().screenSize(), CameraSystem::kDefaultScreenSize);
  // Three texture sizes and two screen sizes were refused, with one error logged for each.
  EXPECT_EQ(log().Count(LogLevel::Error), 5);
}

TEST_F(CameraTest, LensValuesFromCodeStayUsable) {
  Camera& camera = MakeCamera();
  camera.SetFieldOfView(0);
  EXPECT_EQ(camera.fieldOfView(), CameraLens::kMinFieldOfView);
  camera.SetFieldOfView(500);
  EXPECT_EQ(camera.fieldOfView(), CameraLens::kMaxFieldOfView);
  // NaN fails every ordinary comparison, so it needs care in a range check. The expected value is
  // the upper limit, which the call before also left in place.
  camera.SetFieldOfView(NAN);
  EXPECT_EQ(camera.fieldOfView(), CameraLens::kMaxFieldOfView);
  camera.SetNearClipPlane(-1);
  camera.SetFarClipPlane(-5);  // before the near plane: the projection still has depth
  const Mat4 projection = camera.projectionMatrix();
  // A far plane at or before the near one would divide by zero depth and spread infinities or NaN
  // through the matrix.
  for (float value : projection.m) EXPECT_TRUE(std::isfinite(value));
  EXPECT_TRUE(std::isfinite(camera.WorldToViewportPoint({0, 0, 3}).x));
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::main(world()), nullptr);
  // Made before the others but tagged differently, so it shows that the tag decides and not just
  // the order of creation.
  Camera& overlay = MakeCamera({}, Quat::identity, "Untagged");
  Camera& first = MakeCamera();
  Camera& second = MakeCamera();
  EXPECT_EQ(Camera::main(world()), &first);
  first.SetEnabled(false);
  EXPECT_EQ(Camera::main(world()), &second);
  second.gameObject().SetActive(false);
  // The first is disabled, the second sits on an inactive object and the overlay has the wrong
  // tag, so nothing qualifies.
  EXPECT_EQ(Camera::main(world()), nullptr);
  first.SetEnabled(true);
  EXPECT_EQ(Camera::main(world()), &first);
  // The list holds the overlay and the first camera; the second dropped out when its object was
  // switched off. An untagged camera is still listed.
  EXPECT_EQ(world().Service<CameraSystem>().cameras().size(), 2u);
  world().DestroyImmediate(first.gameObject());
  EXPECT_EQ(Camera::main(world()), nullptr);
  EXPECT_EQ(world().Service<CameraSystem>().cameras().front(), &overlay);
}

TEST_F(CameraTest, BadLensDataFailsTheLoadNamingTheField) {
  struct Case {
    const char* fields;
    const char* problem;
  };
  // The clip plane case is about two fields together: 5 and 2 are each usable alone, but the far
  // plane must lie beyond the near one. The texture case gives a width and leaves the height
  // unset.
  const Case cases[] = {
      {R"("lens": {"fieldOfView": 0})", "fieldOfView must be between 1 and 179"},
      {R"("lens": {"nearClipPlane": 0})", "nearClipPlane must be at least"},
      {R"("lens": {"nearClipPlane": 5, "farClipPlane": 2})", "farClipPlane must be beyond"},
      {R"("lens": {"orthographicSize": -1})", "orthographicSize must be at least"},
      {R"("targetTexture": {"width": 256})", "width and height must both be 0"},
  };
  for (const Case& c : cases) {
    // If a load wrongly succeeds, this text stays, so the searches below fail with a readable
    // message.
    std::string error = "(no error)";
    try {
      ObjectTreeBuilder builder(world(), "minimap.json");
      builder.BuildRoot(
          nlohmann::json::parse(std::string(R"({"name": "Minimap", "components": [)") +
                                R"({"type": "Eng.Camera", "fields": {)" + c.fields + "}}]}"),
          nullptr, "root");
      // Finishing stays inside the try block, so an error from either stage of the load is caught.
      builder.Finish();
    } catch (const DataError& e) {
      error = e.what();
    }
    EXPECT_NE(error.find("minimap.json"), std::string::npos) << error;
    EXPECT_NE(error.find("Eng.Camera"), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace eng::test
