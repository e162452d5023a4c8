// The vending group: the own vending shop and buying store and other
// players' shops.
#include "mode/handlers/vending/VendingHandlers.h"

#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/vending/VendingPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = VendingContext;

constexpr uint32_t kRed = 0x0000FF, kSaleYellow = 0xFFFF64, kGreen = 0x00FF00, kFailRed = 0x6464FF;
constexpr size_t kShopEntry = 63, kMyShopEntry = 57, kStoreEntry = 11;
constexpr size_t kGradedShopEntry = 64, kGradedMyShopEntry = 58;

// Message 196 tells the own-shop window that everything is sold.
constexpr int kAllSold = 196;

void Notice(Ctx& c, const std::string& text, uint32_t colour = kRed) {
  c.windows.RaiseChat();
  ChatLine(c.windows, text, colour);
}

// A shop entry of the customer's lists (63 bytes, location and sprite at the
// end) or of the own-shop list (57 bytes, index and count swapped). The newer
// graded lists are a byte longer each (64 and 58): their refine level moved
// behind the options and the sprite, and the grade follows it.
ITEM_INSTANCE ReadShopEntry(std::span<const uint8_t> bytes, bool own, bool graded) {
  platform::ByteReader in(bytes);
  ITEM_INSTANCE item;
  item.price = static_cast<int32_t>(in.U32());
  item.secondPrice = item.price;
  const int16_t first = in.I16(), second = in.I16();
  item.count = own ? second : first;
  item.index = own ? first : second;
  item.type = in.U8();
  item.SetItemId(static_cast<int32_t>(in.U32()));
  item.identified = in.U8();
  item.damaged = in.U8();
  if (!graded) item.refine = in.U8();
  for (int32_t& card : item.cards) card = static_cast<int32_t>(in.U32());
  ReadRandomOptions(in, item);
  if (!own) {
    item.location = in.I32();
    item.lookId = in.U16();
  }
  if (graded) {
    item.refine = in.U8();
    item.grade = in.U8();
  }
  return item;
}

// Every whole entry of a list from its header on (none when the packet is
// shorter than its header; a trailing remainder is ignored).
template <class F>
void ForEachEntry(PacketReader& in, size_t header, size_t size, F&& each) {
  if (!in.Ok() || in.Size() < header || !in.Seek(header)) return;
  int n = 0;
  while (in.Has(size)) each(in.Bytes(size), ++n);
}

// The customer's windows of a shop: the goods (43 or 177) and the picks (44 or 178).
void BindCustomerWindows(Ctx& c, int goods, int picks, uint32_t owner, uint32_t shop) {
  if (c.windows.MakeWindow(goods)) {
    c.windows.SendWindowMsg(goods, WindowMsg::Rebuild);
    c.windows.SendWindowMsg(goods, WindowMsg::SetOwnerId, owner, 0);
  }
  if (c.windows.MakeWindow(picks)) {
    c.windows.SendWindowMsg(picks, WindowMsg::Rebuild);
    c.windows.SendWindowMsg(picks, WindowMsg::SetOwnerId, owner, shop);
  }
}

// A buying store's entry (11 bytes): the price, the count (signed in the
// lists of other players' stores), the type and the item id; its index is
// its place in the list.
ITEM_INSTANCE ReadStoreEntry(std::span<const uint8_t> bytes, int n, bool signedCount) {
  platform::ByteReader e(bytes);
  ITEM_INSTANCE item;
  item.price = item.secondPrice = static_cast<int32_t>(e.U32());
  item.count = signedCount ? e.I16() : e.U16();
  item.type = e.U8();
  item.SetItemId(static_cast<int32_t>(e.U32()));
  item.index = n;
  item.identified = 1;
  return item;
}

void ShowOtherStore(Ctx& c, uint32_t owner, uint32_t shop, uint32_t limit);

// ---- the own vending shop ----

// 0x012D: the server lets the player set up a vending shop of that many slots.
void OnVendingSetup(PacketReader& in, Ctx& c) {
  const int16_t slots = in.I16();
  if (!in.Ok()) return;
  if (c.vending.HoldingObject()) {
    c.game.ModeMsg(GameModeMsg::CloseVending);
    return;
  }
  c.vending.SetVendingSlots(std::clamp<int32_t>(slots, 3, 13));
  c.vending.ClearBuyingStoreItems();
  if (!c.windows.HasWindow(WindowId::ChatRoom) && !c.windows.HasWindow(WindowId::ChatRoomMake)) {
    c.vending.OpenShopSetup(false);
    return;
  }
  c.windows.MessageBox(c.texts.Msg(587));
  c.game.ModeMsg(GameModeMsg::CloseVending);
}

