#include "engine/camera/virtual_camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/camera/camera.h"
#include "engine/camera/camera_brain.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/dolly_path.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// A main camera with its brain, and virtual cameras to show through it; frames of 0.1 s.
class VirtualCameraTest : public WorldFixture {
 protected:
  VirtualCameraTest() {
    SetFrameDelta(0.1f);
    GameObject& main = CreateObject("Main Camera");
    main.SetTag("MainCamera");
    camera = &main.AddComponent<Camera>();
    brain = &main.AddComponent<CameraBrain>();
  }

  VirtualCamera& Fixed(const char* name, const Vec3& at, float fov = 60, int priority = 10) {
    GameObject& object = CreateObject(name);
    object.transform().SetPosition(at);
    VirtualCamera& v = object.AddComponent<VirtualCamera>();
    v.lens.fieldOfView = fov;
    v.priority = priority;
    return v;
  }

  Vec3 shown() const { return camera->transform().position(); }

  Camera* camera = nullptr;
  CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, TheFirstCameraIsCutToAndItsLensWritten) {
  Fixed("wide", {0, 5, -10}, 75);
  Step();
  EXPECT_EQ(shown(), (Vec3{0, 5, -10}));
  EXPECT_EQ(camera->fieldOfView(), 75);
  EXPECT_FALSE(brain->isBlending());
}

TEST_F(VirtualCameraTest, HalfwayThroughABlendTheViewIsHalfwayBetween) {
  VirtualCamera& a = Fixed("a", {0, 0, 0}, 40);
  a.transform().SetRotation(Quat::Euler(0, 0, 0));
  Step();
  brain->SetDefaultBlendTime(1);
  VirtualCamera& b = Fixed("b", {10, 4, 0}, 80);
  b.transform().SetRotation(Quat::Euler(0, 90, 0));
  Step(5);  // the blend starts in the frame the new camera is enabled
  EXPECT_TRUE(brain->isBlending());
  EXPECT_EQ(brain->activeVirtualCamera(), &b);
  EXPECT_NEAR(shown().x, 5, 1e-4f);
  EXPECT_NEAR(shown().y, 2, 1e-4f);
  EXPECT_NEAR(camera->fieldOfView(), 60, 1e-3f);
  EXPECT_LT(Quat::Angle(camera->transform().rotation(), Quat::Euler(0, 45, 0)), 0.05f);
  Step(2);  // eased: past halfway in time it is further than linear
  EXPECT_GT(shown().x, 7.0f);
  Step(3);
  EXPECT_EQ(shown(), (Vec3{10, 4, 0}));
  EXPECT_FALSE(brain->isBlending());
}

TEST_F(VirtualCameraTest, TheMostRecentlyEnabledCameraOfTheTopPriorityIsShown) {
  brain->SetDefaultBlendTime(0);
  VirtualCamera& ground = Fixed("ground", {1, 0, 0});
  VirtualCamera& swing = Fixed("swing", {2, 0, 0});
  VirtualCamera& car = Fixed("car", {3, 0, 0});
  Step();
  EXPECT_EQ(shown().x, 3);
  // Switching rigs as the player states do: everything off, then the chosen one on.
  for (VirtualCamera* pick : {&swing, &ground, &car, &swing}) {
    for (VirtualCamera* v : {&ground, &swing, &car}) v->gameObject().SetActive(false);
    pick->gameObject().SetActive(true);
    Step();
    EXPECT_EQ(brain->activeVirtualCamera(), pick);
    EXPECT_EQ(shown(), pick->transform().position());
  }
  ground.gameObject().SetActive(true);  // enabled last, so shown
  Step();
  EXPECT_EQ(shown().x, 1);
  VirtualCamera& cinematic = Fixed("cinematic", {9, 0, 0}, 60, 5);  // newer but lower priority
  Step();
  EXPECT_EQ(shown().x, 1);
  cinematic.priority = 20;
  Step();
  EXPECT_EQ(shown().x, 9);
  world().DestroyImmediate(cinematic.gameObject());
  Step();
  EXPECT_EQ(shown().x, 1);
}

TEST_F(VirtualCameraTest, WithNoLiveCameraTheViewStaysAndTheNextOneBlendsFromIt) {
  brain->SetDefaultBlendTime(0.4f);
  VirtualCamera& a = Fixed("a", {4, 0, 0});
  Step();
  a.gameObject().SetActive(false);
  Step(3);
  EXPECT_EQ(shown(), (Vec3{4, 0, 0}));
  EXPECT_EQ(brain->activeVirtualCamera(), nullptr);
  Fixed("b", {8, 0, 0});
  Step(2);
  EXPECT_NEAR(shown().x, 6, 1e-4f);
}

