// The status group: the status packets read into status changes.
#include "mode/handlers/status/StatusHandlers.h"

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "mode/handlers/status/StatusValues.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

// Brings four packet layouts to one StatusChange. The id and status swap places between them, and
// the two layouts without an on flag are beginnings of variant 1. Fields a layout lacks, such as
// the total in 0x043F, keep the defaults of StatusChange. Nothing is applied unless the whole
// packet could be read.
void OnStatusChange(PacketReader& in, StatusContext& ctx) {
  StatusChange c;
  switch (in.Id()) {
    case 0x043F:
      c.status = in.I16(), c.id = in.U32(), c.on = in.U8() != 0;
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x08FF:
      c.id = in.U32(), c.status = in.I16(), c.on = true, c.variant = 1;
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x0983:
      c.status = in.I16(), c.id = in.U32(), c.on = in.U8() != 0, c.total = in.I32();
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    case 0x0984:
      c.id = in.U32(), c.status = in.I16(), c.on = true, c.variant = 1, c.total = in.I32();
      c.remaining = in.I32(), c.value1 = in.I32(), c.value2 = in.I32(), c.value3 = in.I32();
      break;
    default: return;
  }
  if (in.Ok()) ApplyStatusChange(ctx.changes, c);
}

// Turns a list into separate changes of status 895 that share the id and flag of the head. Seven
// bytes after the head make three changes, and the last byte is left unread.
void OnStatusList(PacketReader& in, StatusContext& ctx) {
  const uint32_t id = in.U32();
  const bool on = in.U8() != 0;
  if (!in.Ok()) return;
  // Whole values only; the packet's length bounds the walk.
  for (size_t n = in.Remaining() / 2; n > 0; --n) {
    // Built anew for each value, so nothing an earlier entry held carries over.
    StatusChange c;
    c.id = id, c.on = on, c.status = 895, c.value1 = in.U16();
    if (!in.Ok()) return;
    ApplyStatusChange(ctx.changes, c);
  }
}

// The status comes before the id here, and it is read signed. The work is left to ApplyStatusIcon,
// with the notice's missing durations and values left out of the call.
void OnStatusIcon(PacketReader& in, StatusContext& ctx) {
  const int32_t status = in.I16();
  const uint32_t id = in.U32();
  const bool on = in.U8() != 0;
  if (in.Ok()) ApplyStatusIcon(ctx.changes, id, status, on);
}

void OnStatusRaiseCost(PacketReader& in, StatusContext& c) {
  const uint16_t kind = in.U16();
  const uint8_t cost = in.U8();
  if (!in.Ok()) return;
  // Two separate ranges of kinds map to one cost index: 32 to 37 give 0 to 5, and 247 to 252 give
  // 6 to 11, so kind 250 sets index 9.
  if (kind >= 32 && kind <= 37) {
    c.status.SetRaiseCost(kind - 32, cost);
    c.windows.RefreshWindows();
  } else if (kind >= 247 && kind <= 252) {
    c.status.SetRaiseCost(6 + kind - 247, cost);
    c.windows.RefreshWindows();
  }
  // Sent for any kind, even one outside both ranges that stored no cost.
  if (c.windows.HasWindow(WindowId::Status)) c.windows.SendWindowMsg(WindowId::Status, WindowMsg::DisableAll);
}

void OnStatusValue(PacketReader& in, StatusContext& c) {
  const int kind = in.U16();
  const int32_t value = in.I32();
  if (in.Ok()) ApplyStatusValue(c, kind, value);
}

// Widens a 32-bit value so that this packet and the 64-bit one share ApplyLongStatusValue. The
// bytes FF FF FF FF arrive there as -1.
void OnLongStatusValue(PacketReader& in, StatusContext& c) {
  const int kind = in.U16();
  const int64_t value = in.I32();  // widened with its sign
  if (in.Ok()) ApplyLongStatusValue(c, kind, value);
}

// 0x0ACB: u16 kind at 2, the value whole in 64 bits at 4.
void OnWholeLongStatusValue(PacketReader& in, StatusContext& c) {
  const int kind = in.U16();
  const int64_t value = in.I64();
  if (in.Ok()) ApplyLongStatusValue(c, kind, value);
}

// The status whose endless icon 0x0AF5 shows or takes away.
constexpr int32_t kFixedIconStatus = 184;

// 0x0AF5: flag 1 shows the endless icon of that status; any other flag takes
// the first such icon away.
void OnFixedStatusIcon(PacketReader& in, StatusContext& c) {
  constexpr int32_t kStatus = kFixedIconStatus;
  const uint8_t flag = in.U8();
  if (!in.Ok()) return;
  StatusIconList& icons = c.status.StatusIcons();
  // Any value but 1 counts as removal, so 2 takes the icon away just as 0 does.
  if (flag != 1) {
    icons.RemoveFirstOf({kStatus});
    return;
  }
  StatusIcon icon;
  icon.status = kStatus;
  // No countdown is added to the list for this icon, in keeping with the kStatusNoEnd in its total
  // and remaining time.
  icon.endless = true;
  icon.endTime = 999999;
  icon.total = kStatusNoEnd;
  icon.remaining = kStatusNoEnd;
  icons.Add(icon);
}

