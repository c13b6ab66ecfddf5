/*
 * Sends a hero with the real zip state to points, edges and a moving car, and checks the path from
 * entry through wind-up and travel to the settle and the next state. ZipTo hands the state its
 * target and enters it directly; the later fixture instead goes through a real locomotion state
 * and the zip button, so the choice of target is tested too. Time moves in fixed frames of 0.02 s,
 * which the short clip lengths are matched to. The neighbouring states are journaled ones, so a
 * test can see what was entered.
 */
#include "game/player/zip/zip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/anim/animation_player.h"
#include "engine/anim/clip_table.h"
#include "engine/camera/camera.h"
#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/fx/line_renderer.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "game/city/zip_edges.h"
#include "game/foundation/save/user_data.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/car_zip.h"
#include "game/player/input/input_manager.h"
#include "game/player/player/player_data.h"
#include "game/player/player/player_model.h"
#include "game/player/states/locomotion.h"
#include "game/player/zip/car_ride_state.h"
#include "tests/game/player_rig/player_rig.h"
#include "tests/support/temp_data_dir.h"

namespace game::test {
namespace {

constexpr int kPlayerLayer = 8;
constexpr int kNoCollisionsLayer = 11;

// Keeps the car point it is handed, so a test can compare it with the car the hero was sent to.
class CarRide : public Journaled<PlayerStateBase>, public ICarRideState {
  SF_TYPE(CarRide)
 public:
  void SetCarTransform(eng::Transform* carPoint) override { carTransform = carPoint; }
  eng::Transform* carTransform = nullptr;
};

// The wind-up clips last 0.1 s, five frames of 0.02 s, so a test gets past them in a few steps.
// The travel clips have different names so that the current clip shows which distance band was
// chosen.
constexpr const char* kClips = R"({"type": "Eng.ClipTable", "name": "ZipTestClips",
  "fields": {"clips": [
    {"name": "WindGround", "length": 0.1}, {"name": "WindAir", "length": 0.1},
    {"name": "Near", "length": 1}, {"name": "Medium", "length": 1}, {"name": "Far", "length": 1},
    {"name": "Hop", "length": 1}, {"name": "End", "length": 0.3}]}})";

class ZipTest : public PlayerRigFixture {
 protected:
  void SetUp() override {
    eng::Layers::Set(world(), kPlayerLayer, "Player");
    eng::Layers::Set(world(), kNoCollisionsLayer, "NoCollisions");
    data_.Write("assets/zip_test_clips.json", kClips);
    eng::Assets::SetDataDir(world(), data_.path());
    SetFrameDelta(0.02f);
    input = &CreateObject("input").AddComponent<InputManager>();
    // With the component disabled, the button flags stay as the tests write them.
    input->SetEnabled(false);
    eng::GameObject& scene = CreateObject("scene");
    refs = &scene.AddComponent<SceneReferences>();
    save = &scene.AddComponent<UserData>();
    refs->userData = save;
    BuildHero();
    root->SetLayer(kPlayerLayer);
    body = &root->AddComponent<eng::Rigidbody>();
    body->SetUseGravity(false);
    anim = &root->AddComponent<eng::AnimationPlayer>();
    // The table is loaded by the name inside the file, so the file must be written and the data
    // directory set before this.
    anim->SetClips(eng::Assets::Load<eng::ClipTable>(world(), "ZipTestClips"));
    fsm->animPlayer = anim;
    BuildModel();
    pointJump = &AddState<TestState>("pointJump");
    carRide = &AddState<CarRide>("carRide");
    states->pointJump = pointJump;
    states->carAction = carRide;
    zip = &CreateObject("zip", root).AddComponent<Zip>();
    zip->rb = body;
    zip->model = model;
    zip->animPlayer = anim;
    zip->zipPointJumpSkillData = &skill;
    zip->hoppingAnimation.clip = "Hop";
    zip->startZipAnimationGround.clip = "WindGround";
    zip->startZipAnimationAir.clip = "WindAir";
    zip->zipAnimationNear.clip = "Near";
    zip->zipAnimationMedium.clip = "Medium";
    zip->zipAnimationFar.clip = "Far";
    zip->zipEndAnimation.clip = "End";
    states->zip = zip;
    // Written directly and not through ChangeState, so the hero starts out standing with no
    // transition run.
    fsm->currentState = idle;
    Step();
  }
  void BuildModel() {
    data = &root->AddComponent<PlayerData>();
    data->playerHeight = 1;
    // The mask's single bit is layer 0, so only objects on that layer count as ground.
    data->groundLayer = eng::LayerMask(1u);
    fsm->playerData = data;
    eng::GameObject& m = CreateObject("model", root);
    model = &m.transform();
    PlayerModel& shown = m.AddComponent<PlayerModel>();
    shown.leftHand = &CreateObject("leftHand", &m).transform();
    shown.rightHand = &CreateObject("rightHand", &m).transform();
    shown.leftHand->SetLocalPosition({-0.5f, 1, 0});
    shown.rightHand->SetLocalPosition({0.5f, 1, 0});
    eng::GameObject& web = CreateObject("normalWeb", &m);
    web.AddComponent<eng::LineRenderer>();
    ZippingRope& rope = web.AddComponent<ZippingRope>();
    rope.quality = 4;
    // The model's own rope stays inactive, whereas the lines of a running zip are expected to be
    // active.
    web.SetActive(false);
    shown.normalWeb = &rope;
    data->selectedModel = &shown;
  }
  // Zips from the origin toward a point (which the zip raises by one).
  void ZipTo(const eng::Vec3& point, eng::Transform* car = nullptr) {
    zip->zipPoint = point;
    zip->targetZipPointTransform = car;
    fsm->ChangeState(zip);
    journal.clear();
  }
  const std::string CurrentClip() const {
    return std::string(anim->Layer(0).CurrentState().clipName());
  }

