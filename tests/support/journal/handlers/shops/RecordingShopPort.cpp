/*
 * Appends one store-search offer as labelled text, ending with the item's own text as
 * ItemJournalText gives it.
 */
#include "journal/handlers/shops/RecordingShopPort.h"

#include <string>

void state::AppendJournal(std::string& line, const state::StoreSearchResult& r) {
  line += "store=" + std::to_string(r.storeId) + " owner=" + std::to_string(r.accountId) +
          " name=" + journal::Quoted(r.storeName) + " price=" + std::to_string(r.price) +
          " count=" + std::to_string(r.count) + " item=" + ItemJournalText(r.item);
}
