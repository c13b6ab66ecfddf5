/*
 * Keeps the world's playing sounds in a fixed table of voices and tells the back end about them.
 * Start takes an index from free_ and adds it to active_; Release undoes both and updates the
 * source's counters. EndOfFrame moves each voice's time on by game time, ends or wraps it, and
 * sends gain, pan and pitch when they have changed. The time kept here decides when a sound ends,
 * not the back end, so voices can be handed to another output midway. Starts are also written to a
 * ring, from which the journal is filled when it is read.
 */
#include "engine/audio/audio_system.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/math/mathf.h"

namespace eng {
namespace {

// Below this a change of volume or pan is not worth a command to the back end.
constexpr float kSendTolerance = 1e-4f;

}  // namespace

AudioSystem::AudioSystem(World& world)
    : world_(world), output_(std::make_shared<NullAudioOutput>()), voices_(kMaxVoices) {
  free_.reserve(kMaxVoices);
  active_.reserve(kMaxVoices);
  ring_.reserve(kJournalCapacity);
  // Filled from high to low because slots are taken from the back: slot 0 is handed out first.
  for (int i = kMaxVoices - 1; i >= 0; --i) free_.push_back(i);
}

AudioSystem::~AudioSystem() {
  for (const int index : active_) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    output_->StopVoice(v.id);
    // Sources and listeners can outlive the system. With these links cleared, their destructors
    // and Stop calls do not reach into it.
    v.source->system_ = nullptr;
    v.source->mainVoice_ = -1;
    v.source->voices_ = 0;
    v.source->unpausedVoices_ = 0;
  }
  for (AudioListener* l : listeners_) l->system_ = nullptr;
}

AudioSystem* AudioSystem::For(const World& world) { return world.FindService<AudioSystem>(); }

// Moves the playing voices to another back end: stopped on the old one, then started on the new
// one under the same ids, at their current time and last sent gain, pan and pitch. Null means
// silence, so output_ is never null.
void AudioSystem::SetOutput(std::shared_ptr<AudioOutput> output) {
  if (!output) output = std::make_shared<NullAudioOutput>();
  if (output == output_) return;
  for (const int index : active_) output_->StopVoice(voices_[static_cast<std::size_t>(index)].id);
  output_ = std::move(output);
  for (const int index : active_) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    output_->StartVoice(v.id, StartOf(v));
    // VoiceStart cannot say paused, so the pause is sent after the start.
    if (v.paused) output_->SetVoicePaused(v.id, true);
  }
}

bool AudioSystem::Start(AudioSource& source, const AudioClip& clip, float scale, bool oneShot) {
  // Done before looking for a free voice, so a source that restarts its clip can reuse its own
  // slot when the table is full.
  if (!oneShot && source.mainVoice_ >= 0) Release(source.mainVoice_);
  if (free_.empty()) {
    if (!warnedFull_) {
      Log::Warning("AudioSystem: all " + std::to_string(kMaxVoices) + " voices are playing; \"" +
                   source.gameObject().name() + "\" is not heard");
      warnedFull_ = true;
    }
    return false;
  }
  const int index = free_.back();
  free_.pop_back();
  Voice& v = voices_[static_cast<std::size_t>(index)];
  v = Voice{};
  v.source = &source;
  v.id = nextId_++;
  // Id 0 means no voice, so it is skipped when the counter wraps.
  if (nextId_ == 0) nextId_ = 1;
  v.sound = clip.sound();
  v.length = clip.length();
  v.scale = scale >= 0 ? scale : 0;  // also turns a NaN into silence
  v.loop = !oneShot && source.loop_;
  // The voice remembers its place in active_, which lets Release remove it without a search.
  v.activeSlot = static_cast<int>(active_.size());
  active_.push_back(index);

  source.system_ = this;
  ++source.voices_;
  ++source.unpausedVoices_;
  if (!oneShot) source.mainVoice_ = index;

  // Writes straight into the sent values: StartOf passes them to the back end, and Refresh later
  // compares against them. They and sentPitch must be set before StartVoice.
  Place(v, v.sentGain, v.sentPan);
  v.sentPitch = source.EffectivePitch();
  output_->StartVoice(v.id, StartOf(v));
  Record(source, clip, v.scale, oneShot);
  return true;
}

