#pragma once
// How the object dumps see a C++ value: a handle that may be empty (pointers, Refs, smart
// pointers, optionals), a simple value printed as text, a dictionary, a list, or an object whose
// fields are opened.
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/data/field_codec.h"
#include "engine/math/color.h"
#include "engine/math/quat.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"
#include "engine/math/vec4.h"

namespace quarlo::dump {

template <class T>
inline constexpr bool kIsText =
    std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
    std::is_same_v<T, const char*> || std::is_same_v<T, char*>;

template <class T>
struct HandleTraits : std::false_type {};
template <class U>
struct HandleTraits<U*> : std::true_type {
  static const U* Get(U* p) { return p; }
};
template <class U>
struct HandleTraits<eng::Ref<U>> : std::true_type {
  static const U* Get(const eng::Ref<U>& r) { return r.Get(); }
};
template <class U, class D>
struct HandleTraits<std::unique_ptr<U, D>> : std::true_type {
  static const U* Get(const std::unique_ptr<U, D>& p) { return p.get(); }
};
template <class U>
struct HandleTraits<std::shared_ptr<U>> : std::true_type {
  static const U* Get(const std::shared_ptr<U>& p) { return p.get(); }
};
template <class U>
struct HandleTraits<std::optional<U>> : std::true_type {
  static const U* Get(const std::optional<U>& o) { return o ? &*o : nullptr; }
};

// A value that may hold nothing; text pointers count as text, not as handles.
template <class T>
concept Handle = HandleTraits<std::remove_cv_t<T>>::value && !kIsText<std::remove_cv_t<T>>;

template <Handle T>
auto Target(const T& handle) {
  return HandleTraits<std::remove_cv_t<T>>::Get(handle);
}

template <class T>
inline constexpr bool kIsEngineValue =
    std::is_same_v<T, eng::Vec2> || std::is_same_v<T, eng::Vec3> || std::is_same_v<T, eng::Vec4> ||
    std::is_same_v<T, eng::Quat> || std::is_same_v<T, eng::Color>;

template <class T>
concept Dictionary = requires(const T& t) {
  typename T::key_type;
  typename T::mapped_type;
  t.begin()->first;
  t.begin()->second;
};

template <class T>
concept Enumerable = !kIsText<T> && !Dictionary<T> && requires(const T& t) {
  std::begin(t);
  std::end(t);
};

// Printed through its own text form instead of being opened. Engine objects are judged by their
// dynamic type at run time (see IsSimpleObject).
template <class T>
inline constexpr bool kIsSimple =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || kIsText<T> || kIsEngineValue<T>;

}  // namespace quarlo::dump