// Tears the shop down (results 1 and 3 of 0x0A28).
void TearDownShop(Ctx& c) {
  c.game.ModeMsg(GameModeMsg::EndNpcTalk);
  c.windows.DeleteWindow(WindowId::MerchantItemShop);
  c.windows.DeleteWindow(WindowId::MerchantItemPurchase);
  c.vending.ClearOtherShop();
  c.vending.ClearMyShopItems();
}

// 0x0A28: the result of opening the shop.
void OnVendingOpenResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  switch (result) {
    case 0:
      if (c.windows.MakeWindow(WindowId::MerchantItemMyShop))
        c.windows.SendWindowMsg(WindowId::MerchantItemMyShop, WindowMsg::Rebuild);
      c.vending.PrintShopList(false);
      c.windows.DeleteWindow(WindowId::MerchantShopMake);
      c.vending.HoldForOwnShop();
      return;
    case 1:
      TearDownShop(c);
      c.windows.MessageBox(c.texts.Msg(2639));
      c.windows.DeleteWindow(WindowId::MerchantShopMake);
      return;
    case 3:
      TearDownShop(c);
      c.windows.DeleteWindow(WindowId::MerchantShopMake);
      ChatLine(c.windows, c.texts.Msg(3229), kRed);
      return;
    default: return;
  }
}

// The goods of the player's own shop, now on sale; none ends the browsing of
// another shop. A played-back list opens the shop in the game mode first, as
// the recorded player's own opening did.
void ApplyMyShopItems(Ctx& c, const std::vector<ITEM_INSTANCE>& items) {
  if (c.vending.ReplayPlaying()) c.game.ModeMsg(GameModeMsg::OpenVending);
  c.vending.ClearMyShopItems();
  for (const ITEM_INSTANCE& item : items) c.vending.AddMyShopItem(item);
  if (!items.empty()) return;
  c.game.ModeMsg(GameModeMsg::EndNpcTalk);
  c.windows.DeleteWindow(WindowId::MerchantItemShop);
  c.windows.DeleteWindow(WindowId::MerchantItemPurchase);
  c.vending.ClearOtherShop();
}

// The whole entries of a shop list from its header on.
std::vector<ITEM_INSTANCE> ReadShopList(PacketReader& in, size_t header, bool own, bool graded) {
  const size_t size = graded ? (own ? kGradedMyShopEntry : kGradedShopEntry) : (own ? kMyShopEntry : kShopEntry);
  std::vector<ITEM_INSTANCE> items;
  ForEachEntry(in, header, size, [&](std::span<const uint8_t> bytes, int) {
    items.push_back(ReadShopEntry(bytes, own, graded));
  });
  return items;
}

// 0x0136 and 0x0B40 (58-byte entries with the grade): the own shop's goods.
void OnMyVendingItemList(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  ApplyMyShopItems(c, ReadShopList(in, 8, true, in.Id() == 0x0B40));
}

// One sale of the own vending shop.
void ApplyVendingSale(Ctx& c, ShopSale sale, int16_t index) {
  sale.item = c.vending.MyShopItem(index);
  sale.item.index = index;
  c.vending.LogSale(sale);
  c.vending.TakeSale(sale);
  ITEM_INSTANCE sold = sale.item;
  sold.count = sale.count;
  Notice(c, FormatMessage(c.texts.Msg(231), {std::string_view(c.vending.DisplayName(sold)), int64_t{sale.count}}),
         kSaleYellow);
  if (c.windows.HasWindow(WindowId::MerchantItem)) c.windows.SendWindowMsg(WindowId::MerchantItem, WindowMsg::Rebuild);
  const bool empty = c.vending.MyShopItemCount() == 0;
  if (empty) ChatLine(c.windows, c.texts.Msg(311), kGreen);
  if (!c.windows.HasWindow(WindowId::MerchantItemMyShop)) return;
  c.windows.SendWindowMsg(WindowId::MerchantItemMyShop, WindowMsg::Rebuild);
  if (empty) c.windows.SendWindowMsg(WindowId::MerchantItemMyShop, WindowMsg::Command, kAllSold);
  c.vending.PlaySaleSound();
}

