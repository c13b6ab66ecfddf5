/*
 * Drives three step tutorials built around the claim button of one reward row. Waking removes a
 * tutorial whose row is already claimed; after that, a frame hook searches for the button until it
 * can be stored in the steps and the step opened again. The gadget and skill tutorials also keep
 * the button in view during the claim step and later start a routine that turns their list. The
 * flags progressLevelAdded and rooled keep the search and the routine from being repeated.
 */
#include "game/ui/tutorials/track_tutorials.h"

#include <algorithm>
#include <array>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "game/ui/progress/progress_level.h"
#include "game/ui/progress/progress_level_config.h"
#include "game/ui/tutorials/list_scroll.h"

namespace game {

namespace {

// Both are indexes into steps, counted from 0.
constexpr int kClaimStep = 2;
constexpr int kListStep = 5;

// Callers pass their highest index plus one: 5 + 1 = 6 entries for gadgets and skills, 2 + 1 = 3
// for the progress tutorial.
std::string NeedsSteps(const Tutorial& t, std::size_t count) {
  if (t.steps.size() >= count) return {};
  return "steps must hold " + std::to_string(count) + " entries (the claim is the third)";
}

// Without a row config the claim cannot be asked about, and the tutorial stays.
void ClaimedOnWake(Tutorial& t, const ProgressLevelConfig* row) {
  if (!t.removed() && row && row->CheckFreeClaimed(t.world())) t.StoreAndRemove();
}

// The row's claim button once the track shows the row: filled in as the claim step, opened.
void FindClaim(Tutorial& t, eng::Transform* box, int row, int moreThan, bool claimMustShow,
               bool& added) {
  if (added || !box || !box->gameObject().activeInHierarchy()) return;
  // Rows are children by index, so the count must exceed both numbers. The skill tutorial passes 5
  // and 6 and waits for 7 children; the gadget tutorial passes 2 and 2 and waits for 3.
  if (box->childCount() <= moreThan || row >= box->childCount()) return;
  if (static_cast<int>(t.steps.size()) <= kClaimStep) return;
  const ProgressLevel* level = box->GetChild(row).gameObject().GetComponent<ProgressLevel>();
  eng::GameObject* claim = level ? level->freeClaimBtn.Get() : nullptr;
  // A row shows its claim while it is unlocked and unclaimed; a row just made has not had its
  // first frame yet and still shows its template's button, so the row is asked as well.
  const bool claimable =
      level->Unlocked() && level->config && !level->config->CheckFreeClaimed(t.world());
  if (!claim || (claimMustShow && (!claim->activeInHierarchy() || !claimable))) return;
  eng::Button* button = claim->GetComponent<eng::Button>();
  if (!button) return;
  // The button must be in place before OpenStep runs. The flag is set only here, so each earlier
  // return leaves the search to the next frame.
  t.steps[kClaimStep] = button;
  added = true;
  t.OpenStep();
}

struct Span {
  float min, max;
};

Span SpanOn(const eng::RectTransform& rect, int axis) {
  const auto corners = rect.ScreenCorners();
  // Both ends start at the first corner and widen over the rest, so the order of the corners does
  // not matter.
  Span s{axis == 0 ? corners[0].x : corners[0].y, axis == 0 ? corners[0].x : corners[0].y};
  for (const eng::Vec2& c : corners) {
    const float at = axis == 0 ? c.x : c.y;
    s.min = std::min(s.min, at);
    s.max = std::max(s.max, at);
  }
  return s;
}

// Holds the track's scroll view where the claim button stands in the middle of the view, as near
// as the ends of the track allow.
void KeepInView(eng::Transform* box, const eng::Button* claim) {
  if (!box || !claim) return;
  eng::ScrollView* scroll = box->gameObject().GetComponentInParent<eng::ScrollView>();
  const eng::RectTransform* target = claim->gameObject().GetComponent<eng::RectTransform>();
  if (!scroll || !target || !scroll->content() || !scroll->viewport()) return;
  const int axis = scroll->horizontal() ? 0 : 1;
  const Span view = SpanOn(*scroll->viewport(), axis);
  const Span content = SpanOn(*scroll->content(), axis);
  const Span button = SpanOn(*target, axis);
  const float hidden = (content.max - content.min) - (view.max - view.min);
  // When the content fits the view there is nothing to scroll, and the division below would be by
  // zero or negative.
  if (hidden <= 0) return;
  // The distance between the two centres as a share of the hidden length. With a view of 0 to 100,
  // content of 0 to 300 and a button at 140 to 160, it is (300 - 100) / 2 / 200 = 0.5.
  const float off = ((button.min + button.max) - (view.min + view.max)) / 2 / hidden;
  if (axis == 0) {
    scroll->SetHorizontalNormalizedPosition(
        std::clamp(scroll->horizontalNormalizedPosition() + off, 0.0f, 1.0f));
  } else {
    scroll->SetVerticalNormalizedPosition(
        std::clamp(scroll->verticalNormalizedPosition() + off, 0.0f, 1.0f));
  }
}

void TurnList(Tutorial& t, const eng::Ref<eng::CircularList>& list, const void* target,
              bool& rooled) {
  // The routine loops by itself until it finds the target, so a second one would turn the same
  // list alongside it.
  if (t.step != kListStep || rooled) return;
  eng::Button* button = t.StepButton(kListStep);
  if (!button || button->gameObject().activeInHierarchy()) return;
  t.StartRoutine(ScrollListTo(list, target));
  rooled = true;
}

}  // namespace

std::string GadgetTutorial::FieldProblem() const { return NeedsSteps(*this, kListStep + 1); }

void GadgetTutorial::OnAwake() { ClaimedOnWake(*this, thirdLevelConfig); }

void GadgetTutorial::OnUpdate() {
  FindClaim(*this, progressLevelBox.Get(), kRow, kRow, true, progressLevelAdded);
  TurnList(*this, gadgetList, detectedGadget, rooled);
  // Repeated on every frame of the claim step, so the view returns to the button after any other
  // scrolling.
  if (step == kClaimStep) KeepInView(progressLevelBox.Get(), StepButton(kClaimStep));
}

std::string SkillTutorial::FieldProblem() const { return NeedsSteps(*this, kListStep + 1); }

void SkillTutorial::OnAwake() { ClaimedOnWake(*this, sixthLevelConfig); }

void SkillTutorial::OnUpdate() {
  FindClaim(*this, progressLevelBox.Get(), kRow, kRow + 1, true, progressLevelAdded);
  TurnList(*this, skillList, detectedSkill, rooled);
  if (step == kClaimStep) KeepInView(progressLevelBox.Get(), StepButton(kClaimStep));
}

std::string ProgressTutorial::FieldProblem() const { return NeedsSteps(*this, kClaimStep + 1); }

void ProgressTutorial::OnAwake() { ClaimedOnWake(*this, firstLevelConfig); }

void ProgressTutorial::FrameStep() {
  // Here the button need not be showing or claimable; it is enough that the first row has one.
  FindClaim(*this, progressLevelBox.Get(), 0, 0, false, progressLevelAdded);
}

}  // namespace game

SF_REGISTER(game::GadgetTutorial, "Game.GadgetTutorial", SF_BASES(game::Tutorial));
SF_REGISTER(game::SkillTutorial, "Game.SkillTutorial", SF_BASES(game::Tutorial));
SF_REGISTER(game::ProgressTutorial, "Game.ProgressTutorial", SF_BASES(game::Tutorial));
