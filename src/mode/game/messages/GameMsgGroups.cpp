// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/actors/ActorCellMessages.h"
#include "mode/game/messages/barter/BarterMessages.h"
#include "mode/game/messages/cart/CartMessages.h"
#include "mode/game/messages/cashshop/CashShopMessages.h"
#include "mode/game/messages/chat/ChatMessages.h"
#include "mode/game/messages/chatroom/ChatRoomMessages.h"
#include "mode/game/messages/companions/CompanionMessages.h"
#include "mode/game/messages/equipment/EquipmentMessages.h"
#include "mode/game/messages/exchange/ExchangeMessages.h"
#include "mode/game/messages/family/FamilyMessages.h"
#include "mode/game/messages/friends/FriendMessages.h"
#include "mode/game/messages/guild/GuildMessages.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/mail/MailMessages.h"
#include "mode/game/messages/manners/MannerMessages.h"
#include "mode/game/messages/menu/MenuMessages.h"
#include "mode/game/messages/party/PartyJoinMessages.h"
#include "mode/game/messages/party/PartyMessages.h"
#include "mode/game/messages/ranking/RankingMessages.h"
#include "mode/game/messages/shops/ShopMessages.h"
#include "mode/game/messages/shortcuts/ShortcutMessages.h"
#include "mode/game/messages/starplace/StarPlaceMessages.h"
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
      {"chat", &RegisterChatMessages},
      {"manners", &RegisterMannerMessages},
      {"actors", &RegisterActorCellMessages},
      {"menu", &RegisterMenuMessages},
      {"chatroom", &RegisterChatRoomMessages},
      {"party", &RegisterPartyMessages},
      {"guild", &RegisterGuildMessages},
      {"companions", &RegisterCompanionMessages},
      {"family", &RegisterFamilyMessages},
      {"friends", &RegisterFriendMessages},
      {"ranking", &RegisterRankingMessages},
      {"starplace", &RegisterStarPlaceMessages},
  };
  return kGroups;
}
