#pragma once
// What the vending and buying-store windows reach outside the window system:
// the client state's shop lists, inventory, money and weight, the object the
// mouse holds and the drag start, the count window, item and player names,
// and the program-wide switches of the shop windows. The composition root
// hands one to the window classes; tests and the scene tool their own.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/ItemInstance.h"
#include "ui/core/WindowContext.h"
#include "ui/items/UIItemDropCntWnd.h"

class CClientState;

namespace ui {

// The set-up of the player's last shop as the merchant-store backup service
// loaded it: the title and the entries with their amounts and prices.
struct LoadedShopEntry {
  ITEM_INSTANCE item;
  int32_t amount = 0;
  int64_t price = 0;
};
struct LoadedShop {
  std::string title;
  std::vector<LoadedShopEntry> entries;
};

class VendingData : public WindowPort {
 public:
  virtual CClientState& State() = 0;
  virtual HeldItemFacts Held() = 0;
  // Starts a drag of the record with the source kind (10 to 22) and count.
  virtual void BeginDrag(int kind, const ITEM_INSTANCE& item, int32_t count) = 0;
  // Shows the count entry window for the purpose; false when it cannot.
  virtual bool AskCount(int purpose) = 0;
  virtual std::string DisplayName(const ITEM_INSTANCE& item) = 0;
  // COLORREF of an item's name; -1 white.
  virtual int32_t ItemNameColour(const ITEM_INSTANCE& item) = 0;
  // The name of a character when the name dictionary has it (it is asked of
  // the server once otherwise); never asked for id 0.
  virtual std::optional<std::string> PlayerName(int32_t charId) = 0;
  // The name of an actor the map shows (a shop's owner, by its account id);
  // empty while the game mode does not know it.
  virtual std::string ActorName(uint32_t actorId) = 0;
  virtual bool BadWord(const std::string& text) = 0;
  virtual int ServiceType() = 0;
  // The title the game mode last sent in an open request.
  virtual std::string OwnShopTitle() = 0;
  // The tick clock (ms) of the countdowns.
  virtual uint32_t Now() = 0;
  // The merchant-store backup service keeps the closed shop's set-up.
  virtual void SaveShop(int mode) = 0;
  // Asks the service for the last shop's set-up of the mode; its answer comes
  // to the set-up window's ApplyLoadedSetup. False when it cannot be asked.
  virtual bool LoadShop(int mode) = 0;
};

}  // namespace ui
