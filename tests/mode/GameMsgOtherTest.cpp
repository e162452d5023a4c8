// The game mode's connection, NPC, replay and remaining messages: the bytes
// of every request, the gates (status requests, dead, timers on the fake
// clock, admin lists) and the state they leave.
#include <cstdio>

#include "GameMsgPlayFixture.h"
#include "TempDir.h"
#include "3dlib/null/RendererNull.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameModeActorPorts.h"
#include "state/ClientState.h"
#include "world/view/View.h"
#include "platform/FileSystem.h"
#include "ui/core/UIWindow.h"
#include "fakes/mode/game/GameRequestPortsFakes.h"
#include "fakes/state/FakeClientState.h"

namespace {

using modetest::PlayMsgTest;

// Gives a fixed-width packet field as hex: shorter text is filled with zeros, longer text is cut.
// Field("Bob", 5) is " 42 6F 62 00 00"; the leading space lets it be appended straight to a row's
// literal.
std::string Field(std::string_view text, size_t width) {
  std::string out;
  // Holds a space, two digits and the terminating zero. The cast to uint8_t below keeps a char
  // above 7F from becoming a negative int, which would print as more than two digits.
  char hex[4];
  for (size_t i = 0; i < width; ++i) {
    std::snprintf(hex, sizeof hex, " %02X", i < text.size() ? static_cast<uint8_t>(text[i]) : 0);
    out += hex;
  }
  return out;
}

// Runs the rows one after another on one mode, so state that a message leaves is still there for
// the next row. A new row that opens a gate or a window can therefore change the results of the
// rows below it.
TEST_F(PlayMsgTest, RemainingRequestsGoOutWithTheirBytes) {
  CGameMode& m = EnterPlay();
  m.menuTargetId = 0;
  const uint8_t raw24[24] = {1, 2, 3, 0, 5};
  // The five bytes given above and 19 zeros make up the 24 that the packet carries, without a
  // length or a terminator.
  const std::string raw = " 01 02 03 00 05" + Field("", 19);
  // Message 42 gets the address of three argument strings, and unused ones are empty.
  const std::string slashArgs[3] = {"Bob", "", ""};
  const struct {
    int message;
    // Numbers, or addresses made with Ptr(). Narrow packet fields keep the low bytes: 0x12345 in
    // message 195 goes out as 45 23, and the journal shows the same 0x2345 as 9029. Some texts are
    // turned into numbers, so "1234" in message 155 becomes D2 04 00 00 and "-2" in message 157
    // becomes FE FF FF FF.
    intptr_t a1, a2, a3;
    // The whole journal text of the message, packets included, in the order it was written. An
    // empty text demands that nothing happens, as for message 315 with 0 or message 91 without a
    // text.
    std::string journal;
  } rows[] = {
      {14, 5, 0, 0, "send CC 00 05 00 00 00\n"},
      {15, 0, 0, 0, "send CE 00\n"},
      {22, 50, 0, 0, "send B9 00 32 00 00 00\n"},
      {23, 2, 50, 0, "send B8 00 32 00 00 00 02\n"},
      {25, 1, 0, 0, "send B2 00 01\n"},
      {32, 0, 0, 0, "send C1 00\n"},
      // The chat command of message 42 runs: /ex blocks whispers from a name.
      {42, 18, Ptr(slashArgs), 0, "send CF 00 42 6F 62 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00\n"},
      {73, 0, 0, 0, "send 18 01\n"},
      {74, Ptr("prontera.gat_long_name"), 27, 0, "send 1B 01 1B 00" + Field("prontera.gat_lon", 16) + "\n"},
      {75, 0, 0, 0, "send 1D 01\n"},
      {80, 3, 0, 0, "send 35 0B 03\n"},
      {88, 0, 0, 0, "send 8A 01 00 00\n"},
      {89, 50, 0, 0, "send 46 01 32 00 00 00\n"},
      {90, 0, 0, 0, "music toggled\n"},
      {91, Ptr("hello"), 0, 0, "send CE 09" + Field("hello", 100) + "\n"},
      {91, 0, 0, 0, ""},
      {92, Ptr("izlude"), 10, 20, "send 40 01" + Field("izlude", 16) + " 0A 00 14 00\n"},
      {96, 7, 0, 0, "send 02 01 07 00 00 00\n"},
      {99, 50, 1, 0, ""},
      {123, 501, 0, 0, "send 7A 01 F5 01\n"},
      {124, 1, 2, 0, "send 7C 01 02 00 01 00\n"},
      {127, 1, 2, 0, "send 83 01 01 00 00 00 02 00 00 00\n"},
      {128, 0, 0, 0, "send 8A 01 00 00\n"},
      {141, 0, 0, 0, "login value 0\nto login 3\n"},
      {142, 1, 0, 0, "first skill entry reset\nsend 97 01 01 00\n"},
      {142, 2, 0, 0, "send 97 01 00 00\n"},
      {143, 1, 2, 9, "send 98 01 01 00 02 00 01 00\n"},
      {144, 7, 0, 0, "send 9D 01 07 00 00 00\n"},
      {145, Ptr("abcdefghijklmnopqrstuvwxyz"), 0, 0, "send A5 01" + Field("abcdefghijklmnopqrstuvw", 24) + "\n"},
      {146, 7, 0, 0, "send A7 01 07 00\n"},
      {147, 7, 0, 0, "send A8 01 07 00\n"},
      {153, 7, 0, 0, "send AE 01 07 00 00 00\n"},
      {155, Ptr("1234"), 0, 0, "send 43 08 D2 04 00 00\n"},
      {156, Ptr("Bob"), 0, 0, "send BB 01" + Field("Bob", 24) + "\n"},
      {157, Ptr("-2"), 0, 0, "send 42 08 FE FF FF FF\n"},
      {158, Ptr("Bob"), 0, 0, "send BD 01" + Field("Bob", 24) + "\n"},
      {161, 0, 0, 0, "send C0 01\n"},
      {163, 7, 0, 0, "send CE 01 07 00 00 00\n"},
      {164, 0, Ptr("yes"), 0, "send D5 01 0B 00 00 00 00 00 79 65 73\n"},
      {169, 0, 0, 0, "send E7 01\n"},
      {174, Ptr(raw24), 0, 0, "send 66 0B" + raw + "\n"},
      {174, -1, 0, 0, "send 66 0B FF FF" + Field("", 22) + "\n"},
      {176, 1, 2, 0, "send 03 02 01 00 00 00 02 00 00 00\n"},
      {182, 7, 0, 0, "send 22 02 07 00 00 00\n"},
      {185, Ptr("Bob"), 0, 0, "send 31 02" + Field("Bob", 24) + "\n"},
      {191, 0, 0, 0, "send 3F 02\n"},
      {194, -5, 2, 0, "send EA 09 02 FB FF FF FF FF FF FF FF\n"},
      {195, 1, 0x12345, 0, "send 04 0A 01 00 45 23\nrequest value 195 9029\n"},
      {196, 300, 1, 0, "send F5 09 01 2C 01 00 00 00 00 00 00\n"},
      // A mail id past 32 bits is read and deleted whole.
      {194, 0x1'0000'0005, 0, 0, "send EA 09 00 05 00 00 00 01 00 00 00\n"},
      {196, 0x1'0000'0005, 0, 0, "send F5 09 00 05 00 00 00 01 00 00 00\n"},
      {197, 7, Ptr(raw24), 0, "send 73 02 07 00 00 00" + raw + "\n"},
      {198, 7, 0, 0, "send 44 02 07 00 00 00\n"},
      {207, 1, 2, 0, "send 5B 02 02 00 01 00 00 00\n"},
      {246, 0, 0, 0, "send 79 02\n"},
      {250, 0, 0, 0, "send 92 02\n"},
      {253, 7, 0, 0, "send D8 02 00 00 00 00 07 00 00 00\n"},
      {256, 1, 2, 0, "send 43 04 02 00 00 00 01 00\n"},
      {261, 0, 0, 0, "window 168 made\n"},
      {269, 0, 0, 0, "window 169 made\n"},
      {270, 0, 0, 0, "send 15 08\n"},
      {282, 7, 0, 0, "send B5 08 07 00 00 00\n"},
      {291, 0, 0, 0, "send D4 09\n"},
      {292, 0, 0, 0, "send D8 09\n"},
      {306, 0, 0, 0, "send CF 02 03 00 00 00\n"},
      {307, Ptr("izlude"), 0, 0, "music of izlude\n"},
      {309, 0, 0, 0, "send 12 0B\n"},
      {310, 0, 0, 0, "send 14 0B\n"},
      {311, 0, 0, 0, "send 16 0B\n"},
      {312, 0, 0, 0, "send 19 0B\n"},
      {315, 2, 0, 0, "send 28 0B 02\n"},
      {315, 0, 0, 0, ""},
      {316, 2, 0, 0, "send 2C 0B 02\n"},
      {318, 0, 0, 0, "send 4F 0B\n"},
      {319, 0, 0, 0, "send 51 0B\n"},
      {322, 0, 0, 0, "send 58 0B\n"},
      {326, 4, 0, 0, "first skill entry reset\nsend B1 0B 04\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.message);
    Msg(row.message, row.a1, row.a2, row.a3);
    // Compares for equality, so an extra line fails the row as well as a missing one.
    EXPECT_EQ(TakeText(), row.journal);
  }
}

TEST_F(PlayMsgTest, ClickStateSetsTheAttackFlagAndClearingItLetsGoOfTheKeptActors) {
  CGameMode& m = EnterPlay();
  // Two different ids, so that a mix-up of the pressed and the hovered actor would show.
  m.input.pressedActorId = 7, m.input.hoverPlayerId = 8;
  Msg(26, 1);
  EXPECT_EQ(m.field2, 1);
  // Setting the flag must leave both actors alone; clearing it below resets them to 0. Neither
  // direction sends a packet.
  EXPECT_EQ(m.input.pressedActorId, 7u);
  EXPECT_EQ(m.input.hoverPlayerId, 8u);
  Msg(26, 0);
  EXPECT_EQ(m.field2, 0);
  EXPECT_EQ(m.input.pressedActorId, 0u);
  EXPECT_EQ(m.input.hoverPlayerId, 0u);
  EXPECT_EQ(TakeText(), "");
}

TEST_F(PlayMsgTest, StatusRequestsWaitForTheirAnswerAndNotWhileDead) {
  CGameMode& m = EnterPlay();
  const struct {
    int message;
    intptr_t a1, a2;
    std::string sent;
  } requests[] = {{29, 0, 0, "send BA 00\n"}, {30, 13, 1, "send BB 00 0D 00 01\n"}, {314, 1, 2, "send 24 0B 01 00 02 00\n"}};
  for (const auto& r : requests) {
    SCOPED_TRACE(r.message);
    // Starts from a clean state, because the request before may have left its mark and the block
    // is still set.
    m.statusRequestPending = 0, m.requestsBlocked = 0;
    Msg(r.message, r.a1, r.a2);
    // The same request again, with no answer in between, must add no second packet.
    Msg(r.message, r.a1, r.a2);
    EXPECT_EQ(TakeText(), r.sent) << "one waits for its answer";
    // The waiting mark is cleared here, so the silence that follows can come from the block alone.
    m.statusRequestPending = 0, m.requestsBlocked = 1;
    Msg(r.message, r.a1, r.a2);
    EXPECT_EQ(TakeText(), "");
    // A stat request sets its waiting mark only when it is sent: a raise
    // tried while dead would otherwise block every later raise. The points
    // request (29) keeps its mark as the status window does not wait on it.
    EXPECT_EQ(m.statusRequestPending, r.message == 29 ? 1 : 0);
  }
  // Alive again, the next raise goes out at once.
  m.requestsBlocked = 0;
  // Clearing the block is enough here, since the last request of the loop left no waiting mark
  // behind.
  Msg(30, 14, 1);
  EXPECT_EQ(TakeText(), "send BB 00 0E 00 01\n");
}

TEST_F(PlayMsgTest, ConnectionLossAndNpcContacts) {
  CGameMode& m = EnterPlay();
  // With this answer the message box ends the matter. Another answer, 0 below, also writes a login
  // value and goes to the login mode.
  journal.boxAnswer = 264;
  Msg(1);
  EXPECT_EQ(TakeText(), "disconnect\nmessage box \"#2\"\n") << "the player stays when the box answers 264";
  // Set even though the player stays.
  EXPECT_EQ(m.leavingMap, 1);
  journal.boxAnswer = 0;
  Msg(1);
  EXPECT_EQ(TakeText(), "disconnect\nmessage box \"#2\"\nlogin value 0\nto login 3\n");

  // Reset because the connection loss above left it at 1, and the warp contact below is told apart
  // by this flag.
  m.leavingMap = 0;
  // The player actor is told of a contact before the packet goes out, but the world may have no
  // player here, so the expected line depends on it.
  const std::string actor = m.World()->player ? "player actor message 8\n" : "";
  // The first number goes out as the id, 50 as 32 00 00 00, and the last as the closing byte 01.
  // The middle one does not appear in the packet.
  NpcContactRecord npc{50, 100, 1};
  Msg(10, Ptr(&npc));
  EXPECT_EQ(TakeText(), actor + "send 90 00 32 00 00 00 01\n");
  EXPECT_EQ(m.leavingMap, 0);
  // A warp contact marks the map as being left, and that mark keeps the repeated contact below
  // from sending a second packet.
  NpcContactRecord warp{51, 45, 0};
  Msg(10, Ptr(&warp));
  EXPECT_EQ(TakeText(), actor + "send 90 00 33 00 00 00 00\n");
  EXPECT_EQ(m.leavingMap, 1);
  Msg(10, Ptr(&warp));
  EXPECT_EQ(TakeText(), actor) << "the second warp contact sends nothing";

  m.npcDialogOpen = 1;
  // Window 99 does not belong to the dialog and has to survive. The expected text also fixes the
  // order: window 17 gets message 166 while it is still open, and packet 0146 with the value 0
  // goes out before window 25 closes.
  journal.facts.openWindows = {16, 17, 25, 43, 342, 99};
  Msg(40);
  EXPECT_EQ(TakeText(),
            "window 17 message 166 0 0 0\nwindow 17 closed\nwindow 16 closed\nsend 46 01 00 00 00 00\n"
            "window 25 closed\nwindow 43 closed\nwindow 342 closed\nillustration updated\n");
  EXPECT_EQ(m.npcDialogOpen, 0);
  EXPECT_EQ(journal.facts.openWindows, (std::set<int>{99}));
  // Closing the dialog also resets the illustration: value -1 and a name that consists of the
  // extension alone.
  EXPECT_EQ(m.illustrationValue, -1);
  EXPECT_EQ(m.illustrationName, ".bmp");
  m.npcDialogOpen = 1;
  // Message 245 closes windows 43 and 12 and, unlike message 40, sends no packet. Window 50 gets
  // no line in the journal.
  journal.facts.openWindows = {43, 12, 50};
  Msg(245);
  EXPECT_EQ(TakeText(), "window 43 closed\nwindow 12 closed\n");
  EXPECT_EQ(m.npcDialogOpen, 0);
}

TEST_F(PlayMsgTest, IllustrationNamesAreLowerCasedBitmaps) {
  CGameMode& m = EnterPlay();
  // The name is lower-cased, and ".bmp" is added when it has no extension, so "Pic.PNG" stays a
  // png. In the last row 41 is the letter A on its own; lowering it to 61 would turn the pair B0
  // 41 into a different character.
  const struct {
    const char* name;
    const char* kept;
  } rows[] = {{"Kafra_01", "kafra_01.bmp"}, {"Pic.PNG", "pic.png"}, {"A.Bmp", "a.bmp"},
              {"\xB0\x41Z", "\xB0\x41z.bmp"}};  // the second byte of a double-byte character stays
  for (const auto& row : rows) {
    Msg(100, Ptr(row.name), 3);
    EXPECT_EQ(m.illustrationName, row.kept);
    EXPECT_EQ(m.illustrationValue, 3);
  }
}

TEST_F(PlayMsgTest, TimedAndListedRequests) {
  EnterPlay();
  // Gives text 3230 a short wording, so that the seconds stand out in the expected chat lines.
  journal.facts.messages[3230] = " s";
  Msg(320);
  EXPECT_EQ(TakeText(), "send 4C 0B\n");
  // The gate lasts 5 s and rounds the rest up: after 1500 ms, 3500 are left and the line says 4.
  // After 4999 ms a single millisecond still counts as 1, and at 5000 the request goes out. The
  // refused tries do not restart the time.
  clock.Advance(1500);
  Msg(320);
  EXPECT_EQ(TakeText(), "chat 1 \"4 s\" colour=C8FF00 kind=0\n");
  clock.Advance(3499);
  Msg(320);
  EXPECT_EQ(TakeText(), "chat 1 \"1 s\" colour=C8FF00 kind=0\n");
  clock.Advance(1);
  Msg(320);
  EXPECT_EQ(TakeText(), "send 4C 0B\n");

  // The limits of the name: 23 bytes and a zero fill the 24-byte field, while 24 bytes would leave
  // no room for the zero.
  const std::string n23(23, 'n'), n24(24, 'n');
  Msg(317, Ptr(n23.c_str()));
  EXPECT_EQ(TakeText(), "") << "only for the admin lists";
  // Puts the player on an admin list. The same 23-byte name that was refused just before is sent
  // below.
  play.yellow = true;
  Msg(317, Ptr(n24.c_str()));
  Msg(317, Ptr(""));
  EXPECT_EQ(TakeText(), "") << "names of 1 to 23 bytes";
  Msg(317, Ptr(n23.c_str()));
  EXPECT_EQ(TakeText(), "send 34 0B" + Field("Hero", 24) + Field(n23, 24) + "\n");

  journal.facts.openWindows.insert(302);
  Msg(195, 1, 2);
  EXPECT_EQ(TakeText(), "") << "item work windows open";
  // Message 32 sent C1 00 in the table of requests; with this service type nothing is expected.
  play.serviceType = 8;
  Msg(32);
  EXPECT_EQ(TakeText(), "");
}

// The text after the 8 bytes of head is limited to 361 bytes and goes out without a terminating
// zero. At the full length the packet's size field is 361 + 8 = 369, or 0x171, written 71 01.
TEST_F(PlayMsgTest, NpcInputTextsAreCutAtTheirBuffer) {
  CGameMode& m = EnterPlay();
  const std::string t361(361, 'x'), t400(400, 'y');
  Msg(164, 0, Ptr(t361.c_str()));
  std::vector<std::string> lines = Take();
  // Guards the access to the first line below.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].substr(0, 17), "send D5 01 71 01 ") << "361 bytes + 8";
  EXPECT_TRUE(m.SendNpcInputText(0, t400.c_str(), nullptr));
  lines = Take();
  ASSERT_EQ(lines.size(), 1u);
  // Each byte takes three characters, a space and two digits. The size therefore proves that the
  // 400 bytes were cut to 361, without comparing the text.
  EXPECT_EQ(lines[0].size(), std::string("send").size() + 3 * (361 + 8));
  // The third argument replaces the typed text: 61 6C 74 is "alt", and 8 + 3 bytes give the length
  // 0B.
  Msg(164, 0, Ptr("typed"), Ptr("alt"));
  EXPECT_EQ(TakeText(), "send D5 01 0B 00 00 00 00 00 61 6C 74\n") << "the alternative wins";
  // Id 0 was sent in the calls above although it names no actor here, whereas another id is looked
  // up in the world first.
  Msg(164, 99, Ptr("to nobody"));
  EXPECT_EQ(TakeText(), "") << "an id that is not in the world";
}

TEST_F(PlayMsgTest, ReplayRecordingAndPlaybackControl) {
  CGameMode& m = EnterPlay();
  Msg(275);
  EXPECT_EQ(TakeText(), "chat 1 \"/game/Replay/#1991\" colour=62B0FF kind=0\n") << "the saved path even when idle";
  // The result of starting decides what follows: -2 goes back to state 1 with a message box, 0
  // goes back to it silently, and 3 tells the player, sets state 2 and writes the first chunks.
  play.startResult = -2;
  Msg(274);
  EXPECT_EQ(TakeText(), "replay state 1\nmessage box \"#1989\"\n");
  play.startResult = 0;
  Msg(274);
  EXPECT_EQ(TakeText(), "replay state 1\n");
  play.startResult = 3;
  Msg(274);
  EXPECT_EQ(TakeText(), "chat 1 \"#1990\" colour=62B0FF kind=0\nreplay state 2\nchunks written\n");
  // Stopping leaves the recording state before the file is closed, and the chat line with the path
  // comes last.
  Msg(275);
  EXPECT_EQ(TakeText(), "replay state 1\nrecording closed\nchat 1 \"/game/Replay/#1991\" colour=62B0FF kind=0\n");
  // The recording was already ended by message 275, so this call has nothing to stop and returns
  // 0.
  EXPECT_EQ(m.StopReplayRecording(), 0u) << "nothing is being recorded";
  const struct {
    int message;
    std::string journal;
  } rows[] = {
      {279, "speed factor 2.000000\n"},
      {280, "speed factor 0.500000\n"},
      {278, "replay state 6\nto login 25\n"},
      {281, "replay state 1\nto login 26\n"},
  };
  for (const auto& row : rows) {
    Msg(row.message);
    EXPECT_EQ(TakeText(), row.journal) << row.message;
  }
  // A pause (277) is left out of the replay's clock: its start moves by the
  // pause's length when playback goes on (276, the play button); only a
  // running playback starts a pause, so a second pause keeps the first stamp.
  Msg(276);
  EXPECT_EQ(TakeText(), "replay state 7\n") << "no pause to end";
  // Starts the pause. The second 277, 200 ms later, writes state 6 again but keeps the first
  // stamp, so going on after another 50 ms moves the start by 250; a fresh stamp would give 50.
  Msg(277);
  clock.Advance(200);
  Msg(277);
  EXPECT_EQ(TakeText(), "replay state 6\nreplay state 6\n");
  clock.Advance(50);
  Msg(276);
  EXPECT_EQ(TakeText(), "replay start +250\nreplay state 7\n");
  // Zero stands for no pause, which is why the next 276 moves nothing.
  EXPECT_EQ(m.replayPauseStart, 0u);
  Msg(276);
  EXPECT_EQ(TakeText(), "replay state 7\n") << "playing on while playing moves nothing";
}

// Chat lines go to the auto-save file only for accounts that may keep one;
// each saved line is counted.
TEST_F(PlayMsgTest, ChatAutoSaveAppendsLinesForAccountsWithTheAccess) {
  CGameMode& m = EnterPlay();
  testsupport::TempDir dir;
  CommandToggles& toggles = m.slash.ownToggles;
  EXPECT_FALSE(m.ChatAutoSaveOn());
  toggles.Flip(CmdSwitch::kChatAutoSave);
  toggles.chatAutoSaveFile = dir.Join("Chat.txt");
  // Tells just whether the switch is on. The account's access is checked when a line is appended,
  // so the call below still fails.
  EXPECT_TRUE(m.ChatAutoSaveOn());
  EXPECT_FALSE(m.AppendChatSaveLine("Hero : hidden"));
  // A line refused for lack of access is not counted and does not even create the file.
  EXPECT_EQ(m.slash.savedLineCount, 0);
  EXPECT_FALSE(platform::FileExists(toggles.chatAutoSaveFile));
  play.chatSaveAccess = true;
  EXPECT_TRUE(m.AppendChatSaveLine("Hero : A"));
  EXPECT_TRUE(m.AppendChatSaveLine("B"));
  EXPECT_EQ(m.slash.savedLineCount, 2);
  const auto bytes = platform::ReadWholeFile(toggles.chatAutoSaveFile);
  // The optional has to hold a value before the next line dereferences it.
  ASSERT_TRUE(bytes);
  // Lines are added behind one another, closed by a carriage return and a line feed, and the file
  // starts with the first line itself.
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "Hero : A\r\nB\r\n");
  // Without a file chosen the line is counted but written nowhere.
  toggles.chatAutoSaveFile.clear();
  // The result tells whether the line was written, not whether it was counted, so false goes with
  // a count that has risen to 3.
  EXPECT_FALSE(m.AppendChatSaveLine("C"));
  EXPECT_EQ(m.slash.savedLineCount, 3);
}

// Status 34 on the player turns the picture upside down and back.
TEST_F(PlayMsgTest, TheUpsideDownStatusTurnsTheView) {
  CGameMode& m = EnterPlay();
  // Stands in as the screen, so that the overlay values can be read back after the calls.
  CRendererNull screen;
  renderer.renderer = &screen;
  // The ports ask this function for the mode instead of holding one, so it must stay valid as long
  // as they are used.
  GameModeActorPorts ports([&m] { return &m; });
  ports.SetUpsideDown(true);
  ASSERT_NE(m.View(), nullptr);
  // The view is turned over by pointing its up vector down. The screen distortion goes along with
  // it, in mode 2 for 10000 frames, and is ended by setting the frames to 0.
  EXPECT_EQ(m.View()->up.y, -1.0f);
  EXPECT_EQ(screen.Overlays().screenDistortionFrames, 10000);
  EXPECT_EQ(screen.Overlays().screenDistortionMode, 2);
  ports.SetUpsideDown(false);
  EXPECT_EQ(m.View()->up.y, 1.0f);
  EXPECT_EQ(screen.Overlays().screenDistortionFrames, 0);
  // The screen is a local object, so the fixture's pointer to it has to be cleared before the test
  // ends.
  renderer.renderer = nullptr;
}

// The hit reactions of the player's statuses read the client state's status
// records of the player (the status-icon list the status packets keep).
TEST_F(PlayMsgTest, PlayerStatusesAreTheClientStatesStatusRecords) {
  CGameMode& m = EnterPlay();
  FakeClientState state;
  GameModeActorPorts ports([&m] { return &m; });
  EXPECT_FALSE(ports.IsPlayerStatusActive(19));  // no client state: none
  ActorDisplaySources sources;
  // The ports read the client state through this pointer, so status changes made later are seen
  // without setting the sources again.
  sources.state = &state;
  ports.SetDisplaySources(sources);
  StatusIcon icon;
  icon.status = 104;
  state.StatusIcons().Add(icon);
  // With 104 in the list, 19 must still be inactive: the lookup goes by the status number, not by
  // whether the list holds anything.
  EXPECT_FALSE(ports.IsPlayerStatusActive(19));
  EXPECT_TRUE(ports.IsPlayerStatusActive(104));
  state.StatusIcons().Remove(104);
  EXPECT_FALSE(ports.IsPlayerStatusActive(104));
}

// The idle own pet talks and shows its reaction for its hunger and intimacy
// bands as two pet emotions: hunger band 0 and intimacy band 4 give the talk
// entry 1002 x 1000 + 4 x 100 and the reaction 33 (emotion 332).
TEST_F(PlayMsgTest, TheIdlePetSendsItsTalkAndReactionEmotions) {
  CGameMode& m = EnterPlay();
  FakeClientState state;
  GameModeActorPorts ports([&m] { return &m; });
  ActorDisplaySources sources;
  sources.state = &state;
  ports.SetDisplaySources(sources);
  // These values give hunger band 0 and intimacy band 4.
  state.Companions().pet.hunger = 0, state.Companions().pet.intimacy = 1000;
  play.intimacy = 1000;
  // Throws away earlier journal lines, so that the two emotions are all that is compared.
  Take();
  ports.PetReaction(1002);
  // The talk comes first: 1002 x 1000 + 4 x 100 = 1002400, or 0x0F4BA0, goes out as A0 4B 0F 00.
  // The reaction's 332 is 0x014C, sent as 4C 01 00 00.
  EXPECT_EQ(TakeText(), "send A9 01 A0 4B 0F 00\nsend A9 01 4C 01 00 00\n");
}

// The player walks at the client state's move speed, 150 ms a cell until the
// server gives one.
TEST_F(PlayMsgTest, ThePlayerWalksAtTheClientStatesMoveSpeed) {
  CGameMode& m = EnterPlay();
  FakeClientState state;
  GameModeActorPorts ports([&m] { return &m; });
  GameModePlayerRules rules(state, [&m] { return &m; }, ports);
  EXPECT_EQ(rules.MoveSpeed(), 150);
  // The same rules object gives the new speed on its next call, so the value is read each time and
  // not kept from construction.
  state.Status().Set(0, 96);
  EXPECT_EQ(rules.MoveSpeed(), 96);
}

// While a replay plays, a refused ammunition drop first ends the drop the
// replay allowed, so that message 18 lets go of the held object.
TEST_F(PlayMsgTest, ARefusedAmmunitionDropLetsGoOfTheHeldObjectDuringPlayback) {
  // Reports replay state 6 for the whole test, the value that message 277 writes in the replay
  // test above.
  struct Playback : FakePlayerRequestFacts {
    int ReplayState() override { return 6; }
  } replay;
  GameModeContext context = Context();
  // The mode is wired by hand, because the replaying facts have to be in the context before the
  // mode is built.
  GameModeContext wired = Wired({context.world, journal, session, windows, packets, &scheduler, &journal.Port<WindowsPort>(), &journal.Port<TextsPort>()});
  wired.play = &play;
  wired.requests = &replay;
  mode = std::make_unique<CGameMode>(fakes.shell.modeContext, wired, camera);
  mode->OnInit("field.rsw");
  CGameMode& m = *mode;
  play.ammunition = 4;
  m.requestState.dropAllowed = 1;
  // The held id equals the equipped ammunition's 4, which is what makes the drop a refused one.
  m.heldObject.kind = 1, m.heldObject.id = 4;
  EXPECT_TRUE(m.RefuseAmmunitionDrop());
  // Cleared by the refusal itself. If it stayed at 1, message 18 would not let go and the object
  // would still be held.
  EXPECT_EQ(m.requestState.dropAllowed, 0);
  EXPECT_EQ(m.heldObject.kind, 0);
}

TEST_F(PlayMsgTest, SmallOperationsOfTheGameMode) {
  CGameMode& m = EnterPlay();
  // The emblem windows over actors: added, told, removed.
  struct Emblem : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
      // Packs message number and first argument into one value: the broadcast of 7 arrives as 60 x
      // 1000 + 7 = 60007.
      got.push_back(MsgNumber(message) * 1000 + static_cast<int>(a1));
      return 0;
    }
    std::vector<int> got;
  } first, second;
  // Returns how many windows are registered after the call.
  EXPECT_EQ(m.AddEmblemWindow(&first), 1);
  EXPECT_EQ(m.AddEmblemWindow(&second), 2);
  m.RemoveEmblemWindow(&first);
  // Removing a window that is already gone must do nothing, above all not take the second one out.
  m.RemoveEmblemWindow(&first);
  m.BroadcastToEmblemWindows(7);
  EXPECT_TRUE(first.got.empty());
  EXPECT_EQ(second.got, std::vector<int>{60007});

  // The equipped ammunition dropped on an item window stays where it is.
  play.ammunition = 4;
  m.heldObject.kind = 1, m.heldObject.id = 4;
  EXPECT_TRUE(m.RefuseAmmunitionDrop());
  // Message 18 lets go of the held object (the amount window hides).
  EXPECT_EQ(TakeText(), "window 15 hidden\nmessage box \"#657\"\n");
  EXPECT_EQ(m.heldObject.kind, 0);
  // Another item than the equipped ammunition may be dropped, so nothing is refused.
  m.heldObject.kind = 1, m.heldObject.id = 5;
  EXPECT_FALSE(m.RefuseAmmunitionDrop());

  // 994 lies on the border and belongs to the upper range alone.
  EXPECT_FALSE(IsInRange990To993(994));
  EXPECT_TRUE(IsInRange994To997(994));
  m.ops.idMap[3] = 9;
  EXPECT_EQ(m.FindIdEntry(3), 9);
  // An unknown key gives an empty optional and not 0, so a stored 0 could be told apart from a
  // missing entry.
  EXPECT_EQ(m.FindIdEntry(4), std::nullopt);

  // Feeding confirmations: refused while trading.
  m.ConfirmHomunFeeding();
  EXPECT_EQ(TakeText(), "send 2D 02 00 00 01\n");
  // With window 31 open the confirmation becomes a chat line, and the packet seen just before is
  // not sent.
  journal.facts.openWindows.insert(31);
  m.ConfirmHomunFeeding();
  EXPECT_EQ(TakeText(), "chat 1 \"#3551\" colour=0000FF kind=0\n");
}

}  // namespace