  eng::test::TempDataDir data_;
  // Ownership of the skill is a matter of this object's address: the zip and the save both point
  // to it, so an empty skill is enough.
  Skill skill;
  InputManager* input = nullptr;
  SceneReferences* refs = nullptr;
  UserData* save = nullptr;
  eng::Rigidbody* body = nullptr;
  eng::AnimationPlayer* anim = nullptr;
  PlayerData* data = nullptr;
  eng::Transform* model = nullptr;
  TestState* pointJump = nullptr;
  CarRide* carRide = nullptr;
  Zip* zip = nullptr;
};

TEST(ZipTravelClipTest, ChosenByDistance) {
  struct Case {
    float distance;
    Zip::TravelClip clip;
  };
  // Each band includes its lower limit: 30 is already Medium and 45 already Far.
  for (const Case c : {Case{0, Zip::TravelClip::Near}, Case{29.9f, Zip::TravelClip::Near},
                       Case{30, Zip::TravelClip::Medium}, Case{44.9f, Zip::TravelClip::Medium},
                       Case{45, Zip::TravelClip::Far}, Case{300, Zip::TravelClip::Far}}) {
    EXPECT_EQ(Zip::TravelClipFor(c.distance), c.clip) << c.distance;
  }
}

TEST_F(ZipTest, NearTargetsAreHoppedToFarOnesWoundUpForWithTwoLines) {
  struct Case {
    float raisedDistance;
    bool hops;
    const char* travelClip;
  };
  for (const Case c : {Case{14, true, "Hop"}, Case{15, false, "Near"}, Case{40, false, "Medium"},
                       Case{60, false, "Far"}}) {
    SCOPED_TRACE(c.raisedDistance);
    body->SetPosition({});
    root->transform().SetPosition({});
    // The zip raises the point by one, so -1 puts the goal level with the hero and the distance is
    // exactly the z value. Thus 14 is still a hop, while 15 winds up first.
    ZipTo({0, -1, c.raisedDistance});
    EXPECT_EQ(zip->windingUp, !c.hops);
    if (!c.hops) {
      EXPECT_EQ(CurrentClip(), "WindAir");  // nothing below: the air wind-up
    }
    Step(6);  // the wind-up clip (0.1 s) ends
    EXPECT_FALSE(zip->windingUp);
    EXPECT_EQ(CurrentClip(), c.travelClip);
    EXPECT_EQ(zip->zipSpeed, c.hops ? Zip::kHopSpeed : Zip::kZipSpeed);
    // Only a wound-up zip has its two lines; a hop must leave both references empty.
    EXPECT_EQ(static_cast<bool>(zip->zipLeft), !c.hops);
    EXPECT_EQ(static_cast<bool>(zip->zipRight), !c.hops);
    // The hero is on the layer without collisions for the whole zip, and leaving the state must
    // put the player layer back, even when another state cuts the zip short as here.
    EXPECT_EQ(root->layer(), kNoCollisionsLayer);
    if (!c.hops) {
      EXPECT_EQ(zip->zipLeft->side, HandSide::Left);
      EXPECT_EQ(zip->zipRight->side, HandSide::Right);
      EXPECT_TRUE(zip->zipLeft->gameObject().activeSelf());
    }
    fsm->ChangeState(idle);
    EXPECT_EQ(root->layer(), kPlayerLayer);
    Step();
  }
}

