// The map server's older item lists and item answers played through the
// composed client on the field map: what reaches the client state's
// inventory, cart and storage, the chat lines said, the game mode's request
// flags and the item windows opened, titled, counted and closed.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/items/storage/UIItemStoreWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/skills/UIListPickWnds.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A packet of a length with fields written at their offsets (little-endian).
struct Pk {
  Bytes bytes;
  // All bytes start at 0, so a field that a test leaves out reaches the handler as 0. The id goes
  // in low byte first: 0x00A8 becomes A8 00.
  Pk(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Pk& At(size_t offset, uint64_t value, int width) {
    // Writing past the end lengthens the packet with zeros instead of failing. The list builders
    // rely on this: they start from the bare header and let each entry extend it. A mistyped
    // offset in a fixed packet would therefore change its length without any error.
    if (bytes.size() < offset + size_t(width)) bytes.resize(offset + size_t(width), 0);
    // The value has only eight bytes and shifting a 64-bit number by 64 or more is undefined, so
    // bytes from the ninth on are written as 0.
    for (int i = 0; i < width; ++i) bytes[offset + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Pk& Text(size_t offset, const std::string& text) {
    // No terminator is written. A text shorter than its field ends at the zeros already there, and
    // a longer one runs on into the bytes that follow.
    if (bytes.size() < offset + text.size()) bytes.resize(offset + text.size(), 0);
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    return *this;
  }
  // A variable packet: the total length at 2.
  Bytes Sized() {
    // The size is read before the write, so the packet must already hold its four header bytes,
    // and this must be the last step after all entries. An empty list with a 4-byte header gets
    // length 4. Packets of fixed length use the bytes directly, because their offset 2 holds a
    // field that this would overwrite.
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// A stackable list of the oldest layout (12-byte entries from 4): index, id,
// type, identified, count, worn location.
struct Normal {
  int16_t index;
  uint32_t id;
  uint8_t type;
  uint8_t identified;
  int16_t count;
};
// Each entry is appended at the running offset, so two entries after a 4-byte header start at 4
// and 16 and the packet ends at 28. With no entries only the header goes out, which is how a test
// sends an empty list.
Bytes NormalList(uint16_t packet, std::initializer_list<Normal> entries, size_t header = 4,
                 const std::string& name = "") {
  Pk p(packet, header);
  if (!name.empty()) p.Text(4, name);
  size_t at = header;
  for (const Normal& e : entries) {
    p.At(at, uint16_t(e.index), 2).At(at + 2, e.id, 4).At(at + 6, e.type, 1).At(at + 7, e.identified, 1);
    // The worn location is 0, but writing it matters: it extends the packet to the entry's full 12
    // bytes. Without it the last entry would end after 10 and the total length would not cover a
    // whole entry.
    p.At(at + 8, uint16_t(e.count), 2).At(at + 10, 0, 2);
    at += 12;
  }
  return p.Sized();
}
// The named storage list: the name at 4, 32-byte stackable entries from 28
// (the flags byte's bit 0 is the identified mark).
Bytes NamedStorageList(const std::string& name, std::initializer_list<Normal> entries) {
  // The header is 2 bytes of id, 2 of length and 24 for the name. An empty name leaves the byte at
  // 4 as 0, which the row about keeping the title depends on.
  Pk p(0x0975, 28);
  p.Text(4, name);
  size_t at = 28;
  for (const Normal& e : entries) {
    p.At(at, uint16_t(e.index), 2).At(at + 2, e.id, 4).At(at + 6, e.type, 1).At(at + 7, uint16_t(e.count), 2);
    // The mark is the entry's last byte, so this write also fills the bytes between the count and
    // offset 31 with zeros and brings the entry to 32 bytes.
    p.At(at + 31, e.identified, 1);
    at += 32;
  }
  return p.Sized();
}

class ClientItemAnswersTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    // The damage packets (0x02BB) in the first test carry this same number at offset 4, so the two
    // must change together.
    client.State().Character().accountId = 2000001;
    EnterField();
    // The tests compare whole chat lines, so they load short texts of their own under the ids the
    // client looks up. The order of the placeholders counts: the name comes first and the number
    // second.
    roottest::LoadMessageTexts(client,
                               {{56, "(cart is full)"},
                                {221, "(cart is too heavy)"},
                                {372, "(cannot equip)"},
                                {491, "(identified)"},
                                {492, "(not identified)"},
                                {1328, "%s will expire"},
                                {1609, "%s %d dropped"},
                                {1953, "(cannot equip now)"},
                                {1256, "%s: %d minutes left"},
                                {1257, "%s: the last minute"},
                                {1258, "%s has expired"},
                                {1270, "%s: %d seconds left"},
                                {1300, "%s is damaged"}},
                               4000);
  }

 public:
  // Public for the tables' checks.
  state::ItemsRecord& Items() { return client.State().Items(); }
  UIWindowMgr& Windows() { return client.WindowManager(); }
  using OnFieldMapTest::SaidSince;
};

using Said = std::vector<std::pair<std::string, uint32_t>>;

// The colour of the line that names what was put on (no item table here:
// every item is named "Unknown Item").
constexpr uint32_t kPutOn = 0xC8FF00;

// One row of a table: its packets are delivered in order, then the lines said must equal the
// expected ones exactly, in text, colour, order and number. An empty list therefore demands
// silence. The check may be null when the lines are all there is to test. A failed ASSERT inside a
// check leaves only that check, so the following rows still run.
struct Answer {
  const char* what;
  std::vector<Bytes> packets;
  Said said;
  std::function<void(ClientItemAnswersTest&)> check;
};

}  // namespace

// The inventory lists and the answers to use, equip, unequip, removal,
// expiry, rentals, damage and identification, each over the same inventory: a stack of 5
// of item 501 (index 2), 4 of item 607 (index 3) and an unidentified
// sword (index 4, item 1201).
TEST_F(ClientItemAnswersTest, InventoryAnswersChangeTheHeldItemsAndSayTheirLines) {
  const Bytes inventory = NormalList(0x00A3, {{2, 501, 0, 1, 5}, {3, 607, 2, 1, 4}, {4, 1201, 4, 0, 1}});
  // In the rental rows 119 seconds is one whole minute (119 / 60 = 1), so both the minutes line
  // and the last-minute line are expected, each of them twice. At 59 seconds no whole minute is
  // left and the seconds text is used instead. The quiet removal takes 3 from the stack of 4 and
  // leaves 1.
  const std::vector<Answer> answers = {
      {"an empty stackable list empties the stackable items", {NormalList(0x00A3, {})}, {},
       [](ClientItemAnswersTest& t) {
         // An index that is not held comes back as an item whose own index is 0, so this is the
         // test for absence.
         EXPECT_EQ(t.Items().inventory.Get(2).index, 0);
         EXPECT_EQ(t.Items().inventory.Get(3).index, 0);
         EXPECT_EQ(t.Items().inventory.Get(4).GetItemId(), 1201);  // the equipment half stays
       }},
      {"a used potion leaves the amount the server gives", {Pk(0x00A8, 7).At(2, 2, 2).At(4, 3, 2).At(6, 1, 1).bytes}, {},
       [](ClientItemAnswersTest& t) {
         // The packet's 3 is the amount left, not the amount used. Subtracting it from the 5 held
         // would give 2.
         EXPECT_EQ(t.Items().inventory.Get(2).count, 3);
         EXPECT_EQ(t.game_->itemUseRequestPending, 0);
       }},
      {"a refused use changes no amount", {Pk(0x00A8, 7).At(2, 2, 2).At(4, 0, 2).At(6, 0, 1).bytes}, {},
       [](ClientItemAnswersTest& t) {
         // The packet carries amount 0 along with result 0, so a handler that stored the amount
         // before looking at the result would leave 0 here instead of 5.
         EXPECT_EQ(t.Items().inventory.Get(2).count, 5);
         // The loop sets this flag to 1 before the row, so the 0 shows that a refusal ends the
         // pending request just as a success does.
         EXPECT_EQ(t.game_->itemUseRequestPending, 0);
       }},
      {"an equipped sword is worn where the answer says",
       {Pk(0x00AA, 9).At(2, 4, 2).At(4, 2, 2).At(6, 7, 2).At(8, 1, 1).bytes}, {{"Unknown Item", kPutOn}},
       [](ClientItemAnswersTest& t) {
         bool worn = false;
         // Any slot will do, so the row does not fix which slot location 2 maps to. It does
         // require the location from the packet to be kept as the wear state.
         for (const ITEM_INSTANCE& slot : t.Items().equipSlots) worn |= slot.index == 4 && slot.wearState == 2;
         EXPECT_TRUE(worn);
       }},
      {"equip result 2 of the old answer says it cannot be worn",
       {Pk(0x00AA, 9).At(2, 4, 2).At(4, 2, 2).At(8, 2, 1).bytes}, {{"(cannot equip)", 0x0000FF}}, nullptr},
      {"equip result 3 of the old answer says nothing", {Pk(0x00AA, 9).At(2, 4, 2).At(4, 2, 2).At(8, 3, 1).bytes}, {},
       nullptr},
      {"the newer equip answer succeeds on 0", {Pk(0x08D0, 9).At(2, 4, 2).At(4, 2, 2).At(8, 0, 1).bytes},
       {{"Unknown Item", kPutOn}},
       [](ClientItemAnswersTest& t) {
         // The two answers count their results differently: 0x00AA succeeds on 1, while 0x08D0
         // succeeds on 0 and uses 1 for a refusal. Reading one with the other's rule would turn
         // successes into refusals.
         bool worn = false;
         for (const ITEM_INSTANCE& slot : t.Items().equipSlots) worn |= slot.index == 4;
         EXPECT_TRUE(worn);
       }},
      {"the newer equip answer's 1 says not now", {Pk(0x08D0, 9).At(2, 4, 2).At(4, 2, 2).At(8, 1, 1).bytes},
       {{"(cannot equip now)", 0x0000FF}}, nullptr},
      {"the newer unequip answer's 1 says not now", {Pk(0x08D1, 7).At(2, 4, 2).At(4, 2, 2).At(6, 1, 1).bytes},
       {{"(cannot equip now)", 0x0000FF}}, nullptr},
      {"a dropped stack is named with its amount", {Pk(0x00AF, 6).At(2, 2, 2).At(4, 2, 2).bytes},
       {{"Unknown Item 2 dropped", 0xFFFF00}},
       [](ClientItemAnswersTest& t) {
         // Here the packet's number is the amount taken away, 5 - 2 = 3, unlike the use answer,
         // whose number is what remains.
         EXPECT_EQ(t.Items().inventory.Get(2).count, 3);
         EXPECT_EQ(t.game_->itemDropPending, 0);
       }},
      {"a removal of an index not held says nothing", {Pk(0x00AF, 6).At(2, 9, 2).At(4, 2, 2).bytes}, {}, nullptr},
      {"an expiring item is named", {Pk(0x02D3, 4).At(2, 2, 2).bytes}, {{"Unknown Item will expire", 0x6EFFFF}},
       nullptr},
      {"the ammunition answer keeps the index", {Pk(0x013C, 4).At(2, 3, 2).bytes}, {},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().ammoIndex, 3); }},
      {"an identified sword is identified", {Pk(0x0179, 5).At(2, 4, 2).At(4, 0, 1).bytes},
       {{"(identified)", 0xFFFF00}},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().inventory.Get(4).identified, 1); }},
      {"a failed identification keeps the sword unknown", {Pk(0x0179, 5).At(2, 4, 2).At(4, 1, 1).bytes},
       {{"(not identified)", 0x0000FF}},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().inventory.Get(4).identified, 0); }},
      {"the newest equip answer succeeds on 0 with its wide location",
       {Pk(0x0999, 11).At(2, 4, 2).At(4, 2, 4).At(8, 7, 2).At(10, 0, 1).bytes}, {{"Unknown Item", kPutOn}},
       [](ClientItemAnswersTest& t) {
         bool worn = false;
         // The location takes four bytes in this packet, which moves the look to offset 8. A
         // handler still using the two-byte location would read the look at 6 and get 0, so the 7
         // proves the wider layout.
         for (const ITEM_INSTANCE& slot : t.Items().equipSlots) worn |= slot.index == 4 && slot.lookId == 7;
         EXPECT_TRUE(worn);
       }},
      {"the newest equip answer's 2 says it cannot be worn",
       {Pk(0x0999, 11).At(2, 4, 2).At(4, 2, 4).At(10, 2, 1).bytes}, {{"(cannot equip)", 0x0000FF}}, nullptr},
      {"the newest unequip answer's 1 says not now", {Pk(0x099A, 9).At(2, 4, 2).At(4, 2, 4).At(8, 1, 1).bytes},
       {{"(cannot equip now)", 0x0000FF}}, nullptr},
      {"a rental of 119 seconds has its last minute, in both lists",
       {Pk(0x0298, 10).At(2, 501, 4).At(6, 119, 4).bytes},
       {{"Unknown Item: 1 minutes left", 0x00FFFF}, {"Unknown Item: 1 minutes left", 0x00FFFF},
        {"Unknown Item: the last minute", 0x00FFFF}, {"Unknown Item: the last minute", 0x00FFFF}},
       nullptr},
      {"a rental of 59 seconds counts its seconds", {Pk(0x0298, 10).At(2, 501, 4).At(6, 59, 4).bytes},
       {{"Unknown Item: 59 seconds left", 0x00FFFF}, {"Unknown Item: 59 seconds left", 0x00FFFF}}, nullptr},
      {"an expired rental takes one away", {Pk(0x0299, 8).At(2, 2, 2).At(4, 501, 4).bytes},
       {{"Unknown Item has expired", 0x00FFFF}, {"Unknown Item has expired", 0x00FFFF}},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().inventory.Get(2).count, 4); }},
      {"the server takes a count away quietly", {Pk(0x07FA, 8).At(2, 0, 2).At(4, 3, 2).At(6, 3, 2).bytes}, {},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().inventory.Get(3).count, 1); }},
      {"damaged equipment the player wears is named",
       {Pk(0x00AA, 9).At(2, 4, 2).At(4, 2, 2).At(8, 1, 1).bytes, Pk(0x02BB, 8).At(2, 2, 2).At(4, 2000001, 4).bytes},
       {{"Unknown Item", kPutOn}, {"Unknown Item is damaged", 0x0000FF}}, nullptr},
      {"damage at no location says nothing", {Pk(0x02BB, 8).At(2, 0, 2).At(4, 2000001, 4).bytes}, {}, nullptr},
      {"the identification list holds the indexes held",
       {Pk(0x0177, 10).At(4, 4, 2).At(6, 9, 2).At(8, 2, 2).Sized()}, {},
       [](ClientItemAnswersTest& t) {
         auto* list = dynamic_cast<UIItemIdentifyWnd*>(t.Windows().GetWindow(WindowId::ItemIdentify));
         ASSERT_NE(list, nullptr);
         // The packet offers indexes 4, 9 and 2. Index 9 is not in the inventory and is dropped,
         // leaving two entries.
         ASSERT_EQ(list->Count(), 2);
         // The entries keep the packet's order and are not sorted by index.
         EXPECT_EQ(list->Items()[0].index, 4);
         EXPECT_EQ(list->Items()[1].index, 2);
       }},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    // Each row starts from the same items, whatever the row before did. The counts are replaced,
    // not added to: after the potion row leaves 3, the next row expects 5 again. The sword is also
    // unidentified again after the row that identifies it.
    Deliver(inventory);
    // A window left from an earlier row would let the identification row pass without its packet
    // opening one.
    Windows().DeleteWindow(WindowId::ItemIdentify);
    // Several rows put the sword on, and their checks accept any slot that holds index 4, so a
    // leftover there would satisfy a later row falsely.
    for (ITEM_INSTANCE& slot : Items().equipSlots) slot.Clear();
    // Both flags start at 1 so that a 0 afterwards can only come from the answer under test.
    game_->itemUseRequestPending = game_->itemDropPending = 1;
    // The mark is taken after the setup, so only lines said by the row's own packets are compared.
    const size_t mark = Windows().RecentChatLines().size();
    for (const Bytes& p : a.packets) Deliver(p);
    EXPECT_EQ(SaidSince(mark), a.said);
    if (a.check) a.check(*this);
  }
}

