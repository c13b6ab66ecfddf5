#include "engine/core/layers.h"

#include <array>

#include "engine/core/log.h"

namespace eng {
namespace {

using NameTable = std::array<std::string, Layers::kCount>;

NameTable BuiltIn() {
  NameTable n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

NameTable& Names() {
  static NameTable names = BuiltIn();
  return names;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) {
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kCount; ++i) {
    if (names[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

std::string_view Layers::LayerToName(int layer) {
  if (layer < 0 || layer >= kCount) return {};
  return Names()[static_cast<std::size_t>(layer)];
}

void Layers::Set(int layer, std::string name) {
  if (layer < 0 || layer >= kCount) {
    Log::Error("layer index " + std::to_string(layer) + " is outside 0..31");
    return;
  }
  Names()[static_cast<std::size_t>(layer)] = std::move(name);
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  std::uint32_t mask = 0;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer >= 0) mask |= 1u << layer;
  }
  return mask;
}

void Layers::Reset() { Names() = BuiltIn(); }

}  // namespace eng
