#pragma once
// One bus per event record type in each world; every call names the world whose bus it means. A
// raise delivers the record to every binding
// registered when it began: bindings registered meanwhile wait for the next raise, bindings
// deregistered meanwhile (or cleared) are skipped. Each binding's record handlers and then its
// argument-less handlers run, each list in its own error guard: an error becomes one error-log line
// and the raise goes on. No order among bindings is promised.
//
// Main thread only: the snapshot guards against handlers changing the bindings, not against
// other threads.
#include <algorithm>
#include <exception>
#include <memory>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/world.h"
#include "sdk/core/events/i_event.h"
#include "sdk/core/events/i_event_binding.h"

namespace quarlo {

namespace detail {
template <class T>
struct EventBusClearer;

// Writes prefix + record name + ": " + message + "\n" + where, for the exception in flight.
void LogHandlerError(std::string_view prefix, std::string_view recordName);
}  // namespace detail

template <EventRecord T>
class EventBus {
 public:
  using Binding = std::shared_ptr<IEventBinding<T>>;

  // A binding already registered stays once; a null one is ignored.
  static void Register(eng::World& world, const Binding& binding) {
    State& s = Bus(world);
    if (!binding || !s.members.insert(binding.get()).second) return;
    s.bindings.push_back(binding);
  }

  static void Deregister(eng::World& world, const Binding& binding) {
    State& s = Bus(world);
    if (!binding || s.members.erase(binding.get()) == 0) return;
    std::erase(s.bindings, binding);
  }

  static void Raise(eng::World& world, T event) {
    State& s = Bus(world);
    if (s.bindings.empty()) return;
    Snapshot snapshot(s);
    for (const Binding& binding : snapshot.items()) {
      if (!s.members.contains(binding.get())) continue;
      try {
        binding->OnEvent().Raise(event);
      } catch (...) {
        detail::LogHandlerError("Error in event handler for ", T::StaticEvent().shortName);
      }
      try {
        binding->OnEventNoArgs().Raise();
      } catch (...) {
        detail::LogHandlerError("Error in no-args event handler for ", T::StaticEvent().shortName);
      }
    }
  }

 private:
  friend struct detail::EventBusClearer<T>;

  struct State {
    explicit State(eng::World&) {}
    std::vector<Binding> bindings;  // registration order
    std::unordered_set<const IEventBinding<T>*> members;
    // One reused snapshot buffer per nesting level of raises.
    std::vector<std::unique_ptr<std::vector<Binding>>> snapshots;
    std::size_t depth = 0;
  };

  // Holds the bindings alive for the raise, even ones deregistered (and dropped by their owner)
  // by a handler.
  class Snapshot {
   public:
    explicit Snapshot(State& s) : s_(s) {
      if (s.snapshots.size() == s.depth) {
        s.snapshots.push_back(std::make_unique<std::vector<Binding>>());
      }
      items_ = s.snapshots[s.depth++].get();
      *items_ = s.bindings;
    }
    ~Snapshot() {
      items_->clear();
      --s_.depth;
    }
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;
    const std::vector<Binding>& items() const { return *items_; }

   private:
    State& s_;
    std::vector<Binding>* items_;
  };

  static void Clear(eng::World& world);

  // Comes into being at the bus's first use in the world.
  static State& Bus(eng::World& world) { return world.Service<State>(); }
};

namespace detail {
void LogClearing(std::string_view recordName);

template <class T>
struct EventBusClearer {
  static void Clear(eng::World& world) { EventBus<T>::Clear(world); }
};
}  // namespace detail

template <EventRecord T>
void EventBus<T>::Clear(eng::World& world) {
  detail::LogClearing(T::StaticEvent().shortName);
  State& s = Bus(world);
  s.members.clear();
  s.bindings.clear();
}

// Shorthands on records and bindings.
template <EventRecord T>
void Raise(eng::World& world, const T& event) {
  EventBus<T>::Raise(world, event);
}
template <EventRecord T>
void Listen(eng::World& world, const std::shared_ptr<IEventBinding<T>>& binding) {
  EventBus<T>::Register(world, binding);
}
template <EventRecord T>
void UnListen(eng::World& world, const std::shared_ptr<IEventBinding<T>>& binding) {
  EventBus<T>::Deregister(world, binding);
}

}  // namespace quarlo
