#pragma once
// Turns an object into an indented multi-line text of its fields, for the console's object rows.
// Each field is one "name: value" line, indented by tabs to its depth; nested objects, lists and
// dictionaries open on the lines below. An object met a second time (shared or cyclic) prints as
// "<circular-reference>". Engine objects and values print their own text form.
//
// Dumps go through the field lists the classes register (template <class V> void Fields(V& v)).
// Services hold keys, ad-unit ids and tokens, so a field's value is shown only when it is
// registered as safe to show, v("placement", placement, quarlo::kShowInDump); every other value
// is masked to its last four characters. A registered engine object is opened through the list
// that QUARLO_DUMP_FIELDS registers for its class; one without shows its field names with every
// value masked.
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/core/object.h"
#include "engine/data/field_dumper.h"
#include "engine/data/field_flags.h"
#include "engine/data/macro_util.h"
#include "engine/data/type_info.h"
#include "sdk/core/reflection/dump_traits.h"
#include "sdk/core/type_names.h"

namespace quarlo {

// The field flag that lets a dump show a value in the clear. The engine's flags use the low bits;
// this one keeps to the top bit so the two never meet.
inline constexpr eng::FieldFlag kShowInDump = static_cast<eng::FieldFlag>(1u << 7);
static_assert(!eng::HasFlag(eng::FieldFlag::Secret, kShowInDump));

// Objects already dumped, by address and dynamic type (a struct and its first member share an
// address but are not the same object).
using DumpVisited = std::set<std::pair<const void*, std::type_index>>;

class DebugDataWriter;

class ClassUtility {
 public:
  // "null" for none; never ends with a line break.
  static std::string GetStringDebugData(const eng::Object* target);
  template <class T>
  static std::string GetStringDebugData(const T& target);

  static void AppendObjectFields(std::string& builder, const eng::Object* target, int depth,
                                 DumpVisited& visited);
  template <class T>
  static void AppendObjectFields(std::string& builder, const T& target, int depth,
                                 DumpVisited& visited);

  // Engine objects (unregistered, or registered under the engine's own "Eng." names) print their
  // text form instead of being opened.
  static bool IsSimpleObject(const eng::Object& object);
  // The name of the object (the owner's, for a component; the asset's, for an asset) and its
  // type's full name: "Player (Game.PlayerManager)"; the type's full name for anything else.
  static std::string TextForm(const eng::Object& object);

  template <class T>
  static std::string FormatValue(const T& value);

  // The text a field that is not safe to show is printed as.
  template <class T>
  static std::string MaskedValue(const T& value);

 private:
  friend class DebugDataWriter;

  template <class T>
  static void AppendFieldValue(std::string& out, const T& value, int depth, DumpVisited& visited);
  static void AppendObjectValue(std::string& out, const eng::Object& value, int depth,
                                DumpVisited& visited);
  template <class T>
  static void AppendFormatted(std::string& out, const T& value);
  template <class T>
  static bool IsNullOrSimple(const T& value);
  static void Indent(std::string& out, int depth) {
    out.append(static_cast<std::size_t>(depth), '\t');
  }
  static std::string StripLineEnds(std::string text);
  static std::string ShortName(const eng::Object& object);
  // False when the object was already visited (then its circular line is written).
  static bool Visit(std::string& out, const void* address, const std::type_info& type,
                    std::string_view shortName, int depth, DumpVisited& visited);
};

// The field visitor of the dumps: writes one field at the depth it was made for.
class DebugDataWriter {
 public:
  DebugDataWriter(std::string& out, int depth, DumpVisited& visited)
      : out_(out), depth_(depth), visited_(visited) {}

  template <class T>
  void operator()(std::string_view name, T& field, eng::FieldFlag flags = eng::FieldFlag::None) {
    ClassUtility::Indent(out_, depth_);
    out_ += name;
    out_ += ": ";
    if (!eng::HasFlag(flags, kShowInDump)) {
      out_ += ClassUtility::MaskedValue(field);
      out_ += '\n';
      return;
    }
    ClassUtility::AppendFieldValue(out_, field, depth_, visited_);
  }

