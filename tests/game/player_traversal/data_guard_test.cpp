/*
 * Loads a RequiredList of start clips from small JSON snippets and checks its two guards: an empty
 * list fails while loading, and an index outside the list gives null.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/data_set.h"
#include "engine/data/data_error.h"
#include "engine/data/json_field_reader.h"
#include "game/player/states/required_list.h"
#include "game/player/traversal/custom_transition_clip.h"

namespace game {
namespace {

// The reader reaches members through the Fields visitor, so this small holder is enough to load
// the list without a whole swing state.
struct Holder {
  RequiredList<CustomTransitionClip> swingStartAnimations;
  template <class V>
  void Fields(V& v) {
    v("swingStartAnimations", swingStartAnimations);
  }
};

TEST(StartClipList, EmptyListIsRejectedNamingTheField) {
  Holder h;
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, "templates/player/Player.json", "object \"States/swing\"");
  try {
    eng::ReadFieldsFromJson(h, nlohmann::json::parse(R"({"swingStartAnimations": []})"), ctx);
    // Reached only when the read did not throw. Without it an accepted empty list would pass the
    // test silently.
    FAIL() << "an empty list loaded";
  } catch (const eng::DataError& e) {
    const std::string what = e.what();
    // The message must name both the field and the problem, so that whoever edits the data can
    // find the entry.
    EXPECT_NE(what.find("swingStartAnimations"), std::string::npos) << what;
    EXPECT_NE(what.find("empty"), std::string::npos) << what;
  }
}

TEST(StartClipList, EntriesLoadAndIndexesOutsideAreNull) {
  Holder h;
  eng::DataSet data;  // nothing is loaded: the fields name no asset
  eng::LoadContext ctx(data, "x.json", "object");
  eng::ReadFieldsFromJson(h, nlohmann::json::parse(R"({"swingStartAnimations": [
        {"clip": {"clip": "SwingStartL"}, "isLeftArm": true, "desiredJump": [1]}]})"),
                          ctx);
  ASSERT_EQ(h.swingStartAnimations.size(), 1);
  EXPECT_TRUE(h.swingStartAnimations.At(0)->isLeftArm);
  // With one entry, 1 is the first index past the end. Callers get null for it and for a negative
  // index, so they have to check the result.
  EXPECT_EQ(h.swingStartAnimations.At(1), nullptr);
  EXPECT_EQ(h.swingStartAnimations.At(-1), nullptr);
}

}  // namespace
}  // namespace game
