/*
 * Exercises EffectsManager's hit sparks, miss sounds and 2D one-shots. Set-up gives it two spark
 * templates and one clip for each kind of sound, and hands it to the scene references. The tests
 * read sounds back from the audio system's journal, and script the random source where the choice
 * of template matters. Sparks are judged by the object returned, which shows whether a spent one
 * was lit again or a new one made.
 */
#include <deque>

#include "engine/audio/audio_system.h"
#include "engine/data/templates.h"
#include "engine/fx/particle_system.h"
#include "game/foundation/effects/effects_manager.h"
#include "tests/game/foundation/foundation_fixture.h"

namespace game::test {
namespace {

class EffectsTest : public FoundationFixture {
 protected:
  void SetUp() override {
    FoundationFixture::SetUp();
    // The template folder is set separately from the asset folder of the base set-up, and has to
    // be in place before the Find calls below.
    eng::Templates::SetDataDir(world(), SF_TEST_SOURCE_DIR "/tests/game/foundation/data");
    BuildScene();
    effects = &CreateObject("Effects").AddComponent<EffectsManager>();
    effects->hitParticles = {eng::Templates::Find(world(), "SparksA"),
                             eng::Templates::Find(world(), "SparksB")};
    effects->hitSounds = {&Asset<eng::AudioClip>("HitA")};
    effects->missSounds = {&Asset<eng::AudioClip>("MissA")};
    effects->sfxVolume = 0.5f;
    refs->effectsManager = effects;
  }
  const std::deque<eng::AudioPlayRecord>& journal() {
    return world().Service<eng::AudioSystem>().journal();
  }

  EffectsManager* effects = nullptr;
};

// Burnt-out sparks switch off and are lit again by a later hit of the same template, so a long
// fight does not make an object for every blow.
TEST_F(EffectsTest, HitSparksAreARandomTemplateThatSwitchesOffAndIsLitAgain) {
  // A hit draws two numbers, first the template and then the sound, so 1, 0 means SparksB with
  // HitA.
  random().ScriptInts({1, 0});
  eng::GameObject* sparks = effects->PlayHitParticle({3, 1, 2});
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->name(), "SparksB");
  EXPECT_EQ(sparks->transform().position(), eng::Vec3(3, 1, 2));
  EXPECT_EQ(sparks->transform().rotation(), eng::Quat::identity);
  // The reference tells whether the object still exists after the wait, before the raw pointer is
  // used again.
  eng::Ref<eng::GameObject> alive = sparks;
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_EQ(journal().front().clip, "HitA");
  EXPECT_TRUE(journal().front().spatial);
  EXPECT_EQ(journal().front().volume, 1.0f);  // positional hits ignore the 2D master volume
  EXPECT_EQ(journal().front().position, eng::Vec3(3, 1, 2));
  StepSeconds(1);
  ASSERT_TRUE(alive.Get());
  EXPECT_FALSE(sparks->activeSelf()) << "a burnt-out spark must not stay lit";

  // Three pairs for three hits: SparksA, then SparksB twice, each with the only hit sound.
  random().ScriptInts({0, 0, 1, 0, 1, 0});
  eng::GameObject* other = effects->PlayHitParticle({0, 0, 0});  // the other template: new
  ASSERT_NE(other, nullptr);
  EXPECT_NE(other, sparks);
  EXPECT_EQ(other->name(), "SparksA");
  eng::GameObject* again = effects->PlayHitParticle({5, 1, 0});
  // SparksB is asked for while its one copy is switched off, so that same object must return,
  // moved to the new point.
  EXPECT_EQ(again, sparks);
  EXPECT_TRUE(sparks->activeSelf());
  EXPECT_EQ(sparks->transform().position(), eng::Vec3(5, 1, 0));
  eng::GameObject* third = effects->PlayHitParticle({6, 1, 0});  // the first is still burning
  EXPECT_NE(third, sparks);
  EXPECT_EQ(third->name(), "SparksB");
}

TEST_F(EffectsTest, MutedEffectsKeepTheSparksAndTheMissSoundButDropTheHitSound) {
  user->SetSFX(false);
  EXPECT_NE(effects->PlayHitParticle({0, 0, 0}), nullptr);
  // The journal must be empty here for the single entry checked below to be the miss sound.
  EXPECT_TRUE(journal().empty());
  ASSERT_NE(effects->PlayMissSound({1, 0, 0}), nullptr);
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_EQ(journal().front().clip, "MissA");
  EXPECT_TRUE(journal().front().spatial);
}

TEST_F(EffectsTest, EmptyListsSpawnAndPlayNothing) {
  effects->hitParticles.clear();
  effects->hitSounds.clear();
  effects->missSounds.clear();
  EXPECT_EQ(effects->PlayHitParticle({0, 0, 0}), nullptr);
  EXPECT_EQ(effects->PlayMissSound({0, 0, 0}), nullptr);
  // The list form must accept an empty list and return null without picking a clip.
  EXPECT_EQ(effects->Play2DClipAtPoint(std::vector<eng::AudioClip*>{}, 1), nullptr);
  EXPECT_TRUE(journal().empty());
}

TEST_F(EffectsTest, TwoDimensionalOneShotsUseTheMasterVolume) {
  ASSERT_NE(effects->Play2DClipAtPoint(&Asset<eng::AudioClip>("HitB"), 0.5f), nullptr);
  ASSERT_EQ(journal().size(), 1u);
  EXPECT_EQ(journal().front().object, "TempAudio");
  EXPECT_FALSE(journal().front().spatial);
  // The requested 0.5 is multiplied by the sfxVolume of 0.5 from set-up, giving 0.25.
  EXPECT_FLOAT_EQ(journal().front().volume, 0.25f);
}

}  // namespace
}  // namespace game::test
