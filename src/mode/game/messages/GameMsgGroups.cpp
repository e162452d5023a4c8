// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/skills/SkillListMessages.h"
#include "mode/game/messages/skills/SkillMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"skill list", &RegisterSkillListMessages},
      {"skills", &RegisterSkillMessages},
  };
  return kGroups;
}
