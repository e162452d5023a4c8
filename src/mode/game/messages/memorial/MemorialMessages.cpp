/*
 * Answers its one message by sending the dungeon command with the fixed value 3, ignoring the
 * message's arguments and asking for no confirmation here.
 */
#include "mode/game/messages/memorial/MemorialMessages.h"

#include "mode/game/GameMode.h"
#include "requests/memorial/MemorialRequests.h"

namespace {

// The memorial dungeon's command that destroys it.
constexpr uint32_t kDestroy = 3;

// Refers to the mode, which must outlive it.
struct MemorialContext {
  CGameMode& mode;
};

intptr_t OnDestroyMemorialDungeon(const GameMsg&, MemorialContext& c) {
  c.mode.SendPacket(requests::RequestMemorialDungeonCommand(kDestroy));
  return 0;
}

}  // namespace

void RegisterMemorialMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(MemorialContext{kit.mode});
  kit.router.Group("memorial", c).On<&OnDestroyMemorialDungeon>(GameModeMsg::DestroyMemorialDungeon);
}
