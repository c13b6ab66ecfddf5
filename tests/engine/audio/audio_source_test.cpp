/*
 * Plays audio sources in a world stepped frame by frame and checks their timing, pausing,
 * one-shots, spatial gain and pan, and use of voices. Results are read from three places: the
 * source's own state, the audio system's voice count and journal of plays, and a RecordingOutput
 * that keeps the calls it receives. Voices advance with game time even when no output is set, so
 * the timing tests need none. Changes to a playing source or to the listener reach the output on
 * the next step, so tests step before they read the gain and pan again.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_system.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "tests/engine/audio/audio_test_data.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

using test::AudioTestData;
using test::OutputCall;
using test::RecordingOutput;

// An eighth of a second a frame: clip times add up exactly in binary.
constexpr float kFrame = 0.125f;

class AudioSourceTest : public test::WorldFixture {
 protected:
  void SetUp() override { SetFrameDelta(kFrame); }

  // The clip is set after the component is added, so play on awake finds nothing to play and the
  // source stays silent until a test starts it.
  AudioSource& MakeSource(const char* clip, std::string name = "speaker") {
    AudioSource& s = CreateObject(std::move(name)).AddComponent<AudioSource>();
    s.SetClip(&data_.Clip(clip));
    return s;
  }
  AudioSystem& audio() { return world().Service<AudioSystem>(); }
  // The test shares ownership of the output, so its recorded calls can still be read after another
  // output has replaced it.
  std::shared_ptr<RecordingOutput> RecordOutput() {
    auto out = std::make_shared<RecordingOutput>();
    audio().SetOutput(out);
    return out;
  }

  AudioTestData data_{world()};
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthInGameTimeAtItsPitch) {
  struct Case {
    float pitch;
    float timeScale;
    int framesPlaying;  // of the 0.5 s clip
  };
  // The clip ends on the frame that reaches 0.5 s, so each count is one less than the frames
  // needed. At pitch 1 that is the fourth frame, at pitch 2 the second. Half pitch and half time
  // scale both advance 0.0625 s a frame and end on the eighth.
  const Case cases[] = {{1, 1, 3}, {2, 1, 1}, {0.5f, 1, 7}, {1, 0.5f, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE("pitch " + std::to_string(c.pitch) + ", time scale " +
                 std::to_string(c.timeScale));
    world().clock().SetTimeScale(c.timeScale);
    AudioSource& s = MakeSource("Beep");
    s.SetPitch(c.pitch);
    s.Play();
    Step(c.framesPlaying);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), kFrame * c.timeScale * c.pitch * static_cast<float>(c.framesPlaying));
    Step();
    EXPECT_FALSE(s.isPlaying());
    // A clip that has run out reports time 0, not its length.
    EXPECT_EQ(s.time(), 0);
  }
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioSourceTest, AtTimeScaleZeroAClipHoldsUntilTimeRunsAgain) {
  AudioSource& s = MakeSource("Beep");
  s.Play();
  Step(2);
  world().clock().SetTimeScale(0);
  // These are 25 s of unscaled frames, so a voice timed by anything but game time would be long
  // over.
  Step(200);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  world().clock().SetTimeScale(1);
  Step(2);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, ALoopingClipWrapsItsTimeUntilLoopIsSwitchedOff) {
  AudioSource& s = MakeSource("Loop");
  s.SetLoop(true);
  s.Play();
  Step(10);
  EXPECT_TRUE(s.isPlaying());
  // Ten frames are 1.25 s, one whole turn of the one-second clip and 0.25 s of the next.
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  s.SetLoop(false);
  // With loop off the clip finishes the turn it is in: five frames bring it from 0.25 to 0.875 s,
  // and the sixth reaches the end.
  Step(5);
  EXPECT_TRUE(s.isPlaying());
  Step();
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheClipAndPlayStartsItAgain) {
  AudioSource& s = MakeSource("Long");
  s.Play();
  Step(2);
  s.Pause();
  Step(20);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.25f);
  EXPECT_EQ(audio().voiceCount(), 1);  // the voice is held, not dropped
  s.UnPause();
  Step(2);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_FLOAT_EQ(s.time(), 0.5f);
  s.Play();
  // Play, unlike UnPause, goes back to the start. It does not add a second voice for the source,
  // but it does add a second journal entry; UnPause added none.
  EXPECT_EQ(s.time(), 0);
  EXPECT_EQ(audio().voiceCount(), 1);
  EXPECT_EQ(audio().journal().size(), 2u);
}

TEST_F(AudioSourceTest, DisablingStopsAndEnablingPlaysAgainWhenPlayOnAwake) {
  AudioSource& s = MakeSource("Long");
  EXPECT_FALSE(s.isPlaying());  // its clip came after it was enabled
  s.SetEnabled(false);
  s.SetEnabled(true);
  EXPECT_TRUE(s.isPlaying());
  s.gameObject().SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);

  // On an inactive object Play does nothing but log, and leaves no entry in the journal.
  s.Play();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_TRUE(log().Contains("needs an enabled source on an active object"));

  // Must be switched off before the object is activated, or activating would start the clip again.
  s.SetPlayOnAwake(false);
  s.gameObject().SetActive(true);
  EXPECT_FALSE(s.isPlaying());
  // The one entry is from the SetEnabled(true) above.
  EXPECT_EQ(audio().journal().size(), 1u);
}

TEST_F(AudioSourceTest, OneShotsPlayOverTheClipAndStopWithIt) {
  AudioSource& s = MakeSource("Long");
  s.SetVolume(0.8f);
  s.Play();
  Step();
  // A one-shot's volume is multiplied by the source's: 0.8 × 0.5 = 0.4. Left out, as for Beep, it
  // leaves the source's 0.8.
  s.PlayOneShot(&data_.Clip("Whoosh"), 0.5f);
  s.PlayOneShot(&data_.Clip("Beep"));
  EXPECT_EQ(s.clip(), &data_.Clip("Long"));
  EXPECT_EQ(audio().voiceCount(), 3);

  struct Row {
    const char* clip;
    float volume;
    bool oneShot;
    double time;
  };
  // The times are game time at the start of each play: the clip began before the first step, the
  // one-shots one frame later.
  const Row rows[] = {
      {"Long", 0.8f, false, 0}, {"Whoosh", 0.4f, true, kFrame}, {"Beep", 0.8f, true, kFrame}};
  ASSERT_EQ(audio().journal().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    const AudioPlayRecord& r = audio().journal()[i];
    SCOPED_TRACE(r.clip);
    EXPECT_EQ(r.clip, rows[i].clip);
    EXPECT_EQ(r.object, "speaker");
    EXPECT_EQ(r.source.Get(), &s.gameObject());
    EXPECT_FLOAT_EQ(r.volume, rows[i].volume);
    EXPECT_EQ(r.oneShot, rows[i].oneShot);
    EXPECT_DOUBLE_EQ(r.time, rows[i].time);
    EXPECT_FALSE(r.spatial);
  }

  Step(2);  // the 0.25 s one-shot is over
  EXPECT_EQ(audio().voiceCount(), 2);
  // Ends the clip and also the Beep one-shot, which still has a quarter of a second to run.
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(audio().voiceCount(), 0);
}

TEST_F(AudioSourceTest, OneShotObjectsPlayTheirClipAndAreParkedAfterIt) {
  struct Case {
    bool spatial;
    const char* name;
  };
  const Case cases[] = {{true, "One shot audio"}, {false, "TempAudio"}};
  const int before = world().objectCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioClip* beep = &data_.Clip("Beep");
    AudioSource* s = c.spatial ? AudioSource::PlayClipAtPoint(world(), beep, {3, 0, 4}, 0.7f)
                               : AudioSource::PlayClip2D(world(), beep, 0.7f, "TempAudio");
    ASSERT_NE(s, nullptr);
    // A Ref, so the test can ask after the clip's end whether the object still exists.
    const Ref<GameObject> object = &s->gameObject();
    EXPECT_EQ(object->name(), c.name);
    EXPECT_EQ(&object->scene(), &world().activeScene());
    EXPECT_EQ(world().objectCount(), before + 1);  // the second reuses the first's object
    EXPECT_TRUE(s->isPlaying());
    const AudioPlayRecord& r = audio().journal().back();
    EXPECT_EQ(r.clip, "Beep");
    EXPECT_EQ(r.object, c.name);
    EXPECT_EQ(r.spatial, c.spatial);
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    if (c.spatial) {
      EXPECT_EQ(r.position, (Vec3{3, 0, 4}));
    }

    // The 0.5 s clip needs four frames: after three the object is still active, and the fourth
    // parks it.
    Step(3);
    EXPECT_TRUE(object->activeSelf());
    Step();
    ASSERT_TRUE(object);  // kept for the next one-shot, out of the way
    EXPECT_FALSE(object->activeSelf());
    // A parked object is inactive and is no longer found by name. The second case takes it over,
    // with a new name and without the spatial setting.
    EXPECT_EQ(world().Find(c.name), nullptr);
    EXPECT_EQ(audio().voiceCount(), 0);
  }
  EXPECT_EQ(AudioSource::PlayClipAtPoint(world(), nullptr, {}), nullptr);
  EXPECT_TRUE(log().Contains("a one-shot needs a clip"));
}

TEST_F(AudioSourceTest, SpatialSoundsFadeWithDistanceAndPanToTheirSide) {
  const auto out = RecordOutput();
  CreateObject("ears").AddComponent<AudioListener>();  // at the origin, facing +z
  struct Case {
    Vec3 at;
    float blend;
    float gain;
    float pan;
  };
  // Beyond the full-volume distance the gain is 1 / distance: 0.1 at 10 and 0.5 at 2. The blend
  // mixes this with the 2D values, so half a blend at 10 gives 0.5 × 1 + 0.5 × 0.1 = 0.55, and
  // half the pan.
  const Case cases[] = {
      {{0, 0, 0.5f}, 1, 1, 0},                                  // inside the full-volume distance
      {{10, 0, 0}, 1, 0.1f, 1},                                 // to the right
      {{-2, 0, 0}, 1, 0.5f, -1},                                // to the left
      {{10, 0, 0}, 0.5f, 0.55f, 0.5f}, {{0, 0, 600}, 1, 0, 0},  // out of earshot
      {{10, 0, 0}, 0, 1, 0},                                    // 2D ignores where it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at x " + std::to_string(c.at.x) + " z " + std::to_string(c.at.z) + " blend " +
                 std::to_string(c.blend));
    AudioSource& s = MakeSource("Long");
    s.transform().SetPosition(c.at);
    s.SetSpatialBlend(c.blend);
    s.Play();
    ASSERT_EQ(out->calls.back().kind, OutputCall::Start);
    // Neither start value is one a case expects, so values left unwritten would fail.
    float gain = -1;
    float pan = -9;
    ASSERT_TRUE(out->Current(out->calls.back().id, gain, pan));
    EXPECT_NEAR(gain, c.gain, 1e-5f);
    EXPECT_NEAR(pan, c.pan, 1e-5f);
    s.Stop();
  }
}

TEST_F(AudioSourceTest, VolumeAndPanFollowTheSourceAndTheListenerEachFrame) {
  const auto out = RecordOutput();
  AudioSource& s = MakeSource("Long");
  s.transform().SetPosition({10, 0, 0});
  s.SetSpatialBlend(1);
  s.Play();
  const VoiceId id = out->calls.back().id;
  float gain = 0;
  float pan = 0;
  ASSERT_TRUE(out->Current(id, gain, pan));
  EXPECT_FLOAT_EQ(gain, 1);  // no listener yet: heard as 2D

  GameObject& ears = CreateObject("ears");
  ears.AddComponent<AudioListener>();
  Step();
  out->Current(id, gain, pan);
  EXPECT_NEAR(gain, 0.1f, 1e-5f);
  EXPECT_NEAR(pan, 1, 1e-5f);

  s.transform().SetPosition({-4, 0, 0});
  Step();
  out->Current(id, gain, pan);
  // Four away gives 1/4. After the listener turns round, a volume of 0.5 halves that to 0.125 and
  // the pan changes sign.
  EXPECT_NEAR(gain, 0.25f, 1e-5f);
  EXPECT_NEAR(pan, -1, 1e-5f);

  ears.transform().SetEulerAngles({0, 180, 0});  // now the source is on its right
  s.SetVolume(0.5f);
  Step();
  out->Current(id, gain, pan);
  EXPECT_NEAR(gain, 0.125f, 1e-5f);
  EXPECT_NEAR(pan, 1, 1e-5f);

  s.SetMute(true);
  Step();
  out->Current(id, gain, pan);
  EXPECT_EQ(gain, 0);
  EXPECT_TRUE(s.isPlaying());  // muted, not stopped
}

TEST_F(AudioSourceTest, ANewOutputTakesOverPlayingVoicesWhereTheyAre) {
  const auto first = RecordOutput();
  AudioSource& s = MakeSource("Long");
  s.SetVolume(0.6f);
  s.Play();
  Step(2);
  const VoiceId id = first->calls.front().id;

  const auto second = std::make_shared<RecordingOutput>();
  audio().SetOutput(second);
  EXPECT_EQ(first->calls.back().kind, OutputCall::Stop);
  EXPECT_EQ(first->calls.back().id, id);
  ASSERT_EQ(second->calls.size(), 1u);
  const OutputCall& start = second->calls[0];
  EXPECT_EQ(start.kind, OutputCall::Start);
  // The voice keeps its id across outputs, so the system can go on addressing it by the same
  // number.
  EXPECT_EQ(start.id, id);
  // The new output is told to begin two frames in, at 0.25 s, while the length stays that of the
  // whole 2 s clip.
  EXPECT_FLOAT_EQ(start.start.offset, 0.25f);
  EXPECT_FLOAT_EQ(start.start.length, 2);
  EXPECT_FLOAT_EQ(start.start.gain, 0.6f);

  audio().SetOutput(nullptr);  // back to silence, still playing
  EXPECT_EQ(second->calls.back().kind, OutputCall::Stop);
  EXPECT_TRUE(s.isPlaying());
}

TEST_F(AudioSourceTest, BeyondTheVoicePoolASourceIsRefusedWithOneWarning) {
  // Two more than fit, so that two refusals must still give a single warning.
  for (int i = 0; i < AudioSystem::kMaxVoices + 2; ++i) {
    MakeSource("Long", "speaker " + std::to_string(i)).Play();
  }
  EXPECT_EQ(audio().voiceCount(), AudioSystem::kMaxVoices);
  EXPECT_EQ(audio().journal().size(), static_cast<std::size_t>(AudioSystem::kMaxVoices));
  // The last name made by the loop, which ties this test to a limit of 128 voices: 130 sources,
  // numbered from 0. Another limit needs another name here.
  const AudioSource* last = world().Find("speaker 129")->GetComponent<AudioSource>();
  EXPECT_FALSE(last->isPlaying());
  int warnings = 0;
  for (const LogLine& line : log().Lines()) {
    warnings += line.text.find("voices are playing") != std::string::npos ? 1 : 0;
  }
  EXPECT_EQ(warnings, 1);
}

TEST_F(AudioSourceTest, DestroyingAPlayingSourceFreesItsVoice) {
  AudioSource& s = MakeSource("Long");
  s.Play();
  s.PlayOneShot(&data_.Clip("Beep"));
  world().Destroy(s.gameObject());
  // Destroy is followed by a step before the count is read. Both the clip's voice and the
  // one-shot's must be gone by then.
  Step();
  EXPECT_EQ(audio().voiceCount(), 0);
  MakeSource("Long").Play();  // the freed voices are reused
  EXPECT_EQ(audio().voiceCount(), 1);
}

}  // namespace
}  // namespace eng
