// Server notices that are chat lines, in the running client: a message by
// number in both lists (red for the warnings whatever the packet's colour),
// a message with a value or with texts, the amounts the player gained, the
// time left of a plan, the hunting list and the names of a list of items.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "mode/handlers/common/TextsPort.h"
#include "client/Client.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Builds raw server packets byte by byte, delivers them to a client standing on a field map and
// compares the chat lines they add, text and colour, with a table of expected lines. The fixture
// loads a small message table and sets the player's account, so that numbered messages resolve and
// gains can be matched to their owner. The rows run in turn on one client, so a marker line
// written to the chat separates each row's output from the last.
constexpr uint32_t kSelf = 2000001;

struct Packet {
  std::vector<uint8_t> bytes;
  // The length is a minimum: the bytes start as zeros, so fields a row leaves out are sent as 0,
  // and later writes past the end grow the packet.
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, int64_t value, int width) {
    if (bytes.size() < offset + size_t(width)) bytes.resize(offset + size_t(width), 0);
    // Low byte first; a negative value keeps its two's complement bytes, so -12 in four bytes is
    // F4 FF FF FF. Bytes past the eighth are 0 because a 64-bit value can't be shifted that far.
    for (int i = 0; i < width; ++i) bytes[offset + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Packet& Text(size_t offset, const std::string& text) {
    // The extra byte leaves room for a terminating zero: "a" at 6 and "b" at 8 fill bytes 6 to 9
    // as 'a', 0, 'b', 0.
    if (bytes.size() < offset + text.size() + 1) bytes.resize(offset + text.size() + 1, 0);
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + i] = uint8_t(text[i]);
    return *this;
  }
  // Comes last in a chain, since it stores the length reached so far at offset 2; the two-text
  // packet gets 10. The packet must already hold its four header bytes, because the size is read
  // before the write.
  std::vector<uint8_t> Sized() {
    At(2, int64_t(bytes.size()), 2);
    return bytes;
  }
};

class ClientMessageLinesTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    roottest::LoadMessageTexts(client, {{700, "plain notice"},
                                        {1879, "warning notice"},
                                        {701, "value %d"},
                                        {702, "%s and %s"},
                                        {703, "%s %s %s %s"},
                                        {1613, "gained %d zeny"},
                                        {1614, "gained %d points"},
                                        {1615, " (up)"},
                                        {1616, " (down)"},
                                        {2087, "wanted: %s"}});
    client.State().Character().accountId = kSelf;
    EnterField();
  }
};

}  // namespace

TEST_F(ClientMessageLinesTest, NoticesWriteTheirLinesInTheirColours) {
  using Lines = std::vector<std::pair<std::string, uint32_t>>;
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    Lines lines;
  };
  const std::string hunted = "Poring 3";
  TextsPort& texts = Handlers().Port<TextsPort>();
  // Item names are asked of the client itself, so the expected line doesn't depend on which item
  // table is loaded.
  const std::string wanted = "wanted: " + texts.ItemName(501, true) + ", " + texts.ItemName(909, true);
  // Colours hold red in the low byte, so 0x0000FF is red and 0x00FFFF yellow. An empty list means
  // the packet must add no line at all. In the gain rows the amount's sign picks "(up)" or
  // "(down)".
  const Case cases[] = {
      {"a message in both lists", Packet(0x0291, 4).At(2, 700, 2).bytes,
       {{"plain notice", 0xFFFFFF}, {"plain notice", 0xFFFFFF}}},
      {"a warning is red", Packet(0x0291, 4).At(2, 1879, 2).bytes,
       {{"warning notice", 0x0000FF}, {"warning notice", 0x0000FF}}},
      {"its own colour", Packet(0x09CD, 8).At(2, 700, 2).At(4, 0x00FF00, 4).bytes,
       {{"plain notice", 0x00FF00}, {"plain notice", 0x00FF00}}},
      {"a warning ignores the colour", Packet(0x09CD, 8).At(2, 1879, 2).At(4, 0x00FF00, 4).bytes,
       {{"warning notice", 0x0000FF}, {"warning notice", 0x0000FF}}},
      {"a value", Packet(0x07E2, 8).At(2, 701, 2).At(4, -12, 4).bytes, {{"value -12", 0x00FFFF}}},
      {"two texts", Packet(0x02C2, 6).At(4, 702, 2).Text(6, "a").Text(8, "b").Sized(), {{"a and b", 0xFFFFFF}}},
      {"four texts show nothing", Packet(0x02C2, 6).At(4, 703, 2).Text(6, "a").Text(8, "b").Sized(), {}},
      {"zeny gained", Packet(0x07F6, 14).At(2, kSelf, 4).At(6, 50, 4).At(10, 1, 2).At(12, 1, 2).bytes,
       {{"gained 50 zeny (up)", 0xBE58BE}}},
      {"points lost", Packet(0x07F6, 14).At(2, kSelf, 4).At(6, -5, 4).At(10, 2, 2).At(12, 0, 2).bytes,
       {{"gained -5 points (down)", 0x00FFFF}}},
      {"another kind: only the direction", Packet(0x07F6, 14).At(2, kSelf, 4).At(6, 5, 4).At(10, 3, 2).bytes,
       {{" (up)", 0x00FFFF}}},
      {"another account's gain", Packet(0x07F6, 14).At(2, kSelf + 1, 4).At(6, 50, 4).At(10, 1, 2).bytes, {}},
      {"nothing gained", Packet(0x07F6, 14).At(2, kSelf, 4).At(6, 0, 4).At(10, 1, 2).bytes, {}},
      {"the time of a plan", Packet(0x01C2, 10).At(2, 100, 4).At(6, 125, 4).bytes,
       {{"개인 정액제 시간이 2분 5초 남았습니다.", 0xFFFFFF}}},
      {"an unknown plan", Packet(0x01C2, 10).At(2, 400, 4).At(6, 125, 4).bytes, {}},
      {"the hunting list", Packet(0x027A, 4).Text(4, hunted).Sized(),
       {{"=========== HUNTING LIST =============", 0x9BCD9B},
        {hunted, 0xCDFFCD},
        {"========================================", 0x9BCD9B}}},
      {"item names", Packet(0x08B1, 4).At(4, 501, 4).At(8, 909, 4).Sized(), {{wanted, 0x0000FF}}},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.ChatLine("(before)");
    Deliver(c.packet);
    Lines after;
    const auto& recent = windows.RecentChatLines();
    // Walks back from the newest line to the marker and inserts at the front, which restores the
    // order of arrival.
    for (auto it = recent.rbegin(); it != recent.rend() && it->text != "(before)"; ++it)
      after.insert(after.begin(), {it->text, it->colour});
    EXPECT_EQ(after, c.lines);
  }
}
