/*
 * Makes a web from a template at the hand's position, aims it at the target and keeps a reference
 * so that OnDisable can remove it. The first shot reuses ShootWeb and adds a short slowdown
 * through the shared TimeManager; the second is the plain shot under its own type.
 */
#include "game/ui/intro/intro_cutscene_web.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/foundation/scene/time_manager.h"

namespace game {

void IntroWebShot::Start() { ShootWeb(); }

void IntroWebShot::ShootWeb() {
  const eng::Transform* from = hand.Get();
  const eng::Transform* to = target.Get();
  if (!from || !to) {
    eng::Log::Warning("IntroWebShot on \"" + gameObject().name() + "\" lacks its hand or target");
    return;
  }
  eng::GameObject* copy =
      eng::Templates::Instantiate(world(), webPrefab, from->position(), eng::Quat::identity);
  if (!copy) return;
  WebMultiLine* line = copy->GetComponent<WebMultiLine>();
  if (!line) {
    eng::Log::Warning("IntroWebShot: template " + webPrefab.name() + " has no WebMultiLine");
    world().Destroy(*copy);
    return;
  }
  line->side = HandSide::Left;
  // The target's position is read once, at the shot, while the hand is passed on as a reference.
  // Switching the copy on comes last, so its values are in place by then.
  line->zipPoint = to->position();
  line->webShooterTransform = hand;
  line->maxTimer = kWebSeconds;
  copy->SetActive(true);
  web = line;
}

void IntroWebShot::OnDisable() {
  if (WebMultiLine* line = web.Get()) world().Destroy(line->gameObject());
  web = nullptr;
}

void IntroCutsceneWeb1::Start() {
  ShootWeb();
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = kSlowScale;
  // The delay is game time: at a scale of 0.13, 0.1 s lasts about 0.77 s of real time.
  Invoke("StopSlow", kSlowSeconds);
}

void IntroCutsceneWeb1::StopSlow() {
  // Sets normal speed outright; the scale from before the shot is not remembered.
  if (TimeManager* time = TimeManager::instance(world())) time->expectedTimeScale = 1;
}

}  // namespace game

SF_REGISTER(game::IntroWebShot, "Game.IntroWebShot", SF_BASES(eng::Component));
SF_REGISTER(game::IntroCutsceneWeb1, "Game.IntroCutsceneWeb1", SF_BASES(game::IntroWebShot));
SF_REGISTER(game::IntroCutsceneWeb2, "Game.IntroCutsceneWeb2", SF_BASES(game::IntroWebShot));
SF_OPERATIONS(game::IntroCutsceneWeb1, game::IntroWebShot,
              eng::op("StopSlow", &game::IntroCutsceneWeb1::StopSlow))