TEST_F(ZipTest, FastEntriesAreSlowedToThirty) {
  struct Case {
    float speed, kept;
  };
  for (const Case c : {Case{40, 30}, Case{20, 20}}) {
    // 40 splits into (0, 24, 32), whose length is 40 and which must be cut to 30; an entry at 20
    // is under the limit and keeps its speed.
    body->SetVelocity({0, c.speed * 0.6f, c.speed * 0.8f});
    ZipTo({0, 20, 30});
    EXPECT_NEAR(body->velocity().Magnitude(), c.kept, 1e-3f);
    fsm->ChangeState(idle);
  }
}

TEST_F(ZipTest, ArrivesAndSettlesIntoStanding) {
  ZipTo({0, 0, 20});
  // The lines appear only after the wind-up, so the test waits for them, and takes its own
  // references before the zip can drop its pair.
  ASSERT_TRUE(RunUntil([&] { return static_cast<bool>(zip->zipLeft); }, 20));
  const eng::Ref<ZippingRope> left = zip->zipLeft;
  const eng::Ref<ZippingRope> right = zip->zipRight;
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != zip; }, 200));
  EXPECT_EQ(fsm->GetCurrentState(), idle);
  const eng::Vec3 p = body->position();
  // The hero ends exactly on the raised point, (0, 1, 20), and not merely close to it.
  EXPECT_NEAR(p.y, 1, 1e-3f);
  EXPECT_NEAR(p.z, 20, 1e-3f);
  EXPECT_EQ(root->layer(), kPlayerLayer);
  Step();  // the lines go at the end of the frame they were dropped in
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
}

TEST_F(ZipTest, HeldButtonWithTheSkillEndsInThePointJump) {
  for (const bool owns : {true, false}) {
    SCOPED_TRACE(owns);
    save->unlockedSkills.clear();
    if (owns) save->unlockedSkills.push_back(&skill);
    body->SetPosition({});
    root->transform().SetPosition({});
    // Pressed before the entry and never released, so the button is still held on arrival. Only
    // the owned skill differs between the two runs.
    input->zip = true;
    ZipTo({0, 0, 40});
    ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != zip; }, 200));
    EXPECT_EQ(fsm->GetCurrentState(), owns ? static_cast<PlayerStateBase*>(pointJump)
                                           : static_cast<PlayerStateBase*>(idle));
    // The point jump uses up the held button; standing leaves it.
    EXPECT_EQ(input->zip, !owns);
    fsm->ChangeState(idle);
  }
}

TEST_F(ZipTest, AHitDuringTheSettleIsNotUndone) {
  ZipTo({0, 0, 20});
  ASSERT_TRUE(RunUntil([&] { return zip->IsEndPhase(); }, 200));
  ASSERT_EQ(fsm->GetCurrentState(), zip);
  // A killing hit in the settle's 0.1 s: the hero is dead, and stays so.
  fsm->ChangeState(dead);
  const eng::Vec3 where = body->position();
  // Twenty frames are 0.4 s, well past the 0.1 s settle, so a leftover timer that still sent the
  // hero to standing would show up here.
  Step(20);
  EXPECT_EQ(fsm->GetCurrentState(), dead);
  // ZipTo cleared the journal after the entry, so any idle entry found here would have come from
  // the settle.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "idle.enter"), 0);
  EXPECT_LT((body->position() - where).Magnitude(), 1e-4f);
}

TEST_F(ZipTest, FollowsTheCarAndRidesIt) {
  eng::Transform& car = CreateObject("carPoint").transform();
  car.SetPosition({0, 0, 40});
  ZipTo(car.position(), &car);
  EXPECT_TRUE(zip->windingUp);  // a car is never hopped to, however near
  // The car drives 0.5 per 0.02 s frame, or 25 units a second, for at most 20 frames and then
  // stands. A zip that kept its first target would miss by up to 10 units.
  for (int i = 0; i < 20 && fsm->GetCurrentState() == zip; ++i) {
    car.SetPosition(car.position() + eng::Vec3{0.5f, 0, 0});
    Step();
  }
  ASSERT_TRUE(RunUntil([&] { return fsm->GetCurrentState() != zip; }, 200));
  EXPECT_EQ(fsm->GetCurrentState(), carRide);
  EXPECT_EQ(carRide->carTransform, &car);
  // The hero must end one unit above where the car point is now, not above where it was at the
  // start.
  const eng::Vec3 expected = car.position() + eng::Vec3::up;
  EXPECT_LT((root->transform().position() - expected).Magnitude(), 1e-4f);
  EXPECT_FALSE(zip->targetZipPointTransform);
  EXPECT_EQ(root->layer(), kPlayerLayer);
}

// The real locomotion with a journal: it looks for targets and answers the zip button, so these
// tests need it in place of the standing state.
class OnFoot : public Journaled<Locomotion> {
  SF_TYPE(OnFoot)
};

