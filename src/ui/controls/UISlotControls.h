#pragma once
// One-slot controls that an owner window places where the player drops an
// item or a skill: the item slot (icon and count, filtered by item type and
// worn location, taking drops only from one drag source) and the skill slot
// (icon and use level). A double click empties a slot; a right click opens
// the item-collection or the skill description window.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "ui/core/UIWindow.h"
#include "ui/core/WindowContext.h"

class WindowRegistry;

namespace ui {

// What a slot reads of the object the mouse carries (the game mode's held
// object): the drag source kind (0: nothing held), whether it is a skill,
// the inventory index or the skill id, and the skill level.
struct DragRecord {
  int32_t source = 0;
  bool skill = false;
  int32_t id = 0;
  int32_t skillLevel = 0;
};

// A skill's record as the skill slot shows it: its name, its resource name
// (the icon), its own level and the SP and AP costs at that level.
struct SlotSkillRecord {
  std::string name;
  std::string resourceName;
  int32_t level = 0;
  int32_t spCost = 0;
  int32_t apCost = 0;
};

// The slots' view of the client beyond the window context.
class SlotControlFacts : public WindowPort {
 public:
  // The drag record behind the object value a drop carries; false when it
  // holds none.
  virtual bool ReadDragRecord(intptr_t object, DragRecord* out) = 0;
  // The skill record of an id; false when the id has no valid record.
  virtual bool SkillRecord(int32_t skillId, SlotSkillRecord* out) = 0;
};

// Whether an item type passes a slot's type filter: -1 any; 21, 22 and 23
// the three type groups; any other value that type only.
bool ItemTypePasses(int32_t filter, int32_t type);

}  // namespace ui

class UIBasicItemCtrl : public UIWindow {
 public:
  explicit UIBasicItemCtrl(ui::SlotControlFacts* facts) : facts_(facts) {}
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  // Stores the accepted drag source and creates the control 36 x 32.
  void Create(int32_t acceptedSource);
  using UIWindow::Create;
  // The first inventory entry of the item id (the id alone when the
  // inventory has none), or the inventory entry of an index.
  void SetItemById(int32_t itemId, bool identified);
  void SetItemByIndex(int32_t index, bool identified);
  void DrawBackground(int x, int y);
  void DrawItem(int x, int y, bool small);

  const ITEM_INSTANCE& Item() const { return item_; }
  int32_t typeFilter = -1;
  int32_t locationMask = -1;
  std::string emptyTip;

 private:
  void RedrawOwner();
  ui::SlotControlFacts* facts_;
  int32_t acceptedSource_ = 0;
  ITEM_INSTANCE item_;
};

class UIBasicSkillCtrl : public UIWindow {
 public:
  explicit UIBasicSkillCtrl(ui::SlotControlFacts* facts) : facts_(facts) {}
  void OnDropObject(int x, int y, intptr_t object) override;
  void OnDraw() override;
  void OnLBtnDblClk(int x, int y) override;
  void OnMouseHover(int x, int y) override;
  void OnRBtnDown(int x, int y) override;

  int32_t SkillId() const { return skillId_; }
  void SetSkill(int32_t skillId, int32_t useLevel) {
    skillId_ = skillId;
    useLevel_ = useLevel;
    Invalidate();
  }

 private:
  bool Record(ui::SlotSkillRecord* out) const;
  ui::SlotControlFacts* facts_;
  int32_t skillId_ = -1;
  int32_t useLevel_ = 0;
};

// The two slot classes by name in the window factory ("UIBasicItemCtrl",
// "UIBasicSkillCtrl"), made over the given facts.
void RegisterSlotControls(WindowRegistry& registry, ui::SlotControlFacts* facts);
