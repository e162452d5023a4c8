/*
 * Builds the text of one item record as parts in a fixed order, separated by spaces.
 */
#include "journal/handlers/items/RecordingItemsPort.h"

std::string ItemJournalText(const ITEM_INSTANCE& item) {
  std::string s = "#" + std::to_string(item.index) + " " + (item.itemIdText.empty() ? "-" : item.itemIdText) + " x" +
                  std::to_string(item.count);
  // Index 3, an empty id, count 1 and refine 7 give "#3 - x1 refine=7".
  auto field = [&s](const char* name, int64_t value) {
    if (value) s += std::string(" ") + name + "=" + std::to_string(value);
  };
  field("type", item.type);
  field("loc", item.location);
  field("wear", item.wearState);
  field("ident", item.identified);
  field("state", item.damaged);
  field("refine", item.refine);
  // One non-zero card prints all four, so the slot stays visible: "cards=0,0,4001,0".
  if (item.cards[0] || item.cards[1] || item.cards[2] || item.cards[3])
    s += " cards=" + std::to_string(item.cards[0]) + "," + std::to_string(item.cards[1]) + "," +
         std::to_string(item.cards[2]) + "," + std::to_string(item.cards[3]);
  field("expire", item.expireTime);
  field("bind", item.equipAttr);
  field("sprite", item.lookId);
  field("mark", item.tabFlag);
  field("new", item.newFlag);
  field("grade", item.grade);
  // Reads at most five options whatever optionCount says. Options within the count print even when
  // their numbers are 0.
  for (int i = 0; i < item.optionCount && i < 5; ++i)
    s += " option=" + std::to_string(item.options[i].index) + ":" + std::to_string(item.options[i].value) + ":" +
         std::to_string(item.options[i].parameter);
  return s;
}
