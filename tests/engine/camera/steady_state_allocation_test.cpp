// Counts every heap allocation to hold a running camera rig (follow, shake, dolly, blends between
// them) to "nothing once warm".
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/dolly_path.h"
#include "engine/camera/virtual_camera.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// Drives one main camera and three virtual cameras with a scripted frame function that serves both
// the warm-up and the measured run. Each call moves the target and the dolly, hands the view to
// another rig on every thirtieth frame, then steps the world. The allocation count is read between
// the two runs and again after the second, so buffers that grow during warm-up are not counted.
class CameraSteadyStateTest : public WorldFixture {};

TEST_F(CameraSteadyStateTest, ARunningRigAllocatesNothingOnceWarm) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  GameObject& main = CreateObject("Main Camera");
  main.SetTag("MainCamera");
  main.AddComponent<Camera>();
  CameraBrain& brain = main.AddComponent<CameraBrain>();
  brain.SetDefaultBlendTime(0.3f);
  Transform& target = CreateObject("target").transform();
  DollyPath& path = CreateObject("track").AddComponent<DollyPath>();
  path.waypoints = {{0, 5, 0}, {10, 5, 0}, {10, 5, 10}};
  VirtualCamera* rigs[3];
  for (VirtualCamera*& rig : rigs) rig = &CreateObject("rig").AddComponent<VirtualCamera>();
  rigs[0]->body = CameraBody::ThirdPersonFollow;
  rigs[0]->follow = &target;
  rigs[0]->noise.amplitudeGain = 2;
  rigs[1]->body = CameraBody::Dolly;
  rigs[1]->dolly.path = &path;
  rigs[1]->lookAt = &target;
  rigs[2]->lookAt = &target;
  const auto frame = [&](int i) {
    target.SetPositionAndRotation({static_cast<float>(i % 50), 0, static_cast<float>(i % 17)},
                                  Quat::Euler(0, static_cast<float>(i % 360), 0));
    // Runs from 0 to 1.95, just short of the last of the three waypoints at 2.
    rigs[1]->dolly.pathPosition = static_cast<float>(i % 40) / 20;
    if (i % 30 == 0) {
      VirtualCamera& next = *rigs[(i / 30) % 3];
      next.gameObject().SetActive(false);
      next.gameObject().SetActive(true);  // enabled last: shown, with a blend
    }
    Step();
  };
  // Frames 0, 30, 60 and 90 show rigs 0, 1, 2 and 0, so every switch in the cycle has happened
  // once before counting starts.
  for (int i = 0; i < 120; ++i) frame(i);
  const long before = AllocationCount();
  for (int i = 120; i < 600; ++i) frame(i);
  EXPECT_EQ(AllocationCount() - before, 0);
}

}  // namespace
}  // namespace eng::test