// The cart's and the storage's older lists and notices: lists merge by index,
// the counters reach the state and the windows, removals let the next quick
// move go, and closing empties the list.
TEST_F(ClientItemAnswersTest, CartAndStorageListsMergeCountAndClose) {
  // The add packets differ in where the same facts lie. In 0x0124 the refine is at 14 and the
  // cards start at 15; 0x01C4 has one byte more before them, so they move to 15 and 16. Each row
  // uses distinct values, so a read at a neighbouring offset shows up as a wrong number.
  const std::vector<Answer> answers = {
      {"two cart lists with one index add up",
       {NormalList(0x0123, {{2, 501, 0, 1, 3}}), NormalList(0x0123, {{2, 501, 0, 1, 4}})}, {},
       [](ClientItemAnswersTest& t) { EXPECT_EQ(t.Items().cart.Get(2).count, 7); }},
      {"the old cart add carries id, refine and cards",
       {Pk(0x0124, 31).At(2, 5, 2).At(4, 1, 4).At(8, 1201, 4).At(12, 1, 1).At(14, 7, 1).At(15, 4001, 4).bytes}, {},
       [](ClientItemAnswersTest& t) {
         const ITEM_INSTANCE item = t.Items().cart.Get(5);
         EXPECT_EQ(item.GetItemId(), 1201);
         EXPECT_EQ(item.refine, 7);
         EXPECT_EQ(item.cards[0], 4001);
         // This layout carries no type. Its byte at 12 is 1, so a handler that took that byte for
         // the type would store 1 instead of 0.
         EXPECT_EQ(item.type, 0);
       }},
      {"the oldest single storage add carries refine and cards",
       {Pk(0x01C4, 32).At(2, 9, 2).At(4, 2, 4).At(8, 1201, 4).At(12, 4, 1).At(13, 1, 1).At(15, 5, 1).At(16, 4001, 4)
            .bytes},
       {},
       [](ClientItemAnswersTest& t) {
         const ITEM_INSTANCE item = t.Items().storage.Get(9);
         EXPECT_EQ(item.GetItemId(), 1201);
         EXPECT_EQ(item.count, 2);
         EXPECT_EQ(item.refine, 5);
         EXPECT_EQ(item.cards[0], 4001);
       }},
      {"the option form of the storage add keeps the cards before its options",
       {Pk(0x0A0A, 57).At(2, 9, 2).At(4, 1, 4).At(8, 1201, 4).At(15, 6, 1).At(16, 4002, 4).At(32, 3, 2).At(34, 7, 2)
            .bytes},
       {},
       [](ClientItemAnswersTest& t) {
         EXPECT_EQ(t.Items().storage.Get(9).refine, 6);
         // The four cards fill 16 to 31 and the options begin at 32, where the row puts 3 and 7.
         // Cards read from the wrong side of the options would give one of those instead of 4002.
         EXPECT_EQ(t.Items().storage.Get(9).cards[0], 4002);
       }},
      {"the newest cart add has its refine and grade after the options",
       {Pk(0x0B45, 58).At(2, 9, 2).At(4, 1, 4).At(8, 1201, 4).At(15, 4003, 4).At(31, 3, 2).At(56, 9, 1).At(57, 2, 1)
            .bytes},
       {},
       [](ClientItemAnswersTest& t) {
         const ITEM_INSTANCE item = t.Items().cart.Get(9);
         EXPECT_EQ(item.cards[0], 4003);
         // This packet has no refine in front of the cards. Reading it at 15, as in 0x0A0A, would
         // give the low byte of card 4003, which is 163. The real value is next to last, with the
         // grade after it.
         EXPECT_EQ(item.refine, 9);
         EXPECT_EQ(item.grade, 2);
       }},
      {"a newer cart list ignores a trailing part", {Pk(0x0993, 41).At(4, 3, 2).At(6, 501, 4).At(11, 6, 2).Sized()}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_EQ(t.Items().cart.Get(3).count, 6);
         // The packet is 41 bytes: a 4-byte header, one entry of 34 and 3 bytes over. Only whole
         // entries count, so the rest must not become a second item.
         EXPECT_EQ(t.Items().cart.Count(), 1);
       }},
      {"the cart's counters keep a tenth of the weights",
       {Pk(0x0121, 14).At(2, 12, 2).At(4, 100, 2).At(6, 2345, 4).At(10, 80000, 4).bytes}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_EQ(t.Items().cartCount, 12);
         EXPECT_EQ(t.Items().cartCountMax, 100);
         // Weights arrive in tenths and the division drops the remainder: 2345 becomes 234. The
         // two item counts above are stored as they come.
         EXPECT_EQ(t.Items().cartWeight, 234);
         EXPECT_EQ(t.Items().cartWeightMax, 8000);
       }},
      {"a removed cart stack lets the next move go",
       {NormalList(0x0123, {{2, 501, 0, 1, 3}}), Pk(0x0125, 8).At(2, 2, 2).At(4, 3, 4).bytes}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_EQ(t.Items().cart.Get(2).index, 0);
         // The loop sets this to false before each row, so only the removal answer can have made
         // it true.
         EXPECT_TRUE(t.Items().itemMoveReady);
       }},
      {"a full cart says so", {Pk(0x012C, 3).At(2, 0, 1).bytes}, {{"(cart is full)", 0x0000FF}}, nullptr},
      {"a heavy cart says so", {Pk(0x012C, 3).At(2, 1, 1).bytes}, {{"(cart is too heavy)", 0x0000FF}}, nullptr},
      {"another refusal says nothing", {Pk(0x012C, 3).At(2, 2, 1).bytes}, {}, nullptr},
      {"the cart taken off empties the cart and closes its window",
       {NormalList(0x0123, {{2, 501, 0, 1, 3}}), Pk(0x012B, 2).bytes}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_TRUE(t.Items().cart.Empty());
         // The loop makes this window just before the row, so finding none shows that the packet
         // closed it.
         EXPECT_EQ(t.Windows().GetWindow(WindowId::MerchantItem), nullptr);
       }},
      {"a storage list opens the storage and merges",
       {NormalList(0x00A5, {{7, 501, 0, 1, 10}}), NormalList(0x00A5, {{7, 501, 0, 1, 5}})}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_NE(t.Windows().GetWindow(WindowId::ItemStore), nullptr);
         // The second list adds to the entry with the same index, 10 + 5 = 15, instead of
         // replacing it or making a second one.
         EXPECT_EQ(t.Items().storage.Get(7).count, 15);
       }},
      {"the named storage list titles the window",
       {NamedStorageList("Guild Vault", {{8, 501, 0, 1, 2}})}, {},
       [](ClientItemAnswersTest& t) {
         auto* store = dynamic_cast<UIItemStoreWnd*>(t.Windows().GetWindow(WindowId::ItemStore));
         ASSERT_NE(store, nullptr);
         EXPECT_EQ(store->Title(), "Guild Vault");
         EXPECT_EQ(t.Items().storage.Get(8).count, 2);
       }},
      {"a name that starts with 0 keeps the title",
       {NamedStorageList("Guild Vault", {}), NamedStorageList("", {{8, 501, 0, 1, 2}})}, {},
       [](ClientItemAnswersTest& t) {
         auto* store = dynamic_cast<UIItemStoreWnd*>(t.Windows().GetWindow(WindowId::ItemStore));
         ASSERT_NE(store, nullptr);
         // The first list has no entries and still sets the title. The second has an empty name,
         // so its title is ignored while its entries are taken.
         EXPECT_EQ(store->Title(), "Guild Vault");
       }},
      {"a storage removal of all or more removes the entry",
       {NormalList(0x00A5, {{7, 501, 0, 1, 10}}), Pk(0x00F6, 8).At(2, 7, 2).At(4, 12, 4).bytes}, {},
       [](ClientItemAnswersTest& t) {
         // Twelve are taken from a stack of 10. The entry goes away as a whole rather than staying
         // with a count of -2.
         EXPECT_EQ(t.Items().storage.Get(7).index, 0);
         EXPECT_TRUE(t.Items().itemMoveReady);
       }},
      {"the storage counters reach the storage window", {Pk(0x00F2, 6).At(2, 41, 2).At(4, 600, 2).bytes}, {},
       [](ClientItemAnswersTest& t) {
         auto* store = dynamic_cast<UIItemStoreWnd*>(t.Windows().GetWindow(WindowId::ItemStore));
         // This row sends no list, and the storage was closed just before it, so the counters
         // alone must bring the window up.
         ASSERT_NE(store, nullptr);
         EXPECT_EQ(store->Count(), 41);
         EXPECT_EQ(store->Maximum(), 600);
       }},
      {"the storage closed empties it and closes its window",
       {NormalList(0x00A5, {{7, 501, 0, 1, 10}}), Pk(0x00F8, 2).bytes}, {},
       [](ClientItemAnswersTest& t) {
         EXPECT_TRUE(t.Items().storage.Empty());
         EXPECT_EQ(t.Windows().GetWindow(WindowId::ItemStore), nullptr);
       }},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.what);
    // Lists merge into what is already held, so the cart and then the storage are emptied before
    // each row. Otherwise counts from earlier rows would be added to the expected ones.
    Deliver(Pk(0x012B, 2).bytes);
    Deliver(Pk(0x00F8, 2).bytes);
    // This must follow the cart's removal packet above, which closes the window again.
    Windows().MakeWindow(WindowId::MerchantItem);
    Items().itemMoveReady = false;
    const size_t mark = Windows().RecentChatLines().size();
    for (const Bytes& p : a.packets) Deliver(p);
    EXPECT_EQ(SaidSince(mark), a.said);
    if (a.check) a.check(*this);
  }
}

