/*
 * Stores a renderer's named shader values in a small fixed array and finds the component that
 * carries them. The first count_ entries are the ones in use, and lookups scan just those. Set,
 * TryGet, Has and Remove all go through Find, which keeps each name stored once.
 */
#include "engine/render_scene/shader_floats.h"

#include <algorithm>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace eng {

int ShaderFloats::Find(std::string_view name) const {
  for (int i = 0; i < count_; ++i) {
    if (entries_[static_cast<std::size_t>(i)].view() == name) return i;
  }
  return -1;
}

bool ShaderFloats::Set(std::string_view name, float value) {
  // Replacing comes before the checks, so a known name can still be set when all four places are
  // taken.
  if (const int i = Find(name); i >= 0) {
    entries_[static_cast<std::size_t>(i)].value = value;
    return true;
  }
  if (name.empty() || name.size() > kMaxNameLength) {
    Log::Error("shader value name \"" + std::string(name) + "\" must have 1 to " +
               std::to_string(kMaxNameLength) + " characters");
    return false;
  }
  if (count_ == kCapacity) {
    Log::Error("a renderer holds at most " + std::to_string(kCapacity) + " shader values; \"" +
               std::string(name) + "\" was not set");
    return false;
  }
  Entry& e = entries_[static_cast<std::size_t>(count_++)];
  std::copy(name.begin(), name.end(), e.name.begin());
  // A name of 23 characters fills the array with no terminator, so the length is what marks its
  // end.
  e.length = static_cast<std::uint8_t>(name.size());
  e.value = value;
  return true;
}

bool ShaderFloats::TryGet(std::string_view name, float& out) const {
  const int i = Find(name);
  if (i < 0) return false;
  out = entries_[static_cast<std::size_t>(i)].value;
  return true;
}

bool ShaderFloats::Has(std::string_view name) const { return Find(name) >= 0; }

void ShaderFloats::Remove(std::string_view name) {
  const int i = Find(name);
  if (i < 0) return;
  // Order carries no meaning: the last entry fills the gap.
  entries_[static_cast<std::size_t>(i)] = entries_[static_cast<std::size_t>(count_ - 1)];
  // With three entries, removing the first moves the third into its place and leaves two.
  --count_;
}

ShaderFloats* ShaderFloatsOf(Component* renderer) {
  // A cast across to the interface, which Component does not derive from; a null renderer gives
  // null as well.
  auto* carrier = dynamic_cast<IShaderFloatsRenderer*>(renderer);
  return carrier ? &carrier->shaderFloats() : nullptr;
}

Component* FindRenderer(GameObject& object) {
  for (int i = 0, n = object.componentCount(); i < n; ++i) {
    Component& c = object.GetComponentAt(i);
    if (ShaderFloatsOf(&c)) return &c;
  }
  return nullptr;
}

}  // namespace eng
