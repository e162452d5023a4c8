// Item-add results in the composed client: the inventory entry a result 0 adds
// to and a result 3 replaces, the chat line with the amount shown, the
// item-obtained notice (as wide as the plain name of the item kind makes it),
// the refusal lines in red and the codes that say
// nothing; the ammunition and location rules of the item types. The named
// storage lists that open, title and fill the storage.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/storage/UIItemStoreWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

void Put(std::vector<uint8_t>& b, size_t at, int64_t value, int width) {
  if (b.size() < at + size_t(width)) b.resize(at + size_t(width), 0);
  for (int i = 0; i < width; ++i) b[at + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
}

struct AddPacket {
  uint16_t id;
  int index, amount;
  int32_t itemId;
  int type;
  uint32_t location;
  int result;
};

// The item-add packet of the version: the fields at their places (the newest
// version moves the refine level to the end and everything after the id text
// one byte down).
std::vector<uint8_t> ItemAdd(const AddPacket& p) {
  std::vector<uint8_t> b;
  const bool v7 = p.id == 0x0B41;
  const bool wideLocation = p.id == 0x0990 || p.id == 0x0A0C || p.id == 0x0A37 || v7;
  const size_t size = p.id == 0x00A0 ? 33 : p.id == 0x029A ? 37 : p.id == 0x02D4 ? 39 : p.id == 0x0990 ? 41
                      : p.id == 0x0A0C ? 66 : p.id == 0x0A37 ? 69 : 70;
  b.assign(size, 0);
  Put(b, 0, p.id, 2), Put(b, 2, p.index, 2), Put(b, 4, p.amount, 2), Put(b, 6, p.itemId, 4);
  Put(b, 10, 1, 1);  // identified
  const size_t locationAt = v7 ? 28 : 29;
  Put(b, locationAt, p.location, wideLocation ? 4 : 2);
  const size_t typeAt = locationAt + (wideLocation ? 4 : 2);
  Put(b, typeAt, p.type, 1), Put(b, typeAt + 1, p.result, 1);
  return b;
}

class ClientItemAddTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{52, "(too heavy)"},
                                        {53, "(cannot carry)"},
                                        {153, "%s %d ea. obtained"},
                                        {220, "(too many kinds)"},
                                        {279, "(stack is full)"},
                                        {1418, "(not on this character)"},
                                        {3984, "(inventory locked)"}});
    EnterField();
  }
};

}  // namespace

