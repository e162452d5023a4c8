#include "mode/game/messages/items/ItemMessages.h"

#include <array>

#include "mode/game/GameMode.h"
#include "mode/game/messages/ItemMsgSteps.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/items/ItemRequests.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"
#include "shell/ActorState.h"

namespace {

using itemmsg::kRequestGateMs;
using itemmsg::Passed;
using itemmsg::RaiseChatAndRefuse;
using itemmsg::Refuse;

struct ItemMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
  WindowsPort* ui;
  GameSession& session;
};

// The held-object kinds of the drag sources the map drop knows.
constexpr int32_t kHeldInventoryItem = 1, kHeldExchangeItem = 2, kHeldSkill = 7, kHeldShortcut = 16;
constexpr int32_t kHeldWorkItem = 28, kHeldSecondWorkItem = 33;

bool UnusableWhileSitting(int32_t itemId) {
  switch (itemId) {
    case 601: case 602: case 605: case 606: case 611: case 22547: return true;
    default: return false;
  }
}

void LetGoHeldObject(CGameMode& mode) { mode.SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0); }

// a1 inventory index, a2 count: the item goes to the ground unless an item
// service window is open, a wear request is under 2 s old, a use or drop is
// pending or the player is dead. The held object is let go either way.
intptr_t OnDropItem(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  const uint32_t now = platform::GetTickMs();
  if (!mode.IsItemWorkWndOpen() && Passed(now, mode.equipRequestTime, kRequestGateMs) &&
      !mode.itemUseRequestPending && !mode.itemDropPending && m.a1 != 0 && mode.requestsBlocked == 0) {
    mode.itemDropPending = 1;
    mode.SendPacket(requests::RequestDropItem(static_cast<uint16_t>(m.a1), static_cast<uint16_t>(m.a2)));
  }
  LetGoHeldObject(mode);
  return 0;
}

// ---------------------------------------------------------------------------
// The held object dropped on the map (a1, a2 the screen point)

// An inventory item that is gone or under the wear gate, or an exchange item
// neither held by the exchange nor offered: the held object goes quietly.
bool HeldObjectStale(ItemMsgContext& c) {
  const GameHeldObject& held = c.mode.heldObject;
  if (held.kind == kHeldInventoryItem)
    return !c.facts.InventoryItem(held.id).exists ||
           !Passed(platform::GetTickMs(), c.mode.equipRequestTime, kRequestGateMs);
  if (held.kind == kHeldExchangeItem)
    return held.id != c.facts.HeldExchangeIndex() && !c.facts.InExchangeOffer(held.id);
  return false;
}

// A shortcut or a skill: onto the shortcut window (159) or the skill bar (36)
// when the shortcut drop is on; else an inventory item's is refused.
void DropShortcutOnMap(const GameMsg& m, ItemMsgContext& c) {
  const GameHeldObject& held = c.mode.heldObject;
  if (c.mode.requestState.shortcutDrop) {
    c.facts.DropOnWindow(held.kind == kHeldShortcut ? 159 : 36, static_cast<int>(m.a1), static_cast<int>(m.a2));
  } else if (c.facts.InventoryItem(held.id).exists) {
    RaiseChatAndRefuse(c.mode, c.ui, 1696);
  }
  LetGoHeldObject(c.mode);
}

// A window is open in which the drop on the map has no place.
bool DropBlockedByWindow(ItemMsgContext& c) {
  const CGameMode& mode = c.mode;
  return mode.npcDialogOpen || c.facts.WindowOpen(RequestWindow::kExchange) ||
         c.facts.WindowOpen(RequestWindow::kEquipment) || c.facts.WindowOpen(RequestWindow::kItemStore) ||
         mode.HasWindow(WindowId::QydexCompose) || mode.HasWindow(WindowId::RezaveBox) ||
         mode.HasWindow(WindowId::RezaveUpgradeBox) || mode.HasWindow(WindowId::Refining) || mode.HasWindow(296) ||
         mode.HasWindow(WindowId::Bartermarket) || mode.HasWindow(WindowId::GradeEnchant);
}

