/*
 * Tests particle effects from emission to stop action, one fixed frame at a time. Make configures
 * an effect while its object is inactive and then activates it, which starts it if it plays on
 * awake. Step then advances the effect's clock, emits by burst and by rate, and ages the
 * particles. Once emission has stopped and the last particle has died, the stop action runs.
 * Effects that are idle or finished drop out of the FxSystem list, which Listed looks through.
 */
#include "engine/fx/particle_system.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/fx/fx_system.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

// An eighth of a second a frame: effect times add up exactly in binary.
constexpr float kFrame = 0.125f;

class ParticleSystemTest : public test::WorldFixture {
 protected:
  void SetUp() override { SetFrameDelta(kFrame); }

  // An effect that setup configures before it wakes, as a template's fields would. Unless setup
  // says otherwise it emits nothing by rate, runs once for 1 s and its particles live 10 s.
  template <class F>
  ParticleSystem& Make(F&& setup, std::string name = "sparks", GameObject* parent = nullptr) {
    GameObject& object = CreateObject(std::move(name), parent);
    // While the object is inactive the component does not wake, so the effect cannot start before
    // its settings are in place.
    object.SetActive(false);
    ParticleSystem& ps = object.AddComponent<ParticleSystem>();
    ps.SetEmissionRate(0);
    ps.SetLoop(false);
    ps.SetDuration(1);
    ps.SetStartLifetime(10);
    // Runs after the defaults above so that a test can override them, and before the activation
    // that starts the effect.
    setup(ps);
    object.SetActive(true);
    return ps;
  }

  // Tells whether FxSystem currently holds this effect, comparing by address.
  bool Listed(const ParticleSystem& ps) {
    for (const ParticleSystem* p : world().Service<FxSystem>().particleSystems()) {
      if (p == &ps) return true;
    }
    return false;
  }
};

TEST_F(ParticleSystemTest, BurstsEmitTheirCountAtTheirTimeInEveryCycle) {
  for (const bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    ParticleSystem& ps = Make([loop](ParticleSystem& p) {
      p.SetLoop(loop);
      p.SetBursts({{0, 20}, {0.5f, 5}});
    });
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_EQ(ps.particleCount(), 0);  // nothing before the first frame has run
    Step();
    EXPECT_EQ(ps.particleCount(), 20);
    // After four frames the clock is at 0.5 s, but the burst due at that time belongs to the next
    // frame, so the count stays at 20.
    Step(3);
    EXPECT_EQ(ps.particleCount(), 20);
    Step();
    EXPECT_EQ(ps.particleCount(), 25);
    Step(3);  // the cycle is over
    EXPECT_EQ(ps.isPlaying(), loop);
    // The ninth frame opens a second cycle when looping: 25 + 20 = 45, since particles that live
    // 10 s are all still there. Without looping it stays at 25.
    Step();
    EXPECT_EQ(ps.particleCount(), loop ? 45 : 25);
    ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  }
}

TEST_F(ParticleSystemTest, TheEmissionRateCarriesFractionsFromFrameToFrame) {
  struct Case {
    float rate;
    int frames;
    int expected;
  };
  // At an eighth of a second a frame, rate 3 gives 0.375 a frame and so 3 in 8 frames. Rate 12
  // gives 1.5 a frame, 4.5 after 3 frames, of which 4 have been emitted and the half is carried.
  const Case cases[] = {{8, 8, 8}, {3, 8, 3}, {0.5f, 32, 2}, {12, 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE("rate " + std::to_string(c.rate));
    ParticleSystem& ps = Make([&c](ParticleSystem& p) {
      p.SetDuration(100);
      p.SetEmissionRate(c.rate);
    });
    Step(c.frames);
    EXPECT_EQ(ps.particleCount(), c.expected);
  }
}

TEST_F(ParticleSystemTest, EmissionStopsAtMaxParticlesWithoutRunningUpADebt) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.SetMaxParticles(30);
    p.SetBursts({{0, 50}});
    p.SetStartLifetime(0.3f);
    p.SetEmissionRate(80);
    p.SetDuration(100);
  });
  // The burst of 50 is cut to the limit of 30, which also leaves no room for the rate in the next
  // two frames.
  Step();
  EXPECT_EQ(ps.particleCount(), 30);
  // By the fourth frame the burst's particles are 0.375 s old, past their 0.3 s. That frame adds
  // 80 / 8 = 10; making up for the blocked frames would give more.
  Step(3);  // the burst has died; the rate goes on at 10 a frame, not with all it missed
  EXPECT_EQ(ps.particleCount(), 10);
}

TEST_F(ParticleSystemTest, ParticlesMoveAndDieAtTheEndOfTheirLifetime) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.SetBursts({{0, 10}});
    p.SetStartLifetime(0.3f);
    p.SetStartSpeed(4);
    p.SetShapeAngle(0);  // straight along the object's forward
    p.SetStartColor(Color::red);
    p.SetStartSize(0.5f);
  });
  ps.transform().SetEulerAngles({0, 90, 0});  // local space: the turn shows only when drawn
  // Particles have age 0 in the frame that emits them, so three frames make them 0.25 s old and 4
  // * 0.25 = 1 along z.
  Step(3);
  ASSERT_EQ(ps.particleCount(), 10);
  for (const Particle& p : ps.particles()) {
    EXPECT_NEAR(p.position.z, 4 * 0.25f, 1e-5f);
    EXPECT_NEAR(p.age, 0.25f, 1e-6f);
    EXPECT_EQ(p.color, Color::red);
    EXPECT_EQ(p.size, 0.5f);
  }
  // The quarter turn about y carries local z onto world x, so the distance of 1 shows up in x.
  const Vec3 drawn = ps.simulationToWorld().MultiplyPoint3x4(ps.particles()[0].position);
  EXPECT_NEAR(drawn.x, 1, 1e-5f);
  // A fourth frame brings the age to 0.375 s, past the lifetime of 0.3 s.
  Step();
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_TRUE(ps.isPlaying());  // its one second is not over
}

