#pragma once
// The player's orders to the homunculus and the mercenary by Alt + right
// presses on an actor: the first press marks it (the companion's target mark
// shows on it), a second press on the same actor gives the attack, and with
// Shift it becomes the companion's reserved order at once. On a cell the
// first press marks the cell, a second press on it gives the move there, and
// with Shift the companion's order is cancelled. A skill of the homunculus
// (mercenary) that waits for its target goes to that companion.
#include <cstdint>

#include "state/companions/CompanionOrder.h"

class CWorld;

// Who the player's companions are and the orders kept for them; the
// companion facts of the world's actors offer it beside their own.
class CompanionOrders {
 public:
  virtual ~CompanionOrders() = default;
  // The player's companion of a kind (0 homunculus, 1 mercenary); 0: none.
  virtual uint32_t CompanionId(int kind) const = 0;
  // The order kept for a kind; null for another kind.
  virtual CompanionOrder* OrderOf(int kind) = 0;
};

// Gives the actor to each companion found in the world (not the actor
// itself); true when it was marked.
bool CommandCompanions(CWorld& world, CompanionOrders& orders, uint32_t targetId, bool reserve);
// Gives the cell to each companion found in the world (cancel: drops its
// order instead); true when it was marked.
bool CommandCompanionsToCell(CWorld& world, CompanionOrders& orders, int32_t x, int32_t y, bool cancel);
// The companion kind whose skill the id is (0 homunculus, 1 mercenary); -1 for other skills.
int CompanionSkillKind(int32_t skillId);
// Gives a waiting companion skill to the companion of its kind: on an actor
// (command 7: level, skill and target in words 3-5) or on a cell (command 8:
// the cell in words 1-2, level and skill in words 3-4); false when the skill
// is no companion's or that companion is not in sight.
bool CommandCompanionSkill(CWorld& world, CompanionOrders& orders, int32_t skillId, int32_t level, uint32_t targetId);
bool CommandCompanionGroundSkill(CWorld& world, CompanionOrders& orders, int32_t skillId, int32_t level, int32_t x,
                                 int32_t y);
