#pragma once
// Ref fields in templates and scenes:
//   Ref<GameObject>, Ref<Transform>   {"object": "id"}
//   Ref<SomeComponent>                {"component": "id"} or {"component": "id", "type":
//   InterfaceRef<ISome>                "Full.Name"}
//   any                                null
// The id names an object in the same file. Without "type" the first component on that object
// that is a SomeComponent is taken. When a tree is cloned, references into the cloned tree move
// onto the clones.
#include <string>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/interface_ref.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/data/clone_map.h"
#include "engine/data/field_codec.h"
#include "engine/data/reference_sink.h"
#include "engine/data/type_registry.h"

namespace eng {

namespace codec {
struct ComponentReference {
  std::string id;
  const TypeInfo* type = nullptr;  // from "type", if given
};
// The sink for object references, or a failure outside templates and scenes.
ReferenceSink& ReferencesOf(LoadContext& ctx);
std::string ReadObjectReference(const nlohmann::json& j, LoadContext& ctx);
ComponentReference ReadComponentReference(const nlohmann::json& j, LoadContext& ctx);
// Finds the component of the object that is a T (and a `type`, if given); nullptr if none.
Component* FindReferencedComponent(GameObject& object, const TypeInfo* type,
                                   bool (*isT)(Component&));
void WriteObjectReference(const GameObject* target, std::string& out);
void WriteComponentReference(const Component* target, std::string& out);
}  // namespace codec

template <class T>
struct FieldCodec<Ref<T>> {
  static constexpr bool kObjectLike = std::is_same_v<T, GameObject> || std::is_same_v<T, Transform>;
  static_assert(kObjectLike || std::is_base_of_v<Component, T>,
                "Ref fields point at game objects, transforms or components");

  static void Read(const nlohmann::json& j, Ref<T>& ref, LoadContext& ctx) {
    ref.Reset();
    if (j.is_null()) return;
    if constexpr (kObjectLike) {
      std::string id = codec::ReadObjectReference(j, ctx);
      codec::ReferencesOf(ctx).Defer(std::move(id), ctx, [&ref](GameObject& o) -> std::string {
        if constexpr (std::is_same_v<T, GameObject>) {
          ref = &o;
        } else {
          ref = &o.transform();
        }
        return {};
      });
    } else {
      codec::ComponentReference target = codec::ReadComponentReference(j, ctx);
      const TypeInfo* type = target.type;
      codec::ReferencesOf(ctx).Defer(
          std::move(target.id), ctx, [&ref, type](GameObject& o) -> std::string {
            Component* found = codec::FindReferencedComponent(o, type, [](Component& c) {
              if constexpr (std::is_same_v<T, Component>) {
                return true;  // every component is one
              } else {
                return dynamic_cast<T*>(&c) != nullptr;
              }
            });
            if (!found) {
              return "object \"" + o.name() + "\" has no component " +
                     (type ? type->fullName : std::string("of the field's type"));
            }
            if constexpr (std::is_same_v<T, Component>) {
              ref = found;
            } else {
              ref = dynamic_cast<T*>(found);
            }
            return {};
          });
    }
  }

  static void Write(const Ref<T>& ref, std::string& out) {
    if constexpr (std::is_same_v<T, GameObject>) {
      codec::WriteObjectReference(ref.Get(), out);
    } else {
      codec::WriteComponentReference(ref.Get(), out);
    }
  }

  static void Copy(Ref<T>& dst, const Ref<T>& src, CloneMap& map) {
    T* target = src.Get();
    if (target == nullptr) {
      dst = src;
    } else if constexpr (std::is_same_v<T, GameObject>) {
      dst = map.Map(target);
    } else {
      dst = dynamic_cast<T*>(map.Map(static_cast<Component*>(target)));
    }
  }
};

template <class I>
struct FieldCodec<InterfaceRef<I>> {
  static_assert(std::is_polymorphic_v<I>, "an interface reference names a class with virtuals");

  static void Read(const nlohmann::json& j, InterfaceRef<I>& ref, LoadContext& ctx) {
    ref.Reset();
    if (j.is_null()) return;
    codec::ComponentReference target = codec::ReadComponentReference(j, ctx);
    const TypeInfo* type = target.type;
    codec::ReferencesOf(ctx).Defer(
        std::move(target.id), ctx, [&ref, type](GameObject& o) -> std::string {
          Component* found = codec::FindReferencedComponent(
              o, type, [](Component& c) { return dynamic_cast<I*>(&c) != nullptr; });
          if (!found) {
            return "object \"" + o.name() + "\" has no component " +
                   (type ? type->fullName + " " : std::string()) +
                   "implementing the field's interface";
          }
          ref = InterfaceRef<I>::Of(found);
          return {};
        });
  }

  static void Write(const InterfaceRef<I>& ref, std::string& out) {
    codec::WriteComponentReference(ref.component(), out);
  }

  static void Copy(InterfaceRef<I>& dst, const InterfaceRef<I>& src, CloneMap& map) {
    Component* target = src.component();
    dst = target ? InterfaceRef<I>::Of(map.Map(target)) : InterfaceRef<I>{};
  }
};

}  // namespace eng
