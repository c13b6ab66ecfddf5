#include "tools/soak/random_script.h"

#include <array>
#include <cstdio>
#include <set>
#include <string_view>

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

// The controls and the joystick keys, and a few keys the game has no use for. Escape stays out,
// so that a seed keeps the input it always had. M opens the hero menu, which holds the game paused;
// the script therefore ends with a quit, and the run stops with its input.
constexpr std::array<std::string_view, 19> kKeys{
    "W", "A", "S",         "D",  "Space",  "E",      "Q", "J", "R", "C",
    "V", "G", "LeftShift", "F1", "Alpha1", "Alpha5", "B", "N", "M"};
constexpr int kFingers = 2;

class Writer {
 public:
  void Line(double at, const char* format, auto... args) {
    char head[32];
    std::snprintf(head, sizeof head, "at %.3f ", at);
    char body[96];
    std::snprintf(body, sizeof body, format, args...);
    text_ += head;
    text_ += body;
    text_ += '\n';
  }
  std::string& text() { return text_; }

 private:
  std::string text_;
};

}  // namespace

std::string RandomScript(const ScriptSpec& spec) {
  Draw draw(spec.seed);
  Writer out;
  out.text() = "# random input, seed " + std::to_string(spec.seed) + "\n";
  std::set<std::string_view> held;
  std::array<bool, kFingers> down{};
  std::array<std::array<int, 2>, kFingers> at{};
  const double end = spec.seconds - 0.5;
  for (double t = spec.start; t < end; t += draw.Between(0.02, 0.35)) {
    const int kind = draw.Below(10);
    if (kind < 5) {
      const std::string_view key = kKeys[static_cast<std::size_t>(draw.Below(kKeys.size()))];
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
  return std::move(out.text());
}

}  // namespace soak
