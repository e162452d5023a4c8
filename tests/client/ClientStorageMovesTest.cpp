// The storage's requests on the wire, through the composed client: each
// storage move of the game mode sends its packet (the guild storage's own id
// while the guild storage is open), carries the low 16 bits of the index,
// marks the entry it moves as pending in the list it leaves, and the moves
// between the cart and the storage wait while an item-work window is open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An 8-byte move: the id, the u16 index, the i32 count.
Bytes Move(uint16_t id, uint16_t index, uint32_t count) {
  return {uint8_t(id), uint8_t(id >> 8), uint8_t(index), uint8_t(index >> 8),
          uint8_t(count), uint8_t(count >> 8), uint8_t(count >> 16), uint8_t(count >> 24)};
}

ITEM_INSTANCE Entry(int32_t index, int32_t count) {
  ITEM_INSTANCE item;
  item.index = index;
  item.SetItemId(501);
  item.identified = 1;
  item.count = count;
  return item;
}

enum class Marked { kNone, kInventory, kStorage, kCart };

class ClientStorageMovesTest : public roottest::OnConnectedFieldMapTest {
 protected:
  state::ItemsRecord& Items() { return client.State().Items(); }
  // The mark of the entry of index 7 in each list.
  Marked MarkedList() {
    if (Items().inventory.Get(7).sourceFlag) return Marked::kInventory;
    if (Items().storage.Get(7).sourceFlag) return Marked::kStorage;
    if (Items().cart.Get(7).sourceFlag) return Marked::kCart;
    return Marked::kNone;
  }
};

TEST_F(ClientStorageMovesTest, EachStorageMoveSendsItsPacketAndMarksTheEntryItMoves) {
  EnterConnected();
  const struct {
    const char* what;
    GameModeMsg message;
    intptr_t index, count;
    bool guild;
    Bytes sent;
    Marked marked;
  } cases[] = {
      {"inventory to storage", GameModeMsg::MoveToStorage, 7, 3, false, Move(0x0364, 7, 3), Marked::kInventory},
      {"inventory to guild storage", GameModeMsg::MoveToStorage, 7, 3, true, Move(0x09E1, 7, 3), Marked::kInventory},
      {"storage to inventory", GameModeMsg::MoveFromStorage, 7, 2, false, Move(0x0365, 7, 2), Marked::kStorage},
      {"guild storage to inventory", GameModeMsg::MoveFromStorage, 7, 2, true, Move(0x09E2, 7, 2), Marked::kStorage},
      {"storage to cart", GameModeMsg::MoveStorageToCart, 7, 5, false, Move(0x0128, 7, 5), Marked::kStorage},
      {"guild storage to cart", GameModeMsg::MoveStorageToCart, 7, 5, true, Move(0x09E4, 7, 5), Marked::kStorage},
      {"cart to storage", GameModeMsg::MoveCartToStorage, 7, 1, false, Move(0x0129, 7, 1), Marked::kCart},
      {"cart to guild storage", GameModeMsg::MoveCartToStorage, 7, 1, true, Move(0x09E3, 7, 1), Marked::kCart},
      {"close", GameModeMsg::CloseStorage, 0, 0, false, {0x93, 0x01}, Marked::kNone},
      {"close the guild storage", GameModeMsg::CloseStorage, 0, 0, true, {0xBE, 0x09}, Marked::kNone},
      {"an index past 16 bits keeps its low bits", GameModeMsg::MoveFromStorage, 0x12345, 70000, false,
       Move(0x0365, 0x2345, 70000), Marked::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Items().inventory.Clear();
    Items().storage.Clear();
    Items().cart.Clear();
    Items().inventory.Append(Entry(7, 9));
    Items().storage.Append(Entry(7, 9));
    Items().cart.Append(Entry(7, 9));
    Items().guildStorageOn = c.guild;
    game_->SendMsg(c.message, c.index, c.count);
    EXPECT_EQ(Sent(c.sent.size()), c.sent);
    EXPECT_EQ(MarkedList(), c.marked);
  }
  Items().guildStorageOn = false;
}

// While an item-work window is open a move between the cart and the storage
// is not sent and marks nothing; the moves with the inventory still go.
TEST_F(ClientStorageMovesTest, CartAndStorageMovesWaitWhileAnItemWorkWindowIsOpen) {
  EnterConnected();
  UIWindowMgr& windows = client.WindowManager();
  for (int blocking : {WindowId::RezaveBox, WindowId::RezaveUpgradeBox, WindowId::Enchant, WindowId::ItemReform}) {
    SCOPED_TRACE(blocking);
    ASSERT_NE(windows.MakeWindow(blocking), nullptr);
    Items().storage.Clear();
    Items().cart.Clear();
    Items().storage.Append(Entry(7, 9));
    Items().cart.Append(Entry(7, 9));
    game_->SendMsg(GameModeMsg::MoveStorageToCart, 7, 1);
    game_->SendMsg(GameModeMsg::MoveCartToStorage, 7, 1);
    game_->SendMsg(GameModeMsg::MoveFromStorage, 7, 1);  // the next packet on the wire is this one
    EXPECT_EQ(Sent(8), Move(0x0365, 7, 1));
    EXPECT_FALSE(Items().cart.Get(7).sourceFlag);
    windows.DeleteWindow(blocking);
    windows.OnProcess();
    ASSERT_EQ(windows.GetWindow(blocking), nullptr);
  }
  game_->SendMsg(GameModeMsg::MoveCartToStorage, 7, 1);
  EXPECT_EQ(Sent(8), Move(0x0129, 7, 1));
}

}  // namespace
