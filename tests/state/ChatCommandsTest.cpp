// The slash-command tables and the chat-line parser.
#include <gtest/gtest.h>

#include "StartupFixture.h"
#include "script/MsgStringTable.h"
#include "shell/SoundMgr.h"
#include "state/ChatParser.h"
#include "state/SlashCommands.h"
#include "fakes/state/FakeClientState.h"

using namespace statetest;

namespace {

// Each test gets a client state whose command tables are already built for service type 0. The
// service type and the message strings have to be in place before BuildSlashCommandTables, since
// the window names depend on the first and some command words, such as "/기쁨", come from the
// second.
class ChatCommands : public FolderTest {
 protected:
  ChatCommands() {
    service.serviceType = 0;  // the home service: the message words come from the built-in table
    UseLanguage(&service);
    cs->MsgStrings().Load(nullptr);
    cs->BuildSlashCommandTables();
  }
  ~ChatCommands() override {
    // The installed pointer refers to the `service` member, which is destroyed before the base
    // class, so it is taken back while the member still exists.
    UseLanguage(nullptr);
  }

  struct Parsed {
    // No case expects -99, so a code the parser leaves unwritten fails the comparison instead of
    // passing by chance.
    int32_t code = -99;
    int32_t offset = -99;
    std::string args[3];
  };
  Parsed Parse(const char* line) {
    Parsed p;
    p.offset = cs->ParseChatCommand(line, &p.code, p.args);
    return p;
  }

