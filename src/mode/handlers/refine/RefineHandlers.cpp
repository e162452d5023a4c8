// The refining group: the refining window's opening, answer and results, and
// the grade-enchant window's answer.
#include "mode/handlers/refine/RefineHandlers.h"

#include <vector>

#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/effects/EffectsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/refine/RefinePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "network/PacketReader.h"
#include "ui/manager/WindowId.h"

namespace {

using Ctx = RefineContext;

constexpr uint32_t kResultColour = 0xFFFF00, kGradeRefusedColour = 0x62B0FF;
// The chat lines and effects of a refine result shown without the window.
constexpr int kRefinedMsg = 498, kFailedMsg = 499, kLoweredMsg = 1537, kGradeRefusedMsg = 3720;
constexpr int kShortIngredientsMsg = 2897;
constexpr int kRefinedEffect = 154, kFailedEffect = 155;

// 0x0AA0: the refining window opens.
void OnRefiningOpen(PacketReader& in, Ctx& c) {
  if (in.Ok()) c.windows.MakeWindow(WindowId::Refining);
}

// 0x0AA2: i16 inventory index, u8 blessings needed, then 9-byte materials to
// the end. The window takes the record count as an 8-bit value; a trailing
// part of a record is not read.
void OnRefineInfo(PacketReader& in, Ctx& c) {
  const int16_t index = in.I16();
  const int blessings = in.U8();
  if (!in.Ok()) return;
  const size_t count = (in.Remaining() / state::kRefineMaterialBytes) & 0xFF;
  std::vector<state::RefineMaterial> materials(count);
  for (state::RefineMaterial& m : materials) {
    m.itemId = in.U32();
    m.chance = in.U8();
    m.cost = in.U32();
  }
  if (!in.Ok() || !c.windows.HasWindow(WindowId::Refining)) return;
  c.refine.SetRefineInfo(index, blessings, materials);
}

// 0x0188: u16 result (0 success, 1 destroyed, 2 lowered, 3 failed), u16
// inventory index, u16 new refine level.
void OnRefineResult(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  const uint16_t index = in.U16();
  const uint16_t level = in.U16();
  if (!in.Ok()) return;
  ITEM_INSTANCE item = c.items.GetInventoryItem(index);
  if (item.index != 0) {
    item.refine = level;
    c.items.SetItem(item, true);
  }
  if (c.windows.HasWindow(WindowId::Refining)) {
    // A result the window has no state for would leave its animation in a
    // state it cannot draw or leave; it is not shown.
    if (result <= 3) c.refine.StartRefineAttempt(result + 3);
    return;
  }
  struct Shown {
    int effect, message;
  };
  static constexpr Shown kShown[] = {{kRefinedEffect, kRefinedMsg}, {kFailedEffect, kFailedMsg},
                                     {kFailedEffect, kLoweredMsg}};
  if (result >= std::size(kShown)) return;
  c.effects.LaunchActorEffect(c.session.AccountId(), kShown[result].effect);
  c.windows.ChatLine(c.texts.Msg(kShown[result].message), kResultColour);
}

// 0x0B5A: i16 inventory index, i32 base chance, the six booster values, then
// 17-byte materials to the end.
void OnGradeInfo(PacketReader& in, Ctx& c) {
  state::GradeOffer offer;
  offer.index = in.I16();
  offer.baseChance = in.I32();
  state::GradeBooster& b = offer.booster;
  for (int32_t* v : {&b.itemId, &b.countPerStep, &b.maxSteps, &b.chancePerStep, &b.extra1, &b.extra2}) *v = in.I32();
  if (!in.Ok()) return;
  offer.materials.resize(in.Remaining() / state::kGradeMaterialBytes);
  for (state::GradeMaterial& m : offer.materials) {
    m.itemId = in.U32();
    m.amount = in.I32();
    m.cost = in.I32();
    m.downgrade = in.I32();
    m.breakable = in.U8();
  }
  if (!in.Ok()) return;
  if (offer.index == -1) return c.windows.ChatLine(c.texts.Msg(kGradeRefusedMsg), kGradeRefusedColour);
  if (c.windows.HasWindow(WindowId::GradeEnchant)) c.refine.SetGradeInfo(offer);
}

// 0x0A4E: u32 box item id. A second one while the box is open changes nothing.
void OnSynthesisOpen(PacketReader& in, Ctx& c) {
  const uint32_t box = in.U32();
  if (!in.Ok() || c.windows.HasWindow(WindowId::RezaveBox)) return;
  if (c.windows.MakeWindow(WindowId::RezaveBox)) c.refine.OpenSynthesisBox(box);
}

// 0x0A50: u16 result; 0 closes the box, 5 and 7 say the ingredients fall short.
void OnSynthesisAnswer(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  if (!in.Ok()) return;
  if (result != 0 && c.windows.HasWindow(WindowId::RezaveBox)) c.refine.SetSynthesisBusy(false);
  if (result == 0) c.windows.DeleteWindow(WindowId::RezaveBox);
  else if ((result == 5 || result == 7) && c.windows.HasWindow(WindowId::RezaveBox))
    c.refine.ShowSynthesisNotice(c.texts.Msg(kShortIngredientsMsg));
}

// 0x0AB4: u32 upgrade box item id. A second one while the box is open
// changes nothing.
void OnUpgradeOpen(PacketReader& in, Ctx& c) {
  const uint32_t box = in.U32();
  if (!in.Ok() || c.windows.HasWindow(WindowId::RezaveUpgradeBox)) return;
  if (c.windows.MakeWindow(WindowId::RezaveUpgradeBox)) c.refine.OpenUpgradeBox(box);
}

// 0x0AB7: u16 result; 0 closes the box, any other frees its make button.
void OnUpgradeAnswer(PacketReader& in, Ctx& c) {
  const uint16_t result = in.U16();
  if (!in.Ok() || !c.windows.HasWindow(WindowId::RezaveUpgradeBox)) return;
  if (result == 0) c.windows.DeleteWindow(WindowId::RezaveUpgradeBox);
  else c.refine.SetUpgradeBusy(false);
}

}  // namespace

void RegisterRefine(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(RefineContext{p.Get<RefinePort>(), p.Get<ItemsPort>(), p.Get<EffectsPort>(),
                                         p.Get<SessionPort>(), p.Get<WindowsPort>(), p.Get<TextsPort>()});
  kit.router.Group("refine", c)
      .On<&OnRefiningOpen>(0x0AA0)
      .On<&OnRefineInfo>(0x0AA2)
      .On<&OnRefineResult>(0x0188)
      .On<&OnGradeInfo>(0x0B5A)
      .On<&OnSynthesisOpen>(0x0A4E)
      .On<&OnSynthesisAnswer>(0x0A50)
      .On<&OnUpgradeOpen>(0x0AB4)
      .On<&OnUpgradeAnswer>(0x0AB7);
}
