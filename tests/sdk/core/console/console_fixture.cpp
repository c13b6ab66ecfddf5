/*
 * Turns the console's live objects into plain strings and colours that tests can compare. Each
 * reader looks the console up again on every call, so it stays correct after the console is
 * rebuilt or destroyed. The list readers and DialogShown accept a missing console, while the two
 * dialog text readers need one to exist. Pages are found by the name of their object, the same
 * name that the driver's click paths use.
 */
#include "tests/sdk/core/console/console_fixture.h"

#include "engine/core/transform.h"
#include "engine/data/templates.h"
#include "engine/ui/text.h"
#include "sdk/core/console/canvas_sdk_debugger.h"
#include "sdk/core/services/service_locator.h"

namespace quarlo::test {
namespace {

// A label that is not set gives a marker text, so the test fails with a readable difference
// instead of a crash.
std::string TextOf(const eng::Ref<eng::Text>& text) {
  const eng::Text* t = text.Get();
  return t ? t->text() : "<no label>";
}

// Compares the object's name, not the title it displays, and gives null when the console, the grid
// or the page is missing.
const eng::GameObject* PageNamed(const eng::World& world, const std::string& title) {
  const CanvasSdkDebugger* console = CanvasSdkDebugger::instance(world);
  if (!console || !console->categoryGrid.Get()) return nullptr;
  for (const eng::Transform* child : console->categoryGrid.Get()->transform().children()) {
    if (child->gameObject().name() == title) return &child->gameObject();
  }
  return nullptr;
}

}  // namespace

// The driver gets a way to run frames, so input it sends can be processed by the world. The base
// fixture, and so the world, is already built at this point.
ConsoleFixture::ConsoleFixture() : driver_(world(), [this] { Step(); }) {
  eng::Templates::SetDataDir(world(), SF_TEST_DATA_DIR);
}

ConsoleFixture::~ConsoleFixture() = default;

std::vector<CheckRow> ConsoleFixture::CheckRows() {
  std::vector<CheckRow> rows;
  const CanvasSdkDebugger* console = CanvasSdkDebugger::instance(world());
  if (!console || !console->validationGrid.Get()) return rows;
  for (const eng::Transform* child : console->validationGrid.Get()->transform().children()) {
    const auto* row = child->gameObject().GetComponent<ValidatorElement>();
    // Children that are not check rows are passed over.
    if (!row) continue;
    const eng::Text* status = row->txtStatus.Get();
    rows.push_back(
        {TextOf(row->txtName), TextOf(row->txtStatus), status ? status->color() : eng::Color{}});
  }
  return rows;
}

std::vector<std::string> ConsoleFixture::PageTitles() {
  std::vector<std::string> titles;
  const CanvasSdkDebugger* console = CanvasSdkDebugger::instance(world());
  if (!console || !console->categoryGrid.Get()) return titles;
  for (const eng::Transform* child : console->categoryGrid.Get()->transform().children()) {
    const auto* panel = child->gameObject().GetComponent<DebuggerCategoryGroup>();
    if (panel) titles.push_back(TextOf(panel->txtCategoryName));
  }
  return titles;
}

// An unknown page gives one marker row and not an empty list, so a mistyped title cannot pass for
// a page without rows.
std::vector<std::string> ConsoleFixture::PageRows(const std::string& pageTitle) {
  std::vector<std::string> rows;
  const eng::GameObject* page = PageNamed(world(), pageTitle);
  if (!page) return {"<no page " + pageTitle + ">"};
  const auto* panel = page->GetComponent<DebuggerCategoryGroup>();
  for (const eng::Ref<eng::GameObject>& element : panel->dynamicElements()) {
    const eng::GameObject* object = element.Get();
    // The list can still hold references to destroyed elements; these are skipped.
    if (!object) continue;
    // The field test comes first because a field row has texts too and would otherwise be read as
    // a button caption.
    if (const auto* field = object->GetComponent<DebuggerElementField>()) {
      rows.push_back(TextOf(field->title) + " = " + TextOf(field->value));
    } else if (const auto* caption = object->GetComponentInChildren<eng::Text>(true)) {
      rows.push_back("[" + caption->text() + "]");
    }
  }
  return rows;
}

// Needs an existing console, as there is no null check here; show the console or open the dialog
// first.
std::string ConsoleFixture::DialogTitle() {
  return TextOf(CanvasSdkDebugger::instance(world())->dialogStringInfo.Get()->txtTitle);
}

std::string ConsoleFixture::DialogMessage() {
  return TextOf(CanvasSdkDebugger::instance(world())->dialogStringInfo.Get()->txtMessage);
}

bool ConsoleFixture::DialogShown() {
  const CanvasSdkDebugger* console = CanvasSdkDebugger::instance(world());
  return console && console->dialogStringInfo.Get()->gameObject().activeInHierarchy();
}

// PagePath("AdService", "Show Banner") gives "CanvasSdkDebugger/Pages/Content/AdService/Grid/Show
// Banner".
std::string ConsoleFixture::PagePath(const std::string& pageTitle, const std::string& element) {
  return "CanvasSdkDebugger/Pages/Content/" + pageTitle + "/Grid/" + element;
}

}  // namespace quarlo::test
