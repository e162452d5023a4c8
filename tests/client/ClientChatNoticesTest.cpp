// The server's chat lines, coloured lines, obtained-item broadcasts, result
// notices, ranking, friend, party-invitation, PvP and boss lines played through the composed client on the field map: which lines reach the chat window, in which
// colour, what the chat-hiding switches hold back, what an open chat room
// takes instead, and the lengths that drop a line.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModePorts.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Said = std::vector<std::pair<std::string, uint32_t>>;

// Colours here are 24-bit numbers compared for exact equality with what the chat window recorded.
// Lines a packet sends in colour 0, such as the ranking's, are expected under this value, not
// under 0.
constexpr uint32_t kWhite = 0xFFFFFF;

// Lays a number out lowest byte first, as the packets carry it: Le(70000, 4) gives 70 11 01 00 in
// hex. Bytes past the eighth are written as zero, because shifting a 64-bit value by 64 or more is
// undefined. A width too small for the value silently drops its high bytes.
Bytes Le(uint64_t value, int width) {
  Bytes b;
  for (int i = 0; i < width; ++i) b.push_back(uint8_t(i < 8 ? value >> (8 * i) : 0));
  return b;
}
// With no width the text keeps its own length and gets no terminator, which suits a text that runs
// to the packet's end. With a width it is padded with zeros or cut: Text("Ann", 24) is three
// letters and 21 zeros, while a name of 24 letters would fill the field with no zero left.
Bytes Text(const std::string& text, size_t width = 0) {
  Bytes b(text.begin(), text.end());
  if (width) b.resize(width, 0);
  return b;
}
// For packets whose size follows from their id: no length is written, so the given fields must add
// up to the right size by themselves.
Bytes Fixed(uint16_t id, std::initializer_list<Bytes> fields) {
  Bytes p = Le(id, 2);
  for (const Bytes& f : fields) p.insert(p.end(), f.begin(), f.end());
  return p;
}
// A variable packet: the id, the total length, then the fields.
Bytes Sized(uint16_t id, std::initializer_list<Bytes> fields) {
  // The length is known only once the fields are in, so two zero bytes hold its place and are
  // overwritten at the end. It counts the four header bytes too: no fields gives 4, and a text of
  // 361 bytes gives 365, stored as 6D 01 in hex. The two bytes can hold 65535 at most.
  Bytes p = Le(id, 2);
  p.push_back(0), p.push_back(0);
  for (const Bytes& f : fields) p.insert(p.end(), f.begin(), f.end());
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

class ClientChatNoticesTest : public roottest::OnFieldMapTest {
 protected:
  void SetUp() override {
    // The account id is set before the field is entered, and it is the same id that the
    // battleground packets below carry.
    client.State().Character().accountId = 2000001;
    EnterField();
    // Every line is its number ("m152"); the formats the notices fill say so.
    std::vector<std::string> texts(4000);
    // A message's number is its position in the table, so each row up to 3999 must be filled to
    // keep later ones in place. The default rows contain no format signs and come out unchanged,
    // which lets an expected "m152" prove which message was picked. Rows whose arguments matter
    // are replaced by short formats afterwards.
    for (size_t n = 0; n < texts.size(); ++n) texts[n] = "m" + std::to_string(n);
    texts[178] = "%d users";
    texts[373] = "%s / %s";
    texts[822] = "%s refused";
    texts[853] = "%d-%d-%d";
    texts[902] = "+%d = %d";
    texts[1224] = "%s in %d:%02d";
    texts[1388] = "%s is in another party";
    texts[1628] = "%s: %s gave %s";
    texts[1868] = "%s found %s";
    texts[1261] = "%s in a minute";
    texts[1930] = "%d %s [%s]";
    std::string table;
    for (const std::string& text : texts) table += text + "#\r\n";
    client.State().MsgStrings().LoadText(table);
  }
};

}  // namespace

