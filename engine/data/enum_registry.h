#pragma once
// Registered enumerations, keyed by their C++ type. One line beside the enum's code registers it:
//
//   SF_REGISTER_ENUM(game::SkillType, "Game.SkillType", Traversal, Combat, Special);
//
// Each listed name is an enumerator of the type and is spelled in data exactly so.
#include <initializer_list>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/data/enum_info.h"
#include "engine/data/macro_util.h"

namespace eng {

class EnumRegistry {
 public:
  // Keeps the first registration of a type or a full name; a second one is a programming fault
  // and is logged as an error.
  static void Add(std::type_index type, EnumInfo info);
  static const EnumInfo* Find(std::type_index type);
  static const EnumInfo* Find(std::string_view fullName);
  static std::vector<const EnumInfo*> All();  // sorted by full name

  template <class E>
  static const EnumInfo* Of() {
    return Find(std::type_index(typeid(E)));
  }
};

template <class E>
struct EnumRegistrar {
  EnumRegistrar(std::string_view fullName,
                std::initializer_list<std::pair<const char*, E>> values) {
    EnumInfo info;
    info.fullName = std::string(fullName);
    for (const auto& [name, value] : values) {
      info.entries.push_back({name, static_cast<std::int64_t>(value)});
    }
    EnumRegistry::Add(std::type_index(typeid(E)), std::move(info));
  }
};

}  // namespace eng

#define SF_DETAIL_ENUM_ENTRY(E, x) \
  std::pair<const char*, E> { #x, E::x }

#define SF_REGISTER_ENUM(E, fullName, ...)                                          \
  static const ::eng::EnumRegistrar<E> SF_DETAIL_CAT(sf_enum_registrar_, __LINE__)( \
      fullName, {SF_DETAIL_FOR_EACH(SF_DETAIL_ENUM_ENTRY, E, __VA_ARGS__)})
