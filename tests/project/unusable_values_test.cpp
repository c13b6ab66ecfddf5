// Values no game can use are refused when the data loads, with the owner and the field named,
// rather than passed on to code that would divide by them, index with them or wait for ever.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/data_set.h"
#include "engine/core/object.h"
#include "engine/data/data_error.h"
#include "engine/data/json_field_reader.h"
#include "engine/data/load_context.h"
#include "engine/data/type_registry.h"

namespace eng::test {
namespace {

// The load's error line; empty when the fields loaded.
std::string LoadFault(const std::string& type, const std::string& fields) {
  const TypeInfo* info = TypeRegistry::Find(type);
  if (!info || !info->create || !info->readFields) return "no loadable type " + type;
  std::unique_ptr<Object> object = info->create();
  DataSet data;  // nothing is loaded: the fields name no asset
  LoadContext ctx(data, "data/x.json", "object \"X\" component \"" + type + "\"");
  try {
    const nlohmann::json j = nlohmann::json::parse(fields);
    JsonFieldReader reader(j, ctx);
    info->readFields(*object, reader);
    reader.RejectUnknown();
  } catch (const DataError& e) {
    return e.what();
  }
  return "";
}

TEST(UnusableValues, AreRefusedAtLoadNamingTheField) {
  struct Case {
    const char* type;
    const char* fields;
    const char* says;  // empty: the fields load
  };
  const Case cases[] = {
      {"Eng.BoxCollider", R"({"size": [1, -0.5, 1]})", "field \"size\": must not be negative"},
      {"Eng.BoxCollider", R"({"size": [0, 0, 0]})", ""},
      {"Eng.SphereCollider", R"({"radius": -1})", "field \"radius\": must not be negative"},
      {"Eng.CapsuleCollider", R"({"radius": -0.1})", "field \"radius\": must not be negative"},
      {"Eng.CapsuleCollider", R"({"height": -2})", "field \"height\": must not be negative"},
      {"Eng.CharacterController", R"({"radius": -0.3})", "field \"radius\": must not be negative"},
      {"Eng.CharacterController", R"({"height": -1.8})", "field \"height\": must not be negative"},
      {"Eng.NavMeshAgent", R"({"height": -2})", "field \"height\": must not be negative"},
      {"Eng.NavMeshSurface", R"({"settings": {"agentHeight": -2}})",
       "field \"settings.agentHeight\": must not be negative"},
      {"Game.LevelExpConfig", R"({"levelExp": []})", "levelExp must list at least one level"},
      {"Game.LevelExpConfig", R"({"levelExp": [0, 100]})", ""},
      {"Game.Skill", R"({"coolDown": -5})", "field \"coolDown\": must not be negative"},
      {"Game.Gadget", R"({"coolDown": -1})", "field \"coolDown\": must not be negative"},
      {"Game.Gadget", R"({"levelConfigList": [{"cooldown": 3}, {"cooldown": -3}]})",
       "field \"levelConfigList[1].cooldown\": must not be negative"},
  };
  for (const Case& c : cases) {
    const std::string fault = LoadFault(c.type, c.fields);
    if (std::string(c.says).empty()) {
      EXPECT_EQ(fault, "") << c.type << " " << c.fields;
      continue;
    }
    EXPECT_NE(fault.find(c.says), std::string::npos) << c.type << " " << c.fields << ": " << fault;
    EXPECT_NE(fault.find("data/x.json: object \"X\""), std::string::npos) << fault;
  }
}

}  // namespace
}  // namespace eng::test
