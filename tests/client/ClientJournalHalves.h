/*
 * Each class derives from a real state half and overrides the virtual calls meant for windows,
 * passing them with unchanged arguments to a private recording port. Everything not overridden
 * here runs the inherited state code, so a test exercises that code without opening a window.
 * Adapters built with the same PortCalls share one journal.
 */
#pragma once
// The state halves of the client's items, exchange and party adapters, made
// over a bare client state, with the calls that their window halves take
// written into a journal by its recording ports.
#include <cstdint>
#include <string_view>
#include <vector>

#include "client/exchange/ClientExchange.h"
#include "client/items/ClientItems.h"
#include "client/party/ClientParty.h"
#include "journal/PortCalls.h"
#include "journal/handlers/exchange/RecordingExchangePort.h"
#include "journal/handlers/items/RecordingItemsPort.h"
#include "journal/handlers/party/RecordingPartyPort.h"

namespace clienttest {

class JournalledItems : public ClientItemsState {
 public:
  // The base is built before windows_, so a window call made inside the ClientItemsState
  // constructor would not reach these overrides.
  JournalledItems(CClientState& state, PortCalls& calls) : ClientItemsState(state), windows_(calls) {}
  void SetStorageTitle(std::string_view name) override { windows_.SetStorageTitle(name); }
  void StorageListComplete() override { windows_.StorageListComplete(); }
  void NotifyItemObtained(const ITEM_INSTANCE& item, int32_t shown) override { windows_.NotifyItemObtained(item, shown); }
  void ItemChoiceEntry(int window, std::string_view itemIdText, int32_t index) override {
    windows_.ItemChoiceEntry(window, itemIdText, index);
  }
  void ItemPickEntry(uint32_t itemId) override { windows_.ItemPickEntry(itemId); }
  void CartChoiceList(const std::vector<uint8_t>& styles, uint32_t value) override {
    windows_.CartChoiceList(styles, value);
  }
  void ShowItemDescription(const ITEM_INSTANCE& item, bool make) override { windows_.ShowItemDescription(item, make); }
  void ShowGradeEnchantResult(int32_t result) override { windows_.ShowGradeEnchantResult(result); }
  // Unlike the void calls, this one hands the port's answer back, so the state code that asks goes
  // on with whatever the recording port returns.
  int32_t CardInsertSource() override { return windows_.CardInsertSource(); }
  void PlayerUsedItem() override { windows_.PlayerUsedItem(); }
  void PlayItemUseEffect(int32_t itemId, uint32_t accountId) override { windows_.PlayItemUseEffect(itemId, accountId); }
  void ClearArmedItemFlag() override { windows_.ClearArmedItemFlag(); }

 private:
  // Private and without an accessor: a test sees the calls through the PortCalls it passed in, not
  // through this port.
  RecordingItemsPort windows_;
};

class JournalledExchange : public ClientExchangeState {
 public:
  JournalledExchange(CClientState& state, PortCalls& calls) : ClientExchangeState(state), windows_(calls) {}
  // The answer comes from the port, not from the client state, and can steer the inherited code
  // that asks for it.
  bool RefusingRequests() override { return windows_.RefusingRequests(); }
  void ShowRequest(std::string_view name, int32_t charId, int16_t level) override {
    windows_.ShowRequest(name, charId, level);
  }

 private:
  RecordingExchangePort windows_;
};

class JournalledParty : public ClientPartyState {
 public:
  JournalledParty(CClientState& state, PortCalls& calls) : ClientPartyState(state), windows_(calls) {}
  // Points and maxima travel in the order hp, maxHp, sp, maxSp; all four are int32_t, so the
  // compiler would not notice a swap.
  void ShowMemberPoints(uint32_t accountId, int32_t hp, int32_t maxHp, int32_t sp, int32_t maxSp) override {
    windows_.ShowMemberPoints(accountId, hp, maxHp, sp, maxSp);
  }
  void RemoveMemberMark(uint32_t accountId) override { windows_.RemoveMemberMark(accountId); }
  void ClearMemberMarks() override { windows_.ClearMemberMarks(); }
  void UpdateMemberWindows(uint32_t accountId) override { windows_.UpdateMemberWindows(accountId); }

 private:
  RecordingPartyPort windows_;
};

}  // namespace clienttest
