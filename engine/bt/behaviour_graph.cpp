/*
 * Turns JSON graph files into checked graphs, and graphs into trees of nodes. ParseGraph reads the
 * name, agent type and variables, then builds the tree once without an owner, so that a bad node
 * stops the graph from loading. BehaviourGraph::Build later runs the same Builder with an owner,
 * which attaches the tasks to real components. Parsed graphs are kept by name in the world's data
 * set, where Graphs::Find looks them up. Errors travel as DataError, carrying the file, graph and
 * node path; SetDataDir either collects them or lets them through.
 */
#include "engine/bt/behaviour_graph.h"

#include <map>
#include <set>

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/bt/param_reader.h"
#include "engine/bt/task_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/data_error.h"
#include "engine/data/data_files.h"
#include "engine/data/data_folders.h"
#include "engine/data/json_file.h"

namespace eng::bt {
namespace {

using nlohmann::json;

// Every field some node may have. CheckKeys wants a field both here and in the node type's own
// list, so a new field has to be added in both places.
const std::set<std::string> kNodeKeys = {"type",   "name",    "children", "child",  "guard",
                                         "params", "weights", "times",    "recheck"};

// The state of one build, passed down the recursion. A null owner means a check build: tasks are
// created and their params read, but nothing is attached and no random source is set.
struct Builder {
  DataSet& data;
  const BehaviourGraph& graph;
  Blackboard& board;
  BehaviourTreeOwner* owner;
  std::vector<GraphClip>* clips;
  mutable bool guardAllowed = false;  // the node being built is a priority selector's child

  [[noreturn]] void Fail(const std::string& path, const std::string& message) const {
    throw DataError(graph.Where(path) + ": " + message);
  }

  // A step is the node's name if it has one, else its index among its siblings: the third child of
  // the root is "root/Chase" when named Chase and "root/2" when unnamed. A node that is no object
  // also gets its index, so Build can report it under a path.
  std::string Step(const json& node, const std::string& parent, int index) const {
    const auto name = node.find("name");
    const std::string part =
        name != node.end() && name->is_string() ? name->get<std::string>() : std::to_string(index);
    return parent.empty() ? part : parent + "/" + part;
  }

  void CheckKeys(const json& node, const std::string& path, std::set<std::string> allowed) const {
    if (guardAllowed) allowed.insert("guard");
    // The permission is used up here, by the node it was set for. Left on, it would let that
    // node's children, or the next guard, carry a "guard" as well. For this, each node's keys must
    // be checked before anything below it is built.
    guardAllowed = false;
    for (const auto& [key, value] : node.items()) {
      if (!kNodeKeys.count(key) || !allowed.count(key)) {
        Fail(path, "the node has no field \"" + key + "\"");
      }
    }
  }

  Component* AgentFor(const TypeInfo* type, const std::string& path) const {
    if (!owner) return nullptr;
    if (!type) return owner;
    GameObject& object = owner->gameObject();
    // The first component, in the object's order, whose type is or derives from the wanted one.
    // The check build returns before this, so an object lacking the component fails only when a
    // tree is built for it.
    for (int i = 0; i < object.componentCount(); ++i) {
      Component& c = object.GetComponentAt(i);
      if (c.Type() && c.Type()->IsA(*type)) return &c;
    }
    Fail(path, "the task works on a " + type->fullName + " and object \"" + object.name() +
                   "\" has none");
  }

  std::unique_ptr<Task> MakeTask(const json& node, const std::string& path, bool wantCondition,
                                 const TaskInfo*& infoOut) const {
    const std::string type = node["type"].get<std::string>();
    const TaskInfo* info = TaskRegistry::Find(type);
    if (!info) Fail(path, "unknown node type \"" + type + "\"");
    if (wantCondition && !info->condition) Fail(path, "a guard must be a condition, not " + type);
    // "recheck" is accepted on guards alone; the priority selector that holds the guard reads it,
    // not the task.
    if (wantCondition) {
      CheckKeys(node, path, {"type", "name", "params", "recheck"});
    } else {
      CheckKeys(node, path, {"type", "name", "params"});
    }
    std::unique_ptr<Task> task = info->create();
    if (owner) task->Attach(*owner, AgentFor(info->agent, path));
    static const json kNone;
    const auto params = node.find("params");
    ParamReader reader(data, params == node.end() ? kNone : *params, board, graph.Where(path),
                       clips);
    info->readParams(*task, reader);
    reader.Finish();
    infoOut = info;
    return task;
  }