void AudioSystem::Record(const AudioSource& source, const AudioClip& clip, float scale,
                         bool oneShot) {
  // A reused slot keeps its strings' storage, so names are copied without allocating.
  AudioPlayRecord& r = ring_.size() < kJournalCapacity
                           ? ring_.emplace_back()
                           : ring_[static_cast<std::size_t>(plays_ % kJournalCapacity)];
  // Counts all starts ever made, not the records held. The slot was chosen from the count before
  // this step, so once the ring is full each start overwrites the oldest record.
  ++plays_;
  r.clip = clip.name();
  r.object = source.gameObject().name();
  r.source = &source.gameObject();
  r.time = world_.clock().time();
  r.volume = source.EffectiveVolume() * scale;
  r.pitch = source.EffectivePitch();
  r.spatial = source.EffectiveSpatialBlend() > 0;
  r.oneShot = oneShot;
  r.loop = !oneShot && source.loop_;
  r.muted = source.mute_;
  r.position = source.transform().position();
}

const std::deque<AudioPlayRecord>& AudioSystem::journal() const {
  // Starts older than the ring holds were overwritten: the journal drops them, as it keeps only
  // the last kJournalCapacity.
  if (plays_ - journaled_ > kJournalCapacity) {
    // With a capacity of 4, 10 plays and 3 of them journaled, 7 are waiting but only the last 4
    // survive: the count jumps to 6 and plays 6 to 9 are copied.
    journal_.clear();
    journaled_ = plays_ - kJournalCapacity;
  }
  for (; journaled_ < plays_; ++journaled_) {
    if (journal_.size() >= kJournalCapacity) journal_.pop_front();
    journal_.push_back(ring_[static_cast<std::size_t>(journaled_ % kJournalCapacity)]);
  }
  return journal_;
}

void AudioSystem::ClearJournal() {
  journal_.clear();
  // Marks the starts so far as read; otherwise the next journal() would copy them from the ring
  // again.
  journaled_ = plays_;
}

void AudioSystem::Release(int index) {
  Voice& v = voices_[static_cast<std::size_t>(index)];
  // A voice without a source is already free; releasing it again would put its index on free_
  // twice.
  if (!v.source) return;
  output_->StopVoice(v.id);
  AudioSource& s = *v.source;
  if (s.mainVoice_ == index) s.mainVoice_ = -1;
  // A paused voice was already taken off this count by SetPaused.
  if (!v.paused) --s.unpausedVoices_;
  const bool silent = --s.voices_ == 0;
  if (silent) s.system_ = nullptr;  // a silent source keeps no tie to the system

  const int slot = v.activeSlot;
  const int last = active_.back();
  // The last entry fills the gap: releasing voice 2 from 5, 2, 8 leaves 5, 8, and voice 8 now has
  // slot 1. Releasing the last entry writes it onto itself before the pop. The order of active_
  // therefore changes, which loops that release voices must allow for.
  active_[static_cast<std::size_t>(slot)] = last;
  voices_[static_cast<std::size_t>(last)].activeSlot = slot;
  active_.pop_back();
  v = Voice{};
  free_.push_back(index);
  // Told last, when the slot is free again and the source's counters are settled. s refers to the
  // source itself, so it outlives the reset of v.
  if (silent && s.pool_) s.pool_->Ended(s);
}

void AudioSystem::StopAll(AudioSource& source) {
  // Runs backwards because Release moves the last entry into the gap, and that entry has already
  // been checked.
  for (std::size_t i = active_.size(); i-- > 0;) {
    if (voices_[static_cast<std::size_t>(active_[i])].source == &source) Release(active_[i]);
  }
}

void AudioSystem::SetPaused(AudioSource& source, bool paused) {
  for (const int index : active_) {
    Voice& v = voices_[static_cast<std::size_t>(index)];
    // Voices already in the wanted state are skipped, or unpausedVoices_ would be counted twice.
    if (v.source != &source || v.paused == paused) continue;
    v.paused = paused;
    source.unpausedVoices_ += paused ? -1 : 1;
    output_->SetVoicePaused(v.id, paused);
  }
}

