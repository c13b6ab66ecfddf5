#include "engine/nav/nav_crowd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/nav/nav_mesh.h"
#include "tests/engine/nav/nav_test_scenes.h"

namespace eng {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

class NavCrowdTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    LogCapture quiet;
    mesh_ = new NavMesh;
    ASSERT_TRUE(mesh_->BuildFromGeometry(test::WallScene(), test::SmallTiles()));
  }
  static void TearDownTestSuite() {
    delete mesh_;
    mesh_ = nullptr;
  }

  // Steps until the agent reports arrival; returns the frames taken, or -1 past maxFrames.
  int WalkUntilReached(int id, int maxFrames) {
    for (int frame = 1; frame <= maxFrames; ++frame) {
      crowd_.Update(kFrame);
      const Vec3 p = crowd_.Position(id);
      // Inside the wall's band an agent must be in the gap east of its end.
      if (std::fabs(p.z) < 0.5f) {
        EXPECT_GT(p.x, test::kWallEndX) << "frame " << frame;
      }
      if (crowd_.ReachedDestination(id)) return frame;
    }
    return -1;
  }

  static NavMesh* mesh_;
  NavCrowd crowd_{*mesh_, 8};
};

NavMesh* NavCrowdTest::mesh_ = nullptr;

TEST_F(NavCrowdTest, AgentWalksRoundTheWallAndReportsArrival) {
  NavAgentParams params;
  params.speed = 6;
  const int id = crowd_.Add({0, 0, -8}, params);
  ASSERT_NE(id, NavCrowd::kNoAgent);
  EXPECT_TRUE(crowd_.ReachedDestination(id));  // nowhere to go yet

  ASSERT_TRUE(crowd_.SetDestination(id, {0, 0, 8}));
  EXPECT_TRUE(crowd_.PathPending(id));
  EXPECT_FALSE(crowd_.ReachedDestination(id));
  crowd_.Update(kFrame);
  EXPECT_FALSE(crowd_.PathPending(id));
  EXPECT_TRUE(crowd_.HasPath(id));
  EXPECT_GT(crowd_.RemainingDistance(id), 16.0f);  // more than the straight line through the wall

  // About 31 m at 6 m/s plus braking: well under 10 s.
  const int frames = WalkUntilReached(id, 600);
  ASSERT_GT(frames, 0);
  EXPECT_GT(frames, 300);  // it cannot have walked through the wall
  EXPECT_LT(Vec3::Distance(crowd_.Position(id), {0, 0, 8}), 0.05f);
  EXPECT_FALSE(crowd_.HasPath(id));
  EXPECT_EQ(crowd_.RemainingDistance(id), 0.0f);
}

TEST_F(NavCrowdTest, StoppingDistanceEndsTheWalkShortOfTheDestination) {
  NavAgentParams params;
  params.stoppingDistance = 3;
  const int id = crowd_.Add({16, 0, -10}, params);
  ASSERT_TRUE(crowd_.SetDestination(id, {16, 0, 10}));
  ASSERT_GT(WalkUntilReached(id, 900), 0);
  EXPECT_LE(crowd_.RemainingDistance(id), 3.0f);
  for (int i = 0; i < 120; ++i) crowd_.Update(kFrame);
  // It brakes from 3.5 m/s at 8 m/s^2, so it rolls on less than a metre.
  const float left = Vec3::Distance(crowd_.Position(id), {16, 0, 10});
  EXPECT_GT(left, 2.0f);
  EXPECT_LE(left, 3.0f);
  EXPECT_LT(crowd_.Velocity(id).Magnitude(), 0.01f);
  EXPECT_TRUE(crowd_.ReachedDestination(id));
}

