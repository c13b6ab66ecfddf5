#pragma once
// Behaviour graphs: data/graphs/**.json, one graph a file:
//
//   { "name": "StreetMob", "agent": "Game.EnemyBase",
//     "variables": [ {"name": "hit", "type": "bool"},
//                    {"name": "target", "type": "Game.Damageble", "property": "currentTarget"} ],
//     "root": { "type": "PrioritySelector", "children": [
//       { "guard": {"type": "Bt.CheckBool", "params": {...}}, "type": "EnemyTasks.Stagger", ... },
//       (a guard with "recheck": false decides only the entry: see PrioritySelector)
//       ... ] } }
//
// Every graph is loaded and checked when the data is installed, by building it once against its
// declared variables: unknown node types, bindings to undeclared variables or of the wrong type,
// misspelt parameters, tasks whose agent the graph's agent cannot carry, empty clip sets. Each
// owner builds its own tree from the same definition.
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bt/blackboard.h"
#include "engine/bt/bt_node.h"
#include "engine/bt/bt_param.h"

namespace eng {
class DataSet;
class World;
}  // namespace eng

namespace eng::bt {

class BehaviourTreeOwner;

struct VariableDecl {
  std::string name;
  VarType type;
  const AgentProperty* property = nullptr;
};

struct BehaviourGraph {
  std::string name;
  std::string file;  // as error lines show it
  const TypeInfo* agent = nullptr;
  std::vector<VariableDecl> variables;
  nlohmann::json root;
  std::vector<GraphClip> clips;  // every clip its tasks' parameters name, found by the check

  std::string Where(const std::string& nodePath) const;
  void Declare(Blackboard& board) const;
  // Builds a tree for owner (null: a check against the declarations alone), reading the
  // parameters against data (the owner's world's). Throws DataError. outClips, when given,
  // receives the clips the tasks' parameters name.
  NodePtr Build(DataSet& data, Blackboard& board, BehaviourTreeOwner* owner,
                std::vector<GraphClip>* outClips = nullptr) const;
};

// Parses and checks one graph file, reading its parameters against data.
std::unique_ptr<BehaviourGraph> ParseGraph(DataSet& data, const nlohmann::json& json,
                                           const std::string& file);

// The graphs of a world's data set (shared by the worlds of one run).
class Graphs {
 public:
  // Loads every graph below dataDir/graphs; see DataFolderLoader for errors.
  static std::size_t SetDataDir(World& world, const std::filesystem::path& dataDir,
                                std::vector<std::string>* errors = nullptr);
  // Adds a graph built in code (tests); replaces one of the same name.
  static void Add(World& world, std::unique_ptr<BehaviourGraph> graph);
  static void Reset(World& world);
  static const BehaviourGraph* Find(const World& world, std::string_view name);
};

}  // namespace eng::bt
