// The item, equipment, exchange, storage, cart and mail messages of the game
// mode: one golden row per message and arguments, then the gates on the fake
// clock.
#include <functional>
#include <set>

#include "GameMsgFixture.h"

namespace modetest {
namespace {

using GameMsgItemsTest = GameMsgTest;

// Builds an item that counts as present. The exists flag has to be set by hand, and flags such as
// confirmEquip or damaged keep their defaults until a row changes them.
RequestItem Item(int32_t index, int32_t itemId, int32_t count = 1) {
  RequestItem item;
  item.exists = true;
  item.index = index;
  item.itemId = itemId;
  item.count = count;
  return item;
}

// Sends one message per row to a fresh mode and compares the packets byte for byte. Numbers are
// little-endian and the packet's own number comes first: the drop row's "63 03 05 00 03 00" is
// packet 0x0363, index 5 and count 3, two bytes apiece. A row with an empty packet text expects
// that nothing is sent, which is how the refusals are tested.
TEST_F(GameMsgItemsTest, GoldenPacketTable) {
  // Passed by address as the second argument of message 130. The three numbers follow the item id
  // in the packet, four bytes apiece, so 501 appears as F5 01 00 00. Making item 0 sends zeros in
  // place of the materials.
  static const int32_t kMaterials[3] = {501, 502, 0x01020304};
  // Message 305 takes the address of this record and sends its last two bytes, 0x1234, as 34 12.
  static const uint8_t kSwapRecord[6] = {0, 0, 0, 0, 0x34, 0x12};
  // Static storage lets the row lambdas change the mail without capturing it. The forbidden-word
  // row does so and leaves its text in the body for the rows after it, so the row that expects
  // "Yo!" has to come first. The assignments below run on each call of the test and restore the
  // fields.
  static MailRecord mail;
  mail.receiverId = 0x0A0B0C0D;
  mail.receiverName = "Bob";
  mail.title = "Hi";
  mail.body = "Yo!";
  // The expected packet gives its own length as 4B 00, which is 75: 4 bytes of head, two names of
  // 24, 8 for this amount, 2 + 2 for the text lengths, 4 for the receiver id, then "Hi" and "Yo!"
  // with their zeros, 3 + 4. The second name is the sender's, "Hero" from the facts.
  mail.zeny = 1000;
  using F = FakeRequests;
  struct Row {
    const char* what;
    // Runs after Start(), since it may set fields of the mode itself, such as itemDropPending or
    // heldObject, which a new mode would not carry over. A null setup leaves the defaults.
    std::function<void(F&, CGameMode&)> setup;
    int message;
    intptr_t a1, a2, a3;
    std::string packets;
    std::string journal = "";  // a line the journal must hold
    // What SendMsg must return. It is 0 for most rows, and 1 for the unequip that finds a worn
    // item.
    intptr_t result = 0;
    // Windows the journal reports as open while the message runs. With 290 open an equip sends
    // nothing, and with 347 open neither does a move to the cart.
    std::set<int> windows = {};
  } rows[] = {
      {"drop", nullptr, 16, 5, 3, 0, "63 03 05 00 03 00", "window 15 hidden"},
      {"drop while another drop waits", [](F&, CGameMode& m) { m.itemDropPending = 1; }, 16, 5, 3, 0, ""},
      {"drop while dead", [](F&, CGameMode& m) { m.requestsBlocked = 1; }, 16, 5, 3, 0, ""},
      {"drop of index 0", nullptr, 16, 0, 3, 0, ""},
      {"equip", nullptr, 19, 5, 0x10, 0, "98 09 05 00 10 00 00 00"},
      {"equip while trading", [](F& f, CGameMode&) { f.open = {RequestWindow::kExchange}; }, 19, 5, 0x10, 0, "",
       "chat 1 \"#1699\" colour=0000FF"},
      {"equip over a damaged item", [](F& f, CGameMode&) { f.firstSlot.damaged = true; }, 19, 5, 0x10, 0, "",
       "chat 1 \"#699\""},
      {"equip that asks first",
       [](F& f, CGameMode&) {
         f.inventory = {Item(5, 1201)};
         // This flag turns the equip into a question: window 138 is made and no packet leaves yet.
         f.inventory[0].confirmEquip = true;
       },
       19, 5, 0x10, 0, "", "window 138 made"},
      {"equip with an item-work window open", nullptr, 19, 5, 0x10, 0, "", "", 0, {290}},
      {"to cart with an item-work window open", nullptr, 76, 5, 2, 0, "", "", 0, {347}},
      {"unequip", [](F& f, CGameMode&) { f.equipped = Item(7, 1201); }, 20, 3, 0, 0, "AB 00 07 00", "", 1},
      {"unequip an empty slot", nullptr, 20, 3, 0, 0, "", "", 0},
      {"drop the held item's count", [](F&, CGameMode& m) { m.heldObject.id = 9; }, 21, 4, 0, 0, "63 03 09 00 04 00"},
      {"use", [](F& f, CGameMode&) { f.inventory = {Item(5, 501)}; }, 27, 5, 0, 0, "39 04 05 00 81 84 1E 00"},
      {"use while sitting",
       [](F& f, CGameMode&) {
         f.inventory = {Item(5, 601)};
         f.actorState = 6;
       },
       27, 5, 0, 0, "", "chat 1 \"#663\""},
      {"use 12725 in body state 1",
       [](F& f, CGameMode&) {
         f.inventory = {Item(5, 12725)};
         // Item 12725 still goes out in this body state, with the same packet as an ordinary use.
         f.bodyState = 1;
       },
       27, 5, 0, 0, "39 04 05 00 81 84 1E 00"},
      {"use another item in body state 4",
       [](F& f, CGameMode&) {
         f.inventory = {Item(5, 501)};
         f.bodyState = 4;
       },
       27, 5, 0, 0, ""},
      {"use while burrowed", [](F& f, CGameMode&) { f.option = 2; }, 27, 5, 0, 0, ""},
      {"use while another use waits", [](F&, CGameMode& m) { m.itemUseRequestPending = 1; }, 27, 5, 0, 0, ""},
      {"package item", nullptr, 325, 5, 1, 2, "AF 0B 05 00 81 84 1E 00 01 00 00 00 02 00 00 00"},
      {"package item while dead", [](F&, CGameMode& m) { m.requestsBlocked = 1; }, 325, 5, 1, 2, "",
       "chat 1 \"#2999\""},
      {"package item while burrowed", [](F& f, CGameMode&) { f.option = 2; }, 325, 5, 1, 2, "", "chat 1 \"#3971\""},
      {"trade request", nullptr, 49, 777, 0, 0, "E4 00 09 03 00 00"},
      {"trade request to nobody", nullptr, 49, 778, 0, 0, ""},
      {"trade answer", nullptr, 50, 1, 0, 0, "E6 00 01"},
      {"exchange add", nullptr, 51, 5, 2, 0, "E8 00 05 00 02 00 00 00"},
      {"exchange add twice", [](F& f, CGameMode&) { f.offer = {5}; }, 51, 5, 2, 0, "", "chat 1 \"#51\""},
      {"exchange full",
       [](F& f, CGameMode&) { f.offer = {11, 12, 13, 14, 15, 16, 17, 18, 19, 20}; }, 51, 5, 2, 0, "",
       "chat 1 \"#297\""},
      {"exchange buttons", nullptr, 52, 0, 0, 0, "EB 00"},
      {"exchange ok", nullptr, 53, 0, 0, 0, "ED 00"},
      {"exchange trade", nullptr, 54, 0, 0, 0, "EF 00"},
      {"to storage", nullptr, 55, 5, 2, 0, "64 03 05 00 02 00 00 00"},
      {"to the second storage", [](F& f, CGameMode&) { f.storage = true; }, 55, 5, 2, 0, "E1 09 05 00 02 00 00 00"},
      {"from storage", nullptr, 56, 5, 2, 0, "65 03 05 00 02 00 00 00"},
      {"from the second storage", [](F& f, CGameMode&) { f.storage = true; }, 56, 5, 2, 0,
       "E2 09 05 00 02 00 00 00"},
      {"close storage", nullptr, 57, 0, 0, 0, "93 01"},
      {"close the second storage", [](F& f, CGameMode&) { f.storage = true; }, 57, 0, 0, 0, "BE 09"},
      {"to cart", nullptr, 76, 5, 2, 0, "26 01 05 00 02 00 00 00"},
      {"from cart", nullptr, 77, 5, 2, 0, "27 01 05 00 02 00 00 00"},
      {"cart to storage", nullptr, 78, 5, 2, 0, "28 01 05 00 02 00 00 00"},
      {"cart to the second storage", [](F& f, CGameMode&) { f.storage = true; }, 78, 5, 2, 0,
       "E4 09 05 00 02 00 00 00"},
      {"storage to cart", nullptr, 79, 5, 2, 0, "29 01 05 00 02 00 00 00"},
      {"second storage to cart", [](F& f, CGameMode&) { f.storage = true; }, 79, 5, 2, 0,
       "E3 09 05 00 02 00 00 00"},
      {"plain equip", nullptr, 87, 5, 0x200, 0, "98 09 05 00 00 02 00 00"},
      {"identify", nullptr, 121, 5, 0, 0, "78 01 05 00"},
      {"make", nullptr, 130, 1234, reinterpret_cast<intptr_t>(kMaterials), 0,
       "8E 01 D2 04 00 00 F5 01 00 00 F6 01 00 00 04 03 02 01"},
      {"make nothing", nullptr, 130, 0, reinterpret_cast<intptr_t>(kMaterials), 0,
       "8E 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"pick up", nullptr, 136, 0x01020304, 0, 0, "62 03 04 03 02 01"},
      {"mail", nullptr, 192, reinterpret_cast<intptr_t>(&mail), 0, 0,
       "6E 0A 4B 00 42 6F 62 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 48 65 72 6F 00 00 00 00 "
       "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 E8 03 00 00 00 00 00 00 03 00 04 00 0D 0C 0B 0A 48 69 00 59 "
       "6F 21 00"},
      {"mail with a forbidden word",
       [](F&, CGameMode&) { mail.body = "badword"; }, 192, reinterpret_cast<intptr_t>(&mail), 0, 0, "",
       "message box \"#3028\""},
      {"mail list", nullptr, 193, 5, 0, 0, "46 02 05 00"},
      {"mail cancel", nullptr, 293, 0, 0, 0, "03 0A"},
      {"mail attachment", nullptr, 294, 5, 2, 0, "06 0A 05 00 02 00"},
      {"swap set add", [](F& f, CGameMode&) { f.swapCandidate = Item(5, 1201); }, 302, 5, 0x10, 0,
       "97 0A 05 00 10 00 00 00"},
      {"swap set add of a kept item",
       [](F& f, CGameMode&) {
         f.swapCandidate = Item(5, 1201);
         // The same index as the candidate, so InSwapSlots(5) is true and the item is not added a
         // second time.
         f.inSwapSlots = 5;
       },
       302, 5, 0x10, 0, ""},
      {"swap set add while casting",
       [](F& f, CGameMode&) {
         f.swapCandidate = Item(5, 1201);
         f.casting = true;
       },
       302, 5, 0x10, 0, "", "chat 1 \"#3000\""},
      {"swap set add while trading", [](F& f, CGameMode&) { f.open = {RequestWindow::kExchange}; }, 302, 5, 0x10, 0,
       "", "chat 1 \"#3001\""},
      {"swap set remove", [](F& f, CGameMode&) { f.swapSlot = Item(7, 1201); }, 303, 1, 0, 0, "99 0A 07 00"},
      // The worn item of the slot is not the set's.
      {"swap set remove of an empty set slot", [](F& f, CGameMode&) { f.equipped = Item(7, 1201); }, 303, 1, 0, 0, ""},
      {"swap set wear", nullptr, 304, 0, 0, 0, "9C 0A"},
      {"swap set item", nullptr, 305, reinterpret_cast<intptr_t>(kSwapRecord), 0, 0, "CE 0A 34 12"},
      {"shortcut slot", nullptr, 313, 3, 1, 0, "21 0B 01 00 03 00 00 00 00 00 00 00 00"},
      {"extra shortcut slot", nullptr, 313, 37, 1, 0, "21 0B 00 00 25 00 00 00 00 00 00 00 00"},
      // The slot's 7 bytes as stored: kind, id, level.
      {"skill in a slot of the second bar",
       [](F& f, CGameMode&) { f.shortcuts[{1, 3}] = ShortcutSlot{1, 0x01020304, 5}; }, 313, 3, 1, 0,
       "21 0B 01 00 03 00 01 04 03 02 01 05 00"},
      {"item in a quick slot", [](F& f, CGameMode&) { f.shortcuts[{0, 37}] = ShortcutSlot{0, 501, 0}; }, 313, 37, 0,
       0, "21 0B 00 00 25 00 00 F5 01 00 00 00 00"},
      {"slot past the tables", [](F& f, CGameMode&) { f.shortcuts[{0, 40}] = ShortcutSlot{1, 28, 9}; }, 313, 40, 0,
       0, "21 0B 00 00 28 00 00 00 00 00 00 00 00"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Clears what the row before set, before the new mode starts on the facts.
    facts = FakeRequests();
    facts.lastSwapRequestTime = 0;
    CGameMode& mode = Start();
    // The journal outlives the modes of this test, so its open windows are set for the row here
    // and cleared again at the end of the loop.
    journal.facts.openWindows = row.windows;
    if (row.setup) row.setup(facts, mode);
    EXPECT_EQ(mode.SendMsg(row.message, row.a1, row.a2, row.a3, 0), row.result);
    EXPECT_EQ(Sent(), row.packets);
    // A row without a journal text says nothing about the journal, so a silent refusal and one
    // with an unexpected chat line both pass. With a text, it has to occur somewhere in the joined
    // lines, and further lines are allowed.
    if (!row.journal.empty()) {
      EXPECT_NE(Lines().find(row.journal), std::string::npos) << row.journal;
    }
    journal.facts.openWindows.clear();
  }
}

// Sends two messages with a stretch of fake time between them and checks whether the second gets
// through. The time gates open exactly at their limit: an equip is held back at 1999 ms and passes
// at 2000. Some gates are shared, as an equip also delays a drop, while an unequip does not delay
// an equip. The rows "before the answer" wait for a reply and not for a time, so even 60000 ms do
// not open them.
TEST_F(GameMsgItemsTest, GatesOnTheFakeClock) {
  struct Row {
    const char* what;
    int first, second;  // the messages, each with (5, 2)
    uint32_t after;
    bool secondSent;
  } rows[] = {
      {"equip, equip within 2 s", 19, 19, 1999, false},
      {"equip, equip after 2 s", 19, 19, 2000, true},
      {"equip, plain equip within 2 s", 19, 87, 1500, false},
      {"equip, drop within 2 s", 19, 16, 1000, false},
      {"equip, drop after 2 s", 19, 16, 2000, true},
      {"swap add, equip within 2 s", 302, 19, 1000, false},
      {"unequip, unequip within 2 s", 20, 20, 1999, false},
      {"unequip, unequip after 2 s", 20, 20, 2000, true},
      {"unequip, equip at once", 20, 19, 0, true},
      {"wear swap set, again within 10 s", 304, 304, 9999, false},
      {"wear swap set, again after 10 s", 304, 304, 10000, true},
      {"wear swap set, swap item within 10 s", 304, 305, 5000, false},
      {"use, use before the answer", 27, 27, 60000, false},
      {"drop, use before the answer", 16, 27, 60000, false},
      {"exchange add, add before the answer", 51, 51, 60000, false},
      {"shop browse within 1 s", 84, 84, 999, false},
      {"shop browse after 1 s", 84, 84, 1000, true},
      {"buying store browse, vending browse within 1 s", 272, 84, 500, false},
  };
  static const uint8_t kRecord[6] = {};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    facts = FakeRequests();
    // These three facts let the first message of the rows through: using needs an inventory item,
    // unequipping a worn one and the swap set a candidate.
    facts.inventory = {Item(5, 501)};
    facts.equipped = Item(7, 1201);
    facts.swapCandidate = Item(5, 1201);
    CGameMode& mode = Start();
    auto send = [&](int message) {
      // Message 305 reads its first argument as the address of a record, so it must not be given
      // the plain index 5.
      mode.SendMsg(message, message == 305 ? reinterpret_cast<intptr_t>(kRecord) : 5, 2, 0, 0);
    };
    send(row.first);
    // Leaves the test if the first message was not sent, because a missing second packet would
    // then prove nothing about the gate.
    ASSERT_EQ(link.sent.size(), 1u);
    clock.Advance(row.after);
    send(row.second);
    // Counts both messages together, since the link was not emptied between them.
    EXPECT_EQ(link.sent.size(), row.secondSent ? 2u : 1u);
    Sent();
  }
}

// After 2500 ms of the 10 s gate, 7500 ms are left and the chat line says 8. The number stands
// directly before text 3230, which the journal shows as "#3230".
TEST_F(GameMsgItemsTest, TheSwapSetGateSaysTheWholeSecondsLeft) {
  CGameMode& mode = Start();
  mode.SendMsg(304, 0, 0, 0, 0);
  clock.Advance(2500);
  // Drops whatever the first request wrote, so the comparison below sees the refusal alone.
  Lines();
  mode.SendMsg(304, 0, 0, 0, 0);
  // One packet for the two requests: the first went out, the second did not.
  EXPECT_EQ(Sent(), "9C 0A");
  EXPECT_EQ(Lines(), "chat 1 \"8#3230\" colour=C8FF00 kind=6");
}

// The damage check has to come before the equip time is stamped. Otherwise a refused equip would
// hold back the next equip or drop for 2 s although nothing was sent.
TEST_F(GameMsgItemsTest, ADamagedSlotLeavesTheEquipTimeAlone) {
  CGameMode& mode = Start();
  facts.firstSlot.damaged = true;
  const uint32_t before = mode.equipRequestTime;
  mode.SendMsg(19, 5, 0x10, 0, 0);
  EXPECT_EQ(mode.equipRequestTime, before);
  EXPECT_EQ(Sent(), "");
}

}  // namespace
}  // namespace modetest

namespace modetest {
namespace {

// Dropping the held object (message 17) on the map.
TEST_F(GameMsgItemsTest, TheHeldObjectDroppedOnTheMap) {
  // Tells where the held object was taken from by its kind: in these rows 1 is an inventory item,
  // 2 an exchange item and 7 a skill.
  struct Row {
    const char* what;
    int kind, id, useCountFlag;
    std::vector<RequestWindow> open;
    std::string packets;
    std::string journal;  // a line the journal must hold ("" none)
    // Kind 0 means that nothing is held any more. The refusals let go of the object too; it stays
    // held just in the row that shows window 15 to ask for a count, where the object is still
    // needed for the answer.
    int kindAfter;
  } rows[] = {
      {"one item", 1, 5, 1, {RequestWindow::kInventory}, "63 03 05 00 01 00", "window 15 hidden", 0},
      {"a stack asks for the count", 1, 5, 0, {RequestWindow::kInventory}, "", "window 15 shown", 1},
      {"an item no longer in the inventory", 1, 6, 1, {RequestWindow::kInventory}, "", "", 0},
      {"without the inventory window", 1, 5, 1, {}, "", "chat 1 \"#690\"", 0},
      {"with the equipment window open", 1, 5, 1, {RequestWindow::kInventory, RequestWindow::kEquipment}, "",
       "chat 1 \"#189\"", 0},
      {"an exchange item not offered", 2, 5, 1, {}, "", "", 0},
      {"a skill without the shortcut drop", 7, 5, 1, {}, "", "chat 1 \"#1696\"", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    facts = FakeRequests();
    // Index 5 holds a stack of three. With useCountFlag 1 a single one is dropped without asking,
    // hence the count 01 00 in the packet, and the row with id 6 finds no item.
    facts.inventory = {Item(5, 501, 3)};
    facts.open = row.open;
    CGameMode& mode = Start();
    mode.heldObject.kind = row.kind;
    mode.heldObject.id = row.id;
    mode.heldObject.useCountFlag = row.useCountFlag;
    mode.SendMsg(17, 100, 200, 0, 0);
    EXPECT_EQ(Sent(), row.packets);
    // Read once into a variable, because Lines() empties the journal and the text is used again in
    // the failure message.
    const std::string lines = Lines();
    if (!row.journal.empty()) {
      EXPECT_NE(lines.find(row.journal), std::string::npos) << lines;
    }
    EXPECT_EQ(mode.heldObject.kind, row.kindAfter);
  }
}

}  // namespace
}  // namespace modetest