 private:
  std::string& out_;
  int depth_;
  DumpVisited& visited_;
};

template <class T>
concept HasDumpFields = requires(T& t, DebugDataWriter& w) {
  t.Fields(w);
};

// The dump lists of registered classes, by type. A class without one of its own is dumped
// through its nearest registered base's list.
class DumpRegistry {
 public:
  using DumpFieldsFn = void (*)(eng::Object&, DebugDataWriter&);
  static bool Add(const eng::TypeInfo& type, DumpFieldsFn dump);
  static DumpFieldsFn Find(const eng::TypeInfo& type);
};

// --- templates ---

template <class T>
std::string ClassUtility::GetStringDebugData(const T& target) {
  if constexpr (dump::Handle<T>) {
    const auto* pointee = dump::Target(target);
    if (!pointee) return "null";
    return GetStringDebugData(*pointee);
  } else if constexpr (std::is_base_of_v<eng::Object, T>) {
    return GetStringDebugData(static_cast<const eng::Object*>(&target));
  } else {
    std::string text;
    DumpVisited visited;
    AppendObjectFields(text, target, 0, visited);
    return StripLineEnds(std::move(text));
  }
}

template <class T>
void ClassUtility::AppendObjectFields(std::string& builder, const T& target, int depth,
                                      DumpVisited& visited) {
  if constexpr (dump::Handle<T>) {
    if (const auto* pointee = dump::Target(target)) {
      AppendObjectFields(builder, *pointee, depth, visited);
    }
  } else if constexpr (std::is_base_of_v<eng::Object, T>) {
    AppendObjectFields(builder, static_cast<const eng::Object*>(&target), depth, visited);
  } else if constexpr (std::is_polymorphic_v<T>) {
    // An interface pointer to an engine object opens the object by its dynamic type.
    if (const auto* object = dynamic_cast<const eng::Object*>(&target)) {
      AppendObjectFields(builder, object, depth, visited);
      return;
    }
    if (!Visit(builder, dynamic_cast<const void*>(&target), typeid(target), ShortTypeName<T>(),
               depth, visited)) {
      return;
    }
    if constexpr (HasDumpFields<T>) {
      DebugDataWriter writer(builder, depth, visited);
      const_cast<T&>(target).Fields(writer);
    }
  } else if constexpr (dump::kIsSimple<T>) {
    Indent(builder, depth);
    builder += ShortTypeName<T>();
    builder += ": ";
    AppendFormatted(builder, target);
    builder += '\n';
  } else {
    if (!Visit(builder, &target, typeid(T), ShortTypeName<T>(), depth, visited)) return;
    if constexpr (HasDumpFields<T>) {
      DebugDataWriter writer(builder, depth, visited);
      const_cast<T&>(target).Fields(writer);  // the field list only reads here
    }
  }
}

// Writes the value after "name: ", with its line end and, for nested values, the lines below.
template <class T>
void ClassUtility::AppendFieldValue(std::string& out, const T& value, int depth,
                                    DumpVisited& visited) {
  if constexpr (dump::Handle<T>) {
    const auto* pointee = dump::Target(value);
    if (!pointee) {
      out += "null\n";
    } else {
      AppendFieldValue(out, *pointee, depth, visited);
    }
  } else if constexpr (std::is_base_of_v<eng::Object, T>) {
    AppendObjectValue(out, value, depth, visited);
  } else if constexpr (dump::kIsSimple<T>) {
    AppendFormatted(out, value);
    out += '\n';
  } else if constexpr (dump::Dictionary<T>) {
    out += "{\n";
    for (const auto& [key, entry] : value) {
      Indent(out, depth + 1);
      out += "key: ";
      AppendFormatted(out, key);
      out += '\n';
      Indent(out, depth + 1);
      out += "value: ";
      if (IsNullOrSimple(entry)) {
        AppendFormatted(out, entry);
        out += '\n';
      } else {
        out += '\n';
        AppendObjectFields(out, entry, depth + 2, visited);
      }
    }
    Indent(out, depth);
    out += "}\n";
  } else if constexpr (dump::Enumerable<T>) {
    out += "[\n";
    std::size_t i = 0;
    for (const auto& item : value) {
      Indent(out, depth + 1);
      out += '[';
      out += std::to_string(i++);
      out += "]: ";
      if (IsNullOrSimple(item)) {
        AppendFormatted(out, item);
        out += '\n';
      } else {
        out += '\n';
        AppendObjectFields(out, item, depth + 2, visited);
      }
    }
    Indent(out, depth);
    out += "]\n";
  } else if constexpr (std::is_polymorphic_v<T>) {
    if (const auto* object = dynamic_cast<const eng::Object*>(&value)) {
      AppendObjectValue(out, *object, depth, visited);
      return;
    }
    out += ShortTypeName<T>();
    out += '\n';
    AppendObjectFields(out, value, depth + 1, visited);
  } else {
    out += ShortTypeName<T>();
    out += '\n';
    AppendObjectFields(out, value, depth + 1, visited);
  }
}

template <class T>
bool ClassUtility::IsNullOrSimple(const T& value) {
  if constexpr (dump::Handle<T>) {
    const auto* pointee = dump::Target(value);
    return !pointee || IsNullOrSimple(*pointee);
  } else if constexpr (std::is_base_of_v<eng::Object, T>) {
    return IsSimpleObject(value);
  } else if constexpr (std::is_polymorphic_v<T>) {
    const auto* object = dynamic_cast<const eng::Object*>(&value);
    return object && IsSimpleObject(*object);
  } else {
    return dump::kIsSimple<T>;
  }
}

template <class T>
std::string ClassUtility::FormatValue(const T& value) {
  std::string out;
  AppendFormatted(out, value);
  return out;
}

template <class T>
void ClassUtility::AppendFormatted(std::string& out, const T& value) {
  using U = std::remove_cv_t<T>;
  if constexpr (dump::kIsText<U>) {
    out += '"';
    if constexpr (std::is_pointer_v<U>) {
      out += value ? std::string_view(value) : std::string_view();
    } else {
      out += value;
    }
    out += '"';
  } else if constexpr (dump::Handle<U>) {
    const auto* pointee = dump::Target(value);
    if (!pointee) {
      out += "null";
    } else {
      AppendFormatted(out, *pointee);
    }
  } else if constexpr (std::is_same_v<U, bool>) {
    out += value ? "True" : "False";
  } else if constexpr (std::is_same_v<U, char>) {
    out += value;
  } else if constexpr (std::is_floating_point_v<U>) {
    if constexpr (std::is_same_v<U, float>) {
      eng::codec::WriteFloat(value, out);
    } else {
      eng::codec::WriteDouble(static_cast<double>(value), out);
    }
  } else if constexpr (std::is_integral_v<U>) {
    out += std::to_string(value);
  } else if constexpr (std::is_enum_v<U>) {
    eng::codec::WriteEnum(static_cast<std::int64_t>(value), eng::EnumRegistry::Of<U>(), out);
  } else if constexpr (dump::kIsEngineValue<U>) {
    eng::FieldCodec<U>::Write(value, out);
  } else if constexpr (std::is_base_of_v<eng::Object, U>) {
    out += TextForm(value);
  } else if constexpr (dump::Dictionary<U>) {
    out += '{';
    bool first = true;
    for (const auto& [key, entry] : value) {
      if (!first) out += ", ";
      first = false;
      AppendFormatted(out, key);
      out += ": ";
      AppendFormatted(out, entry);
    }
    out += '}';
  } else if constexpr (dump::Enumerable<U>) {
    out += '[';
    bool first = true;
    for (const auto& item : value) {
      if (!first) out += ", ";
      first = false;
      AppendFormatted(out, item);
    }
    out += ']';
  } else if constexpr (std::is_polymorphic_v<U>) {
    const auto* object = dynamic_cast<const eng::Object*>(&value);
    out += object ? TextForm(*object) : FullTypeName<U>();
  } else if constexpr (!HasDumpFields<U> && eng::HasFieldCodec<U>) {
    eng::FieldCodec<U>::Write(value, out);
  } else {
    out += FullTypeName<U>();
  }
}

template <class T>
std::string ClassUtility::MaskedValue(const T& value) {
  using U = std::remove_cv_t<T>;
  if constexpr (dump::Handle<U>) {
    if (!dump::Target(value)) return "null";
  } else if constexpr (std::is_pointer_v<U>) {
    if (!value) return "null";
  }
  if constexpr (dump::kIsText<U>) {
    std::string text = FormatValue(value);
    // The quotes stay: the tail shown is the text's own.
    return '"' + eng::MaskSecret(std::string_view(text).substr(1, text.size() - 2)) + '"';
  } else {
    return eng::MaskSecret(FormatValue(value));
  }
}

}  // namespace quarlo

// Registers the dump list of a registered class, beside its SF_REGISTER line.
#define QUARLO_DUMP_FIELDS(Class)                                                                \
  [[maybe_unused]] static const bool SF_DETAIL_CAT(quarlo_dump_fields_, __LINE__) =              \
      ::quarlo::DumpRegistry::Add(Class::StaticType(),                                           \
                                  [](::eng::Object& object, ::quarlo::DebugDataWriter& writer) { \
                                    static_cast<Class&>(object).Fields(writer);                  \
                                  })
