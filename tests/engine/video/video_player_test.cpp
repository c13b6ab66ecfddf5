// The player on a clip of ten pictures a second, stepped at 60 frames a second of real time.
#include "engine/video/video_player.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/time.h"
#include "engine/video/video_clips.h"
#include "engine/video/video_system.h"
#include "tests/engine/video/clip_fixture.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng::test {
namespace {

// Players here run in a world whose data directory is the shared fixture's, so clips written
// through ClipFixture are found by name.
class VideoPlayerTest : public WorldFixture {
 protected:
  void SetUp() override { VideoClips::SetDataDir(world(), ClipFixture::Data().path()); }

  // Turns play-on-awake off, since it is on by default, so that each test decides when playback
  // starts. Nothing is prepared until the test calls Prepare or Play.
  VideoPlayer& MakePlayer(const std::string& clip, bool looping = false) {
    VideoPlayer& player = CreateObject("Screen").AddComponent<VideoPlayer>();
    player.SetPlayOnAwake(false);
    player.SetLooping(looping);
    player.SetClip(clip);
    return player;
  }
  // Reads the index out of the pixels themselves, which checks the picture independently of what
  // frame() claims.
  int Shown(const VideoPlayer& player) const {
    return ClipFixture::IndexOf(player.pixels(), player.width(), player.height());
  }
};

TEST_F(VideoPlayerTest, PrepareShowsTheFirstPictureAndReportsIt) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp);
  int prepared = 0;
  player.prepareCompleted += [&](VideoPlayer&) { ++prepared; };
  EXPECT_FALSE(player.hasPicture());
  player.Prepare();
  // No step has run since Prepare, so the picture and the event must both have come within the
  // call.
  EXPECT_EQ(prepared, 1);
  EXPECT_TRUE(player.isPrepared());
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.width(), ClipFixture::kWidth);
  EXPECT_EQ(player.height(), ClipFixture::kHeight);
  EXPECT_EQ(player.frame(), 0);
  EXPECT_EQ(Shown(player), 0);
  Step(30);  // prepared but not playing: the clock stands
  EXPECT_EQ(player.frame(), 0);
  player.Prepare();
  EXPECT_EQ(prepared, 1) << "a prepared player does not prepare again";
}

// Playback must follow real time and not game time, so every row runs at time scale 1 and again at
// 0 with the same results expected. Seven frames are 0.117 s, which is past 0.1 s and shows
// picture 1; 65 frames are 1.083 s and show picture 10.
TEST_F(VideoPlayerTest, ThePictureShownFollowsTheClockOnRealTime) {
  struct Row {
    int frames;  // at 60 a second
    int picture;
  };
  // Picture i is due at i / 10 s; frames of 1/60 s sum with rounding, so stay off the edges.
  const Row rows[] = {{1, 0}, {5, 0}, {7, 1}, {13, 2}, {31, 5}, {65, 10}, {67, 11}};
  for (const Row& row : rows) {
    for (float timeScale : {1.0f, 0.0f}) {  // 0: the game is paused behind a menu
      SCOPED_TRACE("frames " + std::to_string(row.frames) + ", time scale " +
                   std::to_string(timeScale));
      Time::SetTimeScale(world(), timeScale);
      VideoPlayer& player = MakePlayer(ClipFixture::kRamp);
      std::vector<long> reported;
      // The handler goes on before Play so that the report of picture 0 is caught as well.
      player.frameReady += [&](VideoPlayer&, long frame) { reported.push_back(frame); };
      player.Play();
      Step(row.frames);
      EXPECT_EQ(player.frame(), row.picture);
      EXPECT_EQ(Shown(player), row.picture);
      EXPECT_NEAR(player.time(), row.frames / 60.0, 1e-4);
      // Each picture is reported once and none is skipped: with picture 5 up, the reports are 0 to
      // 5, six in all.
      ASSERT_EQ(reported.size(), static_cast<std::size_t>(row.picture + 1));
      for (std::size_t i = 0; i < reported.size(); ++i)
        EXPECT_EQ(reported[i], static_cast<long>(i));
      // Each pass makes a new player, so the old one is switched off to keep it from playing on
      // through the later passes.
      player.gameObject().SetActive(false);
    }
  }
  // The last pass leaves the time scale at 0, so it is put back.
  Time::SetTimeScale(world(), 1);
}