// 0x0137 (index, count) and 0x09E5 (+ log value, sale time, sale value).
void OnVendingSold(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  ShopSale sale;
  sale.count = in.I16();
  if (in.Id() == 0x09E5) {
    sale.logValue = in.U32();
    sale.time = in.U32();
    sale.value = in.U32();
  }
  if (!in.Ok()) return;
  if (in.Id() != 0x09E5) sale.time = c.vending.CalendarSeconds();
  ApplyVendingSale(c, sale, index);
}

// ---- another player's vending shop ----

// Another player's shop (or, with the own-shop flag, the player's own): the
// lists fill and the shop's windows show it. A list that carries a time value
// gives the customer window its countdown, a time of 0 included (its bottom
// area grows all the same); the lists without one leave the window as it is.
void ApplyShopList(Ctx& c, const std::vector<ITEM_INSTANCE>& items, uint32_t owner, uint32_t shop,
                   uint32_t timeValue, bool timed, bool own) {
  if (own) {
    c.vending.ClearMyShopItems();
    for (const ITEM_INSTANCE& item : items) c.vending.AddMyShopItem(item);
    c.vending.ShowMyShop(owner, timeValue);
    c.vending.SetShopBrowsing();
    return;
  }
  c.vending.ClearOtherShop();
  for (const ITEM_INSTANCE& item : items) c.vending.AddOtherShopItem(item);
  BindCustomerWindows(c, WindowId::MerchantItemShop, WindowId::MerchantItemPurchase, owner, shop);
  if (timed) c.vending.StartShopCountdown(WindowId::MerchantItemShop, timeValue);
  c.vending.SetShopBrowsing();
}

// 0x0133, 0x0800 and 0x0B3D (owner, shop id, entries from 12), 0x0A8D and
// 0x0B62 (+ own-shop flag and time value, entries from 17); 0x0B3D and
// 0x0B62 carry 64-byte entries with the grade.
void OnVendingItemList(PacketReader& in, Ctx& c) {
  const uint32_t owner = in.U32(), shop = in.U32();
  const bool newer = in.Id() == 0x0A8D || in.Id() == 0x0B62;
  const bool graded = in.Id() == 0x0B3D || in.Id() == 0x0B62;
  const bool own = newer && in.U8() == 1;
  const uint32_t timeValue = newer ? in.U32() : 0;
  if (!in.Ok()) return;
  ApplyShopList(c, ReadShopList(in, newer ? 17 : 12, false, graded), owner, shop, timeValue, newer, own);
}

// 0x0135: a pick the shop could not sell.
void OnVendingBuyFail(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const int16_t amount = in.I16();
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  c.windows.RaiseChat();
  switch (result) {
    case 6: return ChatLine(c.windows, c.texts.Msg(1695), kFailRed);
    case 7: return ChatLine(c.windows, c.texts.Msg(1797), kRed);
    case 15: return ChatLine(c.windows, c.texts.Msg(3701), kRed);
    case 1: case 2: case 4: case 5: case 8: break;
    default: return;
  }
  const ITEM_INSTANCE item = c.vending.RequestedPurchaseItem(index);
  if (item.index == 0) return;
  const std::string name = c.vending.DisplayName(item);
  std::string line;
  if (result == 4 || result == 5)
    line = FormatMessage(c.texts.Msg(result == 4 ? 240 : 281), {std::string_view(name), int64_t{amount}});
  else {
    const std::string why = c.texts.Msg(result == 1 ? 55 : result == 2 ? 56 : 1878);
    line = FormatMessage(c.texts.Msg(229), {std::string_view(name), std::string_view(why)});
  }
  ChatLine(c.windows, line, kFailRed);
}

// ---- the own buying store ----

// 0x0810: the server lets the player set up a buying store of that many slots.
void OnBuyingStoreOpen(PacketReader& in, Ctx& c) {
  const uint8_t slots = in.U8();
  if (!in.Ok()) return;
  if (c.vending.HoldingObject()) {
    c.game.ModeMsg(GameModeMsg::CloseVending);
    return;
  }
  c.vending.SetBuyingStoreSlots(std::clamp<int32_t>(slots, 2, 5));
  c.vending.ClearBuyingStoreItems();
  if (c.windows.HasWindow(WindowId::ChatRoomMake) || c.windows.HasWindow(WindowId::ChatRoom) ||
      c.windows.HasWindow(WindowId::MerchantShopMake)) {
    c.windows.MessageBox(c.texts.Msg(587));
    c.game.ModeMsg(GameModeMsg::CloseBuyingStore);
    return;
  }
  c.vending.OpenShopSetup(true);
}

