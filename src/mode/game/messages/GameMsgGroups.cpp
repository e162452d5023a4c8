// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/actors/ActorCellMessages.h"
#include "mode/game/messages/chat/ChatMessages.h"
#include "mode/game/messages/chatroom/ChatRoomMessages.h"
#include "mode/game/messages/companions/CompanionMessages.h"
#include "mode/game/messages/family/FamilyMessages.h"
#include "mode/game/messages/friends/FriendMessages.h"
#include "mode/game/messages/guild/GuildMessages.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/mail/MailMessages.h"
#include "mode/game/messages/manners/MannerMessages.h"
#include "mode/game/messages/menu/MenuMessages.h"
#include "mode/game/messages/party/PartyMessages.h"
#include "mode/game/messages/ranking/RankingMessages.h"
#include "mode/game/messages/starplace/StarPlaceMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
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
      {"mail", &RegisterMailMessages},
      {"ranking", &RegisterRankingMessages},
      {"starplace", &RegisterStarPlaceMessages},
  };
  return kGroups;
}
