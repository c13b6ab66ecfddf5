#pragma once
// Turns a card list (gadgets or skills) until one of its boxes shows the target item, then brings
// that box to the front. Every tenth of a second of real time it looks again: a target that is
// not on the list keeps the list turning for as long as the routine's owner lives.
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/ui/circular_list.h"

namespace game {

class Gadget;
class Skill;

inline constexpr float kListScrollSeconds = 0.1f;  // real seconds between looks

// Whether the card shows the gadget or the skill.
bool CardShows(const eng::CircularListBox& box, const void* target);
// One look: true once the target's box has been brought into focus.
bool ScrollListStep(eng::CircularList& list, const void* target);
eng::Routine ScrollListTo(eng::Ref<eng::CircularList> list, const void* target);

}  // namespace game
