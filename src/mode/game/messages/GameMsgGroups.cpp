// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/actions/ActionMessages.h"
#include "mode/game/messages/camera/CameraMessages.h"
#include "mode/game/messages/skills/SkillListMessages.h"
#include "mode/game/messages/skills/SkillMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"actions", &RegisterActionMessages},
      {"camera", &RegisterCameraMessages},
      {"skill list", &RegisterSkillListMessages},
      {"skills", &RegisterSkillMessages},
  };
  return kGroups;
}
