#pragma once
// The sound card, fed by the engine's mixer: SDL pulls samples on its own thread and the mixer
// fills them. When no device opens (no sound server, ALSA refusing), the game carries on silent:
// the caller keeps the null output and says so once.
#include <memory>
#include <string>

#include "engine/audio/audio_mixer.h"

namespace app {

class SdlAudioDevice {
 public:
  // Starts SDL's audio and opens the default device as stereo float at the mixer's rate; null
  // with the reason in error.
  static std::unique_ptr<SdlAudioDevice> Open(std::shared_ptr<eng::AudioMixer> mixer,
                                              std::string& error);
  // Closes the device first, so no callback can reach the mixer after it.
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  const std::shared_ptr<eng::AudioMixer>& mixer() const { return mixer_; }

 private:
  SdlAudioDevice() = default;
  static void Callback(void* self, unsigned char* stream, int bytes);

  std::shared_ptr<eng::AudioMixer> mixer_;
  unsigned device_ = 0;
  bool subsystem_ = false;
};

}  // namespace app
