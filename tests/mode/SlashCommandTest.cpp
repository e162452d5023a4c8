// Chat commands through the client state's real parser: the typed line goes
// the chat window's road (SubmitCommandLine), the game mode runs it, and what
// it did is read back as a journal of chat lines, packets, windows, the mode
// messages it sent itself and the services it called.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <set>

#include "GameModeFixture.h"
#include "journal/MapJournal.h"
#include "mode/game/commands/SlashCommands.h"
#include "platform/FileSystem.h"
#include "platform/Rand.h"
#include "script/MsgStringTable.h"
#include "state/ClientState.h"
#include "fakes/mode/game/commands/SlashCommandPortsFakes.h"
#include "fakes/state/FakeClientState.h"

namespace modetest {
namespace {

// The services as recorded journal lines, over the real chat-line parser.
class JournalServices : public FakeSlashCommandServices {
 public:
  // Both references are kept for the object's whole life, so the state and the journal must
  // outlive it; SlashCommandTest declares them ahead of io for that reason.
  JournalServices(CClientState& state, MapJournal& journal) : state_(state), journal_(journal) {}
  CommandToggles* Toggles() override { return &toggles; }
  // Forwarded to the client state, so command words, their codes and their arguments come from its
  // tables and not from a scripted answer.
  int32_t ParseChatCommand(const char* line, int32_t* code, std::string* args) override {
    return state_.ParseChatCommand(line, code, args);
  }
  std::string LastChatText() override { return lastChat; }
  void SetLastChatText(std::string_view text) override { lastChat = std::string(text); }
  int ChatSendMode() override { return sendMode; }
  bool KeyDown(int key) override { return keys.count(key) != 0; }
  int ServiceType() override { return serviceType; }
  bool IsAdminAccount() override { return admin; }
  // Access needs both the admin flag and kind 7; with admin set, another kind is still refused.
  bool HasSpecialAccess(int kind) override { return admin && kind == 7; }
  uint32_t AccountId() override { return 2000001; }
  uint32_t CharacterId() override { return 150000; }
  int32_t GuildId() override { return guildId; }
  int PartyMemberCount() override { return partyMembers; }
  std::string MapDisplayName(std::string_view file) override { return "Field (" + std::string(file) + ")"; }
  void PlayRememberedMusic() override { Note("music on"); }
  void StopMusic() override { Note("music off"); }
  void SetEffectVolume(int32_t level) override { Note("effect volume " + std::to_string(level)); }
  void SetMusicVolume(int32_t level) override { Note("music volume " + std::to_string(level)); }
  void AddWhisperBlock(std::string_view name) override { Note("block '" + std::string(name) + "'"); }
  void RemoveWhisperBlock(std::string_view name) override { Note("unblock '" + std::string(name) + "'"); }
  void ClearWhisperBlocks() override { Note("blocks cleared"); }
  // Bob is the one name that resolves. That gives "/deal Bob" its "mode 49 2000777", while "/deal
  // Nobody" gets no id and leaves the journal empty.
  std::optional<uint32_t> FindNameCard(std::string_view name) override {
    if (name == "Bob") return 2000777;
    return std::nullopt;
  }
  // The text may be null, and is then written as "(none)", which is what a bare "/hi" is expected
  // to produce.
  void GreetFriends(const char* text) override { Note(std::string("greet ") + (text ? text : "(none)")); }
  // The count of 3 goes with HelpLine, which makes each index a different case: 1 has text, 2
  // succeeds with empty text, and 3 fails.
  bool HelpLineCount(int& count) override {
    count = 3;
    return true;
  }
  bool HelpLine(int index, std::string& text) override {
    text = index == 2 ? "" : "help " + std::to_string(index);
    // Index 3 reports failure although its text has been filled in, so a caller that ignored the
    // result would show "help 3" and break the "/help" expectation.
    return index != 3;
  }
  void StartXmasWeather() override { Note("xmas weather"); }
  void EndWeather() override { Note("weather ends"); }
  // Values are written in parameter order. "/navi prontera 150/180" gives "prontera 0 5 1 150 180
  // 1002", that is a=0, option=5, b=1, x=150, y=180 and kind=1002.
  void StartNavigation(const std::string& target, int a, int option, int b, int x, int y, int kind) override {
    Note("navigate " + target + " " + std::to_string(a) + " " + std::to_string(option) + " " + std::to_string(b) +
         " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(kind));
  }
  void NavigationFailure(int kind, int value) override {
    Note("navigation failure " + std::to_string(kind) + " " + std::to_string(value));
  }
  void ManagerMsg(int type) override { Note("manager message " + std::to_string(type)); }

  // Switch state lives here for the whole test, so a command typed twice sees what its first run
  // left behind. It is public, as the tests read the switches directly.
  CommandToggles toggles;
  std::string lastChat;
  int sendMode = 0;
  std::set<int> keys;
  int serviceType = 0;
  bool admin = false;
  int32_t guildId = 0;
  int partyMembers = 0;

 private:
  void Note(std::string line) { journal_.Note(std::move(line)); }
  CClientState& state_;
  MapJournal& journal_;
};

// Mode messages other than 42 are written to the journal instead of being
// handled, so each command is seen by what it asks of the mode.
class RecordingGameMode : public CGameMode {
 public:
  RecordingGameMode(ModeContext& context, const GameModeContext& game, CameraMemory& camera, MapJournal& journal)
      : CGameMode(context, game, camera), journal_(journal) {}
  // Records the message and returns 0 without calling the base, so a command sees 0 as the answer
  // to whatever it asks. The fourth argument is not written down.
  intptr_t SendMsg(int message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) override {
    // Message 42 has to reach the real mode, because Type sends it to have a typed line handled;
    // recording it would leave those lines without effect.
    if (message == 42) return CGameMode::SendMsg(message, a1, a2, a3, a4);
    // Messages whose first argument is a pointer to text. An id listed here must come with a
    // valid, terminated string, since the argument is read as one; a text message left out would
    // journal its address, which differs from run to run.
    static const std::set<int> kTextFirst = {58,  59,  62,  91,  92,  106, 112, 155, 156, 157,
                                             158, 161, 177, 178, 261, 269, 286, 317};
    // Zero arguments are dropped to keep entries short: a1=2 alone gives "mode 7 2", and all zeros
    // give "mode 7". If only a2 or a3 is set, a1 is still written as 0, so the positions stay
    // readable.
    std::string line = "mode " + std::to_string(message);
    if (kTextFirst.count(message))
      line += " '" + std::string(reinterpret_cast<const char*>(a1)) + "'";
    else if (a1 || a2 || a3)
      line += " " + std::to_string(a1);
    // The second and third arguments are written as a pair, even if one is zero. "/mm prontera 150
    // 180" ends in "150 180", while two zero cells leave only the quoted name.
    if (a2 || a3) line += " " + std::to_string(a2) + " " + std::to_string(a3);
    journal_.Note(line);
    return 0;
  }

