// The phone's toast as the window shows it: for its length only, the latest one replacing the
// one on show.
#include "app/toast_view.h"

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "platform/services/service_hub.h"
#include "platform/services/toast.h"

namespace app {
namespace {

// Each check compares what DescribeToast reports at a given clock time with the moment the hub's
// toast was shown.
TEST(ToastViewTest, AToastShowsForItsLengthNearTheBottomAndTheLatestReplacesIt) {
  struct Row {
    // Code 0 lasts 2 s and code 1 lasts 3.5 s, with the toast already gone at the exact end; for
    // code 7 the table only holds that it is still up after 1 s.
    int durationCode;
    double at;  // seconds after the show
    bool visible;
  };
  const Row rows[] = {{0, 0, true},    {0, 1.99, true}, {0, 2.0, false},
                      {1, 3.49, true}, {1, 3.5, false}, {7, 1.0, true}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::Message() << "code " << row.durationCode << " at " << row.at);
    eng::World world;
    platform::ServiceHub& hub = platform::ServiceHub::Of(world);
    // The clock stands at 10 before the show, so a length measured from zero instead of from the
    // show would fail the rows.
    hub.Advance(10);
    hub.toast().Show("Failed to load Reward Ad!", row.durationCode);
    const ToastView view = DescribeToast(hub.toast(), 10 + row.at, 1280, 720);
    EXPECT_EQ(view.visible, row.visible);
    if (!view.visible) continue;
    EXPECT_EQ(view.text, "Failed to load Reward Ad!");
    EXPECT_FLOAT_EQ(view.centreX, 640);
    EXPECT_GT(view.centreY, 360);
  }

  eng::World world;
  platform::ServiceHub& hub = platform::ServiceHub::Of(world);
  EXPECT_FALSE(DescribeToast(hub.toast(), 0, 1280, 720).visible);
  hub.toast().Show("first", 0);
  hub.Advance(1);
  hub.toast().Show("second", 0);
  // "second" was shown at 1 and so ends at 3; "first" would have been gone by 2.
  EXPECT_EQ(DescribeToast(hub.toast(), 2.5, 1280, 720).text, "second");
  EXPECT_FALSE(DescribeToast(hub.toast(), 3.0, 1280, 720).visible);
}

}  // namespace
}  // namespace app