  std::unique_ptr<ConditionNode> MakeGuard(const json& node, const std::string& path) const {
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      Fail(path, "a guard is a condition node with a \"type\"");
    }
    const TaskInfo* info = nullptr;
    std::unique_ptr<Task> task = MakeTask(node, path, true, info);
    // The cast is sound because MakeTask, asked for a condition, has already refused any task type
    // not registered as one.
    auto guard = std::make_unique<ConditionNode>(
        std::unique_ptr<ConditionTask>(static_cast<ConditionTask*>(task.release())));
    guard->path = path;
    return guard;
  }

  const json& Children(const json& node, const std::string& path) const {
    const auto it = node.find("children");
    if (it == node.end() || !it->is_array() || it->empty()) {
      Fail(path, "a " + node["type"].get<std::string>() + " needs a non-empty \"children\" list");
    }
    return *it;
  }

  const json& Child(const json& node, const std::string& path) const {
    const auto it = node.find("child");
    if (it == node.end() || !it->is_object()) {
      Fail(path, "a " + node["type"].get<std::string>() + " needs one \"child\" node");
    }
    return *it;
  }

  void AddChildren(Composite& composite, const json& list, const std::string& path) const {
    for (std::size_t i = 0; i < list.size(); ++i) {
      composite.children.push_back(Build(list[i], Step(list[i], path, static_cast<int>(i))));
    }
  }

  // Builds a node and, through recursion, all below it. The composite names are matched first and
  // any other type is looked up in the task registry, so a task registered as "Sequence" would
  // never be reached. guarded is true only for children of a priority selector, the one place
  // where "guard" is allowed.
  NodePtr Build(const json& node, const std::string& path, bool guarded = false) const {
    guardAllowed = guarded;
    if (!node.is_object()) Fail(path, "a node must be an object, not " + DescribeJson(node));
    const auto typeIt = node.find("type");
    if (typeIt == node.end() || !typeIt->is_string()) Fail(path, "the node has no \"type\"");
    const std::string type = typeIt->get<std::string>();
    NodePtr out;
    if (type == "Sequence") {
      CheckKeys(node, path, {"type", "name", "children"});
      auto n = std::make_unique<Sequence>();
      AddChildren(*n, Children(node, path), path);
      out = std::move(n);
    } else if (type == "PrioritySelector") {
      CheckKeys(node, path, {"type", "name", "children"});
      auto n = std::make_unique<PrioritySelector>();
      const json& list = Children(node, path);
      for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string childPath = Step(list[i], path, static_cast<int>(i));
        // Looked up only on objects; for anything else the end iterator stands for "no guard", and
        // the Build call below reports the bad child. A guard that is not an object skips the
        // "recheck" test and is reported by MakeGuard.
        const auto guard = list[i].is_object() ? list[i].find("guard") : list[i].end();
        bool recheck = true;
        if (guard != list[i].end() && guard->is_object() && guard->contains("recheck")) {
          const json& flag = (*guard)["recheck"];
          if (!flag.is_boolean()) Fail(childPath + "/guard", "\"recheck\" is true or false");
          recheck = flag.get<bool>();
        }
        // guards, recheck and children run in parallel: entry i of each belongs to child i. A
        // child without a guard therefore still gets a null guard and a recheck of true, or later
        // children would be paired with the wrong guard.
        n->guards.push_back(guard == list[i].end() ? nullptr
                                                   : MakeGuard(*guard, childPath + "/guard"));
        n->recheck.push_back(recheck);
        n->children.push_back(Build(list[i], childPath, true));
      }
      out = std::move(n);
    } else if (type == "RandomSelector") {
      CheckKeys(node, path, {"type", "name", "children"});
      auto n = std::make_unique<RandomSelector>();
      AddChildren(*n, Children(node, path), path);
      n->PrepareOrder();
      if (owner) n->rng = &owner->world().random();
      out = std::move(n);
    } else if (type == "WeightedSelector") {
      CheckKeys(node, path, {"type", "name", "children", "weights"});
      auto n = std::make_unique<WeightedSelector>();
      AddChildren(*n, Children(node, path), path);
      // Has to follow AddChildren, since the number of weights is compared with the children
      // already built.
      ReadWeights(node, path, *n);
      if (owner) n->rng = &owner->world().random();
      out = std::move(n);
    } else if (type == "Inverter" || type == "Repeat") {
      // Both types share this key list, so "times" gets through for an Inverter too and is refused
      // separately below.
      CheckKeys(node, path, {"type", "name", "child", "times"});
      std::unique_ptr<Composite> n;
      if (type == "Repeat") {
        auto r = std::make_unique<Repeat>();
        const auto times = node.find("times");
        if (times != node.end()) {
          // The kind is tested before the value is read, so 2.5 or a text gives this message.
          // Reading 64 bits lets 3000000000 be seen as too large instead of wrapping when narrowed
          // to int.
          if (!times->is_number_integer() || times->get<std::int64_t>() < 0 ||
              times->get<std::int64_t>() > INT32_MAX) {
            Fail(path, "\"times\" is a whole number, 0 or more (0: for ever), not " +
                           DescribeJson(*times));
          }
          r->times = static_cast<int>(times->get<std::int64_t>());
        }
        n = std::move(r);
      } else {
        if (node.contains("times")) Fail(path, "the node has no field \"times\"");
        n = std::make_unique<Inverter>();
      }
      const json& child = Child(node, path);
      n->children.push_back(Build(child, Step(child, path, 0)));
      out = std::move(n);
    } else {
      const TaskInfo* info = nullptr;
      std::unique_ptr<Task> task = MakeTask(node, path, false, info);
      if (info->condition) {
        out = std::make_unique<ConditionNode>(
            std::unique_ptr<ConditionTask>(static_cast<ConditionTask*>(task.release())));
      } else {
        out = std::make_unique<ActionNode>(
            std::unique_ptr<ActionTask>(static_cast<ActionTask*>(task.release())));
      }
    }
    out->path = path;
    return out;
  }

