// The project's own data must stay loadable with every layer's types known: a broken file, or a
// file naming a type nobody registers, fails here.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/layers.h"
#include "engine/data/assets.h"
#include "engine/data/data_lint.h"
#include "engine/data/templates.h"

namespace eng::test {
namespace {

TEST(ProjectData, EveryFileLoads) {
  const LintResult result = LintData(SF_TEST_DATA_DIR);
  std::string errors;
  for (const std::string& line : result.errors) errors += line + "\n";
  EXPECT_TRUE(result.errors.empty()) << errors;
  EXPECT_GE(result.scenes, 2u);
}

}  // namespace
}  // namespace eng::test
