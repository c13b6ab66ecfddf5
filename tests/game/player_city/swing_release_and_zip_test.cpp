// The short swing releases and the zip to a roof edge, in the real city with the real hero: a
// swing let go of early still hangs on until its release opens, and how long it lasted decides
// how the hero leaves it; the zip button with a wall in view carries the hero up to its roof.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/game/player_city/city_hero_fixture.h"

namespace game::test {
namespace {

constexpr eng::Vec2 kForward{0, 1};
// From near the wall the view tilts up as far as it goes; from farther off a little tilt brings the
// roof edge on screen and keeps the middle of the view on the wall.
struct ZipFrom {
  float metres;  // from the foot of the wall
  float lookUpSeconds;
};
constexpr ZipFrom kZipFroms[] = {{20, 0.5f}, {45, 0.15f}};

bool OnFoot(const std::string& s) {
  return s == "SkitterIdle" || s == "Walk" || s == "Stop" || s == "Land" || s == "LandFallDam";
}

bool OnFootOrClimbing(const std::string& s) { return OnFoot(s) || s == "climb"; }

class SwingReleaseAndZipTest : public CityHeroFixture {
 protected:
  void TearDown() override {
    for (const std::string& f : failures) ADD_FAILURE() << f;
    CityHeroFixture::TearDown();
  }

  // Runs off the near roof of a street crossing and holds the swing button until the swing
  // starts; false when it never did.
  bool StartSwingOverAStreet() {
    const StreetCrossing crossing = FindCrossing(35, 60, 15, 5);
    if (!crossing.from) return false;
    PlaceHero({crossing.from->x, crossing.from->height + 0.5f, crossing.nearRimZ - 6}, 0);
    Run({"stand", 0.5f, {}});
    SetHands({kForward});
    if (!RunUntil(
            "run off the rim", [&] { return In("Fall"); }, 3))
      return false;
    SetHands({kForward, true});
    return RunUntil(
        "swing", [&] { return In("swing"); }, 0.2f);
  }
};

struct ReleaseCase {
  const char* name;
  int releaseFrame;  // frames of swinging before the button goes up
  int earliestEnd;   // the swing may not end before this frame
  int latestEnd;     // ... and must have ended by this one
  const char* next;  // the state the hero leaves the swing for
};

// The release opens at 0.5 s; up to 0.6 s the hero drops, up to 0.95 s he makes the low jump.
const ReleaseCase kReleases[] = {
    {"let go at once: held on until the release opens, then drops", 6, 29, 33, "Fall"},
    {"let go before the release opens: drops once it does", 24, 29, 33, "Fall"},
    {"let go just after the release opens: drops", 32, 32, 35, "Fall"},
    {"let go before the full swing: the low jump", 45, 45, 48, "JumpFromSwingLow"},
};

TEST_F(SwingReleaseAndZipTest, AShortSwingEndsAsItsReleaseWindowSays) {
  for (const ReleaseCase& c : kReleases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(StartSwingOverAStreet()) << Trace();
    int frame = 0;
    for (; frame < c.releaseFrame && In("swing"); ++frame) StepChecked("swing held");
    ASSERT_TRUE(In("swing")) << "the swing ended by itself after " << frame << " frames; "
                             << Trace();
    SetHands({kForward});
    for (; frame < c.latestEnd + 1 && In("swing"); ++frame) StepChecked("released");
    EXPECT_GE(frame, c.earliestEnd) << "the swing let go before its release opened; " << Trace();
    EXPECT_LE(frame, c.latestEnd) << "a released swing hangs on; " << Trace();
    EXPECT_EQ(StateName(), c.next) << Trace();
    // Whatever the exit, the hero comes down somewhere or catches the wall across the street
    // (the frame checks keep him inside the world on the way).
    SetHands({});
    EXPECT_TRUE(RunUntil(
        "come down", [&] { return OnFootOrClimbing(StateName()); }, 12))
        << Trace();
  }
}

// The zip from the street: the player tilts the view up until the roof edge is on screen (a
// level view from the street shows only the lower floors) and holds zip.
TEST_F(SwingReleaseAndZipTest, TheZipButtonCarriesTheHeroUpToTheRoofEdgeInView) {
  for (const ZipFrom& c : kZipFroms) {
    SCOPED_TRACE(c.metres);
    const float from = c.metres;
    // Open ground for the hero and the camera behind him, so nothing stands between them and the
    // wall.
    const CityBuilding* building = FindClimbableSouthFace(12, 30, from + 12);
    ASSERT_NE(building, nullptr) << "the city has no wall of 12-30 m to zip up";
    const float face = building->z - building->sizeZ / 2;
    PlaceHero({building->x, 0.5f, face - from}, 0);
    Run({"stand", 1, {}});
    ASSERT_TRUE(OnFoot(StateName())) << Trace();

    DragLookUp(c.lookUpSeconds);
    SetHands({{}, false, false, true});
    ASSERT_TRUE(RunUntil(
        "zip", [&] { return In("Zip"); }, 0.3f))
        << "no zip to the roof edge of the wall ahead; " << Trace();
    SetHands({});
    float highest = HeroPosition().y;
    ASSERT_TRUE(RunUntil(
        "ride the zip",
        [&] {
          highest = std::max(highest, HeroPosition().y);
          return !In("Zip");
        },
        5))
        << "the zip never arrives; " << Trace();
    EXPECT_GT(highest, building->height - 2) << "the zip stops short of the roof; " << Trace();
    ASSERT_TRUE(RunUntil(
        "come down", [&] { return OnFoot(StateName()); }, 8))
        << Trace();
    Run({"settle", 1, {}});
    EXPECT_EQ(BuildingUnder(HeroPosition()), building)
        << "did not come down on that roof; " << Trace();
    EXPECT_NEAR(HeroPosition().y, building->height, 1) << Trace();
    LiftLookFinger();
  }
}

}  // namespace
}  // namespace game::test
