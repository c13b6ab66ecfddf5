#pragma once
// The game scene's gadget research: which gadgets are being crafted or upgraded, and their clocks.
// The clocks run on real time, so a research goes on while the hero menu holds the game paused,
// and only while the game runs. Nothing of a research is stored: one under way when the game ends
// is gone at the next start, and what was paid for it stays spent.
#include <vector>

#include "engine/core/component.h"
#include "engine/data/register_type.h"
#include "game/foundation/scene/gadget_research.h"

namespace game {

class GadgetResearchManager : public eng::Component, public IGadgetResearch {
  SF_TYPE(GadgetResearchManager)

  std::vector<Gadget*> researchingGadgets;
  int researchLimit = 1;

  template <class V>
  void Fields(V& v) {
    v("researchLimit", researchLimit);
  }

  const std::vector<Gadget*>& ResearchingGadgets() const override { return researchingGadgets; }
  int ResearchLimit() const override { return researchLimit; }
  bool IsFull() const;
  bool CanResearch(const Gadget& gadget) const override;
  bool ResearchGadget(Gadget& gadget) override;
  bool DoneResearch(Gadget& gadget) override;

  void Update() override;
  // The researches end with the scene: their gadgets are no longer under research.
  void OnDestroy() override;
};

}  // namespace game