// Plays each packet of a table against its own switch and chat room setting, and compares exactly
// what it added to the recent chat lines. All cases share one client, so the loop has to set or
// undo whatever a case changes.
TEST_F(ClientChatNoticesTest, ServerLinesReachTheChatWindowInTheirColoursUnlessHeldBack) {
  // The two switches are tried one at a time: kTalk turns on only kNoTalkMsg, and kGuildToo only
  // kNoTalkMsgWithGuild. That is how the guild line can pass the first and still be held by the
  // second.
  enum Hide { kNone, kTalk, kGuildToo };
  struct Case {
    const char* what;
    Bytes packet;
    Hide hide;
    bool chatRoom;
    // The lines expected in order, each with its colour. An empty list is a check as well: the
    // packet must add nothing.
    Said said;
  };
  const Bytes own = Sized(0x008E, {Text("hello")});
  const Bytes guild = Sized(0x017F, {Text("guild hello")});
  const Bytes battle = Sized(0x02DC, {Le(2000001, 4), Bytes(24, 0), Text("charge")});
  const Bytes jobChange = Fixed(0x07DD, {Text("Ann", 24), Le(4008, 4), Le(3, 4), Bytes(20, 0)});
  // The job's name is asked of the client, so the expected line holds whatever name it gives for
  // 4008.
  const std::string jobName = client.State().GetJobName(4008, -1);
  // A ranking of a kind the client has no header for: the separator heads it,
  // every line in colour 0, the chat window's white.
  Bytes ranking = Fixed(0x097D, {Le(9, 2)});
  Said ranked;
  const std::string separator = "===========================================";
  ranked.emplace_back(separator, kWhite);
  // All ten names come before the first points value, so the packet needs two loops. The whole is
  // 2 + 2 + 10 * 24 + 10 * 4 + 4 = 288 bytes.
  for (int place = 1; place <= 10; ++place) {
    const Bytes name = Text("P" + std::to_string(place), 24);
    ranking.insert(ranking.end(), name.begin(), name.end());
  }
  for (int place = 1; place <= 10; ++place) {
    const Bytes points = Le(uint64_t(1000 - place), 4);
    ranking.insert(ranking.end(), points.begin(), points.end());
    char line[64];
    // Place 1 has 999 points and place 10 has 990. The name is padded to 18 columns and the points
    // to 4, so spacing counts in the comparison. A line takes 40 characters, well within the
    // buffer.
    std::snprintf(line, sizeof line, "[ %2d ] %-18s  :  %4d POINT", place, ("P" + std::to_string(place)).c_str(),
                  1000 - place);
    ranked.emplace_back(line, kWhite);
  }
  const Bytes ownPoints = Le(12, 4);
  ranking.insert(ranking.end(), ownPoints.begin(), ownPoints.end());
  // With these three the ranking makes 14 lines: the heading separator, ten places, a separator,
  // the player's own points and a closing separator.
  ranked.insert(ranked.end(), {{separator, kWhite}, {"MY POINT    :    12 POINT ", kWhite}, {separator, kWhite}});
  // Order matters for the experience settings: the one with value 5 must stay the last 0x0101
  // packet, because the check after the loop reads the setting it leaves behind. A line listed
  // twice, as for the boss, must be added twice.
  const std::vector<Case> cases = {
      {"the player's own line", own, kNone, false, {{"hello", 0x00FF00}}},
      {"an own line of no text is dropped", Sized(0x008E, {}), kNone, false, {}},
      {"an own line of 361 bytes is shown", Sized(0x008E, {Text(std::string(361, 'a'))}), kNone, false,
       {{std::string(361, 'a'), 0x00FF00}}},
      {"an own line of 362 bytes is dropped", Sized(0x008E, {Text(std::string(362, 'a'))}), kNone, false, {}},
      {"an own line in a chat room goes to the room only", own, kNone, true, {}},
      {"the guild line", guild, kNone, false, {{"guild hello", 0xB4FFB4}}},
      {"the guild line passes the talk switch", guild, kTalk, false, {{"guild hello", 0xB4FFB4}}},
      {"the guild line is held by the guild switch", guild, kGuildToo, false, {}},
      {"a server line", Sized(0x0B55, {Text("maintenance")}), kNone, false, {{"maintenance", 0x00FFFF}}},
      {"a coloured server line", Sized(0x0ADB, {Le(0x123456, 4), Text("tinted")}), kNone, false,
       {{"tinted", 0x123456}}},
      {"the battleground line", battle, kNone, false, {{"charge", 0x9B00FF}}},
      {"the battleground line is held by either switch", battle, kTalk, false, {}},
      {"a battleground line of no text is dropped", Sized(0x02DC, {Le(2000001, 4), Bytes(24, 0)}), kNone, false, {}},
      {"a coloured line of its own kind", Sized(0x081F, {Le(3, 1), Le(0x00AABB, 4), Text("notice")}), kNone, false,
       {{"notice", 0x00AABB}}},
      {"a coloured line of no text", Sized(0x081F, {Le(3, 1), Le(0x00AABB, 4)}), kNone, false, {}},
      {"an item obtained from a named source",
       Sized(0x07FD, {Le(1, 1), Le(501, 4), Le(3, 1), Text("Ann"), Le(6, 1), Text("Poring")}), kNone, false,
       {{"Ann: Poring gave Unknown Item", 0x00FFFF}}},
      {"an item obtained from no source", Sized(0x07FD, {Le(2, 1), Le(501, 4), Le(3, 1), Text("Ann")}), kNone, false,
       {{"Ann found Unknown Item", 0x00FFFF}}},
      {"the user count", Fixed(0x00C2, {Le(70000, 4)}), kNone, false, {{"70000 users", 0x00FFFF}}},
      {"result 0 of 0x00CD", Fixed(0x00CD, {Le(0, 1)}), kNone, false, {{"m152", 0x0032FF}}},
      {"result 1 of 0x00CD", Fixed(0x00CD, {Le(1, 1)}), kNone, false, {{"m151", 0x0032FF}}},
      {"ignoring all, kind 1 result 1", Fixed(0x00D2, {Le(1, 1), Le(1, 1)}), kNone, false, {{"m3430", 0x00FFFF}}},
      {"ignoring all, kind 2", Fixed(0x00D2, {Le(2, 1), Le(0, 1)}), kNone, false, {}},
      {"an empty ignore list", Sized(0x00D4, {}), kNone, false, {{"m3395", 0xFFFF00}}},
      {"an ignore list of two", Sized(0x00D4, {Text("Ann", 24), Text("Bob", 24)}), kNone, false,
       {{"m3396", 0xFFFF00}, {"Ann", 0xFFFF00}, {"Bob", 0xFFFF00}}},
      {"a job change", jobChange, kNone, false, {{"3 Ann [" + jobName + "]", 0xFFFF00}}},
      {"a job change is held by the talk switch", jobChange, kTalk, false, {}},
      {"a job change in a chat room goes to the room", jobChange, kTalk, true, {}},
      {"no MVP item", Fixed(0x010D, {}), kNone, false, {{"m147", 0x0000FF}}},
      {"the MVP experience", Fixed(0x010B, {Le(5000, 4)}), kNone, false, {{"m145m146", 0xFFFF00}}},
      {"experience shared evenly", Fixed(0x0101, {Le(1, 4)}), kNone, false, {{"m291 - m292 : m288", 0x00FFFF}}},
      {"the third experience setting", Fixed(0x0101, {Le(2, 4)}), kNone, false, {{"m292 / m288", 0x00FFFF}}},
      {"an unknown experience setting", Fixed(0x0101, {Le(5, 4)}), kNone, false, {}},
      {"result 2 of 0x0216", Fixed(0x0216, {Le(2, 4)}), kNone, false, {{"m916", 0x9B9BFF}}},
      {"result 3 of 0x0216", Fixed(0x0216, {Le(3, 4)}), kNone, false, {}},
      // The memo and item-use results go to both lists of the chat window.
      {"a memo refused", Fixed(0x011E, {Le(3, 1)}), kNone, false, {{"m2535", 0x0000FF}, {"m2535", 0x0000FF}}},
      {"a ranking of an unknown kind", ranking, kNone, false, ranked},
      {"points gained in the alchemists' ranking", Fixed(0x097E, {Le(1, 2), Le(5, 4), Le(40, 4)}), kNone, false,
       {{"+5 = 40", 0xCDFFCD}}},
      {"points of an unknown ranking", Fixed(0x097E, {Le(7, 2), Le(5, 4), Le(40, 4)}), kNone, false, {}},
      {"a refused friend", Fixed(0x0209, {Le(1, 2), Le(2000002, 4), Le(150002, 4), Text("Ann", 24)}), kNone, false,
       {{"Ann refused", 0x0000FF}}},
      {"friend result 5 says nothing", Fixed(0x0209, {Le(5, 2), Le(2000002, 4), Le(150002, 4), Text("Ann", 24)}),
       kNone, false, {}},
      {"the PvP record", Fixed(0x0210, {Bytes(8, 0), Le(3, 4), Le(4, 4), Le(5, 4)}), kNone, false,
       {{"3-4-5", 0xFFFF00}}},
      {"the boss is not here", Fixed(0x0293, {Le(0, 1), Le(5, 4), Le(6, 4), Le(0, 2), Le(0, 2), Bytes(4, 0),
                                              Text("Baphomet", 51)}),
       kNone, false, {{"m1223", kWhite}, {"m1223", kWhite}}},
      {"the boss comes in a minute", Fixed(0x0293, {Le(3, 1), Le(5, 4), Le(6, 4), Le(0, 2), Le(1, 2), Bytes(4, 0),
                                                    Text("Baphomet", 51)}),
       kNone, false, {{"Baphomet in a minute", kWhite}, {"Baphomet in a minute", kWhite}}},
      {"the boss comes in two minutes", Fixed(0x0293, {Le(3, 1), Le(5, 4), Le(6, 4), Le(0, 2), Le(2, 2), Bytes(4, 0),
                                                       Text("Baphomet", 51)}),
       kNone, false, {{"Baphomet in 0:02", kWhite}, {"Baphomet in 0:02", kWhite}}},
      {"an invitation the invited refused", Fixed(0x00FD, {Text("Ann", 24), Le(1, 1)}), kNone, false,
       {{"Annm2060", 0x0000FF}}},
      {"an invitation the invited took", Fixed(0x02C5, {Text("Ann", 24), Le(2, 4)}), kNone, false,
       {{"Annm2061", 0xFFFF00}}},
      {"an invitation to a member of another party", Fixed(0x02C5, {Text("Ann", 24), Le(8, 4)}), kNone, false,
       {{"Ann is in another party", 0x0000FF}}},
      {"invitation result 6 says nothing", Fixed(0x02C5, {Text("Ann", 24), Le(6, 4)}), kNone, false, {}},
      {"result 3 of 0x0189", Fixed(0x0189, {Le(3, 2)}), kNone, false, {{"m1335", 0xFFFF00}, {"m1335", 0xFFFF00}}},
  };
  CommandToggles& toggles = *client.GameContext().slash->Toggles();
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both switches are written for every case, also when off, so none stays on from the case
    // before.
    toggles.Set(CmdSwitch::kNoTalkMsg, c.hide == kTalk ? 1 : 0);
    toggles.Set(CmdSwitch::kNoTalkMsgWithGuild, c.hide == kGuildToo ? 1 : 0);
    if (c.chatRoom) { ASSERT_NE(windows.MakeWindow(WindowId::ChatRoom), nullptr); }
    // Taken after the room is opened and just before the packet, so that only lines the packet
    // itself adds are compared. Lines of earlier cases lie before the mark.
    const size_t mark = windows.RecentChatLines().size();
    Deliver(c.packet);
    EXPECT_EQ(SaidSince(mark), c.said);
    // Called whether or not this case opened a room. A room left standing would take the lines
    // that later cases expect in the chat window.
    windows.DeleteWindow(WindowId::ChatRoom);
  }
  // The experience setting is kept whatever line it makes.
  EXPECT_EQ(client.State().Party().expSetting, 5u);
}

namespace {

// The rates announcement (both forms) marks the skill list's extra tab seen:
// the changes to the extra list it has not shown count as shown.
TEST_F(ClientChatNoticesTest, TheRatesAnnouncementMarksTheExtraSkillTabSeen) {
  // Both ids are sent with the same body of three 4-byte values, 16 bytes in all with the header.
  for (uint16_t id : {uint16_t(0x08CB), uint16_t(0x097B)}) {
    SCOPED_TRACE(id);
    state::SkillListRecord& lists = client.State().Skills().lists;
    // Set anew for each id: the first packet already brings the seen count to 3, so without this
    // the second would pass even if it did nothing.
    lists.extraChanged = 3;
    lists.extraSeen = 1;
    Deliver(Sized(id, {Le(1000, 4), Le(1000, 4), Le(1000, 4)}));
    // The seen count must rise from 1 to 3 while the change count stays at 3. Checking both rules
    // out a handler that makes them equal by resetting the changes.
    EXPECT_EQ(lists.extraSeen, 3);
    EXPECT_EQ(lists.extraChanged, 3);
  }
}

}  // namespace
