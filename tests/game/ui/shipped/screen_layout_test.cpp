// Shipped screens seen together as a player sees them: nothing that shows at the same time is
// drawn on the same spot.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/ui_system.h"
#include "tests/game/ui/shipped/game_scene_parts.h"
#include "tests/game/ui/shipped/text_clashes.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::test {
namespace {

const nlohmann::json* ChildNamed(const nlohmann::json& node, const std::string& name) {
  const auto children = node.find("children");
  if (children == node.end()) return nullptr;
  for (const nlohmann::json& child : *children) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

class ScreenLayoutTest : public UiFixture {};

// The automatic interstitial's notice stays up while the ad controller's loading shield covers the
// screen: only the shield's words may show then, not both on one spot.
TEST_F(ScreenLayoutTest, TheLoadingShieldOverTheAdBreakNoticeShowsOneText) {
  for (const char* screen : {"1920x1080", "1280x720"}) {
    SCOPED_TRACE(screen);
    eng::UiSystem::Of(world()).SetScreenSize(
        std::string(screen) == "1280x720" ? eng::Vec2{1280, 720} : eng::Vec2{1920, 1080});
    eng::GameObject& notice = BuildGameSceneObject(world(), "autoInterPause", &canvas->transform());
    const nlohmann::json loading = SceneFile("loading");
    const nlohmann::json* shield = nullptr;
    for (const nlohmann::json& o : loading.at("objects")) {
      if (const nlohmann::json* found = ChildNamed(o, "LoadingAdsShield")) shield = found;
    }
    ASSERT_NE(shield, nullptr) << "the loading scene has no ads shield";
    eng::GameObject& cover = BuildSceneNode(world(), *shield, "loading scene ads shield");
    notice.SetActive(true);
    EXPECT_EQ(VisibleTextClashes(world()).size(), 0u) << "the notice alone";
    cover.SetActive(true);
    for (const TextClash& c : VisibleTextClashes(world())) {
      ADD_FAILURE() << "\"" << c.lower << "\" shows under \"" << c.upper << "\"";
    }
    world().DestroyImmediate(cover);
    world().DestroyImmediate(notice);
  }
}

// The hero menu's equip wheels open under its header, which stays on screen above them: the
// wheel's title and its slots keep clear of the header, of each other and of the screen's edges.
TEST_F(ScreenLayoutTest, TheEquipWheelsKeepClearOfTheHeroMenusHeader) {
  const nlohmann::json scene = GameSceneFile();
  const nlohmann::json& menu = GameSceneNode(scene, "heroMenu");
  const nlohmann::json* headerNode = ChildNamed(menu, "Header");
  ASSERT_NE(headerNode, nullptr);
  // Only where the header lies: its buttons call into the rest of the menu.
  nlohmann::json place = {{"name", "Header"}, {"components", nlohmann::json::array()}};
  for (const nlohmann::json& c : headerNode->at("components")) {
    if (c.value("type", "") == "Eng.RectTransform") place["components"].push_back(c);
  }
  eng::GameObject& header =
      BuildSceneNode(world(), place, "hero menu header", &canvas->transform());
  const ScreenBox headerBox = ScreenBoxOf(header);
  ASSERT_GT(headerBox.top - headerBox.bottom, 0);
  struct Case {
    const char* wheel;
    int slots;
  };
  for (const Case& c : {Case{"skillEquipWheel", 6}, Case{"gadgetEquipWheel", 4}}) {
    SCOPED_TRACE(c.wheel);
    // The detail box the wheel reloads after an equip lies outside it: no equip happens here.
    nlohmann::json node = GameSceneNode(scene, c.wheel);
    for (nlohmann::json& component : node.at("components")) {
      if (component.contains("fields")) component["fields"].erase("infoBox");
    }
    eng::GameObject& wheel = BuildSceneNode(world(), node, c.wheel, &canvas->transform());
    wheel.SetActive(true);
    eng::UiSystem::Of(world()).UpdateLayout();
    std::vector<std::pair<std::string, ScreenBox>> parts = {
        {"title", ScreenBoxOf(Child(wheel, "Title"))}};
    for (int i = 0; i < c.slots; ++i) {
      parts.push_back({"slot " + std::to_string(i),
                       ScreenBoxOf(Child(wheel, "Wheel/Slot" + std::to_string(i)))});
    }
    for (std::size_t a = 0; a < parts.size(); ++a) {
      const ScreenBox& box = parts[a].second;
      EXPECT_FALSE(box.Overlaps(headerBox)) << parts[a].first << " lies on the header";
      EXPECT_GE(box.bottom, 0) << parts[a].first;
      for (std::size_t b = a + 1; b < parts.size(); ++b) {
        EXPECT_FALSE(box.Overlaps(parts[b].second))
            << parts[a].first << " lies on " << parts[b].first;
      }
    }
    world().DestroyImmediate(wheel);
  }
}

}  // namespace
}  // namespace game::test
