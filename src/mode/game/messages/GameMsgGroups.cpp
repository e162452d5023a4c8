// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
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
#include "mode/game/messages/memorial/MemorialMessages.h"
#include "mode/game/messages/misc/NumberedRequestMessages.h"
#include "mode/game/messages/music/MusicMessages.h"
#include "mode/game/messages/npc/NpcMessages.h"
#include "mode/game/messages/options/OptionMessages.h"
#include "mode/game/messages/replay/ReplayControlMessages.h"
#include "mode/game/messages/session/SessionMessages.h"
#include "mode/game/messages/shops/ShopSessionMessages.h"
#include "mode/game/messages/skills/SkillListMessages.h"
#include "mode/game/messages/skills/SkillMessages.h"
#include "mode/game/messages/status/StatusMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"actions", &RegisterActionMessages},
      {"admin", &RegisterAdminMessages},
      {"booking windows", &RegisterBookingWindowMessages},
      {"camera", &RegisterCameraMessages},
      {"collection", &RegisterCollectionMessages},
      {"commands", &RegisterCommandMessages},
      {"companion choices", &RegisterCompanionChoiceMessages},
      {"crafting", &RegisterCraftingMessages},
      {"friend list", &RegisterFriendListMessages},
      {"guild relations", &RegisterGuildRelationMessages},
      {"inventory expansion", &RegisterInventoryExpansionMessages},
      {"mail lists", &RegisterMailListMessages},
      {"memorial", &RegisterMemorialMessages},
      {"numbered requests", &RegisterNumberedRequestMessages},
      {"music", &RegisterMusicMessages},
      {"npc", &RegisterNpcMessages},
      {"options", &RegisterOptionMessages},
      {"replay control", &RegisterReplayControlMessages},
      {"session", &RegisterSessionMessages},
      {"shop sessions", &RegisterShopSessionMessages},
      {"skill list", &RegisterSkillListMessages},
      {"skills", &RegisterSkillMessages},
      {"status", &RegisterStatusMessages},
  };
  return kGroups;
}