// Twelve pictures at ten a second last 1.2 s. A picture holds for its whole duration, so the end
// is reached at 1.2 s and not when the last picture appears at 1.1 s.
TEST_F(VideoPlayerTest, AClipThatDoesNotLoopStopsOnItsLastPictureAndPlaysAgainFromTheTop) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp);
  int ends = 0;
  player.loopPointReached += [&](VideoPlayer&) { ++ends; };
  player.Play();
  Step(70);  // 1.17 s: the last picture is up until 1.2 s
  EXPECT_EQ(ends, 0);
  EXPECT_TRUE(player.isPlaying());
  StepSeconds(1.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.frame(), ClipFixture::kFrames - 1);
  EXPECT_EQ(Shown(player), ClipFixture::kFrames - 1);
  EXPECT_EQ(player.frameCount(), ClipFixture::kFrames);
  player.Play();
  // Play after the end drops the frame to -1, and the first picture comes with the next step. This
  // differs from Play after Stop, which has picture 0 up at once.
  EXPECT_EQ(player.frame(), -1);
  Step(1);
  EXPECT_EQ(player.frame(), 0);
  EXPECT_EQ(Shown(player), 0);
  EXPECT_TRUE(player.isPlaying());
}

// The time beyond the end of a pass must go into the next one: 3.05 - 2 x 1.2 = 0.65 s, which is
// picture 6 after two ends. Starting each pass from zero would let a looping clip drift behind the
// clock.
TEST_F(VideoPlayerTest, ALoopingClipStartsAgainAtItsEndCarryingTheTimeOver) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp, true);
  int ends = 0;
  player.loopPointReached += [&](VideoPlayer&) { ++ends; };
  player.Play();
  // 1.2 s a pass: at 3.05 s the third pass is 0.65 s in.
  StepSeconds(3.05f);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frameCount(), ClipFixture::kFrames);
  EXPECT_EQ(player.frame(), 6);
  EXPECT_EQ(Shown(player), 6);
  // The tolerance is a little over one frame of 1/60 s.
  EXPECT_NEAR(player.time(), 0.65, 0.02);
}

// Pause keeps the clock where it is: 0.35 s and then 0.2 s make 0.55 s, picture 5. If the half
// second of pause counted, the clock would be at 1.05 s and picture 10 would be up.
TEST_F(VideoPlayerTest, PauseHoldsThePictureAndStopClearsItAndStartsOver) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp);
  player.Play();
  StepSeconds(0.35f);
  player.Pause();
  const long held = player.frame();
  EXPECT_EQ(held, 3);
  StepSeconds(0.5f);
  EXPECT_EQ(player.frame(), held);
  player.Play();
  StepSeconds(0.2f);
  EXPECT_EQ(player.frame(), 5);

  const std::uint64_t version = player.pictureVersion();
  player.Stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.isPrepared());
  EXPECT_FALSE(player.hasPicture());
  // Clearing the picture also raises the version, so a reader that compares versions learns that
  // the picture has gone.
  EXPECT_GT(player.pictureVersion(), version);
  EXPECT_EQ(player.time(), 0);
  player.Play();
  EXPECT_EQ(player.frame(), 0);
  EXPECT_EQ(Shown(player), 0);
}

