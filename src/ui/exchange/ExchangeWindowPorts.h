#pragma once
// What the trade windows read of the game: both offers and their money, the
// player's purse, the object the mouse holds, item names and colours. The
// composition root hands one to the window classes when it registers them;
// tests and the scene tool hand in their own.
#include <cstdint>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"
#include "ui/items/ItemWindowPorts.h"

namespace ui {

class ExchangeData : public WindowPort {
 public:
  // The slots in use of an offer (count not 0), in slot order.
  virtual std::vector<ITEM_INSTANCE> MyOffer() = 0;
  virtual std::vector<ITEM_INSTANCE> PartnerOffer() = 0;
  virtual int32_t MyMoney() = 0;
  virtual int32_t PartnerMoney() = 0;
  // The money the player carries.
  virtual int32_t Purse() = 0;
  // The object the mouse holds (kind 1: an inventory item).
  virtual HeldItem Held() = 0;
  // Asks the count of the held stack (purpose 5); false when no count window can ask.
  virtual bool AskCount(int purpose) = 0;
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // COLORREF of an item's name (balloons); -1 white.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;
  virtual int ServiceType() = 0;
  // A replayed trade request names the partner the game mode keeps for the trade.
  virtual void KeepPartnerName(const std::string& name) = 0;
};

}  // namespace ui
