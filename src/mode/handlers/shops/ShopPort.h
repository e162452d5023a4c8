#pragma once
// Shops as the map-server handlers reach them: the other player's shop being
// browsed, the store search (its state and the offers it found) and the shop
// a store search found.
#include <cstdint>
#include <string>
#include <vector>

#include "mode/handlers/items/ItemsPort.h"
#include "mode/router/PortCalls.h"
#include "state/shops/StoreSearchRecord.h"

// The journal's text of a store-search offer (found through its type).
namespace state {
void AppendJournal(std::string& line, const StoreSearchResult& result);
}  // namespace state

// One line of the guild storage's log: who put in or took out what.
struct GuildStorageLogEntry {
  uint32_t value = 0;     // kept, not shown
  ITEM_INSTANCE item;     // id, type, refine, cards, identified
  uint32_t count = 0;
  uint8_t kind = 0;       // 1: the first of the two lists
  std::string firstName;
  std::string secondName; // the sort key
  uint8_t mark = 0;       // 1: drawn in red
};

class ShopPort : public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  // The other-player shop window (43) shows the shop of that account.
  virtual bool BrowsingShopOf(uint32_t accountId) { return Ask<bool>("browsing shop of", accountId); }
  virtual void ClearOtherShop() { RecordLine("clear other shop", "other shop cleared"); }
  virtual void SetSearchedShop(int x, int y) {
    RecordLine("searched shop", "searched shop at " + std::to_string(x) + "," + std::to_string(y));
  }

  // ---- the store search ----
  virtual void OpenStoreSearch(int32_t kind, uint16_t searchesLeft) {
    Record("store search open", journal::Field{"kind", kind}, journal::Field{"left", searchesLeft});
  }
  virtual void ClearStoreSearchResults() { RecordLine("store search clear", "store search results cleared"); }
  // A result page's flags: more pages on the server, and the search kind.
  virtual void SetStoreSearchPage(bool morePages, int32_t kind) {
    Record("store search page", journal::Field{"more", morePages ? 1 : 0}, journal::Field{"kind", kind});
  }
  virtual void AddStoreSearchResult(const state::StoreSearchResult& result) {
    Record("store search result", result);
  }

  // ---- the guild storage's log ----
  // A page of the log (result 0: more follow, 1: the last), or its failure
  // (any other result: the log is emptied, the entries are none).
  virtual void GuildStorageLog(uint16_t result, const std::vector<GuildStorageLogEntry>& entries) {
    std::string line = "guild storage log result=" + std::to_string(result);
    for (const GuildStorageLogEntry& e : entries)
      line += " [" + std::to_string(e.kind) + " " + ItemJournalText(e.item) + " count=" + std::to_string(e.count) +
              " " + journal::Quoted(e.firstName) + " " + journal::Quoted(e.secondName) +
              " mark=" + std::to_string(e.mark) + "]";
    RecordLine("guild storage log", line);
  }
};