// A long hitch must not make one step decode everything it missed. Sixty seconds would be 600
// pictures; the player shows a bounded run, gives up the rest of the time and goes on from within
// a single pass.
TEST_F(VideoPlayerTest, AFarBehindClockShowsABoundedRunOfPicturesAndSlips) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp, true);
  player.Play();
  int shown = 0;
  player.frameReady += [&](VideoPlayer&, long) { ++shown; };
  // Advance is called directly to hand over the whole minute as one step.
  player.Advance(60.0);  // a minute's hitch: fifty passes of the clip
  EXPECT_LE(shown, VideoPlayer::kMaxFramesPerStep + 1);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_LT(player.time(), 1.2);
  // A step that is not a number or runs backwards must leave the player playing; a NaN added to
  // the clock would make every later comparison with it false.
  player.Advance(std::nan(""));
  player.Advance(-1);
  EXPECT_TRUE(player.isPlaying());
}

// The player is added to an inactive object so that its clip is set before it is first enabled,
// which is when play-on-awake acts.
TEST_F(VideoPlayerTest, DisablingStopsAndPlayOnAwakePlaysOnEnable) {
  GameObject& screen = CreateObject("Screen");
  screen.SetActive(false);
  VideoPlayer& player = screen.AddComponent<VideoPlayer>();
  player.SetClip(ClipFixture::kRamp);
  screen.SetActive(true);
  EXPECT_TRUE(player.isPlaying()) << "plays on awake by default";
  StepSeconds(0.25f);
  screen.SetActive(false);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.hasPicture());
  screen.SetActive(true);
  // Enabling again starts at the first picture, not at the 0.25 s where the player was switched
  // off.
  EXPECT_EQ(player.frame(), 0);
}

// Setting the same name again keeps the clock, so 0.35 s still shows picture 3. Another name stops
// playback and clears the picture at once, with no step between.
TEST_F(VideoPlayerTest, SettingAnotherClipStopsAndTheSameOneChangesNothing) {
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp);
  player.Play();
  StepSeconds(0.35f);
  player.SetClip(ClipFixture::kRamp);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_EQ(player.frame(), 3);
  player.SetClip("clips/other.webm");
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(player.hasPicture());
}

// Buffers may be allocated while the clip first plays and loops, but from then on a frame must
// cost no allocation, restarts included.
TEST_F(VideoPlayerTest, PlayingLoopsAllocatesNothingOnceWarm) {
  if (!CanCountAllocations()) GTEST_SKIP() << "the sanitizer owns operator new";
  VideoPlayer& player = MakePlayer(ClipFixture::kRamp, true);
  player.Play();
  StepSeconds(2.5f);  // through one loop
  const long before = AllocationCount();
  const long frame = player.frame();
  StepSeconds(5.0f);  // four more
  EXPECT_EQ(AllocationCount() - before, 0);
  // Shows that playback really ran while allocations were counted. The five seconds are no
  // multiple of 1.2 s, so the clip ends up at a different picture.
  EXPECT_NE(player.frame(), frame);
  EXPECT_TRUE(player.isPlaying());
}

struct Broken {
  const char* what;
  std::string clip;
  std::vector<std::uint8_t> bytes;  // written as the clip's file; none when empty and absent
  // Tells an empty file from a missing one, since both have no bytes.
  bool write;
  const char* expected;
};