 private:
  MapJournal& journal_;
};

// Runs each typed line against a real game mode whose outgoing effects end up in one journal.
// Mode, toggles and services last for a whole test, so the order of the lines typed in it matters.
class SlashCommandTest : public GameModeTest {
 protected:
  SlashCommandTest() {
    state.MsgStrings().Load(nullptr);
    state.BuildSlashCommandTables();
  }
  // This class's members are destroyed before those of its base, which holds the mode. Left to the
  // base, the mode would outlive the journal and io, so it is torn down here.
  ~SlashCommandTest() override {
    // The mode leaves before the journal and the services it points to.
    if (mode && mode->World()) mode->OnExit();
    mode.reset();
  }

  // Builds the mode around the recording services and enters the map. Call it before Type, which
  // dereferences the mode. The returned reference is good until the mode is reset.
  CGameMode& EnterRecording() {
    GameModeContext context = Wired({WorldContext{&folder.Resources(), &renderer, &services, &builder, ObjectContext{&serials}},
                                     journal, session, windows, packets, &scheduler, &journal.Port<WindowsPort>(),
                                     &journal.Port<TextsPort>()});
    // Set before the mode is constructed, since the context is handed over in the constructor
    // call.
    context.slash = &io;
    mode = std::make_unique<RecordingGameMode>(fakes.shell.modeContext, context, camera, journal);
    mode->OnInit("field.rsw");
    // Drops whatever entering the map has journalled, so that a test starts from an empty list.
    journal.lines.clear();
    return *mode;
  }
  // Types one line; the journal of what it did, one entry per line.
  std::string Type(const std::string& line) {
    // Each call starts afresh, so journal.lines afterwards holds the effects of this line alone;
    // tests that count entries rely on it.
    journal.lines.clear();
    // When the submit call does not take the line, the line becomes the last chat text and message
    // 42 is sent, so the mode finds the text through LastChatText.
    if (!SubmitCommandLine(*mode, io, line)) {
      io.lastChat = line;
      mode->SendMsg(42, 0, 0, 0, 0);
    }
    // Entries are joined by line breaks with none at the end. An empty result means that nothing
    // was journalled, which is how rows with "" check a silent command.
    std::string text;
    for (const std::string& entry : journal.lines) text += (text.empty() ? "" : "\n") + entry;
    return text;
  }