TEST_F(ClientItemAddTest, ResultsAddReplaceOrRefuseWithTheirLines) {
  constexpr uint32_t kCyan = 0xFFFF00, kRed = 0x0000FF;
  struct Case {
    const char* what;
    AddPacket packet;
    int heldBefore;     // the count of index 7 before the packet, 0 for none
    bool tradeOpen;     // the exchange is open when the packet comes
    int countAfter;     // the count of the packet's index afterwards, 0 for none
    const char* line;   // the chat line's text ("" for none), its colour below
    uint32_t colour;
    bool notice;        // the item-obtained notice is made
    int wearState, location;
  };
  const Case cases[] = {
      {"a new entry", {0x0A37, 7, 4, 501, 0, 0, 0}, 0, false, 4, " 4 ea. obtained", kCyan, true, 0, 0},
      {"added to the stack of its index", {0x0A37, 7, 4, 501, 0, 0, 0}, 3, false, 7, " 4 ea. obtained", kCyan, true,
       0, 0},
      {"the oldest version adds", {0x00A0, 7, 2, 501, 0, 0, 0}, 0, false, 2, " 2 ea. obtained", kCyan, true, 0, 0},
      {"the newest version adds", {0x0B41, 7, 2, 501, 0, 0, 0}, 0, false, 2, " 2 ea. obtained", kCyan, true, 0, 0},
      {"a new total shows the difference", {0x0A37, 7, 9, 501, 0, 0, 3}, 5, false, 9, " 4 ea. obtained", kCyan, true,
       0, 0},
      {"a new total equal to the count shows 0", {0x0A37, 7, 5, 501, 0, 0, 3}, 5, false, 5, " 0 ea. obtained",
       kCyan, true, 0, 0},
      {"a new total of an unknown index shows it all", {0x02D4, 7, 6, 501, 0, 0, 3}, 0, false, 6,
       " 6 ea. obtained", kCyan, true, 0, 0},
      {"a new total ends the open trade", {0x0A37, 7, 6, 501, 0, 0, 3}, 2, true, 6, " 4 ea. obtained", kCyan, true,
       0, 0},
      {"ammunition is worn as such and loses its location", {0x0A37, 7, 30, 1750, 10, 0x8000, 0}, 0, false, 30,
       " 30 ea. obtained", kCyan, true, 0x8000, 0},
      {"an armour keeps its location", {0x0A37, 7, 1, 2301, 4, 0x10, 0}, 0, false, 1, " 1 ea. obtained", kCyan, true,
       0, 0x10},
      {"a card drops its location", {0x0A37, 7, 1, 4001, 6, 0x10, 0}, 0, false, 1, " 1 ea. obtained", kCyan, true,
       0, 0},
      {"refused as too heavy", {0x0A37, 7, 4, 501, 0, 0, 2}, 0, false, 0, "(too heavy)", kRed, false, 0, 0},
      {"refused, cannot carry (1)", {0x0A37, 7, 4, 501, 0, 0, 1}, 3, false, 3, "(cannot carry)", kRed, false, 0, 0},
      {"refused, cannot carry (6)", {0x00A0, 7, 4, 501, 0, 0, 6}, 0, false, 0, "(cannot carry)", kRed, false, 0, 0},
      {"refused, too many kinds", {0x0A37, 7, 4, 501, 0, 0, 4}, 0, false, 0, "(too many kinds)", kRed, false, 0, 0},
      {"refused, stack full", {0x0A37, 7, 4, 501, 0, 0, 5}, 0, false, 0, "(stack is full)", kRed, false, 0, 0},
      {"refused, other character", {0x0A37, 7, 4, 501, 0, 0, 7}, 0, false, 0, "(not on this character)", kRed,
       false, 0, 0},
      {"refused, locked", {0x0B41, 7, 4, 501, 0, 0, 9}, 0, false, 0, "(inventory locked)", kRed, false, 0, 0},
      {"result 8 says nothing", {0x0A37, 7, 4, 501, 0, 0, 8}, 3, false, 3, "", 0, false, 0, 0},
      {"result 10 says nothing", {0x0A37, 7, 4, 501, 0, 0, 10}, 0, false, 0, "", 0, false, 0, 0},
  };
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.Items().inventory.Entries().clear();
    if (c.heldBefore > 0) {
      ITEM_INSTANCE held;
      held.index = 7, held.count = c.heldBefore, held.type = c.packet.type, held.identified = 1;
      held.SetItemId(c.packet.itemId);
      state.Items().inventory.Append(held);
    }
    state.Exchange().open = c.tradeOpen;
    windows.DeleteWindow(WindowId::NotifyItemObtain);
    windows.ChatLine("(before)");
    Deliver(ItemAdd(c.packet));

    const ITEM_INSTANCE after = state.Items().inventory.Get(7);
    EXPECT_EQ(after.index == 7 ? after.count : 0, c.countAfter);
    if (c.countAfter > 0) {
      EXPECT_EQ(after.wearState, c.wearState);
      EXPECT_EQ(after.location, c.location);
    }
    EXPECT_FALSE(state.Exchange().open);
    const UIWindowMgr::RecentChatLine& last = windows.RecentChatLines().back();
    if (c.line[0] == '\0') {
      EXPECT_EQ(last.text, "(before)");
    } else {
      const std::string tail = c.line;
      ASSERT_GE(last.text.size(), tail.size()) << last.text;
      EXPECT_EQ(last.text.substr(last.text.size() - tail.size()), tail) << last.text;
      EXPECT_EQ(last.colour, c.colour);
    }
    EXPECT_EQ(windows.GetWindow(WindowId::NotifyItemObtain) != nullptr, c.notice);
  }
}