void DropStoreSetup(Ctx& c) {
  c.vending.ClearBuyingStoreItems();
  c.windows.DeleteWindow(WindowId::BuyingStoreMake);
  c.windows.DeleteWindow(WindowId::BuyingStoreMirrorItem);
}

// 0x0812: the store could not open.
void OnBuyingStoreOpenFailed(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  const int32_t value = in.I32();
  if (!in.Ok()) return;
  switch (result) {
    case 1:
      Notice(c, c.texts.Msg(1741));
      return DropStoreSetup(c);
    case 2: {
      // How far the goods would pass 90% of the weight limit.
      const double over = value / 10.0 + c.vending.Weight() - 0.9 * c.vending.MaxWeight();
      const int64_t shown = static_cast<int64_t>(std::clamp(over, -2147483648.0, 2147483647.0));
      c.windows.MessageBox(FormatMessage(c.texts.Msg(1742), {shown}));
      return;
    }
    case 9: return Notice(c, c.texts.Msg(1797));
    case 10:
      Notice(c, c.texts.Msg(3229));
      return DropStoreSetup(c);
    default: return;
  }
}

// 0x0813: the wanted goods of the player's store, now open.
void OnBuyingStoreItemList(PacketReader& in, Ctx& c) {
  in.Skip(4);
  const uint32_t limit = in.U32();
  if (!in.Ok()) return;
  c.vending.PrintShopList(true);
  DropStoreSetup(c);
  c.vending.ClearMyShopItems();
  ForEachEntry(in, 12, kStoreEntry, [&](std::span<const uint8_t> bytes, int n) {
    c.vending.AddMyShopItem(ReadStoreEntry(bytes, n, false));
  });
  if (c.windows.MakeWindow(WindowId::BuyingStoreItemMyShop)) {
    c.windows.SendWindowMsg(WindowId::BuyingStoreItemMyShop, WindowMsg::Rebuild);
    c.windows.SendWindowMsg(WindowId::BuyingStoreItemMyShop, WindowMsg::ShopLimit, limit);
  }
  c.vending.SetOwnShopOpen();
}

// 0x081A: the store closed.
void OnBuyingStoreResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  if (!in.Ok()) return;
  if (result == 3) Notice(c, c.texts.Msg(1743));
  if (result == 4) Notice(c, c.texts.Msg(1744));
  c.game.ModeMsg(GameModeMsg::EndNpcTalk);
  c.windows.DeleteWindow(WindowId::BuyingStoreItemMyShop);
}

// One purchase of the own buying store.
void ApplyBuyingStoreTrade(Ctx& c, int32_t itemId, ShopSale sale, uint32_t storeValue) {
  sale.buyingStore = true;
  sale.item = c.vending.MyShopItemById(itemId);
  sale.item.SetItemId(itemId);
  c.vending.LogSale(sale);
  c.vending.TakeSale(sale);
  if (c.windows.HasWindow(WindowId::Item)) c.windows.SendWindowMsg(WindowId::Item, WindowMsg::Rebuild);
  if (!c.windows.HasWindow(WindowId::BuyingStoreItemMyShop)) return;
  c.windows.SendWindowMsg(WindowId::BuyingStoreItemMyShop, WindowMsg::ShopLimit, storeValue);
  c.windows.SendWindowMsg(WindowId::BuyingStoreItemMyShop, WindowMsg::Rebuild);
  c.vending.PlaySaleSound();
  if (c.vending.MyShopItemCount() == 0)
    c.windows.SendWindowMsg(WindowId::BuyingStoreItemMyShop, WindowMsg::Command, kAllSold);
}

// 0x09E6: one purchase of the own store.
void OnBuyingStoreItemSold(PacketReader& in, Ctx& c) {
  const int32_t itemId = static_cast<int32_t>(in.U32());
  ShopSale sale;
  sale.count = in.I16();
  sale.value = in.U32();
  const uint32_t storeValue = in.U32();
  sale.logValue = in.U32();
  sale.time = in.U32();
  if (!in.Ok()) return;
  ApplyBuyingStoreTrade(c, itemId, sale, storeValue);
}

