#pragma once
// Base of the game's scene components that exist once and are made on demand. T is the derived
// component class: class TimeManager : public game::Singleton<TimeManager>.
//
// The slot is the world's instance slot of T: set when it wakes (or at the first Instance read),
// cleared when it is destroyed. The first keeps the post: a second copy destroys its own object
// when it wakes. A component that already holds the slot when it wakes keeps it: Instance may
// have picked up the scene's component before that component's own wake, and destroying it then
// would leave the next read to make a blank replacement.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/instance_slot.h"
#include "engine/core/world.h"
#include "sdk/core/type_names.h"

namespace game {

template <class T>
class Singleton : public eng::Component {
 public:
  // The live instance; else the first active T in the loaded scenes; else a T on a new object named
  // after the class (not kept across scene loads).
  static T& Instance(eng::World& world) {
    eng::InstanceSlot<T>& slot = eng::InstanceSlotOf<T>(world);
    if (T* live = slot.Get()) return *live;
    if (T* found = world.FindFirstOfType<T>()) {
      slot.Set(found);
      return *found;
    }
    eng::GameObject& object = world.CreateGameObject(quarlo::ShortTypeName<T>());
    T& made = object.AddComponent<T>();
    slot.Set(&made);
    return made;
  }

  // The singleton's wake rule; a derived class that overrides Awake calls this first.
  void Awake() override {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T derives from Singleton<T>");
    if (!eng::InstanceSlotOf<T>(world()).KeepFirst(static_cast<T&>(*this))) {
      world().Destroy(gameObject());
    }
  }

  void OnDestroy() override { eng::ReleaseInstance(world(), static_cast<const T&>(*this)); }

 protected:
  Singleton() = default;
};

}  // namespace game
