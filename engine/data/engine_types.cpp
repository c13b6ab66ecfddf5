/*
 * Supplies the type info of Component and registers it during static initialisation; the
 * function-local static lets other initialisers call Info() at any time.
 */
#include "engine/data/engine_types.h"

#include "engine/data/register_type.h"

namespace eng {

const TypeInfo& ExternalType<Component>::Info() {
  static const TypeInfo info = detail::MakeTypeInfo<Component>("Eng.Component");
  return info;
}

namespace {
const detail::TypeRegistrar kComponent(ExternalType<Component>::Info());
}  // namespace

}  // namespace eng
