// The per-hook lists while they are being walked.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/hook_list.h"
#include "tests/engine/core/recorder.h"

namespace eng::test {
namespace {

using ActiveListTest = WorldFixture;

// On its turn, switches off (or destroys) the components named by index in a shared row.
class Ticker : public Component {
 public:
  std::vector<Ticker*>* row = nullptr;
  std::vector<int> victims;
  enum class How { Disable, Deactivate, DestroyImmediate, AddNew } how = How::Disable;
  int updates = 0;

  void Update() override {
    ++updates;
    for (int v : victims) {
      Ticker* t = (*row)[static_cast<std::size_t>(v)];
      switch (how) {
        case How::Disable:
          t->SetEnabled(false);
          break;
        case How::Deactivate:
          t->gameObject().SetActive(false);
          break;
        case How::DestroyImmediate:
          world().DestroyImmediate(t->gameObject());
          break;
        case How::AddNew:
          t->gameObject().AddComponent<Ticker>();
          break;
      }
      (*row)[static_cast<std::size_t>(v)] = nullptr;
    }
    victims.clear();
  }
};

TEST_F(ActiveListTest, SwitchingOthersOffMidWalkSkipsOnlyThem) {
  struct Case {
    const char* label;
    Ticker::How how;
  };
  const Case cases[] = {{"disable", Ticker::How::Disable},
                        {"deactivate", Ticker::How::Deactivate},
                        {"destroy", Ticker::How::DestroyImmediate}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.label);
    constexpr int kCount = 8;
    std::vector<Ticker*> row;
    std::vector<Ref<Ticker>> refs;
    for (int i = 0; i < kCount; ++i) {
      auto& t = CreateObject("t" + std::to_string(i)).AddComponent<Ticker>();
      t.row = &row;
      t.how = k.how;
      row.push_back(&t);
      refs.emplace_back(t);
    }
    Step();  // start them all
    // Ticker 3 removes one already visited (1) and one still to come (5). Filling the hole at 1
    // with the last entry during the walk would make that survivor miss its turn.
    row[3]->victims = {1, 5};
    Step();
    for (int i = 0; i < kCount; ++i) {
      SCOPED_TRACE(i);
      Ticker* t = refs[static_cast<std::size_t>(i)].Get();
      if (k.how == Ticker::How::DestroyImmediate && (i == 1 || i == 5)) {
        EXPECT_EQ(t, nullptr);
        continue;
      }
      ASSERT_NE(t, nullptr);
      EXPECT_EQ(t->updates, i == 5 ? 1 : 2);
    }
    Step();  // the survivors all run once more, nobody twice
    for (int i : {0, 2, 3, 4, 6, 7}) EXPECT_EQ(refs[static_cast<std::size_t>(i)]->updates, 3);
    for (auto& r : refs) {
      if (r) world().DestroyImmediate(r->gameObject());
    }
  }
}

TEST_F(ActiveListTest, ComponentsAddedMidWalkWaitForTheNextFrame) {
  std::vector<Ticker*> row;
  auto& first = CreateObject("first").AddComponent<Ticker>();
  first.row = &row;
  first.how = Ticker::How::AddNew;
  row.push_back(&first);
  Step();
  first.victims = {0};
  Step();
  std::vector<Ticker*> both;
  first.gameObject().GetComponents(both);
  ASSERT_EQ(both.size(), 2u);
  EXPECT_EQ(both[1]->updates, 0);
  Step();
  EXPECT_EQ(both[1]->updates, 1);
}

// The list on its own: removal while walking leaves holes, compaction keeps indexes right.
TEST(HookList, RemovalWhileWalkingLeavesHolesThenCompacts) {
  struct Plain : Component {};
  std::vector<std::unique_ptr<Plain>> items;
  std::vector<std::int32_t> index(5, -1);
  HookList list;
  for (int i = 0; i < 5; ++i) {
    items.push_back(std::make_unique<Plain>());
    list.Add(*items.back(), index[static_cast<std::size_t>(i)]);
  }
  list.BeginWalk();
  list.Remove(index[4]);
  list.Remove(index[1]);
  EXPECT_EQ(list.size(), 5u);
  EXPECT_EQ(list.at(1), nullptr);
  EXPECT_EQ(list.at(4), nullptr);
  list.EndWalk();
  ASSERT_EQ(list.size(), 3u);
  for (int i : {0, 2, 3}) {
    const std::int32_t at = index[static_cast<std::size_t>(i)];
    ASSERT_GE(at, 0);
    EXPECT_EQ(list.at(static_cast<std::size_t>(at)), items[static_cast<std::size_t>(i)].get());
  }
  EXPECT_EQ(index[1], -1);
  EXPECT_EQ(index[4], -1);
}

}  // namespace
}  // namespace eng::test
