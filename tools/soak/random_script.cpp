#include "tools/soak/random_script.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

namespace soak {
namespace {

// splitmix64: fixed output for a seed on every platform and library, unlike the standard
// distributions.
class Draw {
 public:
  explicit Draw(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
  double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }

 private:
  std::uint64_t state_;
};

// The controls and the joystick keys, and a few keys the game has no use for. A key drawn goes
// down, and comes up when it is drawn again. The hero menu's key is not among them: it opens a
// menu that holds the game paused, and the closers open it on a slow beat of their own.
constexpr std::array<std::string_view, 18> kKeys{
    "W", "A", "S", "D",         "Space", "E",      "Q",      "J", "R",
    "C", "V", "G", "LeftShift", "F1",    "Alpha1", "Alpha5", "B", "N"};

// Keys a player holds only briefly, let go a short while after they go down whatever the stream
// draws meanwhile. Focus slows the game to a fifth while it is held; left down until drawn again
// it would be held half the run.
struct ShortHold {
  std::string_view key;
  double least;
  double most;
};
constexpr std::array<ShortHold, 1> kShortHolds{{{"LeftShift", 0.2, 1.5}}};

const ShortHold* ShortHoldOf(std::string_view key) {
  for (const ShortHold& hold : kShortHolds) {
    if (hold.key == key) return &hold;
  }
  return nullptr;
}

constexpr int kFingers = 2;

// Lines are kept with their times and written in time order, so that the answers the closers
// add fall in among the random stream where they are due.
class Writer {
 public:
  void Line(double at, const char* format, auto... args) {
    char head[32];
    std::snprintf(head, sizeof head, "at %.3f ", at);
    char body[96];
    std::snprintf(body, sizeof body, format, args...);
    lines_.push_back({at, std::string(head) + body + "\n"});
  }
  // A key pressed and let go a frame or more later, as a player taps it.
  void Tap(double at, std::string_view key) {
    Line(at, "key down %.*s", static_cast<int>(key.size()), key.data());
    Line(at + kTapSeconds, "key up %.*s", static_cast<int>(key.size()), key.data());
  }
  std::string Text(std::string head) {
    std::stable_sort(lines_.begin(), lines_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& line : lines_) head += line.second;
    return head;
  }

  static constexpr double kTapSeconds = 0.1;

 private:
  std::vector<std::pair<double, std::string>> lines_;
};

// What holds the game paused, opened and closed again: the hero menu, opened with M on a slow
// beat and closed with Escape a few seconds later; and on a steady beat Escape (the menu or the
// settings panel, which a touch can open too) and then Return, the main answer of the panels
// that come up in play (the death panel's Restart, a mission result's Next). A paused game counts
// no game time, and each close of the menu or the settings is followed by an advert, so the menu
// comes seldom, and without the closers one press could stand the rest of the run still. They
// draw from a stream of their own, apart from the random one.
class Closers {
 public:
  static constexpr double kMenuBeatLeast = 60;
  static constexpr double kMenuBeatMost = 120;
  static constexpr double kMenuLeastOpen = 0.5;
  static constexpr double kMenuMostOpen = 3;
  static constexpr double kBeatLeast = 4;
  static constexpr double kBeatMost = 8;
  static constexpr double kReturnAfterEscape = 0.3;

  Closers(std::uint64_t seed, double start, double end)
      : draw_(seed ^ 0x5bd1e995c0ffee11ull), end_(end), nextBeat_(start), nextMenu_(start) {
    nextBeat_ += draw_.Between(kBeatLeast, kBeatMost);
    nextMenu_ += draw_.Between(kMenuBeatLeast, kMenuBeatMost);
  }
  // The beats due up to now.
  void Until(Writer& out, double now) {
    for (; nextMenu_ <= now; nextMenu_ += draw_.Between(kMenuBeatLeast, kMenuBeatMost)) {
      const double close =
          nextMenu_ + Writer::kTapSeconds + draw_.Between(kMenuLeastOpen, kMenuMostOpen);
      if (close + Writer::kTapSeconds >= end_) continue;
      out.Tap(nextMenu_, "M");
      Escape(out, close);
    }
    for (; nextBeat_ <= now; nextBeat_ += draw_.Between(kBeatLeast, kBeatMost)) {
      Escape(out, nextBeat_);
      const double answer = nextBeat_ + kReturnAfterEscape;
      if (answer + Writer::kTapSeconds < end_) out.Tap(answer, "Return");
    }
  }

