/*
 * Registers an agent and two tasks by name for tree tests, along with a "home" property read and
 * written through a downcast of the component. The probe reports its start, stop and pause as
 * lines in one journal shared by the whole process.
 */
#include "tests/engine/bt/bt_test_tasks.h"

#include "engine/bt/agent_properties.h"
#include "engine/bt/task_registry.h"

SF_REGISTER(eng::bt::test::Walker, "Test.Walker", SF_BASES(eng::Component));
SF_BT_TASK(eng::bt::test::Probe, "Test.Probe");
SF_BT_TASK(eng::bt::test::WalkerTask, "Test.WalkerTask");

namespace eng::bt::test {
namespace {

const bool kHomeProperty = [] {
  AgentProperty p;
  p.agentType = "Test.Walker";
  p.name = "home";
  p.type = {VarKind::Vec3, "vec3"};
  p.get = [](const Component& c) {
    Value v;
    v.v = static_cast<const Walker&>(c).home;
    return v;
  };
  p.set = [](Component& c, const Value& v) { static_cast<Walker&>(c).home = v.v; };
  AgentProperties::Add(std::move(p));
  return true;
}();

}  // namespace

std::vector<std::string>& Journal() {
  static std::vector<std::string> lines;
  return lines;
}

Probe* Probe::last = nullptr;

void Probe::OnExecute() {
  last = this;
  updates_ = 0;
  Journal().push_back(label + " start");
}

void Probe::OnUpdate() {
  seen.Set(elapsedTime());
  // The count is compared before it is raised, so ticks = 0 ends on the first update and ticks = 2
  // on the third. A negative value never ends the task here.
  if (ticks >= 0 && updates_++ >= ticks) EndAction(result);
}

void Probe::OnStop(bool interrupted) {
  Journal().push_back(label + (interrupted ? " interrupted" : " stop"));
}

void Probe::OnPause() { Journal().push_back(label + " pause"); }

void WalkerTask::OnExecute() {
  out.Set(agent().speed);
  EndAction(true);
}

}  // namespace eng::bt::test
