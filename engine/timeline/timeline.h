#pragma once
// Timelines: data/timelines/**.json, one a file. Activation tracks switch child objects of the
// player's object on over intervals (their enable hooks are how a timeline reaches code); markers
// call named operations, with at most one argument, when the playhead reaches them.
//
//   { "name": "Intro", "duration": 6,
//     "activation": [ {"object": "Shots/First", "intervals": [[0.5, 2], [4, 4.5]]} ],
//     "markers": [ {"time": 3, "object": "Hero", "operation": "TriggerAnim"} ] }
//
// An object path of "" is the player's own object.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/named_ops.h"

namespace eng {

class World;

struct TimelineInterval {
  float start = 0;
  float end = 0;  // the object is on in [start, end)
};

struct ActivationTrack {
  std::string object;
  std::vector<TimelineInterval> intervals;
  bool ActiveAt(float time) const;
};

struct TimelineMarker {
  float time = 0;
  std::string object;
  std::string operation;
  OpArg argument;
};

struct Timeline {
  std::string name;
  std::string file;
  float duration = 0;
  std::vector<ActivationTrack> activation;
  std::vector<TimelineMarker> markers;  // sorted by time, then file order
};

std::unique_ptr<Timeline> ParseTimeline(const nlohmann::json& json, const std::string& file);

// The timelines of a world's data set (shared by the worlds of one run).
class Timelines {
 public:
  static std::size_t SetDataDir(World& world, const std::filesystem::path& dataDir,
                                std::vector<std::string>* errors = nullptr);
  // Tests; replaces one of the same name.
  static void Add(World& world, std::unique_ptr<Timeline> timeline);
  static void Reset(World& world);
  static const Timeline* Find(const World& world, std::string_view name);
};

}  // namespace eng