TEST_F(VirtualCameraTest, TheBlendTimeInForceWhenTheCameraChangesIsTheOneUsed) {
  struct Case {
    float blend;
    float xAfterOneFrame;
  };
  for (const Case c : {Case{0, 10}, Case{0.2f, 5}, Case{1, 0.28f}}) {
    brain->SetDefaultBlendTime(0);
    VirtualCamera& from = Fixed("from", {0, 0, 0});
    Step();
    brain->SetDefaultBlendTime(c.blend);
    VirtualCamera& to = Fixed("to", {10, 0, 0});
    Step();
    EXPECT_NEAR(shown().x, c.xAfterOneFrame, 1e-4f) << "blend " << c.blend;
    world().DestroyImmediate(from.gameObject());
    world().DestroyImmediate(to.gameObject());
  }
}

TEST_F(VirtualCameraTest, AChangeMidBlendBlendsOnFromTheViewWithoutAJump) {
  brain->SetDefaultBlendTime(1);
  Fixed("a", {0, 0, 0});
  Step();
  VirtualCamera& b = Fixed("b", {10, 0, 0});
  Step(5);
  const Vec3 before = shown();
  b.gameObject().SetActive(false);  // back to a, from wherever the view is now
  Step();
  EXPECT_LT(Vec3::Distance(shown(), before), 0.2f);
  EXPECT_LT(shown().x, before.x);
  Step(10);
  EXPECT_EQ(shown(), Vec3::zero);
}

TEST_F(VirtualCameraTest, TheBlendRunsOnGameTimeUnlessIgnoredOrTheGameIsStopped) {
  // Halfway through a 1 s blend from x 0 to x 10 is x 5.
  struct Case {
    float scale;
    bool ignore;
    int frames;  // to half a second of the clock the blend runs on
  };
  const Case cases[] = {
      {0.5f, false, 10},  // game time
      {0.5f, true, 5},    // real time: the brain ignores the scale
      {0, false, 5},      // real time: a stopped game (a menu) still blends behind its screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "scale " << c.scale << " ignore " << c.ignore);
    brain->SetIgnoreTimeScale(c.ignore);
    brain->SetDefaultBlendTime(0);  // a cut to the first camera, whatever the last case left
    Time::SetTimeScale(world(), 1);
    VirtualCamera& a = Fixed("a", {0, 0, 0});
    Step();
    brain->SetDefaultBlendTime(1);
    Time::SetTimeScale(world(), c.scale);
    VirtualCamera& b = Fixed("b", {10, 0, 0});
    Step(c.frames);
    EXPECT_NEAR(shown().x, 5, 1e-3f);
    world().DestroyImmediate(a.gameObject());
    world().DestroyImmediate(b.gameObject());
  }
  Time::SetTimeScale(world(), 1);
}

class ThirdPersonTest : public VirtualCameraTest {
 protected:
  ThirdPersonTest() {
    target = &CreateObject("cameraTarget").transform();
    follow = &Fixed("follow", {});
    follow->body = CameraBody::ThirdPersonFollow;
    follow->follow = target;
    follow->thirdPerson.shoulderOffset = {0.5f, -0.4f, 0};
    follow->thirdPerson.verticalArmLength = 0.4f;
    follow->thirdPerson.cameraDistance = 4;
    follow->thirdPerson.damping = {0, 0, 0.5f};
  }

  Transform* target = nullptr;
  VirtualCamera* follow = nullptr;
};

// Turns the follow target late in the frame, as the player's look input does.
class LateTurner : public Component {
 public:
  void LateUpdate() override { target->SetRotation(Quat::Euler(0, yaw += 10, 0)); }
  Transform* target = nullptr;
  float yaw = 0;
};

TEST_F(ThirdPersonTest, TheViewFollowsWhatLateUpdateDidInTheSameFrame) {
  follow->thirdPerson.cameraSide = 0.5f;
  LateTurner& turner = CreateObject("look").AddComponent<LateTurner>();
  turner.target = target;
  for (int i = 0; i < 3; ++i) {
    Step();
    EXPECT_EQ(camera->transform().rotation(), target->rotation());
    EXPECT_EQ(shown(), (target->rotation() * Vec3{0, 0, -4}));
  }
}

