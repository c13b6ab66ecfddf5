/*
 * Checks how haptic pulses are journaled: each accepted pulse gets the next sequence number, the
 * world's time and values held to their ranges. The newest pulses stay in memory in a ring of
 * fixed capacity, and once a journal path is set each pulse is also written to that file as one
 * JSON line. The sequence runs on through a cleared journal and a reopened file, which the tests
 * use to tell a fresh journal from a fresh device.
 */
#include "platform/haptics/haptics.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace platform {
namespace {

class HapticsTest : public eng::test::WorldFixture {
 protected:
  // The process id in the directory name keeps test processes that run at the same time out of
  // each other's files.
  HapticsTest()
      : dir_(std::filesystem::temp_directory_path() /
             ("sf_haptics_test_" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(dir_);
  }
  ~HapticsTest() override {
    // The error_code overload reports a failed removal instead of throwing, since an exception
    // leaving a destructor would end the program.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }

  // A file that cannot be opened gives an empty list, while a line that is not valid JSON makes
  // parse throw and so fails the test.
  static std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
  }

  std::filesystem::path dir_;
  // The base fixture is constructed before the members, so world() can already be used here.
  Haptics haptics_{world()};
};

// All five calls fall in the same frame and so share one time, three frames in; only the sequence
// number tells their order. Stop is journaled like a pulse and counts towards pulseCount.
TEST_F(HapticsTest, PulsesAreJournaledInTheOrderTheyCame) {
  Step(3);
  haptics_.PlayMedium();
  haptics_.PlayTransient(0.15f, 0.07f);
  haptics_.PlayContinuous(0.035f, 0.06f, 10);
  haptics_.Stop();
  haptics_.PlayHeavy();

  struct Row {
    HapticKind kind;
    float intensity;
    float sharpness;
    float duration;
  };
  const Row rows[] = {{HapticKind::Medium, 0, 0, 0},
                      {HapticKind::Transient, 0.15f, 0.07f, 0},
                      {HapticKind::Continuous, 0.035f, 0.06f, 10},
                      {HapticKind::Stop, 0, 0, 0},
                      {HapticKind::Heavy, 0, 0, 0}};
  ASSERT_EQ(haptics_.journal().size(), 5u);
  for (std::size_t i = 0; i < 5; ++i) {
    const HapticPulse& p = haptics_.journal()[i];
    SCOPED_TRACE(std::string(HapticKindName(p.kind)));
    EXPECT_EQ(p.sequence, i + 1);
    EXPECT_EQ(p.kind, rows[i].kind);
    EXPECT_FLOAT_EQ(p.intensity, rows[i].intensity);
    EXPECT_FLOAT_EQ(p.sharpness, rows[i].sharpness);
    EXPECT_FLOAT_EQ(p.duration, rows[i].duration);
    EXPECT_NEAR(p.time, 3 * frameDelta(), 1e-6);
  }
  EXPECT_EQ(haptics_.pulseCount(), 5u);
}

// Values out of range go to the nearest limit: intensity 2 becomes 1, sharpness -1 becomes 0 and a
// duration of 100 becomes kMaxDuration. NaN becomes 0, which plain comparisons would not achieve,
// as they are all false for it.
TEST_F(HapticsTest, ValuesAreHeldToTheirRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float intensity, sharpness, duration;
    float wantIntensity, wantSharpness, wantDuration;
  };
  const Case cases[] = {{2, -1, 100, 1, 0, Haptics::kMaxDuration},
                        {nan, 0.5f, nan, 0, 0.5f, 0},
                        {0.2f, nan, -3, 0.2f, 0, 0}};
  for (const Case& c : cases) {
    haptics_.PlayContinuous(c.intensity, c.sharpness, c.duration);
    const HapticPulse& p = haptics_.journal().back();
    EXPECT_EQ(p.intensity, c.wantIntensity);
    EXPECT_EQ(p.sharpness, c.wantSharpness);
    EXPECT_EQ(p.duration, c.wantDuration);
  }
}

// The journal keeps the newest pulses once the ring wraps, whether it is read while the pulses
// come or only after, and a clear starts it afresh.
TEST_F(HapticsTest, TheJournalKeepsTheNewestPulsesOnceItsRingWraps) {
  constexpr std::size_t kCap = Haptics::kJournalCapacity;
  for (const bool readMidway : {false, true}) {
    SCOPED_TRACE(readMidway ? "read midway" : "read at the end");
    // A new device for each pass, so that the sequence starts at 1 both times.
    Haptics haptics;
    for (std::size_t i = 0; i < kCap + 5; ++i) {
      haptics.PlayHeavy();
      // Pulse number i + 1 has just been played, hence the size of kCap / 2 + 1. The ring is not
      // full yet at this read.
      if (readMidway && i == kCap / 2) {
        ASSERT_EQ(haptics.journal().size(), kCap / 2 + 1);
      }
    }
    const auto& journal = haptics.journal();
    ASSERT_EQ(journal.size(), kCap);
    // With kCap + 5 pulses played the five oldest have been overwritten, so the journal begins at
    // 6.
    EXPECT_EQ(journal.front().sequence, 6u);
    EXPECT_EQ(journal.back().sequence, kCap + 5);
    haptics.ClearJournal();
    EXPECT_TRUE(haptics.journal().empty());
    haptics.PlayMedium();
    ASSERT_EQ(haptics.journal().size(), 1u);
    // Clearing empties the journal but does not restart the numbering: after kCap + 5 comes kCap +
    // 6.
    EXPECT_EQ(haptics.journal()[0].sequence, kCap + 6);
  }
}

// Pulses played while disabled use up no sequence number, so the first one after enabling is still
// 1.
TEST_F(HapticsTest, ADisabledMotorRecordsNothing) {
  haptics_.SetEnabled(false);
  haptics_.PlayHeavy();
  haptics_.PlayTransient(1, 1);
  EXPECT_TRUE(haptics_.journal().empty());
  haptics_.SetEnabled(true);
  haptics_.PlayHeavy();
  ASSERT_EQ(haptics_.journal().size(), 1u);
  EXPECT_EQ(haptics_.journal()[0].sequence, 1u);
}

// Values that a kind does not use are left out of its line instead of being written as zero: a
// transient pulse has no duration and a stop has no intensity.
TEST_F(HapticsTest, TheJournalFileHoldsOneJsonObjectPerPulse) {
  const std::filesystem::path file = dir_ / "haptics.jsonl";
  ASSERT_TRUE(haptics_.SetJournalPath(file));
  haptics_.PlayTransient(0.15f, 0.07f);
  haptics_.PlayContinuous(0.5f, 0.25f, 2);
  haptics_.Stop();

  const std::vector<nlohmann::json> lines = ReadLines(file);  // readable while it is open
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["seq"], 1);
  EXPECT_EQ(lines[0]["kind"], "transient");
  EXPECT_FLOAT_EQ(lines[0]["intensity"].get<float>(), 0.15f);
  EXPECT_FALSE(lines[0].contains("duration"));
  EXPECT_EQ(lines[1]["kind"], "continuous");
  EXPECT_FLOAT_EQ(lines[1]["duration"].get<float>(), 2);
  EXPECT_EQ(lines[2]["kind"], "stop");
  EXPECT_FALSE(lines[2].contains("intensity"));

