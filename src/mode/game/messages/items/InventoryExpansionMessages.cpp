/*
 * Each handler ignores its message's arguments and sends one packet built without any. No step is
 * remembered here, so a confirmation or refusal goes out even when no request went before it.
 */
#include "mode/game/messages/items/InventoryExpansionMessages.h"

#include "mode/game/GameMode.h"
#include "requests/items/InventoryExpansionRequests.h"

namespace {

// Holds a reference, so the mode must outlive it.
struct InventoryExpansionContext {
  CGameMode& mode;
};

intptr_t OnRequestExpansion(const GameMsg&, InventoryExpansionContext& c) {
  c.mode.SendPacket(requests::RequestInventoryExpansion());
  return 0;
}

intptr_t OnConfirmExpansion(const GameMsg&, InventoryExpansionContext& c) {
  c.mode.SendPacket(requests::RequestConfirmInventoryExpansion());
  return 0;
}

intptr_t OnRejectExpansion(const GameMsg&, InventoryExpansionContext& c) {
  c.mode.SendPacket(requests::RequestRejectInventoryExpansion());
  return 0;
}

}  // namespace

void RegisterInventoryExpansionMessages(GameMsgKit& kit) {
  // One context serves the three handlers, which have no state of their own.
  auto& c = kit.store.Make(InventoryExpansionContext{kit.mode});
  kit.router.Group("inventory expansion", c)
      .On<&OnRequestExpansion>(GameModeMsg::RequestInventoryExpansion)
      .On<&OnConfirmExpansion>(GameModeMsg::ConfirmInventoryExpansion)
      .On<&OnRejectExpansion>(GameModeMsg::RejectInventoryExpansion);
}