void OnStatusBlock(PacketReader& in, StatusContext& c) {
  // Read whole before anything is stored: a short block changes nothing.
  const int16_t points = in.I16();
  // Six pairs of a stat's value and its raise cost: stats[0] and stats[1] belong to the first
  // stat, stats[10] and stats[11] to the sixth. Both are unsigned bytes, so neither can pass 255.
  uint8_t stats[12];
  for (uint8_t& b : stats) b = in.U8();
  int16_t derived[14];
  for (int16_t& v : derived) v = in.I16();
  if (!in.Ok()) return;
  c.status.SetStatusValue(StatusKind::StatusPoints, points);
  c.windows.RefreshWindows();
  for (int i = 0; i < 6; ++i) {
    c.status.SetStatusValue(StatusKind::Str + i, stats[2 * i]);
    c.windows.RefreshWindows();
  }
  for (int i = 0; i < 6; ++i) {
    c.status.SetRaiseCost(i, stats[2 * i + 1]);
    c.windows.RefreshWindows();
  }
  // Counts on the 14 derived kinds being consecutive from StatusKind::Atk and in the packet's
  // order. A kind inserted among them would shift the values after it.
  for (int i = 0; i < 14; ++i) {
    c.status.SetStatusValue(StatusKind::Atk + i, derived[i]);
    c.windows.RefreshWindows();
  }
  c.windows.SendWindowMsg(WindowId::Status, WindowMsg::DisableAll);
}

void OnStatusRaiseResult(PacketReader& in, StatusContext& c) {
  const int kind = in.U16();
  const uint8_t result = in.U8();
  const uint8_t value = in.U8();
  if (!in.Ok()) return;
  // Comes before the result is looked at, so a refusal also ends the wait and the player can ask
  // again. A packet too short to read leaves the mark standing.
  c.status.ClearRaisePending();
  if (result == 0) return;
  // The byte is the new value itself, not an amount to add. The three ranges differ in what
  // follows: basic stats also message the status window, derived values just refresh, and a job
  // level opens its notice.
  if (kind >= StatusKind::Str && kind <= StatusKind::Luk) {
    c.status.SetStatusValue(kind, value);
    c.windows.RefreshWindows();
    c.windows.SendWindowMsg(WindowId::Status, WindowMsg::DisableAll);
  } else if (kind >= StatusKind::Atk && kind <= StatusKind::AttackDelayBonus) {
    c.status.SetStatusValue(kind, value);
    c.windows.RefreshWindows();
  } else if (kind == StatusKind::JobLevel) {
    c.status.SetStatusValue(kind, value);
    c.windows.RefreshWindows();
    c.windows.MakeWindow(WindowId::NotifyJobLevelUp);
  }
}

void OnStatusParamRaiseResult(PacketReader& in, StatusContext& c) {
  const int kind = in.U16();
  const uint8_t result = in.U8();
  const uint8_t value = in.U8();
  if (!in.Ok()) return;
  c.status.ClearRaisePending();
  // Stricter than the basic stats' answer, which accepts any result but 0: here a result of 2
  // stores nothing.
  if (result != 1) return;
  c.status.SetStatusParam(kind, value);
  c.status.RefreshStatusLayout();
}

// 0x021F: two u32, two 24-byte names and an 8-byte file time, none of them
// kept; the status window places its parts anew.
void OnStatusRecord(PacketReader& in, StatusContext& c) {
  // Steps over 64 bytes, so that the check below still tells a complete packet from a short one.
  in.Skip(4 + 4 + 24 + 24 + 8);
  if (in.Ok()) c.windows.SendWindowMsg(WindowId::Status, WindowMsg::PlaceButtons);
}

}  // namespace

// The context is kept in kit.store because the router group is bound to it by reference and uses
// it after this function returns. Its members are filled by position, so the order here must match
// StatusContext, and likewise StatusChangePorts.
void RegisterStatus(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(StatusContext{
      p.Get<WindowsPort>(), p.Get<StatusPort>(), p.Get<GamePort>(),
      StatusChangePorts{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<SessionPort>(), p.Get<ActorsPort>(),
                        p.Get<StatusPort>(), p.Get<PartyPort>(), p.Get<EffectsPort>()}});
  // Handlers listed with several ids tell them apart by in.Id(). An id added to OnStatusChange
  // here also needs a case there, or its packets are dropped by the default branch.
  kit.router.Group("status", c)
      .On<&OnStatusChange>(0x043F, 0x08FF, 0x0983, 0x0984)
      .On<&OnStatusList>(0x0A3B)
      .On<&OnStatusIcon>(0x0196)
      .On<&OnStatusRaiseCost>(0x00BE)
      .On<&OnStatusValue>(0x00B0)
      .On<&OnLongStatusValue>(0x00B1)
      .On<&OnWholeLongStatusValue>(0x0ACB)
      .On<&OnFixedStatusIcon>(0x0AF5)
      .On<&OnStatusBlock>(0x00BD)
      .On<&OnStatusRaiseResult>(0x00BC)
      .On<&OnStatusParamRaiseResult>(0x0B25)
      .On<&OnStatusRecord>(0x021F);
}
