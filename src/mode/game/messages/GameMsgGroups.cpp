// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/chat/ChatMessages.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/manners/MannerMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"chat", &RegisterChatMessages},
      {"manners", &RegisterMannerMessages},
  };
  return kGroups;
}
