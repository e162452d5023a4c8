/*
 * Reads the gauge packets of summoned units and of the one stored companion, and sets up the whole
 * companions group. The full packets set a unit's values together, while the value packets change
 * one of them and need a unit that is already known. Values are stored first, and then the actor,
 * if it exists, gets its gauge message. RegisterCompanions makes both contexts in the kit's store
 * and passes the second to the record handlers.
 */
#include "mode/handlers/companions/CompanionsHandlers.h"

#include <algorithm>
#include "mode/handlers/actors/ActorsPort.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "mode/handlers/companions/CompanionRecordHandlers.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/items/ItemsPort.h"
#include "mode/handlers/session/GamePort.h"
#include "mode/handlers/session/SessionPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = CompanionsContext;

void OnSummonGauge(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const int32_t first = in.I32(), second = in.I32();
  if (!in.Ok()) return;
  c.companions.SetSummonValue(id, 0, first);
  c.companions.SetSummonValue(id, 1, second);
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, id);
}

void OnSummonGaugeValue(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  // A first value of -1 marks an id that is not a known summoned unit, so a single value can't
  // create one.
  if (!in.Ok() || c.companions.SummonValues(id) == -1) return;
  // Kind 5 sets value 0 and kind 6 sets value 1.
  if (kind == 5 || kind == 6) c.companions.SetSummonValue(id, kind - 5, value);
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, id);
}

void OnCompanionInfo(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  int32_t values[4];
  // The packet sends the second and third values swapped: 100, 50, 200, 80 is kept as 100, 200,
  // 50, 80.
  values[0] = in.I32(), values[2] = in.I32(), values[1] = in.I32(), values[3] = in.I32();
  if (!in.Ok()) return;
  c.companions.StoreOwnUnit(id, {values[0], values[1], values[2], values[3]});
  if (c.actors.FactsOf(id).exists) c.actors.ActorValueMsg(id, ActorMsg::HpGauge, 0);
}

// A single gauge value of the stored companion: the client state keeps the
// companion, so one that a replay gave back takes its values as well.
void OnCompanionValue(PacketReader& in, Ctx& c) {
  const uint16_t kind = in.U16();
  const int32_t value = in.I32();
  if (!in.Ok()) return;
  std::optional<CompanionsPort::OwnUnitGauge> unit = c.companions.OwnUnit();
  if (!unit) return;
  if (kind >= 5 && kind <= 8) {
    // The unit is a copy, so the changed array has to be stored back under the same id.
    unit->values[size_t(kind - 5)] = value;
    c.companions.StoreOwnUnit(unit->id, unit->values);
  }
  if (c.actors.FactsOf(unit->id).exists) c.actors.ActorValueMsg(unit->id, ActorMsg::HpGauge, 0);
}

}  // namespace

void RegisterCompanions(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(CompanionsContext{p.Get<ActorsPort>(), p.Get<CompanionsPort>()});
  kit.router.Group("companions", c)
      .On<&OnCompanionInfo>(0x081D)
      .On<&OnCompanionValue>(0x081E)
      .On<&OnSummonGauge>(0x0B6B)
      .On<&OnSummonGaugeValue>(0x0B6C);
  // The ports are given in the order of the struct's fields, which aggregate initialisation
  // requires.
  auto& records = kit.store.Make(CompanionRecordsContext{p.Get<ActorsPort>(), p.Get<CompanionsPort>(),
                                                         p.Get<WindowsPort>(), p.Get<TextsPort>(), p.Get<GamePort>(),
                                                         p.Get<ItemsPort>(), p.Get<SessionPort>(),
                                                         p.Get<StatusPort>()});
  AddCompanionRecordHandlers(kit, records);
}
