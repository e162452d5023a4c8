// The content-window group: small packets that fill a value or a window.
#include "mode/handlers/services/ContentWindowHandlers.h"

#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/services/ServiceResultsPort.h"
#include "requests/session/SessionRequests.h"
#include "network/PacketReader.h"

namespace {

using Ctx = ContentWindowsContext;

constexpr uint16_t kEcho = 0x0A29, kInventoryExpansion = 0x0B18, kWeightLimit = 0x0ADE,
                   kLimitedToolState = 0x0B4B, kLimitedToolResult = 0x0B54, kLimitedToolOpen = 0x0B50;
constexpr int kItemWindow = 8, kLimitedToolWindow = 340;

// 0x0A29: u32 value, answered at once with 0x0A2A carrying it.
void OnEcho(PacketReader& in, Ctx& c) {
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  SendRequest(c.link, requests::RequestEchoAnswer(value));
}

// 0x0B18: i16 extra size; above 100 ignored.
void OnInventoryExpansion(PacketReader& in, Ctx& c) {
  const int16_t extra = in.I16();
  if (!in.Ok() || extra > 100) return;
  c.services.SetExtraInventorySize(extra);
  if (c.windows.HasWindow(kItemWindow)) c.windows.SendWindowMsg(kItemWindow, WindowMsg::Rebuild);
}

// 0x0ADE: i32 percentage; 0 or less ignored.
void OnWeightLimit(PacketReader& in, Ctx& c) {
  const int32_t percent = in.I32();
  if (in.Ok() && percent > 0) c.services.SetOverweightPercent(percent);
}

// 0x0B4B: u16 state; 0 refreshes the open window.
void OnLimitedToolState(PacketReader& in, Ctx& c) {
  const uint16_t state = in.U16();
  if (in.Ok() && state == 0 && c.windows.HasWindow(kLimitedToolWindow))
    c.windows.SendWindowMsg(kLimitedToolWindow, WindowMsg::CompareItem, 2);
}

// 0x0B54: u16 result, u32 value.
void OnLimitedToolResult(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  if (result == 0 && c.windows.HasWindow(kLimitedToolWindow))
    c.windows.SendWindowMsg(kLimitedToolWindow, WindowMsg::CompareItem, 0, static_cast<intptr_t>(value));
  else if (result == 1)
    ChatLine(c.windows, c.texts.Msg(2513), 0x0000FF);
}

void OnLimitedToolOpen(PacketReader& in, Ctx& c) {
  if (in.Ok() && !c.windows.HasWindow(kLimitedToolWindow)) c.windows.MakeWindow(kLimitedToolWindow);
}

}  // namespace

void RegisterContentWindows(MapGroupKit& kit) {
  // (A record of its own type: the store keeps one record per type.)
  auto& c = kit.store.Make(ContentWindowsContext{kit.ports.Get<ServiceResultsPort>(), kit.ports.Get<WindowsPort>(),
                                                 kit.ports.Get<TextsPort>(), kit.link});
  kit.router.Group("content windows", c)
      .On<&OnEcho>(kEcho)
      .On<&OnInventoryExpansion>(kInventoryExpansion)
      .On<&OnWeightLimit>(kWeightLimit)
      .On<&OnLimitedToolState>(kLimitedToolState)
      .On<&OnLimitedToolResult>(kLimitedToolResult)
      .On<&OnLimitedToolOpen>(kLimitedToolOpen);
}
