#include "mode/game/messages/cart/CartMessages.h"

#include "mode/game/GameMode.h"
#include "requests/cart/CartRequests.h"

namespace {

using ItemList = PlayerRequestFacts::ItemList;

struct CartMsgContext {
  CGameMode& mode;
  PlayerRequestFacts& facts;
};

using MoveRequest = requests::Packet (*)(uint16_t index, uint32_t count);

// a1 index, a2 count: nothing while an item-work window is open; the item is
// marked moving in the list named, then the request goes (the one of the
// second storage when its flag is set and the move has one).
intptr_t Move(const GameMsg& m, CartMsgContext& c, ItemList marked, MoveRequest request,
              MoveRequest secondStorageRequest = nullptr) {
  if (c.mode.IsItemWorkWndOpen()) return 0;
  c.facts.MarkItemMoving(marked, static_cast<int32_t>(m.a1));
  if (secondStorageRequest && c.facts.StorageFlag()) request = secondStorageRequest;
  c.mode.SendPacket(request(static_cast<uint16_t>(m.a1), static_cast<uint32_t>(m.a2)));
  return 0;
}

intptr_t OnMoveToCart(const GameMsg& m, CartMsgContext& c) {
  return Move(m, c, ItemList::kInventory, &requests::RequestMoveToCart);
}

intptr_t OnMoveFromCart(const GameMsg& m, CartMsgContext& c) {
  return Move(m, c, ItemList::kCart, &requests::RequestMoveFromCart);
}

intptr_t OnMoveStorageToCart(const GameMsg& m, CartMsgContext& c) {
  return Move(m, c, ItemList::kStorage, &requests::RequestMoveStorageToCart, &requests::RequestMoveSecondStorageToCart);
}

intptr_t OnMoveCartToStorage(const GameMsg& m, CartMsgContext& c) {
  return Move(m, c, ItemList::kCart, &requests::RequestMoveCartToStorage, &requests::RequestMoveCartToSecondStorage);
}

}  // namespace

void RegisterCartMessages(GameMsgKit& kit) {
  auto& c = kit.store.Make(CartMsgContext{kit.mode, kit.mode.Requests()});
  kit.router.Group("cart", c)
      .On<&OnMoveToCart>(GameModeMsg::MoveToCart)
      .On<&OnMoveFromCart>(GameModeMsg::MoveFromCart)
      .On<&OnMoveStorageToCart>(GameModeMsg::MoveStorageToCart)
      .On<&OnMoveCartToStorage>(GameModeMsg::MoveCartToStorage);
}
