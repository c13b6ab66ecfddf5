/*
 * Draws a random cutting order, paints it on the instructions and judges the player's cuts against
 * it. SetUp fills cutOrderTrue, CutWire gathers the cuts in cutOrder, and the two are compared
 * once they are equally long.
 */
#include "game/ui/bomb/defuse_panel_cut_wire.h"

#include <utility>

#include "engine/core/named_ops.h"
#include "engine/core/world.h"
#include "game/ui/bomb/defuse_bomb_ui.h"  // the panel's widget, read when its fields load

namespace game {

eng::Color DefusePanelCutWire::GetColor(int no) {
  switch (no) {
    case 0:
      return {1, 0, 0, 1};
    case 1:
      return {0, 1, 0, 1};
    case 2:
      return {0, 0, 1, 1};
    case 3:
      return {1, 0, 1, 1};
    default:
      return {1, 1, 1, 1};
  }
}

void DefusePanelCutWire::SetUp() {
  cutOrder.clear();
  cutOrderTrue.clear();
  for (int i = 0; i < static_cast<int>(wires.size()); ++i) cutOrderTrue.push_back(i);
  eng::Random& random = world().random();
  for (std::size_t i = cutOrderTrue.size(); i > 1; --i) {  // Fisher-Yates
    // Swapping whole entries keeps every wire index in the list exactly once.
    std::swap(cutOrderTrue[i - 1],
              cutOrderTrue[static_cast<std::size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  // Stops at the shorter list. An order of 2, 0, 1 paints blue, red, green.
  for (std::size_t i = 0; i < instructions.size() && i < cutOrderTrue.size(); ++i) {
    if (eng::Image* picture = instructions[i].Get()) picture->SetColor(GetColor(cutOrderTrue[i]));
  }
}

void DefusePanelCutWire::CutWire(int index) {
  if (ended || index < 0 || static_cast<std::size_t>(index) >= wires.size()) return;
  BombWire* wire = wires[static_cast<std::size_t>(index)].Get();
  // A wire already cut is not recorded again, so a full cutOrder means that every wire is cut.
  if (!wire || !wire->Cut()) return;
  cutOrder.push_back(index);
  // A wrong cut gives no sign until the last wire.
  if (cutOrder.size() < cutOrderTrue.size()) return;
  if (cutOrder != cutOrderTrue) {
    Explode();
    return;
  }
  // Set by hand because Succeed, which would set it, also waits a second before reporting.
  ended = true;
  ReportSuccess();
}

}  // namespace game

SF_REGISTER(game::DefusePanelCutWire, "Game.DefusePanelCutWire", SF_BASES(game::DefusePanel));
SF_OPERATIONS(game::DefusePanelCutWire, game::DefusePanel,
              eng::op("CutWire", &game::DefusePanelCutWire::CutWire))
