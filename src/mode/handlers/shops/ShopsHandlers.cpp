/*
 * Turns store-search and guild-storage-log packets into calls on the shop port and messages to the
 * search window. Handlers read their fixed fields first and return before changing anything if the
 * packet was too short. Lists are then cut into fixed-width entries, each parsed by its own
 * reader. RegisterShops binds the handlers to packet ids and to one shared context of ports.
 */
#include "mode/handlers/shops/ShopsHandlers.h"

#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/shops/ShopPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = ShopsContext;

// The status codes the search window takes (message 60 with 1 and the code).
constexpr int kNewSearch = 382, kListChanged = 179;

void OnSearchStorePosition(PacketReader& in, Ctx& c) {
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok()) c.shops.SetSearchedShop(x, y);
}

void OnStoreSearchOpen(PacketReader& in, Ctx& c) {
  const uint16_t left = in.U16();
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
  // The packet sends the searches left before the kind; the port takes them the other way round.
  c.shops.OpenStoreSearch(kind, left);
  c.windows.MakeWindow(WindowId::SearchStoreInfo);
}

// One offer of either width; the entry's bytes are read from its start.
state::StoreSearchResult ReadOffer(platform::ByteReader in, bool graded) {
  state::StoreSearchResult r;
  r.storeId = in.U32();
  r.accountId = in.U32();
  r.storeName = std::string(in.FixedText(80));
  r.item.SetItemId(static_cast<int32_t>(in.U32()));
  r.item.type = in.U8();
  r.price = in.U32();
  r.count = in.U16();
  // The older form adds up to 4+4+80+4+1+4+2+1+16 = 116 bytes before the random options, which
  // leaves 25 of its 141 for them. The graded form moves refine to the end and adds grade, giving
  // 142.
  if (!graded) r.item.refine = in.U8();
  for (int32_t& card : r.item.cards) card = static_cast<int32_t>(in.U32());
  ReadRandomOptions(in, r.item);
  if (graded) {
    r.item.refine = in.U8();
    r.item.grade = in.U8();
  }
  // The entry carries no identified flag, so it is set here.
  r.item.identified = 1;
  r.item.count = r.count;
  return r;
}

template <bool Graded>
void OnStoreSearchResult(PacketReader& in, Ctx& c) {
  const uint8_t first = in.U8(), more = in.U8(), kind = in.U8();
  if (!in.Ok()) return;
  const bool open = c.windows.HasWindow(WindowId::SearchStoreInfo);
  // A nonzero first byte starts a new result list; with zero the offers are added to those already
  // kept.
  if (first != 0) {
    if (open) c.windows.SendWindowMsg(WindowId::SearchStoreInfo, WindowMsg::Refresh, 1, kNewSearch);
    c.shops.ClearStoreSearchResults();
  }
  c.shops.SetStoreSearchPage(more != 0, kind);
  // A tail shorter than one entry is left unread: 300 bytes at width 141 give two offers and 18
  // bytes over.
  const size_t width = Graded ? kStoreSearchEntryGraded : kStoreSearchEntry;
  while (in.Has(width)) c.shops.AddStoreSearchResult(ReadOffer(platform::ByteReader(in.Bytes(width)), Graded));
  if (open) c.windows.SendWindowMsg(WindowId::SearchStoreInfo, WindowMsg::Refresh, 1, kListChanged);
}

void OnStoreSearchFailed(PacketReader& in, Ctx& c) {
  const uint8_t code = in.U8();
  if (!in.Ok()) return;
  // The server's code goes to the window unchanged, and the results already kept stay.
  if (c.windows.HasWindow(WindowId::SearchStoreInfo))
    c.windows.SendWindowMsg(WindowId::SearchStoreInfo, WindowMsg::Refresh, 1, code);
}

// The parts the two forms share: identified, type, the four cards, the two
// names and the mark.
void ReadLogItemAndNames(platform::ByteReader& in, GuildStorageLogEntry& e) {
  in.Skip(8);
  e.item.identified = in.U8();
  e.item.type = in.I16();
  for (int32_t& card : e.item.cards) card = static_cast<int32_t>(in.U32());
  e.firstName = in.FixedString(24);
  e.secondName = in.FixedString(24);
  e.mark = in.U8();
}

GuildStorageLogEntry ReadLogEntry(platform::ByteReader in, bool graded) {
  GuildStorageLogEntry e;
  e.value = in.U32();
  e.item.SetItemId(static_cast<int32_t>(in.U32()));
  e.count = in.U32();
  e.kind = in.U8();
  // Refine takes four bytes here but one in the graded form, which adds a grade byte: 17 + 76 = 93
  // against 13 + 76 + 2 = 91.
  if (!graded) e.item.refine = static_cast<int32_t>(in.U32());
  ReadLogItemAndNames(in, e);
  if (graded) {
    e.item.refine = in.U8();
    e.item.grade = in.U8();
  }
  return e;
}

// 0x09DA and 0x0B3E (graded entries): a page of the guild storage's log. The
// count the packet gives is held to the entries its length carries.
void OnGuildStorageLog(PacketReader& in, Ctx& c) {
  const bool graded = in.Id() == 0x0B3E;
  const size_t width = graded ? kGuildStorageLogEntryGraded : kGuildStorageLogEntry;
  const uint16_t result = in.U16();
  // Signed, so a negative count reads no entries.
  const int16_t count = in.I16();
  if (!in.Ok()) return;
  std::vector<GuildStorageLogEntry> entries;
  if (result == 0 || result == 1) {
    for (int n = 0; n < count && in.Has(width); ++n)
      entries.push_back(ReadLogEntry(platform::ByteReader(in.Bytes(width)), graded));
  } else {
    c.windows.ChatLine(c.texts.Msg(result == 2 ? 2543 : 1816), 0x0000FF);
  }
  c.shops.GuildStorageLog(result, entries);
}

}  // namespace

void RegisterShops(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  // The context holds references, so the ports must outlive it.
  auto& c = kit.store.Make(ShopsContext{p.Get<ShopPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("shops", c)
      .On<&OnSearchStorePosition>(0x083D)
      .On<&OnStoreSearchOpen>(0x083A)
      .On<&OnStoreSearchResult<false>>(0x0836)
      .On<&OnStoreSearchResult<true>>(0x0B64)
      .On<&OnStoreSearchFailed>(0x0837)
      .On<&OnGuildStorageLog>(0x09DA, 0x0B3E);
}
