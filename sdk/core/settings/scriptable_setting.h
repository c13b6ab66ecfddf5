#pragma once
// Base of a settings asset that exists once and is found by its class's short name among the
// game's settings assets ("QuarloSetting" for QuarloSetting). T is the derived asset class.
//
// Instance is looked up in the asset index at every call rather than kept in a static pointer:
// the index owns the asset, and a pointer kept across Assets::Reset would dangle. The index
// hands out the same instance for the whole run, so callers see no difference.
#include <string>

#include "engine/core/log.h"
#include "engine/data/assets.h"
#include "engine/data/type_registry.h"
#include "sdk/core/type_names.h"

namespace quarlo {

template <class T>
class ScriptableSetting : public eng::Asset {
 public:
  // The asset of world's data, or nullptr with the plain log line "Failed to get instance of " +
  // class name (the next call tries again).
  static T* Instance(const eng::World& world) {
    if (T* found = Find(world)) return found;
    eng::Log::Info("Failed to get instance of " + ResourceName());
    return nullptr;
  }

  // Whether the asset exists; logs nothing.
  static bool IsExist(const eng::World& world) { return Find(world) != nullptr; }

 protected:
  ScriptableSetting() = default;

 private:
  static const std::string& ResourceName() {
    static const std::string name = ShortTypeName<T>();
    return name;
  }

  static T* Find(const eng::World& world) {
    const std::string& name = ResourceName();
    const eng::TypeInfo& type = eng::TypeRegistry::Of<T>();
    // Exists first: Load warns about a missing asset, and a missing setting is not a fault.
    if (!eng::Assets::Exists(world, name, type)) return nullptr;
    return eng::Assets::Load<T>(world, name);
  }
};

}  // namespace quarlo
