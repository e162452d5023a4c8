#include "mode/handlers/party/PartyHandlers.h"

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/HandlerHelpers.h"
#include "mode/handlers/common/MapText.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/party/PartyPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = PartyContext;

void OnCharacterHpSp(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t hp = in.I32(), maxHp = in.I32(), sp = in.I32(), maxSp = in.I32();
  if (!in.Ok() || c.companions.IsMyCompanion(id) || !c.actors.FactsOf(id).exists) return;
  c.actors.ActorValueMsg(id, 34, hp, maxHp, sp, maxSp);
  if (in.Id() == 0x0BAB && id != 0xFFFFFFFFu) c.party.ShowMemberPoints(id, hp, maxHp, sp, maxSp);
}

void OnPartyExpSetting(PacketReader& in, Ctx& c) {
  const uint32_t setting = in.U32();
  if (!in.Ok()) return;
  c.party.SetPartyExpSetting(setting);
  for (int w : {WindowId::PartySetting, WindowId::PartySetting2})
    if (c.windows.HasWindow(w)) c.windows.WindowMsg(w, 60);
  c.windows.Chat(3);
  std::string text;
  if (setting == 0 || setting == 1) {
    text = c.texts.Msg(291) + " - " + c.texts.Msg(292) + " : " + c.texts.Msg(setting == 0 ? 287 : 288);
  } else if (setting == 2) {
    text = FormatMessage(c.texts.Msg(373), {c.texts.Msg(292), c.texts.Msg(288)});
    if (text.size() > 127) text.resize(127);
  } else {
    return;
  }
  ChatLine(c.windows, text, 0x00FFFF, 11);
}

}  // namespace

void RegisterParty(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(PartyContext{p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<ActorsPort>(), p.Get<PartyPort>(), p.Get<CompanionsPort>()});
  kit.router.Group("party", c)
      .On<&OnPartyExpSetting>(0x0101)
      .On<&OnCharacterHpSp>(0x0BAA, 0x0BAB);
}