namespace {

// A named storage list: the 24-byte name, then each entry as `entry` writes
// it (index, item id, count) in the record size of the version.
std::vector<uint8_t> NamedStorage(uint16_t id, const std::string& name, size_t entrySize,
                                  const std::vector<AddPacket>& entries, size_t extra = 0) {
  std::vector<uint8_t> b(28, 0);
  Put(b, 0, id, 2);
  for (size_t i = 0; i < name.size() && i < 24; ++i) b[4 + i] = uint8_t(name[i]);
  for (const AddPacket& e : entries) {
    const size_t at = b.size();
    b.resize(at + entrySize, 0);
    Put(b, at, e.index, 2), Put(b, at + 2, e.itemId, 4), Put(b, at + 6, e.type, 1);
    // NORMALITEM_V5 keeps its count at 7; the equipment records have none (one each).
    if (entrySize == 34) Put(b, at + 7, e.amount, 2);
  }
  b.resize(b.size() + extra, 0);
  Put(b, 2, int64_t(b.size()), 2);
  return b;
}

}  // namespace

// The storage lists of the running client open the storage window, title it
// by a name that is there, and fill the storage list: the stackable list and
// the equipment list add up, an index sent again adds its count, bytes after
// the last whole entry are left, and a list of its name alone still opens.
TEST_F(ClientItemAddTest, NamedStorageListsOpenTitleAndFillTheStorage) {
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  state.Items().storage.Entries().clear();
  struct Step {
    const char* what;
    std::vector<uint8_t> packet;
    const char* title;
    std::vector<std::pair<int, int>> counts;  // storage index and count afterwards
  };
  const Step steps[] = {
      {"stackables of the account storage", NamedStorage(0x0995, "Kafra", 34, {{0, 1, 5, 501, 0, 0, 0},
                                                                               {0, 2, 3, 502, 0, 0, 0}}),
       "Kafra", {{1, 5}, {2, 3}}},
      {"equipment, two bytes over", NamedStorage(0x0A10, "Kafra", 67, {{0, 3, 0, 1201, 4, 0, 0}}, 2), "Kafra",
       {{1, 5}, {2, 3}, {3, 1}}},
      {"the same index adds its count", NamedStorage(0x09D2, "", 34, {{0, 1, 4, 501, 0, 0, 0}}), "Kafra",
       {{1, 9}, {2, 3}, {3, 1}}},
      {"the second set's equipment, its own name", NamedStorage(0x0A11, "Guild", 67, {{0, 4, 0, 1202, 4, 0, 0}}),
       "Guild", {{1, 9}, {2, 3}, {3, 1}, {4, 1}}},
      {"a name alone", NamedStorage(0x0996, "Cart", 41, {}), "Cart", {{1, 9}, {2, 3}, {3, 1}, {4, 1}}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    Deliver(s.packet);
    auto* store = dynamic_cast<UIItemStoreWnd*>(windows.GetWindow(WindowId::ItemStore));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->Title(), s.title);
    EXPECT_EQ(state.Items().storage.Count(), int(s.counts.size()));
    for (const auto& [index, count] : s.counts) EXPECT_EQ(state.Items().storage.Get(index).count, count) << index;
  }
}