TEST_F(NavCrowdTest, StoppedAgentHoldsItsPathAndResumes) {
  const int id = crowd_.Add({16, 0, -10}, {});
  ASSERT_TRUE(crowd_.SetDestination(id, {16, 0, 10}));
  for (int i = 0; i < 60; ++i) crowd_.Update(kFrame);
  crowd_.SetStopped(id, true);
  EXPECT_TRUE(crowd_.isStopped(id));
  for (int i = 0; i < 60; ++i) crowd_.Update(kFrame);  // time to brake
  const Vec3 held = crowd_.Position(id);
  for (int i = 0; i < 60; ++i) crowd_.Update(kFrame);
  EXPECT_LT(Vec3::Distance(crowd_.Position(id), held), 1e-3f);
  EXPECT_LT(crowd_.Velocity(id).Magnitude(), 1e-3f);
  EXPECT_TRUE(crowd_.HasPath(id));
  EXPECT_FALSE(crowd_.ReachedDestination(id));

  crowd_.SetStopped(id, false);
  EXPECT_GT(WalkUntilReached(id, 600), 0);
  EXPECT_LT(Vec3::Distance(crowd_.Position(id), {16, 0, 10}), 0.05f);
}

TEST_F(NavCrowdTest, ChasedDestinationSlidesWithoutReplanning) {
  const int id = crowd_.Add({-10, 0, -12}, {});
  Vec3 target{-10, 0, -6};
  ASSERT_TRUE(crowd_.SetDestination(id, target));
  crowd_.Update(kFrame);
  for (int frame = 0; frame < 180; ++frame) {
    target.x += 2.0f * kFrame;  // a target walking east at 2 m/s
    ASSERT_TRUE(crowd_.SetDestination(id, target));
    EXPECT_FALSE(crowd_.PathPending(id)) << "frame " << frame;
    crowd_.Update(kFrame);
  }
  EXPECT_NEAR(crowd_.Destination(id).x, target.x, 1e-4f);
  EXPECT_NEAR(crowd_.Destination(id).z, target.z, 1e-4f);
  EXPECT_LT(Vec3::Distance(crowd_.Position(id), target), 1.0f);
}

TEST_F(NavCrowdTest, RefusesPointsOffTheMesh) {
  EXPECT_EQ(crowd_.Add({0, 0, 60}, {}), NavCrowd::kNoAgent);
  const int id = crowd_.Add({-10, 0, -10}, {});
  ASSERT_TRUE(crowd_.SetDestination(id, {-10, 0, -5}));
  const Vec3 destination = crowd_.Destination(id);
  EXPECT_FALSE(crowd_.SetDestination(id, {0, 0, 60}));
  EXPECT_EQ(crowd_.Destination(id), destination);
  EXPECT_FALSE(crowd_.Warp(id, {0, 40, 0}));
}

TEST_F(NavCrowdTest, WarpMovesAtOnceAndDropsThePath) {
  const int id = crowd_.Add({-10, 0, -10}, {});
  ASSERT_TRUE(crowd_.SetDestination(id, {-10, 0, -2}));
  crowd_.Update(kFrame);
  ASSERT_TRUE(crowd_.Warp(id, {15, 0.5f, 12}));
  EXPECT_NEAR(crowd_.Position(id).x, 15, 1e-3f);
  EXPECT_NEAR(crowd_.Position(id).z, 12, 1e-3f);
  EXPECT_LT(std::fabs(crowd_.Position(id).y), 0.25f);  // snapped down onto the floor
  EXPECT_FALSE(crowd_.HasPath(id));
  EXPECT_TRUE(crowd_.ReachedDestination(id));
  crowd_.Update(kFrame);
  EXPECT_NEAR(crowd_.Position(id).x, 15, 1e-3f);
}

TEST_F(NavCrowdTest, IdsStayValidUntilRemovedAndAreReused) {
  NavCrowd small(*mesh_, 2);
  const int a = small.Add({-10, 0, -10}, {});
  const int b = small.Add({-8, 0, -10}, {});
  ASSERT_NE(a, NavCrowd::kNoAgent);
  ASSERT_NE(b, NavCrowd::kNoAgent);
  EXPECT_EQ(small.Add({-6, 0, -10}, {}), NavCrowd::kNoAgent);  // full
  small.Remove(a);
  EXPECT_FALSE(small.Contains(a));
  EXPECT_TRUE(small.Contains(b));
  EXPECT_EQ(small.ActiveCount(), 1);
  EXPECT_FALSE(small.SetDestination(a, {0, 0, -10}));
  EXPECT_EQ(small.Add({-6, 0, -10}, {}), a);
  EXPECT_NEAR(small.Position(b).x, -8, 1e-3f);
}

