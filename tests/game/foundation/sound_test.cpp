/*
 * Checks the game's sound components by reading the audio system's journal of plays, where each
 * record holds a clip, a volume and a source object. The shared fixture puts an effects manager
 * with named clips on a hero object, plus a looping wind source that starts silent. Tests trigger
 * a sound, directly or through an animation event, and then compare the journal or the source's
 * state with what the user's sound settings allow. Since many checks count records, the journal
 * has to be empty before the sound under test is played.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/named_ops.h"
#include "engine/core/time.h"
#include "game/foundation/sound/animation_event_handler.h"
#include "game/foundation/sound/animation_event_receiver.h"
#include "game/foundation/sound/bg_music_manager.h"
#include "game/foundation/sound/foot_step_receiver.h"
#include "game/foundation/sound/sfx_manager.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

using eng::AudioClip;

// Owns none of the objects it points to: sfx and wind belong to the world's hero and its child
// object, and are built anew in SetUp for each test.
class SoundTest : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    BuildScene();
    eng::GameObject& hero = CreateObject("Player");
    sfx = &hero.AddComponent<SFXManager>();
    sfx->attackSoundHit = {&Clip("HitA"), &Clip("HitB")};
    sfx->attackSoundMiss = {&Clip("MissA")};
    sfx->hitSounds = {&Clip("HitB")};
    sfx->swingSounds = {&Clip("Swing")};
    sfx->footsteps = {&Clip("Step")};
    sfx->jumpWhoosh = &Clip("Whoosh");
    sfx->land = &Clip("Land");
    sfx->zipPointJump = &Clip("ZipJump");
    sfx->specialGroundSmash = &Clip("Smash");
    sfx->sfxVolume = 0.8f;
    eng::GameObject& windObject = CreateObject("Wind", &hero);
    wind = &windObject.AddComponent<eng::AudioSource>();
    wind->SetClip(&Clip("Wind"));
    wind->SetLoop(true);
    // The wind is already playing at volume 0, so the fade tests can judge the manager by the
    // volume alone.
    wind->SetVolume(0);
    wind->Play();
    sfx->windAmbient = wind;
    // Cleared last, so that nothing played during setup, the wind included, is counted by a test.
    audio().ClearJournal();
  }

  AudioClip& Clip(const char* name) { return Asset<AudioClip>(name); }
  eng::AudioSystem& audio() { return world().Service<eng::AudioSystem>(); }
  const std::deque<eng::AudioPlayRecord>& journal() { return audio().journal(); }

  SFXManager* sfx = nullptr;
  eng::AudioSource* wind = nullptr;
};

// One row of the table below: the call to make, and the clip and final volume that its journal
// record must show.
struct PlayCase {
  const char* name;
  std::function<void(SFXManager&)> play;
  const char* clip;
  float volume;  // with sfxVolume 0.8
};

TEST_F(SoundTest, EachSoundPlaysItsClipAsA2DTempObjectAtTheMasterVolume) {
  const std::vector<PlayCase> cases = {
      {"attack hit", [](SFXManager& s) { s.PlayAttackSound(true); }, "HitB", 0.8f},
      {"attack miss", [](SFXManager& s) { s.PlayAttackSound(false); }, "MissA", 0.8f},
      {"hero hit", [](SFXManager& s) { s.PlayHitSound(); }, "HitB", 0.8f},
      {"swing", [](SFXManager& s) { s.PlaySwingSound(); }, "Swing", 0.8f},
      {"jump default", [](SFXManager& s) { s.PlayJumpFromSwingSound(); }, "Whoosh", 0.8f},
      {"jump quiet", [](SFXManager& s) { s.PlayJumpFromSwingSound(0.5f); }, "Whoosh", 0.4f},
      {"special", [](SFXManager& s) { s.PlaySpecialSound(); }, "Smash", 0.8f},
      {"zip point", [](SFXManager& s) { s.PlayZipPointJumpSound(); }, "ZipJump", 0.24f},
      {"footstep", [](SFXManager& s) { s.PlayFootStep(); }, "Step", 0.24f},
      {"land", [](SFXManager& s) { s.PlayLandSound(); }, "Land", 0.8f},
  };
  for (const PlayCase& c : cases) {
    audio().ClearJournal();
    random().ScriptInts({1});  // the second clip of a two-clip list
    c.play(*sfx);
    ASSERT_EQ(journal().size(), 1u) << c.name;
    const eng::AudioPlayRecord& r = journal().front();
    EXPECT_EQ(r.clip, c.clip) << c.name;
    EXPECT_NEAR(r.volume, c.volume, 1e-5f) << c.name;
    EXPECT_EQ(r.object, "TempAudio") << c.name;
    EXPECT_FALSE(r.spatial) << c.name;
    random().ScriptInts({});
  }
}

TEST_F(SoundTest, MutedEffectsSilenceEveryPlayButNotTheDirectOneShots) {
  user->SetSFX(false);
  sfx->PlayAttackSound(true);
  sfx->PlayHitSound();
  sfx->PlaySwingSound();
  sfx->PlayJumpFromSwingSound();
  sfx->PlaySpecialSound();
  sfx->PlayZipPointJumpSound();
  sfx->PlayFootStep();
  sfx->PlayLandSound();
  EXPECT_TRUE(journal().empty());
  // Calling the one-shot helper directly skips the mute check but still applies the master volume:
  // 0.5 * 0.8 = 0.4.
  EXPECT_NE(sfx->Play2DClipAtPoint(&Clip("Land"), 0.5f), nullptr);
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_NEAR(journal().front().volume, 0.4f, 1e-5f);
}

TEST_F(SoundTest, TheOneShotObjectPlaysExactlyAsLongAsItsClip) {
  sfx->PlayLandSound();  // 0.2 s
  ASSERT_EQ(journal().size(), 1u);
  // Held through a Ref and tested with Get before each use, so an object that had been destroyed
  // would fail the test instead of being read.
  eng::Ref<eng::GameObject> temp = journal().front().source;
  ASSERT_TRUE(temp.Get());
  // The two waits straddle the clip's 0.2 s end: still active at 0.15 s, switched off by 0.25 s.
  StepSeconds(0.15f);
  EXPECT_TRUE(temp->activeSelf());
  StepSeconds(0.1f);
  // Put back in the pool of one-shot sources for the next sound, switched off.
  ASSERT_TRUE(temp.Get());
  EXPECT_FALSE(temp->activeSelf());
}

TEST_F(SoundTest, EmptyListsAndMissingClipsPlayNothing) {
  sfx->swingSounds.clear();
  sfx->land = nullptr;
  sfx->PlaySwingSound();
  sfx->PlayLandSound();
  // An empty list gives back null instead of a source, so a caller of this overload has to expect
  // null.
  EXPECT_EQ(sfx->Play2DClipAtPoint(std::vector<AudioClip*>{}, 1), nullptr);
  Step();
  EXPECT_TRUE(journal().empty());
}

TEST_F(SoundTest, WindFadesTowardItsTargetByTheFrameTime) {
  sfx->PlayWindAmbient(true);
  EXPECT_FLOAT_EQ(sfx->targetWindAmbientVolume(), 0.6f);
  SetFrameDelta(0.02f);
  Step();
  // A 0.02 s frame closes a fifth of the remaining gap to 0.6. The volume goes from 0 to 0.12, and
  // the next frame adds a fifth of 0.48 to reach 0.216.
  EXPECT_NEAR(wind->volume(), 0.6f * 0.2f, 1e-5f);
  Step();
  EXPECT_NEAR(wind->volume(), 0.12f + 0.48f * 0.2f, 1e-5f);
  // A long frame closes the whole gap, never overshoots.
  SetFrameDelta(0.2f);
  Step();
  EXPECT_FLOAT_EQ(wind->volume(), 0.6f);
  EXPECT_TRUE(wind->isPlaying());

  SetFrameDelta(0.02f);
  eng::Time::SetTimeScale(world(), 0);
  sfx->PlayWindAmbient(false);
  Step(3);
  EXPECT_FLOAT_EQ(wind->volume(), 0.6f);  // a paused game holds the wind
  eng::Time::SetTimeScale(world(), 1);
  Step();
  // The target has been 0 since before the pause ended, so the first running frame takes off a
  // fifth of 0.6 and leaves 0.48.
  EXPECT_NEAR(wind->volume(), 0.6f * 0.8f, 1e-5f);
}

// The setting is read when PlayWindAmbient is called, not on each frame. A request made while
// muted stores a target of 0, and switching the effects back on does not raise it, so the request
// has to be repeated.
TEST_F(SoundTest, WindStaysDownWhileMutedUntilAskedAgainAfterUnmuting) {
  user->SetSFX(false);
  sfx->PlayWindAmbient(true);
  EXPECT_FLOAT_EQ(sfx->targetWindAmbientVolume(), 0.0f);
  user->SetSFX(true);
  Step(30);
  EXPECT_FLOAT_EQ(wind->volume(), 0.0f);
  sfx->PlayWindAmbient(true);
  EXPECT_FLOAT_EQ(sfx->targetWindAmbientVolume(), 0.6f);
}

TEST_F(SoundTest, WithoutAWindSourceTheFrameDoesNothing) {
  sfx->windAmbient = nullptr;
  sfx->PlayWindAmbient(true);
  Step(3);
  // The fixture's own pointer still reaches the source, which shows that the manager left it alone
  // once its reference was cleared.
  EXPECT_EQ(wind->volume(), 0.0f);
}

// A step travels from the receiver on the model to the handler on the hero, and from there to the
// effects manager. The events are first looked up by name, the way an animation would refer to
// them, and later called directly.
TEST_F(SoundTest, FootstepEventsReachTheHeroSoundAndHonourTheSetting) {
  eng::GameObject& model = CreateObject("Model", &sfx->gameObject());
  auto& handler = sfx->gameObject().AddComponent<AnimationEventHandler>();
  handler.sfxManager = sfx;
  auto& receiver = model.AddComponent<AnimationEventReceiver>();
  receiver.handler = &handler;
  for (const char* event : {"FootL", "FootR"}) {
    const eng::Operation* op = eng::Operations::Find(receiver, event);
    ASSERT_NE(op, nullptr) << event;
    EXPECT_TRUE(eng::Operations::Call(receiver, *op, {})) << event;
  }
  ASSERT_EQ(journal().size(), 2u);
  EXPECT_EQ(journal().back().clip, "Step");
  // The footstep level of 0.3 times the master volume of 0.8.
  EXPECT_NEAR(journal().back().volume, 0.24f, 1e-5f);

  user->SetSFX(false);
  receiver.FootL();
  EXPECT_EQ(journal().size(), 2u);
  receiver.handler = nullptr;  // an unwired model is silent, not a crash
  receiver.FootR();
  EXPECT_EQ(journal().size(), 2u);
}

TEST_F(SoundTest, FootStepReceiverPlaysItsOwnClipsUnscaledEvenWhenMuted) {
  user->SetSFX(false);
  auto& steps = CreateObject("Model").AddComponent<FootStepReceiver>();
  steps.clip = {&Clip("Step")};
  steps.jump = &Clip("Whoosh");
  steps.slide = &Clip("Smash");
  steps.shootweb = &Clip("Swing");
  struct Case {
    const char* event;
    const char* clip;
    float volume;
  };
  for (const Case& c : {Case{"FootStep", "Step", 0.3f}, Case{"Jump", "Whoosh", 0.1f},
                        Case{"Slide", "Smash", 1.0f}, Case{"ShootWeb", "Swing", 1.0f}}) {
    audio().ClearJournal();
    const eng::Operation* op = eng::Operations::Find(steps, c.event);
    ASSERT_NE(op, nullptr) << c.event;
    eng::Operations::Call(steps, *op, {});
    ASSERT_EQ(journal().size(), 1u) << c.event;
    EXPECT_EQ(journal().front().clip, c.clip) << c.event;
    EXPECT_NEAR(journal().front().volume, c.volume, 1e-5f) << c.event;
  }
  // With no clips to choose from, a footstep has to be silent.
  steps.clip.clear();
  audio().ClearJournal();
  steps.FootStep();
  EXPECT_TRUE(journal().empty());
}

TEST_F(SoundTest, MusicFollowsTheSettingFromItsFirstChangeNotAtWake) {
  user->SetMusic(false);  // before the manager exists: nothing hears it
  eng::GameObject& musicObject = CreateObject("Music");
  auto& source = musicObject.AddComponent<eng::AudioSource>();
  source.SetClip(&Clip("Wind"));
  source.SetLoop(true);
  auto& music = musicObject.AddComponent<BGMusicManager>();
  music.audioSource = &source;
  // The music is still on although the setting is off, because the manager does not read the
  // setting when it is created.
  EXPECT_TRUE(source.enabled());

  user->SetVibrate(false);  // any settings change brings the music in line
  EXPECT_FALSE(source.enabled());
  EXPECT_FALSE(source.isPlaying());
  user->SetMusic(true);
  EXPECT_TRUE(source.enabled());

  // Destroys the manager component alone. The source stays alive on its object, so its enabled
  // flag can still show whether the manager reacted to the next change.
  world().DestroyImmediate(music);
  user->SetMusic(false);  // a destroyed manager has let go
  EXPECT_TRUE(source.enabled());
}

}  // namespace
}  // namespace game::test
