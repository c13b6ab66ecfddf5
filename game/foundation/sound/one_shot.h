#pragma once
// The short-lived sound objects the game's managers play: a 2D "TempAudio" object destroyed after
// its clip, and a pick from a list of clips with the world's generator.
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/vec3.h"

namespace game {

inline constexpr const char* kTempAudioName = "TempAudio";

// A uniformly random entry of clips, drawn with world's generator; null for an empty list.
eng::AudioClip* RandomClip(eng::World& world, const std::vector<eng::AudioClip*>& clips);

// Null without a clip (the audio layer warns).
eng::AudioSource* PlayTempAudio2D(eng::World& world, eng::AudioClip* clip, float volume);
eng::AudioSource* PlayTempAudioAt(eng::World& world, eng::AudioClip* clip,
                                  const eng::Vec3& position, float volume);

}  // namespace game
