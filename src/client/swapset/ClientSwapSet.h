#pragma once
// The equipment swap set in the running client: the swap-set packets fill
// the client state's two swap arrays (which refresh the item windows), and
// an exchange resumes the player's repeated attack.
#include "client/map/ClientMapAccess.h"
#include "mode/handlers/swapset/SwapSetPort.h"

class ClientMapHandlers;

class ClientSwapSet : public SwapSetPort {
 public:
  explicit ClientSwapSet(ClientMapAccess& access) : a_(access) {}
  ITEM_INSTANCE FindSwapItem(int32_t index, int32_t location) override;
  ITEM_INSTANCE InventoryItem(int32_t index) override;
  int32_t LookSprite(int32_t itemId) override;
  void PutSwapItem(const ITEM_INSTANCE& item, bool special) override;
  void RemoveSwapItem(const ITEM_INSTANCE& item, bool special) override;
  void ClearSwapSets() override;
  std::string DisplayName(const ITEM_INSTANCE& item) override;
  std::optional<uint32_t> RepeatedActionTarget() override;
  void Act(int kind, uint32_t target) override;

 private:
  ClientMapAccess& a_;
};

// Registers the feature in the client (its row in ClientFeatures).
void RegisterSwapSets(ClientMapHandlers& map);
