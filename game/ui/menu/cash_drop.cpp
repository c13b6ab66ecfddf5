/*
 * Hooks into the death handler of the Damageble on the same object and, after a delay, creates a
 * cash pickup. The pickup is marked one-time, so it removes itself once collected.
 */
#include "game/ui/menu/cash_drop.h"

#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/data/templates.h"
#include "game/player/damage/damageble.h"
#include "game/ui/menu/cash_item_world.h"

namespace game {

std::string CashDrop::FieldProblem() const {
  // The largest int is refused as an upper end because DropLater adds 1 to it, which would
  // overflow.
  if (cashAmountMin < 0 || cashAmountMax < cashAmountMin ||
      cashAmountMax == std::numeric_limits<int>::max())
    return "the drop range " + std::to_string(cashAmountMin) + " to " +
           std::to_string(cashAmountMax) + " must run upwards from 0 or more";
  return {};
}

void CashDrop::Start() {
  damageble = gameObject().GetComponent<Damageble>();
  Damageble* target = damageble.Get();
  if (!target) return;
  // On top of whatever already listens (the enemy's group sets its handler first).
  std::function<void(Damageble&)> before = std::move(target->die);
  // The handler belongs to the Damageble and may outlive this component, so it holds a reference
  // that it checks. The earlier handler is moved into it and runs first.
  eng::Ref<CashDrop> self(this);
  target->die = [before = std::move(before), self](Damageble& dead) {
    if (before) before(dead);
    if (CashDrop* drop = self.Get()) drop->OnObjectDie(dead);
  };
}

void CashDrop::OnObjectDie(Damageble& obj) {
  (void)obj;
  StartRoutine(DropLater());
}

eng::Routine CashDrop::DropLater() {
  co_await eng::Seconds{kDropDelay};
  // A range the data got wrong drops nothing rather than a made-up amount.
  if (!FieldProblem().empty()) co_return;
  eng::GameObject* made =
      eng::Templates::Instantiate(world(), cashPrefab, transform().position(), eng::Quat::identity);
  CashItemWorld* cash = made ? made->GetComponent<CashItemWorld>() : nullptr;
  if (!cash) co_return;
  // The upper end of Range is left out, hence the + 1: 5 to 8 becomes Range(5, 9), giving 5, 6, 7
  // or 8.
  cash->cashAmount = world().random().Range(cashAmountMin, cashAmountMax + 1);
  cash->oneTime = true;
}

}  // namespace game

SF_REGISTER(game::CashDrop, "Game.CashDrop", SF_BASES(eng::Component));