  TableService service;
};

TEST_F(ChatCommands, TheTableIsSortedAndFindsWholeLowerCaseWords) {
  // 299 commands; the window names and hot-key labels have tables of their own.
  EXPECT_EQ(state::SlashWordCount(), 299u);
  ASSERT_EQ(cs->Chat().slashCommands.size(), 299u);
  // The window names and labels do not start with a slash, so one that slipped into this table
  // would fail here.
  for (const SlashCommandEntry& entry : cs->Chat().slashCommands) EXPECT_EQ(entry.word[0], '/') << entry.word;
  EXPECT_TRUE(std::is_sorted(cs->Chat().slashCommands.begin(), cs->Chat().slashCommands.end(),
                             [](const SlashCommandEntry& a, const SlashCommandEntry& b) { return a.word < b.word; }));
  EXPECT_EQ(cs->FindSlashCommand("/help"), 14);
  EXPECT_EQ(cs->FindSlashCommand("/ㅈ"), 6);
  // Several of these are the same key strokes under the other keyboard layout: "who" typed with
  // the Korean layout gives "좨", and "누구" typed with the Latin one gives "snrn". A player who
  // forgot to switch still reaches code 6.
  for (const char* word : {"/who", "/w", "/접속자", "/누구", "/좨", "/snrn", "/wjqthrwk"})
    EXPECT_EQ(cs->FindSlashCommand(word), 6) << word;
  EXPECT_EQ(cs->FindSlashCommand("/기쁨"), 31);   // a message word
  EXPECT_EQ(cs->FindSlashCommand("/왕하트"), 79);
  EXPECT_EQ(cs->FindSlashCommand("/zoom"), 239);
  EXPECT_EQ(cs->FindSlashCommand("/e33"), 191);
  // Code 3 is the answer for a word that is not found. The lookup does no case folding itself;
  // ParseChatCommand does, which is why "/HELP" still parses as 14.
  EXPECT_EQ(cs->FindSlashCommand("/Help"), 3);    // upper case is not in the table
  EXPECT_EQ(cs->FindSlashCommand("/nosuch"), 3);
  EXPECT_EQ(cs->FindSlashCommand(""), 3);
  EXPECT_EQ(cs->FindSlashCommand("/hel"), 3);
  for (const char* word : {"Chat", "Option", "Alt + C", "Alt + J", "Sala de Chat"})  // not commands
    EXPECT_EQ(cs->FindSlashCommand(word), 3) << word;
}

TEST_F(ChatCommands, CommandListWindowNamesAndLabels) {
  ASSERT_EQ(cs->m_commandList.size(), 20u);
  EXPECT_EQ(cs->m_commandList[0].word, "/taekwon");
  EXPECT_EQ(cs->m_commandList[19].code, 140);
  ASSERT_EQ(cs->m_windowNames.size(), 17u);
  ASSERT_EQ(cs->m_hotkeyLabels.size(), 17u);
  // For example "Alt + J" ends in 'J', which must be the key code at the same index; the two lists
  // are matched by position.
  for (size_t i = 0; i < 17; ++i)  // the key code is the letter of the label
    EXPECT_EQ(cs->m_windowNames[i].keyCode, cs->m_hotkeyLabels[i].back()) << i;
  EXPECT_EQ(cs->m_windowNames[3].name, "Option");
  EXPECT_EQ(cs->m_hotkeyLabels[16], "Alt + J");
}

TEST_F(ChatCommands, BrazilGetsThePortugueseWindowNames) {
  FakeClientState other(Fakes());
  // The fixture installed a pointer to `service`, so changing the type here is seen by the tables
  // built next.
  service.serviceType = 12;
  other.BuildSlashCommandTables();
  ASSERT_EQ(other.m_windowNames.size(), 17u);
  // The accented letters are single bytes, not UTF-8 pairs. The last escape ends before the "o"
  // because that is not a hex digit.
  EXPECT_EQ(other.m_windowNames[3].name, "Configura\xE7\xE3o");
  EXPECT_EQ(other.m_windowNames[9].name, "Cl?");
}

TEST_F(ChatCommands, ParsesTheLinesOfTheTable) {
  struct Case {
    const char* line;
    int32_t code;
    // For commands that carry chat text this is the byte position where the text starts, as in "/B
    // word", where it is 5. Korean letters count two bytes each: "/파란말  hi" gives 1 + 6 + 2 = 9.
    // Ordinary commands give -1, while plain chat and a few handled words give 0.
    int32_t offset;
    // Missing arguments may get defaults, as "1" for "/resetskill" and "0" for "/removeon". "/mm"
    // with a single coordinate drops it and gives "0" for both.
    const char* a0;
    const char* a1;
    const char* a2;
  };
  // The rows come in groups that differ in one detail, such as "/ex" with and without a name (15
  // and 18), or "/deal" with one name and with two (25 and 3). "/gc" and "/cl" drop just one blank
  // before their text, while "/red" leaves a blank after each word.
  const Case cases[] = {
      {"hello /b there", 0, 0, "", "", ""},
      {" /b x", 0, 0, "", "", ""},
      {"/B   word", 1, 5, "", "", ""},
      {"/b", 1, 2, "", "", ""},
      {"/ㅠ hi", 1, 4, "", "", ""},
      {"/파란말  hi", 100, 9, "", "", ""},
      {"/nlb x", 91, 5, "", "", ""},
      {"/kill", 4, 5, "", "", ""},
      {"/v 50", 12, -1, "50", "", ""},
      {"/gc   word", 57, -1, "  word", "", ""},
      {"/gc", 3, -1, "", "", ""},
      {"/ex", 15, -1, "", "", ""},
      {"/ex Some One", 18, -1, "Some One", "", ""},
      {"/차단 누구", 18, -1, "누구", "", ""},
      {"/red a b", 20, -1, "a b ", "", ""},
      {"/deal Bob", 25, -1, "Bob", "", ""},
      {"/deal Bob Two", 3, -1, "", "", ""},
      {"/item red potion", 48, -1, "red potion", "", ""},
      {"/monster poring", 48, -1, "poring", "", ""},
      {"/mm prontera 150", 49, -1, "prontera", "0", "0"},
      {"/mm prontera 150 200", 49, -1, "prontera", "150", "200"},
      {"/resetskill", 62, -1, "1", "", ""},
      {"/cmt a b c", 63, -1, "a", "b", "c"},
      {"/최소화", 227, -1, "", "", ""},
      {"/shift a b c d e", 94, -1, "a", "b", "c"},
      {"/shift a", 94, -1, "a", "", ""},
      {"/showname", 106, 0, "", "", ""},
      {"/str+", 3, -1, "", "", ""},
      {"/invite Name With Blank", 182, -1, "Name With Blank", "", ""},
      {"/web page", 206, 0, "page", "", ""},
      // The address is taken as typed: its "//" ends no line.
      {"/web http://127.0.0.1:9/x", 206, 0, "http://127.0.0.1:9/x", "", ""},
      {"/WEB   https://example.org/a//b?c=1 more", 206, 0, "https://example.org/a//b?c=1", "", ""},
      {"/web //x", 206, 0, "//x", "", ""},
      {"/web", 3, -1, "", "", ""},
      {"/web   ", 3, -1, "", "", ""},
      {"/navi map 10", 207, -1, "map", "10", ""},
      {"/cl  x", 212, -1, " x", "", ""},
      {"/한정판매", 214, -1, "", "", ""},
      {"/setcamera 1 2 3", 226, -1, "1", "2", "3"},
      {"/removeon", 252, -1, "0", "0", ""},
      {"/removeon 5", 252, -1, "5", "0", ""},
      {"/hi // more words", 149, -1, "", "", ""},
      {"/help", 14, -1, "", "", ""},
      {"/HELP", 14, -1, "", "", ""},
      {"/기쁨", 31, -1, "", "", ""},
      {"/unknown thing", 3, -1, "", "", ""},
      {"   ", 3, -1, "", "", ""},
  };
  for (const Case& c : cases) {
    // Parse starts from a fresh result, so arguments of an earlier line cannot leak into the next
    // case.
    Parsed p = Parse(c.line);
    EXPECT_EQ(p.code, c.code) << c.line;
    EXPECT_EQ(p.offset, c.offset) << c.line;
    EXPECT_EQ(p.args[0], c.a0) << c.line;
    EXPECT_EQ(p.args[1], c.a1) << c.line;
    EXPECT_EQ(p.args[2], c.a2) << c.line;
  }
  int32_t code = 0;
  std::string args[3];
  // A null line is answered like an unknown command, code 3 and offset -1.
  EXPECT_EQ(cs->ParseChatCommand(nullptr, &code, args), -1);
  EXPECT_EQ(code, 3);
}

TEST_F(ChatCommands, VolumesComeFromTheSoundManagerOrZero) {
  // With no number typed, the argument is filled in from the current volume, which is 0 in this
  // fixture; a typed number is passed on as it stands.
  EXPECT_EQ(Parse("/v").args[0], "0");
  EXPECT_EQ(Parse("/bv").args[0], "0");
  EXPECT_EQ(Parse("/ㅠㅍ 20").args[0], "20");
}

TEST_F(ChatCommands, StatusWordsRaiseThroughTheGameMode) {
  Parsed p = Parse("/str+ 5");
  EXPECT_EQ(p.code, 135);
  EXPECT_EQ(p.offset, 0);
  // The command is recognised and gets its code even without a game mode; only the message is left
  // out.
  EXPECT_TRUE(game.modeMessages.empty());  // no game mode: nothing is sent
  game.gameMode = true;
  Parse("/dex+ 3");
  // The amount is read from the leading digits, so "x" counts as 0 and "12abc" as 12.
  Parse("/crt+ x");
  Parse("/pow+ 12abc");
  ASSERT_EQ(game.modeMessages.size(), 3u);
  EXPECT_EQ(game.modeMessages[0], (FakeGame::ModeMessage{30, 17, 3}));
  EXPECT_EQ(game.modeMessages[1], (FakeGame::ModeMessage{314, 224, 0}));
  EXPECT_EQ(game.modeMessages[2], (FakeGame::ModeMessage{314, 219, 12}));
}

TEST_F(ChatCommands, HiAndInvitesSetTheLastChatText) {
  Parsed p = Parse("/hi all my friends");
  EXPECT_EQ(p.code, 149);
  // The argument holds only the first word, while the last chat text below keeps the whole line
  // with a blank after each word.
  EXPECT_EQ(p.args[0], "all");
  // Without a name both invite commands set a refusal text instead, in the order of the calls.
  Parse("/invite");
  Parse("/길드초대");
  ASSERT_EQ(startup.lastChatTexts.size(), 3u);
  EXPECT_EQ(startup.lastChatTexts[0], "all my friends ");
  EXPECT_EQ(startup.lastChatTexts[1], "초대할수 없는 케릭터 이름입니다.");
  EXPECT_EQ(startup.lastChatTexts[2], "길드초대할수  없는 케릭터 이름입니다.");
  EXPECT_EQ(Parse("/guildinvite").code, 209);
}

TEST_F(ChatCommands, GreetingGoesToEveryFriendAndCountsTheWhispers) {
  MemberInfo a, b;
  a.charName = "Ann";
  b.charName = "Bo";
  cs->Party().friends = {a, b};
  EXPECT_EQ(cs->PendingWhisperCount(), 0);
  cs->SendGreetingToFriends(nullptr);
  ASSERT_EQ(game.modeMessages.size(), 2u);
  EXPECT_EQ(game.modeMessages[0].message, 11);
  // The message's first value is the address of the friend's name, so it is cast back to text for
  // the comparison.
  EXPECT_STREQ(reinterpret_cast<const char*>(game.modeMessages[1].a), "Bo");
  EXPECT_EQ(startup.lastChatTexts, (std::vector<std::string>{"(Hi) *^_^*", "(Hi) *^_^*"}));
  EXPECT_EQ(cs->PendingWhisperCount(), 2);
  // Null and empty differ: null selects the default "*^_^*", while an empty text leaves only the
  // "(Hi) " prefix.
  cs->SendGreetingToFriends("");
  EXPECT_EQ(startup.lastChatTexts.back(), "(Hi) ");
  for (int i = 0; i < 20; ++i) cs->SendGreetingToFriends("again");
  // 22 greetings to two friends make 44 messages. All of them are sent, but the count of whispers
  // stops at 40.
  EXPECT_EQ(game.modeMessages.size(), 44u);
  EXPECT_EQ(cs->PendingWhisperCount(), 40);  // capped
}

TEST(ChatText, ControlCharactersAreFoundOverTheWholeLength) {
  EXPECT_FALSE(HasControlCharacter("Name"));
  // The bytes of Korean letters are 0x80 and above, negative where char is signed, so a plain
  // "less than 0x20" test would wrongly take them for control characters.
  EXPECT_FALSE(HasControlCharacter("이름"));
  // The length is given explicitly because a view made from the literal alone would end at the 0
  // and hold just "a".
  EXPECT_TRUE(HasControlCharacter(std::string_view("a\0b", 3)));
  EXPECT_TRUE(HasControlCharacter("a\x7F"));
  EXPECT_TRUE(HasControlCharacter("tab\there"));
}

}  // namespace
