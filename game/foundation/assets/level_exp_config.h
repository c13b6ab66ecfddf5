#pragma once
// The player level table: levelExp[level] is the EXP needed to leave that level. Levels start at
// 1 (entry 0 is unused) and the table's length is the top level.
#include <string>
#include <vector>

#include "engine/data/asset.h"
#include "engine/data/register_type.h"

namespace game {

class LevelExpConfig : public eng::Asset {
  SF_TYPE(LevelExpConfig)

  std::vector<int> levelExp;

  template <class V>
  void Fields(V& v) {
    v("levelExp", levelExp);
  }

  // Without a row there is no level to be at: refused when the data loads.
  std::string FieldProblem() const {
    return levelExp.empty() ? "levelExp must list at least one level" : std::string();
  }

  int topLevel() const { return static_cast<int>(levelExp.size()); }
};

}  // namespace game
