/*
 * Plays a short voice through SDL's dummy driver until the device thread has used it up, then asks
 * for an unknown driver and expects no device and an error that mentions audio. The driver is
 * chosen through the environment, so an AudioDriver must exist before Open is called.
 */
#include "app/sdl_audio_device.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace app {
namespace {

class AudioDriver {
 public:
  explicit AudioDriver(const char* name) {
    // Copied into a string because the setenv below may invalidate the pointer getenv returned.
    if (const char* v = std::getenv("SDL_AUDIODRIVER")) saved_ = v;
    setenv("SDL_AUDIODRIVER", name, 1);
  }
  ~AudioDriver() {
    saved_ ? setenv("SDL_AUDIODRIVER", saved_->c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
  }

 private:
  std::optional<std::string> saved_;
};

TEST(SdlAudioDevice, TheDevicePullsTheMixersSamples) {
  AudioDriver dummy("dummy");  // a device that plays into nothing, on its own thread like a card
  auto mixer = std::make_shared<eng::AudioMixer>();
  std::string error;
  std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open(mixer, error);
  ASSERT_TRUE(device) << error;
  eng::VoiceStart beep;
  beep.length = 0.05f;
  mixer->StartVoice(1, beep);
  EXPECT_EQ(mixer->activeVoiceCount(), 1);
  // The voice ends only as the device thread mixes its samples.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // The voice lasts 0.05 s; the 3 s limit makes a stalled device fail the check below instead of
  // hanging.
  while (mixer->activeVoiceCount() > 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(mixer->activeVoiceCount(), 0);
}

TEST(SdlAudioDevice, NoDeviceIsAClearErrorNotACrash) {
  AudioDriver none("no-such-driver");
  std::string error;
  EXPECT_FALSE(SdlAudioDevice::Open(std::make_shared<eng::AudioMixer>(), error));
  EXPECT_NE(error.find("audio"), std::string::npos) << error;
}

}  // namespace
}  // namespace app
