#include "engine/data/object_dump.h"

#include "engine/core/object.h"
#include "engine/data/field_dumper.h"
#include "engine/data/type_info.h"

namespace eng {

std::vector<std::string> DumpFields(const Object& object) {
  const TypeInfo* type = object.Type();
  if (!type || !type->dumpFields) return {};
  FieldDumper dumper;
  // The field list is shared with loading, hence non-const; dumping only reads.
  type->dumpFields(const_cast<Object&>(object), dumper);
  return dumper.TakeLines();
}

}  // namespace eng