TEST_F(NavCrowdTest, DestinationInsideAWallIsReachedAtTheWallsFace) {
  const int id = crowd_.Add({-10, 0, -8}, {});
  ASSERT_TRUE(crowd_.SetDestination(id, {-10, 0, -0.3f}));
  EXPECT_LT(crowd_.Destination(id).z, -0.5f);  // snapped out of the wall onto the mesh's edge
  ASSERT_GT(WalkUntilReached(id, 600), 0);
  EXPECT_LT(Vec3::Distance(crowd_.Position(id), crowd_.Destination(id)), 0.05f);
}

TEST_F(NavCrowdTest, UnreachableDestinationEndsAtTheNearestReachablePoint) {
  LogCapture quiet;
  NavMesh islands;
  ASSERT_TRUE(islands.BuildFromGeometry(test::TwoIslands(), test::SmallTiles()));
  NavCrowd crowd(islands);
  const int id = crowd.Add({-12, 0, 0}, {});
  ASSERT_TRUE(crowd.SetDestination(id, {12, 0, 0}));
  int frames = 0;
  while (!crowd.ReachedDestination(id) && frames < 600) {
    crowd.Update(kFrame);
    ++frames;
  }
  // Waiting callers are not left waiting forever: the walk ends at the west island's edge.
  EXPECT_LT(frames, 600);
  EXPECT_NEAR(crowd.Position(id).x, -5.6f, 0.45f);
  EXPECT_NEAR(crowd.Destination(id).x, 12, 0.01f);
}

TEST_F(NavCrowdTest, CrowdOverAnEmptyMeshTakesNoAgents) {
  const NavMesh empty;
  NavCrowd crowd(empty);
  EXPECT_FALSE(crowd.valid());
  EXPECT_EQ(crowd.Add({0, 0, 0}, {}), NavCrowd::kNoAgent);
  crowd.Update(kFrame);
}

// Destinations are snapped onto the mesh once per point and remembered; whatever the order and
// however many points come, each agent's destination is the point a lone request gives.
TEST_F(NavCrowdTest, EveryDestinationIsItsOwnPointsSnap) {
  const Vec3 points[] = {{-10, 0, -8}, {-10, 0, -0.3f}, {6, 0, 9},   {-10, 1.5f, -8},
                         {3, 0, -12},  {-10, 0, -0.3f}, {40, 0, 40}, {-12, 0, 11},
                         {6, 0, 9},    {-10, 0, -8}};
  NavCrowd crowd(*mesh_, 16);
  std::vector<int> ids;
  for (int i = 0; i < 10; ++i) {
    ids.push_back(crowd.Add({-12.0f + 2.0f * static_cast<float>(i), 0, -10}, {}));
    ASSERT_NE(ids.back(), NavCrowd::kNoAgent);
  }
  for (int round = 0; round < 2; ++round) {
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const Vec3& point = points[(i + static_cast<std::size_t>(round) * 3) % std::size(points)];
      NavCrowd lone(*mesh_, 1);
      const int only = lone.Add({-12, 0, -10}, {});
      const bool reachable = lone.SetDestination(only, point);
      const Vec3 before = crowd.Destination(ids[i]);
      EXPECT_EQ(crowd.SetDestination(ids[i], point), reachable) << i;
      const Vec3 want = reachable ? lone.Destination(only) : before;
      EXPECT_EQ(crowd.Destination(ids[i]).x, want.x) << "agent " << i << " round " << round;
      EXPECT_EQ(crowd.Destination(ids[i]).y, want.y) << "agent " << i << " round " << round;
      EXPECT_EQ(crowd.Destination(ids[i]).z, want.z) << "agent " << i << " round " << round;
    }
    crowd.Update(kFrame);
  }
}

