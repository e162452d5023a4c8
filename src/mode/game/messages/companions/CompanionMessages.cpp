/*
 * Sends the companions' requests, holding back two of them on local state: an emotion can need
 * intimacy or special access, and feeding needs the food in the inventory. The other handlers pass
 * their argument straight on. One context, made at registration, serves them all.
 */
#include "mode/game/messages/companions/CompanionMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/MsgArgs.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/companions/CompanionRequests.h"

namespace {

constexpr uint32_t kFoodLine = 0x1E1EF5;

struct CompanionMsgContext {
  CGameMode& mode;
  GamePlay& play;
  // May be null, so it is tested before each use.
  WindowsPort* ui;
};

// a1 the emotion (-1: none). Kinds ending in 0 or 1 need an intimacy of 900
// or special access 3.
intptr_t OnPetEmotion(const GameMsg& m, CompanionMsgContext& c) {
  const int32_t emotion = ArgI32(m.a1);
  if (emotion == -1) return 0;
  // The last decimal digit picks the restricted kinds: 20 and 21 are restricted, 22 is not.
  const int digit = emotion % 10;
  // The division drops the remainder, so 899 gives 89 and is refused while 900 gives 90 and
  // passes.
  if ((digit == 0 || digit == 1) && c.play.PetIntimacy() / 10 < 90 && !c.play.HasSpecialAccess(3)) return 0;
  c.mode.SendPacket(requests::RequestPetEmotion(ArgU32(m.a1)));
  return 0;
}

// a1 the target.
intptr_t OnTamePet(const GameMsg& m, CompanionMsgContext& c) {
  c.mode.SendPacket(requests::RequestTamePet(ArgU32(m.a1)));
  return 0;
}

// a1 the command, a3 1 when it feeds: without the pet's food, text 591 with
// the food's name goes to both chat lists instead.
intptr_t OnPetCommand(const GameMsg& m, CompanionMsgContext& c) {
  if (ArgI32(m.a3) == 1) {
    const int food = c.play.PetFoodId();
    if (c.play.InventoryCount(food) < 1) {
      const std::string line = FormatMessage(c.mode.MsgText(591), {std::string_view(c.play.ItemName(food))});
      // Without a window port the text is dropped, but the feeding command is still held back.
      if (c.ui) {
        c.ui->ChatLine(line, kFoodLine);
        c.ui->SecondChatLine(line, kFoodLine);
      }
      return 0;
    }
  }
  // Only the low byte of a1 is sent; a3 serves the food check alone and never reaches the server.
  c.mode.SendPacket(requests::RequestPetCommand(static_cast<uint8_t>(m.a1)));
  return 0;
}

intptr_t OnHomunculusCommand(const GameMsg& m, CompanionMsgContext& c) {
  c.mode.SendPacket(requests::RequestHomunculusCommand(static_cast<uint8_t>(m.a1)));
  return 0;
}

intptr_t OnMercenaryCommand(const GameMsg& m, CompanionMsgContext& c) {
  c.mode.SendPacket(requests::RequestMercenaryCommand(static_cast<uint8_t>(m.a1)));
  return 0;
}

// Hands over to the play state and builds no packet here.
intptr_t OnHomunculusStandby(const GameMsg&, CompanionMsgContext& c) {
  c.play.HomunStandby();
  return 0;
}

}  // namespace

void RegisterCompanionMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CompanionMsgContext{kit.mode, kit.mode.Play(), kit.game.ui});
  kit.router.Group("companions", c)
      .On<&OnPetEmotion>(GameModeMsg::PetEmotion)
      .On<&OnTamePet>(GameModeMsg::TamePet)
      .On<&OnPetCommand>(GameModeMsg::PetCommand)
      .On<&OnHomunculusCommand>(GameModeMsg::HomunculusCommand)
      .On<&OnMercenaryCommand>(GameModeMsg::MercenaryCommand)
      .On<&OnHomunculusStandby>(GameModeMsg::HomunculusStandby);
}
