/*
 * Runs one world's floating numbers from pools, one per style, so that finished numbers are
 * reused. Every number sits in entries_ at a fixed index; its pool's waiting list or live_ holds
 * that index, never both. Spawn takes a waiting entry, fills it from the style and makes it live,
 * and EndOfFrame ages the live ones and recycles those past their lifetime. Handles carry an index
 * and a generation, and recycling raises the generation, so old handles stop resolving.
 */
#include "engine/fx/floating_numbers/floating_numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "engine/core/world.h"
#include "engine/fx/floating_numbers/floating_number_style.h"
#include "engine/math/mathf.h"

namespace eng {
namespace {

// Full until the last fadeTime seconds, then falling evenly to 0. With a lifetime of 0.9 and a
// fadeTime of 0.3, age 0.75 gives 0.15 / 0.3 = 0.5. A fadeTime of zero or less means no fade.
float Alpha(const FloatingNumber& n, float lifetime, float fadeTime) {
  if (!(fadeTime > 0)) return 1;
  return Mathf::Clamp01((lifetime - n.age()) / fadeTime);
}

}  // namespace

// --- handles ---

const FloatingNumber* FloatingNumberHandle::Get() const {
  const World* world = SlotTable::WorldOf(world_);
  const FloatingNumbers* numbers = world ? world->FindService<FloatingNumbers>() : nullptr;
  return numbers ? numbers->Get(*this) : nullptr;
}

bool FloatingNumberHandle::SetFollowedTarget(Transform* target) const {
  World* world = SlotTable::WorldOf(world_);
  FloatingNumbers* numbers = world ? world->FindService<FloatingNumbers>() : nullptr;
  return numbers && numbers->SetFollowedTarget(*this, target);
}

// --- the pools ---

FloatingNumbers::FloatingNumbers(World& world)
    : world_(world), serial_(SlotTable::NewGeneration()) {}

// Styles are told apart by address, so two assets with equal values have separate pools.
int FloatingNumbers::FindPool(const FloatingNumberStyle& style) const {
  for (std::size_t i = 0; i < pools_.size(); ++i) {
    if (pools_[i].style == &style) return static_cast<int>(i);
  }
  return -1;
}

int FloatingNumbers::PoolOf(const FloatingNumberStyle& style) {
  if (const int found = FindPool(style); found >= 0) return found;
  Pool& pool = pools_.emplace_back();
  pool.style = &style;
  pool.waiting.reserve(kMaxPerStyle);
  live_.reserve(live_.size() + kMaxPerStyle);
  // A style's first use fills its pool to the size its data asks for, so the burst that follows
  // (a whole gang missing the hero at once) takes numbers without making any.
  const int index = static_cast<int>(pools_.size()) - 1;
  // Clamped, so a negative prewarm makes none and a huge one stops at the cap.
  const int want = std::clamp(style.prewarm, 0, kMaxPerStyle);
  while (pools_[static_cast<std::size_t>(index)].size < want) AddEntry(index);
  return index;
}

void FloatingNumbers::AddEntry(int pool) {
  const auto index = static_cast<std::uint32_t>(entries_.size());
  FloatingNumber& n = entries_.emplace_back();
  n.text_.reserve(kTextReserve);
  n.pool_ = pool;
  Pool& p = pools_[static_cast<std::size_t>(pool)];
  p.waiting.push_back(index);
  ++p.size;
}

// Only the first use of a style fills its pool; later calls change nothing, even if prewarm has
// been raised since.
void FloatingNumbers::Prewarm(const FloatingNumberStyle& style) { PoolOf(style); }

int FloatingNumbers::poolSize(const FloatingNumberStyle& style) const {
  const int pool = FindPool(style);
  return pool < 0 ? 0 : pools_[static_cast<std::size_t>(pool)].size;
}

// Gives 0 when the pool has no live number, which is a valid index and not a sign of failure. Take
// calls it only when the pool is full and none are waiting, so there is one to find.
std::uint32_t FloatingNumbers::OldestLive(int pool) const {
  std::uint32_t oldest = 0;
  std::uint64_t order = UINT64_MAX;
  for (const std::uint32_t e : live_) {
    const FloatingNumber& n = entries_[e];
    if (n.pool_ == pool && n.spawnOrder_ < order) {
      order = n.spawnOrder_;
      oldest = e;
    }
  }
  return oldest;
}

// The entry returned is in neither list until Spawn puts it into live_.
std::uint32_t FloatingNumbers::Take(int pool) {
  Pool* p = &pools_[static_cast<std::size_t>(pool)];
  if (p->waiting.empty()) {
    if (p->size < kMaxPerStyle) {
      AddEntry(pool);
    } else {
      Recycle(OldestLive(pool));  // every number of the style is alive: the oldest makes way
    }
    p = &pools_[static_cast<std::size_t>(pool)];
  }
  const std::uint32_t entry = p->waiting.back();
  p->waiting.pop_back();
  return entry;
}

void FloatingNumbers::Recycle(std::uint32_t entry) {
  FloatingNumber& n = entries_[entry];
  const int slot = n.liveSlot_;
  // An entry that is not live is already waiting; going on would list it twice and hand it to two
  // spawns.
  if (slot < 0) return;
  const std::uint32_t last = live_.back();
  // The last live number fills the gap, so removal needs no shifting but changes the order.
  // Recycling 4 from [4, 7, 9] leaves [9, 7], with 9 now in slot 0. When the entry is itself the
  // last, the slot written below is its own, so its -1 must be set afterwards.
  live_[static_cast<std::size_t>(slot)] = last;
  entries_[last].liveSlot_ = slot;
  live_.pop_back();
  n.liveSlot_ = -1;
  n.follow_.Reset();
  ++n.generation_;
  pools_[static_cast<std::size_t>(n.pool_)].waiting.push_back(entry);
}

void FloatingNumbers::WriteText(FloatingNumber& n, std::string_view left, const int* number) {
  n.text_.assign(left);
  if (!number) return;
  // Room for the longest 32-bit value, -2147483648, which takes 11 characters.
  char digits[16];
  const auto written = std::to_chars(digits, digits + sizeof digits, *number);
  n.text_.append(digits, written.ptr);
}

FloatingNumberHandle FloatingNumbers::Spawn(const FloatingNumberStyle& style, const Vec3& position,
                                            const int* number, const std::string_view* leftText,
                                            Transform* follow) {
  const std::uint32_t entry = Take(PoolOf(style));
  FloatingNumber& n = entries_[entry];
  n.style_ = &style;
  WriteText(n, leftText ? *leftText : std::string_view(style.leftText), number);
  n.color_ = style.color;
  n.size_ = style.size;
  n.age_ = 0;
  // A lifetime that is negative or not a number becomes 0, and the number then ends at the next
  // EndOfFrame.
  n.lifetime_ = style.lifetime > 0 ? style.lifetime : 0.0f;
  n.riseSpeed_ = std::isfinite(style.riseSpeed) ? style.riseSpeed : 0.0f;
  n.anchor_ = position;
  n.follow_.Reset();
  n.alpha_ = Alpha(n, n.lifetime_, style.fadeTime);
  n.spawnOrder_ = ++spawns_;
  n.liveSlot_ = static_cast<int>(live_.size());
  live_.push_back(entry);
  const FloatingNumberHandle handle(world_.slots().number(), serial_, entry, n.generation_);
  // Done last, because it resolves the handle, which needs the live slot, and works from the
  // anchor, age and rise speed set above.
  if (follow) SetFollowedTarget(handle, follow);
  return handle;
}

// The owner test turns away handles made by another FloatingNumbers, and the generation test those
// whose entry has since been reused.
FloatingNumber* FloatingNumbers::Resolve(const FloatingNumberHandle& handle) {
  if (handle.owner_ != serial_ || handle.index_ >= entries_.size()) return nullptr;
  FloatingNumber& n = entries_[handle.index_];
  if (n.generation_ != handle.generation_ || n.liveSlot_ < 0) return nullptr;
  return &n;
}

const FloatingNumber* FloatingNumbers::Get(const FloatingNumberHandle& handle) const {
  return const_cast<FloatingNumbers*>(this)->Resolve(handle);
}

bool FloatingNumbers::SetFollowedTarget(const FloatingNumberHandle& handle, Transform* target) {
  FloatingNumber* n = Resolve(handle);
  if (!n) return false;
  // Takes the rise back out, since position() adds it again. At anchor height 2, speed 1.5 and age
  // 0.4 the number shows at 2.6 and here is 2; a target at 1.5 gives an offset of 0.5, so the
  // number does not jump.
  const Vec3 here = n->position() - Vec3::up * (n->riseSpeed_ * n->age_);
  n->anchor_ = here;
  n->follow_ = target;
  if (target) n->offset_ = here - target->position();
  return true;
}

// The index is a place in live_, which recycling reorders, so it does not identify a number from
// one frame to the next.
const FloatingNumber& FloatingNumbers::live(int index) const {
  if (index < 0 || index >= liveCount()) {
    throw std::out_of_range("floating number " + std::to_string(index) + " is not live (" +
                            std::to_string(liveCount()) + " are)");
  }
  return entries_[live_[static_cast<std::size_t>(index)]];
}

void FloatingNumbers::EndOfFrame() {
  const float dt = world_.clock().deltaTime();
  for (std::size_t i = 0; i < live_.size();) {
    const std::uint32_t entry = live_[i];
    FloatingNumber& n = entries_[entry];
    n.age_ += dt;
    // Written as a negation so that an age that is not a number also ends the entry instead of
    // keeping it alive for good.
    if (!(n.age_ < n.lifetime_)) {
      Recycle(entry);  // the last live number moves into slot i
      continue;
    }
    // Remember where the target was, so a number whose target goes stays where it last was.
    if (const Transform* target = n.follow_.Get()) n.anchor_ = target->position() + n.offset_;
    n.alpha_ = Alpha(n, n.lifetime_, n.style_->fadeTime);
    ++i;
  }
}

}  // namespace eng