// The inventory item goes to the ground: one at once, a stack after the count
// window (15) asks; the equipped ammunition is refused with a box. Other
// objects are let go.
void DropOnGround(ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  const GameHeldObject& held = mode.heldObject;
  if (held.kind != kHeldInventoryItem) {
    LetGoHeldObject(mode);
  } else if (held.id == c.facts.EquippedAmmoIndex() && c.facts.InventoryItem(held.id).exists) {
    if (IsReplayPlayback(c.facts.ReplayState())) mode.requestState.dropAllowed = 0;
    LetGoHeldObject(mode);
    mode.MessageBox(mode.MsgText(657));
    return;
  } else if (held.useCountFlag != 1) {
    if (c.ui) {
      c.ui->ShowWindow(WindowId::ItemDropCount, true);
      c.ui->SendWindowMsg(WindowId::ItemDropCount, WindowMsg::Select);
    }
  } else {
    mode.SendMsg(GameModeMsg::DropItem, held.id, 1, 0, 0);
  }
  c.facts.CloseFloatingWnd();
}

// The drop refused by an open window: the equipment window and the mail
// composer say why (unless window 296 is open).
void RefuseDropOnMap(ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  LetGoHeldObject(mode);
  if (!mode.HasWindow(296)) {
    if (c.facts.WindowOpen(RequestWindow::kEquipment)) RaiseChatAndRefuse(mode, c.ui, 189);
    if (mode.HasWindow(WindowId::QydexCompose)) RaiseChatAndRefuse(mode, c.ui, 2736);
  }
  c.facts.CloseFloatingWnd();
}

intptr_t OnDropHeldObject(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  GameHeldObject& held = mode.heldObject;
  if (held.kind == 0) return 0;
  if (HeldObjectStale(c)) {
    held.kind = 0;
    return 0;
  }
  if (c.facts.DropHeldObject(static_cast<int>(m.a1), static_cast<int>(m.a2))) return 0;
  if (held.kind == kHeldShortcut || held.kind == kHeldSkill) {
    DropShortcutOnMap(m, c);
    return 0;
  }
  if (held.kind == kHeldInventoryItem && !c.facts.WindowOpen(RequestWindow::kInventory)) {
    Refuse(mode, 690);
    LetGoHeldObject(mode);
    return 0;
  }
  if (held.kind == kHeldInventoryItem && c.facts.NoDropFlag()) {
    held.kind = 0;
    return 0;
  }
  if (held.kind == kHeldWorkItem || held.kind == kHeldSecondWorkItem) {
    c.facts.CancelWorkWindowItem(held.kind == kHeldWorkItem ? 295 : 343);
    LetGoHeldObject(mode);
    return 0;
  }
  if (DropBlockedByWindow(c)) RefuseDropOnMap(c);
  else DropOnGround(c);
  return 0;
}

intptr_t OnClearHeldObject(const GameMsg&, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  if (IsReplayPlayback(c.facts.ReplayState()) && mode.requestState.dropAllowed) return 0;
  mode.heldObject.kind = mode.heldObject.id = mode.heldObject.useCountFlag = 0;
  if (c.ui) c.ui->ShowWindow(WindowId::ItemDropCount, false);
  return 0;
}

// a1 count of the held item.
intptr_t OnDropHeldItems(const GameMsg& m, ItemMsgContext& c) {
  return c.mode.SendMsg(GameModeMsg::DropItem, c.mode.heldObject.id, m.a1, 0, 0);
}

// ---------------------------------------------------------------------------
// Using items

// a1 inventory index: a choice package opens its box (window 357) instead.
intptr_t OnUseItem(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  if (c.facts.WindowOpen(RequestWindow::kExchange)) return Refuse(mode, 1699), 0;
  if (mode.IsItemWorkWndOpen() || mode.itemUseRequestPending || mode.itemDropPending || m.a1 == 0 ||
      mode.requestsBlocked != 0)
    return 0;
  const RequestItem item = c.facts.InventoryItem(static_cast<int32_t>(m.a1));
  if (c.facts.PlayerOption() & 2) return 0;
  const int body = c.facts.PlayerBodyState();
  if ((body == 1 || body == 4) && item.itemId != 12725) return 0;
  if (c.facts.PlayerState() == actor::kSit && UnusableWhileSitting(item.itemId)) return Refuse(mode, 663), 0;
  if (const intptr_t entry = c.facts.FindChoicePackage(item.itemId)) {
    if (c.ui) {
      c.ui->DeleteWindow(WindowId::ChoicePackageItemBox);
      c.ui->MakeWindow(WindowId::ChoicePackageItemBox);
      c.ui->SendWindowMsg(WindowId::ChoicePackageItemBox, WindowMsg::QuestRowSelected, entry, item.itemId, m.a1);
    }
    return 0;
  }
  mode.itemUseRequestPending = 1;
  mode.SendPacket(requests::RequestUseItem(static_cast<uint16_t>(m.a1), c.session.AccountId()));
  return 0;
}

