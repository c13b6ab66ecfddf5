// The data check that every clip a posed figure can play has its poses: a clip without them
// would freeze the figure in whatever it played before.
#include <string>
#include <vector>

#include "engine/anim/animation_player.h"
#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/data/data_lint.h"

namespace eng {
namespace {

void CheckPlayer(const AnimationPlayer& player, const std::string& where,
                 std::vector<std::string>& outErrors) {
  const Animator* animator = player.animator();
  if (!animator || !(animator->rigHeight() > 0)) return;  // no rig: nothing to pose
  for (const ClipTable* table : player.sourceTables()) {
    for (int i = 0; i < table->clipCount(); ++i) {
      const std::string& clip = table->clip(i).name;
      bool posed = false;
      for (const PoseTable* poses : player.poseTables()) {
        if (poses && poses->Find(clip)) {
          posed = true;
          break;
        }
      }
      if (!posed) {
        outErrors.push_back(where + ": AnimationPlayer of '" + player.gameObject().name() +
                            "' plays clip \"" + clip + "\" of table \"" + table->name() +
                            "\", which no pose table of the player poses");
      }
    }
  }
}

void CheckTree(const GameObject& root, const std::string& where,
               std::vector<std::string>& outErrors) {
  std::vector<AnimationPlayer*> players;
  root.GetComponentsInChildren(players, true);
  for (const AnimationPlayer* player : players) CheckPlayer(*player, where, outErrors);
}

// Registered when the animation library is linked in, as it is wherever data is checked.
[[maybe_unused]] const bool kRegistered = AddTreeCheck(&CheckTree);

}  // namespace

}  // namespace eng
