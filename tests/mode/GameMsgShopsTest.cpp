// The shop and store messages of the game mode: one golden row per message and
// arguments, the list limits included.
#include <functional>

#include "GameMsgFixture.h"

namespace modetest {
namespace {

using GameMsgShopsTest = GameMsgTest;

// indexField is offset by 100 so that a packet shows which of the two indices it was built from:
// index 5 appears as 69 00, which is 105, in the "special currency indexed" row.
RequestItem Entry(int32_t index, int32_t itemId, int32_t count, int32_t price = 0) {
  RequestItem item;
  item.exists = true;
  item.index = index;
  item.itemId = itemId;
  item.count = count;
  item.price = price;
  item.indexField = index + 100;
  return item;
}

// The index is 2 because the vending messages treat an entry with index 0 as not picked and write
// zeros for it.
std::vector<RequestItem> Entries(size_t n) { return std::vector<RequestItem>(n, Entry(2, 501, 1, 10)); }

// The length field of the one packet sent, or -1.
int SentLength(const FakeLink& link) {
  // Anything but exactly one packet with room for a length field counts as not sent as expected.
  if (link.sent.size() != 1 || link.sent[0].size() < 4) return -1;
  // The length is the little-endian word after the two-byte packet number: 10 00 gives 0x10 | 0 <<
  // 8, which is 16.
  return link.sent[0][2] | link.sent[0][3] << 8;
}

// Compares the complete bytes, so a changed field order, width or padding fails the row that names
// the message.
TEST_F(GameMsgShopsTest, GoldenPacketTable) {
  // Static, because the rows hold its address as a plain integer. The title fills an 80-byte
  // field: seven letters, then zeros(73).
  static const char kTitle[] = "My shop";
  // Messages 264 and 265 take these by address. The values differ to show their order: 265 gets kA
  // first but writes 22 before 11.
  static const uint32_t kA = 0x11, kB = 0x22;
  using F = FakeRequests;
  // Each byte brings its own leading space, so the result is appended straight after a byte, and
  // zeros(0) adds nothing.
  auto zeros = [](size_t n) {
    std::string out;
    for (size_t i = 0; i < n; ++i) out += " 00";
    return out;
  };
  struct Row {
    const char* what;
    // May be nullptr, which makes an empty function; the loop tests for that before calling.
    std::function<void(F&, CGameMode&)> setup;
    int message;
    intptr_t a1, a2, a3;
    // Hex text with the low byte first, so item 501 reads F5 01. An empty string means that
    // nothing may be sent.
    std::string packets;
  } rows[] = {
      {"buy", [](F& f, CGameMode&) { f.purchase = {Entry(0, 501, 3), Entry(0, 0x010203, 1)}; }, 34, 0, 0, 0,
       "C8 00 10 00 03 00 F5 01 00 00 01 00 03 02 01 00"},
      {"buy nothing", nullptr, 34, 0, 0, 0, ""},
      {"buy while dead",
       [](F& f, CGameMode& m) {
         // The list is filled, so the missing packet comes from the block and not from an empty
         // purchase.
         f.purchase = {Entry(0, 501, 3)};
         m.requestsBlocked = 1;
       },
       34, 0, 0, 0, ""},
      {"sell", [](F& f, CGameMode&) { f.sell = {Entry(7, 501, 3)}; }, 35, 0, 0, 0, "C9 00 08 00 07 00 03 00"},
      {"shop buy list", nullptr, 37, 0x01020304, 0, 0, "C5 00 04 03 02 01 01"},
      {"shop sell list", nullptr, 38, 0x01020304, 0, 0, "C5 00 04 03 02 01 00"},
      {"close vending", nullptr, 81, 0, 0, 0, "2E 01"},
      {"vending shop",
       [](F& f, CGameMode&) { f.store = {Entry(7, 501, 3, 1000), Entry(0, 502, 1, 5)}; }, 82,
       reinterpret_cast<intptr_t>(kTitle), 1, 0,
       "B2 01 65 00 4D 79 20 73 68 6F 70" + zeros(73) + " 01 07 00 03 00 E8 03 00 00" + zeros(8)},
      {"vending shop closed", [](F& f, CGameMode&) { f.store = {Entry(7, 501, 3, 1000)}; }, 82,
       reinterpret_cast<intptr_t>(kTitle), 0, 0, "B2 01 5D 00" + zeros(80) + " 00 07 00 03 00 E8 03 00 00"},
      {"vending buy",
       [](F& f, CGameMode&) {
         // The middle entry has index 0 and keeps its place as four zero bytes. The length still
         // counts it: 12 + 3 * 4 = 24, the 18 00 in the packet.
         f.shopPurchase = {Entry(7, 501, 3), Entry(0, 502, 1), Entry(9, 503, 2)};
         f.purchase = {Entry(8, 504, 1)};  // the NPC shop's picks stay out of it
       },
       83, 0x44,
       0x55, 0, "01 08 18 00 44 00 00 00 55 00 00 00 03 00 07 00 00 00 00 00 02 00 09 00"},
      {"vending browse", nullptr, 84, 0x0506, 0, 0, "30 01 06 05 00 00"},
      {"vending browse of oneself", nullptr, 84, 2000001, 0, 0, ""},
      {"vending browse while one is open",
       [](F& f, CGameMode&) { f.open = {RequestWindow::kVendingPurchase}; }, 84, 0x0506, 0, 0, ""},
      {"second currency", [](F& f, CGameMode&) { f.purchase = {Entry(0, 501, 3)}; }, 249, 0x99, 0, 0,
       "88 02 10 00 99 00 00 00 01 00 03 00 F5 01 00 00"},
      {"special currency", [](F& f, CGameMode&) { f.purchase = {Entry(0, 501, 3)}; }, 262, 0, 0, 0,
       "D6 09 0C 00 F5 01 00 00 03 00 00 00"},
      {"special currency indexed", [](F& f, CGameMode&) { f.purchase = {Entry(5, 501, 3)}; }, 263, 0, 0, 0,
       "AA 0A 0E 00 F5 01 00 00 03 00 00 00 69 00"},
      {"0x0AF8", nullptr, 264, 7, 2, reinterpret_cast<intptr_t>(&kA), "F8 0A 07 00 00 00 11 00 00 00 01"},
      {"0x0AE6", nullptr, 265, reinterpret_cast<intptr_t>(&kA), reinterpret_cast<intptr_t>(&kB), 0,
       "E6 0A 22 00 00 00 11 00 00 00"},
      {"sell by the second path", [](F& f, CGameMode&) { f.sell = {Entry(7, 501, 3)}; }, 266, 0x99, 0, 0,
       "E4 07 10 00 99 00 00 00 01 00 00 00 07 00 03 00"},
      {"sell nothing by the second path", nullptr, 266, 0x99, 0, 0, ""},
      {"close the second path", nullptr, 267, 0x99, 0, 0, "E4 07 0C 00 99 00 00 00 00 00 00 00"},
      {"buying store",
       [](F& f, CGameMode&) { f.store = {Entry(7, 501, 3, 1000)}; }, 271, reinterpret_cast<intptr_t>(kTitle), 1,
       50000, "11 08 63 00 50 C3 00 00 01 4D 79 20 73 68 6F 70" + zeros(73) + " F5 01 00 00 03 00 E8 03 00 00"},
      {"buying store without items", nullptr, 271, reinterpret_cast<intptr_t>(kTitle), 1, 50000,
       "11 08 59 00 50 C3 00 00 00 4D 79 20 73 68 6F 70" + zeros(73)},
      {"buying store browse", nullptr, 272, 0x0506, 0, 0, "17 08 06 05 00 00"},
      {"sell to a buying store", [](F& f, CGameMode&) { f.shopPurchase = {Entry(7, 501, 3)}; }, 273, 0x44, 0x55, 0,
       "19 08 14 00 44 00 00 00 55 00 00 00 07 00 F5 01 00 00 03 00"},
      {"newer vending shop", [](F& f, CGameMode&) { f.store = {Entry(7, 501, 3, 1000)}; }, 296,
       reinterpret_cast<intptr_t>(kTitle), 0, 0,
       "7F 0A 60 00 4D 79 20 73 68 6F 70" + zeros(73) + " 00 00 00 00 07 00 03 00 E8 03 00 00"},
      {"newer vending close", nullptr, 297, 0, 0, 0, "8C 0A"},
      {"newer buying store", [](F& f, CGameMode&) { f.store = {Entry(7, 501, 3, 1000)}; }, 298,
       reinterpret_cast<intptr_t>(kTitle), 50000, 0,
       "92 0A 6A 00 50 C3 00 00 00 00 00 00 4D 79 20 73 68 6F 70" + zeros(73) +
           " 00 00 00 00 F5 01 00 00 03 00 E8 03 00 00"},
      {"newer buying store close", nullptr, 299, 0, 0, 0, "94 0A"},
      {"0x0A80", nullptr, 301, 0x0A0B, 0, 0, "80 0A 0B 0A 00 00"},
      {"barter",
       [](F& f, CGameMode&) {
         // Each choice takes 14 bytes, so two give 4 + 2 * 14 = 32, the 20 00 in the packet. Item
         // 909 is written as 0C 00 and item 1 as FF FF; the last value, 0 here, appears only in
         // the expanded form.
         f.barter = {BarterChoice{501, 2, 909, 4, 0}, BarterChoice{502, 1, 1, 5, 0}};
       },
       308, 0, 0, 0,
       "0F 0B 20 00 F5 01 00 00 02 00 00 00 0C 00 04 00 00 00 F6 01 00 00 01 00 00 00 FF FF 05 00 00 00"},
      {"expanded barter", [](F& f, CGameMode&) { f.barter = {BarterChoice{501, 2, 909, 4, 77}}; }, 321, 0, 0, 0,
       "57 0B 10 00 F5 01 00 00 02 00 00 00 4D 00 00 00"},
      {"cash shop", nullptr, 323, 4, 0, 0, "6D 0B 04 00 00 00"},
      {"cash shop of a tab past 10", nullptr, 323, 11, 0, 0, "6D 0B 00 00 00 00"},
      {"cash shop while it is open", [](F& f, CGameMode&) { f.open = {RequestWindow::kCashShop}; }, 323, 4, 0, 0,
       ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Resets the lists and open windows, so no row depends on the one before it.
    facts = FakeRequests();
    CGameMode& mode = Start();
    // Runs after Start because a setup may also change the mode, as the blocked purchase does.
    if (row.setup) row.setup(facts, mode);
    mode.SendMsg(row.message, row.a1, row.a2, row.a3, 0);
    EXPECT_EQ(Sent(), row.packets);
  }
}

// A list of n entries is sent while its length is at most 2048 bytes.
TEST_F(GameMsgShopsTest, ListLimits) {
  // Each length is a fixed part plus the entries: message 34 gives 4 + 340 * 6 = 2044, and one
  // more entry would make 2050. For message 271 it is 89 + 195 * 10 = 2039, with 2049 as the next
  // step. A change to an entry's size moves both numbers of its row.
  struct Row {
    int message;
    size_t largest;  // entries in the longest list sent
    int length;      // that packet's length
  } rows[] = {
      {34, 340, 2044}, {35, 511, 2048}, {83, 509, 2048}, {249, 339, 2044}, {262, 255, 2044},
      {263, 204, 2044}, {266, 509, 2048}, {273, 254, 2044}, {82, 245, 2045}, {271, 195, 2039},
      {296, 245, 2048}, {298, 195, 2046}, {308, 146, 2048}, {321, 170, 2044},
  };
  for (const Row& row : rows) {
    // Tries both sides of the limit: the longest list that is sent, and the same list with one
    // more entry, which is refused whole and not cut short.
    for (size_t n : {row.largest, row.largest + 1}) {
      SCOPED_TRACE(std::to_string(row.message) + " with " + std::to_string(n));
      facts = FakeRequests();
      // Fills every list alike, so the loop need not know which one a message reads.
      facts.purchase = facts.sell = facts.store = facts.shopPurchase = Entries(n);
      facts.barter.assign(n, BarterChoice{501, 1, 909, 1, 1});
      CGameMode& mode = Start();
      // These four messages read their first argument as the address of a title, so a plain number
      // such as 0x44 must not reach them.
      const bool titled = row.message == 82 || row.message == 271 || row.message == 296 || row.message == 298;
      mode.SendMsg(row.message, titled ? reinterpret_cast<intptr_t>("T") : 0x44, 1, 0, 0);
      EXPECT_EQ(SentLength(link), n == row.largest ? row.length : -1);
      // The expectation above does not stop the test, so the link may still be empty here. The
      // check then compares the length written in the packet with its real size.
      if (n == row.largest && !link.sent.empty()) {
        EXPECT_EQ(link.sent[0].size(), size_t(row.length));
      }
      Sent();
    }
  }
}

// 341 entries would take 4 + 341 * 6 = 2050 bytes, two over the limit. The refusal leaves
// everything as it was, so the player can still shorten the list.
TEST_F(GameMsgShopsTest, ATooLongPurchaseKeepsTheListsAndWindows) {
  facts.purchase = Entries(341);
  CGameMode& mode = Start();
  journal.facts.openWindows = {22, 23, 25};
  mode.SendMsg(34, 0, 0, 0, 0);
  EXPECT_EQ(facts.shopListClears, 0);
  EXPECT_EQ(Lines(), "");
  // An empty purchase also sends nothing, but unlike the refused one it ends the shopping: the
  // lists are cleared and the windows closed.
  facts.purchase.clear();
  mode.SendMsg(34, 0, 0, 0, 0);
  EXPECT_EQ(facts.shopListClears, 1);
  // The closing order is part of the expectation: 25 goes first, although the windows were listed
  // as 22, 23, 25.
  EXPECT_EQ(Lines(), "window 25 closed; window 22 closed; window 23 closed");
  EXPECT_EQ(Sent(), "");
}

TEST_F(GameMsgShopsTest, TheShopTitleIsKeptUnlessAReplayIsPlayed) {
  static const char kTitle[] = "My shop";
  // States 0 and 2 keep the title; 6, 7 and 8 leave it unset.
  for (int state : {0, 2, 6, 7, 8}) {
    SCOPED_TRACE(state);
    facts = FakeRequests();
    // Set after the reset, which would overwrite it, and before Start. The reset also removes the
    // title kept by the pass before.
    facts.replayState = state;
    Start().SendMsg(82, reinterpret_cast<intptr_t>(kTitle), 1, 0, 0);
    EXPECT_EQ(facts.shopTitle, state >= 6 ? "(unset)" : "My shop");
    Sent();
  }
}

}  // namespace
}  // namespace modetest
