/*
 * Builds the journal text of shop goods and special-shop records from their fields, in a fixed
 * order of labels. One function appends to a line the caller has begun, the other returns a new
 * string.
 */
#include "journal/handlers/npc/RecordingNpcPort.h"

#include <string>

void AppendJournal(std::string& line, const NpcShopEntry& e) {
  line += "item=" + journal::Quoted(e.itemIdText) + " index=" + std::to_string(e.index) +
          " price=" + std::to_string(e.price) + " second=" + std::to_string(e.secondPrice) +
          " type=" + std::to_string(e.type) + " marker=" + std::to_string(e.marker);
  // The pair is left out only when both are zero: value32=0 with value16=5 still gives "
  // values=0,5".
  if (e.value32 != 0 || e.value16 != 0)
    line += " values=" + std::to_string(e.value32) + "," + std::to_string(e.value16);
}

std::string SpecialText(const ITEM_INSTANCE& item) {
  return item.itemIdText + " x" + std::to_string(item.count) + " index=" + std::to_string(item.index) +
         " price=" + std::to_string(item.price) + " refine=" + std::to_string(item.refine) +
         " cards=" + std::to_string(item.cards[0]) + "," + std::to_string(item.cards[1]) + "," +
         std::to_string(item.cards[2]) + "," + std::to_string(item.cards[3]) + " value=" + std::to_string(item.weight);
}
