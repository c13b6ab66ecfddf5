#pragma once
// One entry of a weighted reward pool (the gacha's and the mystery chests'): the reward, its
// relative chance and its tier (2 epic, 3 legendary, anything else ordinary).
#include <string>
#include <vector>

#include "engine/data/register_type.h"

namespace eng {
class Random;
}

namespace game {

class ItemBase;

struct GachaItem {
  static constexpr int kEpic = 2;
  static constexpr int kLegendary = 3;

  int id = 0;
  ItemBase* itemData = nullptr;
  float weight = 0;
  int tier = 0;

  template <class V>
  void Fields(V& v) {
    v("id", id);
    v("itemData", itemData);
    v("weight", weight);
    v("tier", tier);
  }
};

// The sum of the pool's weights, in list order.
float TotalWeight(const std::vector<GachaItem>& pool);

// The entry a roll r (0 to the total, both ends included) lands on: the first whose running sum
// of weights exceeds r. A roll of exactly the total exceeds no sum; it takes the last entry with
// a positive weight, so a paid draw always gives something. -1 for a pool without a positive
// weight.
int WeightedPick(const std::vector<GachaItem>& pool, float r);

// A weighted draw with the world's generator.
int WeightedDraw(const std::vector<GachaItem>& pool, eng::Random& random);

// What is wrong with a pool as data (a weight below zero or not a number, no entry with a
// positive weight, an entry without a reward); empty when it can be drawn from.
std::string PoolProblem(const std::vector<GachaItem>& pool);

}  // namespace game
