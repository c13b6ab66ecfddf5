/*
 * Composes error lines from file, owner and field, and maintains the field path as one string that
 * nested scopes extend and cut back.
 */
#include "engine/data/load_context.h"

#include "engine/data/data_error.h"

namespace eng {

std::string LoadContext::Message(std::string_view problem) const {
  std::string out = file_;
  if (!owner_.empty()) out += ": " + owner_;
  if (!field_.empty()) out += (owner_.empty() ? ": field \"" : " field \"") + field_ + "\"";
  out += ": ";
  out += problem;
  return out;
}

void LoadContext::Fail(std::string_view problem) const { throw DataError(Message(problem)); }

// previous_ is the length before appending, so scopes must end in reverse order of creation.
// "list", then 2, then "cooldown" gives "list[2].cooldown".
LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::string_view name)
    : ctx_(ctx), previous_(ctx.field_.size()) {
  if (!ctx_.field_.empty()) ctx_.field_ += '.';
  ctx_.field_ += name;
}

LoadContext::FieldScope::FieldScope(LoadContext& ctx, std::size_t index)
    : ctx_(ctx), previous_(ctx.field_.size()) {
  ctx_.field_ += '[' + std::to_string(index) + ']';
}

}  // namespace eng
