#include "mode/game/messages/shortcuts/ShortcutMessages.h"

#include "mode/game/GameMode.h"
#include "requests/shortcuts/ShortcutRequests.h"

namespace {

// The slots of each of the two bars, and the two extra slots after them
// (kept in the first bar's table).
constexpr int kBarSlots = 36;
constexpr int kFirstExtraSlot = 36, kLastExtraSlot = 37;

struct ShortcutMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// a1 slot, a2 table (bar 0 or 1): the slot's record as stored; a slot outside
// the tables goes with an empty record.
intptr_t OnUpdateShortcutSlot(const GameMsg& m, ShortcutMsgContext& c) {
  const int slot = static_cast<int>(m.a1), table = static_cast<int>(m.a2);
  ShortcutSlot record;
  int tableField = 0;
  if (slot >= 0 && slot < kBarSlots && (table == 0 || table == 1)) {
    tableField = table;
    if (!c.facts.ShortcutRecord(table, slot, record)) record = {};
  } else if (slot == kFirstExtraSlot || slot == kLastExtraSlot) {
    if (!c.facts.ShortcutRecord(0, slot, record)) record = {};
  }
  c.mode.SendPacket(requests::RequestUpdateShortcutSlot(static_cast<uint16_t>(tableField), static_cast<uint16_t>(slot),
                                                        record.kind, static_cast<uint32_t>(record.id), record.value));
  return 0;
}

}  // namespace

void RegisterShortcutMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(ShortcutMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("shortcuts", c).On<&OnUpdateShortcutSlot>(GameModeMsg::UpdateShortcutSlot);
}
