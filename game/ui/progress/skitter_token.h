#pragma once
// EXP tokens placed in the city: each pays its EXP once, for ever. A token's identity is its
// place in the list of the manager above it, and "Token_" + that place marks it collected.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/data/register_type.h"

namespace game {

class SkitterTokenItem;

class SkitterTokenManager : public eng::Component {
  SF_TYPE(SkitterTokenManager)

  std::vector<eng::Ref<SkitterTokenItem>> tokens;

  template <class V>
  void Fields(V& v) {
    v("tokens", tokens);
  }
};

class SkitterTokenItem : public eng::Component {
  SF_TYPE(SkitterTokenItem)

  static constexpr const char* kPlayerTag = "Player";

  int expAmount = 0;
  int id = -1;

  template <class V>
  void Fields(V& v) {
    v("expAmount", expAmount, eng::FieldFlag::NonNegative);
  }

  static std::string Key(int id) { return "Token_" + std::to_string(id); }

  void Awake() override;
  void OnTriggerEnter(eng::Collider& other) override;

 private:
  // The object goes at the end of the frame: a second touch before then must not pay again.
  bool collected_ = false;
};

}  // namespace game
