#include "mode/game/messages/npc/NpcMessages.h"

#include <string>

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "mode/handlers/common/WindowsPort.h"
#include "requests/npc/NpcRequests.h"
#include "platform/Clock.h"
#include "ui/manager/WindowId.h"

namespace {

using gamemsg::I32;
using gamemsg::U32;

// The jobs of the warp NPCs: contacting one leaves the map.
constexpr uint32_t kWarpJobs[] = {45, 10284};
// The windows that end with the NPC talk.
constexpr int kNpcTalkWindows[] = {25, 22, 23, 24, 43, 44, 12, 50, 177, 178, 179, 254, 256, 255, 334, 335, 341, 342};
// The other players' shop windows that message 245 closes.
constexpr int kOtherShopWindows[] = {43, 44, 12, 177, 178, 179};
// The window message that cancels the NPC's choice window.

struct NpcContext {
  CGameMode& mode;
  GamePlay& play;
  WindowsPort* ui = nullptr;
};

// Lower-cases the ASCII letters of a text in a double-byte code page: the
// second byte of a double-byte character is left as it is.
std::string LowerDbcs(const std::string& text) {
  std::string out = text;
  for (size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<uint8_t>(out[i]);
    if (c >= 0x81) {
      ++i;
    } else if (c >= 'A' && c <= 'Z') {
      out[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
  return out;
}

// a1 the NPC's record: a warp NPC is contacted once on the way off the map.
intptr_t OnContactNpc(const GameMsg& m, NpcContext& c) {
  CGameMode& mode = c.mode;
  const auto* npc = reinterpret_cast<const NpcContactRecord*>(m.a1);
  if (!npc) return 0;
  if (mode.World() && mode.World()->player) c.play.StandPlayer();
  if (npc->job == kWarpJobs[0] || npc->job == kWarpJobs[1]) {
    if (mode.leavingMap) return 0;
    mode.leavingMap = 1;
    mode.leavingMapTime = platform::GetTickMs();
  }
  mode.SendPacket(requests::RequestContactNpc(npc->npcId, npc->kind));
  return 0;
}

// a1 NPC id.
intptr_t OnNpcNext(const GameMsg& m, NpcContext& c) {
  c.mode.SendPacket(requests::RequestNpcNext(U32(m.a1)));
  return 0;
}

// a1 the answer, a2 NPC id.
intptr_t OnNpcChoice(const GameMsg& m, NpcContext& c) {
  c.mode.SendPacket(requests::RequestNpcChoice(U32(m.a2), static_cast<uint8_t>(I32(m.a1))));
  return 0;
}

// a1 NPC id, a2 the number: only for an NPC in the world.
intptr_t OnNpcNumber(const GameMsg& m, NpcContext& c) {
  const uint32_t npcId = U32(m.a1);
  if (c.mode.World() && c.mode.World()->GetActor(npcId))
    c.mode.SendPacket(requests::RequestNpcNumber(npcId, U32(m.a2)));
  return 0;
}

// a1 NPC id, a2 the typed text, a3 the text to send instead.
intptr_t OnNpcInputText(const GameMsg& m, NpcContext& c) {
  c.mode.SendNpcInputText(U32(m.a1), reinterpret_cast<const char*>(m.a2), reinterpret_cast<const char*>(m.a3));
  return 0;
}

// a1 NPC id: the talk's windows close.
intptr_t OnCloseNpcDialog(const GameMsg& m, NpcContext& c) {
  c.mode.npcDialogOpen = 0;
  if (c.ui) {
    c.ui->DeleteWindow(WindowId::SayDialog);
    c.ui->DeleteWindow(WindowId::Choose);
  }
  c.mode.SendPacket(requests::RequestCloseNpcDialog(U32(m.a1)));
  return 0;
}

// The talk ends: its menu is cancelled, its dialog closed, every window of
// the dealings with the NPC closed and the illustration taken away.
intptr_t OnEndNpcTalk(const GameMsg&, NpcContext& c) {
  CGameMode& mode = c.mode;
  mode.npcDialogOpen = 0;
  if (c.ui && mode.HasWindow(WindowId::Choose)) {
    c.ui->SendWindowMsg(WindowId::Choose, WindowMsg::CancelChoice);
    c.ui->DeleteWindow(WindowId::Choose);
  }
  if (mode.HasWindow(WindowId::SayDialog)) mode.SendMsg(GameModeMsg::CloseNpcDialog, 0, 0, 0, 0);
  if (c.ui)
    for (int id : kNpcTalkWindows) c.ui->DeleteWindow(id);
  mode.SendMsg(GameModeMsg::ShowIllustration, reinterpret_cast<intptr_t>(""), -1, 0, 0);
  return 0;
}

intptr_t OnCloseNpcWindows(const GameMsg&, NpcContext& c) {
  c.mode.npcDialogOpen = 0;
  if (c.ui)
    for (int id : kOtherShopWindows) c.ui->DeleteWindow(id);
  return 0;
}

// a1 the picture's name (lower-cased, a bitmap unless it names one), a2 its place.
intptr_t OnShowIllustration(const GameMsg& m, NpcContext& c) {
  c.mode.illustrationValue = I32(m.a2);
  std::string name = LowerDbcs(gamemsg::TextAt(m.a1));
  if (name.find(".bmp") == std::string::npos && name.find(".png") == std::string::npos) name += ".bmp";
  c.mode.illustrationName = name;
  c.play.UpdateIllustration();
  return 0;
}

}  // namespace

void RegisterNpcMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(NpcContext{kit.mode, kit.mode.Play(), kit.game.ui});
  kit.router.Group("npc", c)
      .On<&OnContactNpc>(GameModeMsg::ContactNpc)
      .On<&OnNpcNext>(GameModeMsg::NpcNext)
      .On<&OnNpcChoice>(GameModeMsg::NpcChoice)
      .On<&OnNpcNumber>(GameModeMsg::NpcNumber)
      .On<&OnNpcInputText>(GameModeMsg::NpcInputText)
      .On<&OnCloseNpcDialog>(GameModeMsg::CloseNpcDialog)
      .On<&OnEndNpcTalk>(GameModeMsg::EndNpcTalk)
      .On<&OnCloseNpcWindows>(GameModeMsg::CloseNpcWindows)
      .On<&OnShowIllustration>(GameModeMsg::ShowIllustration);
}
