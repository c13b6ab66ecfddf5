/*
 * Records vibration requests as data: the Play methods and Stop clamp their arguments and hand
 * them to Record, which stamps a pulse, puts it in the ring and, if a file is open, has WriteLine
 * append it. Two running counts, recorded_ and journaled_, tell journal() which ring entries its
 * deque still lacks.
 */
#include "platform/haptics/haptics.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace platform {
namespace {

// NaN fails every comparison and lands on 0.
float Clamped(float v, float hi) { return v >= 0 ? std::min(v, hi) : 0.0f; }

}  // namespace

Haptics& Haptics::Device(eng::World& world) { return world.Service<Haptics>(); }

double Haptics::Now() const { return world_ ? world_->clock().realtimeSinceStartup() : 0.0; }

void Haptics::PlayMedium() { Record(HapticKind::Medium, 0, 0, 0); }

void Haptics::PlayHeavy() { Record(HapticKind::Heavy, 0, 0, 0); }

void Haptics::PlayTransient(float intensity, float sharpness) {
  Record(HapticKind::Transient, Clamped(intensity, 1), Clamped(sharpness, 1), 0);
}

void Haptics::PlayContinuous(float intensity, float sharpness, float durationSeconds) {
  Record(HapticKind::Continuous, Clamped(intensity, 1), Clamped(sharpness, 1),
         Clamped(durationSeconds, kMaxDuration));
}

void Haptics::Stop() { Record(HapticKind::Stop, 0, 0, 0); }

// Const to the caller, yet it updates the mutable copy; the reference stays tied to that deque, so
// a later call or ClearJournal changes what it shows.
const std::deque<HapticPulse>& Haptics::journal() const {
  // Pulses older than the ring holds were overwritten: the journal drops them too.
  if (recorded_ - journaled_ > kJournalCapacity) {
    journal_.clear();
    // With 5000 recorded and none journaled, copying resumes at 5000 - 4096 = 904, the oldest
    // pulse still in the ring.
    journaled_ = recorded_ - kJournalCapacity;
  }
  for (; journaled_ < recorded_; ++journaled_) {
    if (journal_.size() >= kJournalCapacity) journal_.pop_front();
    journal_.push_back(ring_[static_cast<std::size_t>(journaled_ % kJournalCapacity)]);
  }
  return journal_;
}

// Both counts are reset together because their difference is what remains to copy; sequence_ is
// kept, so numbering and pulseCount() run on across a clear.
void Haptics::ClearJournal() {
  journal_.clear();
  recorded_ = 0;
  journaled_ = 0;
}

void Haptics::Record(HapticKind kind, float intensity, float sharpness, float duration) {
  // Leaving before sequence_ is raised means ignored requests make no gaps in the numbering.
  if (!enabled_) return;
  HapticPulse pulse;
  pulse.sequence = ++sequence_;
  pulse.time = Now();
  pulse.kind = kind;
  pulse.intensity = intensity;
  pulse.sharpness = sharpness;
  pulse.duration = duration;
  ring_[static_cast<std::size_t>(recorded_ % kJournalCapacity)] = pulse;
  ++recorded_;
  if (file_.is_open()) WriteLine(pulse);
}

bool Haptics::SetJournalPath(const std::filesystem::path& path) {
  if (file_.is_open()) file_.close();
  file_.clear();
  path_.clear();
  if (path.empty()) return true;
  file_.open(path, std::ios::out | std::ios::trunc);
  if (!file_.is_open()) {
    eng::Log::Error("Haptics: cannot write the journal to " + path.string() +
                    "; pulses are kept in memory only");
    file_.clear();
    return false;
  }
  path_ = path;
  return true;
}

void Haptics::WriteLine(const HapticPulse& pulse) {
  nlohmann::json line = {{"seq", pulse.sequence},
                         {"time", pulse.time},
                         {"kind", std::string(HapticKindName(pulse.kind))}};
  if (pulse.kind == HapticKind::Transient || pulse.kind == HapticKind::Continuous) {
    line["intensity"] = pulse.intensity;
    line["sharpness"] = pulse.sharpness;
  }
  if (pulse.kind == HapticKind::Continuous) line["duration"] = pulse.duration;
  file_ << line.dump() << '\n';
  file_.flush();
  // The flush above brings a failed write to light here, at the pulse that met it.
  if (!file_) {
    eng::Log::Error("Haptics: writing the journal to " + path_.string() +
                    " failed; the file is closed and pulses are kept in memory only");
    file_.close();
    file_.clear();
  }
}

}  // namespace platform
