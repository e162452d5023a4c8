// The held object: the begin operations of a drag and its sprite under the
// cursor.
#include "mode/game/HeldObject.h"

#include <cstring>

#include "3dlib/CursorDraw.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "resource/ActRes.h"
#include "resource/ResMgr.h"
#include "resource/SprRes.h"
#include "script/ItemInstance.h"
#include "shell/Mouse.h"
#include "world/view/WorldPorts.h"
#include "ui/manager/WindowId.h"

// Fills the mode's one heldObject record when a drag starts and draws its sprite at the mouse
// while the drag lasts. The begin operations for items, barter entries and skills first call
// BeginHeldObject, which hides the amount prompt and clears the previous record, so a field they
// leave unwritten keeps its cleared value. DrawHeldObject reads the same record and takes a kind
// of 0 as an empty hand.
void CGameMode::BeginHeldObject() {
  if (game_.ui) game_.ui->ShowWindow(WindowId::ItemDropCount, false);
  ClearHeldObject();
}

void CGameMode::BeginDragItem(int32_t kind, const ITEM_INSTANCE& item, int32_t dragValue1, int32_t dragValue2) {
  BeginHeldObject();
  // An item with index 0 starts no drag, yet the previous one is already cleared, so the hand ends
  // up empty.
  if (item.index == 0) return;
  GameHeldObject& held = heldObject;
  held.kind = kind;
  held.isSkill = 0;
  held.id = item.index;
  held.dragValue1 = dragValue1;
  held.spriteName = InputFacts().ItemSpriteName(item.itemIdText, item.identified != 0);
  held.itemIdText = item.itemIdText;
  held.count = item.count;
  held.secondCount = item.wearState;
  held.itemType = item.type;
  held.identified = item.identified;
  held.dragValue2 = dragValue2;
  held.extra = item.extra[0];
  for (int i = 0; i < 4; ++i) {
    const uint32_t card = static_cast<uint32_t>(item.cards[i]);
    // Each card word is stored low byte first: card 4001 (0x0FA1) in slot 1 fills bytes 4 to 7
    // with A1, 0F, 00, 00.
    for (int b = 0; b < 4; ++b) held.cards[static_cast<size_t>(i * 4 + b)] = static_cast<uint8_t>(card >> (8 * b));
  }
  // The clamp bounds the loop below: a count of 7 becomes 5 and -1 becomes 0.
  held.optionCount = item.optionCount < 0 ? 0 : (item.optionCount > 5 ? 5 : item.optionCount);
  for (int i = 0; i < held.optionCount; ++i) {
    const ITEM_OPTION& o = item.options[i];
    // The option's index sits in the low 16 bits and its value in the high 16: index 3 with value
    // 10 gives 0x000A0003.
    held.options[static_cast<size_t>(i)] = {static_cast<int32_t>(o.index | (uint32_t{o.value} << 16)), o.parameter};
  }
  held.itemShort = item.grade;
  held.present = item.hasIndex;
  held.itemValue8 = item.location;
  held.itemValue64 = static_cast<int64_t>(item.expireTime);
}

void CGameMode::BeginDragBarterItem(int32_t kind, const BarterDragEntry& entry, int32_t dragValue1,
                                    int32_t dragValue2, bool expanded) {
  // No id, cards or options are written for a barter entry; the drop identifies it by listValue
  // and the text.
  BeginHeldObject();
  GameHeldObject& held = heldObject;
  held.kind = kind;
  held.isSkill = 0;
  held.dragValue1 = dragValue1;
  held.spriteName = InputFacts().ItemSpriteName(entry.itemIdText, entry.identified != 0);
  held.itemIdText = entry.itemIdText;
  held.count = entry.count;
  held.itemType = entry.itemType;
  held.identified = entry.identified;
  held.dragValue2 = dragValue2;
  held.listValue = entry.listValue;
  if (expanded) held.extra = entry.extra;
}

void CGameMode::BeginDragSkill(int32_t kind, int32_t skillId, const std::string& name, int32_t skillLevel,
                               int32_t dragValue2) {
  BeginHeldObject();
  GameHeldObject& held = heldObject;
  held.kind = kind;
  held.id = skillId;
  held.identified = 0;
  held.spriteName = InputFacts().SkillIconSpriteName(name);
  // The name is also stored as the item text, so GetHeldItemIdText can return it for a skill drag.
  held.itemIdText = name;
  held.skillName = name;
  held.skillLevel = skillLevel;
  held.isSkill = 1;
  held.dragValue2 = dragValue2;
}

void CGameMode::DrawHeldObject() {
  GameHeldObject& held = heldObject;
  if (held.kind == 0) return;
  // The amount prompt takes over while it is shown.
  if (game_.ui && game_.ui->HasWindow(WindowId::ItemDropCount) && InputFacts().WindowShown(15)) return;
  if (held.kind == 29) return;  // the window manager moves its floating window itself
  // A record without a sprite name ends the drag here, whereas missing resources below only skip
  // the drawing.
  if (held.spriteName.empty()) {
    ClearHeldObject();
    return;
  }
  CResMgr* resources = game_.world.resources;
  if (!resources) return;
  const CActRes* act = resources->GetAs<CActRes>(HeldActionFile(held.spriteName).c_str());
  const CSprRes* spr = resources->GetAs<CSprRes>(HeldSpriteFile(held.spriteName).c_str());
  const CMouse& mouse = Context().mouse;
  CRenderer* renderer = game_.world.renderer ? game_.world.renderer->Renderer() : nullptr;
  FuncDrawActMotion(renderer, static_cast<float>(mouse.x), static_cast<float>(mouse.y), act, spr, 0, 0, 1.0f, 0,
                    0xFAFFFFFFu, 513);
}