// The storage's companions in the running client: a category box opens the
// window of its category over the storage list the server filled (a potion
// in category 0, an etc item in the last one), the search window lists only
// entries whose text holds the words, and the server's closing of the
// storage leaves them open with what they listed.
TEST_F(ClientItemAddTest, TheStoragesCategoryAndSearchWindowsShowTheStoredItems) {
  CClientState& state = client.State();
  UIWindowMgr& windows = client.WindowManager();
  state.Items().storage.Entries().clear();
  Deliver(NamedStorage(0x0995, "Kafra", 34, {{0, 1, 5, 501, 0, 0, 0}, {0, 2, 3, 909, 3, 0, 0}}));
  auto* store = dynamic_cast<UIItemStoreWnd*>(windows.GetWindow(WindowId::ItemStore));
  ASSERT_NE(store, nullptr);
  ASSERT_EQ(state.Items().storage.Count(), 2);
  auto indices = [](const UIItemBaseWnd& w) {
    std::vector<int32_t> out;
    for (const ITEM_INSTANCE& item : w.Entries()) out.push_back(item.index);
    return out;
  };
  struct Case {
    int box, windowId;
    std::vector<int32_t> shown;
  } const cases[] = {{0, 146, {1}}, {7, 309, {2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    store->CheckBox(c.box)->SetCheck(1);
    auto* category = dynamic_cast<UIItemStoreSubWnd*>(windows.GetWindow(c.windowId));
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->Category(), c.box);
    EXPECT_EQ(indices(*category), c.shown);
  }
  store->SearchEdit()->SetText("no such words");
  store->SendMsg(nullptr, WindowMsg::Command, 360);
  auto* find = dynamic_cast<UIItemStoreFindWnd*>(windows.GetWindow(WindowId::ItemStoreFind));
  ASSERT_NE(find, nullptr);
  EXPECT_EQ(find->SearchText(), "no such words");
  EXPECT_TRUE(indices(*find).empty());

  // struct.pack('<H', 0x00F8)
  Deliver({0xF8, 0x00});
  windows.ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(windows.GetWindow(WindowId::ItemStore), nullptr);
  EXPECT_EQ(state.Items().storage.Count(), 0);
  for (const Case& c : cases) {
    auto* category = dynamic_cast<UIItemStoreSubWnd*>(windows.GetWindow(c.windowId));
    ASSERT_NE(category, nullptr) << c.windowId;
    EXPECT_EQ(indices(*category), c.shown) << c.windowId;
  }
  EXPECT_EQ(windows.GetWindow(WindowId::ItemStoreFind), find);
}

// The item-obtained notice is as wide as the plain name of the item kind
// makes it: a refined or carded pick-up gets the notice of a plain one.
TEST_F(ClientItemAddTest, TheNoticeIsMeasuredByThePlainNameOfTheItem) {
  client.State().m_itemTables.Items()[1201].identifiedName = "Knife";
  client.State().m_itemTables.Items()[4001].identifiedName = "Poring Card";
  UIWindowMgr& windows = client.WindowManager();
  const struct {
    const char* what;
    int refine;
    int32_t card;
  } cases[] = {{"plain", 0, 0}, {"refined", 7, 0}, {"carded", 0, 4001}, {"both", 9, 4001}};
  int plainWidth = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Items().inventory.Entries().clear();
    windows.DeleteWindow(WindowId::NotifyItemObtain);
    std::vector<uint8_t> add = ItemAdd({0x0A37, 7, 1, 1201, 5, 0x02, 0});
    Put(add, 12, c.refine, 1);
    Put(add, 13, c.card, 4);
    Deliver(add);
    const ITEM_INSTANCE got = client.State().Items().inventory.Get(7);
    ASSERT_EQ(got.refine, c.refine);
    ASSERT_EQ(got.cards[0], c.card);
    UIWindow* notice = windows.GetWindow(WindowId::NotifyItemObtain);
    ASSERT_NE(notice, nullptr);
    if (c.refine == 0 && c.card == 0) plainWidth = notice->GetWidth();
    EXPECT_EQ(notice->GetWidth(), plainWidth);
  }
  EXPECT_GT(plainWidth, 34);
}

// A party member's pick-up (0x0B67) names the item as the inventory names it:
// the refine of a piece of gear, the slots of its kind, the unidentified name
// of an unidentified one; the player's own pick-up and a stranger's say nothing.
TEST_F(ClientItemAddTest, APartyMembersPickUpNamesTheWholeItem) {
  roottest::LoadMessageTexts(client, {{1276, "%s got %s"}});
  ItemTable& items = client.State().m_itemTables.Items();
  items[1201].identifiedName = "Knife";
  items[1201].unidentifiedName = "Dagger";
  items[1201].cardSlots = 3;
  MemberInfo member;
  member.present = 1;
  member.accountId = 150501;
  member.charName = "Mira";
  client.State().Party().members.push_back(member);
  const uint32_t self = client.State().Character().accountId;
  const struct {
    const char* what;
    uint32_t account;
    int identified, type, refine;
    std::string line;  // empty: none
  } cases[] = {
      {"plain gear", 150501, 1, 5, 0, "Mira got Knife [3]"},
      {"refined gear", 150501, 1, 5, 7, "Mira got +7 Knife [3]"},
      {"unidentified", 150501, 0, 5, 7, "Mira got Dagger"},
      {"the player's own", self, 1, 5, 7, ""},
      {"not of the party", 150502, 1, 5, 7, ""},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> p(33, 0);
    Put(p, 0, 0x0B67, 2), Put(p, 2, c.account, 4), Put(p, 6, 1201, 4), Put(p, 10, c.identified, 1);
    Put(p, 28, 2, 2), Put(p, 30, c.type, 1), Put(p, 31, c.refine, 1);
    const size_t before = windows.RecentChatLines().size();
    Deliver(p);
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
    } else {
      ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
      EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
    }
  }
}
