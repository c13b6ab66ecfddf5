#pragma once
// One attribution event's result, as the console lists it. The token is shown masked.
#include <nlohmann/json.hpp>
#include <string>

namespace quarlo::adjust {

struct EventWithStatus {
  std::string EventToken;
  std::string Timestamp;
  bool IsSuccess = false;
  std::string Message;
  nlohmann::json JsonResponse;  // an object, or null

  std::string Status() const;
  std::string TokenFormatted() const;
  std::string TimeFormatted() const;
  std::string MessageFormatted() const;
};

}  // namespace quarlo::adjust
