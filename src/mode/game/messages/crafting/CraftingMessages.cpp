#include "mode/game/messages/crafting/CraftingMessages.h"

#include <array>

#include "mode/game/GameMode.h"
#include "mode/game/messages/GameMsgValues.h"
#include "requests/crafting/CraftingRequests.h"

namespace {

using gamemsg::I32;
using gamemsg::U32;

struct CraftingContext {
  CGameMode& mode;
};

// a1 the item id (kept as the item chosen to make).
intptr_t OnSelectMakeItem(const GameMsg& m, CraftingContext& c) {
  c.mode.selectedMakeItem = I32(m.a1);
  c.mode.SendPacket(requests::RequestSelectMakeItem(static_cast<uint16_t>(I32(m.a1))));
  return 0;
}

// a1 the equipment's index, a2 the card's.
intptr_t OnInsertCard(const GameMsg& m, CraftingContext& c) {
  c.mode.SendPacket(requests::RequestInsertCard(static_cast<uint16_t>(I32(m.a2)), static_cast<uint16_t>(I32(m.a1))));
  return 0;
}

// a1 the arrow's item id.
intptr_t OnChooseMadeItem(const GameMsg& m, CraftingContext& c) {
  c.mode.SendPacket(requests::RequestMakeArrow(U32(m.a1)));
  return 0;
}

// a1 the item id, a2 the list's kind.
intptr_t OnChooseMadeItemOfKind(const GameMsg& m, CraftingContext& c) {
  c.mode.SendPacket(requests::RequestMakeItemOfKind(static_cast<uint16_t>(I32(m.a2)), U32(m.a1)));
  return 0;
}

// a1 the inventory index.
intptr_t OnRefineItem(const GameMsg& m, CraftingContext& c) {
  c.mode.SendPacket(requests::RequestRefineItem(U32(m.a1)));
  return 0;
}

// a1 the repair list's 24-byte record, or -1: a record of index 0xFFFF.
intptr_t OnRepairItem(const GameMsg& m, CraftingContext& c) {
  std::array<uint8_t, 24> record{};
  if (I32(m.a1) == -1) {
    record[0] = record[1] = 0xFF;
  } else {
    record = gamemsg::Field24At(m.a1);
  }
  c.mode.SendPacket(requests::RequestRepairItem(record));
  return 0;
}

}  // namespace

void RegisterCraftingMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CraftingContext{kit.mode});
  kit.router.Group("crafting", c)
      .On<&OnSelectMakeItem>(GameModeMsg::SelectMakeItem)
      .On<&OnInsertCard>(GameModeMsg::InsertCard)
      .On<&OnChooseMadeItem>(GameModeMsg::ChooseMadeItem)
      .On<&OnChooseMadeItemOfKind>(GameModeMsg::ChooseMadeItemOfKind)
      .On<&OnRefineItem>(GameModeMsg::RefineItem)
      .On<&OnRepairItem>(GameModeMsg::RepairItem);
}
