/*
 * Plays the first-launch cutscene, or gets out of its way when the stored flag says it was seen.
 * Start subscribes to the timeline's stop, and a skip reaches Finish through that same event.
 * Finish hands the scene over to play, but input stays blocked until the delayed
 * ShowSwingTutorial, which also writes the flag.
 */
#include "game/ui/intro/intro_cutscene.h"

#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/prefs/prefs.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"
#include "game/hud/tutorial_manager.h"
#include "game/player/input/input_manager.h"

namespace game {

namespace {

void Show(const eng::Ref<eng::GameObject>& object, bool on) {
  if (eng::GameObject* o = object.Get()) o->SetActive(on);
}

void BlockInput(const eng::World& world, bool blocked) {
  if (InputManager* input = InputManager::instance(world)) input->disableInput = blocked;
}

}  // namespace

void IntroCutscene::Start() {
  if (eng::Prefs::GetInt(world(), kFirstTimeKey, 0) != 0) {
    Show(spawner, true);
    Show(ingameUI, true);
    Show(skipButton, false);
    // Switched off first, so a timeline that began on its own stops before a frame is drawn.
    gameObject().SetActive(false);
    world().Destroy(gameObject());
    return;
  }
  Show(ingameUI, false);
  if (eng::TimelinePlayer* player = timeline.Get()) {
    // Subscribed before Play, so that even a stop raised at once is heard. A timeline already
    // running is not started again.
    stopToken_ = player->stopped.Add([this](eng::TimelinePlayer& t) { OnTimelineStop(t); });
    if (!player->playing()) player->Play();
  } else {
    // Without a timeline there is nothing to watch: go straight on to the hero.
    eng::Log::Warning("IntroCutscene on \"" + gameObject().name() + "\" has no timeline");
    // Input is blocked on this path too; the delayed ShowSwingTutorial frees it as usual.
    BlockInput(world(), true);
    Finish();
    return;
  }
  BlockInput(world(), true);
}

void IntroCutscene::Update() {
  if (world().input().GetKeyDown(eng::Key::Escape)) Skip();
}

void IntroCutscene::Skip() {
  if (eng::TimelinePlayer* player = timeline.Get(); player && player->playing()) {
    player->Stop();
  }
}

void IntroCutscene::OnTimelineStop(eng::TimelinePlayer&) { Finish(); }

void IntroCutscene::Finish() {
  // Dropped first, so a further stop of the timeline cannot run the hand-over twice.
  Unsubscribe();
  Show(skipButton, false);
  Show(spawner, true);
  Show(ingameUI, true);
  gameObject().SetActive(false);
  // The object is switched off by now but must still exist when this falls due: the call comes at
  // 2.5 s, the removal at 5 s.
  Invoke("ShowSwingTutorial", kSwingTutorialDelay);
  world().Destroy(gameObject(), kRemoveDelay);
}

void IntroCutscene::ShowSwingTutorial() {
  eng::Prefs::SetInt(world(), kFirstTimeKey, 1);
  BlockInput(world(), false);
  SceneUIManager* ui = SceneUI(world());
  auto* tutorials = ui ? SceneReferences::As<TutorialManager>(ui->tutorialManager) : nullptr;
  if (tutorials) {
    tutorials->ShowSwingTutorial();
  } else {
    eng::Log::Warning("IntroCutscene: the scene has no tutorial manager for the guided swing");
  }
}

void IntroCutscene::Unsubscribe() {
  // Token 0 means no subscription; resetting it lets both Finish and OnDestroy call this.
  if (eng::TimelinePlayer* player = timeline.Get(); player && stopToken_ != 0) {
    player->stopped.Remove(stopToken_);
  }
  stopToken_ = 0;
}

void IntroCutscene::OnDestroy() { Unsubscribe(); }

}  // namespace game

SF_REGISTER(game::IntroCutscene, "Game.IntroCutscene", SF_BASES(eng::Component));
SF_OPERATIONS(game::IntroCutscene, eng::Component, eng::op("Skip", &game::IntroCutscene::Skip),
              eng::op("ShowSwingTutorial", &game::IntroCutscene::ShowSwingTutorial))