// a1 inventory index, a2 the box's item id, a3 the chosen set: every refusal
// is said.
intptr_t OnUsePackageItem(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  if (c.facts.WindowOpen(RequestWindow::kExchange)) return Refuse(mode, 1699), 0;
  if (mode.IsItemWorkWndOpen() || mode.itemUseRequestPending || mode.itemDropPending) return Refuse(mode, 3972), 0;
  if (mode.requestsBlocked != 0) return Refuse(mode, 2999), 0;
  if (c.facts.PlayerOption() & 2) return Refuse(mode, 3971), 0;
  const int body = c.facts.PlayerBodyState();
  if (body == 1 || body == 4) return Refuse(mode, 3970), 0;
  const RequestItem item = c.facts.InventoryItem(static_cast<int32_t>(m.a1));
  if (c.facts.PlayerState() == actor::kSit && UnusableWhileSitting(item.itemId)) return Refuse(mode, 663), 0;
  mode.itemUseRequestPending = 1;
  mode.SendPacket(requests::RequestUsePackageItem(static_cast<uint16_t>(m.a1), c.session.AccountId(),
                                                  static_cast<uint32_t>(m.a2), static_cast<uint32_t>(m.a3)));
  if (c.ui) c.ui->DeleteWindow(357);
  return 0;
}

// ---------------------------------------------------------------------------
// Identifying, making, holding by name, picking up

intptr_t OnIdentifyItem(const GameMsg& m, ItemMsgContext& c) {
  c.mode.SendPacket(requests::RequestIdentifyItem(static_cast<uint16_t>(m.a1)));
  return 0;
}

// a1 the item to make (0: nothing, and no materials), a2 the item ids of the
// three materials.
intptr_t OnMakeItem(const GameMsg& m, ItemMsgContext& c) {
  const auto* materials = reinterpret_cast<const int32_t*>(m.a2);
  std::array<uint32_t, 3> ids{};
  if (m.a1 && materials)
    for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<uint32_t>(materials[i]);
  c.mode.SendPacket(requests::RequestMakeItem(static_cast<uint32_t>(m.a1), ids));
  return 0;
}

// a1 the item id as text: held like a dragged item (kind 14) with its sprite.
intptr_t OnHoldItemByName(const GameMsg& m, ItemMsgContext& c) {
  CGameMode& mode = c.mode;
  const char* name = reinterpret_cast<const char*>(m.a1);
  mode.ClearHeldObject();
  mode.heldObject.kind = 14;
  mode.heldObject.itemIdText = name ? name : "";
  mode.heldObject.spriteName = c.facts.ItemSpriteName(mode.heldObject.itemIdText);
  return 0;
}

intptr_t OnPickUpItem(const GameMsg& m, ItemMsgContext& c) {
  c.mode.SendPacket(requests::RequestPickUpItem(static_cast<uint32_t>(m.a1)));
  return 0;
}

}  // namespace

void RegisterItemMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ItemMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui, kit.game.session});
  kit.router.Group("items", c)
      .On<&OnDropItem>(GameModeMsg::DropItem)
      .On<&OnDropHeldObject>(GameModeMsg::DropHeldObject)
      .On<&OnClearHeldObject>(GameModeMsg::ClearHeldObject)
      .On<&OnDropHeldItems>(GameModeMsg::DropHeldItems)
      .On<&OnUseItem>(GameModeMsg::UseItem)
      .On<&OnUsePackageItem>(GameModeMsg::UsePackageItem)
      .On<&OnIdentifyItem>(GameModeMsg::IdentifyItem)
      .On<&OnMakeItem>(GameModeMsg::MakeItem)
      .On<&OnHoldItemByName>(GameModeMsg::HoldItemByName)
      .On<&OnPickUpItem>(GameModeMsg::PickUpItem);
}
