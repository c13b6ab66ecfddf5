#include "engine/core/layers.h"

#include "engine/core/world.h"

namespace eng {
namespace {

const LayerTable& Read() {
  static const LayerTable kBuiltIn;
  const DataSet* data = World::CurrentDataOrNull();
  return data ? data->layers() : kBuiltIn;
}

}  // namespace

int Layers::NameToLayer(std::string_view name) { return Read().NameToLayer(name); }

std::string_view Layers::LayerToName(int layer) { return Read().LayerToName(layer); }

void Layers::Set(int layer, std::string name) {
  World::Current().data().layers().Set(layer, std::move(name));
}

std::uint32_t Layers::GetMask(std::initializer_list<std::string_view> names) {
  return Read().GetMask(names);
}

void Layers::Reset() {
  if (DataSet* data = World::CurrentDataOrNull()) data->layers().Reset();
}

}  // namespace eng
