// The game mode's party, guild, friend, chat-room and companion messages and
// the actor menu's codes: the bytes of every request, the list limits, and
// the refusals in front of them.
#include <cstdio>
#include <functional>

#include "GameMsgPlayFixture.h"
#include "mode/game/GameModeMessages.h"

namespace {

using modetest::FakePlay;
using modetest::PlayMsgTest;

// A text field as the journal prints it: the text's bytes, then 0 bytes up to the width.
std::string Field(std::string_view text, size_t width) {
  // Each byte is written with a space in front, so the result joins straight onto a request's
  // text: "Bob" at width 5 gives " 42 6F 62 00 00". Text longer than the width is cut there, and a
  // text that fills the width gets no 0 byte after it.
  std::string out;
  // Room for a space, two digits and the closing 0 byte. The cast to uint8_t below keeps it at two
  // digits: a negative char would otherwise widen to a number of eight digits and be cut.
  char hex[4];
  for (size_t i = 0; i < width; ++i) {
    std::snprintf(hex, sizeof hex, " %02X", i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    out += hex;
  }
  return out;
}

// One request or refusal: setup runs after the loop's reset, then the message is sent and the
// whole journal compared. The journal is a std::string because many rows join it from Field
// pieces. Pointer arguments are stored as bare numbers, so what they point to must outlive the
// table.
struct Row {
  const char* what;
  std::function<void(FakePlay&, CGameMode&)> setup;
  int message;
  intptr_t a1, a2, a3;
  std::string journal;
};

TEST_F(PlayMsgTest, SocialRequestsGoOutWithTheirBytes) {
  CGameMode& m = EnterPlay();
  static const char kBob[] = "Bob";
  const intptr_t bob = Ptr(kBob);
  // The request has 17 bytes, hence the length 11 00: 2 for the id, 2 for the length, 2 for the
  // limit (14 00 is 20), 1 for the public flag, 8 for the password and 2 for the title. The title
  // has no closing 0 byte, so its size follows from the length.
  ui::ChatRoomInfo room{"Hi", "pw", 1, 0, 20, 0};  // title, password, public flag, members, limit, room
  const uint8_t emblem[2] = {0x41, 0x42};
  GuildExpelRecord member{9, 3, 4};
  auto none = [](FakePlay&, CGameMode&) {};
  // Gives the player the guild state that several rows need. Without it the emblem, expel and
  // invite-by-name rows send nothing. The id 9 and the name "Guild" matter too: leaving sends the
  // id, and breaking the guild compares the typed name with this one.
  auto master = [](FakePlay& p, CGameMode&) {
    p.guild.master = true;
    p.guild.guildId = 9;
    p.guild.name = "Guild";
    p.guild.inviteRight = true;
  };
  // Window 28 stands for being inside a chat room. Changing the room without it sends nothing.
  auto chatRoom = [this](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(28); };
  // The player's two ids, low byte first: 2000001 is 0x001E8481 and 150000 is 0x000249F0. Guild
  // invitations, alliance requests and leaving the guild carry both in this order.
  const std::string self = " 81 84 1E 00 F0 49 02 00";  // account 2000001, character 150000
  // Fixed text fields are cut or filled with 0 bytes: the password "secret12345" goes out as the
  // eight bytes of "secret12". Requests of varying size carry their total length after the id, as
  // the emblem's 06 00 for 4 bytes of header and 2 of image. The couple and adoption answers carry
  // 111 and 222 (6F and DE), which are not among the row's arguments.
  const Row rows[] = {
      {"chat room", none, 43, Ptr(&room), 0, 0, "send D5 00 11 00 14 00 01 70 77 00 00 00 00 00 00 48 69\n"},
      {"chat room while recording", [](FakePlay& p, CGameMode&) { p.replayState = 2; }, 43, Ptr(&room), 0, 0,
       "send D5 00 11 00 14 00 01 70 77 00 00 00 00 00 00 48 69\nrecord chat room Hi\n"},
      {"chat room change", chatRoom, 44, Ptr(&room), 0, 0, "send DE 00 11 00 14 00 01 70 77 00 00 00 00 00 00 48 69\n"},
      {"chat room change without the room", none, 44, Ptr(&room), 0, 0, ""},
      {"chat room join", none, 45, 5, Ptr("secret12345"), 0, "send D9 00 05 00 00 00 73 65 63 72 65 74 31 32\n"},
      {"chat room join without password", none, 45, 5, 0, 0, "send D9 00 05 00 00 00" + Field("", 8) + "\n"},
      {"chat room role", none, 46, bob, 1, 0, "send E0 00 01 00 00 00" + Field("Bob", 24) + "\n"},
      {"chat room expel", none, 47, bob, 0, 0, "send E2 00" + Field("Bob", 24) + "\n"},
      {"chat room leave", chatRoom, 48, 0, 0, 0, "send E3 00\n"},
      {"party invite as leader", [](FakePlay& p, CGameMode&) { p.leader = true; }, 59, bob, 0, 0,
       "send C4 02" + Field("Bob", 24) + "\nchat 1 \"Bob#2059\" colour=FFFF00 kind=0\n"},
      {"party answer yes", none, 60, 9, 1, 0, "window 34 made\nsend C7 02 09 00 00 00 01\n"},
      {"party answer no", none, 60, 9, 0, 0, "invitation cleared\nsend C7 02 09 00 00 00 00\n"},
      {"party expel",
       [](FakePlay& p, CGameMode&) {
         // The message gives just the name "Ann". The request also needs an account id, which is
         // found in the party list, so the member must be there; the leader flag is needed as
         // well, as the next row shows.
         p.leader = true;
         MemberInfo ann;
         ann.accountId = 3, ann.charName = "Ann";
         p.party = {ann};
       },
       62, Ptr("Ann"), 0, 0, "send 03 01 03 00 00 00" + Field("Ann", 24) + "\n"},
      {"party expel, not leader", none, 62, Ptr("Ann"), 0, 0, ""},
      {"emblem", master, 102, Ptr(emblem), 2, 0, "send 53 01 06 00 41 42\n"},
      {"emblem, not master", none, 102, Ptr(emblem), 2, 0, ""},
      {"positions",
       [&](FakePlay& p, CGameMode& g) {
         // The guild state comes first, then the pending change. The message has no arguments: the
         // list itself is the input, and one entry of three 4-byte numbers makes 4 + 12 = 16
         // bytes, the length 10 00.
         master(p, g);
         p.positions = {{1, 2, 3}};
       },
       103, 0, 0, 0, "send 55 01 10 00 01 00 00 00 02 00 00 00 03 00 00 00\n"},
      {"titles",
       [&](FakePlay& p, CGameMode& g) {
         // One title takes 40 bytes: its number, the flags, two more numbers and a 24-byte name,
         // so the length is 4 + 40 = 44, or 2C 00. The flags true, false, true go out as 01 01 00
         // 00.
         master(p, g);
         p.titles = {{4, true, false, true, 5, 6, "Boss"}};
       },
       104, 0, 0, 0, "send 61 01 2C 00 04 00 00 00 01 01 00 00 05 00 00 00 06 00 00 00" + Field("Boss", 24) + "\n"},
      {"guild info", none, 105, 0, 0, 0, "send 4D 01\n"},
      {"guild break", master, 106, Ptr("Guild"), 0, 0, "send 5D 01" + Field("Guild", 40) + "\n"},
      {"guild break, wrong name", master, 106, Ptr("Gild"), 0, 0, "message box \"#366\"\n"},
      {"guild page", none, 107, 7, 0, 0, "send 4F 01 07 00 00 00\n"},
      {"guild emblem request", none, 109, 7, 0, 0, "send 57 01 07 00 00 00\n"},
      {"guild leave", master, 110, Ptr("bye"), 0, 0, "send 59 01 09 00 00 00" + self + Field("bye", 40) + "\n"},
      {"guild expel", master, 111, Ptr(&member), Ptr("rude"), 0,
       "send 5B 01 09 00 00 00 03 00 00 00 04 00 00 00" + Field("rude", 40) + "\n"},
      {"guild expel without the right", none, 111, Ptr(&member), Ptr("rude"), 0, ""},
      {"guild make", none, 112, Ptr("Knights"), 0, 0, "send 65 01 F0 49 02 00" + Field("Knights", 24) + "\n"},
      {"guild invite answer", none, 114, 1, 2, 0, "send 6B 01 01 00 00 00 02 00 00 00\n"},
      {"guild invite", [](FakePlay& p, CGameMode&) { p.actors[5].exists = true; }, 115, 5, 0, 0,
       "send 68 01 05 00 00 00" + self + "\n"},
      {"guild invite, a clan member", [](FakePlay& p, CGameMode&) { p.actors[5] = PlayActorFacts{true, 0, 1}; }, 115,
       5, 0, 0, ""},
      {"guild notice", none, 118, 9, Ptr("Sub"), Ptr("Body"),
       "send 6E 01 09 00 00 00" + Field("Sub", 60) + Field("Body", 120) + "\n"},
      {"guild notice with a charset tag", [](FakePlay& p, CGameMode&) { p.charsetTag = "^1"; }, 118, 9,
       Ptr("Sub"), Ptr("Body"), "send 6E 01 09 00 00 00" + Field("^1Sub", 60) + Field("^1Body", 120) + "\n"},
      {"alliance", none, 119, 5, 0, 0, "send 70 01 05 00 00 00" + self + "\n"},
      {"alliance answer", none, 120, 1, 2, 0, "send 72 01 01 00 00 00 02 00 00 00\n"},
      {"hostility", none, 125, 5, 0, 0, "send 80 01 05 00 00 00\n"},
      {"member online notice", none, 140, Ptr("Ann"), 1, 0, "chat 1 \"#485\" colour=FFFF00 kind=4\n"},
      {"pet emotion", none, 148, 22, 0, 0, "send A9 01 16 00 00 00\n"},
      {"pet taming", none, 149, 3, 0, 0, "send 9F 01 03 00 00 00\n"},
      {"pet command", none, 150, 4, 0, 0, "send A1 01 04\n"},
      {"pet feeding with food", none, 150, 1, 0, 1, "send A1 01 01\n"},
      {"pet feeding without food", [](FakePlay& p, CGameMode&) { p.foodCount = 0; }, 150, 1, 0, 1,
       "chat 1 \"#591\" colour=1E1EF5 kind=0\nchat 19 \"#591\" colour=1E1EF5 kind=0\n"},
      {"couple answer", none, 167, 0, 1, 0, "send E3 01 6F 00 00 00 DE 00 00 00 01 00 00 00\n"},
      {"party with options", [](FakePlay& p, CGameMode&) { p.SetPendingPartyName("Crew"); }, 168, 0, 1, 2,
       "send E8 01" + Field("Crew", 24) + " 01 02\n"},
      {"adoption answer", none, 173, 0, 1, 0, "send F7 01 6F 00 00 00 DE 00 00 00 01 00 00 00\n"},
      {"friend answer", none, 175, 1, 2, 3,
       "window 34 made\nwindow 34 message 6 210 1 0\nsend 08 02 01 00 00 00 02 00 00 00 03 00 00 00\n"},
      {"friend remove", none, 177, bob, 0, 0, "send 13 02" + Field("Bob", 24) + "\nchat 1 \"[ Bob ]\" colour=6EFA9B kind=0\n"},
      {"friend request", none, 178, bob, 0, 0, "send 12 02" + Field("Bob", 24) + "\n"},
      {"adoption request", none, 179, 5, 0, 0, "send F9 01 05 00 00 00\n"},
      {"homunculus command", none, 184, 2, 0, 0, "send 2D 02 00 00 02\n"},
      {"mercenary command", none, 186, 1, 0, 0, "send 9F 02 01\n"},
      {"homunculus standby", none, 189, 0, 0, 0, "homunculus standby\n"},
      {"request 190", none, 190, 1, 0, 0, "send 54 02 01\n"},
      {"party options", none, 259, 1, 2, 3, "send D7 07 01 00 00 00 02 03\n"},
      {"party leader change", none, 260, 5, 0, 0, "recruiting stopped\nsend DA 07 05 00 00 00\n"},
      {"mail to a name", none, 268, bob, 0, 0, "send 08 0A" + Field("Bob", 24) + "\n"},
      {"mail to nobody", none, 268, 0, 0, 0, "send 08 0A" + Field("", 24) + "\n"},
      {"guild invite by name", master, 286, bob, 0, 0,
       "send 16 09" + Field("Bob", 24) + "\nchat 1 \"#382\" colour=FFFF00 kind=0\n"},
      {"guild invite by name without a guild", none, 286, bob, 0, 0, ""},
      {"request 287", none, 287, 3, 0, 0, "send 7C 09 03 00\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Rows add rights, members and tags to the same fake, so these are taken away again before the
    // next setup. A charset tag left behind, for instance, would be put in front of later notice
    // texts.
    play.leader = false, play.party.clear(), play.guild = {}, play.actors.clear(), play.charsetTag.clear();
    // One piece of food and replayState 1 are the ordinary case: without food a feeding is
    // refused, and state 2 adds a record line.
    play.foodCount = 1, play.replayState = 1;
    // The clock does not move in this test, so without this reset the second join row would still
    // be waiting for the answer to the first and send nothing.
    m.chatRoomJoinPending = 0;
    journal.facts.openWindows.clear();
    row.setup(play, m);
    Msg(row.message, row.a1, row.a2, row.a3);
    EXPECT_EQ(TakeText(), row.journal);
  }
}

TEST_F(PlayMsgTest, GuildListsStopAtTheirLimit) {
  EnterPlay();
  // The emblem request below is refused to a player who is not the guild master.
  play.guild.master = true;
  // Each title adds 40 bytes to a 4-byte header: 4 + 51 * 40 = 2044, which is FC 07, while 52
  // titles make 2084 and are refused whole, not cut to fit.
  play.titles.assign(51, GuildTitleChange{});
  Msg(104);
  std::vector<std::string> lines = Take();
  ASSERT_EQ(lines.size(), 1u) << "51 titles make 2044 bytes";
  EXPECT_EQ(lines[0].substr(0, 16), "send 61 01 FC 07");
  play.titles.assign(52, GuildTitleChange{});
  Msg(104);
  EXPECT_TRUE(Take().empty()) << "52 titles would reach 2048 bytes";
  EXPECT_TRUE(play.titles.empty()) << "the list is emptied all the same";

  // A position takes 12 bytes: 170 of them make 4 + 2040 = 2044 and go out, 171 make 2056 and do
  // not.
  play.positions.assign(170, GuildPositionChange{});
  Msg(103);
  EXPECT_EQ(Take().size(), 1u);
  play.positions.assign(171, GuildPositionChange{});
  Msg(103);
  EXPECT_TRUE(Take().empty());

  // Sized for the larger of the two calls, so both stay within the buffer. An image of 2044 bytes
  // makes a request of exactly 2048, the length 00 08, and is still sent; one byte more is
  // refused.
  std::vector<uint8_t> emblem(2045, 0x55);
  Msg(102, Ptr(emblem.data()), 2044);
  lines = Take();
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 16), "send 53 01 00 08");
  Msg(102, Ptr(emblem.data()), 2045);
  EXPECT_TRUE(Take().empty());
}

TEST_F(PlayMsgTest, NamesAndPartiesAreRefusedWithTheirTexts) {
  CGameMode& m = EnterPlay();
  // As long as the 24-byte name field itself, which would leave no room for a closing 0 byte.
  const std::string long24(24, 'a');
  // The two bytes A1 A1 are the full-width space. A hex escape takes in as many hex digits as
  // follow it, and it ends here because N is not one; a name beginning with A to F would be read
  // as part of the escape.
  const std::string fullWidth = "\xA1\xA1Name", trailing = "Name\xA1\xA1";
  // Refusals come in three forms: a chat line, a message box, or silence for a player already in a
  // party. The accepted party names send nothing yet: message 58 closes window 53 and makes it
  // anew, message 285 closes window 207, and the name is kept for message 168, which sends it with
  // the options.
  const Row rows[] = {
      {"invite, 24 bytes", [](FakePlay&, CGameMode&) {}, 59, Ptr(long24.c_str()), 0, 0, "message box \"#531\"\n"},
      {"mail, 24 bytes", [](FakePlay&, CGameMode&) {}, 268, Ptr(long24.c_str()), 0, 0, "message box \"#531\"\n"},
      {"party on a map without parties", [](FakePlay& p, CGameMode&) { p.noParty = true; }, 58, Ptr("Crew"), 0, 0,
       "chat 1 \"#1387\" colour=6E96FF kind=0\n"},
      {"party while in one", [](FakePlay& p, CGameMode&) { p.party.resize(1); }, 58, Ptr("Crew"), 0, 0, ""},
      {"party name with #", [](FakePlay&, CGameMode&) {}, 58, Ptr("Cr#w"), 0, 0, "message box \"#2839\"\n"},
      {"party name of 24 bytes", [](FakePlay&, CGameMode&) {}, 58, Ptr(long24.c_str()), 0, 0,
       "message box \"#531\"\n"},
      {"party", [this](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(53); }, 58, Ptr("Crew"), 0, 0,
       "window 53 closed\nwindow 53 made\n"},
      {"party, second path", [this](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(207); }, 285,
       Ptr("Crew2"), 0, 0, "window 207 closed\n"},
      {"guild name with a space", [](FakePlay&, CGameMode&) {}, 112, Ptr("Iron Hand"), 0, 0,
       "chat 1 \"#2427\" colour=6E96FF kind=0\n"},
      {"guild name after a full-width space", [](FakePlay&, CGameMode&) {}, 112, Ptr(fullWidth.c_str()), 0, 0,
       "chat 1 \"#2427\" colour=6E96FF kind=0\n"},
      {"guild name before a full-width space", [](FakePlay&, CGameMode&) {}, 112, Ptr(trailing.c_str()), 0, 0,
       "chat 1 \"#2427\" colour=6E96FF kind=0\n"},
      {"guild name with a forbidden word", [](FakePlay&, CGameMode&) {}, 112, Ptr("badword"), 0, 0,
       "chat 1 \"#3335\" colour=6E96FF kind=0\n"},
      {"guild name with # on service 12", [](FakePlay& p, CGameMode&) { p.serviceType = 12; }, 112, Ptr("G#"), 0, 0,
       "message box \"#1124\"\n"},
      {"guild name of 24 bytes", [](FakePlay&, CGameMode&) {}, 112, Ptr(long24.c_str()), 0, 0,
       "message box \"#531\"\n"},
      {"guild while in a clan", [](FakePlay& p, CGameMode&) { p.clanFlag = 1; }, 112, Ptr("Knights"), 0, 0,
       "chat 1 \"#2605\" colour=6E96FF kind=0\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Puts back what the setups change. Left set, noParty or a party member would refuse the later
    // party names, and clanFlag would refuse a guild name whatever its text.
    play.noParty = false, play.party.clear(), play.serviceType = 0, play.clanFlag = 0;
    journal.facts.openWindows.clear();
    row.setup(play, m);
    Msg(row.message, row.a1, row.a2, row.a3);
    EXPECT_EQ(TakeText(), row.journal);
  }
  // Message 285 gave the last accepted party name, and it replaced the "Crew" kept by message 58.
  // The guild names tried after it left it alone.
  EXPECT_EQ(play.PendingPartyName(), "Crew2");
  // The entry "NO MSG" counts as a missing text, so the built-in English sentence is shown in its
  // place.
  journal.facts.messages[2427] = "NO MSG";
  Msg(112, Ptr("a b"));
  EXPECT_EQ(TakeText(), "chat 1 \"Can NOT use space in Guild Name !!\" colour=6E96FF kind=0\n");
}

TEST_F(PlayMsgTest, LeavingThePartyHandsTheLeadToAMemberOnTheSameMap) {
  CGameMode& m = EnterPlay();
  // Builds a party member from the three values the choice of a new leader looks at. State 0 is
  // online and 1 is offline.
  auto member = [](uint32_t id, const char* map, int state) {
    MemberInfo info;
    info.accountId = id, info.mapName = map, info.state = state;
    return info;
  };
  // Carries the player's own account id, so it must not be taken for another member: a leader
  // whose party holds just this entry counts as alone.
  const MemberInfo self = member(2000001, "field.rsw", 0);
  // In the second row member 4 is on another map and member 6 is offline, so member 5 gets the
  // lead, and that request goes out before the one for leaving. If the others are online but
  // elsewhere, the leader stays. If all others are offline, a question is asked first, and
  // declining sends nothing. The memorial dungeon adds a warning but does not stop the leaving.
  const struct {
    const char* what;
    bool leader;
    std::vector<MemberInfo> party;
    bool confirms;
    int dungeon;
    std::string journal;
  } rows[] = {
      {"a member", false, {self, member(5, "field.rsw", 0)}, true, 0, "send 00 01\n"},
      {"leader, a member here",
       true,
       {self, member(4, "other.rsw", 0), member(6, "field.rsw", 1), member(5, "field.rsw", 0)},
       true,
       0,
       "recruiting stopped\nsend DA 07 05 00 00 00\nsend 00 01\n"},
      {"leader, the only online member elsewhere",
       true,
       {self, member(4, "other.rsw", 0), member(6, "field.rsw", 1)},
       true,
       0,
       "chat 1 \"#3273\" colour=0000FF kind=0\n"},
      {"leader, every other member offline, declined", true, {self, member(6, "field.rsw", 1)}, false, 0,
       "confirm #3257\n"},
      {"leader, every other member offline", true, {self, member(6, "field.rsw", 1)}, true, 0,
       "confirm #3257\nsend 00 01\n"},
      {"leader alone", true, {self}, true, 0, "recruiting stopped\nsend 00 01\n"},
      {"in a memorial dungeon", false, {self}, true, 2, "chat 1 \"#3027\" colour=0000FF kind=0\nsend 00 01\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // All four values are set for each row, so no answer or dungeon state carries over from the
    // one before.
    play.leader = row.leader, play.party = row.party, play.confirms = row.confirms, play.dungeonState = row.dungeon;
    Msg(61);
    EXPECT_EQ(TakeText(), row.journal);
  }
  play.leader = false, play.dungeonState = 0;
  // With this set and window 208 open, leaving closes that window before the request goes out.
  play.partyWindow = true;
  journal.facts.openWindows.insert(208);
  Msg(61);
  EXPECT_EQ(TakeText(), "window 208 closed\nsend 00 01\n");
  (void)m;
}

TEST_F(PlayMsgTest, PetEmotionsNeedIntimacyForTheirLowKinds) {
  EnterPlay();
  // At intimacy 890 emotion 21 is refused and 22 is sent; at 900 emotion 21 is sent too. Special
  // access lets emotion 20 through at 890. It does not help a negative number, which is refused
  // even at 999, and emotion 30 is refused at the same 890 that is enough for 22.
  const struct {
    intptr_t emotion;
    int intimacy;
    bool access;
    bool sent;
  } rows[] = {{21, 890, false, false}, {22, 890, false, true}, {30, 890, false, false}, {21, 900, false, true},
              {20, 890, true, true},   {-1, 999, true, false}};
  for (const auto& row : rows) {
    play.intimacy = row.intimacy, play.specialAccess = row.access;
    Msg(148, row.emotion);
    // Counting the entries is enough here; the bytes of the request are checked in the table of
    // social requests.
    EXPECT_EQ(Take().size(), row.sent ? 1u : 0u) << row.emotion << " " << row.intimacy;
  }
}

TEST_F(PlayMsgTest, ChatRoomJoinsWaitASecondForTheirAnswer) {
  CGameMode& m = EnterPlay();
  // The first join goes out and starts the wait; the second comes at the same moment and is
  // dropped, not kept for later.
  Msg(45, 1);
  Msg(45, 2);
  EXPECT_EQ(Take().size(), 1u);
  clock.Advance(999);
  Msg(45, 3);
  EXPECT_TRUE(Take().empty());
  // This makes exactly 1000 ms since the first join, and that is enough. The try at 999 ms did not
  // start the wait again, or this one would fail as well.
  clock.Advance(1);
  Msg(45, 4);
  EXPECT_EQ(TakeText(), "send D9 00 04 00 00 00" + Field("", 8) + "\n");
  // Ends the wait by hand, so the open chat room is what refuses the next join.
  m.chatRoomJoinPending = 0;
  journal.facts.openWindows.insert(28);
  Msg(45, 5);
  EXPECT_TRUE(Take().empty()) << "not from inside a chat room";
}

TEST_F(PlayMsgTest, MarksAndCellsKeepTheirTables) {
  CGameMode& m = EnterPlay();
  MemberInfo ann;
  // The mark for account 3 takes its colour from this party entry, so the member must be in the
  // list before the mark is placed.
  ann.accountId = 3, ann.color = 0xFF102030;
  play.party = {ann};
  Msg(63, 3, 10, 20);
  // Account 4 is not in the party list. Its mark is the one left when message 64 takes away mark
  // 3, which shows that 64 does not empty the table as message 65 does.
  Msg(63, 4, 1, 2);
  // Guild marks have a table and a fixed colour of their own, and message 172 empties it.
  Msg(170, 8, 5, 6);
  // Stops the test if the mark is absent: the square brackets below would otherwise add an empty
  // entry and hide the cause.
  ASSERT_EQ(m.ops.partyMarks.count(3), 1u);
  EXPECT_EQ(m.ops.partyMarks[3].colour, 0xFF102030u);
  EXPECT_EQ(m.ops.partyMarks[3].x, 10);
  EXPECT_EQ(m.ops.guildMarks[8].colour, 0xFFFFA6D2u);
  Msg(64, 3);
  EXPECT_EQ(m.ops.partyMarks.size(), 1u);
  Msg(65);
  Msg(172);
  EXPECT_TRUE(m.ops.partyMarks.empty());
  EXPECT_TRUE(m.ops.guildMarks.empty());
  // Stores a cell under the actor's id; message 13 takes the same id out again.
  Msg(12, 77, 4, 5);
  EXPECT_EQ(m.actorCellTable[77], std::make_pair(4, 5));
  Msg(13, 77);
  EXPECT_TRUE(m.actorCellTable.empty());
  // Here the menu has just a name to go by, and the two codes it gets, 11 and 21, are the ones
  // that act on the stored name in the menu test below.
  Msg(101, Ptr("Zed"));
  EXPECT_EQ(m.menuTargetName, "Zed");
  EXPECT_EQ(m.menuCodes, (std::vector<int32_t>{11, 21}));
}

TEST_F(PlayMsgTest, MenuChoicesRunTheirCodes) {
  CGameMode& m = EnterPlay();
  const std::string close = "window 18 closed\n";
  auto none = [](FakePlay&, CGameMode&) {};
  // An actor that is a character with number 77, which the whisper window and the clipboard show
  // as CC77.
  PlayActorFacts pc{true};
  pc.isCharacter = true, pc.charNumber = 77;
  // Most codes act on the target id 5, whose name reads Name5, while 11 and 21 use the stored name
  // Zed. Codes 12 and 13 send the same request with a last byte of 0 or 1. Code 29 meets the mail
  // test before its question and the test of window 31 after it. Code 33 makes window 88, or
  // closes it if it is open.
  const struct {
    int code;
    std::function<void(FakePlay&, CGameMode&)> setup;
    std::string journal;
  } rows[] = {
      {4, [](FakePlay&, CGameMode& g) { g.npcDialogOpen = 1; }, "chat 1 \"#1923\" colour=FFFFFF kind=0\n"},
      {5, none, "send C4 02" + Field("Name5", 24) + "\n"},
      {10, none, "friend request Name5\n"},
      {11, none, "whisper saved Zed\n"},
      {12, none, "send CF 00 4E 61 6D 65 35 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
      {13, none, "send CF 00 4E 61 6D 65 35 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01\n"},
      {20, none, "whisper window Name5 [] []\n"},
      {20, [&](FakePlay& p, CGameMode&) { p.actors[5] = pc, p.guildMemberAccount = 5; },
       "whisper window Name5 [GuildMember] [CC77]\n"},
      {20, [this](FakePlay&, CGameMode&) { journal.facts.friends.insert("Name5"); }, "whisper window Name5 [#102] []\n"},
      {21, none, "friend request Zed\n"},
      {22, [](FakePlay& p, CGameMode&) { p.actors[5].exists = true; },
       "send 68 01 05 00 00 00 81 84 1E 00 F0 49 02 00\n"},
      {23, none, ""},
      {23, [](FakePlay& p, CGameMode&) { p.yellow = true; }, "count window 151 #389\n"},
      {24, [](FakePlay& p, CGameMode&) { p.admin = true; }, "count window 152 #390\n"},
      {25, none, "send 70 01 05 00 00 00 81 84 1E 00 F0 49 02 00\n"},
      {26, none, "send 80 01 05 00 00 00\n"},
      {28, none, "send CC 00 05 00 00 00\n"},
      {29, none, "confirm #601\nsend A1 01 01\n"},
      {29, [](FakePlay& p, CGameMode&) { p.mailCompose = true; }, "chat 1 \"#2985\" colour=0000FF kind=0\n"},
      {29, [this](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(31); },
       "confirm #601\nchat 1 \"#3550\" colour=0000FF kind=0\n"},
      {30, none, "send A1 01 02\n"},
      {33, none, "send A1 01 00\nwindow 88 made\n"},
      {33, [this](FakePlay&, CGameMode&) { journal.facts.openWindows.insert(88); }, "send A1 01 00\nwindow 88 closed\n"},
      {34, none, "chat input Iris : 5 (GID)\n"},
      {35, none, "window 103 made\nwindow 103 message 34 5 0 0\n"},
      {36, none, "send F9 01 05 00 00 00\n"},
      {37, none, "send 2D 02 00 00 00\nwindow 113 made\n"},
      {38, none, "confirm #601\nsend 2D 02 00 00 01\n"},
      {39, none, "homunculus standby\n"},
      {40, none, "send 9F 02 01\nwindow 125 made\n"},
      {41, none, "mercenary standby\n"},
      {42, none, "send D6 02 05 00 00 00\n"},
      {44, none, ""},
      {44, [](FakePlay& p, CGameMode&) { p.admin = true; }, "send F5 07 05 00 00 00\n"},
      {57, [&](FakePlay& p, CGameMode&) { p.actors[5] = pc; },
       "clipboard CC77\nchat window up\nchat 1 \"C-Code copied to clipboard\" colour=64FFFF kind=0\n"},
      {57, none, ""},
      {58, none, "send 08 0A" + Field("Name5", 24) + "\n"},
      {65, none, "send F9 0A 05 00 00 00\n"},
      {3, none, ""},
      {43, none, ""},
      {66, none, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.code);
    play.actors.clear(), play.guildMemberAccount = 0, play.yellow = play.admin = play.mailCompose = false;
    journal.facts.friends.clear();
    // Choosing an entry closes the menu, window 18, so it is opened again for each row. This also
    // removes windows that an earlier setup added.
    journal.facts.openWindows = {18};
    m.npcDialogOpen = 0;
    // The index in message 24 counts from 0, so the 1 sent below picks row.code and not the first
    // entry.
    m.menuCodes = {1, row.code};
    // The id and the name belong to different people on purpose of the check: the journal then
    // shows which of the two a code used.
    m.menuTargetId = 5;
    m.menuTargetName = "Zed";
    row.setup(play, m);
    Msg(24, 1);
    EXPECT_EQ(TakeText(), close + row.journal);
  }
  journal.facts.openWindows = {18};
  // The list still has two entries, at 0 and 1, so index 2 is the first one past its end.
  Msg(24, 2);
  EXPECT_EQ(TakeText(), close) << "an index past the codes only closes the menu";
  journal.facts.openWindows = {18, 33};
  Msg(24, 1);
  EXPECT_EQ(TakeText(), close) << "nothing while the item store is open";
}

// Every message of the chat and social letters goes to a group of the router
// (none is left to the letter table's answer of 0), and no group adds one twice.
TEST_F(PlayMsgTest, ChatAndSocialMessagesAreAllRouted) {
  CGameMode& m = EnterPlay();
  // An empty result means that registering the groups found nothing to report, such as a message
  // added twice.
  EXPECT_TRUE(m.Messages().Check().empty());
  int routed = 0;
  for (int number = 1; number <= 329; ++number) {
    const GameMsgGroup group = GameMsgGroupOf(number);
    // Numbers of other groups are passed over without a check, so a message moved out of these two
    // groups would go unnoticed in the loop; the total of 70 at the end catches that.
    if (group != GameMsgGroup::kChat && group != GameMsgGroup::kSocial) continue;
    const std::optional<GameModeMsg> id = ToGameModeMsg(number);
    // Must stop the test, because reading an empty optional on the next line would be undefined.
    ASSERT_TRUE(id.has_value()) << number;
    EXPECT_TRUE(m.Messages().Handles(*id)) << number;
    ++routed;
  }
  EXPECT_EQ(routed, 12 + 58);
}

}  // namespace
