#include "sdk/core/events/event_bus.h"

#include <exception>
#include <string>
#include <typeinfo>

#include "engine/core/log.h"
#include "engine/core/named_ops.h"

namespace quarlo::detail {

void LogHandlerError(std::string_view prefix, std::string_view recordName) {
  // C++ exceptions carry no stack trace; the exception's type is the best pointer to its origin.
  std::string message = "unknown error";
  std::string where = "exception type: unknown";
  try {
    throw;
  } catch (const std::exception& e) {
    message = e.what();
    where = "exception type: " + eng::TypeName(typeid(e));
  } catch (...) {
  }
  std::string line(prefix);
  line += recordName;
  line += ": ";
  line += message;
  line += '\n';
  line += where;
  eng::Log::Error(line);
}

void LogClearing(std::string_view recordName) {
  eng::Log::Info("Clearing " + std::string(recordName) + " bindings");
}

}  // namespace quarlo::detail
