// The swing lesson's hints in the shipped game scene: the caption box of each sits clear of every
// on-screen button in the bottom-right corner, so that the lesson does not hide the controls it is
// teaching beside (the hint's ring is meant to circle its button and is not checked).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/project/scene_json.h"

namespace {

using nlohmann::json;

using scene_json::FindComponent;
using scene_json::ListOf;

const json* FindChild(const json& object, const std::string& name) {
  for (const json& child : ListOf(object, "children")) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

const json* FindRoot(const json& scene, const std::string& name) {
  for (const json& object : ListOf(scene, "objects")) {
    if (object.value("name", "") == name) return &object;
  }
  return nullptr;
}

// A rect anchored at its parent's bottom-right corner, in that corner's units.
struct Box {
  float left, bottom, right, top;
  bool Overlaps(const Box& o) const {
    return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
  }
};

float At(const json& fields, const char* key, int i, float fallback) {
  const auto it = fields.find(key);
  return it != fields.end() && it->is_array() && it->size() > static_cast<size_t>(i)
             ? (*it)[i].get<float>()
             : fallback;
}

bool AnchoredBottomRight(const json& rect) {
  const json& f = rect["fields"];
  return At(f, "anchorMin", 0, 0.5f) == 1 && At(f, "anchorMin", 1, 0.5f) == 0 &&
         At(f, "anchorMax", 0, 0.5f) == 1 && At(f, "anchorMax", 1, 0.5f) == 0;
}

Box BoxOf(const json& rect, float offsetX = 0, float offsetY = 0) {
  const json& f = rect["fields"];
  const float x = At(f, "anchoredPosition", 0, 0) + offsetX;
  const float y = At(f, "anchoredPosition", 1, 0) + offsetY;
  const float w = At(f, "sizeDelta", 0, 0), h = At(f, "sizeDelta", 1, 0);
  const float px = At(f, "pivot", 0, 0.5f), py = At(f, "pivot", 1, 0.5f);
  return {x - w * px, y - h * py, x + w * (1 - px), y + h * (1 - py)};
}

TEST(LessonHintsLayoutTest, EachCaptionLeavesTheButtonsBesideItUncovered) {
  std::ifstream file(std::filesystem::path(SF_TEST_DATA_DIR) / "scenes" / "game.json");
  ASSERT_TRUE(file.good());
  const json scene = json::parse(file);
  const json* hud = FindRoot(scene, "HUD");
  ASSERT_NE(hud, nullptr);

  struct Control {
    std::string name;
    Box box;
  };
  std::vector<Control> controls;
  for (const char* name :
       {"Jump", "Swing", "Zip", "Attack", "Dodge", "Special", "Gadget", "Trick", "Focus"}) {
    const json* control = FindChild(*hud, name);
    ASSERT_NE(control, nullptr) << name;
    const json* rect = FindComponent(*control, "Eng.RectTransform");
    ASSERT_TRUE(rect && AnchoredBottomRight(*rect)) << name;
    controls.push_back({name, BoxOf(*rect)});
  }

  for (const char* hint : {"SwingTutorial", "ReleaseTutorial"}) {
    SCOPED_TRACE(hint);
    const json* holder = FindChild(*hud, hint);
    ASSERT_NE(holder, nullptr);
    const json* holderRect = FindComponent(*holder, "Eng.RectTransform");
    ASSERT_TRUE(holderRect && AnchoredBottomRight(*holderRect));
    const Box origin = BoxOf(*holderRect);  // a point at the corner: its own place
    const json* caption = FindChild(*holder, "Box");
    ASSERT_NE(caption, nullptr);
    const json* captionRect = FindComponent(*caption, "Eng.RectTransform");
    ASSERT_TRUE(captionRect && AnchoredBottomRight(*captionRect));
    const Box box = BoxOf(*captionRect, origin.left, origin.bottom);
    for (const Control& control : controls) {
      EXPECT_FALSE(box.Overlaps(control.box)) << "the caption covers " << control.name;
    }
  }
}

}  // namespace
