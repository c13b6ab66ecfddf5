#include "engine/audio/one_shot_pool.h"

#include <algorithm>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"

namespace eng {
namespace {

void Remove(std::vector<AudioSource*>& list, const AudioSource& source) {
  const auto at = std::find(list.begin(), list.end(), &source);
  if (at != list.end()) list.erase(at);
}

}  // namespace

OneShotPool::OneShotPool(World& world) : world_(world) {
  busy_.reserve(kInitialRoom);
  idle_.reserve(kInitialRoom);
  parking_.reserve(kInitialRoom);
}

OneShotPool::~OneShotPool() {
  for (AudioSource* s : busy_) s->pool_ = nullptr;
  for (AudioSource* s : idle_) s->pool_ = nullptr;
}

AudioSource* OneShotPool::Play(AudioClip& clip, const Vec3& position, float volume,
                               float spatialBlend, std::string_view name) {
  AudioSource* taken = TakeIdle(name);
  if (!taken) taken = &Grow(name);
  AudioSource& s = *taken;
  GameObject& object = s.gameObject();
  // Only a different name is written, so a warm pool keeps its names' storage.
  if (object.name() != name) object.SetName(std::string(name));
  object.transform().SetPosition(position);
  object.SetActive(true);
  s.SetEnabled(true);
  // Whatever the last caller changed on the source does not carry over to this sound.
  s.clip_ = &clip;
  s.volume_ = volume;
  s.pitch_ = 1;
  s.loop_ = false;
  s.spatialBlend_ = spatialBlend;
  s.mute_ = false;
  s.oneShotBusy_ = true;
  busy_.push_back(&s);
  s.Play();
  if (s.voices_ > 0) return &s;
  Ended(s);  // no voice was free: the system warned, and the source is not the caller's
  return nullptr;
}

AudioSource* OneShotPool::TakeIdle(std::string_view name) {
  if (idle_.empty()) return nullptr;
  // One that already has the name, if any: a caller's long name is then never copied again.
  std::size_t pick = idle_.size() - 1;
  for (std::size_t i = idle_.size(); i-- > 0;) {
    if (idle_[i]->gameObject().name() == name) {
      pick = i;
      break;
    }
  }
  AudioSource* s = idle_[pick];
  idle_[pick] = idle_.back();
  idle_.pop_back();
  return s;
}

AudioSource& OneShotPool::Grow(std::string_view name) {
  GameObject& object = world_.CreateGameObject(std::string(name));
  AudioSource& s = object.AddComponent<AudioSource>();
  s.playOnAwake_ = false;  // reactivating a parked object must not replay its last clip
  s.pool_ = this;
  return s;
}

void OneShotPool::Ended(AudioSource& source) {
  if (!source.oneShotBusy_) return;
  source.oneShotBusy_ = false;
  Remove(busy_, source);
  idle_.push_back(&source);
  parking_.push_back(&source);
}

void OneShotPool::Forget(AudioSource& source) {
  Remove(busy_, source);
  Remove(idle_, source);
  Remove(parking_, source);
  source.pool_ = nullptr;
  source.oneShotBusy_ = false;
}

void OneShotPool::Park() {
  // Deactivating runs the source's OnDisable, which finds nothing left to stop.
  for (std::size_t i = 0; i < parking_.size(); ++i) {
    AudioSource& s = *parking_[i];
    if (!s.oneShotBusy_) s.gameObject().SetActive(false);
  }
  parking_.clear();
}

}  // namespace eng
