#pragma once
// What the store search window (181) reads of the running client: the store
// search of the map connection (the client state's), the item tables' names
// and the item name colours.
#include <memory>
#include <string>
#include <vector>

#include "client/windows/ClientWindowFamilies.h"
#include "ui/storesearch/StoreSearchPorts.h"

class CClientState;
class WindowRegistry;
struct ServicesRecord;
struct WindowsRecord;

class ClientStoreSearchData : public ui::StoreSearchData, public ClientWindowFamilyFacts {
 public:
  explicit ClientStoreSearchData(CClientState& state) : state_(state) {}
  state::StoreSearchRecord& Search() override;
  void ResetChosenStore() override;
  std::vector<int32_t> ItemIds(const std::string& name, bool contains) override;
  std::vector<int32_t> CardIds(const std::string& name, bool contains) override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  int32_t ItemNameColour(const ITEM_INSTANCE& item) override;

 private:
  CClientState& state_;
};

std::unique_ptr<ClientWindowFamilyFacts> RegisterStoreSearchWindowFamily(ServicesRecord& services,
                                                                         WindowsRecord& windows,
                                                                         WindowRegistry& registry);
