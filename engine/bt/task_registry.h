#pragma once
// The task kinds graphs may place, each registered once beside its code:
//
//   class Idle : public eng::bt::ActionOn<eng::bt::PathAgent> {
//     ...
//     template <class R> void Params(R& r) { r("idleTime", idleTime); }
//   };
//   SF_BT_TASK(game::tasks::Idle, "EnemyTasks.Idle");
//
// The agent type comes from the task's base; tasks on `eng::Component` work on any owner.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/bt/bt_task.h"
#include "engine/bt/param_reader.h"
#include "engine/data/macro_util.h"
#include "engine/data/type_registry.h"

namespace eng::bt {

class ParamReader;

struct TaskInfo {
  std::string name;
  const TypeInfo* agent = nullptr;  // nullptr: any owner
  bool condition = false;
  std::unique_ptr<Task> (*create)() = nullptr;
  void (*readParams)(Task&, ParamReader&) = nullptr;
};

class TaskRegistry {
 public:
  static void Add(TaskInfo info);  // a second registration of a name is logged and ignored
  static const TaskInfo* Find(std::string_view name);
  static std::vector<const TaskInfo*> All();
};

template <class T>
struct TaskRegistrar {
  explicit TaskRegistrar(const char* name) {
    TaskInfo info;
    info.name = name;
    if constexpr (requires { typename T::Agent; }) {
      if constexpr (!std::is_same_v<typename T::Agent, Component>) {
        info.agent = &TypeRegistry::Of<typename T::Agent>();
      }
    }
    info.condition = std::is_base_of_v<ConditionTask, T>;
    info.create = [] { return std::unique_ptr<Task>(new T()); };
    info.readParams = [](Task& task, ParamReader& reader) {
      if constexpr (requires(T & t, ParamReader & r) { t.Params(r); }) {
        static_cast<T&>(task).Params(reader);
      }
    };
    TaskRegistry::Add(std::move(info));
  }
};

}  // namespace eng::bt

#define SF_BT_TASK(T, name) \
  static const ::eng::bt::TaskRegistrar<T> SF_DETAIL_CAT(sf_bt_task_, __LINE__)(name)