  void ReadWeights(const json& node, const std::string& path, WeightedSelector& n) const {
    const auto it = node.find("weights");
    if (it == node.end() || !it->is_array() || it->size() != n.children.size()) {
      Fail(path, "\"weights\" must list one number per child");
    }
    float total = 0;
    for (const json& w : *it) {
      if (!w.is_number() || w.get<double>() < 0 || !std::isfinite(w.get<double>())) {
        Fail(path, "a weight is a number, 0 or more, not " + DescribeJson(w));
      }
      n.weights.push_back(w.get<float>());
      total += n.weights.back();
    }
    // Single weights may be 0, which suits a child that is switched off: 0, 2, 0 passes with a
    // total of 2, while 0, 0, 0 fails.
    if (!(total > 0)) Fail(path, "the weights are all 0: no child could ever run");
  }
};

// The graphs of one data set.
struct LoadedBehaviourGraph {
  // std::less<> lets Find search with a string_view without making a string. The graphs sit behind
  // unique_ptr, so adding one does not move the others.
  std::map<std::string, std::unique_ptr<BehaviourGraph>, std::less<>> byName;
};

LoadedBehaviourGraph& GraphsOf(const World& world) {
  return world.data().Part<LoadedBehaviourGraph>();
}

const DataFolderRegistrar kGraphFolder("graphs",
                                       [](World& world, const std::filesystem::path& dataDir,
                                          std::vector<std::string>* errors) {
                                         return Graphs::SetDataDir(world, dataDir, errors);
                                       });

}  // namespace

// With a path the result reads like: a.json: graph "Guard", node "root/1". An empty path, used for
// faults of the graph as a whole, leaves the node part out.
std::string BehaviourGraph::Where(const std::string& nodePath) const {
  std::string out = file + ": graph \"" + name + "\"";
  if (!nodePath.empty()) out += ", node \"" + nodePath + "\"";
  return out;
}

void BehaviourGraph::Declare(Blackboard& board) const {
  // Clearing first means a board used for another graph can be declared again without keeping its
  // variables.
  board.Clear();
  for (const VariableDecl& v : variables) board.Declare(v.name, v.type, v.property);
}

NodePtr BehaviourGraph::Build(DataSet& data, Blackboard& board, BehaviourTreeOwner* owner,
                              std::vector<GraphClip>* outClips) const {
  Builder builder{data, *this, board, owner, outClips};
  return builder.Build(root, "root");
}

