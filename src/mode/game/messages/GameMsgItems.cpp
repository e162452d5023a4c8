// The game mode's messages of items, equipment, exchange, storage, cart and mail.
#include <algorithm>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

namespace {

// Turns the player's item, equipment, trade, storage, cart, mail, swap set and shortcut actions
// into request packets. ItemMsg takes a message with up to four loose arguments, checks it against
// the mode's flags and the facts from Requests(), and then sends a packet, opens a window or
// refuses with a chat line. The small builders above it lay out the common packet shapes. Time
// stamps and pending flags kept on the mode hold back repeated requests, so a case must set them
// when it sends. Some cases pass work on to others through SendMsg, above all when the held object
// is dropped or cleared.
constexpr uint32_t kRed = 0xFF;
// Shortest time in milliseconds between two equip requests, and separately between two unequip
// requests.
constexpr uint32_t kGateMs = 2000;
// The waiting text for swap sets counts down from a literal 10, so a change here must be made
// there too.
constexpr uint32_t kSwapGateMs = 10000;

using Bytes = std::vector<uint8_t>;

// {u16 id, u16 a, u32 b}: most item requests.
Bytes IndexAmount(uint16_t id, intptr_t index, intptr_t amount) {
  // The result is 8 bytes: 2 for the id, 2 for the index and 4 for the amount. The casts keep only
  // the low bits, so an index above 65535 would wrap. Some callers put something other than an
  // amount in the last field, such as the account id.
  Bytes packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  out.U16(static_cast<uint16_t>(index));
  out.U32(static_cast<uint32_t>(amount));
  return packet;
}

// Low byte first, as the packets are laid out: 0x00EB becomes EB 00.
Bytes Id(uint16_t id) { return {static_cast<uint8_t>(id), static_cast<uint8_t>(id >> 8)}; }

// Four bytes in all; only the low 16 bits of the value are sent.
Bytes IdU16(uint16_t id, intptr_t value) {
  Bytes packet = Id(id);
  packet.push_back(static_cast<uint8_t>(value));
  packet.push_back(static_cast<uint8_t>(value >> 8));
  return packet;
}

// Six bytes in all: the id, then the low 32 bits of the value.
Bytes IdU32(uint16_t id, intptr_t value) {
  Bytes packet;
  platform::ByteWriter out(packet);
  out.U16(id);
  out.U32(static_cast<uint32_t>(value));
  return packet;
}

// Asked by both use cases when the player state is 6; ids outside this list are not held back by
// that state.
bool UnusableWhileSitting(int32_t itemId) {
  switch (itemId) {
    case 601: case 602: case 605: case 606: case 611: case 22547: return true;
    default: return false;
  }
}

// True once gap milliseconds have gone by, or when since is 0, which stands for no request yet.
// The unsigned subtraction stays right when the tick counter wraps: since 0xFFFFFF00 and now 0x100
// give 0x200, that is 512 ms.
bool Passed(uint32_t now, uint32_t since, uint32_t gap) { return now - since >= gap || since == 0; }

}  // namespace

