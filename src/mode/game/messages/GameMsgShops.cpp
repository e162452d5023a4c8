// The game mode's messages of NPC shops, vending, buying stores, barter and the cash shop.
#include <cstring>

#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/ByteWriter.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
// No list packet is longer than this.
constexpr size_t kListLimit = 2048;
// TitleOf keeps at most 79 bytes, which leaves room for a closing zero in this field.
constexpr size_t kTitleField = 80;

// The pointer arrives as a message argument. A null one gives an empty title, and strnlen bounds
// the read when no zero comes within 79 bytes.
std::string TitleOf(intptr_t pointer) {
  const char* title = reinterpret_cast<const char*>(pointer);
  return title ? std::string(title, strnlen(title, kTitleField - 1)) : std::string();
}

// A list packet's head: the id and its total length.
Bytes ListHead(uint16_t id, size_t length) {
  // The total length is written before the body exists, so the caller must append exactly length -
  // 4 bytes. The cast to 16 bits loses nothing because callers first refuse lengths over
  // kListLimit.
  Bytes packet;
  packet.reserve(length);
  platform::ByteWriter out(packet);
  out.U16(id);
  out.U16(static_cast<uint16_t>(length));
  return packet;
}

// The entries of a shop being set up: a buying store's are item id, count and
// price; a vending shop's inventory index, count and price. Empty slots
// (index 0) are skipped.
void WriteShopEntries(platform::ByteWriter& out, const std::vector<RequestItem>& list, bool store) {
  for (const RequestItem& item : list) {
    if (item.index == 0) continue;
    if (store) {
      out.U32(static_cast<uint32_t>(item.itemId));
      out.U16(static_cast<uint16_t>(item.count));
    } else {
      out.U16(static_cast<uint16_t>(item.index));
      out.U16(static_cast<uint16_t>(item.count));
    }
    out.U32(static_cast<uint32_t>(item.price));
  }
}

// Pads a list whose skipped records left the end of the entry area unwritten.
void PadTo(Bytes& packet, size_t length) {
  // This only grows the packet; one that already has its full length is left as it is.
  if (packet.size() < length) packet.resize(length, 0);
}

// A null pointer reads as 0, so the packet keeps its shape when the caller passes no value.
uint32_t ValueAt(intptr_t pointer) {
  const auto* value = reinterpret_cast<const uint32_t*>(pointer);
  return value ? *value : 0;
}

}  // namespace

