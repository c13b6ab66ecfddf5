/*
 * Sums, draws from and checks weighted reward pools.
 */
#include "game/ui/menu/gacha_item.h"

#include <cmath>

#include "engine/math/random.h"

namespace game {

float TotalWeight(const std::vector<GachaItem>& pool) {
  float total = 0;
  for (const GachaItem& entry : pool) total += entry.weight;
  return total;
}

// With weights 5, 0, 3 a roll of 4.9 gives entry 0 and a roll of 5 gives entry 2, as entry 1 adds
// nothing. A roll of 8 exceeds no sum and falls back to entry 2.
int WeightedPick(const std::vector<GachaItem>& pool, float r) {
  float sum = 0;
  int lastPositive = -1;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    sum += pool[i].weight;
    if (pool[i].weight > 0) lastPositive = static_cast<int>(i);
    if (sum > r && pool[i].weight > 0) return static_cast<int>(i);
  }
  return lastPositive;
}

int WeightedDraw(const std::vector<GachaItem>& pool, eng::Random& random) {
  return WeightedPick(pool, random.Range(0.0f, TotalWeight(pool)));
}

std::string PoolProblem(const std::vector<GachaItem>& pool) {
  bool anyPositive = false;
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const GachaItem& entry = pool[i];
    const std::string where = "entry " + std::to_string(i);
    // The finite test is needed because a NaN weight would pass a plain "below zero" comparison.
    if (!std::isfinite(entry.weight) || entry.weight < 0)
      return where + " has weight " + std::to_string(entry.weight) +
             "; weights must be finite and not below zero";
    if (!entry.itemData) return where + " has no itemData";
    anyPositive = anyPositive || entry.weight > 0;
  }
  if (!anyPositive) return "the pool needs an entry with a weight above zero";
  return {};
}

}  // namespace game
