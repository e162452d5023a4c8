// The content-window group: small packets that fill a value or a window.
#include "mode/handlers/services/ContentWindowHandlers.h"

#include <string>

#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/services/ServiceResultsPort.h"
#include "network/PacketReader.h"
#include "platform/ByteWriter.h"

namespace {

using Ctx = ContentWindowsContext;

constexpr uint16_t kEcho = 0x0A29, kEchoAnswer = 0x0A2A, kIgnored = 0x096B, kInventoryExpansion = 0x0B18,
                   kWeightLimit = 0x0ADE, kReputeList = 0x0B8D, kReputeUpdate = 0x0B8E, kNavigate = 0x08E2,
                   kLimitedToolState = 0x0B4B, kLimitedToolResult = 0x0B54, kLimitedToolOpen = 0x0B50;
constexpr int kItemWindow = 8, kLimitedToolWindow = 340;
constexpr size_t kReputeEntry = 16, kNaviName = 16;

// 0x0A29: u32 value, answered at once with 0x0A2A carrying it.
void OnEcho(PacketReader& in, Ctx& c) {
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  uint8_t bytes[6];
  platform::ByteWriter out(bytes, sizeof bytes);
  out.U16(kEchoAnswer);
  out.U32(value);
  c.link.Send(bytes, sizeof bytes);
}

void OnIgnored(PacketReader&, Ctx&) {}

// 0x0B18: i16 extra size; above 100 ignored.
void OnInventoryExpansion(PacketReader& in, Ctx& c) {
  const int16_t extra = in.I16();
  if (!in.Ok() || extra > 100) return;
  c.services.SetExtraInventorySize(extra);
  if (c.windows.HasWindow(kItemWindow)) c.windows.WindowMsg(kItemWindow, 23);
}

// 0x0ADE: i32 percentage; 0 or less ignored.
void OnWeightLimit(PacketReader& in, Ctx& c) {
  const int32_t percent = in.I32();
  if (in.Ok() && percent > 0) c.services.SetOverweightPercent(percent);
}

// 0x0B8D: u8 points, then whole entries of four u32.
void OnReputeList(PacketReader& in, Ctx& c) {
  const uint8_t points = in.U8();
  if (!in.Ok()) return;
  while (in.Has(kReputeEntry)) {
    const uint32_t a = in.U32(), b = in.U32(), d = in.U32(), e = in.U32();
    c.services.SetRepute(a, b, d, e);
  }
  c.services.SetReputePoint(points);
}

void OnReputeUpdate(PacketReader& in, Ctx& c) {
  const uint32_t a = in.U32(), b = in.U32(), d = in.U32(), e = in.U32();
  if (in.Ok()) c.services.UpdateRepute(a, b, d, e);
}

// 0x08E2: u8 kind, u8 flag digits, u8, 16-byte target name, i16 x, i16 y, i16.
void OnNavigate(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8(), digits = in.U8(), extra = in.U8();
  const std::string target(in.FixedText(kNaviName));
  const int16_t x = in.I16(), y = in.I16(), last = in.I16();
  if (!in.Ok()) return;
  // The flag byte read as three decimal digits.
  const int flags = (digits >= 100 ? 1 : 0) | ((digits / 10) % 10 != 0 ? 2 : 0) | (digits % 10 >= 1 ? 4 : 0);
  c.services.Navigate(target, kind, flags, extra, x, y, last);
}

// 0x0B4B: u16 state; 0 refreshes the open window.
void OnLimitedToolState(PacketReader& in, Ctx& c) {
  const uint16_t state = in.U16();
  if (in.Ok() && state == 0 && c.windows.HasWindow(kLimitedToolWindow)) c.windows.WindowMsg(kLimitedToolWindow, 64, 2);
}

// 0x0B54: u16 result, u32 value.
void OnLimitedToolResult(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  const uint32_t value = in.U32();
  if (!in.Ok()) return;
  if (result == 0 && c.windows.HasWindow(kLimitedToolWindow))
    c.windows.WindowMsg(kLimitedToolWindow, 64, 0, static_cast<intptr_t>(value));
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
      .On<&OnIgnored>(kIgnored)
      .On<&OnInventoryExpansion>(kInventoryExpansion)
      .On<&OnWeightLimit>(kWeightLimit)
      .On<&OnReputeList>(kReputeList)
      .On<&OnReputeUpdate>(kReputeUpdate)
      .On<&OnNavigate>(kNavigate)
      .On<&OnLimitedToolState>(kLimitedToolState)
      .On<&OnLimitedToolResult>(kLimitedToolResult)
      .On<&OnLimitedToolOpen>(kLimitedToolOpen);
}