// An agent far from the focus is stepped every other update and coasts in between; alone it walks
// the path it walks stepped every update, and within reach of the focus it is stepped every time.
TEST_F(NavCrowdTest, FarAgentCoastsAlongItsWalkBetweenSteps) {
  struct Case {
    Vec3 focus;
    float worstApart;  // from the same walk stepped every update (m)
  };
  const Case cases[] = {
      {{-30, 0, 0}, 0.06f},  // far all the way: coasts every other update
      {{16, 0, 0}, 0.0f},    // within reach all the way: every update, as without a focus
  };
  NavSteering steering;
  steering.fullRateDistance = 15;
  for (const Case& c : cases) {
    NavCrowd plain(*mesh_, 1, 1.0f, steering);
    NavCrowd focused(*mesh_, 1, 1.0f, steering);
    const int a = plain.Add({16, 0, -10}, {});
    const int b = focused.Add({16, 0, -10}, {});
    ASSERT_TRUE(plain.SetDestination(a, {16, 0, 10}));
    ASSERT_TRUE(focused.SetDestination(b, {16, 0, 10}));
    float apart = 0;
    for (int frame = 0; frame < 420; ++frame) {
      focused.SetFocus(c.focus);
      plain.Update(kFrame);
      focused.Update(kFrame);
      apart = std::max(apart, Vec3::Distance(plain.Position(a), focused.Position(b)));
    }
    EXPECT_LE(apart, c.worstApart) << "focus at x " << c.focus.x;
    EXPECT_TRUE(focused.ReachedDestination(b)) << "focus at x " << c.focus.x;
    EXPECT_LT(Vec3::Distance(focused.Position(b), {16, 0, 10}), 0.05f);
  }
}

// A gang chasing a hero round the wall, with the crowd's steering as given; every agent's
// position at every frame. The hero walks along the north side and back, then stands where he
// set off while the gang closes round him.
constexpr std::size_t kChaseFrames = 600;  // ten seconds on the move
constexpr std::size_t kStandFrames = 240;  // four standing still
const Vec3 kHeroStands{8, 0, 8};

struct ChaseRun {
  std::vector<std::vector<Vec3>> paths;  // by agent, by frame
};

ChaseRun Chase(const NavMesh& mesh, const NavSteering& steering, bool focusOnHero) {
  NavCrowd crowd(mesh, 32, 1.0f, steering);
  NavAgentParams thug;
  thug.stoppingDistance = 1.2f;
  std::vector<int> ids;
  for (int i = 0; i < 24; ++i) {
    const float x = -12.0f + 2.0f * static_cast<float>(i % 12);
    ids.push_back(crowd.Add({x, 0, i < 12 ? -6.0f : -10.0f}, thug));
  }
  ChaseRun run;
  run.paths.resize(ids.size());
  for (std::size_t frame = 0; frame < kChaseFrames + kStandFrames; ++frame) {
    const float t = static_cast<float>(std::min(frame, kChaseFrames)) / kChaseFrames;
    const Vec3 hero{kHeroStands.x - 16.0f * std::sin(3.14159265f * t), 0, kHeroStands.z};
    for (int id : ids) crowd.SetDestination(id, hero);
    if (focusOnHero) crowd.SetFocus(hero);
    crowd.Update(kFrame);
    for (std::size_t i = 0; i < ids.size(); ++i) run.paths[i].push_back(crowd.Position(ids[i]));
  }
  return run;
}

// What can be seen of how a gang moves, when no agent can be followed one to one: two runs of a
// crowd part ways at the first nudge (whoever squeezes through the gap first), so single paths
// are compared as a whole.
struct GangLook {
  float worstCentreApart = 0;  // the two gangs' centres, the farthest apart they came (m)
  float walked = 0;            // the mean path length (m)
  float spread = 0;            // the mean distance from the gang's centre, over the run (m)
};

