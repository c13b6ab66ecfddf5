#pragma once
// The console's view of a registered object: "name: value" lines of its fields, in field order.
#include <string>
#include <vector>

namespace eng {

class Object;

// Empty for an object whose type is not registered or has no fields.
std::vector<std::string> DumpFields(const Object& object);

}  // namespace eng
