#include "mode/handlers/skills/SkillDelayHandlers.h"

#include "mode/handlers/skills/SkillDelaysPort.h"
#include "network/PacketReader.h"

namespace {

struct SkillDelaysContext {
  SkillDelaysPort& delays;
};
using Ctx = SkillDelaysContext;

// 0x043D: the skill just used and its delay.
void OnSkillDelay(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const uint32_t delay = in.U32();
  if (!in.Ok()) return;
  c.delays.SkillDelayStarted(skill, delay);
}

// 0x0A3A: a delay already running, with its whole length.
void OnSkillDelayRunning(PacketReader& in, Ctx& c) {
  const uint16_t skill = in.U16();
  const uint32_t remaining = in.U32(), total = in.U32();
  if (!in.Ok()) return;
  c.delays.SkillDelayRunning(skill, remaining, total);
}

// 0x043E: remaining delays of 6 bytes each. Only whole entries that the
// packet holds are read.
void OnSkillDelayList(PacketReader& in, Ctx& c) {
  const size_t count = in.Remaining() / 6;
  for (size_t i = 0; i < count; ++i) {
    const uint16_t skill = in.U16();
    const uint32_t remaining = in.U32();
    if (!in.Ok()) return;
    c.delays.SkillDelayAppended(skill, remaining);
  }
}

// 0x0985: the whole list of running delays (entries of 10 bytes), replacing
// the one kept. Only whole entries that the packet holds are read.
void OnSkillDelayListTotal(PacketReader& in, Ctx& c) {
  if (!in.Ok()) return;
  const size_t count = in.Remaining() / 10;
  c.delays.SkillDelaysCleared();
  for (size_t i = 0; i < count; ++i) {
    const uint16_t skill = in.U16();
    const uint32_t total = in.U32(), remaining = in.U32();
    if (!in.Ok()) return;
    c.delays.SkillDelayListed(skill, remaining, total);
  }
}

// 0x0B20: a bar's slots (7 bytes each: kind, id, level) and the two quick
// slots, with the rows the bar is turned by.
void OnShortcutList(PacketReader& in, Ctx& c) {
  const int8_t rotation = int8_t(in.U8());
  const uint16_t bar = in.U16();
  ShortcutList slots{};
  for (ShortcutSlot& slot : slots) {
    slot.kind = in.U8();
    slot.id = int32_t(in.U32());
    slot.value = in.U16();
  }
  if (!in.Ok()) return;
  c.delays.ShortcutListReceived(bar, rotation, slots);
}

}  // namespace

void RegisterSkillDelays(MapGroupKit& kit) {
  auto& c = kit.store.Make(SkillDelaysContext{kit.ports.Get<SkillDelaysPort>()});
  kit.router.Group("skill delays", c)
      .On<&OnSkillDelay>(0x043D)
      .On<&OnSkillDelayList>(0x043E)
      .On<&OnSkillDelayListTotal>(0x0985)
      .On<&OnSkillDelayRunning>(0x0A3A)
      .On<&OnShortcutList>(0x0B20);
}
