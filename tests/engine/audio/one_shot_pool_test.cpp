#include "engine/audio/one_shot_pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/world.h"
#include "tests/engine/audio/audio_test_data.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

using test::AudioTestData;

constexpr float kFrame = 0.125f;  // Beep ends after 4 frames, Whoosh after 2, Long after 16

class OneShotPoolTest : public test::WorldFixture {
 protected:
  void SetUp() override { SetFrameDelta(kFrame); }

  AudioSystem& audio() { return world().Service<AudioSystem>(); }
  const OneShotPool& pool() { return audio().oneShots(); }
  AudioClip* Clip(const char* name) { return &data_.Clip(name); }
  int Warnings(const char* text) {
    int n = 0;
    for (const LogLine& line : log().Lines()) n += line.text.find(text) != std::string::npos;
    return n;
  }

  AudioTestData data_{world()};
};

TEST_F(OneShotPoolTest, ASourceIsReusedOnceItsClipEndsAndTheCallersChangesDoNotCarryOver) {
  AudioSource* first = AudioSource::PlayClip2D(world(), Clip("Whoosh"), 0.5f, "TempAudio");
  AudioSource* second = AudioSource::PlayClipAtPoint(world(), Clip("Beep"), {1, 2, 3});
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);  // both busy: the pool grew
  EXPECT_EQ(pool().size(), 2);
  const int objects = world().objectCount();

  first->SetPitch(2);
  first->SetMute(true);
  first->SetLoop(true);  // would never end on its own; stopping hands it back
  first->Stop();
  EXPECT_EQ(pool().busyCount(), 1);
  AudioSource* again = AudioSource::PlayClip2D(world(), Clip("Long"), 0.9f, "TempAudio");
  EXPECT_EQ(again, first);
  EXPECT_EQ(again->clip(), Clip("Long"));
  EXPECT_FLOAT_EQ(again->volume(), 0.9f);
  EXPECT_FLOAT_EQ(again->pitch(), 1);
  EXPECT_FALSE(again->mute());
  EXPECT_FALSE(again->loop());

  Step(4);  // the Beep is over
  EXPECT_FALSE(second->gameObject().activeSelf());
  // An idle source that already has the asked name is taken first.
  AudioSource* named = AudioSource::PlayClipAtPoint(world(), Clip("Beep"), {4, 0, 0});
  EXPECT_EQ(named, second);
  EXPECT_TRUE(named->gameObject().activeSelf());
  EXPECT_TRUE(named->isPlaying());
  EXPECT_EQ(named->transform().position(), (Vec3{4, 0, 0}));
  EXPECT_EQ(world().objectCount(), objects);

  Step(16);
  EXPECT_EQ(pool().busyCount(), 0);
  EXPECT_EQ(audio().voiceCount(), 0);
  // A different name is taken on by whichever source is free.
  AudioSource* renamed = AudioSource::PlayClip2D(world(), Clip("Beep"), 1, "Menu click");
  ASSERT_NE(renamed, nullptr);
  EXPECT_EQ(renamed->gameObject().name(), "Menu click");
  EXPECT_EQ(pool().size(), 2);
}

TEST_F(OneShotPoolTest, AWarmPoolPlaysAndEndsOneShotsWithoutAllocating) {
  if (!test::CanCountAllocations()) GTEST_SKIP() << "allocations are not counted here";
  const auto round = [this] {
    AudioSource::PlayClip2D(world(), Clip("Beep"), 0.3f, "TempAudio");
    AudioSource::PlayClipAtPoint(world(), Clip("Whoosh"), {5, 0, 1});
    AudioSource::PlayClip2D(world(), Clip("Whoosh"), 1, "A name too long to be stored in place");
    Step(4);  // all three end and are parked
  };
  // A name too long for in-place storage allocates in the journal only until its ring has
  // wrapped once, so the ring is warmed as well as the pool.
  for (std::size_t i = 0; i < AudioSystem::kJournalCapacity; ++i) {
    AudioSource::PlayClip2D(world(), Clip("Beep"), 1, "A name too long to be stored in place")
        ->Stop();
  }
  for (int i = 0; i < 3; ++i) round();
  const int size = pool().size();
  const std::uint64_t plays = audio().playCount();
  test::StartCountingAllocations();
  for (int i = 0; i < 20; ++i) round();
  EXPECT_EQ(test::StopCountingAllocations(), 0);
  EXPECT_EQ(pool().size(), size);
  EXPECT_EQ(audio().playCount(), plays + 60);
  EXPECT_EQ(audio().journal().back().object, "A name too long to be stored in place");
}

