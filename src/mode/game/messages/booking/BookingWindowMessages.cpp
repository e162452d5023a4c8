/*
 * Opens the party booking's two windows through the window port, one message for each, without
 * asking the server for anything.
 */
#include "mode/game/messages/booking/BookingWindowMessages.h"

#include "mode/game/GameMode.h"
#include "mode/handlers/common/WindowsPort.h"
#include "ui/manager/WindowId.h"

namespace {

struct BookingWindowContext {
  WindowsPort* ui = nullptr;
};

intptr_t OnOpenBookingWindow(const GameMsg&, BookingWindowContext& c) {
  // The port may be null, and the message then does nothing but still returns 0.
  if (c.ui) c.ui->MakeWindow(WindowId::SeekPartyMessageBox);
  return 0;
}

intptr_t OnOpenBookingList(const GameMsg&, BookingWindowContext& c) {
  if (c.ui) c.ui->MakeWindow(WindowId::SeekPartyList);
  return 0;
}

}  // namespace

void RegisterBookingWindowMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(BookingWindowContext{kit.game.ui});
  kit.router.Group("booking windows", c)
      .On<&OnOpenBookingWindow>(GameModeMsg::OpenBookingWindow)
      .On<&OnOpenBookingList>(GameModeMsg::OpenBookingList);
}
