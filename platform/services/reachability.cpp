/*
 * Answers a web request from the scenario's online flag after the hub's latency, without any
 * network traffic.
 */
#include "platform/services/reachability.h"

#include "platform/services/service_hub.h"

namespace platform {

void Reachability::Get(std::string_view url, std::function<void(bool)> onMain) {
  hub_.journal().Write("http", "get", {{"url", url}});
  // Read at call time, so the answer reflects the network when asked.
  const bool online = hub_.scenario().network.online;
  hub_.Deliver(hub_.scenario().latency, [online, onMain = std::move(onMain)] {
    if (onMain) onMain(online);
  });
}

bool Reachability::reachable() const { return hub_.scenario().network.online; }

}  // namespace platform
