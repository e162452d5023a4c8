/*
 * Answers the store search window from the client state and ties the window's closing to a reset
 * of the search. Search() returns the live record by reference, so what the window changes there
 * is changed in the state itself.
 */
#include "client/shops/ClientStoreSearchWindows.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/storesearch/UISerachStoreInfoWnd.h"

state::StoreSearchRecord& ClientStoreSearchData::Search() { return state_.Shops().storeSearch; }

void ClientStoreSearchData::ResetChosenStore() {
  // -1 marks no chosen store, in the account as in both coordinates.
  Search().chosenAccount = -1;
  state_.Shops().searchedShop[0] = state_.Shops().searchedShop[1] = -1;
}

std::vector<int32_t> ClientStoreSearchData::ItemIds(const std::string& name, bool contains) {
  std::vector<int32_t> ids;
  // The false asks for items; CardIds makes the same lookup with true.
  state_.m_itemTables.FindIdsByName(ids, name, false, contains ? 1 : 0);
  return ids;
}

std::vector<int32_t> ClientStoreSearchData::CardIds(const std::string& name, bool contains) {
  std::vector<int32_t> ids;
  state_.m_itemTables.FindIdsByName(ids, name, true, contains ? 1 : 0);
  return ids;
}

std::string ClientStoreSearchData::DisplayName(const ITEM_INSTANCE& item) {
  std::string name;
  item.GetDisplayName(state_.m_itemTables, name);
  return name;
}

int32_t ClientStoreSearchData::ItemNameColour(const ITEM_INSTANCE& item) {
  // Keeps the low 24 bits: 0xFF123456 becomes 0x123456, which is never negative.
  return int32_t(state_.GetItemNameColor(item) & 0xFFFFFF);
}

std::unique_ptr<ClientWindowFamilyFacts> RegisterStoreSearchWindowFamily(ServicesRecord& services,
                                                                         WindowsRecord& windows,
                                                                         WindowRegistry& registry) {
  auto data = std::make_unique<ClientStoreSearchData>(*services.state_);
  // The registry gets a bare pointer, so the caller must keep the returned object alive while the
  // windows use it.
  RegisterStoreSearchWindows(registry, data.get());
  windows.windowMgr_->SetCloseHooks(WindowId::SearchStoreInfo,
                                    CloseHooks{[&services](UIWindowMgr&) { services.state_->ResetStoreSearch(); }, {}});
  return data;
}
