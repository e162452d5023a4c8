/*
 * Writes the calls for other players' shops, the store search and the guild storage log. Search
 * offers reach the journal through the AppendJournal overload below, while log entries are put
 * together inside GuildStorageLog. Search results are not collected here, so clearing them or
 * changing the page only adds to the journal.
 */
#pragma once
// ShopPort as the journal records it: each call one line, each question answered
// from the journal's facts.
#include "journal/PortCalls.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "mode/handlers/shops/ShopPort.h"

// The journal's text of a store-search offer (found through its type).
namespace state {
// The overload has to stand in namespace state: argument-dependent lookup searches the namespace
// of StoreSearchResult, which lets generic journal code find it.
void AppendJournal(std::string& line, const StoreSearchResult& result);
}  // namespace state

class RecordingShopPort : public ShopPort, public RecordedPort {
 public:
  using RecordedPort::RecordedPort;
  bool BrowsingShopOf(uint32_t accountId) override { return Ask<bool>("browsing shop of", accountId); }
  void ClearOtherShop() override { RecordLine("clear other shop", "other shop cleared"); }
  void SetSearchedShop(int x, int y) override {
    RecordLine("searched shop", "searched shop at " + std::to_string(x) + "," + std::to_string(y));
  }
  void OpenStoreSearch(int32_t kind, uint16_t searchesLeft) override {
    Record("store search open", journal::Field{"kind", kind}, journal::Field{"left", searchesLeft});
  }
  void ClearStoreSearchResults() override { RecordLine("store search clear", "store search results cleared"); }
  // The flag is turned into a number, so the field reads 1 or 0.
  void SetStoreSearchPage(bool morePages, int32_t kind) override {
    Record("store search page", journal::Field{"more", morePages ? 1 : 0}, journal::Field{"kind", kind});
  }
  void AddStoreSearchResult(const state::StoreSearchResult& result) override { Record("store search result", result); }
  // The whole log becomes one line, with each entry in square brackets and in vector order. An
  // empty log still gives a line, "guild storage log result=0" for result 0.
  void GuildStorageLog(uint16_t result, const std::vector<GuildStorageLogEntry>& entries) override {
    std::string line = "guild storage log result=" + std::to_string(result);
    for (const GuildStorageLogEntry& e : entries)
      line += " [" + std::to_string(e.kind) + " " + ItemJournalText(e.item) + " count=" + std::to_string(e.count) +
              " " + journal::Quoted(e.firstName) + " " + journal::Quoted(e.secondName) +
              " mark=" + std::to_string(e.mark) + "]";
    RecordLine("guild storage log", line);
  }
};
