#pragma once
// The error the package raises for programming faults (an unknown service type, a service that
// does not implement the type it is registered under). what() is the message alone, exactly as
// callers and logs expect it; the offending parameter is named separately.
#include <stdexcept>
#include <string>

namespace quarlo {

class ArgumentError : public std::invalid_argument {
 public:
  explicit ArgumentError(const std::string& message, std::string paramName = {})
      : std::invalid_argument(message), paramName_(std::move(paramName)) {}

  // Empty when the error is not about one parameter.
  const std::string& paramName() const { return paramName_; }

 private:
  std::string paramName_;
};

}  // namespace quarlo
