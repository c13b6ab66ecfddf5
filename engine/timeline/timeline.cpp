/*
 * Loads timeline files into a world's data set and looks them up by name. SetDataDir empties the
 * set, then reads, parses and adds each file in turn; ParseTimeline checks the JSON strictly and
 * throws a DataError naming the file and the part at fault. The parsed result has its markers in
 * time order. The set owns its timelines, and Find only lends them out.
 */
#include "engine/timeline/timeline.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/data_folders.h"
#include "engine/data/json_file.h"

namespace eng {
namespace {

using nlohmann::json;

// The timelines of one data set.
struct LoadedTimeline {
  // The transparent std::less lets Find search with a string_view without building a string.
  // Timelines sit behind unique_ptr, so adding others does not move them.
  std::map<std::string, std::unique_ptr<Timeline>, std::less<>> byName;
};

LoadedTimeline& TimelinesOf(const World& world) { return world.data().Part<LoadedTimeline>(); }

const DataFolderRegistrar kTimelineFolder("timelines",
                                          [](World& world, const std::filesystem::path& dataDir,
                                             std::vector<std::string>* errors) {
                                            return Timelines::SetDataDir(world, dataDir, errors);
                                          });

// Checks and converts single JSON values for one timeline. Each failure throws through Fail, with
// where as the prefix that tells the author which file and timeline to open.
struct Reader {
  std::string where;

  [[noreturn]] void Fail(const std::string& what, const std::string& message) const {
    // Reads like: intro.json: timeline "Intro", marker 0: the marker lies after the duration. An
    // empty what leaves out the middle part.
    throw DataError(where + (what.empty() ? "" : ", " + what) + ": " + message);
  }

  // Unknown fields are refused because optional ones have defaults: a misspelled "marker" would
  // otherwise load as a timeline without markers.
  void Keys(const json& j, const std::string& what, std::initializer_list<const char*> allowed) {
    for (const auto& item : j.items()) {
      const std::string& key = item.key();
      if (std::find_if(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; }) ==
          allowed.end()) {
        Fail(what, "no field \"" + key + "\"");
      }
    }
  }

  float Time(const json& j, const std::string& what, const char* field) const {
    if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0) {
      Fail(what, std::string("\"") + field + "\" is a time in seconds, 0 or more, not " +
                     DescribeJson(j));
    }
    return j.get<float>();
  }

  std::string Text(const json& j, const std::string& what, const char* field) const {
    if (!j.is_string()) Fail(what, std::string("\"") + field + "\" must be a text");
    return j.get<std::string>();
  }

  OpArg Argument(const json& j, const std::string& what) const {
    // A marker without an argument also arrives here as null and gets the empty alternative.
    if (j.is_null()) return std::monostate{};
    if (j.is_boolean()) return j.get<bool>();
    // Integers are tested before numbers in general, as is_number accepts both: 3 becomes an int,
    // 3.0 a float.
    if (j.is_number_integer()) {
      const auto i = j.get<std::int64_t>();
      if (i < INT32_MIN || i > INT32_MAX) Fail(what, "the argument is out of range");
      return static_cast<int>(i);
    }
    if (j.is_number()) return j.get<float>();
    if (j.is_string()) return j.get<std::string>();
    Fail(what, "the argument is null, a number, true, false or a text, not " + DescribeJson(j));
  }
};

}  // namespace

bool ActivationTrack::ActiveAt(float time) const {
  for (const TimelineInterval& i : intervals) {
    // The end is left out, so [1, 2] is off at exactly 2, while [1, 2] followed by [2, 3] stays on
    // without a gap.
    if (time >= i.start && time < i.end) return true;
  }
  return false;
}

