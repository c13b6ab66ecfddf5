// The order of one frame, pinned for frames that take 0, 1 and 3 fixed steps.
#include <gtest/gtest.h>

#include "engine/core/named_ops.h"
#include "engine/core/system.h"
#include "engine/core/time.h"
#include "tests/engine/core/recorder.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// Writes system phases into the same journal as the component hooks and the routine notes, so the
// test can compare one single sequence across all three.
class RecordingSystem : public System {
 public:
  explicit RecordingSystem(Journal& journal) : journal_(journal) {}
  void PhysicsStep(float) override { journal_.push_back("system:PhysicsStep"); }
  void ContactDispatch() override { journal_.push_back("system:ContactDispatch"); }
  void UiEvents() override { journal_.push_back("system:UiEvents"); }
  void AfterUpdate() override { journal_.push_back("system:AfterUpdate"); }
  void Tweens() override { journal_.push_back("system:Tweens"); }
  void Animate() override { journal_.push_back("system:Animate"); }
  void CameraLate() override { journal_.push_back("system:CameraLate"); }
  void Render() override { journal_.push_back("system:Render"); }
  void EndOfFrame() override { journal_.push_back("system:EndOfFrame"); }

 private:
  Journal& journal_;
};

// Keeps one routine waiting on each kind of wait, each noting when it resumes, and a delayed call
// that schedules itself again.
class FrameProbe : public Recorder {
 public:
  using Recorder::Recorder;

  void Start() override {
    // The routines run up to their first wait inside these calls and note nothing before it, so
    // the first frame leaves one parked on each kind of wait, and the measured frame shows where
    // each resumes.
    Note("Start");
    StartRoutine(Loop(NextFrame{}, "routine:NextFrame"));
    StartRoutine(LoopSeconds());
    StartRoutine(LoopRealSeconds());
    StartRoutine(LoopUntil());
    StartRoutine(Loop(NextFixedStep{}, "routine:NextFixedStep"));
    StartRoutine(Loop(EndOfFrame{}, "routine:EndOfFrame"));
    Invoke("Tick", 0);
  }
  void Tick() {
    Note("invoke");
    // Scheduled again from inside the running call with no delay, it must still wait for the next
    // frame: the expected journal holds "probe:invoke" once per frame.
    Invoke("Tick", 0);
  }

 private:
  template <class Wait>
  Routine Loop(Wait wait, const char* label) {
    for (;;) {
      co_await Wait(wait);
      Note(label);
    }
  }
  Routine LoopSeconds() {
    for (;;) {
      // A wait of zero seconds still gives up the rest of this frame. If it resumed at once, this
      // loop would never return.
      co_await Seconds{0};
      Note("routine:Seconds");
    }
  }
  Routine LoopRealSeconds() {
    for (;;) {
      co_await RealSeconds{0};
      Note("routine:RealSeconds");
    }
  }
  Routine LoopUntil() {
    for (;;) {
      const World& w = world();
      // Read anew before each wait, so the predicate turns true once the count has moved past this
      // frame, and the routine resumes once per frame.
      const int frame = Time::frameCount(w);
      co_await Until{[&w, frame] { return Time::frameCount(w) > frame; }};
      Note("routine:Until");
    }
  }
};

// Takes part in the frame only by being destroyed at its end.
class Mortal : public Component {
 public:
  explicit Mortal(Journal& journal) : journal_(journal) {}
  void OnDisable() override { journal_.push_back("victim:OnDisable"); }
  void OnDestroy() override { journal_.push_back("victim:OnDestroy"); }

 private:
  Journal& journal_;
};

// Lists Tick under the name that Invoke looks up; a name missing from the list would only draw a
// warning and run nothing.
SF_OPERATIONS(eng::test::FrameProbe, eng::Component, op("Tick", &FrameProbe::Tick))

struct FrameCase {
  const char* label;
  float delta;
  int fixedSteps;
};

class FrameOrderTest : public JournalTest, public ::testing::WithParamInterface<FrameCase> {
 protected:
  RecordingSystem system{journal};
};

TEST_P(FrameOrderTest, PhasesRunInTheirOrder) {
  world().AddSystem(system);
  world().pollEvents = [&](World&) { journal.push_back("poll"); };
  GameObject& probe = CreateObject("probe");
  probe.AddComponent<FrameProbe>(journal, "probe");
  GameObject& victim = CreateObject("victim");
  victim.AddComponent<Mortal>(journal);
  SetFrameDelta(0.02f);  // exactly one fixed step, nothing left over
  Step();

  // Newcomer and victim both change between two frames. The newcomer's Awake and OnEnable run
  // inside AddComponent and are wiped by the clear below, so its first expected entry is Start.
  CreateObject("newcomer").AddComponent<Recorder>(journal, "newcomer");
  world().Destroy(victim);
  journal.clear();
  SetFrameDelta(GetParam().delta);
  Step();

  Journal expected = {"poll", "newcomer:Start"};
  // One fixed step adds these five entries as a block, so three steps repeat the whole block
  // instead of grouping all FixedUpdates together.
  for (int i = 0; i < GetParam().fixedSteps; ++i) {
    expected.insert(expected.end(),
                    {"probe:FixedUpdate", "newcomer:FixedUpdate", "system:PhysicsStep",
                     "system:ContactDispatch", "probe:routine:NextFixedStep"});
  }
  // These entries come once per frame whatever the number of fixed steps, zero included. The
  // victim, though marked before the frame, goes last, after the systems' EndOfFrame.
  expected.insert(
      expected.end(),
      {"system:UiEvents", "probe:Update", "newcomer:Update", "system:AfterUpdate",
       "probe:routine:NextFrame", "probe:routine:Seconds", "probe:routine:RealSeconds",
       "probe:routine:Until", "probe:invoke", "system:Tweens", "system:Animate", "probe:LateUpdate",
       "newcomer:LateUpdate", "system:CameraLate", "system:Render", "probe:routine:EndOfFrame",
       "system:EndOfFrame", "victim:OnDisable", "victim:OnDestroy"});
  EXPECT_EQ(journal, expected);
}

// With a fixed step of 0.02, 0.01 completes none, 0.02 one, and 0.065 three with 0.005 left over.
// The labels become test name suffixes, so they must be unique and use only characters gtest
// accepts.
INSTANTIATE_TEST_SUITE_P(FixedSteps, FrameOrderTest,
                         ::testing::Values(FrameCase{"none", 0.01f, 0}, FrameCase{"one", 0.02f, 1},
                                           FrameCase{"three", 0.065f, 3}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace eng::test
