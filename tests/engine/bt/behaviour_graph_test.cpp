/*
 * Checks that behaviour graphs written as JSON either parse or fail with one exact, readable line.
 * Short graph texts go through a helper that turns the outcome into a string, which a table of bad
 * graphs and a few exact cases compare. Further tests use a real world: one indexes a directory of
 * graph files, and two set up an owner whose graph cannot be used, either because the object lacks
 * a component or because no graph has the name.
 */
#include "engine/bt/behaviour_graph.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/bt/behaviour_tree_owner.h"
#include "engine/core/data_set.h"
#include "engine/data/data_error.h"
#include "engine/data/data_lint.h"
#include "tests/engine/bt/bt_test_tasks.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/world_fixture.h"

namespace eng::bt::test {
namespace {

using nlohmann::json;

// Gives the failure message as plain text, or a fixed marker on success, so good and bad graphs
// can be compared the same way. Only DataError is caught: a case whose text is not valid JSON
// escapes as the JSON library's own exception instead of passing for a graph error.
std::string ParseError(const std::string& text) {
  DataSet data;  // nothing is loaded: the graphs name no asset
  try {
    ParseGraph(data, json::parse(text), "data/graphs/g.json");
  } catch (const DataError& e) {
    return e.what();
  }
  return "(no error)";
}

// Joins raw text without escaping. The variables argument is the inside of the list, so an empty
// string gives an empty list and several variables need their own commas; root must be one
// complete JSON object.
std::string Graph(const std::string& variables, const std::string& root) {
  return R"({"name": "G", "agent": "Test.Walker", "variables": [)" + variables + R"(], "root": )" +
         root + "}";
}

TEST(BehaviourGraphTest, ABadGraphIsOneLineNamingFileGraphAndNode) {
  struct Case {
    const char* name;
    std::string graph;
    std::string error;
  };
  // A node that needs no parameters and parses as it stands, so in the cases that use it the only
  // fault is in the weights or the variables.
  const std::string probe = R"({"type": "Test.Probe"})";
  // Node paths in the expected text start at "root" and add one step per level: a child without a
  // name goes by its index, as in "root/0", a named one by its name, and a guard adds "guard", so
  // "root/a/guard" is the guard of child "a". Each error is a fragment, and most leave out the
  // file and graph part to keep the row on its own fault.
  const Case cases[] = {
      {"unknown node type", Graph("", R"({"type": "Sequence", "children": [{"type": "Nope"}]})"),
       "data/graphs/g.json: graph \"G\", node \"root/0\": unknown node type \"Nope\""},
      {"binding to an undeclared variable",
       Graph("", R"({"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}})"),
       "node \"root\": parameter \"variable\": bound to \"hit\", which the graph does not "
       "declare"},
      {"binding of the wrong type",
       Graph(R"({"name": "hit", "type": "float"})",
             R"({"type": "Bt.CheckBool", "params": {"variable": {"bind": "hit"}}})"),
       "parameter \"variable\": takes bool but \"hit\" is float"},
      {"a misspelt parameter", Graph("", R"({"type": "Bt.Wait", "params": {"waittime": 2}})"),
       "node \"root\": the task has no parameter \"waittime\""},
      {"an empty clip set", Graph("", R"({"type": "Test.WalkerTask", "params": {"clips": []}})"),
       "parameter \"clips\": the clip set is empty"},
      {"a given value for an object parameter",
       Graph("", R"({"type": "Bt.Wait", "params": {"waitTime": "long"}})"),
       "parameter \"waitTime\": takes a number, not \"long\""},
      {"a set task with nothing bound",
       Graph("", R"({"type": "Bt.SetBool", "params": {"value": true}})"),
       "parameter \"variable\": must be bound to a variable"},
      {"a guard that is an action", Graph("", R"({"type": "PrioritySelector", "children": [
           {"name": "a", "guard": {"type": "Bt.Wait"}, "type": "Test.Probe"}]})"),
       "node \"root/a/guard\": a guard must be a condition, not Bt.Wait"},
      {"a guard outside a priority selector",
       Graph("", R"({"type": "Sequence", "children": [{"guard": {"type": "Bt.Wait"},
           "type": "Test.Probe"}]})"),
       "node \"root/0\": the node has no field \"guard\""},
      {"weights that do not match the children",
       Graph("", R"({"type": "WeightedSelector", "weights": [1], "children": [)" + probe + "," +
                     probe + "]}"),
       "\"weights\" must list one number per child"},
      {"weights all 0",
       Graph("", R"({"type": "WeightedSelector", "weights": [0], "children": [)" + probe + "]}"),
       "the weights are all 0"},
      {"a composite without children", Graph("", R"({"type": "Sequence", "children": []})"),
       "node \"root\": a Sequence needs a non-empty \"children\" list"},
      {"an unknown variable type", Graph(R"({"name": "x", "type": "double"})", probe),
       "graph \"G\": variable \"x\": unknown type \"double\""},
      {"a variable declared twice",
       Graph(R"({"name": "x", "type": "bool"}, {"name": "x", "type": "float"})", probe),
       "variable \"x\": declared twice"},
      {"a property the agent lacks",
       Graph(R"({"name": "t", "type": "vec3", "property": "aim"})", probe),
       "variable \"t\": Test.Walker has no property \"aim\""},
      {"a property of another type",
       Graph(R"({"name": "t", "type": "float", "property": "home"})", probe),
       "variable \"t\": property \"home\" is vec3, not float"},
      {"an agent nobody registered",
       R"({"name": "G", "agent": "Game.Nobody", "root": {"type": "Test.Probe"}})",
       "graph \"G\": agent \"Game.Nobody\" is no registered component type"},
      {"a graph without a root", R"({"name": "G", "agent": "Test.Walker"})",
       "graph \"G\": the graph has no \"root\" node"},
      {"a recheck flag that is no flag",
       Graph("", R"({"type": "PrioritySelector", "children": [{"name": "a", "guard":
           {"type": "Bt.CheckBool", "recheck": 1}, "type": "Test.Probe"}]})"),
       "node \"root/a/guard\": \"recheck\" is true or false"},
      {"a negative repeat count",
       Graph("", R"({"type": "Repeat", "times": -1, "child": {"type": "Test.Probe"}})"),
       "node \"root\": \"times\" is a whole number, 0 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string error = ParseError(c.graph);
    // Searches for the fragment anywhere in the message and prints the whole message on a
    // mismatch; the trace above says which row it was.
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    // A list of errors stays readable only if each takes one line, even where the graph's own text
    // spans several.
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

TEST(BehaviourGraphTest, TheErrorLineIsExactAndAGoodGraphParses) {
  // Compares the whole line, which the table's fragments cannot do. The three variables are valid
  // (a plain one, one tied to an agent property and one of a component type), so the error must
  // come from "x", which is not among them.
  EXPECT_EQ(
      ParseError(Graph(R"({"name": "hit", "type": "bool"},
      {"name": "home", "type": "vec3", "property": "home"},
      {"name": "self", "type": "Eng.Transform"})",
                       R"({"type": "Bt.CheckFloat", "params": {"variable": {"bind": "x"}}})")),
      "data/graphs/g.json: graph \"G\", node \"root\": parameter \"variable\": bound to "
      "\"x\", which the graph does not declare");
  // The same task with "x" declared as a float parses, which shows that the missing declaration
  // was the cause above.
  EXPECT_EQ(ParseError(Graph(R"({"name": "x", "type": "float"})",
                             R"({"type": "Bt.CheckFloat", "params": {"variable": {"bind": "x"},
                                 "compare": "LessOrEqual", "value": 2}})")),
            "(no error)");
}

