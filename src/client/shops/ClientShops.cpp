/*
 * Carries the map connection's shop, store search and guild storage log messages into the client
 * state. The search methods write one shared record, which StoreSearch() hands out by reference:
 * opening sets its counters, pages update them, and results pile up until they are cleared. Only
 * the guild log's last page opens a window.
 */
#include "client/shops/ClientShops.h"

#include "client/map/ClientMap.h"

#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/vending/UIVendingWnds.h"

bool ClientShops::BrowsingShopOf(uint32_t accountId) {
  // With no such window open the cast yields null and the answer is false, whatever the account.
  auto* shop = dynamic_cast<UIMerchantItemShopWnd*>(a_.windows.GetWindow(WindowId::MerchantItemShop));
  return shop && shop->Owner() == accountId;
}

state::StoreSearchRecord& ClientShops::StoreSearch() { return a_.state.Shops().storeSearch; }

void ClientShops::ClearOtherShop() { a_.state.Shops().ClearOtherShop(); }

void ClientShops::SetSearchedShop(int x, int y) {
  a_.state.Shops().searchedShop[0] = x;
  a_.state.Shops().searchedShop[1] = y;
}

// The search-opened packet's fields come in their order: its 16-bit word (at
// 2) is the confirmation word, its byte (at 4) the searches left.
void ClientShops::OpenStoreSearch(int32_t kind, uint16_t searchesLeft) {
  StoreSearch().confirmWord = searchesLeft;
  // The mask keeps the low byte, so a byte widened with its sign, such as -1, is stored as 255.
  StoreSearch().searchesLeft = static_cast<uint16_t>(kind & 0xFF);
}

void ClientShops::ClearStoreSearchResults() { StoreSearch().results.clear(); }

// A result page's third byte is the searches left.
void ClientShops::SetStoreSearchPage(bool morePages, int32_t kind) {
  StoreSearch().morePages = morePages ? 1 : 0;
  StoreSearch().searchesLeft = static_cast<uint16_t>(kind & 0xFF);
}

void ClientShops::AddStoreSearchResult(const state::StoreSearchResult& result) {
  StoreSearch().results.push_back(result);
}

void ClientShops::GuildStorageLog(uint16_t result, const std::vector<GuildStorageLogEntry>& entries) {
  state::GuildRecord& guild = a_.state.Guild();
  // Result 0 adds a page and waits for more, 1 adds the last page, and another value drops the
  // collected lines and ignores the entries.
  if (result != 0 && result != 1) {
    guild.ClearStorageLog();
    return;
  }
  std::vector<state::GuildStorageLogLine> lines;
  for (const GuildStorageLogEntry& e : entries) {
    state::GuildStorageLogLine line;
    e.item.GetDisplayName(a_.state.m_itemTables, line.itemName);
    line.count = e.count;
    line.kind = e.kind;
    line.name = e.firstName;
    line.time = e.secondName;
    line.highlight = e.mark == 1;
    lines.push_back(std::move(line));
  }
  guild.AddStorageLog(lines);
  if (result != 1) return;
  guild.FinishStorageLog();
  a_.windows.MakeWindow(WindowId::GuildStorageLog);
}

void RegisterShops(ClientMapHandlers& map) {
  map.Add<ClientShops, ShopPort>();
}
