/*
 * Keeps one widget per registration in bossHealthList and decides by camera distance when a
 * character has one. BossBarRange::Update compares the distance on each call and goes through
 * BossMissionUI::Scene to AddBossHealth or RemoveBoss; the caller owns the flag that remembers the
 * last outcome. Adding and removing both prune the list first, since a bar's object may have gone
 * in the meantime.
 */
#include "game/enemies/bosses/boss_mission_ui.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "engine/math/quat.h"
#include "game/foundation/scene/scene_references.h"
#include "game/foundation/shell/scene_ui_manager.h"

namespace game {

BossMissionUI* BossMissionUI::Scene(const eng::World& world) {
  SceneUIManager* shell = SceneUI(world);
  IBossBars* bars = shell ? shell->bossMissionUI.Get() : nullptr;
  return bars ? &bars->BossBarList() : nullptr;
}

HealthBar* BossMissionUI::AddBossHealth(Health& health, const std::string& name, int level) {
  Prune();
  eng::GameObject* made =
      eng::Templates::Instantiate(world(), bossHealth, eng::Vec3{}, eng::Quat::identity, box.Get());
  HealthBar* bar = made ? made->GetComponentInChildren<HealthBar>(true) : nullptr;
  if (!bar) {
    eng::Log::Error("'" + gameObject().name() + "' BossMissionUI: bossHealth '" +
                    bossHealth.name() + "' makes no Game.HealthBar");
    // The object exists even though it holds no bar, so it is destroyed here rather than left
    // under the box.
    if (made) world().Destroy(*made);
    return nullptr;
  }
  bar->unit = &health;
  if (eng::Text* label = bar->unitName.Get()) {
    label->SetText(name + " lv. " + std::to_string(level));
  }
  bossHealthList.emplace_back(bar);
  return bar;
}

void BossMissionUI::RemoveBoss(const Health& health) {
  Prune();
  const eng::ObjectHandle unit = health.handle();
  for (auto it = bossHealthList.rbegin(); it != bossHealthList.rend(); ++it) {
    HealthBar* bar = it->Get();
    if (bar->unit.handle() != unit) continue;
    world().Destroy(bar->gameObject());
    // A reverse iterator's base() is one element further on, so it is advanced first: in a list of
    // three, a match at index 2 has base() at the end, and next(it).base() is index 2.
    bossHealthList.erase(std::next(it).base());
    return;
  }
}

void BossMissionUI::Prune() {
  bossHealthList.erase(std::remove_if(bossHealthList.begin(), bossHealthList.end(),
                                      [](const eng::Ref<HealthBar>& bar) { return !bar; }),
                       bossHealthList.end());
}

int BossMissionUI::CountOf(const Health& health) const {
  const eng::ObjectHandle unit = health.handle();
  // Being const, this can't prune, so the lambda tests each reference before it reads the unit.
  return static_cast<int>(std::count_if(
      bossHealthList.begin(), bossHealthList.end(),
      [unit](const eng::Ref<HealthBar>& bar) { return bar && bar->unit.handle() == unit; }));
}

void BossBarRange::Update(const eng::Transform& actor, Health* health, const std::string& name,
                          int level, bool& registered) {
  const eng::Camera* camera = eng::Camera::main(actor.world());
  if (!camera || !health) return;
  const float distance = eng::Vec3::Distance(camera->transform().position(), actor.position());
  // At 49.9 a living character without a bar gets one; at exactly 50 a registered one loses it.
  if (distance < kShowDistance && !registered && !health->IsDead()) {
    if (BossMissionUI* list = BossMissionUI::Scene(actor.world()))
      list->AddBossHealth(*health, name, level);
    // Set even when no bar list was found, so no further try is made until the character has been
    // kShowDistance away and come back.
    registered = true;
  } else if (distance >= kShowDistance && registered) {
    Remove(actor.world(), health);
    registered = false;
  }
}

void BossBarRange::Remove(const eng::World& world, Health* health) {
  if (BossMissionUI* list = BossMissionUI::Scene(world); list && health) list->RemoveBoss(*health);
}

}  // namespace game

SF_REGISTER(game::BossMissionUI, "Game.BossMissionUI", SF_BASES(eng::Component));