std::unique_ptr<Timeline> ParseTimeline(const json& j, const std::string& file) {
  auto t = std::make_unique<Timeline>();
  t->file = file;
  if (!j.is_object()) throw DataError(file + ": a timeline is an object, not " + JsonKind(j));
  // The name is checked before the Reader exists, because the Reader's prefix contains it.
  if (!j.contains("name") || !j["name"].is_string() || j["name"].get<std::string>().empty()) {
    throw DataError(file + ": the timeline has no \"name\"");
  }
  t->name = j["name"].get<std::string>();
  Reader r{file + ": timeline \"" + t->name + "\""};
  r.Keys(j, "", {"name", "duration", "activation", "markers"});
  if (!j.contains("duration")) r.Fail("", "no \"duration\"");
  t->duration = r.Time(j["duration"], "", "duration");
  // Stands in for absent lists. It must live as long as the references below, which may be bound
  // to it.
  const json none = json::array();
  // The contains test is required: operator[] on a const json must not be given a missing key.
  const json& tracks = j.contains("activation") ? j["activation"] : none;
  if (!tracks.is_array()) r.Fail("", "\"activation\" must be a list of tracks");
  for (std::size_t n = 0; n < tracks.size(); ++n) {
    const json& track = tracks[n];
    const std::string what = "activation track " + std::to_string(n);
    if (!track.is_object()) r.Fail(what, "a track is an object");
    r.Keys(track, what, {"object", "intervals"});
    ActivationTrack out;
    // A missing object becomes null and fails in Text, so a track has to name its object, even if
    // only as "".
    out.object = r.Text(track.value("object", json()), what, "object");
    const json& intervals = track.contains("intervals") ? track["intervals"] : none;
    if (!intervals.is_array() || intervals.empty()) {
      r.Fail(what, "\"intervals\" must list [start, end] pairs");
    }
    for (const json& i : intervals) {
      if (!i.is_array() || i.size() != 2) r.Fail(what, "an interval is [start, end]");
      TimelineInterval span{r.Time(i[0], what, "start"), r.Time(i[1], what, "end")};
      // Equal ends are refused too, since [2, 2] would hold no moment at all.
      if (!(span.end > span.start)) r.Fail(what, "an interval ends after it starts");
      // Only the start is held to the duration: with a duration of 6, [5, 8] is accepted and [7,
      // 8] is not.
      if (span.start > t->duration) r.Fail(what, "an interval starts after the duration");
      out.intervals.push_back(span);
    }
    t->activation.push_back(std::move(out));
  }
  const json& markers = j.contains("markers") ? j["markers"] : none;
  if (!markers.is_array()) r.Fail("", "\"markers\" must be a list");
  for (std::size_t n = 0; n < markers.size(); ++n) {
    const json& m = markers[n];
    const std::string what = "marker " + std::to_string(n);
    if (!m.is_object()) r.Fail(what, "a marker is an object");
    r.Keys(m, what, {"time", "object", "operation", "argument"});
    TimelineMarker out;
    // A missing time turns into null, which Time rejects with the same message as a wrong type.
    out.time = r.Time(m.value("time", json()), what, "time");
    if (out.time > t->duration) r.Fail(what, "the marker lies after the duration");
    // Unlike in a track, the object may be left out here, which means the player's own.
    out.object = m.contains("object") ? r.Text(m["object"], what, "object") : "";
    out.operation = r.Text(m.value("operation", json()), what, "operation");
    if (out.operation.empty()) r.Fail(what, "\"operation\" names the operation to call");
    out.argument = r.Argument(m.value("argument", json()), what);
    t->markers.push_back(std::move(out));
  }
  // Stable, so markers at the same time keep their file order: times 3, 1, 3 become 1, then the
  // first 3, then the second.
  std::stable_sort(
      t->markers.begin(), t->markers.end(),
      [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
  return t;
}

std::size_t Timelines::SetDataDir(World& world, const std::filesystem::path& dataDir,
                                  std::vector<std::string>* errors) {
  // Emptied before reading, so after a failure the old timelines are gone and the set holds what
  // loaded up to then.
  TimelinesOf(world).byName.clear();
  std::size_t count = 0;
  // Maps each name to the file it came from, for this load only. A duplicate is reported with both
  // files, and the first one stays.
  std::map<std::string, std::string> files;
  for (const DataFile& file : ListDataFiles(dataDir, "timelines")) {
    // Counted before parsing, so the result includes files that fail.
    ++count;
    try {
      std::unique_ptr<Timeline> t =
          ParseTimeline(ReadJsonFile(file.path, file.display), file.display);
      const auto [it, fresh] = files.emplace(t->name, file.display);
      if (!fresh) {
        throw DataError(file.display + ": timeline \"" + t->name + "\" is also in " + it->second);
      }
      Add(world, std::move(t));
    } catch (const DataError& e) {
      // Without an error list the first bad file ends the load; with one, its message is collected
      // and the remaining files are still read.
      if (!errors) throw;
      errors->push_back(e.what());
    }
  }
  return count;
}

void Timelines::Add(World& world, std::unique_ptr<Timeline> timeline) {
  std::string name = timeline->name;
  // Replacing a name destroys the earlier timeline, so a pointer Find gave out for it must not be
  // used afterwards.
  TimelinesOf(world).byName[std::move(name)] = std::move(timeline);
}

void Timelines::Reset(World& world) { TimelinesOf(world).byName.clear(); }

// The pointer is borrowed: it lasts until Reset, another SetDataDir or an Add under the same name.
// An unknown name gives null.
const Timeline* Timelines::Find(const World& world, std::string_view name) {
  const LoadedTimeline& loaded = TimelinesOf(world);
  const auto it = loaded.byName.find(name);
  return it == loaded.byName.end() ? nullptr : it->second.get();
}

}  // namespace eng
