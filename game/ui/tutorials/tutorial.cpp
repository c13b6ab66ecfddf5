#include "game/ui/tutorials/tutorial.h"

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/prefs/prefs.h"
#include "game/ui/tutorials/player_state_checks.h"
#include "game/ui/tutorials/tutorial_black_panel.h"
#include "platform/services/analytics_backend.h"
#include "platform/services/service_hub.h"
#include "sdk/core/runner/local_services.h"

namespace game {

bool Tutorial::Done() const { return eng::Prefs::GetInt(world(), tutKey, 0) == 1; }

eng::Button* Tutorial::StepButton(int index) const {
  if (index < 0 || index >= static_cast<int>(steps.size())) return nullptr;
  return steps[static_cast<std::size_t>(index)].Get();
}

void Tutorial::Awake() {
  if (Done()) RemoveObject();
  OnAwake();
}

void Tutorial::OnEnable() {
  if (removed_) return;
  step = 0;
  for (const eng::Ref<eng::GameObject>& ref : blackPanels) {
    eng::GameObject* panel = ref.Get();
    if (!panel) continue;
    panel->SetActive(true);
    if (auto* black = panel->GetComponent<TutorialBlackPanel>())
      black->currentTutorial = &gameObject();
  }
  OpenStep();
}

// A tutorial whose host closed under it (its button hidden, the object switched off) lets its
// button down, so that the next opening starts clean.
void Tutorial::OnDisable() {
  if (!removed_) CleanUp();
}

void Tutorial::Update() {
  if (removed_) return;
  FrameStep();
}

void Tutorial::FrameStep() {
  if (eng::Canvas* canvas = currentCanvas.Get(); canvas && !canvas->overrideSorting()) {
    canvas->SetOverrideSorting(true);
  }
  OnUpdate();
}

void Tutorial::OpenStep() {
  if (removed_) return;
  eng::Button* button = StepButton(step);
  if (!button) return;
  SetGamePaused(world(), pauseStart);
  if (lifted_.Get() == button && liftedStep_ == step && currentCanvas.Get()) return;
  CleanUp();
  eng::GameObject& target = button->gameObject();
  eng::Canvas& canvas = target.AddComponent<eng::Canvas>();
  currentCanvas = &canvas;
  currentRaycaster = &target.AddComponent<eng::CanvasRaycaster>();
  lifted_ = button;
  liftedStep_ = step;
  // The listener holds the tutorial by reference: once the tutorial is gone it does nothing.
  eng::Ref<Tutorial> self = this;
  listener_ = button->onClick.Add([self] {
    if (Tutorial* t = self.Get(); t && !t->removed()) t->CompleteStep();
  });
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kLiftedSortingOrder);
  for (const eng::Ref<eng::GameObject>& ref : blackPanels) {
    eng::GameObject* panel = ref.Get();
    if (auto* black = panel ? panel->GetComponent<TutorialBlackPanel>() : nullptr) {
      black->button = &target.transform();
    }
  }
}

void Tutorial::CompleteStep() {
  if (removed_) return;
  CleanUp();
  ++step;
  if (step < static_cast<int>(steps.size())) {
    OpenStep();
  } else {
    CompleteTutorial();
  }
}

void Tutorial::CleanUp() {
  if (eng::CanvasRaycaster* raycaster = currentRaycaster.Get()) world().Destroy(*raycaster);
  if (eng::Canvas* canvas = currentCanvas.Get()) world().Destroy(*canvas);
  currentRaycaster.Reset();
  currentCanvas.Reset();
  if (eng::Button* button = lifted_.Get(); button && listener_ != 0)
    button->onClick.Remove(listener_);
  lifted_.Reset();
  listener_ = 0;
  liftedStep_ = -1;
}

void Tutorial::CompleteTutorial() {
  if (removed_) return;
  eng::Prefs::SetInt(world(), tutKey, 1);
  eng::Prefs::Save(world());
  for (const eng::Ref<eng::GameObject>& ref : blackPanels) {
    eng::GameObject* panel = ref.Get();
    if (!panel) continue;
    if (auto* black = panel->GetComponent<TutorialBlackPanel>()) black->button.Reset();
    panel->SetActive(false);
  }
  // Skipped at its first step the tutorial unpauses. Otherwise the pause stays on for the panel
  // that hosts the last steps (the hero menu keeps its own pause) only while that panel still
  // holds it: a host that closed under the tutorial has let play go on, and the tutorial's end
  // must not stop it again with nothing on screen to resume it.
  SetGamePaused(world(), step != 0 && pauseEnd && GamePaused(world()));
  quarlo::LocalServices(world()).analytics().LogEvent(kCompleteEventPrefix + tutKey, {});
  CleanUp();
  RemoveObject();
}

void Tutorial::StoreAndRemove() {
  if (removed_) return;
  eng::Prefs::SetInt(world(), tutKey, 1);
  eng::Prefs::Save(world());
  RemoveObject();
}

void Tutorial::RemoveObject() {
  if (removed_) return;
  removed_ = true;
  world().Destroy(gameObject());
}

}  // namespace game

SF_REGISTER(game::Tutorial, "Game.Tutorial", SF_BASES(eng::Component));
SF_OPERATIONS(game::Tutorial, eng::Component,
              eng::op("CompleteStep", &game::Tutorial::CompleteStep),
              eng::op("CompleteTutorial", &game::Tutorial::CompleteTutorial))
