// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/barter/BarterMessages.h"
#include "mode/game/messages/cart/CartMessages.h"
#include "mode/game/messages/cashshop/CashShopMessages.h"
#include "mode/game/messages/equipment/EquipmentMessages.h"
#include "mode/game/messages/exchange/ExchangeMessages.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/mail/MailMessages.h"
#include "mode/game/messages/party/PartyJoinMessages.h"
#include "mode/game/messages/shops/ShopMessages.h"
#include "mode/game/messages/shortcuts/ShortcutMessages.h"
#include "mode/game/messages/storage/StorageMessages.h"
#include "mode/game/messages/swapset/SwapSetMessages.h"
#include "mode/game/messages/vending/VendingMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"equipment", &RegisterEquipmentMessages},
      {"swapset", &RegisterSwapSetMessages},
      {"exchange", &RegisterExchangeMessages},
      {"storage", &RegisterStorageMessages},
      {"cart", &RegisterCartMessages},
      {"mail", &RegisterMailMessages},
      {"shortcuts", &RegisterShortcutMessages},
      {"shops", &RegisterShopMessages},
      {"vending", &RegisterVendingMessages},
      {"barter", &RegisterBarterMessages},
      {"cashshop", &RegisterCashShopMessages},
      {"party join", &RegisterPartyJoinMessages},
  };
  return kGroups;
}
