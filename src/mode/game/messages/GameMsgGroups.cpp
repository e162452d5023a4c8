// The groups of the game mode's messages, one row each.
#include "mode/game/messages/GameMsgKit.h"
#include "mode/game/messages/items/ItemMessages.h"
#include "mode/game/messages/actions/ActionMessages.h"
#include "mode/game/messages/camera/CameraMessages.h"
#include "mode/game/messages/commands/CommandMessages.h"
#include "mode/game/messages/music/MusicMessages.h"
#include "mode/game/messages/npc/NpcMessages.h"
#include "mode/game/messages/replay/ReplayControlMessages.h"
#include "mode/game/messages/session/SessionMessages.h"
#include "mode/game/messages/skills/SkillListMessages.h"
#include "mode/game/messages/skills/SkillMessages.h"
#include "mode/game/messages/status/StatusMessages.h"

std::span<const GameMsgGroupRow> GameMsgGroups() {
  static constexpr GameMsgGroupRow kGroups[] = {
      {"items", &RegisterItemMessages},
      {"actions", &RegisterActionMessages},
      {"camera", &RegisterCameraMessages},
      {"commands", &RegisterCommandMessages},
      {"music", &RegisterMusicMessages},
      {"npc", &RegisterNpcMessages},
      {"replay control", &RegisterReplayControlMessages},
      {"session", &RegisterSessionMessages},
      {"skill list", &RegisterSkillListMessages},
      {"skills", &RegisterSkillMessages},
      {"status", &RegisterStatusMessages},
  };
  return kGroups;
}
