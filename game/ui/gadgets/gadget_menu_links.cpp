/*
 * Gets the research queue by casting the scene's research manager; null without scene references
 * or when the manager lacks that interface.
 */
#include "game/ui/gadgets/gadget_menu_links.h"

#include "game/foundation/scene/scene_references.h"

namespace game {

IGadgetResearchQueue* SceneResearchQueue() {
  SceneReferences* refs = SceneReferences::instance();
  return refs ? dynamic_cast<IGadgetResearchQueue*>(refs->gadgetResearchManager.Get()) : nullptr;
}

}  // namespace game