// A storage list in pieces: a refresh in between (an item unlocked) keeps the
// loading notice, under which the scroll bar stays hidden; the end of the list
// shows the entries.
TEST_F(ClientItemAnswersTest, AStorageListInPiecesLoadsAtItsEndNotAtARefresh) {
  Deliver(Pk(0x0B08, 5).At(4, 2, 1).Sized());
  // The piece is a 5-byte header, with the kind at 4, and one entry of 34 bytes. Inside the entry
  // the count lies at 7, so at 12 in the packet, and the flags are the last byte, at 38.
  Pk piece(0x0B09, 5 + 34);
  piece.At(4, 2, 1).At(5, 7, 2).At(7, 501, 4).At(12, 10, 2).At(5 + 33, 1, 1);
  Deliver(piece.Sized());
  Deliver(Pk(0x0AA7, 6).At(2, 7, 2).bytes);
  auto* store = dynamic_cast<UIItemStoreWnd*>(Windows().GetWindow(WindowId::ItemStore));
  ASSERT_NE(store, nullptr);
  UIScrollBar* bar = nullptr;
  for (UIWindow* child : store->GetChildren())
    if (auto* scroll = dynamic_cast<UIScrollBar*>(child)) bar = scroll;
  ASSERT_NE(bar, nullptr);
  // The entry is already in the state although the window still shows its loading notice: the
  // pieces are stored as they arrive, and only the display waits for the end.
  EXPECT_EQ(Items().storage.Get(7).count, 10);
  // Each visibility check follows a draw of its own, so it sees the bar as the window last drew
  // it.
  store->OnDraw();
  EXPECT_FALSE(bar->IsShown()) << "still loading";
  // The end packet has a fixed length and holds the kind at offset 2, so it is sent without a
  // length field, which would overwrite the kind.
  Deliver(Pk(0x0B0B, 4).At(2, 2, 1).At(3, 0, 1).bytes);
  store->OnDraw();
  EXPECT_TRUE(bar->IsShown());
  // This must hold before the first entry is read below. It also shows that the refresh in between
  // did not list the item twice.
  ASSERT_EQ(store->Entries().size(), 1u);
  EXPECT_EQ(store->Entries()[0].count, 10);
}
