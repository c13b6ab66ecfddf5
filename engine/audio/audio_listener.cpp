/*
 * Registers with the world's audio system on enable and leaves on disable or destruction; system_
 * is null while unregistered, so leaving twice does nothing.
 */
#include "engine/audio/audio_listener.h"

#include "engine/audio/audio_system.h"
#include "engine/core/world.h"

namespace eng {

SF_REGISTER(eng::AudioListener, "Eng.AudioListener", SF_BASES(eng::Component));

AudioListener::~AudioListener() {
  if (system_) system_->RemoveListener(*this);
}

void AudioListener::OnEnable() { world().Service<AudioSystem>().AddListener(*this); }

void AudioListener::OnDisable() {
  if (system_) system_->RemoveListener(*this);
}

}  // namespace eng