// 0x081B: the older purchase notice (item id, count, price), timed now; it
// carries neither the store's value nor the log's.
void OnBuyingStoreItemSoldOlder(PacketReader& in, Ctx& c) {
  const int32_t itemId = static_cast<int32_t>(in.U32());
  ShopSale sale;
  sale.count = in.I16();
  sale.value = in.U32();
  if (!in.Ok()) return;
  sale.time = c.vending.CalendarSeconds();
  ApplyBuyingStoreTrade(c, itemId, sale, 0);
}

// ---- another player's buying store ----

// 0x0818: the goods a store wants (owner, store id, limit, entries from 16).
void OnOtherBuyingStoreList(PacketReader& in, Ctx& c) {
  const uint32_t owner = in.U32(), shop = in.U32(), limit = in.U32();
  if (!in.Ok()) return;
  c.vending.ClearOtherShop();
  ForEachEntry(in, 16, kStoreEntry, [&](std::span<const uint8_t> bytes, int n) {
    c.vending.AddOtherShopItem(ReadStoreEntry(bytes, n, true));
  });
  ShowOtherStore(c, owner, shop, limit);
}

// The customer's windows of another player's buying store and what the
// inventory could sell it.
void ShowOtherStore(Ctx& c, uint32_t owner, uint32_t shop, uint32_t limit) {
  BindCustomerWindows(c, WindowId::BuyingStoreItemShop, WindowId::BuyingStoreItemSell, owner, shop);
  c.windows.SendWindowMsg(WindowId::BuyingStoreItemShop, WindowMsg::ShopLimit, limit);
  if (c.windows.HasWindow(WindowId::BuyingStoreMirrorSellList)) {
    c.vending.CollectBuyingStoreSellables();
  } else {
    c.windows.MakeWindow(WindowId::BuyingStoreMirrorSellList);
  }
  c.windows.SendWindowMsg(WindowId::BuyingStoreMirrorSellList, WindowMsg::Rebuild);
  c.vending.SetShopBrowsing();
}

// 0x0824: the store refused the player's sale.
void OnBuyingStoreTradeFailed(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  const int32_t itemId = static_cast<int32_t>(in.U32());
  if (!in.Ok()) return;
  if (result == 5) Notice(c, c.texts.Msg(57));
  if (result == 6) {
    const std::string name = c.vending.DisplayName(c.vending.InventoryItemById(itemId));
    Notice(c, FormatMessage(c.texts.Msg(1747), {std::string_view(name)}));
  }
  if (result == 7) Notice(c, c.texts.Msg(1745));
  for (int id : {WindowId::BuyingStoreItemShop, WindowId::BuyingStoreItemSell, WindowId::BuyingStoreMirrorSellList})
    c.windows.DeleteWindow(id);
}

// 0x081C: the store bought what the player sold it.
void OnBuyingStoreSold(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const int16_t count = in.I16();
  const uint32_t price = in.U32();
  if (!in.Ok()) return;
  const std::string name = c.vending.DisplayName(c.vending.InventoryItem(index));
  const int64_t total = int64_t{count} * price;
  Notice(c, FormatMessage(c.texts.Msg(1746), {std::string_view(name), int64_t{count}, total}), kSaleYellow);
  c.vending.RemoveInventoryCount(index, count);
}

// ---- shops placed on a chosen cell ----

// 0x0A7E (slots, then the inventory indexes that may be sold) and 0x0A93 (slots).
void OnCellShopGrant(PacketReader& in, Ctx& c) {
  const bool store = in.Id() == 0x0A93;
  const uint8_t slots = in.U8();
  if (!in.Ok()) return;
  if (c.vending.HoldingObject()) {
    c.game.ModeMsg(store ? GameModeMsg::ReturnCellStoreGrant : GameModeMsg::ReturnCellShopGrant);
    return;
  }
  std::vector<int16_t> indexes;
  while (!store && in.Has(2)) indexes.push_back(in.I16());
  if (store)
    c.vending.SetBuyingStoreSlots(std::clamp<int32_t>(slots, 2, 5));
  else
    c.vending.SetVendingSlots(std::clamp<int32_t>(slots, 3, 13));
  c.vending.ClearBuyingStoreItems();
  if (c.windows.HasWindow(WindowId::ChatRoom) || c.windows.HasWindow(WindowId::ChatRoomMake) ||
      (store && c.windows.HasWindow(WindowId::MerchantShopMake))) {
    c.windows.MessageBox(c.texts.Msg(587));
    c.game.ModeMsg(store ? GameModeMsg::ReturnCellStoreGrant : GameModeMsg::ReturnCellShopGrant);
    return;
  }
  c.vending.OpenCellShopSetup(store, indexes);
}