  // The declaration order counts: io binds references to state and journal, so both must be
  // constructed before it and destroyed after it.
  FakeClientState state;
  MapJournal journal{PacketLengthTable::BuiltIn()};
  JournalServices io{state, journal};
};

// All rows run in one mode, and toggles carry over from row to row. "/bgm", "/loading", "/tip" and
// "/effect" appear twice to show both directions, so inserting another use of such a command
// earlier flips the later expectations.
TEST_F(SlashCommandTest, TypedCommandsAsTheyActThroughTheRealParser) {
  EnterRecording();
  struct Row {
    const char* line;
    const char* journal;
  };
  // Packet bytes are hex with the low byte first: "/mp 12" sends 12 as 0C 00 00 00. The name
  // packet of "/ex" and "/in" has a 24-byte field padded with zeros, then one byte that is 00 for
  // "/ex" and 01 for "/in".
  const Row rows[] = {
      {"/nosuch", "chat 1 \"#95\" colour=00FFFF kind=0"},
      {"/", "chat 1 \"#95\" colour=00FFFF kind=0"},
      {"/stat", ""},
      {"/who", "mode 32"},
      {"/kill", "mode 14"},
      {"/bgm", "music on\nchat window up\nchat 1 \"#31\" colour=64FFFF kind=0"},
      {"/bgm", "music off\nchat window up\nchat 1 \"#32\" colour=64FFFF kind=0"},
      {"/sound", "chat 1 \"#27\" colour=64FFFF kind=0"},
      {"/fog", "chat 1 \"Fog On\" colour=64FFFF kind=0"},
      {"/notalkmsg", "chat window up\nchat 1 \"#734\" colour=64FFFF kind=0"},
      {"/lightmap", ""},
      {"/emblem", "chat 1 \"Guild Emblem On\" colour=00FFFF kind=0"},
      {"/loading", "chat 1 \"RANDOM LOADING SCREEN OFF\" colour=6E96FF kind=0"},
      {"/loading", "chat 1 \"RANDOM LOADING SCREEN ON\" colour=6E96FF kind=0"},
      {"/ex", "send D3 00"},
      {"/exall", "send D0 00 00"},
      {"/inall", "blocks cleared\nsend D0 00 01"},
      {"/ex Bad Guy",
       "block 'Bad Guy'\nsend CF 00 42 61 64 20 47 75 79 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"/in Bad Guy",
       "unblock 'Bad Guy'\nsend CF 00 42 61 64 20 47 75 79 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01"},
      {"/ex abcdefghijklmnopqrstuvwxyz", ""},  // longer than 24: nothing sent
      {"/ex abcdefghijklmnopqrstuvwx",  // 24 bytes fill the field without a terminator
       "block 'abcdefghijklmnopqrstuvwx'\nsend CF 00 61 62 63 64 65 66 67 68 69 6A 6B 6C 6D 6E 6F 70 71 72 73 74 75 76 "
       "77 78 00"},
      {"/v 50", "effect volume 50\nchat 1 \"#25 50\" colour=64FFFF kind=0"},
      {"/bv 20", "music volume 20\nchat 1 \"#26 20\" colour=64FFFF kind=0"},
      {"/!", "mode 31"},
      {"/heart", "mode 31 3"},
      {"/e27", "mode 31 74"},
      {"/왕하트", "mode 31 14"},
      {"/b hello there", "mode 7"},
      {"/nb hi", "mode 7 2"},
      {"/mm prontera 150 180", "mode 92 'prontera' 150 180"},
      {"/mm prontera 150", "mode 92 'prontera'"},  // cells "0" and "0"
      {"/organize Party", "mode 58 'Party'"},
      {"/resetskill", "mode 326 1"},
      {"/hide", "mode 144 64"},
      {"/blacksmith", "mode 287"},
      {"/pk", "mode 287 3"},
      {"/deal Bob", "mode 49 2000777"},
      {"/deal Nobody", ""},
      {"/chat", "window 27 made"},
      {"/tip", "window 315 made"},
      {"/tip", "window 315 closed"},
      // The screenshot-sharing words reach the command and do nothing.
      {"/twitter", ""},
      {"/트윗", ""},
      {"/트위터", ""},
      {"/naviopen", "window 203 made"},
      {"/savechat", "manager message 6"},
      {"/effect", "chat window up\nchat 1 \"#23\" colour=64FFFF kind=0\nsend 1D 02 00 00 00 00"},
      {"/effect", "chat window up\nchat 1 \"#24\" colour=64FFFF kind=0\nsend 1D 02 01 00 00 00"},
      {"/accept", "send C8 02 00"},
      {"/refuse", "send C8 02 01"},
      {"/macro_register", "send 68 0A 02"},
      {"/md", "send 68 0A 03"},
      {"/md Spy", "send 5E 0A 53 70 79 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"/mp 12", "send 69 0A 0C 00 00 00"},
      {"/rct", "send 88 0A"},
      {"/call", "send D8 02 01 00 00 00 01 00 00 00"},
      {"/changedress", "send E8 0A"},
      {"/removeon 5 2", "send 5F 0A 01 05 00 00 00 02"},
      {"/removeoff", "send 5F 0A 00 00 00 00 00 00"},
      {"/viewpointvalue", "send 77 0A 01 00 00 00 00 00 00 00 00 00 00 00 00"},
      {"/pvpinfo", ""},  // not a map of kind 1 or 5
      {"/navi prontera 150/180", "navigate prontera 0 5 1 150 180 1002"},
      {"/navi prontera 150/501", "navigation failure -100 1"},
      {"/navi prontera 150", "navigation failure -100 1"},
      {"/navi2 prontera 10/20 1/0/1", "navigate prontera 0 6 1 10 20 1002"},
      {"/navi2 prontera 10/20 1/2/1", "navigation failure -100 1"},
      // Each part is read as its leading digits, as the navigation texts are.
      {"/navi prontera 150/180x", "navigate prontera 0 5 1 150 180 1002"},
      {"/navi prontera /180", "navigation failure -100 1"},
      {"/navi2 prontera 10/20 0/1/1x", "navigate prontera 0 5 1 10 20 1002"},
      {"/navi2 prontera 10/20 1/0", "navigation failure -100 1"},
      {"/autosavechat", "chat 1 \"#95\" colour=00FFFF kind=0"},  // not an admin account
      {"/cn", ""},
      {"/hi", "greet (none)\nchat 1 \"[ To Friends ] : (Hi) *^_^*\" colour=1EFFFF kind=0"},
      {"/buildinfo",
       "chat 1 \"build : Sep 22 2023 - 14:02:40\" colour=00FFFF kind=0\nchat 1 \"ver : 14.2.3\" colour=00FFFF kind=0"},
  };
  // EXPECT lets the remaining rows run after a mismatch, and the typed line is printed to identify
  // the row. A toggle that failed early can therefore make later rows fail too.
  for (const Row& row : rows) EXPECT_EQ(Type(row.line), row.journal) << row.line;

  // The script's help lines (empty ones skipped), then a hint by the die:
  // the generator seeded with 7 first gives 61, and 61 % 10 < 4.
  platform::SRand(7);
  // The seeding must come directly before this call, as any draw in between would change the roll.
  // Here 61 % 10 is 1, which is below 4, so "#922" follows "#921"; of the three help lines only
  // the first is shown.
  EXPECT_EQ(Type("/help"),
            "chat window up\nchat 1 \"help 1\" colour=FFFF64 kind=0\nchat 1 \"#921\" colour=FFFF64 kind=0\n"
            "chat 1 \"#922\" colour=FFFF64 kind=0");
}

TEST_F(SlashCommandTest, SetCommandsRunTheirTogglesInOrderAndLevelRequestsRepeat) {
  EnterRecording();
  // The six messages must come in this order, because the whole journal is compared as one string.
  EXPECT_EQ(Type("/set2"),
            "chat window up\nchat 1 \"#730\" colour=64FFFF kind=0\n"
            "chat window up\nchat 1 \"#722\" colour=64FFFF kind=0\n"
            "chat window up\nchat 1 \"#717\" colour=64FFFF kind=0\n"
            "chat window up\nchat 1 \"#765\" colour=64FFFF kind=0\n"
            "chat window up\nchat 1 \"#768\" colour=64FFFF kind=0\n"
            "chat window up\nchat 1 \"#850\" colour=64FFFF kind=0");
  EXPECT_TRUE(io.toggles.On(CmdSwitch::kNoCtrl));
  EXPECT_TRUE(io.toggles.On(CmdSwitch::kWindowSnap));
  // Typed after "/set2" on purpose: the switches keep the state that command gave them, so the
  // messages here depend on it.
  EXPECT_EQ(Type("/q3"),
            "chat window up\nchat 1 \"#766\" colour=64FFFF kind=0\nchat window up\nchat 1 \"#769\" colour=64FFFF kind=0");

  // One request command sends many separate messages, so the number of entries is checked along
  // with the text of selected ones.
  Type("/lv");
  EXPECT_EQ(journal.lines.size(), 32u);
  EXPECT_EQ(journal.lines.back(), "mode 91 'LEVEL'");
  Type("/sp");
  // ASSERT stops the test on a wrong count, so the indexing below cannot run past the end.
  ASSERT_EQ(journal.lines.size(), 10u);
  EXPECT_EQ(journal.lines[0], "mode 91 'SPPOINT'");
  EXPECT_EQ(journal.lines[1], "mode 91 'JOBLEVEL'");
}

TEST_F(SlashCommandTest, ServiceRulesAurasZoomAndTheDie) {
  CGameMode& m = EnterRecording();
  io.serviceType = 4;  // the who-list is no command there
  EXPECT_EQ(Type("/who"), "chat 1 \"#95\" colour=00FFFF kind=0");
  // Put back at once, since the rest of the test runs on the same services object.
  io.serviceType = 0;

  EXPECT_EQ(Type("/aura2"), "chat window up\nchat 1 \"#2995\" colour=64FFFF kind=0");
  // "/aura" comes after "/aura2" and ends with the aura switch off, so this pair depends on its
  // order.
  EXPECT_EQ(Type("/aura"), "chat window up\nchat 1 \"#2996\" colour=64FFFF kind=0");
  EXPECT_FALSE(io.toggles.On(CmdSwitch::kAura));

  // The first "/zoom" sets the outdoor limit to 480 and the second brings it to 400.
  EXPECT_EQ(Type("/zoom"), "chat 1 \"#3511\" colour=64FFFF kind=0");
  EXPECT_EQ(camera.outdoorMaxDistance, 480.0f);
  Type("/zoom");
  EXPECT_EQ(camera.outdoorMaxDistance, 400.0f);

  Type("/mineffect");
  EXPECT_EQ(io.toggles.minEffectMirror, 1);

  Type("/camera");
  EXPECT_TRUE(m.View()->fixedCamera);

  // The generator is not seeded here, so the loop checks the range of the results and not their
  // sequence. The six emotions 58 to 63 stand for the faces of the die.
  for (int i = 0; i < 40; ++i) {
    Type("/dice");
    ASSERT_EQ(journal.lines.size(), 1u);
    // Skips the fixed prefix and reads the number after it: "mode 31 60" gives 60.
    const int emotion = std::atoi(journal.lines[0].c_str() + std::strlen("mode 31 "));
    EXPECT_GE(emotion, 58);
    EXPECT_LE(emotion, 63);
  }
}

TEST_F(SlashCommandTest, WhereNamesTheMapAndThePlayersCell) {
  EnterRecording();
  // The fake display name supplies "Field (field.rsw)", and "(field)" is the map name without its
  // extension. Two chat lines of different kinds, 1 and 19, carry the same text.
  EXPECT_EQ(Type("/where"),
            "chat window up\nchat 1 \"Field (field.rsw)(field) : 20, 20\" colour=64FFFF kind=0\n"
            "chat 19 \"Field (field.rsw)(field) : 20, 20\" colour=64FFFF kind=0");
  // With this service type the line of kind 19 is left out and the one of kind 1 stays.
  io.serviceType = 10;
  EXPECT_EQ(Type("/where"), "chat window up\nchat 1 \"Field (field.rsw)(field) : 20, 20\" colour=64FFFF kind=0");
}

TEST_F(SlashCommandTest, ChatAutoSaveChoosesTheFirstFreeFile) {
  EnterRecording();
  // Without the admin flag the same command is answered with "#95", as an unknown word is.
  io.admin = true;
  EXPECT_EQ(Type("/autosavechat"), "chat 1 \"Chatting Auto Save Start..\" colour=00FFFF kind=0");
  EXPECT_EQ(io.toggles.chatAutoSaveFile, "Chat\\Chat.txt");
  // The test creates the file itself so that the name is taken; the next start must then pass over
  // Chat.txt and settle on Chat001.txt.
  ASSERT_TRUE(platform::WriteFileAtomic(io.toggles.chatAutoSaveFile, "x", 1));
  // The command alternates between start and end, so this call ends the first save and the one
  // after it starts a new one, choosing a name again.
  EXPECT_EQ(Type("/autosavechat"), "chat 1 \"Chatting Auto Save END\" colour=00FFFF kind=0");
  Type("/autosavechat");
  EXPECT_EQ(io.toggles.chatAutoSaveFile, "Chat\\Chat001.txt");
}

TEST_F(SlashCommandTest, HeadTurnsWhileSittingReportTheSixthQuickTurn) {
  CGameMode& m = EnterRecording();
  ASSERT_NE(m.World()->player, nullptr);
  // Puts the player into the sitting state that the test needs before the first turn.
  m.World()->player->state = 6;
  int reports = 0;
  for (int i = 0; i < 12; ++i) {
    // Six turns have five gaps between them, and 5 * 400 is 2000 ms. A larger step would lengthen
    // that span and could change the number of reports.
    clock.Advance(400);  // six turns span 2000 ms
    Type("/doridori");
    // The comparison adds 1 for each matching entry, so reports counts "mode 169" over all twelve
    // turns.
    for (const std::string& line : journal.lines) reports += line == "mode 169";
    // rfind with position 0 tests for a prefix: the turn itself must be the first entry, ahead of
    // any report.
    EXPECT_EQ(journal.lines.front().rfind("mode 139 ", 0), 0u) << journal.lines.front();
  }
  // Twelve turns make two groups of six, so the reports belong to turns 6 and 12.
  EXPECT_EQ(reports, 2);  // the list starts again after each report
  EXPECT_EQ(m.World()->player->headDir, 1);  // 2, 1, 2, ... twelve times
}

TEST_F(SlashCommandTest, ChatLinesGoOutByChannelMarksAndSendMode) {
  EnterRecording();
  struct Row {
    const char* line;
    int sendMode;
    int party;
    int32_t guild;
    std::set<int> keys;
    const char* journal;
    const char* sent;  // the last chat text after the command
  };
  // A mark reverses the send mode: in mode 1 plain text goes to the party as 66 and "%hello" goes
  // out as 6; mode 2 does the same with "$" and 129. An explicit "$" or Alt gives 129 even with
  // guild id 0, whereas mode 2 falls back to 6 without a guild.
  const Row rows[] = {
      {"hello", 0, 0, 0, {}, "mode 6", "hello"},
      {"%hello", 0, 2, 0, {}, "mode 66", "hello"},
      {"%hello", 0, 0, 0, {}, "mode 6", "hello"},  // no party: plain chat
      {"$hello", 0, 0, 0, {}, "mode 129", "hello"},
      {"%", 0, 2, 0, {}, "", "%"},
      {"hello", 0, 2, 0, {17}, "mode 66", "hello"},  // Ctrl marks party chat
      {"hello", 0, 0, 0, {18}, "mode 129", "hello"},  // Alt marks guild chat
      {"hello", 1, 2, 0, {}, "mode 66", "hello"},
      {"%hello", 1, 2, 0, {}, "mode 6", "hello"},
      {"hello", 2, 0, 5, {}, "mode 129", "hello"},
      {"$hello", 2, 0, 5, {}, "mode 6", "hello"},
      {"hello", 2, 0, 0, {}, "mode 6", "hello"},  // guild mode without a guild
  };
  for (const Row& row : rows) {
    // All four inputs are set for every row, so no row inherits a key or a membership from the one
    // before.
    io.sendMode = row.sendMode;
    io.partyMembers = row.party;
    io.guildId = row.guild;
    io.keys = row.keys;
    EXPECT_EQ(Type(row.line), row.journal) << row.line << " mode " << row.sendMode;
    // The stored text has lost its channel mark, "%hello" becoming "hello". A lone "%" sends
    // nothing and stays as typed.
    EXPECT_EQ(io.lastChat, row.sent) << row.line;
  }
  io.keys.clear();
  // The last row leaves send mode 2 with no guild, under which "hello" went out as 6. After this
  // command the same text goes out as 254.
  Type("/battlechat");
  EXPECT_EQ(Type("hello"), "mode 254");
}

TEST_F(SlashCommandTest, SlashCommandsWithoutAnArgumentArrayUseEmptyStrings) {
  CGameMode& m = EnterRecording();
  journal.lines.clear();
  m.RunSlashCommand(18, nullptr);  // an empty name still blocks and sends
  m.RunSlashCommand(254, nullptr);
  m.RunSlashCommand(-1, nullptr);
  // Id 18 accounts for both entries. The ids 254 and -1, just outside 0 to 253, must add nothing
  // and must cope with the null array.
  ASSERT_EQ(journal.lines.size(), 2u);
  EXPECT_EQ(journal.lines[0], "block ''");
}

// The command table: every id is claimed by one entry only (a second claim
// would be shadowed silently) and lies in the range RunSlashCommand accepts.
TEST(SlashCommandTable, EachIdHasOneEntryInRange) {
  std::vector<int> ids = SlashCommandIds();
  // Sorting brings equal ids together for adjacent_find, puts the extremes at front and back, and
  // is required by binary_search.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "an id is claimed twice";
  // Must hold before front and back are used, as both are undefined on an empty vector.
  ASSERT_FALSE(ids.empty());
  EXPECT_GE(ids.front(), 0);
  EXPECT_LT(ids.back(), kSlashCommandCount);
  // Spot values of each kind of entry: a typed line, a switch, an emotion, a
  // forward, one that does nothing, and the last id.
  for (int id : {0, 7, 158, 250, 220, 253}) EXPECT_TRUE(std::binary_search(ids.begin(), ids.end(), id)) << id;
  // Fixes the size of the table, so adding or removing a command means changing this number. It is
  // smaller than the 254 values from 0 to 253, so some ids in that range have no entry.
  EXPECT_EQ(ids.size(), 222u);
}

}  // namespace
}  // namespace modetest