TEST_F(ThirdPersonTest, HangsBehindTheShoulderLookingWhereTheTargetLooks) {
  struct Case {
    float side, yaw, pitch;
    Vec3 want;
  };
  const float s = std::sin(30 * Mathf::Deg2Rad), c = std::cos(30 * Mathf::Deg2Rad);
  const Case cases[] = {
      {1, 0, 0, {0.5f, 0, -4}},   // right shoulder, arm up 0.4 from 0.4 below
      {0, 0, 0, {-0.5f, 0, -4}},  // left shoulder
      {0.5f, 90, 0, {-4, 0, 0}},  // straight behind a target facing +x
      // pitched down 30 degrees: the arm leans forward and the camera rises behind
      {0.5f, 0, 30, {0, -0.4f + 0.4f * c + 4 * s, 0.4f * s - 4 * c}},
  };
  for (const Case& k : cases) {
    follow->thirdPerson.cameraSide = k.side;
    target->SetPositionAndRotation({0, 0, 0}, Quat::Euler(k.pitch, k.yaw, 0));
    follow->SnapToTarget();
    Step();
    EXPECT_LT(Vec3::Distance(follow->transform().position(), k.want), 1e-4f)
        << "side " << k.side << " yaw " << k.yaw << " pitch " << k.pitch;
    EXPECT_EQ(follow->state().rotation, target->rotation());
    EXPECT_EQ(shown(), follow->transform().position());
  }
}

TEST_F(ThirdPersonTest, TrailsWithItsDampingAndSnapsOnReset) {
  follow->thirdPerson.cameraSide = 0.5f;
  Step();
  EXPECT_EQ(follow->transform().position(), (Vec3{0, 0, -4}));
  target->SetPosition({3, 2, 10});  // sideways and up follow rigidly, forward trails
  Step();
  const Vec3 p = follow->transform().position();
  EXPECT_NEAR(p.x, 3, 1e-4f);
  EXPECT_NEAR(p.y, 2, 1e-4f);
  EXPECT_NEAR(p.z, -4 + 10 * (1 - std::pow(0.01f, 0.1f / 0.5f)), 1e-3f);
  Step(4);  // the damping time: all but 1 % made up
  EXPECT_NEAR(follow->transform().position().z, 6 - 0.1f, 1e-3f);
  Step(20);
  EXPECT_NEAR(follow->transform().position().z, 6, 1e-3f);

  target->SetPosition({0, 0, 100});
  follow->SnapToTarget();
  Step();
  EXPECT_EQ(follow->transform().position(), (Vec3{0, 0, 96}));
}

// A wall between the target and where the rig wants the camera: on a layer the follow collides
// against, it pulls the camera in front of it at once; on another layer, or with no layers to
// collide against, the camera goes through. Once the wall is gone the camera eases back out.
TEST_F(ThirdPersonTest, TheCameraStaysOutOfWhatItCollidesAgainst) {
  constexpr int kSolid = 15;
  constexpr int kOther = 12;
  follow->thirdPerson.cameraSide = 0.5f;
  follow->thirdPerson.damping = {0, 0, 0};
  follow->thirdPerson.cameraRadius = 0.2f;
  follow->thirdPerson.collisionEaseOut = 0.5f;
  GameObject& wall = CreateObject("Wall");
  wall.transform().SetPosition({0, 0, -2});
  wall.AddComponent<BoxCollider>().SetSize({10, 10, 0.2f});

  struct Case {
    int wallLayer;
    std::uint32_t mask;
    bool blocked;
  };
  const Case cases[] = {
      {kSolid, 1u << kSolid, true}, {kOther, 1u << kSolid, false}, {kSolid, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "wall layer " << c.wallLayer << " mask " << c.mask);
    wall.SetLayer(c.wallLayer);
    follow->thirdPerson.collideAgainst = c.mask;
    follow->SnapToTarget();
    Step();
    const float z = follow->transform().position().z;
    if (c.blocked) {
      EXPECT_GT(z, -1.9f - 0.2f - 1e-3f);  // the sphere touches the wall's near face
      EXPECT_LT(z, -1.5f);
    } else {
      EXPECT_NEAR(z, -4, 1e-4f);
    }
  }

  wall.SetLayer(kSolid);
  follow->thirdPerson.collideAgainst = 1u << kSolid;
  Step();
  const float pulledIn = follow->transform().position().z;
  wall.SetActive(false);
  Step();
  const float easing = follow->transform().position().z;
  EXPECT_LT(easing, pulledIn - 0.5f);  // on its way out...
  EXPECT_GT(easing, -3.9f);            // ...but not there in one frame
  Step(5);                             // the ease-out time
  EXPECT_NEAR(follow->transform().position().z, -4, 0.05f);
  wall.SetActive(true);
  Step();
  EXPECT_NEAR(follow->transform().position().z, pulledIn, 1e-3f);  // back in at once
}

// Without anything in the way, the rig's own changes of distance are not eased.
TEST_F(ThirdPersonTest, ACollidingFollowWithNothingInTheWayKeepsItsDistance) {
  follow->thirdPerson.cameraSide = 0.5f;
  follow->thirdPerson.damping = {0, 0, 0};
  follow->thirdPerson.collideAgainst = 1u << 15;
  Step();
  EXPECT_NEAR(follow->transform().position().z, -4, 1e-4f);
  follow->thirdPerson.cameraDistance = 7;
  Step();
  EXPECT_NEAR(follow->transform().position().z, -7, 1e-4f);
}

