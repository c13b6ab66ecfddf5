/*
 * Keeps one process-wide list of task kinds, filled by the registrars that SF_BT_TASK places and
 * searched by name when a task is wanted.
 */
#include "engine/bt/task_registry.h"

#include <algorithm>
#include <deque>

#include "engine/core/log.h"

namespace eng::bt {
namespace {

std::deque<TaskInfo>& Registered() {
  // A deque does not move its elements on push_back, so pointers handed out by Find and All
  // survive later registrations; a vector would break them.
  static std::deque<TaskInfo> tasks;
  return tasks;
}

}  // namespace

void TaskRegistry::Add(TaskInfo info) {
  if (Find(info.name)) {
    Log::Error("behaviour task " + info.name + " registered twice; the first one stays");
    return;
  }
  Registered().push_back(std::move(info));
}

const TaskInfo* TaskRegistry::Find(std::string_view name) {
  for (const TaskInfo& t : Registered()) {
    if (t.name == name) return &t;
  }
  return nullptr;
}

std::vector<const TaskInfo*> TaskRegistry::All() {
  std::vector<const TaskInfo*> out;
  for (const TaskInfo& t : Registered()) out.push_back(&t);
  // Registration order across source files is not fixed, so sorting by name gives callers a
  // repeatable list.
  std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->name < b->name; });
  return out;
}

}  // namespace eng::bt
