#include "game/ui/research/gadget_research_manager.h"

#include <algorithm>

#include "engine/core/time.h"
#include "game/foundation/assets/gadget.h"

namespace game {

bool GadgetResearchManager::IsFull() const {
  return static_cast<int>(researchingGadgets.size()) >= researchLimit;
}

bool GadgetResearchManager::CanResearch(const Gadget& gadget) const {
  // A gadget listed twice would be claimed, and levelled, twice; the top level has no row.
  return !IsFull() && !gadget.researching && gadget.NextLevelRow() != nullptr;
}

bool GadgetResearchManager::ResearchGadget(Gadget& gadget) {
  if (!CanResearch(gadget)) return false;
  researchingGadgets.push_back(&gadget);
  gadget.researching = true;
  gadget.SetCurrentResearchTimer(static_cast<float>(gadget.NextLevelRow()->researchTime));
  return true;
}

bool GadgetResearchManager::DoneResearch(Gadget& gadget) {
  // Only a research that runs and is finished levels the gadget, so a second claim does nothing.
  const auto listed = std::find(researchingGadgets.begin(), researchingGadgets.end(), &gadget);
  if (listed == researchingGadgets.end() || !gadget.researching ||
      gadget.currentResearchTimer() > 0)
    return false;
  researchingGadgets.erase(listed);
  gadget.researching = false;
  gadget.UpgradeGadget();
  return true;
}

void GadgetResearchManager::Update() {
  const float frame = eng::Time::unscaledDeltaTime(world());
  for (Gadget* gadget : researchingGadgets) {
    gadget->SetCurrentResearchTimer(gadget->currentResearchTimer() - frame);
  }
}

void GadgetResearchManager::OnDestroy() {
  // The gadget assets outlive the scene; left marked, a gadget could never be researched again.
  for (Gadget* gadget : researchingGadgets) gadget->researching = false;
  researchingGadgets.clear();
}

}  // namespace game

SF_REGISTER(game::GadgetResearchManager, "Game.GadgetResearchManager", SF_BASES(eng::Component));
