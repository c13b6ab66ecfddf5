/*
 * Redraws a page from scratch each time: DrawDebugger destroys the rows of the previous drawing,
 * then asks the page for its lists and instantiates a row for each entry. Set draws at once, and
 * OnEnable draws again so that a reopened panel shows current values. The rows go through
 * CreateElement, which records them in _dynamicElements; that list is what ClearDynamicElements
 * works from, both before a redraw and in OnDestroy.
 */
#include "sdk/core/console/debugger_category_group.h"

#include <memory>

#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/ui/button.h"
#include "sdk/core/reflection/class_utility.h"

SF_REGISTER(quarlo::DebuggerCategoryGroup, "Quarlo.DebuggerCategoryGroup",
            SF_BASES(eng::Component));

namespace quarlo {

void DebuggerCategoryGroup::Set(IDebuggerCategory* category) {
  _category = category;
  DrawDebugger();
}

void DebuggerCategoryGroup::OnEnable() {
  if (_category) DrawDebugger();
}

void DebuggerCategoryGroup::OnDestroy() { ClearDynamicElements(); }

void DebuggerCategoryGroup::DrawDebugger() {
  // Without a page nothing is touched, so rows already on screen stay.
  if (!_category) return;
  if (eng::Text* title = txtCategoryName.Get()) title->SetText(_category->Name());
  // Must come before the rows are made: new rows join the same list and would be destroyed with
  // the old ones.
  ClearDynamicElements();
  CreateFields(_category->Fields(world()));
  CreateObjectField(_category->ObjectFields(world()));
  CreateButtons(_category->Buttons(world()));
}

void DebuggerCategoryGroup::ClearDynamicElements() {
  for (const eng::Ref<eng::GameObject>& element : _dynamicElements) {
    if (eng::GameObject* object = element.Get()) object->world().Destroy(*object);
  }
  _dynamicElements.clear();
}

void DebuggerCategoryGroup::CreateFields(const std::optional<std::vector<DebuggerField>>& fields) {
  if (!fields) return;
  for (const DebuggerField& f : *fields) CreateField(f.Name, f.Value);
}

void DebuggerCategoryGroup::CreateObjectField(
    const std::optional<std::vector<DebuggerObjectField>>& objectFields) {
  if (!objectFields) return;
  for (const DebuggerObjectField& f : *objectFields) {
    // The object is turned into text here, so the row keeps a string and no pointer to the object.
    CreateField(f.Name, ClassUtility::GetStringDebugData(f.Value));
  }
}

void DebuggerCategoryGroup::CreateButtons(
    const std::optional<std::vector<DebuggerButton>>& buttons) {
  if (!buttons) return;
  for (const DebuggerButton& b : *buttons) CreateButton(b);
}

void DebuggerCategoryGroup::CreateField(const std::string& title,
                                        const std::optional<std::string>& value) {
  DebuggerElementField* original = debuggerElementField.Get();
  // The template is referenced by its component, but the whole game object is copied. A missing
  // template is passed on as nullptr, which CreateElement answers with nullptr.
  eng::GameObject* made = CreateElement(original ? &original->gameObject() : nullptr, title);
  if (!made) return;
  if (auto* field = made->GetComponent<DebuggerElementField>()) field->Set(title, value);
}

void DebuggerCategoryGroup::CreateButton(const DebuggerButton& buttonData) {
  eng::GameObject* made = CreateElement(btnPrefab.Get(), buttonData.Name);
  if (!made) return;
  if (auto* caption = made->GetComponentInChildren<eng::Text>(true)) {
    caption->SetText(buttonData.Name);
  }
  auto* button = made->GetComponent<eng::Button>();
  // A copy without a button component stays as a plain caption; it is already recorded and is
  // cleared with the rest.
  if (!button) return;
  // Kept whole, so that the action is the one set when the click comes.
  auto data = std::make_shared<DebuggerButton>(buttonData);
  // buttonData refers into the list made for this drawing, which is gone by the time of a click,
  // so the listener shares ownership of its own copy.
  button->onClick.Add([data] {
    // Calling an empty std::function throws, so a button without an action does nothing.
    if (data->Action) data->Action();
  });
}

eng::GameObject* DebuggerCategoryGroup::CreateElement(eng::GameObject* original,
                                                      const std::string& name) {
  eng::RectTransform* parent = grid.Get();
  if (!original || !parent) return nullptr;
  // The grid's layout places the copy; the position given here is only its starting point.
  eng::GameObject& made = eng::Templates::Instantiate(*original, parent->transform().position(),
                                                      eng::Quat::identity, &parent->transform());
  made.SetName(name);
  // Activated explicitly, so the template itself may be kept inactive.
  made.SetActive(true);
  _dynamicElements.emplace_back(made);
  return &made;
}

}  // namespace quarlo
