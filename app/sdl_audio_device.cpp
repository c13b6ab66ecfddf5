/*
 * Plays a mixer's output through SDL, which asks for sound by calling Callback with a buffer to
 * fill. Open acquires the audio subsystem and then the device, noting each in the object as it
 * succeeds, so that on failure the destructor releases just what was taken. The mixer must not be
 * null, and its Mix is called on SDL's audio thread.
 */
#include "app/sdl_audio_device.h"

#include <SDL.h>

#include <cstring>

namespace app {

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open(std::shared_ptr<eng::AudioMixer> mixer,
                                                     std::string& error) {
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice);
  d->mixer_ = std::move(mixer);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = std::string("cannot start SDL audio: ") + SDL_GetError();
    return nullptr;
  }
  d->subsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = d->mixer_->sampleRate();
  want.format = AUDIO_F32SYS;
  want.channels = eng::AudioMixer::kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioDevice::Callback;
  // SDL keeps this raw address; returning d moves the pointer, not the object, so it stays valid
  // until the destructor closes the device.
  want.userdata = d.get();
  SDL_AudioSpec have{};
  // No changes allowed: the mixer writes exactly this rate and layout.
  d->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (d->device_ == 0) {
    error = std::string("cannot open a sound device: ") + SDL_GetError();
    return nullptr;
  }
  SDL_PauseAudioDevice(d->device_, 0);
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  // Closing first stops the callback while mixer_ still exists, as members are destroyed after
  // this body.
  if (device_ != 0) SDL_CloseAudioDevice(device_);
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioDevice::Callback(void* self, unsigned char* stream, int bytes) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  const int frames = bytes / static_cast<int>(sizeof(float) * eng::AudioMixer::kChannels);
  // The buffer is SDL's, aligned for the float format it was opened with.
  float* out = reinterpret_cast<float*>(stream);
  device->mixer_->Mix(out, frames);
  const int used = frames * static_cast<int>(sizeof(float)) * eng::AudioMixer::kChannels;
  // Bytes left over after the last whole frame are silenced, since Mix is not asked to fill them.
  if (used < bytes) std::memset(stream + used, 0, static_cast<std::size_t>(bytes - used));
}

}  // namespace app
