#include "mode/handlers/quests/QuestsHandlers.h"

#include "mode/handlers/quests/QuestPort.h"
#include "network/PacketReader.h"

namespace {

using Ctx = QuestsContext;

void OnQuestActive(PacketReader& in, Ctx& c) {
  const uint32_t quest = in.U32();
  const uint8_t active = in.U8();
  if (in.Ok()) c.quests.SetQuestActive(quest, active);
}

void OnNpcQuestMark(PacketReader& in, Ctx& c) {
  const uint32_t id = in.U32();
  int16_t x = static_cast<int16_t>(in.U16()), y = static_cast<int16_t>(in.U16());
  const uint16_t kind = in.U16(), colour = in.U16();
  if (!in.Ok()) return;
  if (kind == 9999) x = y = -1;
  if (!c.state.marks.count(id) && c.state.marks.size() >= QuestsState::kMaxMarks) {
    c.log.Once("overread", 0x0446, "map server: more NPC quest marks than a map holds; the mark is dropped");
    return;
  }
  c.state.marks[id] = QuestMark{x, y, kind, colour};
  for (const auto& [npc, mark] : c.state.marks)
    if (mark.colour != 0) c.quests.ShowQuestMark(mark.kind, mark.colour, mark.x, mark.y);
}

}  // namespace

void RegisterQuests(MapGroupKit& kit) {
  PortSet& p = kit.ports;
  auto& c = kit.store.Make(QuestsContext{kit.log, p.Get<QuestPort>(), {}});
  kit.router.Group("quests", c)
      .On<&OnQuestActive>(0x02B7)
      .On<&OnNpcQuestMark>(0x0446);
}
