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
#include "mode/game/messages/actions/ActionMessages.h"
#include "mode/game/messages/admin/AdminMessages.h"
#include "mode/game/messages/booking/BookingWindowMessages.h"
#include "mode/game/messages/camera/CameraMessages.h"
#include "mode/game/messages/collection/CollectionMessages.h"
#include "mode/game/messages/commands/CommandMessages.h"
#include "mode/game/messages/companions/CompanionChoiceMessages.h"
#include "mode/game/messages/crafting/CraftingMessages.h"
#include "mode/game/messages/friends/FriendListMessages.h"
#include "mode/game/messages/guild/GuildRelationMessages.h"
#include "mode/game/messages/items/InventoryExpansionMessages.h"
#include "mode/game/messages/mail/MailListMessages.h"
#include "mode/game/messages/mail/MailMessages.h"
#include "mode/game/messages/manners/MannerMessages.h"
#include "mode/game/messages/memorial/MemorialMessages.h"
#include "mode/game/messages/menu/MenuMessages.h"
#include "mode/game/messages/misc/NumberedRequestMessages.h"
#include "mode/game/messages/music/MusicMessages.h"
#include "mode/game/messages/npc/NpcMessages.h"
#include "mode/game/messages/options/OptionMessages.h"
#include "mode/game/messages/party/PartyJoinMessages.h"
#include "mode/game/messages/party/PartyMessages.h"
#include "mode/game/messages/ranking/RankingMessages.h"
#include "mode/game/messages/replay/ReplayControlMessages.h"
#include "mode/game/messages/session/SessionMessages.h"
#include "mode/game/messages/shops/ShopMessages.h"
#include "mode/game/messages/shops/ShopSessionMessages.h"
#include "mode/game/messages/shortcuts/ShortcutMessages.h"
#include "mode/game/messages/skills/SkillListMessages.h"
#include "mode/game/messages/skills/SkillMessages.h"
#include "mode/game/messages/starplace/StarPlaceMessages.h"
#include "mode/game/messages/status/StatusMessages.h"
#include "mode/game/messages/storage/StorageMessages.h"
#include "mode/game/messages/swapset/SwapSetMessages.h"
#include "mode/game/messages/vending/VendingMessages.h"

// Hands out a constant table in which each row holds one registration function, so the code that
// sets up the game mode can hook up its message groups without naming them. A caller walks the
// span from front to back and calls each row's registerGroup with one GameMsgKit. Through that kit
// a group reaches the router it adds its handlers to, the mode and its ports, and the store that
// keeps the group's context. Row order is therefore registration order, and the table itself holds
// no state that changes.
std::span<const GameMsgGroupRow> GameMsgGroups() {
  // A row holds nothing but a function pointer, so a group joins the mode by having its header
  // included above and its function listed here; a function that is declared but not listed is not
  // reached through this table. Each function must match void(GameMsgKit&), or the row does not
  // compile. Put a new row where its registration should fall among the others, since the position
  // in this list is the only thing that sets the order. Being static constexpr, the array is built
  // at compile time and outlives the call.
  static constexpr GameMsgGroupRow kGroups[] = {
      {&RegisterItemMessages},
      {&RegisterEquipmentMessages},
      {&RegisterSwapSetMessages},
      {&RegisterExchangeMessages},
      {&RegisterStorageMessages},
      {&RegisterCartMessages},
      {&RegisterMailMessages},
      {&RegisterShortcutMessages},
      {&RegisterShopMessages},
      {&RegisterVendingMessages},
      {&RegisterBarterMessages},
      {&RegisterCashShopMessages},
      {&RegisterPartyJoinMessages},
      {&RegisterChatMessages},
      {&RegisterMannerMessages},
      {&RegisterActorCellMessages},
      {&RegisterMenuMessages},
      {&RegisterChatRoomMessages},
      {&RegisterPartyMessages},
      {&RegisterGuildMessages},
      {&RegisterCompanionMessages},
      {&RegisterFamilyMessages},
      {&RegisterFriendMessages},
      {&RegisterRankingMessages},
      {&RegisterStarPlaceMessages},
      {&RegisterActionMessages},
      {&RegisterAdminMessages},
      {&RegisterBookingWindowMessages},
      {&RegisterCameraMessages},
      {&RegisterCollectionMessages},
      {&RegisterCommandMessages},
      {&RegisterCompanionChoiceMessages},
      {&RegisterCraftingMessages},
      {&RegisterFriendListMessages},
      {&RegisterGuildRelationMessages},
      {&RegisterInventoryExpansionMessages},
      {&RegisterMailListMessages},
      {&RegisterMemorialMessages},
      {&RegisterNumberedRequestMessages},
      {&RegisterMusicMessages},
      {&RegisterNpcMessages},
      {&RegisterOptionMessages},
      {&RegisterReplayControlMessages},
      {&RegisterSessionMessages},
      {&RegisterShopSessionMessages},
      {&RegisterSkillListMessages},
      {&RegisterSkillMessages},
      {&RegisterStatusMessages},
  };
  // The array turns into a span that takes its length from the array type, so adding or removing a
  // row needs no count to be kept in step. The span does not own the rows; it stays valid after
  // the return only because kGroups is static.
  return kGroups;
}
