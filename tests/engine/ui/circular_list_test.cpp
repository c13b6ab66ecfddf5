// The circular list: which items its boxes show (the endless row, fewer items than boxes, none),
// the focus it reports once a turn settles, the shortest way round to an item, and the turns by
// drag, arrow keys and mouse wheel.
#include "engine/ui/circular_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "tests/engine/ui/ui_fixture.h"

namespace eng::test {
namespace {

// Items are plain objects named "item<k>".
class NamedBank final : public Component, public CircularListBank {
 public:
  int GetListContentCount() override { return static_cast<int>(items.size()); }
  Object* GetListContent(int index) override {
    ++asked;
    return items.at(static_cast<std::size_t>(index));
  }
  std::vector<Object*> items;
  int asked = 0;
};

class RecordingBox final : public CircularListBox {
 public:
  void UpdateDisplayContent(Object* content) override {
    CircularListBox::UpdateDisplayContent(content);
    shown = content;
    ++updates;
  }
  Object* shown = nullptr;
  int updates = 0;
};

class CircularListTest : public UiFixture {
 protected:
  static constexpr Vec2 kCentre{960, 540};

  void Build(int boxCount, int itemCount) {
    GameObject& area = Widget("List", kCentre, {1600, 500});
    area.AddComponent<Image>();
    bank = &area.AddComponent<NamedBank>();
    for (int i = 0; i < itemCount; ++i) {
      GameObject& item = CreateObject("item" + std::to_string(i));
      bank->items.push_back(&item);
      items.push_back(&item);
    }
    for (int i = 0; i < boxCount; ++i) {
      GameObject& o =
          ImageWidget("Box" + std::to_string(i), {0, 0}, {200, 300}, &area).gameObject();
      o.GetComponent<RectTransform>()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      boxes.push_back(&o.AddComponent<RecordingBox>());
    }
    list = &area.AddComponent<CircularList>();
    list->itemWidth = 200;
    list->onFocusChanged.Add([this](CircularListBox* lost, CircularListBox* gained) {
      reports.emplace_back(lost, gained);
    });
    list->Initialize();
  }