 private:
  // A close that would overlap another one is left out: one is enough, and a key is not pressed
  // while it is down.
  void Escape(Writer& out, double at) {
    if (at + Writer::kTapSeconds >= end_) return;
    for (double other : escapes_) {
      if (std::abs(at - other) < 2 * Writer::kTapSeconds) return;
    }
    escapes_.push_back(at);
    out.Tap(at, "Escape");
  }
  Draw draw_;
  double end_;
  double nextBeat_;
  double nextMenu_;
  std::vector<double> escapes_;
};

}  // namespace

std::string RandomScript(const ScriptSpec& spec) {
  Draw draw(spec.seed);
  Writer out;
  std::set<std::string_view> held;
  std::map<std::string_view, double> shortUntil;  // when each short-held key comes up
  std::array<bool, kFingers> down{};
  std::array<std::array<int, 2>, kFingers> at{};
  const double end = spec.seconds - 0.5;
  Closers closers(spec.seed, spec.start, end);
  for (double t = spec.start; t < end; t += draw.Between(0.02, 0.35)) {
    closers.Until(out, t);
    const int kind = draw.Below(10);
    if (kind < 5) {
      const std::string_view key = kKeys[static_cast<std::size_t>(draw.Below(kKeys.size()))];
      if (const ShortHold* hold = ShortHoldOf(key)) {
        // Drawn while still down from its last press: left as it is.
        double& upAt = shortUntil[key];
        if (t > upAt) {
          upAt = std::min(t + draw.Between(hold->least, hold->most), end);
          out.Line(t, "key down %.*s", static_cast<int>(key.size()), key.data());
          out.Line(upAt, "key up %.*s", static_cast<int>(key.size()), key.data());
        }
        continue;
      }
      const bool press = !held.contains(key);
      out.Line(t, "key %s %.*s", press ? "down" : "up", static_cast<int>(key.size()), key.data());
      if (press) {
        held.insert(key);
      } else {
        held.erase(key);
      }
    } else if (kind < 8) {
      const int finger = draw.Below(kFingers);
      const int x = draw.Below(spec.width);
      const int y = draw.Below(spec.height);
      auto& f = at[static_cast<std::size_t>(finger)];
      bool& isDown = down[static_cast<std::size_t>(finger)];
      const char* what = !isDown ? "down" : (draw.Below(4) == 0 ? "up" : "move");
      // A lift lands where the finger is; a move goes anywhere.
      const int ux = what[0] == 'u' ? f[0] : x;
      const int uy = what[0] == 'u' ? f[1] : y;
      out.Line(t, "touch %s %d %d %d", what, finger, ux, uy);
      isDown = what[0] != 'u';
      f = {ux, uy};
    } else if (draw.Below(5) == 0) {
      out.Line(t, "axis move clear");
    } else {
      out.Line(t, "axis move %.3f %.3f", draw.Between(-1, 1), draw.Between(-1, 1));
    }
  }
  for (std::string_view key : held) {
    out.Line(end, "key up %.*s", static_cast<int>(key.size()), key.data());
  }
  for (int finger = 0; finger < kFingers; ++finger) {
    const auto& f = at[static_cast<std::size_t>(finger)];
    if (down[static_cast<std::size_t>(finger)]) {
      out.Line(end, "touch up %d %d %d", finger, f[0], f[1]);
    }
  }
  out.Line(end, "axis move clear");
  // The run ends with its input: a game left paused behind a panel counts no game time, and would
  // otherwise stand still until the program gave up waiting for it.
  out.Line(spec.seconds, "quit");
  return out.Text("# random input, seed " + std::to_string(spec.seed) + "\n");
}

}  // namespace soak
