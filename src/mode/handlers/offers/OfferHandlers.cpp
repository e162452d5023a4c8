// The item-offer group: candidate lists filled into their windows and the
// results of the item services as effects and chat lines.
#include "mode/handlers/offers/OfferHandlers.h"

#include <algorithm>
#include <array>
#include <vector>

#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/offers/OffersPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "script/SafeFormat.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = OfferContext;

constexpr int kNothingToMakeMsg = 424;
constexpr size_t kListEntry = 23, kRepairEntry = 24, kRepairRecord = 24;

void Chat(Ctx& c, int message, uint32_t colour) { c.windows.ChatLine(c.texts.Msg(message), colour); }

// The player's attached effect, removed first when it is already there.
void RestartEffect(Ctx& c, int effect) {
  const uint32_t me = c.session.AccountId();
  if (c.effects.CarriesEffect(me, effect)) c.actors.ActorValueMsg(me, ActorMsg::EndEffect, effect);
  c.effects.AttachEffect(me, effect);
}

// The repair list: whole entries of 23 (0x01FC) or 24 bytes (0x0B65) to the
// end; the window keeps 24 bytes of each (a 23-byte entry gets a 0).
void RepairList(PacketReader& in, Ctx& c, size_t entrySize) {
  const size_t count = in.Remaining() / entrySize;
  if (count == 0) {
    c.windows.ButtonlessBox(c.texts.Msg(kNothingToMakeMsg));
    return;
  }
  c.windows.DeleteWindow(WindowId::ItemRepair);
  if (!c.windows.MakeWindow(WindowId::ItemRepair)) return;
  for (size_t i = 0; i < count; ++i) {
    std::array<uint8_t, kRepairRecord> entry{};
    if (!in.Read(entry.data(), entrySize)) return;
    c.offers.AddRepairRow(entry);
  }
}

// The older list (0x01FC) carries short entries; the newer one (0x0B65) whole ones.
void OnRepairListShortEntries(PacketReader& in, Ctx& c) { RepairList(in, c, kListEntry); }
void OnRepairList(PacketReader& in, Ctx& c) { RepairList(in, c, kRepairEntry); }

// 0x0221: entries of 23 bytes, i16 inventory index and u32 item id first.
void OnWeaponRefineList(PacketReader& in, Ctx& c) {
  const size_t count = in.Remaining() / kListEntry;
  if (count == 0) {
    c.windows.ButtonlessBox(c.texts.Msg(kNothingToMakeMsg));
    return;
  }
  c.windows.DeleteWindow(WindowId::WeaponRefine);
  if (!c.windows.MakeWindow(WindowId::WeaponRefine)) return;
  for (size_t i = 0; i < count; ++i) {
    const int16_t index = in.I16();
    const uint32_t item = in.U32();
    in.Skip(kListEntry - 6);
    if (!in.Ok()) return;
    c.windows.SendWindowMsg(WindowId::WeaponRefine, WindowMsg::AddRow, item, index);
  }
}

// 0x0223: u32 result, u32 item id.
void OnWeaponRefineResult(PacketReader& in, Ctx& c) {
  const uint32_t result = in.U32();
  const uint32_t item = in.U32();
  if (!in.Ok() || result > 3) return;
  static constexpr struct {
    int message;
    uint32_t colour;
  } kLines[] = {{911, 0xFFFF00}, {912, 0xCDCD00}, {913, 0xC8C8FF}, {914, 0xC8C8FF}};
  const std::string format = c.texts.Msg(kLines[result].message);
  const std::string name = c.texts.ItemName(item, true);
  c.windows.ChatLine(FormatDataText(format.c_str(), "s", name.c_str()), kLines[result].colour);
}

// 0x01FE: u16 (not read), u8 result.
void OnRepairResult(PacketReader& in, Ctx& c) {
  in.Skip(2);
  const uint8_t result = in.U8();
  if (!in.Ok()) return;
  if (result == 0) Chat(c, 813, 0xFFFF00);
  else if (result == 1) Chat(c, 814, 0x0000FF);
}

// 0x018F: i16 result, u32 item id (not used).
void OnProduceResult(PacketReader& in, Ctx& c) {
  const int16_t result = in.I16();
  in.Skip(4);
  if (!in.Ok()) return;
  const uint32_t me = c.session.AccountId();
  if (result == 0) return c.effects.AttachEffect(me, 154);
  if (result == 1) return c.effects.AttachEffect(me, 155);
  static constexpr int kRestarted[] = {305, 306, 1015, 1016, 1017, 1018};
  if (result >= 2 && result <= 7) RestartEffect(c, kRestarted[result - 2]);
}

}  // namespace

void RegisterOffers(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(OfferContext{p.Get<OffersPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<EffectsPort>(),
                                        p.Get<ActorsPort>(), p.Get<SessionPort>()});
  kit.router.Group("item offers", c)
      .On<&OnRepairListShortEntries>(0x01FC)
      .On<&OnRepairList>(0x0B65)
      .On<&OnWeaponRefineList>(0x0221)
      .On<&OnWeaponRefineResult>(0x0223)
      .On<&OnRepairResult>(0x01FE)
      .On<&OnProduceResult>(0x018F);
}
