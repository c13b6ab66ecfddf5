#pragma once
// A data directory of the test's own for the effects' settings assets; the asset index it filled
// is forgotten with it.
#include "engine/data/assets.h"
#include "tests/support/temp_data_dir.h"

namespace eng::test {

class FxTestDir : public TempDataDir {
 public:
};

}  // namespace eng::test
