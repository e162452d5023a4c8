#pragma once
// The item lists of the client state: the inventory, storage and cart, and
// the lists of the NPC shops, the player shops and the buying stores.
#include <list>

#include "script/ItemInstance.h"

using ItemList = std::list<ITEM_INSTANCE>;

namespace state {

struct ClientItemLists {
  ItemList inventory;
  ItemList npcShopItems;       // goods the NPC sells, or the player's items offered to it
  ItemList npcPurchaseItems;   // picked to buy from the NPC
  ItemList npcSellItems;       // picked to sell to the NPC
  ItemList storage;
  ItemList cart;
  ItemList otherShopItems;     // another player's vending or buying store
  ItemList shopSetupItems;     // items for a shop being set up
  ItemList myShopItems;
  ItemList shopPurchaseItems;  // picked to buy from another player's shop
  ItemList buyingStoreItems;
  ItemList shopPurchaseSent;   // copy of shopPurchaseItems taken when the request is sent
};

}  // namespace state
