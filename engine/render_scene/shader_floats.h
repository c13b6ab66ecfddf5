#pragma once
// A renderer's few named shader values, set by game code and read by the window's shaders. The
// names live in fixed room inside the renderer, so setting a value every frame allocates nothing.
//
// What the scene shader reads:
//   "_Trans"  fill height: metres above the bottom of what is drawn (a figure's feet, a shape's
//             lowest point) up to which it is drawn; above it nothing is, and a bright band marks
//             the line. Without it everything is drawn.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace eng {

class Component;
class GameObject;

inline constexpr std::string_view kFillHeightProperty = "_Trans";

class ShaderFloats {
 public:
  static constexpr int kCapacity = 4;
  static constexpr std::size_t kMaxNameLength = 23;

  // Adds or replaces; false, with an error, for an empty or too long name or a fifth name.
  bool Set(std::string_view name, float value);
  // false (and out untouched) when the name has no value.
  bool TryGet(std::string_view name, float& out) const;
  bool Has(std::string_view name) const;
  void Remove(std::string_view name);
  void Clear() { count_ = 0; }
  int count() const { return count_; }

 private:
  struct Entry {
    std::array<char, kMaxNameLength> name{};
    std::uint8_t length = 0;
    float value = 0;
    std::string_view view() const { return {name.data(), length}; }
  };
  int Find(std::string_view name) const;

  std::array<Entry, kCapacity> entries_{};
  int count_ = 0;
};

// A renderer component that carries shader values (a mesh or a figure).
class IShaderFloatsRenderer {
 public:
  virtual ShaderFloats& shaderFloats() = 0;

 protected:
  ~IShaderFloatsRenderer() = default;
};

// The shader values of a renderer component (a mesh or a figure); null for anything else.
ShaderFloats* ShaderFloatsOf(Component* renderer);
// The first renderer on the object, or null.
Component* FindRenderer(GameObject& object);

}  // namespace eng
