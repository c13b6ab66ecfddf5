#pragma once
// Bad data: a file that does not parse, a field of the wrong kind, a name nobody registered. The
// message is one line that names the file, the object and the field, so that whoever edits the
// data can find the fault without a debugger. The program prints it and stops before the scene
// starts.
#include <stdexcept>
#include <string>

namespace eng {

class DataError : public std::runtime_error {
 public:
  explicit DataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace eng
