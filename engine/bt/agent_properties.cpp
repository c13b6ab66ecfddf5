/*
 * Keeps one program-wide list of agent properties; Add appends to it unless the type and name are
 * already taken, and Find searches it for an agent's type and then its bases.
 */
#include "engine/bt/agent_properties.h"

#include <deque>

#include "engine/core/log.h"
#include "engine/data/type_info.h"

namespace eng::bt {
namespace {

// A deque: graphs keep pointers to the properties they read.
std::deque<AgentProperty>& Registered() {
  static std::deque<AgentProperty> properties;
  return properties;
}

const AgentProperty* FindOn(const std::string& agentType, std::string_view name) {
  for (const AgentProperty& p : Registered()) {
    if (p.agentType == agentType && p.name == name) return &p;
  }
  return nullptr;
}

}  // namespace

void AgentProperties::Add(AgentProperty property) {
  if (FindOn(property.agentType, property.name)) {
    Log::Error("agent property " + property.agentType + "." + property.name +
               " registered twice; the first one stays");
    return;
  }
  Registered().push_back(std::move(property));
}

const AgentProperty* AgentProperties::Find(const TypeInfo& agent, std::string_view name) {
  if (const AgentProperty* p = FindOn(agent.fullName, name)) return p;
  // Depth first, in the order the bases are listed: the first base and all its ancestors are tried
  // before the second, so the type's own property hides an inherited one.
  for (const TypeInfo* base : agent.bases) {
    if (const AgentProperty* p = Find(*base, name)) return p;
  }
  return nullptr;
}

}  // namespace eng::bt
