/*
 * Sends the moves between inventory and storage, and the closing of the storage, to the server.
 * The handlers share one context and ask the storage flag anew for each message, so the flag alone
 * picks between the packets of the first and the second storage. A move marks its item before the
 * request goes out.
 */
#include "mode/game/messages/storage/StorageMessages.h"

#include "mode/game/GameMode.h"
#include "requests/storage/StorageRequests.h"

namespace {

using ItemList = PlayerRequestFacts::ItemList;

struct StorageMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

// a1 inventory index, a2 count.
intptr_t OnMoveToStorage(const GameMsg& m, StorageMsgContext& c) {
  // The mark names the list the item leaves, here the inventory, and takes the index in 32 bits
  // while the packet carries only the low 16.
  c.facts.MarkItemMoving(ItemList::kInventory, static_cast<int32_t>(m.a1));
  const auto index = static_cast<uint16_t>(m.a1);
  const auto count = static_cast<uint32_t>(m.a2);
  c.mode.SendPacket(c.facts.StorageFlag() ? requests::RequestMoveToSecondStorage(index, count)
                                          : requests::RequestMoveToStorage(index, count));
  return 0;
}

// a1 storage index, a2 count.
intptr_t OnMoveFromStorage(const GameMsg& m, StorageMsgContext& c) {
  // The index counts in the storage list here, so the mark must name that list.
  c.facts.MarkItemMoving(ItemList::kStorage, static_cast<int32_t>(m.a1));
  const auto index = static_cast<uint16_t>(m.a1);
  const auto count = static_cast<uint32_t>(m.a2);
  c.mode.SendPacket(c.facts.StorageFlag() ? requests::RequestMoveFromSecondStorage(index, count)
                                          : requests::RequestMoveFromStorage(index, count));
  return 0;
}

intptr_t OnCloseStorage(const GameMsg&, StorageMsgContext& c) {
  c.mode.SendPacket(c.facts.StorageFlag() ? requests::RequestCloseSecondStorage() : requests::RequestCloseStorage());
  return 0;
}

}  // namespace

void RegisterStorageMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(StorageMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("storage", c)
      .On<&OnMoveToStorage>(GameModeMsg::MoveToStorage)
      .On<&OnMoveFromStorage>(GameModeMsg::MoveFromStorage)
      .On<&OnCloseStorage>(GameModeMsg::CloseStorage);
}
