#pragma once
// The floating numbers of one world: a pool per style, pre-warmed on request and grown only when
// more of a style are alive at once than ever before (up to kMaxPerStyle; past that the oldest
// live one of the style is reused). Live numbers age, rise and fade at the end of every frame in
// game time, and go back to their pool when their lifetime is over.
//
// One per world: world.Service<FloatingNumbers>(); styles spawn through it.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/system.h"
#include "engine/fx/floating_numbers/floating_number.h"
#include "engine/fx/floating_numbers/floating_number_handle.h"

namespace eng {

class FloatingNumberStyle;
class World;

class FloatingNumbers : public System {
 public:
  static constexpr int kMaxPerStyle = 256;
  // Room kept in each pooled text, so spawning a short number writes without allocating.
  static constexpr std::size_t kTextReserve = 24;

  explicit FloatingNumbers(World& world);
  FloatingNumbers(const FloatingNumbers&) = delete;
  FloatingNumbers& operator=(const FloatingNumbers&) = delete;

  void Prewarm(const FloatingNumberStyle& style);
  // number and leftText are optional (nullptr: none / the style's own).
  FloatingNumberHandle Spawn(const FloatingNumberStyle& style, const Vec3& position,
                             const int* number, const std::string_view* leftText,
                             Transform* follow);

  const FloatingNumber* Get(const FloatingNumberHandle& handle) const;
  bool SetFollowedTarget(const FloatingNumberHandle& handle, Transform* target);

  // --- for the renderer ---
  int liveCount() const { return static_cast<int>(live_.size()); }
  const FloatingNumber& live(int index) const;  // checked: out of range throws

  // How many numbers the style's pool holds, live or waiting (0 for a style never used).
  int poolSize(const FloatingNumberStyle& style) const;

  void EndOfFrame() override;

 private:
  struct Pool {
    const FloatingNumberStyle* style = nullptr;
    std::vector<std::uint32_t> waiting;  // entries ready for a spawn
    int size = 0;
  };

  int PoolOf(const FloatingNumberStyle& style);
  int FindPool(const FloatingNumberStyle& style) const;
  void AddEntry(int pool);
  std::uint32_t Take(int pool);
  void Recycle(std::uint32_t entry);
  std::uint32_t OldestLive(int pool) const;
  FloatingNumber* Resolve(const FloatingNumberHandle& handle);
  static void WriteText(FloatingNumber& n, std::string_view left, const int* number);

  World& world_;
  std::uint32_t serial_;
  std::vector<FloatingNumber> entries_;
  std::vector<Pool> pools_;
  std::vector<std::uint32_t> live_;  // entries alive now, in no particular order
  std::uint64_t spawns_ = 0;
};

}  // namespace eng