// Whatever is wrong with the clip, the player reports it once in the log and once by event, stops,
// and shows an opaque still of fixed size. Asking again must not repeat the report.
TEST_F(VideoPlayerTest, AMissingOrBrokenClipIsOneErrorAndAStillPicture) {
  const std::vector<std::uint8_t> ramp = ClipFixture::RampBytes();
  std::vector<std::uint8_t> garbage(3000);
  // A fixed formula gives the same bytes on every run; the odd factor takes the low byte through
  // all 256 values before it repeats.
  for (std::size_t i = 0; i < garbage.size(); ++i)
    garbage[i] = static_cast<std::uint8_t>(i * 151 + 7);
  // The rest of the file is real clip data, so only the missing first 64 bytes make it unreadable.
  std::vector<std::uint8_t> headless(ramp.begin() + 64, ramp.end());
  const Broken cases[] = {
      {"missing", "clips/missing.webm", {}, false, "clips/missing.webm: no such file"},
      {"empty", "clips/empty.webm", {}, true, "clips/empty.webm: the file is empty"},
      {"garbage", "clips/garbage.webm", garbage, true, "clips/garbage.webm: not a video file"},
      {"head cut off", "clips/headless.webm", headless, true, "clips/headless.webm"},
      {"outside the data", "../ramp.webm", {}, false, "inside the data directory"},
      {"absolute", "/etc/hostname", {}, false, "inside the data directory"},
      {"no clip", "", {}, false, "no clip is set"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.write) ClipFixture::WriteClip(c.clip, c.bytes);
    // The log is shared by all cases, so it is cleared for the count of one error to belong to
    // this case alone.
    log().Clear();
    VideoPlayer& player = MakePlayer(c.clip, true);
    std::vector<std::string> reported;
    player.errorReceived += [&](VideoPlayer&, const std::string& e) { reported.push_back(e); };
    player.Play();
    Step(20);
    // The second Play and the Prepare hit a player already in error, and neither may log or raise
    // the event again.
    player.Play();
    player.Prepare();
    Step(5);
    EXPECT_EQ(log().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(log().Contains(c.expected));
    // The log line also names the object, so a broken clip can be traced to its place in the
    // scene.
    EXPECT_TRUE(log().Contains("\"Screen\""));
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NE(reported[0].find(c.expected), std::string::npos) << reported[0];
    EXPECT_TRUE(player.hasError());
    EXPECT_FALSE(player.isPlaying());
    ASSERT_TRUE(player.hasPicture()) << "a still stands in";
    EXPECT_EQ(player.width(), VideoPlayer::kStillWidth);
    EXPECT_EQ(player.height(), VideoPlayer::kStillHeight);
    EXPECT_EQ(player.pixels()[3], 255);
    // Disabling clears an ordinary picture but not the still. Only setting another clip takes the
    // error away.
    player.gameObject().SetActive(false);
    EXPECT_TRUE(player.hasPicture()) << "the still stays until another clip is set";
    player.SetClip(ClipFixture::kRamp);
    EXPECT_FALSE(player.hasError());
  }
}

// Where the cut falls decides whether the decoder sees an early end or a failure, so either
// outcome is accepted. What must hold is at most one error and a picture on show.
TEST_F(VideoPlayerTest, ACutShortClipPlaysWhatItHoldsOrFailsOnceKeepingItsLastPicture) {
  const std::vector<std::uint8_t> ramp = ClipFixture::RampBytes();
  for (int percent : {30, 55, 80, 95}) {
    SCOPED_TRACE(std::to_string(percent) + "% of the file");
    const std::string clip = "clips/cut" + std::to_string(percent) + ".webm";
    // Multiplying before dividing matters in whole numbers: percent / 100 on its own would be 0.
    ClipFixture::WriteClip(clip, std::span(ramp).first(ramp.size() * percent / 100));
    log().Clear();
    VideoPlayer& player = MakePlayer(clip, true);
    player.Play();
    // Four seconds is over three full passes, so a looping player meets the cut again and again,
    // and a failure there may still be logged only once.
    StepSeconds(4);
    EXPECT_LE(log().Count(LogLevel::Error), 1u);
    ASSERT_TRUE(player.hasPicture());
    if (player.hasError()) {
      EXPECT_TRUE(log().Contains(clip));
      EXPECT_FALSE(player.isPlaying());
    } else {
      EXPECT_TRUE(player.isPlaying());
      EXPECT_GT(player.frameCount(), 0);
      EXPECT_LE(player.frameCount(), ClipFixture::kFrames);
      EXPECT_GE(Shown(player), 0);
    }
    player.gameObject().SetActive(false);
  }
}

}  // namespace
}  // namespace eng::test
