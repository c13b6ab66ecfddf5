#pragma once
// Every registered component, settings-asset and plain type of the program, by full name. Types
// register themselves during static initialisation (register_type.h); the build links their
// libraries whole so that none is dropped.
#include <string_view>
#include <vector>

#include "engine/data/type_info.h"

namespace eng {

// Types that live below the data layer (engine/core) are registered from it by specialising this
// with a static Info().
template <class T>
struct ExternalType;

class TypeRegistry {
 public:
  // Called by the registration macro. A second type with a taken full name is a programming fault:
  // it is logged as an error and the first one is kept.
  static void Add(const TypeInfo& info);

  static const TypeInfo* Find(std::string_view fullName);
  // Sorted by full name, so listings and discovery run in the same order every time.
  static const std::vector<const TypeInfo*>& All();
  // Every type other than the named one that derives from or implements it, sorted by full name;
  // abstract types included (filter with IsAbstract where instances are wanted).
  static std::vector<const TypeInfo*> Implementing(std::string_view baseOrInterfaceName);
  static bool IsA(const TypeInfo& type, std::string_view baseOrInterfaceName) {
    return type.IsA(baseOrInterfaceName);
  }

  template <class T>
  static const TypeInfo& Of();  // defined in register_type.h
};

}  // namespace eng
