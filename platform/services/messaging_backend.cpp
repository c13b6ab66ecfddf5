/*
 * Hands the scenario's token to subscribers and direct askers through the hub's delayed delivery;
 * one delivery serves all handlers registered by the time it runs.
 */
#include "platform/services/messaging_backend.h"

#include "platform/services/service_hub.h"
#include "platform/services/token_mask.h"

namespace platform {

void MessagingBackend::SubscribeTokenReceived(TokenHandler handler) {
  hub_.journal().Write("messaging", "subscribe_token_received");
  if (handler) tokenHandlers_.push_back(std::move(handler));
  // Without a token the flag stays false, so a later subscription checks the scenario again.
  if (tokenAnnounced_ || !hub_.scenario().messaging.token) return;
  tokenAnnounced_ = true;
  hub_.Deliver(hub_.scenario().messaging.tokenDelay, [this] {
    const std::string token = *hub_.scenario().messaging.token;
    // Iterates over a copy, because a handler that subscribes another would grow the vector and
    // invalidate the loop.
    const std::vector<TokenHandler> handlers = tokenHandlers_;
    for (const TokenHandler& h : handlers) h(token);
  });
}

void MessagingBackend::SubscribeMessageReceived(MessageHandler handler) {
  hub_.journal().Write("messaging", "subscribe_message_received");
  if (handler) messageHandlers_.push_back(std::move(handler));
}

void MessagingBackend::GetTokenAsync(
    std::function<void(const std::optional<std::string>&)> onMain) {
  hub_.journal().Write("messaging", "get_token");
  // Taken at call time, so a later scenario change does not alter this answer.
  const std::optional<std::string> token = hub_.scenario().messaging.token;
  hub_.Deliver(hub_.scenario().messaging.tokenDelay, [token, onMain = std::move(onMain)] {
    if (onMain) onMain(token);
  });
}

}  // namespace platform
