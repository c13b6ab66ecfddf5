#pragma once
// Which lifecycle hooks a component type overrides. The world files a component only in the lists
// of the hooks it overrides, so a component without Update costs nothing per frame.
#include <cstdint>

namespace eng {

enum class Hook : std::uint8_t {
  Awake,
  OnEnable,
  Start,
  Update,
  FixedUpdate,
  LateUpdate,
  OnDisable,
  OnDestroy,
  OnTriggerEnter,
  OnTriggerStay,
  OnTriggerExit,
  OnCollisionEnter,
  OnCollisionStay,
  OnCollisionExit,
  OnApplicationPause,
  OnApplicationQuit,
  OnBecameVisible,
  OnBecameInvisible,
};

class HookMask {
 public:
  constexpr HookMask() = default;
  constexpr explicit HookMask(std::uint32_t bits) : bits_(bits) {}

  constexpr bool Has(Hook hook) const { return (bits_ & Bit(hook)) != 0; }
  constexpr HookMask With(Hook hook) const { return HookMask(bits_ | Bit(hook)); }
  constexpr std::uint32_t bits() const { return bits_; }
  static constexpr HookMask All() { return HookMask(~0u); }

  friend constexpr bool operator==(HookMask a, HookMask b) = default;

 private:
  static constexpr std::uint32_t Bit(Hook hook) { return 1u << static_cast<unsigned>(hook); }
  std::uint32_t bits_ = 0;
};

}  // namespace eng
