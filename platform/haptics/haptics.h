#pragma once
// The phone's vibration motor, done locally: every pulse the game asks for is recorded in order,
// in memory (the last kJournalCapacity pulses, for tests) and, once a path is set, as one JSON
// object per line in a file that is flushed after each line, so it can be read while the game
// runs. While disabled (a device without haptics) requests are ignored and nothing is recorded.
//
// The game uses its world's device, Haptics::Device(world); tests may make their own recorder.
// Pulses are stamped with the real time of the recorder's world (0 for one made without a world).
// Intensity and sharpness are clamped to 0..1 and durations to 0..kMaxDuration; values that are
// not numbers count as 0.
#include <array>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>

#include "platform/haptics/haptic_pulse.h"

namespace eng {
class World;
}

namespace platform {

class Haptics {
 public:
  static constexpr std::size_t kJournalCapacity = 4096;
  static constexpr float kMaxDuration = 60;

  Haptics() = default;
  explicit Haptics(eng::World& world) : world_(&world) {}
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  static Haptics& Device(eng::World& world);

  void PlayMedium();
  void PlayHeavy();
  void PlayTransient(float intensity, float sharpness);
  void PlayContinuous(float intensity, float sharpness, float durationSeconds);
  void Stop();

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }

  // Starts a new journal file at path (replacing what it held); an empty path closes the file.
  // False, with an error, when the file cannot be opened: pulses are then kept in memory only.
  bool SetJournalPath(const std::filesystem::path& path);
  const std::filesystem::path& journalPath() const { return path_; }

  // Oldest first.
  const std::deque<HapticPulse>& journal() const;
  std::uint64_t pulseCount() const { return sequence_; }
  void ClearJournal();

 private:
  void Record(HapticKind kind, float intensity, float sharpness, float duration);
  void WriteLine(const HapticPulse& pulse);
  double Now() const;

  const eng::World* world_ = nullptr;
  bool enabled_ = true;
  // Pulses land in a fixed ring, so a fight's pulses allocate nothing; the journal's copy is
  // brought up to date only when someone reads it.
  std::array<HapticPulse, kJournalCapacity> ring_{};
  std::uint64_t recorded_ = 0;
  mutable std::deque<HapticPulse> journal_;
  mutable std::uint64_t journaled_ = 0;
  std::uint64_t sequence_ = 0;
  std::filesystem::path path_;
  std::ofstream file_;
};

}  // namespace platform
