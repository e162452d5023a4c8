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
  int32_t learnedLevel = 0;
  // The level the client state's skill tables hold for the id (0: none, the
  // record's level is the one used: a mercenary's skills).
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
  virtual int32_t InstantVar(int n) { (void)n; return 0; }
  virtual void SetInstantVar(int n, int32_t value) { (void)n; (void)value; }
  // The millisecond clock the delays run on.
  virtual uint32_t Now() = 0;
  // A skill at a level (the level chooses the cost).
  virtual ShortcutSkill Skill(int32_t skillId, int32_t level) { (void)skillId; (void)level; return {}; }
  virtual bool LevelChosen(int32_t skillId) { (void)skillId; return false; }
  // The inventory entry of an index, and the first identified one of an item id
  // (index 0: none).
  virtual ITEM_INSTANCE InventoryItem(int32_t index) { (void)index; return ITEM_INSTANCE(); }
  virtual ITEM_INSTANCE FindItemById(int32_t itemId) { (void)itemId; return ITEM_INSTANCE(); }
  virtual std::string DisplayName(const ITEM_INSTANCE& item) { return item.name; }
  // What a drop's object carries; false when it is no held object.
  virtual bool ReadHeld(intptr_t object, ShortcutHeld* out) { (void)object; (void)out; return false; }
  virtual void BeginDragSkill(int32_t kind, int32_t skillId, const std::string& resourceName, int32_t level,
                              int32_t slot) {
    (void)kind, (void)skillId, (void)resourceName, (void)level, (void)slot;
  }
  virtual void BeginDragItem(int32_t kind, const ITEM_INSTANCE& item) { (void)kind, (void)item; }
  // Uses a skill at a level (the skill windows' use request).
  virtual void UseSkill(int32_t skillId, int32_t level) { (void)skillId, (void)level; }
  // The key text of a hot key (group 0 the first bar, 3 the second); empty when none.
  virtual std::string HotKeyText(int group, int index) { (void)group, (void)index; return {}; }
  virtual void SendPendingRequest() {}
  // The message-table text of a number.
  virtual std::string MsgString(int number) { return "#" + std::to_string(number); }
};

}  // namespace ui