// What a1 to a3 mean depends on the message: an inventory index, an amount, a location, or a
// pointer that must stay valid during the call. The result is 0 whether or not a request went out,
// with two exceptions: UnequipItem gives 1 when its packet was sent, and DropHeldItems passes on
// the result of DropItem.
intptr_t CGameMode::ItemMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  PlayerRequestFacts& facts = Requests();
  // Read once, so the gate checks and the stamps they leave within one call use the same time.
  const uint32_t now = platform::GetTickMs();
  const bool dead = requestsBlocked != 0;
  const bool itemWork = IsItemWorkWndOpen();
  auto refusal = [&](int text) { ChatLine(MsgText(text), kRed); };
  auto refreshAndRefuse = [&](int text) {
    if (game_.ui) game_.ui->Chat(3);
    refusal(text);
  };
  auto closeWindow = [&](int id) {
    if (game_.ui) game_.ui->DeleteWindow(id);
  };

  switch (message) {
    case GameModeMsg::DropHeldObject: {
      GameHeldObject& held = heldObject;
      if (held.kind == 0) return 0;
      // An inventory item may have gone since it was picked up, or an equip request for it may
      // still be fresh. In both cases the hold ends quietly and nothing is dropped.
      if (held.kind == 1 && (!facts.InventoryItem(held.id).exists || !Passed(now, equipRequestTime, kGateMs))) {
        held.kind = 0;
        return 0;
      }
      // Kind 2 stays held only while its id is the held exchange index or is part of the exchange
      // offer.
      if (held.kind == 2 && held.id != facts.HeldExchangeIndex() && !facts.InExchangeOffer(held.id)) {
        held.kind = 0;
        return 0;
      }
      // A true result means the drop at this position has been dealt with, so none of the rules
      // below may run.
      if (facts.DropHeldObject(static_cast<int>(a1), static_cast<int>(a2))) return 0;
      if (held.kind == 16 || held.kind == 7) {
        // While shortcutDrop is set the drop goes to a window, 159 for kind 16 and 36 for kind 7.
        // Otherwise the player gets a refusal, but only if the item still exists. The hold is
        // cleared either way.
        if (requestState.shortcutDrop) {
          facts.DropOnWindow(held.kind == 16 ? 159 : 36, static_cast<int>(a1), static_cast<int>(a2));
        } else if (facts.InventoryItem(held.id).exists) {
          refreshAndRefuse(1696);
        }
        SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
        return 0;
      }
      if (held.kind == 1 && !facts.WindowOpen(RequestWindow::kInventory)) {
        refusal(690);
        SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
        return 0;
      }
      if (held.kind == 1 && facts.NoDropFlag()) {
        held.kind = 0;
        return 0;
      }
      if (held.kind == 28 || held.kind == 33) {
        facts.CancelWorkWindowItem(held.kind == 28 ? 295 : 343);
        SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
        return 0;
      }
      // With any of these open, letting go does not drop the item; the hold is only cleared, in
      // some cases with a refusal.
      const bool busy = npcDialogOpen || facts.WindowOpen(RequestWindow::kExchange) ||
                        facts.WindowOpen(RequestWindow::kEquipment) || facts.WindowOpen(RequestWindow::kItemStore) ||
                        HasWindow(WindowId::QydexCompose) || HasWindow(WindowId::RezaveBox) || HasWindow(WindowId::RezaveUpgradeBox) || HasWindow(WindowId::Refining) || HasWindow(296) ||
                        HasWindow(WindowId::Bartermarket) || HasWindow(WindowId::GradeEnchant);
      if (!busy) {
        if (held.kind == 1) {
          if (held.id == facts.EquippedAmmoIndex() && facts.InventoryItem(held.id).exists) {
            // ClearHeldObject does nothing during replay playback while dropAllowed is set, so the
            // flag has to be lowered first or the ammunition would stay held.
            if (IsReplayPlayback(facts.ReplayState())) requestState.dropAllowed = 0;
            SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
            MessageBox(MsgText(657));
            return 0;
          }
          // Unless the flag is 1, the player is asked for a count. The object stays held
          // meanwhile, because DropHeldItems later takes the index from heldObject.id and only the
          // amount from its caller.
          if (held.useCountFlag != 1) {
            if (game_.ui) {
              game_.ui->ShowWindow(WindowId::ItemDropCount, true);
              game_.ui->WindowMsg(WindowId::ItemDropCount, 13);
            }
          } else {
            SendMsg(GameModeMsg::DropItem, held.id, 1, 0, 0);
          }
        } else {
          SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
        }
        facts.CloseFloatingWnd();
        return 0;
      }
      SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
      // Window 296 keeps both refusals quiet; the hold has been cleared by then all the same.
      if (!HasWindow(296)) {
        if (facts.WindowOpen(RequestWindow::kEquipment)) refreshAndRefuse(189);
        if (HasWindow(WindowId::QydexCompose)) refreshAndRefuse(2736);
      }
      facts.CloseFloatingWnd();
      return 0;
    }
    case GameModeMsg::ClearHeldObject:
      // During playback the hold is left alone as long as dropAllowed is set.
      if (IsReplayPlayback(facts.ReplayState()) && requestState.dropAllowed) return 0;
      heldObject.kind = heldObject.id = heldObject.useCountFlag = 0;
      if (game_.ui) game_.ui->ShowWindow(WindowId::ItemDropCount, false);
      return 0;
    case GameModeMsg::EquipItem: {
      // The comma expression prints the refusal and then returns 0; the other one-line refusals
      // work the same way.
      if (facts.WindowOpen(RequestWindow::kExchange)) return refusal(1699), 0;
      if (itemWork) return 0;
      if (facts.BarterExchangeOpen()) return refusal(3688), 0;
      // Too early or dead means no request and no chat line, unlike the checks around it.
      if (!Passed(now, equipRequestTime, kGateMs) || dead) return 0;
      if (facts.FirstSlotItemOfLocation(static_cast<int32_t>(a2)).damaged) return refusal(699), 0;
      // Such an item is not equipped yet. The window gets the index and the location, the same two
      // values the equip packet would carry, and no packet is sent here.
      if (facts.InventoryItem(static_cast<int32_t>(a1)).confirmEquip) {
        if (game_.ui) {
          game_.ui->MakeWindow(WindowId::YourItem);
          game_.ui->WindowMsg(WindowId::YourItem, 91, a1, a2);
        }
        equipRequestTime = now;
        return 0;
      }
      equipRequestTime = now;
      SendPacket(IndexAmount(0x0998, a1, a2));
      return 0;
    }
    case GameModeMsg::UnequipItem: {
      if (facts.WindowOpen(RequestWindow::kExchange)) return refusal(1699), 0;
      if (itemWork || !Passed(now, unequipRequestTime, kGateMs) || dead) return 0;
      const RequestItem item = facts.EquipSlotItem(static_cast<int32_t>(a1), a2 != 0);
      // Index 0 counts as no item, as does a count below 1; an empty slot must not lead to a
      // request.
      if (!item.exists || item.index == 0 || item.count < 1) return 0;
      unequipRequestTime = now;
      return SendPacket(IdU16(0x00AB, item.index)) ? 1 : 0;
    }
    case GameModeMsg::DropHeldItems:
      return SendMsg(GameModeMsg::DropItem, heldObject.id, a1, 0, 0);
    case GameModeMsg::UseItem: {
      if (facts.WindowOpen(RequestWindow::kExchange)) return refusal(1699), 0;
      // One use at a time: a use or a drop still under way blocks the next. Index 0 is not a
      // usable item.
      if (itemWork || itemUseRequestPending || itemDropPending || a1 == 0 || dead) return 0;
      const RequestItem item = facts.InventoryItem(static_cast<int32_t>(a1));
      if (facts.PlayerOption() & 2) return 0;
      const int body = facts.PlayerBodyState();
      // Body states 1 and 4 block use, except for item 12725.
      if ((body == 1 || body == 4) && item.itemId != 12725) return 0;
      if (facts.PlayerState() == 6 && UnusableWhileSitting(item.itemId)) return refusal(663), 0;
      // A non-zero entry means the item offers a choice. The box is deleted before it is made, so
      // one left open for another item does not linger, and it gets the entry, the item id and the
      // inventory index. As no request is sent, the pending flag stays clear.
      if (const intptr_t entry = facts.FindChoicePackage(item.itemId)) {
        if (game_.ui) {
          game_.ui->DeleteWindow(WindowId::ChoicePackageItemBox);
          game_.ui->MakeWindow(WindowId::ChoicePackageItemBox);
          game_.ui->WindowMsg(WindowId::ChoicePackageItemBox, 171, entry, item.itemId, a1);
        }
        return 0;
      }
      // Stays set after this call, so further UseItem and UsePackageItem messages are held back
      // until it is cleared.
      itemUseRequestPending = 1;
      SendPacket(IndexAmount(0x0439, a1, game_.session.AccountId()));
      return 0;
    }
    case GameModeMsg::UsePackageItem: {
      if (facts.WindowOpen(RequestWindow::kExchange)) return refusal(1699), 0;
      // Checks much the same conditions as UseItem, but answers each refusal with a chat line and
      // makes no exception for item 12725.
      if (itemWork || itemUseRequestPending || itemDropPending) return refusal(3972), 0;
      if (dead) return refusal(2999), 0;
      if (facts.PlayerOption() & 2) return refusal(3971), 0;
      const int body = facts.PlayerBodyState();
      if (body == 1 || body == 4) return refusal(3970), 0;
      const RequestItem item = facts.InventoryItem(static_cast<int32_t>(a1));
      if (facts.PlayerState() == 6 && UnusableWhileSitting(item.itemId)) return refusal(663), 0;
      itemUseRequestPending = 1;
      Bytes packet = IndexAmount(0x0BAF, a1, game_.session.AccountId());
      // Two more 32-bit values follow the 8 bytes IndexAmount made, 16 bytes in all.
      platform::ByteWriter out(packet);
      out.U32(static_cast<uint32_t>(a2));
      out.U32(static_cast<uint32_t>(a3));
      SendPacket(packet);
      closeWindow(357);
      return 0;
    }
    case GameModeMsg::RequestTrade: {
      if (itemWork) return 0;
      if (facts.ServiceType() == 6 && facts.WindowOpen(RequestWindow::kSellOrBuyChoice)) {
        refreshAndRefuse(72);
        return 0;
      }
      // An NPC talk and its shop lists are put away before the trade request, so the two do not
      // overlap.
      SendMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
      facts.ClearNpcShopLists();
      const std::string name = facts.ActorName(static_cast<uint32_t>(a1));
      // An actor without a known name gets no request. The name is stored before sending, so it is
      // at hand for the rest of the trade.
      if (!name.empty()) {
        tradeTargetName = name;
        SendPacket(IdU32(0x00E4, a1));
      }
      return 0;
    }
    case GameModeMsg::AnswerTrade:
      SendMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
      facts.ClearNpcShopLists();
      SendPacket({0xE6, 0x00, static_cast<uint8_t>(a1)});
      return 0;
    case GameModeMsg::AddExchangeItem: {
      if (facts.InExchangeOffer(static_cast<int32_t>(a1))) return refreshAndRefuse(51), 0;
      // Ten entries fill the offer. Index 0 is let through even then, though the check above still
      // refuses it if it is already offered.
      if (facts.ExchangeOfferCount() >= 10 && a1 != 0) return refreshAndRefuse(297), 0;
      if (exchangeAddPending) return 0;
      // Only one addition is under way at a time, and its amount is kept because the packet is
      // gone once sent.
      exchangeAddPending = 1;
      exchangeAddCount = static_cast<int32_t>(a2);
      SendPacket(IndexAmount(0x00E8, a1, a2));
      // State 2 is the one StartReplayRecording sets when recording has started, so the offered
      // amount is also written to the recording.
      if (facts.ReplayState() == 2) {
        Bytes record;
        platform::ByteWriter out(record);
        out.U16(0x08AE);
        out.U16(0x0387);
        out.U16(10);
        out.U32(static_cast<uint32_t>(a2));
        facts.RecordPacket(record);
      }
      return 0;
    }
    case GameModeMsg::LockExchange: SendPacket(Id(0x00EB)); return 0;
    case GameModeMsg::CancelExchange: SendPacket(Id(0x00ED)); return 0;
    case GameModeMsg::ConfirmExchange: SendPacket(Id(0x00EF)); return 0;
    case GameModeMsg::MoveToStorage:
      facts.MarkItemMoving(PlayerRequestFacts::ItemList::kInventory, static_cast<int32_t>(a1));
      // The storage flag picks the packet id for moves in, moves out and closing alike; the layout
      // stays the same.
      SendPacket(IndexAmount(facts.StorageFlag() ? 0x09E1 : 0x0364, a1, a2));
      return 0;
    case GameModeMsg::MoveFromStorage:
      facts.MarkItemMoving(PlayerRequestFacts::ItemList::kStorage, static_cast<int32_t>(a1));
      SendPacket(IndexAmount(facts.StorageFlag() ? 0x09E2 : 0x0365, a1, a2));
      return 0;
    case GameModeMsg::CloseStorage:
      SendPacket(Id(facts.StorageFlag() ? 0x09BE : 0x0193));
      return 0;
    case GameModeMsg::MoveToCart:
    case GameModeMsg::MoveFromCart:
    case GameModeMsg::MoveCartToStorage:
    case GameModeMsg::MoveStorageToCart: {
      if (itemWork) return 0;
      // Read in parallel with ids below, both indexed by the message's distance from MoveToCart.
      // MoveToCart gives 0, so the inventory list and packet 0x0126. The four enum values must
      // stay consecutive and in this order, or a move would mark the wrong list or read past the
      // arrays.
      static constexpr PlayerRequestFacts::ItemList kLists[] = {
          PlayerRequestFacts::ItemList::kInventory, PlayerRequestFacts::ItemList::kCart,
          PlayerRequestFacts::ItemList::kStorage, PlayerRequestFacts::ItemList::kCart};
      // The four moves in message order from MoveToCart.
      const size_t move = static_cast<size_t>(message) - static_cast<size_t>(GameModeMsg::MoveToCart);
      facts.MarkItemMoving(kLists[move], static_cast<int32_t>(a1));
      const bool storage = facts.StorageFlag();
      // The storage flag changes only the last two ids; moves between inventory and cart do not
      // depend on it.
      const uint16_t ids[] = {0x0126, 0x0127, uint16_t(storage ? 0x09E4 : 0x0128), uint16_t(storage ? 0x09E3 : 0x0129)};
      SendPacket(IndexAmount(ids[move], a1, a2));
      return 0;
    }
    case GameModeMsg::EquipUnchecked:
      // Sends the same packet as EquipItem, without its exchange, barter, damage and confirmation
      // checks, but shares its time gate.
      if (itemWork || !Passed(now, equipRequestTime, kGateMs) || dead) return 0;
      equipRequestTime = now;
      SendPacket(IndexAmount(0x0998, a1, a2));
      return 0;
    case GameModeMsg::IdentifyItem:
      SendPacket(IdU16(0x0178, a1));
      return 0;
    case GameModeMsg::MakeItem: {
      // a2 points to the item ids of the three materials.
      const auto* materials = reinterpret_cast<const int32_t*>(a2);
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x018E);
      out.U32(a1 ? static_cast<uint32_t>(a1) : 0);
      // The packet is 18 bytes whatever is given: without an item in a1, or without a material
      // list, zeros fill the fields. A list that is given must hold three values.
      for (int i = 0; i < 3; ++i) out.U32(a1 && materials ? static_cast<uint32_t>(materials[i]) : 0);
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::HoldItemByName: {
      const char* name = reinterpret_cast<const char*>(a1);
      // Cleared first, so nothing from an earlier hold is left beside the new text and sprite.
      ClearHeldObject();
      heldObject.kind = 14;
      heldObject.itemIdText = name ? name : "";
      heldObject.spriteName = facts.ItemSpriteName(heldObject.itemIdText);
      return 0;
    }
    case GameModeMsg::PickUpItem:
      SendPacket(IdU32(0x0362, a1));
      return 0;
    case GameModeMsg::SendMail: {
      const auto* mail = reinterpret_cast<const MailRecord*>(a1);
      if (!mail) return 0;
      std::string title = mail->title, body = mail->body;
      // The filter gets copies, while the packet is built from the record's own strings. Without a
      // texts port the filter is skipped.
      if (game_.texts && (game_.texts->FilterBadWords(title) || game_.texts->FilterBadWords(body))) {
        MessageBox(MsgText(3028));
        return 0;
      }
      // Comes after the word filter, so a mail refused there keeps its attachments.
      facts.ReturnMailAttachments();
      facts.ClearMailAttachments();
      // Title and body lengths travel in 16 bits with their 0 byte.
      const size_t titleLength = std::min<size_t>(mail->title.size(), 0xFFFE);
      const size_t bodyLength = std::min<size_t>(mail->body.size(), 0xFFFE);
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0A6E);
      // Holds the place of the total length, which is known only once the texts are written and is
      // then put in at offset 2.
      out.U16(0);
      out.FixedText(mail->receiverName, 24);
      out.FixedText(facts.CharName(), 24);
      out.I64(mail->zeny);
      // The cap of 0xFFFE leaves room for the 0 byte: at most 0xFFFF is written, where 0x10000
      // would wrap to 0.
      out.U16(static_cast<uint16_t>(titleLength + 1));
      out.U16(static_cast<uint16_t>(bodyLength + 1));
      out.U32(mail->receiverId);
      out.CText(std::string_view(mail->title).substr(0, titleLength));
      out.CText(std::string_view(mail->body).substr(0, bodyLength));
      // The total length must fit its 16-bit field too, and two long texts together can exceed it.
      if (packet.size() <= 0xFFFF) {
        out.U16At(2, static_cast<uint16_t>(packet.size()));
        SendPacket(packet);
      }
      closeWindow(264);
      return 0;
    }
    case GameModeMsg::MailRequest0246:
      SendPacket(IdU16(0x0246, a1));
      return 0;
    case GameModeMsg::ReturnMailAttachments:
      SendPacket(Id(0x0A03));
      facts.ReturnMailAttachments();
      facts.ClearMailAttachments();
      return 0;
    case GameModeMsg::AttachMailItem: {
      if (itemWork) return 0;
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0A06);
      out.U16(static_cast<uint16_t>(a1));
      out.U16(static_cast<uint16_t>(a2));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::AddSwapItem:
    case GameModeMsg::RemoveSwapItem: {
      // Open item work stops only adding; removing goes on to the shared checks.
      if (message == GameModeMsg::AddSwapItem && itemWork) return 0;
      if (facts.WindowOpen(RequestWindow::kExchange)) return refusal(3001), 0;
      if (dead) return refusal(2999), 0;
      if (facts.WindowOpen(RequestWindow::kOwnVendingShop) || facts.WindowOpen(RequestWindow::kVendingPurchase) ||
          facts.WindowOpen(RequestWindow::kVendingShopMaking))
        return refusal(3002), 0;
      if (facts.PlayerCasting()) return refusal(3000), 0;
      if (facts.WindowOpen(RequestWindow::kSayDialog) || facts.WindowOpen(RequestWindow::kChoose))
        return refusal(3003), 0;
      if (message == GameModeMsg::RemoveSwapItem) {
        const RequestItem item = facts.EquipSlotItem(static_cast<int32_t>(a1), a2 != 0);
        if (item.exists && item.index != 0 && item.count >= 1) SendPacket(IdU16(0x0A99, item.index));
        return 0;
      }
      const RequestItem item = facts.FindSwapCandidate(static_cast<int32_t>(a1), static_cast<int32_t>(a2));
      if (!item.identified || item.damaged) return 0;
      // Ammunition is compared by inventory index, other items by their swap slots. If the item is
      // already in the set, no request is sent.
      const bool ammunitionType = item.type == 10 || item.type == 16 || item.type == 17 || item.type == 19;
      if (!ammunitionType || item.type == 0) {
        if (facts.InSwapSlots(static_cast<int32_t>(a1), static_cast<int32_t>(a2))) return 0;
      } else if (a1 == facts.SwapAmmoIndex()) {
        return 0;
      }
      // Also holds back ordinary equip requests for the next two seconds.
      equipRequestTime = now;
      SendPacket(IndexAmount(0x0A97, a1, a2));
      return 0;
    }
    case GameModeMsg::WearSwapSet:
    case GameModeMsg::EquipFromSwapSet: {
      const uint32_t elapsed = now - facts.lastSwapRequestTime;
      // Both messages wait for the gap, but only WearSwapSet starts a new one here.
      if (facts.lastSwapRequestTime == 0 || elapsed >= kSwapGateMs) {
        if (message == GameModeMsg::WearSwapSet) {
          facts.lastSwapRequestTime = now;
          SendPacket(Id(0x0A9C));
        } else {
          const auto* record = reinterpret_cast<const uint8_t*>(a1);
          // Bytes 4 and 5 of the record form a 16-bit value, low byte first: 34 12 gives 0x1234.
          // Without a record 0 is sent.
          SendPacket(IdU16(0x0ACE, record ? record[4] | record[5] << 8 : 0));
        }
        return 0;
      }
      // Whole seconds left, rounded up: 3500 ms elapsed gives 10 - 3 = 7. This branch is reached
      // only below 10000 ms, so the number stays between 1 and 10.
      ChatLine(std::to_string(10 - int(elapsed / 1000)) + MsgText(3230), 0xC8FF00, 6);
      return 0;
    }
    case GameModeMsg::UpdateShortcutSlot: {
      const int slot = static_cast<int>(a1), table = static_cast<int>(a2);
      ShortcutSlot record;
      int tableField = 0;
      // Slots 0 to 35 exist in tables 0 and 1. Slots 36 and 37 are read from table 0 whatever the
      // caller names, and go out with table 0.
      if (slot >= 0 && slot < 36 && (table == 0 || table == 1)) {
        tableField = table;
        // A failed lookup may have left values behind, so the record is reset before it is
        // written.
        if (!facts.ShortcutRecord(table, slot, record)) record = {};
      } else if (slot == 36 || slot == 37) {
        if (!facts.ShortcutRecord(0, slot, record)) record = {};
      }
      // A slot outside the tables goes with an empty record.
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0B21);
      out.U16(static_cast<uint16_t>(tableField));
      out.U16(static_cast<uint16_t>(slot));
      out.U8(record.kind);
      out.U32(static_cast<uint32_t>(record.id));
      out.U16(record.value);
      SendPacket(packet);
      return 0;
    }
    default:
      return 0;
  }
}