void AudioSystem::SetMainLoop(AudioSource& source, bool loop) {
  if (source.mainVoice_ < 0) return;
  Voice& v = voices_[static_cast<std::size_t>(source.mainVoice_)];
  if (v.loop == loop) return;
  v.loop = loop;
  // The back end has no loop switch: the voice starts again from where it is.
  output_->StartVoice(v.id, StartOf(v));
  // The restarted voice comes up playing, so a pause has to be sent again.
  if (v.paused) output_->SetVoicePaused(v.id, true);
}

float AudioSystem::TimeOf(const AudioSource& source) const {
  if (source.mainVoice_ < 0) return 0;
  return voices_[static_cast<std::size_t>(source.mainVoice_)].time;
}

VoiceStart AudioSystem::StartOf(const Voice& v) const {
  VoiceStart start;
  start.sound = v.sound;
  start.length = v.length;
  start.loop = v.loop;
  start.pitch = v.sentPitch;
  start.offset = v.time;
  start.gain = v.sentGain;
  start.pan = v.sentPan;
  return start;
}

void AudioSystem::Place(const Voice& v, float& gain, float& pan) const {
  const AudioSource& s = *v.source;
  gain = s.mute_ ? 0.0f : s.EffectiveVolume() * v.scale;
  pan = 0;
  const float blend = s.EffectiveSpatialBlend();
  const AudioListener* l = listener();
  // A 2D source, or a world without a listener, keeps its plain volume and a centred pan.
  if (blend <= 0 || !l) return;
  const Vec3 offset = s.transform().position() - l->transform().position();
  const float distance = offset.Magnitude();
  float attenuation = 1;
  if (distance >= kMaxDistance) {
    attenuation = 0;
  } else if (distance > kMinDistance) {
    // Full volume up to kMinDistance, then falling with distance: twice as far gives 0.5. At
    // kMaxDistance it drops to 0.
    attenuation = kMinDistance / distance;
  }
  // The part of the direction that points to the listener's right: 1 straight right, -1 straight
  // left, 0 ahead or behind. Almost on top of the listener there is no usable direction, and
  // dividing could hit zero.
  const float side = distance > 1e-4f ? Vec3::Dot(offset / distance, l->transform().right()) : 0;
  // Blends the 2D and 3D levels: blend 0.5 with attenuation 0.5 gives 0.5 + 0.25 = 0.75 of the
  // volume.
  gain *= (1 - blend) + blend * attenuation;
  pan = Mathf::Clamp(blend * side, -1.0f, 1.0f);
}

void AudioSystem::Refresh(Voice& v) {
  float gain = 0;
  float pan = 0;
  Place(v, gain, pan);
  // Compared with what was last sent, not with the last frame, so a slow fade of tiny steps still
  // gets through once they add up.
  if (std::fabs(gain - v.sentGain) > kSendTolerance ||
      std::fabs(pan - v.sentPan) > kSendTolerance) {
    v.sentGain = gain;
    v.sentPan = pan;
    output_->SetVoiceGain(v.id, gain, pan);
  }
  const float pitch = v.source->EffectivePitch();
  if (pitch != v.sentPitch) {
    v.sentPitch = pitch;
    output_->SetVoicePitch(v.id, pitch);
  }
}

void AudioSystem::EndOfFrame() {
  const float dt = world_.clock().deltaTime();
  for (std::size_t i = 0; i < active_.size();) {
    const int index = active_[i];
    Voice& v = voices_[static_cast<std::size_t>(index)];
    if (!v.paused) v.time += dt * v.source->EffectivePitch();
    if (v.time >= v.length) {
      if (!v.loop) {
        // Hence no ++i here: the voice moved into slot i has not been advanced yet this frame.
        Release(index);  // the last active voice moves into slot i
        continue;
      }
      // Keeps the overshoot, so loops stay in time: 1.2 s into a 0.5 s clip becomes 0.2 s. It also
      // covers a frame longer than the clip.
      v.time = std::fmod(v.time, v.length);
    }
    Refresh(v);
    ++i;
  }
  // After the loop, so the pool has been told of the sources that fell silent this frame.
  oneShots_.Park();
}

void AudioSystem::AddListener(AudioListener& listener) {
  // A listener that is already registered is not added twice.
  if (listener.system_) return;
  listener.system_ = this;
  listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) {
  if (listener.system_ != this) return;
  listener.system_ = nullptr;
  std::erase(listeners_, &listener);
}

}  // namespace eng