std::unique_ptr<BehaviourGraph> ParseGraph(DataSet& data, const json& j, const std::string& file) {
  auto graph = std::make_unique<BehaviourGraph>();
  graph->file = file;
  if (!j.is_object()) throw DataError(file + ": a graph is an object, not " + JsonKind(j));
  const auto name = j.find("name");
  // The name is read before the rest because Where puts it in every later message.
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) {
    throw DataError(file + ": the graph has no \"name\"");
  }
  graph->name = name->get<std::string>();
  for (const auto& [key, value] : j.items()) {
    if (key != "name" && key != "agent" && key != "variables" && key != "root") {
      throw DataError(graph->Where("") + ": the graph has no field \"" + key + "\"");
    }
  }
  const auto agent = j.find("agent");
  if (agent == j.end() || !agent->is_string()) {
    throw DataError(graph->Where("") + ": \"agent\" names the component type the graph runs on");
  }
  // Needed before the variables, whose "property" is looked up on this type.
  graph->agent = TypeRegistry::Find(agent->get<std::string>());
  if (!graph->agent || !graph->agent->IsA("Eng.Component")) {
    throw DataError(graph->Where("") + ": agent \"" + agent->get<std::string>() +
                    "\" is no registered component type");
  }
  const auto vars = j.find("variables");
  if (vars != j.end() && !vars->is_array()) {
    throw DataError(graph->Where("") + ": \"variables\" must be a list");
  }
  std::set<std::string> seen;
  // The conditional yields a copy of the list, or an empty one when there are no variables, and
  // the loop keeps that copy alive only while it runs. What a declaration keeps must be copied out
  // of v.
  for (const json& v : vars == j.end() ? json::array() : *vars) {
    if (!v.is_object() || !v.contains("name") || !v["name"].is_string() || !v.contains("type") ||
        !v["type"].is_string()) {
      throw DataError(graph->Where("") + ": a variable needs a \"name\" and a \"type\", not " +
                      DescribeJson(v));
    }
    VariableDecl decl;
    decl.name = v["name"].get<std::string>();
    const std::string where = graph->Where("") + ": variable \"" + decl.name + "\"";
    for (const auto& [key, value] : v.items()) {
      if (key != "name" && key != "type" && key != "property") {
        throw DataError(where + ": no field \"" + key + "\"");
      }
    }
    if (!seen.insert(decl.name).second) throw DataError(where + ": declared twice");
    if (!ParseVarType(v["type"].get<std::string>(), decl.type)) {
      throw DataError(where + ": unknown type \"" + v["type"].get<std::string>() +
                      "\" (bool, float, int, vec3, Eng.Transform, or a registered enum, "
                      "component or record)");
    }
    if (v.contains("property")) {
      if (!v["property"].is_string()) throw DataError(where + ": \"property\" must be a text");
      const std::string prop = v["property"].get<std::string>();
      decl.property = AgentProperties::Find(*graph->agent, prop);
      if (!decl.property) {
        throw DataError(where + ": " + graph->agent->fullName + " has no property \"" + prop +
                        "\"");
      }
      // Tested both ways, so a type that fits the other in one direction only is refused.
      if (!decl.property->type.Fits(decl.type) || !decl.type.Fits(decl.property->type)) {
        throw DataError(where + ": property \"" + prop + "\" is " + decl.property->type.name +
                        ", not " + decl.type.name);
      }
    }
    graph->variables.push_back(std::move(decl));
  }
  const auto root = j.find("root");
  if (root == j.end()) throw DataError(graph->Where("") + ": the graph has no \"root\" node");
  graph->root = *root;
  // The check: one build against the declarations, with no owner.
  Blackboard probe;
  graph->Declare(probe);
  // The tree is dropped at the end of this statement, before probe goes; the graph keeps only the
  // clips list it was given to fill.
  graph->Build(data, probe, nullptr, &graph->clips);
  return graph;
}

std::size_t Graphs::SetDataDir(World& world, const std::filesystem::path& dataDir,
                               std::vector<std::string>* errors) {
  // The old graphs go before any file is read, so pointers from an earlier Find are dead after
  // this call, even if it throws.
  GraphsOf(world).byName.clear();
  std::size_t count = 0;
  std::map<std::string, std::string> files;  // graph name -> first file
  for (const DataFile& file : ListDataFiles(dataDir, "graphs")) {
    ++count;
    try {
      std::unique_ptr<BehaviourGraph> graph =
          ParseGraph(world.data(), ReadJsonFile(file.path, file.display), file.display);
      // Only graphs that parsed are entered, so a broken file does not reserve its name. Of two
      // good files with one name, the first listed stays and the second is the error.
      const auto [it, fresh] = files.emplace(graph->name, file.display);
      if (!fresh) {
        throw DataError(file.display + ": graph \"" + graph->name + "\" is also in " + it->second);
      }
      Add(world, std::move(graph));
    } catch (const DataError& e) {
      // Without a list the first bad file ends the load, and graphs already added stay. With one,
      // loading goes on: three files, one of them bad, return 3 with one error and two graphs.
      if (!errors) throw;
      errors->push_back(e.what());
    }
  }
  return count;
}

void Graphs::Add(World& world, std::unique_ptr<BehaviourGraph> graph) {
  std::string name = graph->name;
  // Replaces and destroys any graph of the same name, so nothing may still be using the old one.
  GraphsOf(world).byName[std::move(name)] = std::move(graph);
}

void Graphs::Reset(World& world) { GraphsOf(world).byName.clear(); }

// The graph stays owned by the data set: the pointer holds until that name is added again, or
// until Reset or SetDataDir empties the map.
const BehaviourGraph* Graphs::Find(const World& world, std::string_view name) {
  const LoadedBehaviourGraph& loaded = GraphsOf(world);
  const auto it = loaded.byName.find(name);
  return it == loaded.byName.end() ? nullptr : it->second.get();
}

}  // namespace eng::bt
