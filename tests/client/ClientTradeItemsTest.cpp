// A trade in the composed client as the local server plays it, with the items
// window open: the own offer leaves the window when the server takes it, and
// once the trade is done the lists the server sends again show what came in
// and what went out; the trade window is gone.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

class ClientTradeItemsTest : public roottest::FieldClientTest {};

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

struct Carried {
  int index;
  int32_t id;
  int count;
};

// One inventory transfer: its start (0x0B08), the normal items (0x0B09, 34
// bytes each: index, id, type, count, wear, cards, expiry, identified flag)
// and its end (0x0B0B), each a packet of its own.
std::vector<std::vector<uint8_t>> InventoryLists(const std::vector<Carried>& items) {
  std::vector<uint8_t> start, piece, end;
  Put(start, 0, 0x0B08, 2), Put(start, 2, 5, 2), Put(start, 4, 0, 1);
  Put(piece, 0, 0x0B09, 2), Put(piece, 2, 5 + 34 * int64_t(items.size()), 2), Put(piece, 4, 0, 1);
  for (size_t i = 0; i < items.size(); ++i) {
    const size_t at = 5 + 34 * i;
    Put(piece, at, items[i].index, 2), Put(piece, at + 2, items[i].id, 4), Put(piece, at + 6, 0, 1);
    Put(piece, at + 7, items[i].count, 2), Put(piece, at + 33, 1, 1);
  }
  Put(end, 0, 0x0B0B, 2), Put(end, 2, 0, 1), Put(end, 3, 0, 1);
  return {start, piece, end};
}

}  // namespace

TEST_F(ClientTradeItemsTest, TheItemsWindowShowsWhatATradeBroughtAndTook) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  for (const auto& p : InventoryLists({{2, 501, 12}, {4, 909, 40}})) Deliver(p);
  UIWindowMgr& windows = client.WindowManager();
  auto* items = dynamic_cast<UIItemWnd*>(windows.MakeWindow(WindowId::Item));
  ASSERT_NE(items, nullptr);
  auto count = [&](int32_t id) {
    for (const ITEM_INSTANCE& item : items->Entries())
      if (item.GetItemId() == id) return item.count;
    return 0;
  };
  ASSERT_EQ(count(501), 12);

  // The trade opens; five potions go into the own offer.
  Deliver({0xE7, 0x00, 3});
  ASSERT_NE(windows.GetWindow(WindowId::Exchange), nullptr);
  game->exchangeAddCount = 5;
  Deliver({0xEA, 0x00, 2, 0, 0});
  EXPECT_EQ(count(501), 7);
  // The partner offers three apples; both sides lock and the trade is done.
  std::vector<uint8_t> apples;
  Put(apples, 0, 0x080F, 2), Put(apples, 2, 512, 4), Put(apples, 6, 0, 1), Put(apples, 7, 3, 4), Put(apples, 11, 1, 1);
  Put(apples, 29, 0, 1);
  Deliver(apples);
  Deliver({0xEC, 0x00, 0});
  Deliver({0xEC, 0x00, 1});
  Deliver({0xF0, 0x00, 0});
  EXPECT_EQ(windows.GetWindow(WindowId::Exchange), nullptr);
  // The server sends the money and the lists again: the apples came in, the
  // five potions stayed gone.
  std::vector<uint8_t> money;
  Put(money, 0, 0x00B1, 2), Put(money, 2, 20, 2), Put(money, 4, 500, 4);
  Deliver(money);
  for (const auto& p : InventoryLists({{2, 501, 7}, {4, 909, 40}, {5, 512, 3}})) Deliver(p);
  EXPECT_EQ(count(501), 7);
  EXPECT_EQ(count(512), 3);
  EXPECT_EQ(count(909), 40);
  EXPECT_EQ(items->Entries().size(), 3u);
  EXPECT_EQ(client.State().Status().money, 500);
}