class GraphFilesTest : public eng::test::WorldFixture {};

TEST_F(GraphFilesTest, TheDataFolderListsEveryBadFileAndTheGoodOnesLoad) {
  eng::test::TempDataDir dir;
  // This file and twice.json both hold a graph named "G", because the helper always writes that
  // name; the clash is the second error expected below.
  dir.Write("graphs/good.json", Graph("", R"({"type": "Test.Probe"})"));
  dir.Write("graphs/bad.json", R"({"name": "Bad", "agent": "Test.Walker", "root": {"type": 3}})");
  dir.Write("graphs/twice.json", Graph("", R"({"type": "Test.Probe"})"));
  std::vector<std::string> errors;
  // The result is 3 although two of the files are bad, so it cannot be read as the number of
  // graphs that loaded.
  EXPECT_EQ(Graphs::SetDataDir(world(), dir.path(), &errors), 3u);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0], dir.Display("graphs/bad.json") +
                           ": graph \"Bad\", node \"root\": the node has no \"type\"");
  EXPECT_NE(errors[1].find("graph \"G\" is also in " + dir.Display("graphs/good.json")),
            std::string::npos)
      << errors[1];
  // The name clash does not cost the first graph its place: "G" can still be found.
  EXPECT_NE(Graphs::Find(world(), "G"), nullptr);
  // Without an error list the first bad file stops the start-up.
  EXPECT_THROW(Graphs::SetDataDir(world(), dir.path()), DataError);
  Graphs::Reset(world());
}

TEST_F(GraphFilesTest, AnOwnerWhoseObjectLacksATasksAgentIsABadObject) {
  auto graph =
      ParseGraph(world().data(), json::parse(Graph("", R"({"type": "Sequence", "children": [
      {"name": "walk", "type": "Test.WalkerTask"}]})")),
                 "data/graphs/g.json");
  // No Walker is added. The graph parses without an object, so the missing component can only show
  // once the owner is given the graph.
  GameObject& object = CreateObject("lonely");
  BehaviourTreeOwner& owner = object.AddComponent<BehaviourTreeOwner>();
  try {
    owner.SetGraph(*graph);
    // Reached only if nothing was thrown. FAIL records the failure and returns from the test
    // rather than throwing, so the handler below cannot swallow it.
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_STREQ(e.what(),
                 "data/graphs/g.json: graph \"G\", node \"root/walk\": the task works on a "
                 "Test.Walker and object \"lonely\" has none");
  }
}

TEST_F(GraphFilesTest, AnOwnerNamingAMissingGraphFailsWhenItWakes) {
  // Empties the world's graphs, so the lookup of "Nowhere" has nothing to find.
  Graphs::Reset(world());
  GameObject& object = CreateObject("mob");
  // The object is switched off before the owner is added, which leaves time to set the graph's
  // name. The owner then wakes at SetActive(true), inside the try block, where the error is
  // expected.
  object.SetActive(false);
  BehaviourTreeOwner& owner = object.AddComponent<BehaviourTreeOwner>();
  owner.graph = "Nowhere";
  try {
    object.SetActive(true);
    FAIL() << "no error";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("no graph \"Nowhere\""), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace eng::bt::test
