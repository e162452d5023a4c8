#include "mode/handlers/npc/NpcHandlers.h"

#include <algorithm>
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/WindowsPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = NpcContext;

void OnNpcInputText(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  if (!in.Ok() || (id != 0 && !c.actors.FactsOf(id).exists)) return;
  c.windows.MakeWindow(WindowId::NpcTextEditDialog);
  c.windows.WindowMsg(WindowId::NpcTextEditDialog, 28, static_cast<intptr_t>(id));
}

void OnNpcChat(PacketReader& in, Ctx& c) {
  const uint32_t speaker = in.U32(), colour = in.U32();
  if (!in.Ok()) return;
  // The text is cut at 255 bytes.
  std::string text(in.FixedText(std::min<size_t>(in.Remaining(), 255)));
  ChatLine(c.windows, text, colour);
  if (c.actors.FactsOf(speaker).exists) c.actors.Speak(speaker, text);
  if (c.chat.ChatLogOn()) c.chat.AppendChatLog(text);
}

}  // namespace

void RegisterNpc(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(NpcContext{p.Get<WindowsPort>(), p.Get<ActorsPort>(), p.Get<ChatPort>()});
  kit.router.Group("npc", c)
      .On<&OnNpcInputText>(0x01D4)
      .On<&OnNpcChat>(0x02C1);
}
