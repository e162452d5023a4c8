// The battleground queue group.
#include "mode/handlers/entryqueue/EntryQueueHandlers.h"

#include <string>

#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/entryqueue/EntryQueuePort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = EntryQueueContext;

constexpr size_t kNameField = 24;
constexpr uint32_t kQueueColour = 0x4763FF, kCancelColour = 0xFF;

// The window system's close-else-open toggle.
void Toggle(Ctx& c, int id) {
  if (!c.windows.DeleteWindow(id)) c.windows.MakeWindow(id);
}

// "[" + the current battleground's display name + "]" + a message.
void QueueLine(Ctx& c, int message, uint32_t colour, bool onlyWithCurrent) {
  const std::optional<std::string> name = c.queue.CurrentDisplayName();
  if (onlyWithCurrent && !name) return;
  ChatLine(c.windows, "[" + name.value_or("") + "]" + c.texts.Msg(message), colour);
}

// 0x08D8: id, u8 result, the queue name.
void OnApplyResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  const std::string name(in.FixedText(kNameField));
  if (!in.Ok()) return;
  if (result == 1) {
    Toggle(c, WindowId::EntryQueueStandBy);
    c.queue.SetNotifiedName(name);
    c.queue.PlayWave("se_btg_request.wav");
    QueueLine(c, 2099, kQueueColour, false);
    c.queue.SetQueued(true);
    return;
  }
  // Refusals: 2 to 8 read messages 2100 to 2106; 9 and 10 swap their order.
  int message = 0;
  if (result >= 2 && result <= 8) message = 2098 + result;
  if (result == 9) message = 2108;
  if (result == 10) message = 2107;
  if (result == 15) message = 2109;
  if (message) c.windows.MessageBox(c.texts.Msg(message));
}

// 0x08D9: id, the queue name, i32 the player's place in the queue.
void OnQueueState(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameField));
  const int32_t position = in.I32();
  if (!in.Ok()) return;
  c.queue.SetQueued(true);
  if (!c.windows.HasWindow(WindowId::EntryQueueStandBy)) c.windows.MakeWindow(WindowId::EntryQueueStandBy);
  c.queue.FindCurrentByName(name);
  c.queue.ShowStandByInfo(name, position);
  c.windows.DeleteWindow(WindowId::EntryQueue);
}

// 0x08DB: id, u8 result, the queue name.
void OnCancelResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  in.FixedText(kNameField);
  if (!in.Ok()) return;
  const bool left = result == 1 || result == 14;
  const int message = result == 1 ? 2110 : result == 3 ? 2111 : result == 11 ? 2112 : result == 14 ? 2113 : 0;
  if (message) c.windows.MessageBox(c.texts.Msg(message));
  if (left) {
    c.windows.DeleteWindow(WindowId::EntryQueueStandBy);
    c.queue.SetQueued(false);
  }
  if (c.queue.CurrentDisplayName()) {
    QueueLine(c, 2114, kCancelColour, true);
    c.queue.ClearCurrent();
  }
}

// 0x08DC: id, a name; nothing follows from it.
void OnIgnoredNotice(PacketReader& in, Ctx&) { in.FixedText(kNameField); }

// 0x08DE: id, u8 result, the queue name.
void OnAnswerResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  in.FixedText(kNameField);
  if (!in.Ok()) return;
  if (result == 3) c.windows.MessageBox(c.texts.Msg(2111));
  if (result == 11) c.windows.MessageBox(c.texts.Msg(2112));
}

// 0x08DF: id, the queue name, the second name.
void OnEntryNotice(PacketReader& in, Ctx& c) {
  const std::string name(in.FixedText(kNameField));
  const std::string second(in.FixedText(kNameField));
  if (!in.Ok()) return;
  c.queue.SetNotifiedName(name);
  c.queue.SetNotifiedSecondName(second);
  if (c.windows.DeleteWindow(WindowId::EntryQueueRequest)) return;
  c.windows.MakeWindow(WindowId::EntryQueueRequest);
  c.queue.PlayWave("se_btg_ready.wav");
  QueueLine(c, 2115, kQueueColour, true);
}

// 0x08E1: id, u8 result; the rest is not read.
void OnMoveResult(PacketReader& in, Ctx& c) {
  const uint8_t result = in.U8();
  if (in.Ok() && result == 1) c.queue.PlayWave("se_btg_forward.wav");
}

// 0x090E: id only.
void OnReset(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  c.queue.ClearCurrent();
  c.queue.SetQueued(false);
}

}  // namespace

void RegisterEntryQueue(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(EntryQueueContext{p.Get<EntryQueuePort>(), p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("entry queue", c)
      .On<&OnApplyResult>(0x08D8)
      .On<&OnQueueState>(0x08D9)
      .On<&OnCancelResult>(0x08DB)
      .On<&OnIgnoredNotice>(0x08DC)
      .On<&OnAnswerResult>(0x08DE)
      .On<&OnEntryNotice>(0x08DF)
      .On<&OnMoveResult>(0x08E1)
      .On<&OnReset>(0x090E);
}