  // The names of the items the shown boxes hold, sorted.
  std::vector<std::string> Shown() const {
    std::vector<std::string> names;
    for (const RecordingBox* box : boxes) {
      if (box->gameObject().activeSelf() && box->shown)
        names.push_back(static_cast<GameObject*>(box->shown)->name());
    }
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string Focused() const {
    const auto* box = static_cast<const RecordingBox*>(list->GetFocusingBox());
    return box && box->shown ? static_cast<GameObject*>(box->shown)->name() : "<none>";
  }
  // Takes the list and its items away, for the next row of a table.
  void TearDownList() {
    world().DestroyImmediate(list->gameObject());
    for (Object* item : items) world().DestroyImmediate(*static_cast<GameObject*>(item));
    items.clear();
    boxes.clear();
    reports.clear();
  }
  // One frame with input fed where the window feeds it, after the frame's input reset.
  void OneFrameWith(const std::function<void(InputState&)>& feed) {
    std::function<void(World&)> previous = world().pollEvents;
    world().pollEvents = [previous, feed](World& w) {
      if (previous) previous(w);
      feed(w.input());
    };
    Step();
    world().pollEvents = previous;
  }
  void Settle() {
    for (int i = 0; i < 300 && !list->settled(); ++i) Step();
  }

  NamedBank* bank = nullptr;
  CircularList* list = nullptr;
  std::vector<RecordingBox*> boxes;
  std::vector<Object*> items;
  std::vector<std::pair<CircularListBox*, CircularListBox*>> reports;
};

TEST_F(CircularListTest, BoxesShowTheItemsAroundTheFrontWithoutRepeatingOne) {
  struct Case {
    int boxes, items;
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {5, 7, {"item0", "item1", "item2", "item5", "item6"}},  // the row wraps behind the front
      {5, 5, {"item0", "item1", "item2", "item3", "item4"}},
      {5, 3, {"item0", "item1", "item2"}},  // fewer items: two boxes stay hidden
      {4, 2, {"item0", "item1"}},
      {5, 1, {"item0"}},
      {5, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boxes << " boxes, " << c.items << " items");
    Build(c.boxes, c.items);
    EXPECT_EQ(Shown(), c.shown);
    EXPECT_EQ(Focused(), c.items ? "item0" : "<none>");
    EXPECT_TRUE(reports.empty()) << "the first focus is not reported";
    ASSERT_EQ(list->GetBoxes().size(), static_cast<std::size_t>(c.boxes));
    TearDownList();
  }
}

TEST_F(CircularListTest, ScrollIntoFocusTurnsTheShorterWayAndReportsOnceItSettles) {
  struct Case {
    int boxes, items, target;
    double position;  // where the row rests: the sign is the way it turned
    std::vector<std::string> shown;
  };
  const std::vector<Case> cases = {
      {5, 7, 1, 1, {"item0", "item1", "item2", "item3", "item6"}},
      {5, 7, 6, -1, {"item0", "item1", "item4", "item5", "item6"}},  // back past the first
      {5, 7, 3, 3, {"item1", "item2", "item3", "item4", "item5"}},   // 3 on beats 4 back
      {5, 7, 4, -3, {"item2", "item3", "item4", "item5", "item6"}},  // 3 back beats 4 on
      {5, 3, 2, -1, {"item0", "item1", "item2"}},                    // fewer items than boxes
      {5, 4, 2, 2, {"item0", "item1", "item2", "item3"}},            // half way round goes on
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.items << " items, to " << c.target);
    Build(c.boxes, c.items);
    CircularListBox* first = list->GetFocusingBox();
    ASSERT_TRUE(list->SelectContentID(c.target));
    Step();
    EXPECT_TRUE(reports.empty()) << "nothing is reported while the list turns";
    Settle();
    EXPECT_EQ(list->position(), c.position);
    EXPECT_EQ(Focused(), "item" + std::to_string(c.target));
    // The first box loses focus and the last gains it, in one report or (when the first box
    // went round the back with another item on the way) in two; nothing passed over shows up.
    std::vector<CircularListBox*> lost, gained;
    for (const auto& [l, g] : reports) {
      if (l) lost.push_back(l);
      if (g) gained.push_back(g);
    }
    EXPECT_EQ(lost, std::vector<CircularListBox*>{first});
    EXPECT_EQ(gained, std::vector<CircularListBox*>{list->GetFocusingBox()});
    EXPECT_LE(reports.size(), 2u);
    EXPECT_EQ(Shown(), c.shown);
    TearDownList();
  }
}

TEST_F(CircularListTest, AFocusedBoxBroughtRoundWithAnotherItemLosesFocusFirst) {
  Build(5, 10);
  CircularListBox* front = list->GetFocusingBox();
  ASSERT_TRUE(list->SelectContentID(5));  // five on: the same box comes round to the front
  Settle();
  EXPECT_EQ(list->GetFocusingBox(), front);
  EXPECT_EQ(Focused(), "item5");
  ASSERT_EQ(reports.size(), 2u);
  EXPECT_EQ(reports[0], std::make_pair(front, static_cast<CircularListBox*>(nullptr)));
  EXPECT_EQ(reports[1], std::make_pair(static_cast<CircularListBox*>(nullptr), front));
}

TEST_F(CircularListTest, AnItemAlreadyInFocusOrOutsideTheItemsChangesNothing) {
  Build(5, 7);
  EXPECT_TRUE(list->SelectContentID(0));
  EXPECT_FALSE(list->SelectContentID(-1));
  EXPECT_FALSE(list->SelectContentID(7));
  Settle();
  EXPECT_EQ(list->position(), 0);
  EXPECT_TRUE(reports.empty());
  EXPECT_EQ(Focused(), "item0");
}

TEST_F(CircularListTest, WithNoItemsThereIsNothingToFocus) {
  Build(5, 0);
  EXPECT_FALSE(list->SelectContentID(0));
  list->Step(1);
  driver().Drag(kCentre, kCentre - Vec2{600, 0}, 6);
  Settle();
  EXPECT_EQ(list->GetFocusingBox(), nullptr);
  EXPECT_EQ(bank->asked, 0) << "an empty bank is never asked for an item";
}

TEST_F(CircularListTest, ABoxGoingRoundTheBackTakesTheItemDueThere) {
  Build(5, 7);
  for (RecordingBox* box : boxes) box->updates = 0;
  ASSERT_TRUE(list->SelectContentID(3));
  Settle();
  int updates = 0;
  for (RecordingBox* box : boxes) updates += box->updates;
  EXPECT_EQ(updates, 3) << "three boxes went round: the others keep their item";
  EXPECT_EQ(list->GetFocusingBox()->contentID(), 3);
}

TEST_F(CircularListTest, DragKeysAndWheelTurnTheList) {
  struct Case {
    const char* how;
    float dragPixels;  // left is negative
    Key key;
    float wheel;
    std::string focused;
  };
  const std::vector<Case> cases = {
      {"drag two items left", -420, Key::None, 0, "item2"},
      {"drag one item right", 190, Key::None, 0, "item6"},
      {"a short drag springs back", -60, Key::None, 0, "item0"},
      {"right arrow", 0, Key::RightArrow, 0, "item1"},
      {"left arrow", 0, Key::LeftArrow, 0, "item6"},
      {"wheel down", 0, Key::None, -1, "item1"},
      {"wheel up", 0, Key::None, 1, "item6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    Build(5, 7);
    if (c.dragPixels != 0) driver().Drag(kCentre, kCentre + Vec2{c.dragPixels, 0}, 6);
    if (c.key != Key::None) {
      OneFrameWith([&](InputState& in) { in.KeyDown(c.key); });
      OneFrameWith([&](InputState& in) { in.KeyUp(c.key); });
    }
    if (c.wheel != 0) {
      OneFrameWith([&](InputState& in) {
        in.MouseMove(kCentre);
        in.Scroll(c.wheel);
      });
    }
    Settle();
    EXPECT_EQ(Focused(), c.focused);
    EXPECT_EQ(reports.size(), c.focused == "item0" ? 0u : 1u);
    TearDownList();
  }
}

TEST_F(CircularListTest, TheFrontBoxIsLargestAndDrawnOverTheOthers) {
  Build(5, 7);
  CircularListBox* front = list->GetFocusingBox();
  ASSERT_NE(front, nullptr);
  for (RecordingBox* box : boxes) {
    if (box == front) continue;
    EXPECT_LT(box->transform().localScale().x, front->transform().localScale().x);
    EXPECT_LT(box->transform().GetSiblingIndex(), front->transform().GetSiblingIndex());
  }
  EXPECT_NEAR(front->GetComponent<RectTransform>()->anchoredPosition().x, 0, 1e-3f);
}

}  // namespace
}  // namespace eng::test
