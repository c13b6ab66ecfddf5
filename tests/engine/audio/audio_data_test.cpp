/*
 * Checks that audio clips and scenes written as JSON load with the values they state, and that bad
 * clip data is refused with a message that names the file, the asset and the field. A World comes
 * first and an AudioTestData is built on it, which puts its clips into that world's data set. The
 * bad cases then write one more file, reindex and load it by name. The scene test builds objects
 * from a file, awakens them and reads the outcome from the audio system's journal.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "engine/data/assets.h"
#include "engine/data/data_error.h"
#include "engine/data/json_scenes.h"
#include "tests/engine/audio/audio_test_data.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

using test::AudioTestData;

TEST(AudioClipDataTest, ClipsLoadByNameWithTheirSound) {
  World world;  // the clips go into its data set
  const AudioTestData data(world);
  const AudioClip& whoosh = data.Clip("Whoosh");
  EXPECT_EQ(whoosh.name(), "Whoosh");
  EXPECT_FLOAT_EQ(whoosh.length(), 0.25f);
  EXPECT_EQ(whoosh.sound().kind, SynthKind::Sweep);
  EXPECT_FLOAT_EQ(whoosh.sound().frequency, 900);
  EXPECT_FLOAT_EQ(whoosh.sound().endFrequency, 250);
  EXPECT_FLOAT_EQ(whoosh.sound().gain, SynthSound{}.gain);  // left out: the default
}

TEST(AudioClipDataTest, BadClipsFailNamingTheFileTheClipAndTheField) {
  struct Case {
    const char* fields;
    const char* expected;
  };
  // Each expected text is a part of the message, searched for and not compared whole. A length of
  // 7200 fails a different check from 0 and -2, hence its different text.
  const Case cases[] = {
      {R"({"length": 0})", "field \"length\": a clip's length must be above 0 seconds"},
      {R"({"length": -2})", "field \"length\": a clip's length must be above 0 seconds"},
      {R"({"length": 7200})", "field \"length\": number out of range"},
      {R"({"sound": {"gain": 2}})", "field \"sound.gain\": must lie between 0"},
      {R"({"sound": {"frequency": -5}})", "field \"sound.frequency\": must lie between 0"},
      {R"({"sound": {"release": 100}})", "field \"sound.release\": must lie between 0"},
      {R"({"sound": {"kind": "Square"}})", "is not a Eng.SynthKind (Tone, Noise, Sweep)"},
      {R"({"sound": {"volume": 1}})", "field \"sound.volume\": no such field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    // Each case has its own world, so no data set is shared between them.
    World world;
    AudioTestData data(world);
    data.Write("assets/audio/bad.json", std::string(R"({"type": "Eng.AudioClip", "name": "Bad",)") +
                                            R"( "fields": )" + c.fields + "}");
    // The file was written after the test data was set up, so the index must be rebuilt before the
    // name "Bad" can be found.
    data.Reindex();
    try {
      Assets::Load<AudioClip>(world, "Bad");
      ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
      const std::string message = e.what();
      EXPECT_NE(message.find("bad.json: asset \"Bad\""), std::string::npos) << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << message;
    }
  }
}

// Lengths that are zero, negative or not a number must still come out above 0; which positive
// value they get is left open. NaN needs its own check because it compares false with everything,
// so a plain "length <= 0" test would let it through.
TEST(AudioClipDataTest, ClipsMadeInCodeKeepAPositiveLength) {
  EXPECT_FLOAT_EQ(AudioClip(0.3f, {}).length(), 0.3f);
  EXPECT_GT(AudioClip(0, {}).length(), 0);
  EXPECT_GT(AudioClip(-1, {}).length(), 0);
  EXPECT_GT(AudioClip(std::numeric_limits<float>::quiet_NaN(), {}).length(), 0);
}

class AudioSceneTest : public test::WorldFixture {
 protected:
  // The base fixture is constructed before this member, so the world already exists when it is
  // used here.
  AudioTestData data_{world()};
};

TEST_F(AudioSceneTest, ScenesPlaceSourcesAndListenersWithTheirFields) {
  data_.Write("scenes/street.json", R"({"objects": [
    {"name": "Radio", "position": [4, 0, 0], "components": [
      {"type": "Eng.AudioSource", "fields": {"clip": {"asset": "Loop"}, "volume": 0.3,
        "pitch": 1.5, "loop": true, "spatialBlend": 1, "mute": true}}]},
    {"name": "Camera", "components": [{"type": "Eng.AudioListener"}]}
  ]})");
  BuildJsonScene(world(), world().activeScene(), data_.path() / "scenes/street.json");
  // Building the scene and awakening it are separate steps; the one play found in the journal
  // below is the radio's own play on awake.
  for (GameObject* root : world().activeScene().roots()) world().AwakeTree(*root);

  const AudioSource* radio = world().Find("Radio")->GetComponent<AudioSource>();
  ASSERT_NE(radio, nullptr);
  EXPECT_TRUE(radio->isPlaying());  // playOnAwake is on unless the data says otherwise
  AudioSystem& audio = world().Service<AudioSystem>();
  EXPECT_EQ(audio.listener(), world().Find("Camera")->GetComponent<AudioListener>());
  // Asserted, not just expected, because back() below needs an entry.
  ASSERT_EQ(audio.journal().size(), 1u);
  const AudioPlayRecord& r = audio.journal().back();
  EXPECT_EQ(r.clip, "Loop");
  EXPECT_EQ(r.object, "Radio");
  EXPECT_FLOAT_EQ(r.volume, 0.3f);
  EXPECT_FLOAT_EQ(r.pitch, 1.5f);
  EXPECT_TRUE(r.spatial);
  EXPECT_TRUE(r.loop);
  // A muted source is still journaled, with its set volume of 0.3 and the mute as a flag of its
  // own.
  EXPECT_TRUE(r.muted);
  EXPECT_EQ(r.position, (Vec3{4, 0, 0}));
}

}  // namespace
}  // namespace eng
