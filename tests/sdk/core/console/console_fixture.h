#pragma once
// A headless world with the console's template indexed from the game's data, a UI driver, and
// readers for what the console shows.
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/color.h"
#include "engine/ui/ui_test_driver.h"
#include "tests/support/world_fixture.h"

namespace quarlo::test {

struct CheckRow {
  std::string name;
  std::string status;
  eng::Color color;
};

class ConsoleFixture : public eng::test::WorldFixture {
 protected:
  ConsoleFixture();
  ~ConsoleFixture() override;

  eng::UiTestDriver& driver() { return driver_; }

  std::vector<CheckRow> CheckRows();
  // The titles of the page panels, in order.
  std::vector<std::string> PageTitles();
  // One page's rows as "title = value" and its buttons as "[caption]", in order.
  std::vector<std::string> PageRows(const std::string& pageTitle);
  std::string DialogTitle();
  std::string DialogMessage();
  bool DialogShown();
  // The path of a row or button of a page, for the driver.
  static std::string PagePath(const std::string& pageTitle, const std::string& element);

 private:
  eng::UiTestDriver driver_;
};

}  // namespace quarlo::test
