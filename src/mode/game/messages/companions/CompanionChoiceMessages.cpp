/*
 * Each handler here turns its argument into one request and sends it at once, with no check of its
 * own and nothing remembered between messages. Registration binds the four handlers to their
 * message ids and gives them one shared context.
 */
#include "mode/game/messages/companions/CompanionChoiceMessages.h"

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/companions/CompanionChoiceRequests.h"

namespace {

using gamemsg::I32;

struct CompanionChoiceContext {
  CGameMode& mode;
};

// a1 the pet's new name.
intptr_t OnRenamePet(const GameMsg& m, CompanionChoiceContext& c) {
  c.mode.SendPacket(requests::RequestRenamePet(gamemsg::TextAt(m.a1)));
  return 0;
}

// a1 the egg's inventory index.
intptr_t OnSelectPetEgg(const GameMsg& m, CompanionChoiceContext& c) {
  // The packet's field is 16 bits wide, so the cast keeps the low half only: 65537 would go out as
  // 1.
  c.mode.SendPacket(requests::RequestSelectPetEgg(static_cast<uint16_t>(I32(m.a1))));
  return 0;
}

// a1 is cut to 16 bits, as the egg's index is.
intptr_t OnRequest01A8(const GameMsg& m, CompanionChoiceContext& c) {
  c.mode.SendPacket(requests::Request01A8(static_cast<uint16_t>(I32(m.a1))));
  return 0;
}

// a1 the homunculus's new name.
intptr_t OnRenameHomunculus(const GameMsg& m, CompanionChoiceContext& c) {
  c.mode.SendPacket(requests::RequestRenameHomunculus(gamemsg::TextAt(m.a1)));
  return 0;
}

}  // namespace

void RegisterCompanionChoiceMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CompanionChoiceContext{kit.mode});
  kit.router.Group("companion choices", c)
      .On<&OnRenamePet>(GameModeMsg::RenamePet)
      .On<&OnSelectPetEgg>(GameModeMsg::SelectPetEgg)
      .On<&OnRequest01A8>(GameModeMsg::Request01A8)
      .On<&OnRenameHomunculus>(GameModeMsg::RenameHomunculus);
}
