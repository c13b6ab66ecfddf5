// The minimap's redraw schedule: about 30 pictures a second of real time whatever the frame rate,
// every frame at 30 or fewer, and a frame whose delta is no usable number always drawn. Then the
// minimap's camera handing the schedule to its lens, and giving it back when disabled.
#include "game/ui/minimap/redraw_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/game/ui/minimap/minimap_fixture.h"

namespace game::test {
namespace {

// "1" for a frame that draws, "0" for one that keeps the last picture.
std::string Pattern(const std::vector<float>& deltas) {
  RedrawSchedule schedule;
  std::string drawn;
  for (float delta : deltas) drawn += schedule.Frame(delta) ? '1' : '0';
  return drawn;
}

std::vector<float> Frames(int count, float delta) {
  return std::vector<float>(static_cast<std::size_t>(count), delta);
}

TEST(RedrawSchedule, DrawsAboutThirtyTimesASecondAtAnyFrameRate) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float f60 = 1.0f / 60;
  struct Case {
    const char* name;
    std::vector<float> deltas;
    const char* expected;
  } cases[] = {
      {"60 a second: every second frame", Frames(8, f60), "10101010"},
      {"30 a second: every frame", Frames(6, 1.0f / 30), "111111"},
      {"20 a second: every frame", Frames(4, 1.0f / 20), "1111"},
      {"45 a second: every second frame", Frames(6, 1.0f / 45), "101010"},
      {"120 a second: every fourth frame", Frames(9, 1.0f / 120), "100010001"},
      {"144 a second: every fifth frame", Frames(11, 1.0f / 144), "10000100001"},
      {"a long frame draws at once", {f60, 0.05f, f60, f60}, "1101"},
      {"no time passing keeps the picture", {f60, 0, 0, 0, f60, f60}, "100001"},
      {"a delta that is not a number draws", {f60, nan, f60, f60}, "1101"},
      {"an endless delta draws", {f60, inf, f60, f60}, "1101"},
      {"a delta running backwards draws", {f60, -1.0f, f60, f60}, "1101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Pattern(c.deltas), c.expected);
  }
}

TEST(RedrawSchedule, ThirtyPicturesInASecondOfSixtyFrames) {
  RedrawSchedule schedule;
  int drawn = 0;
  for (int i = 0; i < 600; ++i) drawn += schedule.Frame(1.0f / 60) ? 1 : 0;
  EXPECT_EQ(drawn, 300) << "float deltas adding up do not drift the schedule";
}

TEST_F(MinimapFixture, TheMapCameraDrawsEverySecondFrameAndEveryFrameOnceDisabled) {
  MakeHero(true);
  std::string due;
  for (int i = 0; i < 6; ++i) {
    Step();
    due += mapLens->textureRedrawDue() ? '1' : '0';
  }
  EXPECT_EQ(due, "101010");
  ASSERT_FALSE(mapLens->textureRedrawDue()) << "the frame before it is disabled keeps its picture";
  mapCamera->SetEnabled(false);
  Step();
  EXPECT_TRUE(mapLens->textureRedrawDue()) << "a camera nothing schedules draws every frame";
}

}  // namespace
}  // namespace game::test
