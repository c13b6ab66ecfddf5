/*
 * Turns script text into a list of events and plays them into the input state. Each line gets its
 * own LineParser, and the first error in any line ends ParseScript, so a result never holds both
 * events and an error. ScriptPlayer keeps one done flag beside each event. Apply, meant to be
 * called before each frame, sends the releases that have come due and then runs the due events
 * through Run; a tap or hold leaves a release behind for a later Apply.
 */
#include "app/input_script.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace app {
namespace {

// from_chars stops at the first character it can't use, so the end is compared too: "1.5x" would
// otherwise pass as 1.5.
bool ToDouble(const std::string& s, double& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

bool ToInt(const std::string& s, std::int64_t& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

// A cursor over the words of one line. Only the first error is kept, and reads after it still
// return something harmless, so a caller can read several fields in a row and check error once at
// the end.
struct LineParser {
  std::vector<std::string> words;
  std::size_t next = 0;
  std::string error;

  bool More() const { return next < words.size(); }
  std::string Word(const char* what) {
    if (!More()) {
      if (error.empty()) error = std::string("missing ") + what;
      return {};
    }
    return words[next++];
  }
  // A finite number within [lo, hi]; NaN, infinities and values the event cannot hold are
  // refused, since converting them would be meaningless.
  double Number(const char* what, double lo = -std::numeric_limits<float>::max(),
                double hi = std::numeric_limits<float>::max()) {
    const std::string w = Word(what);
    double v = 0;
    // Covers a word missing just now as well as an error from an earlier field; going on would
    // replace the first message with a less useful one.
    if (!error.empty()) return 0;
    if (!ToDouble(w, v) || !std::isfinite(v)) {
      error = std::string("bad ") + what + " '" + w + "'";
      return 0;
    }
    if (v < lo || v > hi) {
      error = std::string(what) + " '" + w + "' is out of range";
      return 0;
    }
    return v;
  }
};

// Fills the action and its fields from the words after the time or frame. Words left over are not
// looked at here; ParseScript refuses them.
bool ParseAction(LineParser& p, ScriptEvent& e) {
  const std::string verb = p.Word("action");
  auto upDown = [&](ScriptAction down, ScriptAction up) {
    const std::string dir = p.Word("down or up");
    // The comma expression stores the action and then yields true as the lambda's result.
    if (dir == "down") return e.action = down, true;
    if (dir == "up") return e.action = up, true;
    if (p.error.empty()) p.error = "expected down or up, got '" + dir + "'";
    return false;
  };
  if (verb == "key") {
    if (!upDown(ScriptAction::KeyDown, ScriptAction::KeyUp)) return false;
    const std::string name = p.Word("key name");
    auto key = eng::KeyFromName(name);
    // With the name missing, Word has already set the error and it is kept; otherwise the comma
    // expression sets one and yields false.
    if (!key) return p.error.empty() && (p.error = "unknown key '" + name + "'", false);
    e.key = *key;
  } else if (verb == "touch") {
    const std::string phase = p.Word("down, move or up");
    if (phase == "down")
      e.action = ScriptAction::TouchDown;
    else if (phase == "move")
      e.action = ScriptAction::TouchMove;
    else if (phase == "up")
      e.action = ScriptAction::TouchUp;
    else
      return p.error.empty() && (p.error = "expected down, move or up, got '" + phase + "'", false);
    // The bounds are those of int, because converting a double outside them to int is undefined.
    e.finger = static_cast<int>(
        p.Number("finger", std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    e.point.x = static_cast<float>(p.Number("x"));
    e.point.y = static_cast<float>(p.Number("y"));
  } else if (verb == "axis") {
    e.name = p.Word("axis name");
    // Looks at the next word without taking it, since anything but "clear" must still be there for
    // Number to read as the x value.
    if (p.More() && p.words[p.next] == "clear") {
      ++p.next;
      e.action = ScriptAction::AxisClear;
    } else {
      e.action = ScriptAction::Axis;
      e.point.x = static_cast<float>(p.Number("axis x"));
      e.point.y = static_cast<float>(p.Number("axis y"));
    }
  } else if (verb == "button") {
    if (!upDown(ScriptAction::ButtonDown, ScriptAction::ButtonUp)) return false;
    e.name = p.Word("control path");
  } else if (verb == "tap") {
    e.action = ScriptAction::Tap;
    e.name = p.Word("control path");
  } else if (verb == "hold") {
    e.action = ScriptAction::Hold;
    e.name = p.Word("control path");
    e.duration = p.Number("hold seconds");
    if (p.error.empty() && e.duration < 0) p.error = "hold seconds must not be negative";
  } else if (verb == "type") {
    e.action = ScriptAction::Type;
    // Takes all the remaining words, so a typed text never leaves any for the leftover check. Runs
    // of spaces were lost when the line was split and come back as one.
    e.name = p.Word("text");
    while (p.error.empty() && p.More()) e.name += " " + p.Word("text");
  } else if (verb == "pause") {
    e.action = ScriptAction::Pause;
  } else if (verb == "resume") {
    e.action = ScriptAction::Resume;
  } else if (verb == "quit") {
    e.action = ScriptAction::Quit;
  } else {
    if (p.error.empty()) p.error = "unknown action '" + verb + "'";
    return false;
  }
  return p.error.empty();
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text, const std::string& fileName) {
  ScriptParseResult result;
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Cut before the line is split into words, so a '#' ends typed text and control paths as well.
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    LineParser p;
    std::istringstream words(line);
    // Splitting on whitespace also drops the carriage return of a CRLF line, which getline leaves
    // at the end.
    for (std::string w; words >> w;) p.words.push_back(w);
    // Blank and comment-only lines make no event but have been counted, so the line numbers in
    // messages match the file.
    if (p.words.empty()) continue;

    ScriptEvent e;
    e.line = lineNo;
    const std::string when = p.Word("at or frame");
    if (when == "at") {
      e.time = p.Number("time");
      if (p.error.empty() && e.time < 0) p.error = "time must not be negative";
    } else if (when == "frame") {
      e.byFrame = true;
      const std::string w = p.Word("frame number");
      // Read as a whole integer, so "12.5" is a bad frame, not frame 12.
      if (p.error.empty() && (!ToInt(w, e.frame) || e.frame < 0)) p.error = "bad frame '" + w + "'";
    } else {
      p.error = "a line starts with 'at SECONDS' or 'frame N', not '" + when + "'";
    }
    if (p.error.empty()) ParseAction(p, e);
    // A line must be used up: "at 9 quit now" fails on "now".
    if (p.error.empty() && p.More()) p.error = "unexpected '" + p.words[p.next] + "'";
    if (!p.error.empty()) {
      result.error = fileName + ":" + std::to_string(lineNo) + ": " + p.error;
      // Drops the events of the good lines before this one, so a script with a mistake is never
      // half played.
      result.events.clear();
      return result;
    }
    result.events.push_back(std::move(e));
  }
  return result;
}

ScriptParseResult LoadScript(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, file.string() + ": cannot read the script"};
  std::ostringstream text;
  text << in.rdbuf();
  return ParseScript(text.str(), file.string());
}

// Members are initialised in the order the class declares them. events_ comes before done_ and
// remaining_, so both read the size of the list after it has been moved in.
ScriptPlayer::ScriptPlayer(std::vector<ScriptEvent> events, Hooks hooks)
    : events_(std::move(events)),
      done_(events_.size(), false),
      hooks_(std::move(hooks)),
      remaining_(events_.size()) {}

// Having run every event is not enough: a button still held by a tap or hold needs another Apply
// to let it go.
bool ScriptPlayer::Finished() const { return remaining_ == 0 && releases_.empty(); }

void ScriptPlayer::Apply(eng::InputState& input, std::int64_t frame, double time) {
  // Releases first: a tap's up lands on the frame after its down.
  for (std::size_t i = 0; i < releases_.size();) {
    const Release& r = releases_[i];
    // A frame of 0 or more means the release waits for that frame, and its time is not looked at.
    const bool due = r.frame >= 0 ? frame >= r.frame : time + 1e-9 >= r.time;
    if (due) {
      input.QueueUiButton(r.path, false);
      // Erased only after the path has been used, as r refers into the vector. The next release
      // slides into slot i, so i must not advance.
      releases_.erase(releases_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // The whole list is scanned because a script needn't be in time order. Events that come due in
  // the same call run in file order.
  for (std::size_t i = 0; i < events_.size(); ++i) {
    if (done_[i]) continue;
    const ScriptEvent& e = events_[i];
    // The small slack absorbs rounding in a summed clock: ten steps of 0.1 add up to
    // 0.9999999999999999, which still sets off an event at 1. Events whose moment was skipped run
    // late and are not lost.
    const bool due = e.byFrame ? frame >= e.frame : time + 1e-9 >= e.time;
    if (!due) continue;
    done_[i] = true;
    --remaining_;
    Run(e, input, frame, time);
  }
}

eng::Vec2 ScriptPlayer::TouchPoint(eng::Vec2 point) const {
  return hooks_.touchPoint ? hooks_.touchPoint(point) : point;
}

void ScriptPlayer::Run(const ScriptEvent& e, eng::InputState& input, std::int64_t frame,
                       double time) {
  switch (e.action) {
    case ScriptAction::KeyDown:
    case ScriptAction::KeyUp: {
      const bool down = e.action == ScriptAction::KeyDown;
      // With the hook set the input state is not touched here, so the hook has to pass the key on
      // itself.
      if (hooks_.key) {
        hooks_.key(input, e.key, down);
      } else if (down) {
        input.KeyDown(e.key);
      } else {
        input.KeyUp(e.key);
      }
      break;
    }
    case ScriptAction::TouchDown:
      input.TouchDown(e.finger, TouchPoint(e.point));
      break;
    case ScriptAction::TouchMove:
      input.TouchMove(e.finger, TouchPoint(e.point));
      break;
    case ScriptAction::TouchUp:
      input.TouchUp(e.finger, TouchPoint(e.point));
      break;
    case ScriptAction::Axis:
      input.SetVirtualAxis(e.name, e.point);
      break;
    case ScriptAction::AxisClear:
      input.ClearVirtualAxis(e.name);
      break;
    case ScriptAction::ButtonDown:
      input.QueueUiButton(e.name, true);
      break;
    case ScriptAction::ButtonUp:
      input.QueueUiButton(e.name, false);
      break;
    case ScriptAction::Tap:
      input.QueueUiButton(e.name, true);
      // A tap run on frame 120 is released by the first Apply with frame 121 or later. Down and up
      // in the same frame could go unseen.
      releases_.push_back({0, frame + 1, e.name});
      break;
    case ScriptAction::Hold:
      input.QueueUiButton(e.name, true);
      // Counted from when the hold really ran, not from its scripted time: a 1.5 second hold run
      // at 4.01 is released at 5.51. The -1 selects release by time.
      releases_.push_back({time + e.duration, -1, e.name});
      break;
    case ScriptAction::Type:
      if (hooks_.type) hooks_.type(e.name);
      break;
    case ScriptAction::Pause:
      if (hooks_.pause) hooks_.pause(true);
      break;
    case ScriptAction::Resume:
      if (hooks_.pause) hooks_.pause(false);
      break;
    case ScriptAction::Quit:
      if (hooks_.quit) hooks_.quit();
      break;
  }
}

}  // namespace app
