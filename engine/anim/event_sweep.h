#pragma once
// Which clip events one frame of playback passes over, in the order playback meets them. A frame
// may jump over several events, and a looping clip may wrap: the tail of one cycle fires, then
// the clip's end, then the head of the next. Playing backwards meets them in reverse.
#include <algorithm>
#include <cmath>
#include <span>

#include "engine/anim/clip_event.h"

namespace eng {

// A frame covers more cycles than this only at absurd speeds; the events of the cycles beyond it
// are skipped rather than firing thousands of calls in one frame.
inline constexpr int kMaxSweepCycles = 16;

struct EventSweep {
  float from = 0;  // the normalized time the frame starts at (within the current cycle)
  float to = 0;    // where it ends, not wrapped: 1.3 is 0.3 into the next cycle
  bool loop = false;
  bool includeFrom = false;  // the time was just set: events exactly at `from` fire too
  bool endPending = false;   // an end callback waits for the end of the clip
};

namespace detail {
inline int SweepCycle(float t) {
  const float f = std::floor(t);
  if (f >= kMaxSweepCycles) return kMaxSweepCycles;
  if (f <= -kMaxSweepCycles) return -kMaxSweepCycles;
  return static_cast<int>(f);
}
}  // namespace detail

// True when the frame crosses more cycles than are swept.
inline bool SweepIsTruncated(const EventSweep& s) {
  return s.loop && (s.to >= kMaxSweepCycles || s.to < 1 - kMaxSweepCycles);
}

// visit(const ClipEvent*) is called for each event passed, and with nullptr where the clip's end
// is reached while an end callback waits; it returns false to stop the sweep (the state was
// replaced or its player went away). events are sorted by time. Returns false when stopped.
template <class Visit>
bool SweepEvents(std::span<const ClipEvent> events, const EventSweep& s, Visit&& visit) {
  if (s.to >= s.from) {
    const int last = s.loop ? std::min(detail::SweepCycle(s.to), kMaxSweepCycles - 1) : 0;
    for (int n = 0; n <= last; ++n) {
      for (const ClipEvent& e : events) {
        const float t = static_cast<float>(n) + e.normalizedTime;
        if (t < s.from || (t == s.from && !s.includeFrom)) continue;
        if (t > s.to) break;
        if (!visit(&e)) return false;
      }
      if (n == 0 && s.endPending && s.to >= 1 && !visit(nullptr)) return false;
    }
    return true;
  }
  const int first = s.loop ? std::max(detail::SweepCycle(s.to), 1 - kMaxSweepCycles) : 0;
  for (int n = 0; n >= first; --n) {
    for (auto it = events.rbegin(); it != events.rend(); ++it) {
      const float t = static_cast<float>(n) + it->normalizedTime;
      if (t > s.from || (t == s.from && !s.includeFrom)) continue;
      if (t < s.to) break;
      if (!visit(&*it)) return false;
    }
    // A looping clip sitting exactly on 0 reached it last frame; its end is one cycle away.
    const bool reachesStart = s.to <= 0 && (!s.loop || s.from > 0);
    if (n == 0 && s.endPending && reachesStart && !visit(nullptr)) return false;
  }
  return true;
}

}  // namespace eng
