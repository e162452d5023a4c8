#pragma once
// What the quest windows read of the client and ask of it: the player's quest
// book, message texts, item names, the tracker's list of hidden quests and
// the (de)activation request to the map server.
#include <cstdint>
#include <string>

namespace state {
class QuestBook;
}

namespace ui {

class QuestData {
 public:
  virtual ~QuestData() = default;
  // The player's quests (null while there are none to show).
  virtual const state::QuestBook* Book() = 0;
  virtual std::string Msg(int number) = 0;
  // Asks the map server to (de)activate a quest; the answer changes the book.
  virtual void SendQuestActive(uint32_t quest, bool active) = 0;
  // Shows or hides a quest in the tracker and saves the list of hidden ones.
  virtual void SetSimpleView(uint32_t quest, bool shown) = 0;
  // The display name of an item id and its resource name (the icon file stem).
  virtual std::string ItemName(int32_t itemId) = 0;
  virtual std::string ItemResourceName(int32_t itemId) = 0;
};

}  // namespace ui
