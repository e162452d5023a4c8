#pragma once
// What the shortcut bar (window 36) and the quick slots (window 159) read and
// do outside the window system: the client state's slots, rotations, delays
// and icon places, the skills and items the slots name, the held object of a
// drag, and the game mode's skill use. The composition root hands one to the
// window classes; tests and the scene tool hand in their own.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "state/skills/SkillsRecord.h"
#include "ui/core/WindowContext.h"

namespace ui {

// A skill as a slot shows it.
struct ShortcutSkill {
  bool valid = false;       // the player (or a companion, or the guild) has a record of it
  int32_t learnedLevel = 0;  // the level of its record
  // The use level the client state's level tables hold for the id (0: none
  // chosen, the record's level is the one used: a skill whose level is not
  // chosen, a mercenary's skills).
  int32_t ownLevel = 0;
  // The player's own skill list holds it (else a slot's cooling overlay goes).
  bool players = false;
  std::string resourceName;  // the icon's name
  std::string name;
  bool percentSp = false;
  int32_t sp = 0, ap = 0;    // the cost at the level asked
};

// What a drop carries: a skill (id, level) or an inventory item (index), the
// window kind it came from and the slot it was taken from (-1: elsewhere).
struct ShortcutHeld {
  bool skill = false;
  int32_t kind = 0;
  int32_t id = 0;
  int32_t level = 0;
  int32_t sourceSlot = -1;
};

class ShortcutData : public WindowPort {
 public:
  // The slots, the rotations, the delays and the icon places.
  virtual state::SkillsRecord& Skills() = 0;
  // The client variables (10: the bar shown; 5: slots cannot be used while
  // above 0; 4: raised by a double click on skill 2036).
  virtual int32_t InstantVar(int n) = 0;
  virtual void SetInstantVar(int n, int32_t value) = 0;
  // The millisecond clock the delays run on.
  virtual uint32_t Now() = 0;
  // A skill at a level (the level chooses the cost).
  virtual ShortcutSkill Skill(int32_t skillId, int32_t level) = 0;
  virtual bool LevelChosen(int32_t skillId) = 0;
  // The inventory entry of an index, and the first identified one of an item id
  // (index 0: none).
  virtual ITEM_INSTANCE InventoryItem(int32_t index) = 0;
  virtual ITEM_INSTANCE FindItemById(int32_t itemId) = 0;
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // What a drop's object carries; false when it is no held object.
  virtual bool ReadHeld(intptr_t object, ShortcutHeld* out) = 0;
  virtual void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& resourceName, int32_t level,
                              int32_t slot) = 0;
  virtual void BeginDragItem(int32_t kind, const ITEM_INSTANCE& item) = 0;
  // Uses a skill at a level (the skill windows' use request).
  virtual void UseSkill(int32_t skillId, int32_t level) = 0;
  // The key text of a hot key (group 0 the first bar, 3 the second); empty when none.
  virtual std::string HotKeyText(int group, int index) = 0;
  virtual void SendPendingRequest() = 0;
  // The message-table text of a number.
  virtual std::string MsgString(int number) = 0;
};

}  // namespace ui
