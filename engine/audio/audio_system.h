#pragma once
// The sounds of one world: a fixed pool of voices for the playing sources, the listener they are
// heard from, the back end they go to, and a journal of everything that started (the last
// kJournalCapacity starts), which tests and soak runs read. It also keeps the pool of the objects
// that carry one-shot sounds (OneShotPool).
//
// It advances in the end-of-frame phase, after LateUpdate and the cameras: each voice's clip time
// moves by the frame's game time times its source's pitch, clips that ran out end, and every
// voice's volume and pan are worked out from where its source and the listener stand now. So a
// sound started during a frame counts that frame's time, and time scale 0 holds every clip.
//
// One per world: world.Service<AudioSystem>(). The window replaces the null back end with a
// mixer through SetOutput; what the journal records does not depend on the back end.
//
// Recording a start allocates nothing: starts go to a ring made when the system is, and the
// journal is brought up to date from it when it is read.
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/audio_output.h"
#include "engine/audio/audio_play_record.h"
#include "engine/audio/one_shot_pool.h"
#include "engine/core/system.h"

namespace eng {

class AudioClip;
class AudioListener;
class AudioSource;
class World;

class AudioSystem : public System {
 public:
  static constexpr int kMaxVoices = 128;
  static constexpr std::size_t kJournalCapacity = 4096;
  static constexpr float kMinDistance = 1;    // a 3D sound is at full volume this close
  static constexpr float kMaxDistance = 500;  // and silent beyond this

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The world's audio, or null when nothing has made it yet.
  static AudioSystem* For(const World& world);

  // Null means the null output. Voices already playing carry on on the new output from where
  // they are; the old output is told to stop them.
  void SetOutput(std::shared_ptr<AudioOutput> output);
  AudioOutput& output() const { return *output_; }

  // Oldest first.
  const std::deque<AudioPlayRecord>& journal() const;
  std::uint64_t playCount() const { return plays_; }  // every start, also those the journal dropped
  void ClearJournal();

  OneShotPool& oneShots() { return oneShots_; }
  const OneShotPool& oneShots() const { return oneShots_; }

  int voiceCount() const { return static_cast<int>(active_.size()); }
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.back(); }

  void EndOfFrame() override;

 private:
  friend class AudioSource;
  friend class AudioListener;

  struct Voice {
    AudioSource* source = nullptr;  // null: free
    VoiceId id = 0;
    SynthSound sound;
    float length = 1;
    float time = 0;
    float scale = 1;  // one-shot volume scale
    bool loop = false;
    bool paused = false;
    int activeSlot = -1;
    float sentGain = -1;
    float sentPan = 0;
    float sentPitch = 1;
  };

  bool Start(AudioSource& source, const AudioClip& clip, float scale, bool oneShot);
  void StopAll(AudioSource& source);
  void SetPaused(AudioSource& source, bool paused);
  void SetMainLoop(AudioSource& source, bool loop);
  float TimeOf(const AudioSource& source) const;
  void Release(int index);
  void Record(const AudioSource& source, const AudioClip& clip, float scale, bool oneShot);
  void Place(const Voice& voice, float& gain, float& pan) const;
  VoiceStart StartOf(const Voice& voice) const;
  void Refresh(Voice& voice);
  void AddListener(AudioListener& listener);
  void RemoveListener(AudioListener& listener);

  World& world_;
  OneShotPool oneShots_{world_};
  std::shared_ptr<AudioOutput> output_;
  std::vector<Voice> voices_;  // the pool, never resized
  std::vector<int> free_;
  std::vector<int> active_;
  std::vector<AudioListener*> listeners_;
  // Start number n is in slot n % kJournalCapacity of the ring.
  std::vector<AudioPlayRecord> ring_;
  mutable std::deque<AudioPlayRecord> journal_;
  mutable std::uint64_t journaled_ = 0;  // the starts the journal holds or dropped
  std::uint64_t plays_ = 0;
  VoiceId nextId_ = 1;
  bool warnedFull_ = false;
};

}  // namespace eng