  ASSERT_TRUE(haptics_.SetJournalPath(file));  // a new journal starts empty
  haptics_.PlayMedium();
  ASSERT_EQ(ReadLines(file).size(), 1u);
  // Setting the path again emptied the file but not the count; three pulses came before, so this
  // one is the fourth.
  EXPECT_EQ(ReadLines(file)[0]["seq"], 4);

  // An empty path ends the writing and leaves the old file as it is, so the next pulse adds no
  // line to it.
  ASSERT_TRUE(haptics_.SetJournalPath({}));
  haptics_.PlayMedium();
  EXPECT_EQ(ReadLines(file).size(), 1u);
}

TEST_F(HapticsTest, AnUnwritableJournalFailsLoudlyAndKeepsPulsesInMemory) {
  // The parent directory does not exist and SetJournalPath does not create it, which makes the
  // open fail.
  const std::filesystem::path file = dir_ / "missing" / "haptics.jsonl";
  EXPECT_FALSE(haptics_.SetJournalPath(file));
  EXPECT_TRUE(log().Contains("Haptics: cannot write the journal to"));
  EXPECT_TRUE(haptics_.journalPath().empty());
  haptics_.PlayHeavy();
  EXPECT_EQ(haptics_.journal().size(), 1u);
  EXPECT_FALSE(std::filesystem::exists(file));
}

// Device returns the same object each time it is asked for the same world. The second world ends
// with the inner scope, so the last checks also show that its end leaves the first device and its
// count alone.
TEST_F(HapticsTest, EachWorldHasItsOwnDevice) {
  Haptics& own = Haptics::Device(world());
  own.PlayHeavy();
  {
    eng::World other;
    EXPECT_NE(&Haptics::Device(other), &own);
    EXPECT_EQ(Haptics::Device(other).pulseCount(), 0u);
    Haptics::Device(other).PlayMedium();
  }
  EXPECT_EQ(&Haptics::Device(world()), &own);
  EXPECT_EQ(own.pulseCount(), 1u);
}

}  // namespace
}  // namespace platform
