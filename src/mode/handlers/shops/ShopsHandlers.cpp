#include "mode/handlers/shops/ShopsHandlers.h"

#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemRecords.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/shops/ShopPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

void state::AppendJournal(std::string& line, const state::StoreSearchResult& r) {
  line += "store=" + std::to_string(r.storeId) + " owner=" + std::to_string(r.accountId) +
          " name=" + journal::Quoted(r.storeName) + " price=" + std::to_string(r.price) +
          " count=" + std::to_string(r.count) + " item=" + ItemJournalText(r.item);
}

namespace {

using Ctx = ShopsContext;

// The status codes the search window takes (message 60 with 1 and the code).
constexpr int kStatusMessage = 60;
constexpr int kNewSearch = 382, kListChanged = 179;

void OnSearchStorePosition(PacketReader& in, Ctx& c) {
  const int16_t x = in.I16(), y = in.I16();
  if (in.Ok()) c.shops.SetSearchedShop(x, y);
}

void OnStoreSearchOpen(PacketReader& in, Ctx& c) {
  const uint16_t left = in.U16();
  const uint8_t kind = in.U8();
  if (!in.Ok()) return;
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
  if (!graded) r.item.refine = in.U8();
  for (int32_t& card : r.item.cards) card = static_cast<int32_t>(in.U32());
  ReadRandomOptions(in, r.item);
  if (graded) {
    r.item.refine = in.U8();
    r.item.grade = in.U8();
  }
  r.item.identified = 1;
  r.item.count = r.count;
  return r;
}

template <bool Graded>
void OnStoreSearchResult(PacketReader& in, Ctx& c) {
  const uint8_t first = in.U8(), more = in.U8(), kind = in.U8();
  if (!in.Ok()) return;
  const bool open = c.windows.HasWindow(WindowId::SearchStoreInfo);
  if (first != 0) {
    if (open) c.windows.WindowMsg(WindowId::SearchStoreInfo, kStatusMessage, 1, kNewSearch);
    c.shops.ClearStoreSearchResults();
  }
  c.shops.SetStoreSearchPage(more != 0, kind);
  const size_t width = Graded ? kStoreSearchEntryGraded : kStoreSearchEntry;
  while (in.Has(width)) c.shops.AddStoreSearchResult(ReadOffer(platform::ByteReader(in.Bytes(width)), Graded));
  if (open) c.windows.WindowMsg(WindowId::SearchStoreInfo, kStatusMessage, 1, kListChanged);
}

void OnStoreSearchFailed(PacketReader& in, Ctx& c) {
  const uint8_t code = in.U8();
  if (!in.Ok()) return;
  if (c.windows.HasWindow(WindowId::SearchStoreInfo))
    c.windows.WindowMsg(WindowId::SearchStoreInfo, kStatusMessage, 1, code);
}

}  // namespace

void RegisterShops(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(ShopsContext{p.Get<ShopPort>(), p.Get<WindowsPort>()});
  kit.router.Group("shops", c)
      .On<&OnSearchStorePosition>(0x083D)
      .On<&OnStoreSearchOpen>(0x083A)
      .On<&OnStoreSearchResult<false>>(0x0836)
      .On<&OnStoreSearchResult<true>>(0x0B64)
      .On<&OnStoreSearchFailed>(0x0837);
}
