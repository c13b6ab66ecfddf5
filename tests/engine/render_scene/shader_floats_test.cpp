/*
 * Checks the small set of named shader values that a renderer carries, and how that set is reached
 * from an object or a component. The first tests drive ShaderFloats alone: replacing, removing,
 * its limits of 4 values and 23 characters a name, and that replacing a value costs no heap
 * allocation. The last one adds renderers to an object in a world and looks them up.
 */
#include "engine/render_scene/shader_floats.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/render_scene/figure_renderer.h"
#include "engine/render_scene/mesh_renderer.h"
#include "tests/support/alloc_counter.h"
#include "tests/support/world_fixture.h"

namespace eng {
namespace {

TEST(ShaderFloats, SetReplacesGetAndRemoveFindByName) {
  ShaderFloats f;
  float out = -1;
  EXPECT_FALSE(f.TryGet("_Trans", out));
  // A failed TryGet leaves the output as it was, so a caller can put its default there first.
  EXPECT_EQ(out, -1);
  EXPECT_TRUE(f.Set("_Trans", 0.4f));
  EXPECT_TRUE(f.Set("_Glow", 2));
  EXPECT_TRUE(f.Set("_Trans", 3));  // replaced, not added
  EXPECT_EQ(f.count(), 2);
  ASSERT_TRUE(f.TryGet("_Trans", out));
  EXPECT_EQ(out, 3);
  f.Remove("_Trans");
  EXPECT_FALSE(f.Has("_Trans"));
  ASSERT_TRUE(f.TryGet("_Glow", out));  // the other one survives the removal
  EXPECT_EQ(out, 2);
  f.Remove("_Missing");
  EXPECT_EQ(f.count(), 1);
}

TEST(ShaderFloats, BadNamesAndAFullSetAreRefusedWithAnError) {
  struct Case {
    std::string name;
    const char* error;
  };
  // The set is already full when these run, so the first two rows also show that the length of a
  // name is checked before the room left. "_Fifth" is a good name that fails for lack of room.
  const Case cases[] = {
      {"", "must have 1 to 23 characters"},
      {std::string(24, 'x'), "must have 1 to 23 characters"},
      {"_Fifth", "at most 4 shader values"},
  };
  ShaderFloats f;
  for (const char* name : {"_A", "_B", "_C", "_D"}) ASSERT_TRUE(f.Set(name, 1));
  for (const Case& c : cases) {
    // A new capture for each case keeps the message of an earlier case from satisfying this one.
    LogCapture log;
    EXPECT_FALSE(f.Set(c.name, 1)) << c.name;
    EXPECT_TRUE(log.Contains(c.error)) << c.name;
    EXPECT_FALSE(f.Has(c.name));
  }
  ShaderFloats roomy;
  // 23 characters is the longest name allowed. An empty set is used so that only the length can
  // matter.
  EXPECT_TRUE(roomy.Set(std::string(23, 'y'), 1));
}

TEST(ShaderFloats, SettingEveryFrameAllocatesNothing) {
  if (!test::CanCountAllocations()) GTEST_SKIP() << "allocations cannot be counted in this build";
  ShaderFloats f;
  // The name is added before counting starts, so the loop measures replacing a value and not
  // adding one.
  f.Set("_Trans", 0);
  test::StartCountingAllocations();
  for (int i = 0; i < 100; ++i) f.Set("_Trans", static_cast<float>(i));
  EXPECT_EQ(test::StopCountingAllocations(), 0);
}

class RendererLookupTest : public test::WorldFixture {};

TEST_F(RendererLookupTest, MeshesAndFiguresCarryValuesOtherComponentsDoNot) {
  GameObject& o = CreateObject("Skin");
  EXPECT_EQ(FindRenderer(o), nullptr);
  EXPECT_EQ(ShaderFloatsOf(&o.transform()), nullptr);
  EXPECT_EQ(ShaderFloatsOf(nullptr), nullptr);
  FigureRenderer& figure = o.AddComponent<FigureRenderer>();
  o.AddComponent<MeshRenderer>();
  EXPECT_EQ(FindRenderer(o), &figure);  // the first renderer of the object
  EXPECT_EQ(ShaderFloatsOf(&figure), &figure.shaderFloats());
}

}  // namespace
}  // namespace eng
