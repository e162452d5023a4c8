// The memorial dungeon group.
#include "mode/handlers/memorial/MemorialHandlers.h"

#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/memorial/MemorialPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = MemorialContext;

constexpr uint16_t kQueueInfo = 0x02CB, kQueueNotice = 0x02CC, kDungeonInfo = 0x02CD, kDungeonNotice = 0x02CE;
constexpr size_t kNameField = 61;
constexpr uint32_t kNoticeColour = 0x64FFFF;

// Opens the window (nothing without a dungeon name) and has it lay itself
// out again.
void Show(Ctx& c) {
  c.windows.MakeWindow(WindowId::MemorialDungeon);
  c.windows.SendWindowMsg(WindowId::MemorialDungeon, WindowMsg::Refresh);
}

void Close(Ctx& c, int message) {
  c.windows.DeleteWindow(WindowId::MemorialDungeon);
  c.memorial.Clear();
  if (message) ChatLine(c.windows, c.texts.Msg(message), kNoticeColour);
}

// A deadline makes the dungeon ready to enter; without one it runs. The
// window opens unless nothing changed for a running dungeon whose window the
// player put away.
void TakeDeadline(Ctx& c, uint32_t enterLimit, bool show) {
  const int32_t before = c.memorial.State();
  const int32_t state = enterLimit != 0 ? 1 : 2;
  c.memorial.SetState(state);
  if (show && (state != before || enterLimit != 0 || c.memorial.WindowShown())) Show(c);
}

// 0x02CB: the dungeon name (61 bytes), i16 queue position.
void OnQueueInfo(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameField));
  const int16_t position = in.I16();
  if (!in.Ok()) return;
  c.memorial.SetName(name);
  c.memorial.SetQueuePosition(position);
  c.memorial.SetState(0);
  Show(c);
}

// 0x02CC: i16 queue position; a negative one cancels the booking.
void OnQueueNotice(PacketReader& in, Ctx& c) {
  const int16_t position = in.I16();
  if (!in.Ok()) return;
  c.memorial.SetQueuePosition(position);
  if (!c.windows.MakeWindow(WindowId::MemorialDungeon) || !c.windows.HasWindow(WindowId::MemorialDungeon)) return;
  if (position < 0) return Close(c, 1345);
  c.memorial.SetState(0);
  c.windows.SendWindowMsg(WindowId::MemorialDungeon, WindowMsg::Refresh);
}

// 0x02CD: the dungeon name, u32 mission time limit, u32 entry deadline.
void OnDungeonInfo(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameField));
  const uint32_t destroyTime = in.U32(), enterLimit = in.U32();
  if (!in.Ok()) return;
  c.memorial.SetName(name);
  c.memorial.SetTimes(destroyTime, enterLimit);
  TakeDeadline(c, enterLimit, true);
}

// 0x02CE: u32 result, u32 entry deadline. Results 1-3 say why the dungeon
// went; any result but 0 closes its window.
void OnDungeonNotice(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32(), enterLimit = in.U32();
  if (!in.Ok()) return;
  c.memorial.SetEnterLimit(enterLimit);
  TakeDeadline(c, enterLimit, result == 0);
  if (result == 0) return;
  Close(c, result >= 1 && result <= 3 ? int(1345 + result) : 0);
}

}  // namespace

void RegisterMemorial(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(MemorialContext{p.Get<MemorialPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("memorial", c)
      .On<&OnQueueInfo>(kQueueInfo)
      .On<&OnQueueNotice>(kQueueNotice)
      .On<&OnDungeonInfo>(kDungeonInfo)
      .On<&OnDungeonNotice>(kDungeonNotice);
}
