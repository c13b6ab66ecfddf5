#pragma once
// Cloud messaging: the device's registration (push) token, which arrives a while after the
// service is first asked for it, and incoming messages. The token never reaches the journal in
// clear.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

class ServiceHub;

class MessagingBackend {
 public:
  using TokenHandler = std::function<void(const std::string& token)>;
  using MessageHandler = std::function<void(const std::string& from)>;

  explicit MessagingBackend(ServiceHub& hub) : hub_(hub) {}

  // The token-received handlers hear the token once it has arrived.
  void SubscribeTokenReceived(TokenHandler handler);
  void SubscribeMessageReceived(MessageHandler handler);
  // The token, or nothing when the request fails.
  void GetTokenAsync(std::function<void(const std::optional<std::string>&)> onMain);

 private:
  ServiceHub& hub_;
  std::vector<TokenHandler> tokenHandlers_;
  std::vector<MessageHandler> messageHandlers_;
  bool tokenAnnounced_ = false;
};

}  // namespace platform
