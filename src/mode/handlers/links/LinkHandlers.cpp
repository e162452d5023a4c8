// The links group: windows by link kind and the small service packets.
#include "mode/handlers/links/LinkHandlers.h"

#include <string>
#include <vector>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/SessionHandlers.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = LinksContext;

constexpr uint16_t kLinkWindow = 0x0AE2, kDynamicNpcResult = 0x0A17, kNpcDialogClear = 0x08D6,
                   kMileage = 0x0A15, kLimitedToolState = 0x0B49, kLimitedToolClose = 0x0B52,
                   kAutoSpellList = 0x0AFB;
constexpr uint32_t kNoticeColour = 0x64FFFF;

// 0x0AE2: u8 kind, i32 value.
void OnLinkWindow(PacketReader& in, Ctx& c) {
  const uint8_t kind = in.U8();
  const int32_t value = in.I32();
  if (in.Ok()) OpenLinkWindow(c, kind, value);
}

// 0x0A17: i32 result; results 1-4 name what went wrong.
void OnDynamicNpcResult(PacketReader& in, Ctx& c) {
  const int32_t result = in.I32();
  if (!in.Ok()) return;
  std::string text;
  switch (result) {
    case 1: text = "dynamic npc create error found(unknown) "; break;
    case 2: text = "dynamic npc not found "; break;
    case 3: text = c.texts.Msg(2631); break;
    case 4: text = c.texts.Msg(4002); break;
    default: return;
  }
  ChatLine(c.windows, text, kNoticeColour);
}

// 0x08D6: the newer dialog window is cleared, else the older one.
void OnNpcDialogClear(PacketReader&, Ctx& c) {
  if (c.windows.HasWindow(WindowId::Dialog))
    c.windows.SendWindowMsg(WindowId::Dialog, WindowMsg::Clear);
  else if (c.windows.HasWindow(WindowId::SayDialog))
    c.windows.SendWindowMsg(WindowId::SayDialog, WindowMsg::Clear);
}

// 0x0A15: u8 flag, i8 value, i32 first amount, i32 second amount.
void OnMileage(PacketReader& in, Ctx& c) {
  const uint8_t flag = in.U8();
  const int8_t value = in.I8();
  const int32_t first = in.I32(), second = in.I32();
  if (!in.Ok()) return;
  c.windows.MakeWindow(WindowId::Mileage);
  if (c.windows.HasWindow(WindowId::Mileage))
    c.windows.SendWindowMsg(WindowId::Mileage, WindowMsg::SetupRecord, flag != 0 ? 1 : 0, first, second);
  (void)value;  // the panel does not read the byte at 3
}

// 0x0B49: i16 state of the account-limited sale tool.
void OnLimitedToolState(PacketReader& in, Ctx& c) {
  const int16_t state = in.I16();
  if (!in.Ok()) return;
  if (state == 0 || state == 1 || state == 3) {
    if (c.windows.HasWindow(WindowId::AccountLimitedTool))
      c.windows.SendWindowMsg(WindowId::AccountLimitedTool, WindowMsg::CompareItem, 1, state);
  } else if (state == 2) {
    ChatLine(c.windows, c.texts.Msg(2517), 0x0000FF);
  }
}

void OnLimitedToolClose(PacketReader&, Ctx& c) { c.windows.DeleteWindow(WindowId::AccountLimitedTool); }

// 0x0AFB: the automatic-spell choices, i32 skill ids; ids of 0 or below are
// skipped, and a list without a positive id opens nothing.
void OnAutoSpellList(PacketReader& in, Ctx& c) {
  std::vector<int32_t> ids;
  while (in.Has(4)) {
    const int32_t id = in.I32();
    if (id > 0) ids.push_back(id);
  }
  if (ids.empty()) return;
  c.windows.MakeWindow(WindowId::SpellList);
  if (!c.windows.HasWindow(WindowId::SpellList)) return;
  for (int32_t id : ids) c.windows.SendWindowMsg(WindowId::SpellList, WindowMsg::AddRow, id);
}

}  // namespace

void OpenLinkWindow(LinksContext& c, uint8_t kind, int32_t value) {
  WindowsPort& windows = c.windows;
  switch (kind) {
    case link_kind::kTipBox:
      if (windows.MakeWindow(WindowId::Tipbox)) windows.SendWindowMsg(WindowId::Tipbox, WindowMsg::SetupRecord, value);
      return;
    case link_kind::kQuest:
      if (windows.MakeWindow(WindowId::RenewQuest))
        windows.SendWindowMsg(WindowId::RenewQuest, WindowMsg::Rebuild, 0, value);
      return;
    case link_kind::kAttendance:
      if (windows.MakeWindow(WindowId::CheckAttendance))
        windows.SendWindowMsg(WindowId::CheckAttendance, WindowMsg::SetupRecord, value);
      return;
    case link_kind::kGradeEnchant:
      windows.MakeWindow(WindowId::GradeEnchant);
      return;
    default:
      if (kind <= 4) OpenUiWindowByKind(windows, c.link, c.session.AccountId(), kind);
      return;
  }
}

void RegisterLinks(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(LinksContext{kit.link, p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>()});
  kit.router.Group("links", c)
      .On<&OnLinkWindow>(kLinkWindow)
      .On<&OnDynamicNpcResult>(kDynamicNpcResult)
      .On<&OnNpcDialogClear>(kNpcDialogClear)
      .On<&OnMileage>(kMileage)
      .On<&OnLimitedToolState>(kLimitedToolState)
      .On<&OnLimitedToolClose>(kLimitedToolClose)
      .On<&OnAutoSpellList>(kAutoSpellList);
}
