/*
 * Passes a slash command to the mode to run, then refreshes the command list if its window is
 * open.
 */
#include "mode/game/messages/commands/CommandMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "ui/manager/WindowId.h"

namespace {

struct CommandContext {
  CGameMode& mode;
  GamePlay& play;
};

// a1 the command id, a2 its three argument strings (or none).
intptr_t OnSlashCommand(const GameMsg& m, CommandContext& c) {
  c.mode.RunSlashCommand(gamemsg::I32(m.a1), reinterpret_cast<const std::string*>(m.a2));
  // Tested after the command has run, so a window the command itself opened or closed is judged by
  // its new state.
  if (c.mode.HasWindow(WindowId::CommandList)) c.play.RefreshCommandList();
  return 0;
}

}  // namespace

void RegisterCommandMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CommandContext{kit.mode, kit.mode.Play()});
  kit.router.Group("commands", c).On<&OnSlashCommand>(GameModeMsg::SlashCommand);
}