TEST_F(ThirdPersonTest, TrailingIsTheSameAtAnyFrameRate) {
  follow->thirdPerson.cameraSide = 0.5f;
  Step();
  target->SetPosition({0, 0, 10});
  SetFrameDelta(0.025f);
  Step(8);
  const float fine = follow->transform().position().z;
  target->SetPosition({0, 0, 0});
  follow->SnapToTarget();
  SetFrameDelta(0.1f);
  Step();
  target->SetPosition({0, 0, 10});
  Step(2);
  EXPECT_NEAR(follow->transform().position().z, fine, 1e-3f);
}

TEST_F(ThirdPersonTest, ANewlyEnabledFollowCameraStartsOnItsTarget) {
  follow->thirdPerson.cameraSide = 0.5f;
  Step();
  follow->gameObject().SetActive(false);
  target->SetPosition({0, 0, 50});
  Step(3);
  follow->gameObject().SetActive(true);
  Step();
  EXPECT_EQ(follow->transform().position(), (Vec3{0, 0, 46}));
}

TEST_F(VirtualCameraTest, NoiseShakesSmoothlyWithinItsAmplitudeAndOnlyWithGain) {
  VirtualCamera& v = Fixed("shaky", {0, 1, 0});
  v.noise.frequency = 0.5f;  // a slow sway, so that sixty frames a second sample it finely
  SetFrameDelta(1.0f / 60);
  Step(10);
  EXPECT_EQ(v.state().position, (Vec3{0, 1, 0}));
  v.noise.amplitudeGain = 5;
  const float reach = 5 * 0.03f * std::sqrt(3.0f);
  Step();  // the shake sets in at once
  Vec3 last = v.state().position;
  float largest = 0, largestStep = 0;
  for (int i = 0; i < 120; ++i) {
    Step();
    const Vec3 p = v.state().position;
    largest = std::fmax(largest, Vec3::Distance(p, {0, 1, 0}));
    largestStep = std::fmax(largestStep, Vec3::Distance(p, last));
    last = p;
    EXPECT_LE(Quat::Angle(v.state().rotation, Quat::identity), 5 * 0.9f + 1e-3f);
  }
  EXPECT_GT(largest, reach * 0.3f);
  EXPECT_LE(largest, reach + 1e-4f);
  EXPECT_LT(largestStep, reach * 0.15f);                 // it wanders rather than jumping about
  EXPECT_EQ(v.transform().position(), (Vec3{0, 1, 0}));  // the shake never reaches the transform
  v.noise.amplitudeGain = 0;
  Step();
  EXPECT_EQ(v.state().position, (Vec3{0, 1, 0}));
}

TEST_F(VirtualCameraTest, RidesItsDollyTrackAndFacesWhatItLooksAt) {
  GameObject& track = CreateObject("track");
  track.transform().SetPosition({0, 10, 0});
  DollyPath& path = track.AddComponent<DollyPath>();
  path.waypoints = {{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}};
  GameObject& hero = CreateObject("hero");
  hero.transform().SetPosition({5, 0, 5});
  VirtualCamera& cinema = Fixed("cinema", {});
  cinema.body = CameraBody::Dolly;
  cinema.dolly.path = &path;
  cinema.lookAt = &hero.transform();
  struct Case {
    float position;
    Vec3 want;
  };
  const Case cases[] = {{0, {0, 10, 0}},  {1, {10, 10, 0}}, {3, {0, 10, 10}},
                        {7, {0, 10, 10}}, {-2, {0, 10, 0}}, {NAN, {0, 10, 0}}};
  for (const Case& c : cases) {
    cinema.dolly.pathPosition = c.position;
    Step();
    EXPECT_LT(Vec3::Distance(cinema.transform().position(), c.want), 1e-4f) << c.position;
    EXPECT_EQ(cinema.transform().forward(), (hero.transform().position() - c.want).Normalized());
  }
  cinema.dolly.pathPosition = 1.5f;  // between waypoints the track bends smoothly through them
  Step();
  const Vec3 mid = cinema.transform().position();
  EXPECT_GT(mid.x, 10);
  EXPECT_NEAR(mid.z, 5, 1e-4f);
  path.looped = true;
  cinema.dolly.pathPosition = 7.5f;  // round once, then on from the last waypoint to the first
  Step();
  EXPECT_LT(cinema.transform().position().x, -1);
  EXPECT_NEAR(cinema.transform().position().z, 5, 1e-4f);
}

}  // namespace
}  // namespace eng::test