// Each case works on its own local copy of a list, so clearing the lists in facts afterwards does
// not disturb it. The answer is 0 for every message, refused ones included, so a caller cannot
// tell from it whether a packet went out.
intptr_t CGameMode::ShopMsg(GameModeMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  (void)a4;
  PlayerRequestFacts& facts = Requests();
  const uint32_t now = platform::GetTickMs();
  // Only the cases that test this flag are held back by it; the vending and buying store cases
  // send regardless.
  const bool dead = requestsBlocked != 0;
  const bool playing = IsReplayPlayback(facts.ReplayState());
  auto close = [&](std::initializer_list<int> ids) {
    if (game_.ui)
      for (int id : ids) game_.ui->DeleteWindow(id);
  };

  switch (message) {
    case GameModeMsg::BuyFromNpc:
    case GameModeMsg::SellToNpc: {
      // The NPC shop's purchase (count, item id) or sale (index, count) list.
      const bool buying = message == GameModeMsg::BuyFromNpc;
      const std::vector<RequestItem> list = buying ? facts.PurchaseList() : facts.SellList();
      // The head takes 4 bytes, a purchase 6 (count 2, item id 4) and a sale 4 (index 2, count 2).
      // Three purchases make 4 + 18 = 22.
      const size_t length = 4 + (buying ? 6 : 4) * list.size();
      // An overlong list returns before the cleanup below, so the lists and windows stay as they
      // were. For purchases the limit is 340 entries, 2044 bytes.
      if (length > kListLimit) return 0;
      // An empty list or a blocked player sends nothing, but the lists are still cleared and the
      // windows closed.
      if (!list.empty() && !dead) {
        Bytes packet = ListHead(buying ? 0x00C8 : 0x00C9, length);
        platform::ByteWriter out(packet);
        for (const RequestItem& item : list) {
          if (buying) {
            out.U16(static_cast<uint16_t>(item.count));
            out.U32(static_cast<uint32_t>(item.itemId));
          } else {
            out.U16(static_cast<uint16_t>(item.index));
            out.U16(static_cast<uint16_t>(item.count));
          }
        }
        SendPacket(packet);
      }
      facts.ClearNpcShopLists();
      if (buying) close({25, 22, 23});
      else close({25, 22, 24});
      return 0;
    }
    case GameModeMsg::ChooseNpcBuy:
    case GameModeMsg::ChooseNpcSell:
      if (!dead) {
        Bytes packet;
        platform::ByteWriter out(packet);
        out.U16(0x00C5);
        out.U32(static_cast<uint32_t>(a1));
        // One packet serves both choices: 1 asks to buy, 0 to sell.
        out.U8(message == GameModeMsg::ChooseNpcBuy ? 1 : 0);
        SendPacket(packet);
      }
      return 0;
    // This and the next two packets are a bare id with the low byte first: 2E 01 is 0x012E.
    case GameModeMsg::CloseVending: SendPacket({0x2E, 0x01}); return 0;
    case GameModeMsg::ReturnCellShopGrant: SendPacket({0x8C, 0x0A}); return 0;
    case GameModeMsg::ReturnCellStoreGrant: SendPacket({0x94, 0x0A}); return 0;
    case GameModeMsg::OpenVending:
    case GameModeMsg::OpenBuyingStore: {
      // The player's vending shop (82) or buying store (271).
      const bool store = message == GameModeMsg::OpenBuyingStore;
      const std::vector<RequestItem> list = facts.StoreMakingList();
      // A store entry takes 10 bytes (4 + 2 + 4) and a vending entry 8 (2 + 2 + 4). The fixed part
      // is head 4, title 80 and flag 1, which is 85, plus 4 for the store's extra number, which is
      // 89.
      const size_t length = (store ? 10 : 8) * list.size() + (store ? 89 : 85);
      if (length > kListLimit) return 0;
      // The packet is sent even when this is false; the flag byte then goes out as 0.
      const bool open = a2 == 1 && !list.empty();
      // A buying store sends its title whatever a2 is, while a vending shop sends an empty one
      // unless a2 is 1.
      const std::string title = store || a2 == 1 ? TitleOf(a1) : std::string();
      // Replay playback must not overwrite the stored title.
      if (!playing) facts.SetShopTitle(title);
      Bytes packet = ListHead(store ? 0x0811 : 0x01B2, length);
      platform::ByteWriter out(packet);
      if (store) {
        out.U32(a2 == 1 ? static_cast<uint32_t>(a3) : 0);
        out.U8(open ? 1 : 0);
        out.FixedText(title, kTitleField);
      } else {
        out.FixedText(title, kTitleField);
        out.U8(open ? 1 : 0);
      }
      WriteShopEntries(out, list, store);
      // The length counted every slot, the skipped ones too. A vending list of two slots with one
      // empty announces 101 bytes but writes 93, so 8 zero bytes follow.
      PadTo(packet, length);
      SendPacket(packet);
      if (!store) facts.ClearBuyingStoreItems();
      return 0;
    }
    case GameModeMsg::OpenVendingNewer:
    case GameModeMsg::OpenBuyingStoreNewer: {
      // The newer vending shop (296) and buying store (298) packets.
      const bool store = message == GameModeMsg::OpenBuyingStoreNewer;
      const std::vector<RequestItem> list = facts.StoreMakingList();
      // The fixed part is head 4, title 80 and position 4, which is 88; the store's two 32-bit
      // numbers make it 96.
      const size_t length = (store ? 10 : 8) * list.size() + (store ? 96 : 88);
      if (length > kListLimit) return 0;
      const std::string title = TitleOf(a1);
      if (store && !playing) facts.SetShopTitle(title);
      uint16_t x = 0, y = 0;
      // The position comes back through x and y, chosen by the kind of shop.
      facts.ShopMakingPosition(store, x, y);
      Bytes packet = ListHead(store ? 0x0A92 : 0x0A7F, length);
      platform::ByteWriter out(packet);
      if (store) {
        out.U32(static_cast<uint32_t>(a2));
        out.U32(0);
      }
      out.FixedText(title, kTitleField);
      out.U16(x);
      out.U16(y);
      WriteShopEntries(out, list, store);
      PadTo(packet, length);
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::BuyFromVending:
    case GameModeMsg::SellToBuyingStore: {
      // Buying from a vending shop (83) or selling to a buying store (273).
      const bool store = message == GameModeMsg::SellToBuyingStore;
      // The rebuild has to come before the list is read, or the copy taken next would show the
      // earlier state.
      facts.RebuildShopPurchaseList();
      const std::vector<RequestItem> list = facts.PurchaseList();
      const size_t entry = store ? 8 : 4;
      // The 12 fixed bytes are the 4 of the head and the two 32-bit numbers from a1 and a2.
      const size_t length = entry * list.size() + 12;
      if (length > kListLimit || list.empty()) return 0;
      Bytes packet = ListHead(store ? 0x0819 : 0x0801, length);
      platform::ByteWriter out(packet);
      out.U32(static_cast<uint32_t>(a1));
      out.U32(static_cast<uint32_t>(a2));
      // The body is zeroed to its full length first because the records below are written in
      // place, not appended. The packet must not be resized after this, since the writers in the
      // loop point into its buffer.
      packet.resize(length, 0);
      for (size_t i = 0; i < list.size(); ++i) {
        const RequestItem& item = list[i];
        // A skipped slot stays as zeros at its own place and the later records do not move up,
        // unlike in WriteShopEntries.
        if (item.index == 0) continue;
        // Record i starts at 12 + i * entry, so the third buying store record (i = 2) starts at
        // byte 28.
        platform::ByteWriter at(packet.data() + 12 + i * entry, entry);
        if (store) {
          at.U16(static_cast<uint16_t>(item.index));
          at.U32(static_cast<uint32_t>(item.itemId));
          at.U16(static_cast<uint16_t>(item.count));
        } else {
          at.U16(static_cast<uint16_t>(item.count));
          at.U16(static_cast<uint16_t>(item.index));
        }
      }
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::BrowseVending:
    case GameModeMsg::BrowseBuyingStore: {
      const bool store = message == GameModeMsg::BrowseBuyingStore;
      // The player's own shop is not browsed.
      if (static_cast<uint32_t>(a1) == game_.session.AccountId()) return 0;
      if (facts.WindowOpen(store ? RequestWindow::kBuyingStore : RequestWindow::kVendingPurchase)) return 0;
      // At most one browse request goes out per second, for both kinds of shop together. After one
      // at 5000 ms, 5999 is refused and 6000 passes. The time is stored only when a request is
      // sent, so refused tries do not prolong the wait.
      if (now - lastShopOpenTime < 1000) return 0;
      lastShopOpenTime = now;
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(store ? 0x0817 : 0x0130);
      out.U32(static_cast<uint32_t>(a1));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::BuyWithSecondCurrency: {
      const std::vector<RequestItem> list = facts.PurchaseList();
      // A blocked player loses the chosen list here as well, without a packet.
      if (list.empty() || dead) {
        facts.ClearNpcShopLists();
        return 0;
      }
      // Each entry takes 6 bytes, and the 10 fixed ones are head 4, the number from a1 4 and the
      // entry count 2.
      const size_t length = 6 * list.size() + 10;
      if (length > kListLimit) return 0;
      Bytes packet = ListHead(0x0288, length);
      platform::ByteWriter out(packet);
      out.U32(static_cast<uint32_t>(a1));
      out.U16(static_cast<uint16_t>(list.size()));
      for (const RequestItem& item : list) {
        out.U16(static_cast<uint16_t>(item.count));
        out.U32(static_cast<uint32_t>(item.itemId));
      }
      SendPacket(packet);
      facts.ClearNpcShopLists();
      return 0;
    }
    case GameModeMsg::BuyInSpecialShop:
    case GameModeMsg::BuyInSpecialShopByIndex: {
      const bool indexed = message == GameModeMsg::BuyInSpecialShopByIndex;
      const std::vector<RequestItem> list = facts.PurchaseList();
      // An entry is two 32-bit numbers, 8 bytes, and the indexed form adds a 16-bit index field
      // for 10.
      const size_t length = (indexed ? 10 : 8) * list.size() + 4;
      if (length > kListLimit) return 0;
      // Nothing chosen means leaving the shop, so the talk with the NPC is ended instead of a
      // packet being sent.
      if (list.empty()) {
        close({255});
        SendMsg(GameModeMsg::EndNpcTalk, 0, 0, 0, 0);
      } else {
        // Only the packet depends on this test; the windows are put away for a blocked player too.
        if (!dead) {
          Bytes packet = ListHead(indexed ? 0x0AAA : 0x09D6, length);
          platform::ByteWriter out(packet);
          for (const RequestItem& item : list) {
            out.U32(static_cast<uint32_t>(item.itemId));
            out.U32(static_cast<uint32_t>(item.count));
            if (indexed) out.U16(static_cast<uint16_t>(item.indexField));
          }
          SendPacket(packet);
        }
        if (game_.ui) game_.ui->ShowWindow(WindowId::ParaItemPurchase, false);
        close({12});
      }
      facts.ClearNpcShopLists();
      close({254});
      return 0;
    }
    case GameModeMsg::AnswerPartyJoinRequest: {
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0AF8);
      out.U32(static_cast<uint32_t>(a1));
      // Here a3 is a pointer to the number, while a1 and a2 are plain values.
      out.U32(ValueAt(a3));
      out.U8(a2 != 0 ? 1 : 0);
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::RequestPartyJoin: {
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0AE6);
      // Both arguments are pointers, and the value behind a2 goes out before the one behind a1.
      out.U32(ValueAt(a2));
      out.U32(ValueAt(a1));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::SellToNpcBySecondPath: {
      const std::vector<RequestItem> list = facts.SellList();
      const size_t length = 4 * list.size() + 12;
      if (length > kListLimit) return 0;
      if (!list.empty()) {
        Bytes packet = ListHead(0x07E4, length);
        platform::ByteWriter out(packet);
        out.U32(static_cast<uint32_t>(a1));
        // The 1 marks a sale with entries. CloseNpcSale sends the same packet id with 0 here and
        // no entries.
        out.U32(1);
        for (const RequestItem& item : list) {
          out.U16(static_cast<uint16_t>(item.index));
          out.U16(static_cast<uint16_t>(item.count));
        }
        SendPacket(packet);
      }
      facts.ClearNpcShopLists();
      return 0;
    }
    case GameModeMsg::CloseNpcSale: {
      // The length is fixed at 12, the head and two 32-bit numbers.
      Bytes packet = ListHead(0x07E4, 12);
      platform::ByteWriter out(packet);
      out.U32(static_cast<uint32_t>(a1));
      out.U32(0);
      SendPacket(packet);
      facts.ClearNpcShopLists();
      return 0;
    }
    case GameModeMsg::WithdrawCellShop: {
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0A80);
      out.U32(static_cast<uint32_t>(a1));
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::BuyInBarter:
    case GameModeMsg::BuyInExpandedBarter: {
      const bool expanded = message == GameModeMsg::BuyInExpandedBarter;
      const std::vector<BarterChoice> list = expanded ? facts.ExpandedBarterList() : facts.BarterList();
      // An expanded entry is three 32-bit numbers, 12 bytes. A plain one has two of them, a 16-bit
      // inventory index and another 32-bit number, 14 bytes.
      const size_t length = (expanded ? 12 : 14) * list.size() + 4;
      // Unlike the NPC shop cases, this one leaves the barter lists uncleared, whether it sends or
      // refuses.
      if (length > kListLimit || list.empty() || dead) return 0;
      Bytes packet = ListHead(expanded ? 0x0B57 : 0x0B0F, length);
      platform::ByteWriter out(packet);
      for (const BarterChoice& choice : list) {
        out.U32(static_cast<uint32_t>(choice.itemId));
        out.U32(static_cast<uint32_t>(choice.amount));
        if (expanded) {
          out.U32(static_cast<uint32_t>(choice.secondNumber));
        } else {
          // The material is named by its inventory index, looked up from the item id only now,
          // when the packet is built.
          out.U16(facts.FindInventoryIndexByItemId(choice.materialItemId));
          out.U32(static_cast<uint32_t>(choice.listIndex));
        }
      }
      SendPacket(packet);
      return 0;
    }
    case GameModeMsg::OpenCashShop: {
      if (facts.WindowOpen(RequestWindow::kItemShop) || facts.WindowOpen(RequestWindow::kCashShop) ||
          facts.IsBlockingWndOpen())
        return 0;
      Bytes packet;
      platform::ByteWriter out(packet);
      out.U16(0x0B6D);
      // A value outside 0 to 10 is sent as 0: 10 stays 10, 11 and -1 become 0.
      out.U32(a1 < 0 || a1 > 10 ? 0 : static_cast<uint32_t>(a1));
      SendPacket(packet);
      return 0;
    }
    default:
      return 0;
  }
}
