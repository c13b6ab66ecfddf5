#pragma once
// One listener's binding for the records of T, made from a handler that takes the record or from
// one that takes nothing; more handlers of either kind can be added. Register it with
// EventBus<T>::Register in a world; that bus shares its ownership until it is deregistered.
//
//   auto binding = std::make_shared<EventBinding<AdPaidEvent>>(
//       [this](const AdPaidEvent& e) { OnPaid(e); });
//   EventBus<AdPaidEvent>::Register(world(), binding);
#include <functional>
#include <utility>

#include "sdk/core/events/i_event_binding.h"

namespace quarlo {

template <class T>
class EventBinding final : public IEventBinding<T> {
 public:
  explicit EventBinding(std::function<void(const T&)> onEvent) { onEvent_.Add(std::move(onEvent)); }
  explicit EventBinding(std::function<void()> onEventNoArgs) {
    onEventNoArgs_.Add(std::move(onEventNoArgs));
  }

  HandlerList<const T&>& OnEvent() override { return onEvent_; }
  HandlerList<>& OnEventNoArgs() override { return onEventNoArgs_; }

  // Appends a handler of that kind; the token takes it out again.
  HandlerToken Add(std::function<void(const T&)> onEvent) {
    return onEvent_.Add(std::move(onEvent));
  }
  HandlerToken Add(std::function<void()> onEventNoArgs) {
    return onEventNoArgs_.Add(std::move(onEventNoArgs));
  }
  // Takes that handler out of whichever list holds it; false when it is not there.
  bool Remove(HandlerToken token) { return onEvent_.Remove(token) || onEventNoArgs_.Remove(token); }

 private:
  HandlerList<const T&> onEvent_;
  HandlerList<> onEventNoArgs_;
};

}  // namespace quarlo