// 0x0A81: the answer to opening a shop on the chosen cell (kind 100 a vending
// shop, 101 a buying store); an answer of another kind touches no window,
// but its refusal is said in the chat as any kind's.
void OnCellShopAnswer(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8(), result = in.U8();
  if (!in.Ok()) return;
  const bool store = kind == 101;
  const int setup = store ? WindowId::BuyingStoreMake : WindowId::MerchantShopMake;
  if (kind == 100 || kind == 101) switch (result) {
    case 0:
      c.windows.DeleteWindow(setup);
      c.vending.ClearBuyingStoreItems();
      break;
    case 1: case 2: case 3:
      c.vending.ResumeCellChoice(store);
      break;
    case 8:
      if (store) c.vending.ResumeCellChoice(store);
      break;
    case 4: case 6: case 7:
      c.vending.ClearBuyingStoreItems();
      c.windows.DeleteWindow(setup);
      if (store) c.windows.DeleteWindow(WindowId::BuyingStoreMirrorItem);
      break;
    default: break;
  }
  const int line = result == 2 ? 2983 : result == 3 ? 1954 : result == 8 ? 56 : 0;
  if (line != 0) ChatLine(c.windows, c.texts.Msg(line), kRed);
}

// 0x0A91: a buying store's goods (owner, store id, own-store flag, time
// value, limit, 4 unused bytes, entries from 25).
void OnCellStoreList(PacketReader& in, Ctx& c) {
  const uint32_t owner = in.U32(), shop = in.U32();
  const bool own = in.U8() == 1;
  const uint32_t timeValue = in.U32(), limit = in.U32();
  if (!in.Ok()) return;
  if (own) {
    c.vending.ClearMyShopItems();
    ForEachEntry(in, 25, kStoreEntry, [&](std::span<const uint8_t> bytes, int n) {
      c.vending.AddMyShopItem(ReadStoreEntry(bytes, n, true));
    });
    c.vending.ShowMyStore(owner, timeValue, limit);
  } else {
    c.vending.ClearOtherShop();
    ForEachEntry(in, 25, kStoreEntry, [&](std::span<const uint8_t> bytes, int n) {
      c.vending.AddOtherShopItem(ReadStoreEntry(bytes, n, true));
    });
    ShowOtherStore(c, owner, shop, limit);
    c.vending.StartShopCountdown(WindowId::BuyingStoreItemShop, timeValue);
    return;
  }
  c.vending.SetShopBrowsing();
}

}  // namespace

void RegisterVending(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(
      VendingContext{p.Get<VendingPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<GamePort>()});
  kit.router.Group("vending", c)
      .On<&OnVendingSetup>(0x012D)
      .On<&OnVendingOpenResult>(0x0A28)
      .On<&OnMyVendingItemList>(0x0136, 0x0B40)
      .On<&OnVendingSold>(0x0137, 0x09E5)
      .On<&OnVendingItemList>(0x0133, 0x0800, 0x0A8D, 0x0B3D, 0x0B62)
      .On<&OnVendingBuyFail>(0x0135)
      .On<&OnBuyingStoreOpen>(0x0810)
      .On<&OnBuyingStoreOpenFailed>(0x0812)
      .On<&OnBuyingStoreItemList>(0x0813)
      .On<&OnBuyingStoreResult>(0x081A)
      .On<&OnBuyingStoreItemSold>(0x09E6)
      .On<&OnBuyingStoreItemSoldOlder>(0x081B)
      .On<&OnOtherBuyingStoreList>(0x0818)
      .On<&OnBuyingStoreTradeFailed>(0x0824)
      .On<&OnBuyingStoreSold>(0x081C)
      .On<&OnCellShopGrant>(0x0A7E, 0x0A93)
      .On<&OnCellShopAnswer>(0x0A81)
      .On<&OnCellStoreList>(0x0A91);
}
