#pragma once
// Variables that read through a property of the tree's agent rather than holding a value: the
// enemy's current target, its transform, where it woke. The game registers each property once for
// its component type; a graph declares a variable with "property" to use one, and a property of a
// base type serves every derived agent.
#include <functional>
#include <string>
#include <string_view>

#include "engine/bt/bt_value.h"

namespace eng {
class Component;
}

namespace eng::bt {

struct AgentProperty {
  std::string agentType;  // full name of the component type that has it
  std::string name;
  VarType type;
  std::function<Value(const Component& agent)> get;
  std::function<void(Component& agent, const Value& value)> set;  // empty: read-only
};

class AgentProperties {
 public:
  static void Add(AgentProperty property);
  // The property of that name on the agent type or the nearest of its bases; nullptr if none.
  static const AgentProperty* Find(const TypeInfo& agent, std::string_view name);
};

}  // namespace eng::bt