Vec3 Centre(const ChaseRun& run, std::size_t frame) {
  Vec3 sum;
  for (const auto& path : run.paths) sum += path[frame];
  return sum / static_cast<float>(run.paths.size());
}

// Over the chase, while the hero is on the move.
GangLook Look(const ChaseRun& run, const ChaseRun& against) {
  GangLook look;
  const std::size_t frames = kChaseFrames;
  for (std::size_t f = 0; f < frames; ++f) {
    const Vec3 c = Centre(run, f);
    look.worstCentreApart = std::max(look.worstCentreApart, (c - Centre(against, f)).Magnitude());
    float spread = 0;
    for (const auto& path : run.paths) {
      spread += (path[f] - c).Magnitude();
      if (f > 0) look.walked += (path[f] - path[f - 1]).Magnitude();
    }
    look.spread += spread / static_cast<float>(run.paths.size() * frames);
  }
  look.walked /= static_cast<float>(run.paths.size());
  return look;
}

// What each agent does, seen on its own: how close it came to another, how little it moved in
// any second of the chase while still short of the hero, and where it ended.
struct AgentLook {
  float closest = std::numeric_limits<float>::infinity();         // between two agents' centres (m)
  float leastInASecond = std::numeric_limits<float>::infinity();  // while far from the hero (m)
  float farthestAtTheEnd = 0;                                     // from the hero, standing (m)
  float widestGap = 0;  // the largest angle round the hero with no agent in it (degrees)
};

float Flat(Vec3 v) {
  v.y = 0;
  return v.Magnitude();
}

AgentLook LookAtAgents(const ChaseRun& run) {
  AgentLook look;
  const std::size_t frames = run.paths[0].size();
  std::vector<float> bearings;
  for (std::size_t a = 0; a < run.paths.size(); ++a) {
    const std::vector<Vec3>& path = run.paths[a];
    for (std::size_t b = a + 1; b < run.paths.size(); ++b) {
      for (std::size_t f = 0; f < frames; ++f)
        look.closest = std::min(look.closest, Flat(path[f] - run.paths[b][f]));
    }
    for (std::size_t f = 60; f < kChaseFrames; ++f) {
      const float t = static_cast<float>(f) / kChaseFrames;
      const Vec3 hero{kHeroStands.x - 16.0f * std::sin(3.14159265f * t), 0, kHeroStands.z};
      if (Flat(path[f] - hero) > 4.0f)
        look.leastInASecond = std::min(look.leastInASecond, Flat(path[f] - path[f - 60]));
    }
    const Vec3 end = path.back() - kHeroStands;
    look.farthestAtTheEnd = std::max(look.farthestAtTheEnd, Flat(end));
    bearings.push_back(std::atan2(end.z, end.x) * 57.29578f);
  }
  std::sort(bearings.begin(), bearings.end());
  for (std::size_t i = 0; i < bearings.size(); ++i) {
    const float next = i + 1 < bearings.size() ? bearings[i + 1] : bearings[0] + 360.0f;
    look.widestGap = std::max(look.widestGap, next - bearings[i]);
  }
  return look;
}

struct SteeringCase {
  const char* name;
  NavSteering steering;
  bool looksTheSame;
  bool focusOnHero = false;
};

void PrintTo(const SteeringCase& c, std::ostream* out) { *out << c.name; }

NavSteering WithNeighbourRadii(float radii) {
  NavSteering s;
  s.neighbourRadii = radii;
  return s;
}

// The costly steering the game's was tuned from: neighbours looked for twice as far, and the path
// straightened by sight every update.
NavSteering Full() {
  NavSteering s = WithNeighbourRadii(12);
  s.straightenWhenEndInSight = true;
  return s;
}

NavSteering StraightenedOnlyOutOfSight() {
  NavSteering s = Full();
  s.straightenWhenEndInSight = false;
  return s;
}

NavSteering WithFullRateDistance(float metres) {
  NavSteering s;
  s.fullRateDistance = metres;
  return s;
}

