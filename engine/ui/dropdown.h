#pragma once
// A pick-one list of texts. The caption shows the chosen option; a tap opens the list of every
// option below the control (above it when there is no room below), drawn and tapped over the
// rest of the UI. A tap on an option picks it and closes the list; a tap anywhere else only
// closes it, and reaches nothing under it. The list is built when it opens, so options changed
// meanwhile close it rather than show stale rows.
//
// value is always a valid index of the options, or 0 when there are none; whatever is set or
// loaded is clamped. onValueChanged is raised with the new index when a pick or SetValue changes
// it, never when it stays or when clearing the options resets it.
#include <span>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_event.h"

namespace eng {

class GameObject;

class Dropdown final : public Selectable, public PointerClickHandler {
  SF_TYPE(Dropdown)

  // The list's own sorting order; the layer that catches taps outside it sits just under it.
  static constexpr int kListSortingOrder = 30000;

  UiEvent<int> onValueChanged;

  const std::vector<std::string>& options() const { return options_; }
  void AddOption(std::string text);
  void AddOptions(std::span<const std::string> texts);
  void ClearOptions();

  int value() const { return value_; }
  void SetValue(int index) { Apply(index, true); }
  void SetValueWithoutNotify(int index) { Apply(index, false); }

  Text* captionText() const { return captionText_.Get(); }
  void SetCaptionText(Text* text);
  // Height of one row of the list in canvas units; 0 or less takes the control's own height.
  float itemHeight() const { return itemHeight_; }
  void SetItemHeight(float height) { itemHeight_ = height; }

  bool isExpanded() const { return list_.Get() != nullptr; }
  // Opens the list (nothing while not interactable, already open or outside any canvas).
  void Show();
  void Hide();

  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override;
  void OnDisable() override;

  template <class V>
  void Fields(V& v) {
    Selectable::Fields(v);
    v("options", options_);
    v("value", value_);
    v("captionText", captionText_);
    v("itemHeight", itemHeight_);
    v("onValueChanged", onValueChanged);
  }

 private:
  friend class DropdownTap;
  // index: the row tapped, or -1 for a tap outside the list.
  void ListTapped(int index);
  void Apply(int index, bool notify);
  int Clamped(int index) const;
  void RefreshShownValue();
  GameObject& BuildBlocker(Transform& rootCanvas);
  GameObject& BuildList();
  void AddRow(Transform& list, int index, float height);

  std::vector<std::string> options_;
  int value_ = 0;
  Ref<Text> captionText_;
  float itemHeight_ = 0;
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
};

}  // namespace eng
