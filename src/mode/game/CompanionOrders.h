#pragma once
// The player's orders to the homunculus and the mercenary by Alt + right
// presses on an actor: the first press marks it (the companion's target mark
// shows on it), a second press on the same actor gives the attack, and with
// Shift it becomes the companion's reserved order at once.
#include <cstdint>

class CWorld;

struct CompanionOrder {
  uint32_t targetId = 0;
  bool targetMarked = false;
};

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