NavSteering WithRings(int rings) {
  NavSteering s;
  s.avoidanceRings = rings;
  return s;
}

class TunedSteering : public NavCrowdTest, public testing::WithParamInterface<SteeringCase> {};

// Against the costlier steering the game's was tuned from: the gang goes the same way, as far, as
// close together. Cruder steering shows; the cases that must differ prove the comparison can tell.
TEST_P(TunedSteering, GangChasesAsWithTheFullSteering) {
  const ChaseRun expected = Chase(*mesh_, Full(), false);
  const ChaseRun tuned = Chase(*mesh_, GetParam().steering, GetParam().focusOnHero);
  ASSERT_EQ(expected.paths.size(), tuned.paths.size());
  const GangLook want = Look(expected, expected);
  const GangLook got = Look(tuned, expected);
  const bool same = got.worstCentreApart < 1.25f &&
                    std::fabs(got.walked - want.walked) < 0.03f * want.walked &&
                    std::fabs(got.spread - want.spread) < 0.06f * want.spread;
  EXPECT_EQ(same, GetParam().looksTheSame)
      << "centres up to " << got.worstCentreApart << " m apart; walked " << got.walked
      << " m against " << want.walked << "; spread " << got.spread << " m against " << want.spread;

  // However it steers, no agent walks through another (radius 0.5 m), none is left standing
  // while the hero gets away, and the gang ends round the standing hero on every side.
  const AgentLook agents = LookAtAgents(tuned);
  EXPECT_GT(agents.closest, 0.85f);
  EXPECT_GT(agents.leastInASecond, 0.25f);
  EXPECT_LT(agents.farthestAtTheEnd, 7.5f);
  EXPECT_LT(agents.widestGap, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Steerings, TunedSteering,
    testing::Values(SteeringCase{"TheGames", NavSteering{}, true},
                    SteeringCase{"FarAgentsEveryOtherUpdate", NavSteering{}, true, true},
                    SteeringCase{"NearAgentsEveryOtherUpdate", WithFullRateDistance(6), true, true},
                    SteeringCase{"StraightenedOnlyOutOfSight", StraightenedOnlyOutOfSight(), true},
                    SteeringCase{"NeighboursOnlyWithinReach", WithNeighbourRadii(3), false},
                    SteeringCase{"OneRingOfCandidates", WithRings(1), false}),
    [](const testing::TestParamInfo<SteeringCase>& info) { return std::string(info.param.name); });

// Our crowd step against the navigation library's own, on the same crowd: every agent must walk
// the path it walks under the library's step, frame by frame. A crowd magnifies any difference
// (the first nudge that differs parts two runs for good), so a tight bound over whole runs shows
// that the two steps are the same, down to how neighbours are picked among equally near ones
// (the chasers start on a grid, all at equal distances) and which of a throng are weighed.
struct StepCase {
  const char* name;
  NavSteering steering;
  bool focusOnHero = false;
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// The worst distance between an agent's positions in two runs, over every agent and frame.
float WorstApart(const ChaseRun& a, const ChaseRun& b) {
  float worst = 0;
  for (std::size_t agent = 0; agent < a.paths.size(); ++agent) {
    for (std::size_t f = 0; f < a.paths[agent].size(); ++f)
      worst = std::max(worst, Vec3::Distance(a.paths[agent][f], b.paths[agent][f]));
  }
  return worst;
}

NavSteering WithLibraryStep(NavSteering s) {
  s.libraryStep = true;
  return s;
}

class CrowdStepAgainstLibrary : public NavCrowdTest,
                                public testing::WithParamInterface<StepCase> {};

TEST_P(CrowdStepAgainstLibrary, GangChasesAsUnderTheLibrarysStep) {
  const NavSteering ours = GetParam().steering;
  ASSERT_FALSE(ours.libraryStep);
  const ChaseRun expected = Chase(*mesh_, WithLibraryStep(ours), GetParam().focusOnHero);
  const ChaseRun got = Chase(*mesh_, ours, GetParam().focusOnHero);
  ASSERT_EQ(expected.paths.size(), got.paths.size());
  EXPECT_LE(WorstApart(expected, got), 1e-4f);
  const AgentLook agents = LookAtAgents(got);
  EXPECT_GT(agents.closest, 0.85f);
  EXPECT_GT(agents.leastInASecond, 0.25f);
  EXPECT_LT(agents.farthestAtTheEnd, 7.5f);
  EXPECT_LT(agents.widestGap, 60.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Steerings, CrowdStepAgainstLibrary,
    testing::Values(StepCase{"TheGames", NavSteering{}},
                    // Neighbours looked for twice as far: a dozen candidates tie, and in the
                    // final throng more than are weighed.
                    StepCase{"FullSteering", Full()},
                    StepCase{"FarAgentsEveryOtherUpdate", NavSteering{}, true},
                    StepCase{"NearAgentsEveryOtherUpdate", WithFullRateDistance(6), true}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// Walks planned in pieces: destinations beyond the first short search (finished by the queued
// planner and joined on), walkers stopped, sent elsewhere, warped and told to stand, and idle
// agents in the walkers' way.
ChaseRun Errands(const NavMesh& mesh, bool libraryStep) {
  NavSteering steering;
  steering.libraryStep = libraryStep;
  NavCrowd crowd(mesh, 32, 1.0f, steering);
  std::vector<int> ids;
  for (int i = 0; i < 16; ++i) {
    const float x = -17.0f + 4.0f * static_cast<float>(i % 8);
    ids.push_back(crowd.Add({x, 0, i < 8 ? -17.0f : -13.0f}, {}));
  }
  for (int i = 0; i < 6; ++i) {
    const float z = -1.0f + 1.1f * static_cast<float>(i);
    ids.push_back(crowd.Add({static_cast<float>(i % 2), 0, z}, {}));
  }
  ChaseRun run;
  run.paths.resize(ids.size());
  for (std::size_t frame = 0; frame < 900; ++frame) {
    if (frame == 0) {
      for (std::size_t i = 0; i < 16; ++i) {
        const float x = 17.0f - 4.0f * static_cast<float>(i % 8);
        crowd.SetDestination(ids[i], {x, 0, i % 3 == 0 ? 17.0f : 13.0f});
      }
    }
    if (frame == 200) crowd.SetStopped(ids[2], true);
    if (frame == 320) crowd.SetStopped(ids[2], false);
    if (frame == 260) crowd.SetDestination(ids[5], {-18, 0, -18});
    if (frame == 300) crowd.ResetPath(ids[7]);
    if (frame == 400) crowd.Warp(ids[9], {0, 0, -17});
    if (frame == 420) crowd.SetDestination(ids[9], {17, 0, 17});
    crowd.Update(kFrame);
    for (std::size_t i = 0; i < ids.size(); ++i) run.paths[i].push_back(crowd.Position(ids[i]));
  }
  return run;
}

TEST_F(NavCrowdTest, ErrandsGoAsUnderTheLibrarysStep) {
  LogCapture quiet;
  NavMesh hall;
  ASSERT_TRUE(hall.BuildFromGeometry(test::PillarHall(), test::SmallTiles()));
  const ChaseRun expected = Errands(hall, true);
  const ChaseRun got = Errands(hall, false);
  EXPECT_LE(WorstApart(expected, got), 1e-4f);
  // The walkers crossed the hall, past the idle ones in the middle.
  int across = 0;
  for (std::size_t i = 0; i < 16; ++i) across += got.paths[i].back().z > 10.0f ? 1 : 0;
  EXPECT_GE(across, 12);
}

// A throng closing on one point: round each agent more stand in the library's grid cells than its
// step weighs (the first 32 it meets there), so an agent may miss its nearest neighbours and walk
// right into them; ours weighs every one in range. Two runs of a crowd part ways at the first
// difference, so the throng is compared as a whole: it gathers round the point about as closely,
// nobody is left far out, and no agent walks into another.
const Vec3 kThrongGoal{-4, 0, -8};

ChaseRun Throng(const NavMesh& mesh, bool libraryStep) {
  NavSteering steering;
  steering.libraryStep = libraryStep;
  NavCrowd crowd(mesh, 64, 1.0f, steering);
  std::vector<int> ids;
  for (int i = 0; i < 56; ++i) {
    const float x = -14.0f + 1.2f * static_cast<float>(i % 14);
    ids.push_back(crowd.Add({x, 0, -18.0f + 1.2f * static_cast<float>(i / 14)}, {}));
    crowd.SetDestination(ids.back(), kThrongGoal);
  }
  ChaseRun run;
  run.paths.resize(ids.size());
  for (std::size_t frame = 0; frame < 480; ++frame) {
    crowd.Update(kFrame);
    for (std::size_t i = 0; i < ids.size(); ++i) run.paths[i].push_back(crowd.Position(ids[i]));
  }
  return run;
}

struct ThrongLook {
  float closest = std::numeric_limits<float>::infinity();  // two agents' centres, ever (m)
  float meanFromGoal = 0;                                  // at the end (m)
  float farthestFromGoal = 0;                              // at the end (m)
};

ThrongLook LookAtThrong(const ChaseRun& run) {
  ThrongLook look;
  const std::size_t frames = run.paths[0].size();
  for (std::size_t a = 0; a < run.paths.size(); ++a) {
    for (std::size_t f = 0; f < frames; ++f) {
      for (std::size_t b = a + 1; b < run.paths.size(); ++b)
        look.closest = std::min(look.closest, Flat(run.paths[a][f] - run.paths[b][f]));
    }
    const float fromGoal = Flat(run.paths[a].back() - kThrongGoal);
    look.meanFromGoal += fromGoal / static_cast<float>(run.paths.size());
    look.farthestFromGoal = std::max(look.farthestFromGoal, fromGoal);
  }
  return look;
}

TEST_F(NavCrowdTest, ThrongPacksAsUnderTheLibrarysStep) {
  const ChaseRun expected = Throng(*mesh_, true);
  const ChaseRun got = Throng(*mesh_, false);
  const ThrongLook want = LookAtThrong(expected);
  const ThrongLook look = LookAtThrong(got);
  EXPECT_LT(want.closest, 0.5f) << "the library's step no longer lets a throng overlap";
  EXPECT_GT(look.closest, 0.85f);  // radius 0.5 m
  EXPECT_NEAR(look.meanFromGoal, want.meanFromGoal, 0.2f * want.meanFromGoal);
  EXPECT_LT(look.farthestFromGoal, 7.5f);
}

TEST_F(NavCrowdTest, UnreachableWalkGoesAsUnderTheLibrarysStep) {
  LogCapture quiet;
  NavMesh islands;
  ASSERT_TRUE(islands.BuildFromGeometry(test::TwoIslands(), test::SmallTiles()));
  std::vector<Vec3> paths[2];
  for (int library = 0; library < 2; ++library) {
    NavSteering steering;
    steering.libraryStep = library == 1;
    NavCrowd crowd(islands, 4, 1.0f, steering);
    const int a = crowd.Add({-12, 0, -3}, {});
    const int b = crowd.Add({-18, 0, 4}, {});
    ASSERT_TRUE(crowd.SetDestination(a, {12, 0, 0}));
    ASSERT_TRUE(crowd.SetDestination(b, {12, 0, 6}));
    for (int frame = 0; frame < 300; ++frame) {
      crowd.Update(kFrame);
      paths[library].push_back(crowd.Position(a));
      paths[library].push_back(crowd.Position(b));
    }
  }
  float worst = 0;
  for (std::size_t i = 0; i < paths[0].size(); ++i)
    worst = std::max(worst, Vec3::Distance(paths[0][i], paths[1][i]));
  EXPECT_LE(worst, 1e-4f);
  EXPECT_NEAR(paths[0].back().x, -5.6f, 0.6f);  // at the island's edge, not stuck at the start
}

}  // namespace
}  // namespace eng
