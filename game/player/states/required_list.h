#pragma once
// A list the data must fill: the moves that draw from it at random would have nothing to draw,
// so an empty one is refused when the data loads, with the file, the object and the field named.
#include <string>
#include <vector>

#include "engine/data/field_codec.h"

namespace game {

template <class T>
struct RequiredList {
  std::vector<T> items;

  bool empty() const { return items.empty(); }
  int size() const { return static_cast<int>(items.size()); }
  // Checked: an index outside the list gives null.
  const T* At(int index) const {
    return index >= 0 && index < size() ? &items[static_cast<std::size_t>(index)] : nullptr;
  }
};

}  // namespace game

namespace eng {

template <class T>
struct FieldCodec<game::RequiredList<T>> {
  static void Read(const nlohmann::json& j, game::RequiredList<T>& v, LoadContext& ctx) {
    FieldCodec<std::vector<T>>::Read(j, v.items, ctx);
    if (v.items.empty()) ctx.Fail("the list is empty; at least one entry is needed");
  }
  static void Write(const game::RequiredList<T>& v, std::string& out) {
    FieldCodec<std::vector<T>>::Write(v.items, out);
  }
  static void Copy(game::RequiredList<T>& dst, const game::RequiredList<T>& src, CloneMap& map) {
    FieldCodec<std::vector<T>>::Copy(dst.items, src.items, map);
  }
};

}  // namespace eng
