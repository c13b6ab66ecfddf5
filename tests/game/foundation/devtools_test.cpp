// The developers' scene tools: the preference reset, the overlap probe, the root-motion probe,
// the state label and the scene-dressing tools.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/clip_table.h"
#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/prefs/device.h"
#include "engine/prefs/prefs.h"
#include "engine/ui/text.h"
#include "game/foundation/devtools/clear_player_pref.h"
#include "game/foundation/devtools/editor_tools.h"
#include "game/foundation/devtools/fsm_debuger.h"
#include "game/foundation/devtools/motion_recorder.h"
#include "game/foundation/devtools/overlap_logger.h"
#include "game/foundation/devtools/state_machine_view.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {

class FakeStateMachine : public eng::Component, public IStateMachineView {
  SF_TYPE(FakeStateMachine)
 public:
  // Returns whatever object a test stored in current, and null until one is set, which lets a test
  // show a machine that has no state yet.
  const eng::GameObject* CurrentStateObject() const override { return current.Get(); }
  eng::Ref<eng::GameObject> current;
};

namespace {

class DevToolsTest : public FoundationFixture {};

TEST_F(DevToolsTest, ClearingAKeyDeletesItSoItsDefaultComesBack) {
  // Level is the key to be cleared, Cash is a neighbour that must keep its value, and the empty
  // key shows that an empty name is treated as a key like the others.
  eng::Prefs::SetInt(world(), "Level", 7);
  eng::Prefs::SetInt(world(), "Cash", 300);
  eng::Prefs::SetString(world(), "", "odd");
  ClearPlayerPref& reset = CreateObject("Reset").AddComponent<ClearPlayerPref>();
  reset.playerPref = "Level";
  reset.Clear();
  EXPECT_FALSE(eng::Prefs::HasKey(world(), "Level"));
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Level", 1), 1);  // not 0: the default reads again
  EXPECT_EQ(eng::Prefs::GetInt(world(), "Cash"), 300);
  reset.playerPref = "";
  reset.Clear();
  EXPECT_FALSE(eng::Prefs::HasKey(world(), ""));
  reset.playerPref = "NeverSet";
  reset.Clear();  // nothing to forget, nothing written
  EXPECT_FALSE(eng::Prefs::HasKey(world(), "NeverSet"));
}

TEST_F(DevToolsTest, TheEnginesOwnKeysSurviveAReset) {
  // The device id is seeded first, so its survival shows that Clear refused the key and did not
  // merely find nothing to delete.
  eng::Prefs::SetString(world(), eng::Device::kDeviceIdKey, "device-123");
  ClearPlayerPref& reset = CreateObject("Reset").AddComponent<ClearPlayerPref>();
  reset.playerPref = std::string(eng::Device::kDeviceIdKey);
  reset.Clear();
  EXPECT_EQ(eng::Prefs::GetString(world(), eng::Device::kDeviceIdKey), "device-123");
  EXPECT_TRUE(log().Contains("keeps the engine's own key"));
}

TEST_F(DevToolsTest, TheOverlapProbeLogsEachColliderNameWithItsIndex) {
  eng::GameObject& box = CreateObject("Box");
  // Box spans x 0.3 to 0.5, within reach of the unit-sized probe at the origin, while Far sits at
  // x 3, outside it.
  box.transform().SetPosition({0.4f, 0, 0});
  box.AddComponent<eng::BoxCollider>().SetSize({0.2f, 0.2f, 0.2f});
  eng::GameObject& far = CreateObject("Far");
  far.transform().SetPosition({3, 0, 0});
  far.AddComponent<eng::BoxCollider>();
  eng::GameObject& probe = CreateObject("Probe");
  probe.transform().SetLocalScale({1, 1, 1});
  game::Test& test = probe.AddComponent<game::Test>();
  // All bits set lets the probe see every layer, so only distance decides the first hits.
  test.m_LayerMask = eng::LayerMask(~0u);
  EXPECT_FALSE(test.m_Started);
  Step();
  EXPECT_TRUE(test.m_Started);
  // The log is emptied before each explicit MyCollisions call, so lines from the frame step or an
  // earlier probe cannot satisfy the checks.
  log().Clear();
  test.MyCollisions();
  EXPECT_TRUE(log().Contains("Hit : Box0"));
  EXPECT_FALSE(log().Contains("Far"));
  // Grown and turned, the box reaches the far one too.
  probe.transform().SetLocalScale({7, 1, 1});
  log().Clear();
  test.MyCollisions();
  // Box is still inside the grown probe, and the order of the two hits is not fixed, so Far may
  // carry either index.
  EXPECT_TRUE(log().Contains("Hit : Far1") || log().Contains("Hit : Far0"));
  // A quarter turn about y swings the long side from x to z, so Far drops out again although the
  // scale is unchanged.
  probe.transform().SetRotation(eng::Quat::Euler(0, 90, 0));
  log().Clear();
  test.MyCollisions();
  EXPECT_FALSE(log().Contains("Far"));
  // An empty mask matches no layer, so even the nearby Box goes unreported.
  test.m_LayerMask = eng::LayerMask(0u);
  log().Clear();
  test.MyCollisions();
  EXPECT_FALSE(log().Contains("Hit : "));
}

TEST(MotionRecorderYaw, TurnsTheShortWayRound) {
  struct Case {
    float from, to, step;
  };
  // From 179 to -179 the plain difference is -358, and adding 360 gives the short step of 2. From
  // 350 to 10, -340 becomes 20. An exact half turn from 0 stays at +180 and does not flip to -180.
  for (const Case c : {Case{179, -179, 2}, Case{-179, 179, -2}, Case{10, 30, 20}, Case{350, 10, 20},
                       Case{0, 180, 180}}) {
    EXPECT_FLOAT_EQ(MotionRecorder::YawStep(c.from, c.to), c.step) << c.from << " " << c.to;
  }
}

TEST_F(DevToolsTest, TheMotionRecorderRecordsEachPhysicsStepUntilTheClipEnds) {
  eng::GameObject& actor = CreateObject("Actor");
  eng::AnimationPlayer& player = actor.AddComponent<eng::AnimationPlayer>();
  player.SetClips(&Asset<eng::ClipTable>("ProbeClips"));
  // The actor is switched off while the recorder is added, so its clip, its player and the
  // starting pose are in place before it wakes.
  actor.SetActive(false);
  MotionRecorder& recorder = actor.AddComponent<MotionRecorder>();
  recorder.clip = eng::ClipTransition("Turn");
  recorder.animPlayer = &player;
  actor.transform().SetPositionAndRotation({1, 0, 0}, eng::Quat::Euler(0, 179, 0));
  actor.SetActive(true);
  SetFrameDelta(0.02f);  // one physics step a frame
  Step();
  EXPECT_TRUE(recorder.recording);
  // Crossing from yaw 179 to -179 between two steps must be recorded as a turn of 2 degrees, not
  // -358.
  actor.transform().SetPositionAndRotation({1, 0, 0.5f}, eng::Quat::Euler(0, -179, 0));
  Step();
  ASSERT_GE(recorder.pos.size(), 1u);
  EXPECT_NEAR(recorder.deltaEulerY.back(), 2, 1e-3f);
  EXPECT_NEAR(recorder.pos.back().z, 0.5f, 1e-4f);
  Step(10);  // the clip is 0.1 s long
  EXPECT_FALSE(recorder.recording);
  const std::size_t recorded = recorder.pos.size();
  EXPECT_EQ(recorder.deltaEulerY.size(), recorded);
  // A 0.1 second clip at 0.02 seconds a step is about 5 samples. The limit of 7 leaves room for
  // the steps at either end.
  EXPECT_LE(recorded, 7u);
  // More steps after the clip has ended must not add samples.
  Step(5);
  EXPECT_EQ(recorder.pos.size(), recorded);
}

TEST_F(DevToolsTest, TheStateLabelFindsTheMachineAndKeepsItsTextWithoutAState) {
  eng::Text& label = CreateObject("Label").AddComponent<eng::Text>();
  label.SetText("-");
  FSMDebuger& debug = CreateObject("Debug").AddComponent<FSMDebuger>();
  debug.stateText = &label;
  Step();  // no state machine in the scene yet
  EXPECT_EQ(label.text(), "-");
  FakeStateMachine& fsm = CreateObject("Player").AddComponent<FakeStateMachine>();
  Step();
  EXPECT_EQ(debug.fsm.Get(), &fsm);
  EXPECT_EQ(label.text(), "-");  // no current state
  fsm.current = &CreateObject("SkitterIdle");
  Step();
  EXPECT_EQ(label.text(), "SkitterIdle");
  // Destroying the machine takes away what the label was reading. The next frame must cope with
  // that and leave the last state name on show.
  world().DestroyImmediate(fsm.gameObject());
  Step();
  EXPECT_EQ(label.text(), "SkitterIdle");
}

TEST_F(DevToolsTest, PositionGrabTakesItselfThenActiveObjectsDepthFirst) {
  eng::GameObject& root = CreateObject("Root");
  root.transform().SetPosition({1, 0, 0});
  eng::GameObject& a = CreateObject("A", &root);
  a.transform().SetLocalPosition({0, 1, 0});
  CreateObject("A1", &a).transform().SetLocalPosition({0, 0, 1});
  eng::GameObject& off = CreateObject("Off", &root);
  // Switching Off inactive hides its whole branch: UnderOff is active itself, yet must not be
  // collected.
  off.SetActive(false);
  CreateObject("UnderOff", &off);
  CreateObject("B", &root).transform().SetLocalPosition({0, 0, 5});
  PositionGrab& grab = root.AddComponent<PositionGrab>();
  grab.GetPositions();
  // These are world positions: A1 adds up Root (1, 0, 0), A (0, 1, 0) and its own (0, 0, 1) to
  // give (1, 1, 1). It comes before B because A's branch is finished first.
  EXPECT_EQ(grab.positions, (std::vector<eng::Vec3>{{1, 0, 0}, {1, 1, 0}, {1, 1, 1}, {1, 0, 5}}));
}

TEST_F(DevToolsTest, TransferMovesNewMarkersOntoOldOnesAndRefusesAShortList) {
  eng::GameObject& tools = CreateObject("Tools");
  TransferPosition& transfer = tools.AddComponent<TransferPosition>();
  eng::Transform& oldA = CreateObject("OldA").transform();
  oldA.SetPosition({5, 0, 5});
  eng::Transform& newA = CreateObject("NewA").transform();
  // Two old markers against one new one is the short list. The transfer must be refused as a
  // whole, so newA stays at the origin and does not take the first position.
  transfer.oldMission = {&oldA, &oldA};
  transfer.newMission = {&newA};
  transfer.Transfer();
  EXPECT_EQ(newA.position(), eng::Vec3::zero);
  EXPECT_TRUE(log().Contains("only 1 new ones"));
  transfer.oldMission = {&oldA};
  transfer.Transfer();
  EXPECT_EQ(newA.position(), eng::Vec3(5, 0, 5));
}

TEST_F(DevToolsTest, ReverseMirrorsTheChildrenItGathered) {
  eng::GameObject& row = CreateObject("Row");
  ReverseObject& reverse = row.AddComponent<ReverseObject>();
  eng::GameObject& lamp = CreateObject("Lamp", &row);
  lamp.transform().SetLocalScale({2, 3, 4});
  CreateObject("Bench", &row);
  // Get fills listobj with the children in the order they were created, and Reverse then works on
  // that list.
  reverse.Get();
  ASSERT_EQ(reverse.listobj.size(), 2u);
  EXPECT_EQ(reverse.listobj[0].Get(), &lamp);
  reverse.Reverse();
  // Mirroring negates the local x scale alone, so (2, 3, 4) becomes (-2, 3, 4).
  EXPECT_EQ(lamp.transform().localScale(), eng::Vec3(-2, 3, 4));
}

TEST_F(DevToolsTest, AutoInstanceReplacesPlaceholdersWithTemplateCopies) {
  eng::Templates::SetDataDir(world(), SF_TEST_SOURCE_DIR "/tests/game/foundation/data");
  eng::GameObject& holder = CreateObject("Holder");
  holder.transform().SetPosition({0, 10, 0});
  eng::GameObject& marker = CreateObject("Marker", &holder);
  marker.transform().SetLocalPosition({2, 0, 0});
  marker.transform().SetLocalRotation(eng::Quat::Euler(0, 45, 0));
  marker.transform().SetLocalScale({2, 2, 2});
  AutoInstance& tool = CreateObject("Tool").AddComponent<AutoInstance>();
  tool.parent = &holder;
  tool.preFab = eng::Templates::Find(world(), "SparksA");
  // The tool works in two calls: this one gathers the children of parent into oldObject, and
  // GenObject then makes one template copy for each.
  tool.GetvalueOldObject();
  ASSERT_EQ(tool.oldObject.size(), 1u);
  tool.GenObject();
  ASSERT_EQ(tool.newObject.size(), 1u);
  const eng::Transform& made = tool.newObject[0].Get()->transform();
  EXPECT_EQ(made.parent(), &holder.transform());
  // The holder at (0, 10, 0) plus the marker's local (2, 0, 0) gives (2, 10, 0), so a copy that
  // ignored its parent's offset would fail here.
  EXPECT_EQ(made.position(), eng::Vec3(2, 10, 0));
  EXPECT_EQ(made.rotation(), eng::Quat::Euler(0, 45, 0));
  EXPECT_EQ(made.localScale(), eng::Vec3(2, 2, 2));
  EXPECT_TRUE(marker.activeSelf());  // the placeholder stays
}

}  // namespace
}  // namespace game::test

SF_REGISTER(game::test::FakeStateMachine, "Game.Test.FakeStateMachine", SF_BASES(eng::Component));
