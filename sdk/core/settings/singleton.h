#pragma once
// Base of the game's scene components that exist once and are made on demand. T is the derived
// component class: class TimeManager : public game::Singleton<TimeManager>.
//
// The slot follows the component that holds it: set when it wakes (or at the first Instance read),
// cleared when it is destroyed. A second copy destroys its own object when it wakes. A component
// that already holds the slot when it wakes keeps it: Instance may have picked up the scene's
// component before that component's own wake, and destroying it then would leave the next read to
// make a blank replacement.
#include <type_traits>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/world.h"
#include "sdk/core/type_names.h"

namespace game {

template <class T>
class Singleton : public eng::Component {
 public:
  // The live instance; else the first active T in the loaded scenes; else a T on a new object named
  // after the class (not kept across scene loads).
  static T& Instance() {
    eng::Ref<T>& slot = Slot();
    if (T* live = slot.Get()) return *live;
    eng::World& world = eng::World::Current();
    if (T* found = world.FindFirstOfType<T>()) {
      slot = found;
      return *found;
    }
    eng::GameObject& object = world.CreateGameObject(quarlo::ShortTypeName<T>());
    T& made = object.AddComponent<T>();
    slot = &made;
    return made;
  }

  // The singleton's wake rule; a derived class that overrides Awake calls this first.
  void Awake() override {
    static_assert(std::is_base_of_v<Singleton<T>, T>, "T derives from Singleton<T>");
    T* self = static_cast<T*>(this);
    T* current = Slot().Get();
    if (current && current != self) {
      world().Destroy(gameObject());
      return;
    }
    Slot() = self;
  }

  void OnDestroy() override {
    if (Slot().handle() == handle()) Slot().Reset();
  }

 protected:
  Singleton() = default;

 private:
  static eng::Ref<T>& Slot() {
    static eng::Ref<T> slot;
    return slot;
  }
};

}  // namespace game
