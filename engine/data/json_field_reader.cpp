/*
 * Compares the count of fields found with the object's size, and searches for a stray key only on
 * mismatch.
 */
#include "engine/data/json_field_reader.h"

#include <algorithm>

namespace eng {

void JsonFieldReader::RejectUnknown() {
  if (used_ == fields_.size()) return;
  for (const auto& [key, value] : fields_.items()) {
    if (std::find(names_.begin(), names_.end(), key) == names_.end()) {
      LoadContext::FieldScope scope(ctx_, key);
      ctx_.Fail("no such field");
    }
  }
}

}  // namespace eng
