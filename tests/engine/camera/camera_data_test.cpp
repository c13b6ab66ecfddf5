// Cameras placed by scene data: the types are listed, a rig written in JSON runs, and values that
// would break a camera fail the load with the file, the object and the field.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/dolly_path.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/object_tree_builder.h"
#include "engine/data/type_registry.h"
#include "tests/support/json_tree.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

class CameraDataTest : public WorldFixture {
 protected:
  // Fixes the length of a step, which the blend in the rig test is counted in.
  CameraDataTest() { SetFrameDelta(0.1f); }

  // The last argument is the source name that load errors are expected to carry.
  GameObject& Build(const std::string& json) { return BuildTree(world(), json, "rig.json"); }

  std::string BuildError(const std::string& json) {
    return BuildTreeError(world(), json, "rig.json");
  }
};

TEST_F(CameraDataTest, TheCameraTypesAreListed) {
  for (const char* name : {"Eng.Camera", "Eng.CameraBrain", "Eng.VirtualCamera", "Eng.DollyPath"}) {
    const TypeInfo* type = TypeRegistry::Find(name);
    // Stops here on an unlisted type, since the next checks go through the pointer.
    ASSERT_NE(type, nullptr) << name;
    EXPECT_FALSE(type->IsAbstract()) << name;
    EXPECT_TRUE(type->IsA("Eng.Component")) << name;
  }
}

TEST_F(CameraDataTest, ARigWrittenInDataRuns) {
  // Two virtual cameras compete for one real camera. "Follow" is active from the start and has its
  // damping, shoulder offset and arm length at zero, so its place depends only on the target and
  // the distance. "Cinema" has priority 10 but starts inactive, so it has no say until the test
  // switches it on.
  GameObject& root = Build(R"({"name": "Rig", "children": [
    {"name": "Main Camera", "tag": "MainCamera", "components": [
      {"type": "Eng.Camera", "fields": {"lens": {"fieldOfView": 50, "farClipPlane": 2000}}},
      {"type": "Eng.CameraBrain", "fields": {"settings": {"defaultBlendTime": 0.3}}}]},
    {"name": "Target", "id": "target", "position": [0, 2, 0]},
    {"name": "Track", "id": "track", "components": [
      {"type": "Eng.DollyPath", "fields": {"waypoints": [[0, 5, 0], [0, 5, 10]]}}]},
    {"name": "Follow", "components": [{"type": "Eng.VirtualCamera", "fields": {
      "body": "ThirdPersonFollow", "follow": {"object": "target"}, "lens": {"fieldOfView": 70},
      "thirdPerson": {"damping": [0, 0, 0], "cameraSide": 0.5, "cameraDistance": 3,
                      "shoulderOffset": [0, 0, 0], "verticalArmLength": 0}}}]},
    {"name": "Cinema", "active": false, "components": [{"type": "Eng.VirtualCamera", "fields": {
      "body": "Dolly", "priority": 10, "dolly": {"path": {"component": "track"},
      "pathPosition": 1}, "lookAt": {"object": "target"}}}]}]})");
  Step();
  Camera* camera = Camera::main(world());
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(camera->farClipPlane(), 2000);
  // The target is at (0, 2, 0) and the follow distance is 3 straight back along z, which gives (0,
  // 2, -3). The field of view comes from the virtual camera's lens, replacing the 50 written on
  // the camera, while the far plane of 2000 stays the camera's own.
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 2, -3}));
  EXPECT_EQ(camera->fieldOfView(), 70);
  Transform* cinema = root.transform().Find("Cinema");
  ASSERT_NE(cinema, nullptr);
  cinema->gameObject().SetActive(true);
  // Three steps of 0.1 cover the default blend time of 0.3, so the camera has fully arrived at the
  // new view.
  Step(3);
  // Path position 1 is the second waypoint, (0, 5, 10). Looking from there to the target at (0, 2,
  // 0) gives the direction (0, -3, -10).
  EXPECT_EQ(camera->transform().position(), (Vec3{0, 5, 10}));
  EXPECT_EQ(camera->transform().forward(), (Vec3{0, -3, -10}).Normalized());
}

TEST_F(CameraDataTest, ValuesThatWouldBreakACameraFailTheLoad) {
  struct Case {
    const char* type;
    const char* fields;
    const char* problem;
  };
  // Each case has a single bad value, so the message can only be about that field.
  const Case cases[] = {
      {"Eng.VirtualCamera", R"("lens": {"fieldOfView": 200})", "fieldOfView must be between"},
      {"Eng.VirtualCamera", R"("thirdPerson": {"cameraSide": 2})", "cameraSide must be between"},
      {"Eng.VirtualCamera", R"("thirdPerson": {"damping": [0, -1, 0]})",
       "damping must be at least"},
      {"Eng.VirtualCamera", R"("thirdPerson": {"cameraDistance": -3})", "cameraDistance must be"},
      {"Eng.VirtualCamera", R"("noise": {"amplitudeGain": -1})", "amplitudeGain must be at least"},
      {"Eng.VirtualCamera", R"("body": "Orbit")", "Orbit"},
      {"Eng.CameraBrain", R"("settings": {"defaultBlendTime": -0.1})", "defaultBlendTime must be"},
  };
  for (const Case& c : cases) {
    // Wraps the case's fields in an otherwise valid object, so that the load reaches the component
    // before it fails.
    const std::string error =
        BuildError(std::string(R"({"name": "Cam", "components": [{"type": ")") + c.type +
                   R"(", "fields": {)" + c.fields + "}}]}");
    EXPECT_NE(error.find("rig.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.type), std::string::npos) << error;
    EXPECT_NE(error.find(c.problem), std::string::npos) << error;
  }
  // None of the failed loads may leave its half-built object behind in the world.
  EXPECT_EQ(world().Find("Cam"), nullptr);
}

}  // namespace
}  // namespace eng::test