TEST_F(ParticleSystemTest, TheStopActionRunsOnceTheLastParticleHasDied) {
  struct Case {
    ParticleStopAction action;
    bool exists;
    bool active;
  };
  const Case cases[] = {{ParticleStopAction::None, true, true},
                        {ParticleStopAction::Disable, true, false},
                        {ParticleStopAction::Destroy, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.action));
    ParticleSystem& ps = Make([&c](ParticleSystem& p) {
      p.SetDuration(0.25f);
      p.SetBursts({{0, 5}});
      p.SetStartLifetime(0.5f);
      p.SetStopAction(c.action);
    });
    // The Destroy case deletes the component with its object, so from then on only this Ref may be
    // asked.
    const Ref<GameObject> object = &ps.gameObject();
    // Two frames use up the 0.25 s duration. The particles were emitted in the first frame and
    // reach 0.5 s in the fifth, which is when the action runs.
    Step(2);
    EXPECT_FALSE(ps.isPlaying());
    Step(2);
    EXPECT_TRUE(ps.IsAlive());  // stopped, but its particles are still in the air
    EXPECT_TRUE(object->activeSelf());
    Step();
    EXPECT_EQ(static_cast<bool>(object), c.exists);
    // Guards the uses of object and ps below, which are gone in the Destroy case.
    if (c.exists) {
      EXPECT_EQ(object->activeSelf(), c.active);
      EXPECT_FALSE(ps.IsAlive());
      EXPECT_FALSE(Listed(ps));
    }
  }
}

TEST_F(ParticleSystemTest, StoppingWithClearFinishesALoopingEffectAtOnce) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.SetLoop(true);
    p.SetEmissionRate(40);
    p.SetStopAction(ParticleStopAction::Destroy);
  });
  const Ref<GameObject> object = &ps.gameObject();
  Step(10);
  EXPECT_TRUE(object);
  // A looping effect does not end by itself. Clearing leaves no particles to wait for, but the
  // stop action still comes with the next frame, not inside this call.
  ps.Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps.particleCount(), 0);
  Step();
  EXPECT_FALSE(object);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
  for (const auto space : {ParticleSimulationSpace::World, ParticleSimulationSpace::Local}) {
    const bool inWorld = space == ParticleSimulationSpace::World;
    SCOPED_TRACE(inWorld ? "world" : "local");
    ParticleSystem& ps = Make([space](ParticleSystem& p) {
      p.SetSimulationSpace(space);
      // Without speed, a change in the drawn position can only come from the move between Emit and
      // Step.
      p.SetStartSpeed(0);
      p.SetDuration(100);
    });
    ps.transform().SetPosition({2, 0, 0});
    // Emits at once, although the rate is 0. Drawn afterwards, the particles are at x = 2 in world
    // space, but follow the object to x = 7 in local space.
    ps.Emit(3);
    ps.transform().SetPosition({7, 0, 0});
    Step();
    ASSERT_EQ(ps.particleCount(), 3);
    const Vec3 drawn = ps.simulationToWorld().MultiplyPoint3x4(ps.particles()[0].position);
    EXPECT_EQ(drawn, inWorld ? (Vec3{2, 0, 0}) : (Vec3{7, 0, 0}));
  }
}

TEST_F(ParticleSystemTest, DeactivatingClearsTheEffectAndPlayOnAwakeStartsItAfresh) {
  ParticleSystem& ps = Make([](ParticleSystem& p) {
    p.SetLoop(true);
    p.SetEmissionRate(16);
  });
  Step(4);
  EXPECT_GT(ps.particleCount(), 0);
  ps.gameObject().SetActive(false);
  EXPECT_EQ(ps.particleCount(), 0);
  EXPECT_FALSE(ps.IsAlive());
  EXPECT_FALSE(Listed(ps));
  ps.Play();  // an inactive effect does not play
  EXPECT_FALSE(ps.isPlaying());
  // Activating plays the effect again from time 0; it does not resume at the 0.5 s it had reached.
  ps.gameObject().SetActive(true);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(ps.time(), 0);
  EXPECT_TRUE(Listed(ps));
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheEffectsBelowUnlessToldNotTo) {
  const auto idle = [](ParticleSystem& p) {
    // Keeps both effects still after Make activates them, so that Play on the parent is what
    // starts the child.
    p.SetPlayOnAwake(false);
    p.SetEmissionRate(16);
    p.SetDuration(100);
  };
  ParticleSystem& parent = Make(idle, "burst");
  ParticleSystem& child = Make(idle, "smoke", &parent.gameObject());
  EXPECT_FALSE(Listed(parent));  // idle effects cost nothing per frame
  parent.Play();
  EXPECT_TRUE(child.isPlaying());
  Step(2);
  // The false argument limits the stop to the parent. IsAlive takes the same choice: asked about
  // itself alone the parent is finished, but by default the live child counts.
  parent.Stop(false, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_TRUE(child.isPlaying());
  EXPECT_FALSE(parent.IsAlive(false));
  EXPECT_TRUE(parent.IsAlive());
  parent.Stop();
  EXPECT_FALSE(child.isPlaying());
  EXPECT_GT(child.particleCount(), 0);  // stopping without clear leaves them to die
  // Clear also reaches the child, whose leftover particles were what kept the default IsAlive
  // true.
  parent.Clear();
  EXPECT_FALSE(parent.IsAlive());
}

}  // namespace
}  // namespace eng
