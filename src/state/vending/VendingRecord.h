#pragma once
// The player's vending shop and buying store as the game keeps them besides
// their goods (which the shops record holds): the slots the server granted,
// whether the player browses another player's shop or keeps one open, and
// the switches of the shop windows.
#include <cstdint>
#include <string>

namespace state {

struct VendingRecord {
  // Granted slots: a vending shop 3..13, a buying store 2..5.
  int32_t vendingSlots = 3;
  int32_t buyingStoreSlots = 2;
  bool shopBrowsing = false;
  bool ownShopOpen = false;
  // Program-wide switches of the shop windows, not saved: prices above
  // 10,000,000 are confirmed while typed; a sale of the own shop plays a sound.
  bool safety = false;
  bool saleSound = false;
  // The title of the player's own vending shop or buying store (the shop
  // set-up windows read it once they exist).
  std::string shopTitle;
};

}  // namespace state