TEST_F(OneShotPoolTest, ABusyMomentGrowsThePoolAndCutsNoOneShotShort) {
  constexpr int kBusy = OneShotPool::kInitialRoom + 8;
  std::vector<AudioSource*> sources;
  for (int i = 0; i < kBusy; ++i) {
    sources.push_back(AudioSource::PlayClip2D(world(), Clip("Long"), 1, "TempAudio"));
  }
  for (AudioSource* s : sources) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip(), Clip("Long"));
  }
  EXPECT_EQ(pool().size(), kBusy);
  EXPECT_EQ(audio().voiceCount(), kBusy);

  sources[2]->Stop();  // a source handed back is used before the pool grows again
  EXPECT_EQ(AudioSource::PlayClip2D(world(), Clip("Beep")), sources[2]);
  EXPECT_EQ(pool().size(), kBusy);
  for (int i = 0; i < kBusy; ++i) {
    if (i != 2) {
      EXPECT_EQ(sources[i]->clip(), Clip("Long")) << i;
    }
  }
  EXPECT_EQ(log().Count(LogLevel::Warning), 0);
}

TEST_F(OneShotPoolTest, WithNoVoiceFreeNothingIsReturnedAndTheSourceStaysInThePool) {
  for (int i = 0; i < AudioSystem::kMaxVoices; ++i) {
    AudioSource& s = CreateObject("speaker").AddComponent<AudioSource>();
    s.SetClip(Clip("Long"));
    s.Play();
  }
  EXPECT_EQ(AudioSource::PlayClip2D(world(), Clip("Beep")), nullptr);
  EXPECT_EQ(pool().busyCount(), 0);
  EXPECT_EQ(pool().size(), 1);
}

TEST_F(OneShotPoolTest, AnUnloadedSceneTakesItsPooledObjectsAndTheNextSceneGetsNewOnes) {
  SetScenes({"street", "rooftop"}, [](World&, Scene&, int) {});
  world().LoadScene(0);
  Step();
  const Ref<GameObject> idle = &AudioSource::PlayClip2D(world(), Clip("Whoosh"))->gameObject();
  const Ref<GameObject> busy = &AudioSource::PlayClip2D(world(), Clip("Beep"))->gameObject();
  Step(2);  // the Whoosh is over, the Beep plays on
  ASSERT_FALSE(idle->activeSelf());
  ASSERT_EQ(pool().busyCount(), 1);
  ASSERT_EQ(pool().size(), 2);

  world().LoadScene(1);
  Step();
  EXPECT_FALSE(idle);
  EXPECT_FALSE(busy);
  EXPECT_EQ(pool().size(), 0);
  EXPECT_EQ(audio().voiceCount(), 0);
  AudioSource* next = AudioSource::PlayClipAtPoint(world(), Clip("Beep"), {});
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->gameObject().scene().name(), "rooftop");
  EXPECT_TRUE(next->isPlaying());
}

TEST_F(OneShotPoolTest, APooledObjectTheGameDestroysLeavesThePool) {
  AudioSource* s = AudioSource::PlayClip2D(world(), Clip("Long"));
  world().Destroy(s->gameObject());
  Step();
  EXPECT_EQ(pool().size(), 0);
  AudioSource* next = AudioSource::PlayClip2D(world(), Clip("Beep"));
  ASSERT_NE(next, nullptr);
  EXPECT_TRUE(next->isPlaying());
  EXPECT_EQ(pool().size(), 1);
}

// The journal is filled from a ring as it is read: what it shows must not depend on when.
TEST_F(OneShotPoolTest, TheJournalKeepsTheLastStartsInOrderHoweverOftenItIsRead) {
  const char* clips[] = {"Beep", "Long", "Whoosh", "Loop"};
  const std::size_t cap = AudioSystem::kJournalCapacity;
  const auto play = [&](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      AudioSource* s = AudioSource::PlayClip2D(world(), Clip(clips[i % 4]), 1, "TempAudio");
      ASSERT_NE(s, nullptr);
      s->Stop();
    }
  };
  play(0, 10);
  ASSERT_EQ(audio().journal().size(), 10u);
  EXPECT_EQ(audio().journal()[9].clip, "Long");
  play(10, cap + 3);  // wraps the ring past the reads so far
  ASSERT_EQ(audio().journal().size(), cap);
  EXPECT_EQ(audio().journal().front().clip, clips[3]);  // the first three were dropped
  EXPECT_EQ(audio().journal().back().clip, clips[(cap + 2) % 4]);
  play(cap + 3, 3 * cap + 1);  // more than a whole ring between two reads
  ASSERT_EQ(audio().journal().size(), cap);
  EXPECT_EQ(audio().journal().front().clip, clips[(2 * cap + 1) % 4]);
  EXPECT_EQ(audio().journal()[1].clip, clips[(2 * cap + 2) % 4]);
  EXPECT_EQ(audio().playCount(), 3 * cap + 1);

  audio().ClearJournal();
  EXPECT_TRUE(audio().journal().empty());
  play(0, 2);
  ASSERT_EQ(audio().journal().size(), 2u);
  EXPECT_EQ(audio().journal()[0].clip, "Beep");
  EXPECT_EQ(audio().journal()[1].clip, "Long");
}

}  // namespace
}  // namespace eng