// Marks its object as a car that can be zipped to. The zip point is placed on a child of that
// object.
class Car : public eng::Component, public IZipCar {
  SF_TYPE(Car)
 public:
  bool CanZip() const override { return true; }
};

// Which target the zip button takes the hero to: the car's point before any other, a placed
// point before a roof edge.
class ZipTargetTest : public ZipTest {
 protected:
  static constexpr int kZipLayer = 9;
  void SetUp() override {
    // The layer gets its name before the base setup, so it is known by the time the hero is built
    // and the first frame runs.
    eng::Layers::Set(world(), kZipLayer, "ZipPoint");
    ZipTest::SetUp();
    eng::GameObject& cam = CreateObject("camera");
    cam.SetTag(std::string(eng::Camera::kMainCameraTag));
    cam.transform().SetPosition({0, 2, -10});
    cam.AddComponent<eng::Camera>();
    data->orientation = &cam.transform();
    // A building whose roof rim, 12 high, runs across the view.
    eng::GameObject& building = CreateObject("building");
    eng::GameObject& walls = CreateObject("walls", &building);
    // Centred at height 6 and 12 high, the box has its roof at 12; centred at z 30 and 4 deep, its
    // front face lies at 28. The edge below runs exactly along that rim.
    walls.transform().SetPosition({0, 6, 30});
    walls.AddComponent<eng::BoxCollider>().SetSize({20, 12, 4});
    ZipEdges& edges = building.AddComponent<ZipEdges>();
    eng::Transform& a = CreateObject("a", &building).transform();
    eng::Transform& b = CreateObject("b", &building).transform();
    a.SetPosition({-10, 12, 28});
    b.SetPosition({10, 12, 28});
    edges.edges.emplace_back(a, b);
    onFoot = &AddState<OnFoot>("onFoot");
    onFoot->rb = body;
    fsm->ChangeState(onFoot);
    Step();
  }
  eng::Transform& ZipPoint(const eng::Vec3& at, eng::GameObject* parent = nullptr) {
    eng::GameObject& o = CreateObject("zipPoint", parent);
    o.SetLayer(kZipLayer);
    o.transform().SetPosition(at);
    auto& sphere = o.AddComponent<eng::SphereCollider>();
    sphere.SetRadius(0.3f);
    // As a trigger the sphere can be found by queries but does not push the hero's body.
    sphere.SetIsTrigger(true);
    return o.transform();
  }
  // Holds the button for one frame and lets go, so the hero does not arrive with it still held.
  void PressZip() {
    input->zip = true;
    Step();
    input->zip = false;
  }
  OnFoot* onFoot = nullptr;
};

TEST_F(ZipTargetTest, RoofEdgeWhenNoPointIsInSight) {
  PressZip();
  ASSERT_EQ(fsm->GetCurrentState(), zip);
  // The hero at x = 0 gets the matching spot on the rim, (0, 12, 28), which the zip raises to 13.
  EXPECT_LT((zip->zipPoint - eng::Vec3{0, 13, 28}).Magnitude(), 1e-3f);
  EXPECT_FALSE(zip->targetZipPointTransform);
}

TEST_F(ZipTargetTest, APlacedPointBeatsTheEdge) {
  ZipPoint({4, 3, 20});
  // Gives the locomotion a frame with the new point in the world before the button is pressed.
  Step();
  PressZip();
  ASSERT_EQ(fsm->GetCurrentState(), zip);
  EXPECT_LT((zip->zipPoint - eng::Vec3{4, 4, 20}).Magnitude(), 1e-3f);
}

TEST_F(ZipTargetTest, TheCarsPointBeatsEverything) {
  // This point is nearer and more central than the car's, about 20 units away against 26, so only
  // a rule that puts cars first can pick the other.
  ZipPoint({0, 3, 20});
  eng::GameObject& car = CreateObject("car");
  car.AddComponent<Car>();
  eng::Transform& carPoint = ZipPoint({-6, 2, 25}, &car);
  Step();
  PressZip();
  ASSERT_EQ(fsm->GetCurrentState(), zip);
  // For a car the zip also keeps the transform and not just a position, which is what lets it
  // follow one that moves.
  EXPECT_EQ(zip->targetZipPointTransform.Get(), &carPoint);
  EXPECT_LT((zip->zipPoint - eng::Vec3{-6, 3, 25}).Magnitude(), 1e-3f);
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::OnFoot, "Test.ZipOnFoot", SF_BASES(game::Locomotion));
SF_REGISTER(game::test::Car, "Test.ZipTestCar", SF_BASES(eng::Component));
SF_REGISTER(game::test::CarRide, "Test.ZipCarRide", SF_BASES(game::PlayerStateBase));
