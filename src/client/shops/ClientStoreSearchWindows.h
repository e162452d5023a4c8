#pragma once
// What the store search window (181) reads of the running client: the store
// search of the map connection (an empty one while there is none), the item
// tables' names and the item name colours.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/storesearch/StoreSearchPorts.h"

class CClientState;
class ClientObjects;
class WindowRegistry;

class ClientStoreSearchData : public ui::StoreSearchData, public ClientWindowFamilyFacts {
 public:
  ClientStoreSearchData(CClientState& state, std::function<state::StoreSearchRecord*()> search)
      : state_(state), search_(std::move(search)) {}
  std::vector<std::string> StandIns() const override { return {}; }
  state::StoreSearchRecord& Search() override;
  void ResetChosenStore() override;
  std::vector<int32_t> ItemIds(const std::string& name, bool contains) override;
  std::vector<int32_t> CardIds(const std::string& name) override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;

 private:
  CClientState& state_;
  std::function<state::StoreSearchRecord*()> search_;
  state::StoreSearchRecord idle_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterStoreSearchWindowFamily(ClientObjects& root,
                                                                        WindowRegistry& registry);
