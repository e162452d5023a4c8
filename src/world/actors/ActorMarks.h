#pragma once
// What the actor message handler keeps on an actor: the sprite marks over it
// (each slot holds at most one), every message object attached to it, the
// title boxes, its look values and the colour saved under a tint.
#include <cstdint>
#include <list>

class ActorWindow;
class CRenderObject;

struct ActorMarks {
  // The mark slots, in the order of their show messages.
  enum Slot {
    Falcon, Cart, Emotion, Freeze, Curse, Sleep, Stun, Emotion2, Resource1, Resource2, KeptEmotion, Cursor,
    Emotion3, Extra, Emotion4, SlotCount
  };
  CRenderObject* slots[SlotCount] = {};
  // Every mark and number attached to the actor (they live in the world).
  std::list<CRenderObject*> msgObjects;

  ActorWindow* roomTitle = nullptr;
  ActorWindow* shopTitle = nullptr;
  ActorWindow* buyShopTitle = nullptr;

  // The look record's two sizes and its head value (an NPC's effect value).
  int32_t xSize = 0, ySize = 0;
  int32_t headValue = 0;
  // The value the look record carries for the companion kinds (8, 9, 10, 13,
  // 14): their master's id.
  int32_t lookValue = 0;
  // The colour before a tint (0: none saved), as A, R, G, B bytes, and the tint.
  uint32_t savedColor = 0;
  uint32_t tintColor = 0;
  // The status bits of the two marking effects of statuses 87 and 235.
  uint32_t statusEffectBits = 0;
  uint32_t hatEffectBits = 0;

  // Empties every slot that holds the object.
  void ClearSlots(const CRenderObject* object) {
    for (CRenderObject*& slot : slots)
      if (slot == object) slot = nullptr;
  }
  // Forgets an object: out of the list and out of any slot.
  void Forget(const CRenderObject* object) {
    msgObjects.remove(const_cast<CRenderObject*>(object));
    ClearSlots(object);
  }
};
