// The map-server handlers in the composed client reach the real owners: the
// chat commands' switches and whisper-block list, the window manager's
// pending whisper text, the two announcement balloons, the running game
// mode's name cards and its world rebuild for a move on the same map.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/ports/ClientManagerChain.h"
#include "3dlib/Surface.h"
#include "3dlib/null/RendererNull.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "network/PacketLengthTable.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/chat/WhisperPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/skills/SkillsPort.h"
#include "mode/handlers/status/StatusPort.h"
#include "FakeServer.h"
#include "FieldMap.h"
#include "ModelTestSupport.h"
#include "TempDir.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "shell/ClientInfo.h"
#include "platform/MessageBox.h"
#include "script/ChampionMonster.h"
#include "script/PlayerNameDictionary.h"
#include "state/ClientState.h"
#include "state/MemberInfo.h"
#include "state/queries/StateLookups.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/view/MapSky.h"
#include "world/view/World.h"
#include "shell/Mouse.h"
#include "world/view/View.h"
#include "world/actors/Player.h"
#include "world/actors/Npc.h"

namespace {

// A variable-length packet: the id, the total length, then the body.
std::vector<uint8_t> ClientMapPortsPacket(uint16_t id, const std::vector<uint8_t>& body) {
  std::vector<uint8_t> bytes = {uint8_t(id), uint8_t(id >> 8), 0, 0};
  bytes.insert(bytes.end(), body.begin(), body.end());
  bytes[2] = uint8_t(bytes.size());
  bytes[3] = uint8_t(bytes.size() >> 8);
  return bytes;
}

std::vector<uint8_t> ClientMapPortsText(std::string_view text, size_t width = 0) {
  std::vector<uint8_t> bytes(text.begin(), text.end());
  if (width) bytes.resize(width, 0);
  return bytes;
}

std::vector<uint8_t> ClientMapPortsJoin(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class ClientMapPortsTest : public roottest::FieldClientTest {
 protected:
  // The translucent balloons at the top of the screen, upper first.
  std::vector<UITransBalloonText*> Balloons() {
    std::vector<UITransBalloonText*> out;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* b = dynamic_cast<UITransBalloonText*>(w)) out.push_back(b);
    std::sort(out.begin(), out.end(), [](auto* a, auto* b) { return a->GetY() < b->GetY(); });
    return out;
  }
};

TEST_F(ClientMapPortsTest, TheChatSwitchesAreTheChatCommandsSwitches) {
  ClientMapHandlers& ports = Handlers();
  SlashCommandServices* slash = client.GameContext().slash;
  ASSERT_NE(slash, nullptr);
  CommandToggles& toggles = *slash->Toggles();
  struct Row {
    CmdSwitch on;
    bool hidden0, hidden1, suppressed, log, failures;
  };
  for (const Row& r : {Row{CmdSwitch::kNoTalkMsg, true, false, true, false, false},
                       Row{CmdSwitch::kNoTalkMsgWithGuild, false, true, true, false, false},
                       Row{CmdSwitch::kChatAutoSave, false, false, false, true, false},
                       Row{CmdSwitch::kSkillFail, false, false, false, false, true}}) {
    for (CmdSwitch s :
         {CmdSwitch::kNoTalkMsg, CmdSwitch::kNoTalkMsgWithGuild, CmdSwitch::kChatAutoSave, CmdSwitch::kSkillFail})
      toggles.Set(s, s == r.on ? 1 : 0);
    SCOPED_TRACE(static_cast<int>(r.on));
    EXPECT_EQ(ports.Port<ChatPort>().ChatHidden(0), r.hidden0);
    EXPECT_EQ(ports.Port<ChatPort>().ChatHidden(1), r.hidden1);
    EXPECT_EQ(ports.Port<WindowsPort>().ChatSuppressed(), r.suppressed);
    EXPECT_EQ(ports.Port<ChatPort>().ChatLogOn(), r.log);
    EXPECT_EQ(ports.Port<SkillsPort>().SkillFailureNotices(), r.failures);
  }
  // The whisper-block list of "/ex" and "/in": exact names only.
  slash->AddWhisperBlock("Spam");
  EXPECT_TRUE(ports.Port<WhisperPort>().IsWhisperBlocked("Spam"));
  EXPECT_FALSE(ports.Port<WhisperPort>().IsWhisperBlocked("spam"));
  slash->RemoveWhisperBlock("Spam");
  EXPECT_FALSE(ports.Port<WhisperPort>().IsWhisperBlocked("Spam"));
}

// A whisper with the automatic reply on leaves the reply as the text the
// game mode's message 11 whispers; the reply's own prefix gets none.
TEST_F(ClientMapPortsTest, TheAutomaticReplyBecomesThePendingWhisper) {
  ClientMapHandlers& ports = Handlers();
  client.GameContext().slash->Toggles()->Set(CmdSwitch::kAutoMsg, 1);
  client.State().Chat().autoMessage = "away";
  const std::string prefix = ports.Port<TextsPort>().Msg(941);
  ASSERT_LT(prefix.size(), 24u);
  auto whisper = [](std::string_view text) {
    return ClientMapPortsPacket(
        0x0097, ClientMapPortsJoin({ClientMapPortsText("Ann", 24), {0, 0, 0, 0}, ClientMapPortsText(text), {0}}));
  };
  Deliver(whisper("hi"));
  EXPECT_EQ(client.WindowManager().GetLastChatText(), prefix + "away");
  client.WindowManager().SetLastChatText("");
  if (!prefix.empty()) {
    Deliver(whisper(prefix + "busy"));
    EXPECT_EQ(client.WindowManager().GetLastChatText(), "");
  }
  client.GameContext().slash->Toggles()->Set(CmdSwitch::kAutoMsg, 0);
  Deliver(whisper("hi"));
  EXPECT_EQ(client.WindowManager().GetLastChatText(), "");
}

// In the running game mode the automatic reply goes out as a whisper to the
// sender (0x0096: the name in 24 bytes, then the reply).
TEST_F(ClientMapPortsTest, TheAutomaticReplyIsWhisperedToTheSender) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  GameModeContext context = client.GameContext();
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(context, server));
  context.slash->Toggles()->Set(CmdSwitch::kAutoMsg, 1);
  client.State().Chat().autoMessage = "away";
  const std::string reply = Handlers().Port<TextsPort>().Msg(941) + "away";
  Deliver(ClientMapPortsPacket(
      0x0097, ClientMapPortsJoin({ClientMapPortsText("Ann", 24), {0, 0, 0, 0}, ClientMapPortsText("hi"), {0}})));
  for (int i = 0; i < 20; ++i) context.link.Poll();
  testsupport::ByteString whisper = {0x96, 0x00, uint8_t(28 + reply.size()), 0, 'A', 'n', 'n'};
  whisper.resize(28, 0);
  whisper.insert(whisper.end(), reply.begin(), reply.end());
  EXPECT_TRUE(server.Expect(whisper)) << server.LastError();
  EXPECT_EQ(client.WindowManager().GetLastChatText(), "");
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
  context.link.Disconnect();
}

// While chat auto-save is on, an account with special access appends the
// lines to the chosen file; other accounts write nothing.
TEST_F(ClientMapPortsTest, TheChatLogGoesToTheAutoSaveFileOfSpecialAccounts) {
  // The running game mode keeps the chat log.
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  ASSERT_NE(mode, nullptr);
  CommandToggles& toggles = *client.GameContext().slash->Toggles();
  toggles.Set(CmdSwitch::kChatAutoSave, 1);
  const std::string file = dir_.Path() + "/chat.txt";
  toggles.chatAutoSaveFile = file;
  client.State().Character().accountId = 2000001;
  const std::vector<uint8_t> whisper = ClientMapPortsPacket(
      0x0097, ClientMapPortsJoin({ClientMapPortsText("Ann", 24), {0, 0, 0, 0}, ClientMapPortsText("hi"), {0}}));
  Deliver(whisper);
  EXPECT_FALSE(platform::ReadWholeFile(file).has_value());
  client.ClientInfo().adminAids = {2000001};
  Deliver(whisper);
  Deliver(whisper);
  const std::optional<std::vector<uint8_t>> bytes = platform::ReadWholeFile(file);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "( From Ann ) : hi\r\n( From Ann ) : hi\r\n");
}

// Broadcasts fill the upper or lower balloon, centred, the lower one 17
// pixels under the upper one; both go 20 s after they were last filled.
TEST_F(ClientMapPortsTest, BroadcastsFillTheTwoBalloonsUntilTheyLapse) {
  UIWindowMgr& windows = client.WindowManager();
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("The castle falls"), {0}})));
  std::vector<UITransBalloonText*> shown = Balloons();
  ASSERT_EQ(shown.size(), 1u);
  UITransBalloonText* upper = shown[0];
  EXPECT_EQ(upper->GetY(), 51);
  EXPECT_EQ(upper->GetX(), (windows.ScreenWidth() - 640) / 2 - upper->GetWidth() / 2 + 320);
  ASSERT_EQ(upper->Lines().size(), 1u);
  EXPECT_EQ(upper->Lines()[0], "The castle falls");
  EXPECT_EQ(upper->LineColours(), std::vector<uint32_t>{0x00FFFF});
  EXPECT_EQ(upper->textColour, 0xFFFFFFu) << "a broadcast colours its lines, not the balloon's text";

  clock_.Advance(10000);
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("ssssQuiet"), {0}})));
  shown = Balloons();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0], upper);
  EXPECT_EQ(shown[1]->GetY(), upper->GetY() + upper->GetHeight() + 17);
  EXPECT_EQ(shown[1]->Lines()[0], "Quiet");

  // The upper one lapses first; the lower one was filled 10 s later.
  clock_.Advance(10001);
  Handlers().BeforePackets();
  shown = Balloons();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0]->Lines()[0], "Quiet");
  clock_.Advance(10000);
  Handlers().BeforePackets();
  EXPECT_TRUE(Balloons().empty());
  // A balloon the window manager took down is made again.
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("Again"), {0}})));
  ASSERT_EQ(Balloons().size(), 1u);
  windows.RemoveWindow(Balloons()[0]);
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("Once more"), {0}})));
  ASSERT_EQ(Balloons().size(), 1u);
  EXPECT_EQ(Balloons()[0]->Lines()[0], "Once more");
}

// Every announcement balloon breaks its text into lines of at most 72 bytes
// as the window system breaks text: after blanks, at line feeds (the feed
// starts the next line), a double-byte character kept whole even past the
// limit, and the charset mark carried where texts carry marks. The
// broadcasts colour their lines, the notice whisper and the coloured
// broadcast set the balloon's text colour: both ways split alike.
TEST_F(ClientMapPortsTest, AnnouncementBalloonsBreakTheirTextsAfterBlanksAndAtLineFeeds) {
  const std::string ga = "\xB0\xA1";
  const auto broadcast = [](const std::string& text) {
    return ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText(text), {0}}));
  };
  struct Case {
    const char* what;
    std::vector<uint8_t> packet;
    bool marks;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"a blank at byte 68", broadcast(std::string(68, 'a') + " " + std::string(10, 'b')), false,
       {std::string(68, 'a') + " ", std::string(10, 'b')}},
      {"a line feed", broadcast("one\ntwo"), false, {"one", "\ntwo"}},
      {"a double-byte character across the limit", broadcast(std::string(71, 'a') + ga + "b"), false,
       {std::string(71, 'a') + ga, "b"}},
      {"a charset mark", broadcast("|05" + std::string(66, 'g') + " hhhh"), true,
       {"|05" + std::string(66, 'g') + " ", "|05hhhh"}},
      {"a notice whisper",
       ClientMapPortsPacket(0x0097, ClientMapPortsJoin({ClientMapPortsText("GM", 24), {1, 0, 0, 0},
                                                        ClientMapPortsText(std::string(60, 'c') + " dddddddd"), {0}})),
       false, {"[ GM ] : " + std::string(60, 'c') + " ", "dddddddd"}},
      {"a coloured broadcast",
       ClientMapPortsPacket(0x01C3, ClientMapPortsJoin({{0x11, 0x22, 0x33, 0, 0, 0, 12, 0, 0, 0, 0, 0},
                                                        ClientMapPortsText(std::string(70, 'e') + " ffff"), {0}})),
       false, {std::string(70, 'e') + " ", "ffff"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.ClientInfo().multiCharset = c.marks;
    Deliver(c.packet);
    const std::vector<UITransBalloonText*> shown = Balloons();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Lines(), c.lines);
    clock_.Advance(20001);
    Handlers().BeforePackets();
    ASSERT_TRUE(Balloons().empty());
  }
}

// A broadcast gives each line its colour and leaves the balloon's text
// colour as it was, so a line of colour 0 is drawn in the balloon's text
// colour: white on a fresh balloon, the colour a notice whisper set on one
// still shown. A notice whisper sets the text colour and takes the earlier
// lines' colours away with the lines.
TEST_F(ClientMapPortsTest, ABroadcastOfColourZeroIsDrawnInTheBalloonsTextColour) {
  const auto broadcast = [](const std::string& text) {
    return ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText(text), {0}}));
  };
  const std::vector<uint8_t> micc = ClientMapPortsPacket(
      0x009A, ClientMapPortsJoin({ClientMapPortsText("micc"), ClientMapPortsText("Dan", 24), ClientMapPortsText("000000"),
                                  ClientMapPortsText("Dark words"), {0}}));
  const std::vector<uint8_t> notice = ClientMapPortsPacket(
      0x0097, ClientMapPortsJoin({ClientMapPortsText("GM", 24), {1, 0, 0, 0}, ClientMapPortsText("hi"), {0}}));

  Deliver(broadcast("tool000000Dark night"));
  ASSERT_EQ(Balloons().size(), 1u);
  UITransBalloonText* upper = Balloons()[0];
  EXPECT_EQ(upper->Lines(), std::vector<std::string>{"Dark night"});
  EXPECT_EQ(upper->LineColours(), std::vector<uint32_t>{0});
  EXPECT_EQ(upper->textColour, 0xFFFFFFu);

  Deliver(micc);
  ASSERT_EQ(Balloons().size(), 2u);
  UITransBalloonText* lower = Balloons()[1];
  EXPECT_EQ(lower->Lines(), std::vector<std::string>{"Dark words"});
  EXPECT_EQ(lower->LineColours(), std::vector<uint32_t>{0});
  EXPECT_EQ(lower->textColour, 0xFFFFFFu);

  Deliver(broadcast("tool0000FFRed alert"));
  EXPECT_EQ(upper->LineColours(), std::vector<uint32_t>{0xFF0000});
  Deliver(notice);
  EXPECT_EQ(upper->Lines(), std::vector<std::string>{"[ GM ] : hi"});
  EXPECT_TRUE(upper->LineColours().empty()) << "the red line's colour went with it";
  EXPECT_EQ(upper->textColour, 0x00FFFFu);
  Deliver(broadcast("tool000000Dark again"));
  EXPECT_EQ(upper->LineColours(), std::vector<uint32_t>{0});
  EXPECT_EQ(upper->textColour, 0x00FFFFu) << "the line is drawn in the notice's colour";
}

// The coloured broadcast (0x01C3) puts the lower balloon alone at the top
// whatever the upper holds, in the packet's font size (0 too: the smallest), where a plain
// broadcast stacks it under the upper.
TEST_F(ClientMapPortsTest, TheColouredBroadcastsBalloonStandsAtTheTopInItsOwnSize) {
  UIWindowMgr& windows = client.WindowManager();
  const auto coloured = [](int16_t size, std::string_view text) {
    return ClientMapPortsPacket(0x01C3, ClientMapPortsJoin({{0x11, 0x22, 0x33, 0, 0, 0, uint8_t(size), uint8_t(size >> 8),
                                                             0, 0, 0, 0},
                                                            ClientMapPortsText(text), {0}}));
  };
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("The castle falls"), {0}})));
  ASSERT_EQ(Balloons().size(), 1u);
  UITransBalloonText* upper = Balloons()[0];
  Deliver(coloured(14, "Coloured"));
  std::vector<UITransBalloonText*> shown = Balloons();
  ASSERT_EQ(shown.size(), 2u);
  UITransBalloonText* lower = shown[0] == upper ? shown[1] : shown[0];
  EXPECT_EQ(lower->GetY(), 51) << "not stacked under the upper";
  EXPECT_EQ(lower->GetX(), (windows.ScreenWidth() - 640) / 2 - lower->GetWidth() / 2 + 320);
  EXPECT_EQ(lower->fontSize, 14);
  Deliver(coloured(0, "Coloured again"));
  EXPECT_EQ(lower->fontSize, 8) << "the packet's size is set even when 0 (the balloon's smallest)";
  // A plain broadcast's lower balloon goes under the upper again.
  Deliver(ClientMapPortsPacket(0x009A, ClientMapPortsJoin({ClientMapPortsText("ssssQuiet"), {0}})));
  EXPECT_EQ(lower->GetY(), upper->GetY() + upper->GetHeight() + 17);
}

// An actor's name lands on the running game mode's name card, which the chat
// commands find by name; the card goes when the actor leaves the view.
TEST_F(ClientMapPortsTest, NameCardsLiveInTheRunningGameMode) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  SlashCommandServices* slash = client.GameContext().slash;
  const std::vector<uint8_t> name = ClientMapPortsJoin({{0x95, 0x00, 0x42, 0x0F, 0x00, 0x00}, ClientMapPortsText("Mira", 24)});
  Deliver(name);
  ASSERT_NE(game->nameCards.Find(3906), nullptr);
  EXPECT_EQ(game->nameCards.Find(3906)->texts[0], "Mira");
  EXPECT_EQ(slash->FindNameCard("Mira"), std::optional<uint32_t>(3906));
  Deliver({0x80, 0x00, 0x42, 0x0F, 0x00, 0x00, 0x00});
  EXPECT_EQ(game->nameCards.Find(3906), nullptr);
  EXPECT_EQ(slash->FindNameCard("Mira"), std::nullopt);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The name-card answers fill the running game mode's card; the title card of
// the player's pet names the pet too.
TEST_F(ClientMapPortsTest, NameCardAnswersFillTheCardAndNameThePet) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  Deliver(ClientMapPortsJoin({{0x95, 0x01, 0x42, 0x0F, 0x00, 0x00}, ClientMapPortsText("Mira", 24),
                              ClientMapPortsText("Wanderers", 24), ClientMapPortsText("Lanterns", 24),
                              ClientMapPortsText("Scout", 24)}));
  ASSERT_NE(game->nameCards.Find(3906), nullptr);
  EXPECT_EQ(game->nameCards.Find(3906)->texts, (std::array<std::string, 6>{"Mira", "Wanderers", "Lanterns", "Scout", "", ""}));
  client.State().Companions().petId = 3906;
  Deliver(ClientMapPortsJoin({{0xDF, 0x0A, 0x42, 0x0F, 0x00, 0x00, 0x2A, 0x00, 0x00, 0x00}, ClientMapPortsText("Poring", 24),
                              ClientMapPortsText("Keeper", 24)}));
  EXPECT_EQ(game->nameCards.Find(3906)->texts, (std::array<std::string, 6>{"Poring", "", "", "", "", "Keeper"}));
  EXPECT_EQ(game->nameCards.Find(3906)->group, 42);
  EXPECT_EQ(client.State().Companions().pet.name, "Poring");
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The answers to a character number's name (0x0194; 0x0AF7 by its result:
// 3 the name, 4 message 581, any other nothing) reach the name dictionary.
TEST_F(ClientMapPortsTest, CharacterNameAnswersReachTheNameDictionary) {
  roottest::LoadMessageTexts(client, {{581, "(unknown)"}});
  ClientManagerChain& managers = client.Managers();
  ASSERT_TRUE(managers.CreateManager(Manager::PlayerNameDictionary));
  CPlayerNameDictionary& names = *managers.NameDictionary();
  const auto answer = [](uint16_t result, uint32_t character, const std::string& name) {
    std::vector<uint8_t> head = {0xF7, 0x0A, uint8_t(result), uint8_t(result >> 8), uint8_t(character),
                                 uint8_t(character >> 8), uint8_t(character >> 16), uint8_t(character >> 24)};
    return ClientMapPortsJoin({head, ClientMapPortsText(name, 24)});
  };
  Deliver(ClientMapPortsJoin({{0x94, 0x01, 0xF1, 0x49, 0x02, 0x00}, ClientMapPortsText("Mira", 24)}));  // 150001
  EXPECT_EQ(names.GetName(150001), "Mira");
  const struct {
    uint16_t result;
    uint32_t character;
    bool known;
    const char* name;
  } cases[] = {{3, 150002, true, "Gina"}, {4, 150003, true, "(unknown)"}, {5, 150004, false, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    Deliver(answer(c.result, c.character, "Gina"));
    EXPECT_EQ(names.HasName(c.character), c.known);
    if (c.known) { EXPECT_EQ(names.GetName(c.character), c.name); }
  }
  managers.DestroyManager(Manager::PlayerNameDictionary);
}

// The map server's property flags are what the client state's map queries
// answer for the current map.
TEST_F(ClientMapPortsTest, MapPropertiesReachTheClientStatesQueries) {
  CClientState& state = client.State();
  Deliver({0x9B, 0x09, 0x05, 0x00, 0x01, 0x00, 0x00, 0x00});  // map 5: property 7 only
  EXPECT_EQ(state.Map().key, 5);
  EXPECT_NE(state.MapHasProperty7(), 0);
  EXPECT_EQ(state.MapHasProperty8(), 0);
  Deliver({0x9B, 0x09, 0x06, 0x00, 0x02, 0x00, 0x00, 0x00});  // map 6: property 8 only
  EXPECT_EQ(state.MapHasProperty7(), 0);
  EXPECT_NE(state.MapHasProperty8(), 0);
}

// The map server's acceptance (0x02EB) in the composed client: the start
// cell and facing, the player's balloon font, instant variable 17 back to 0,
// and the game mode on "<map>.rsw" asked of the mode runner. Its closing
// reason (0x0081) drops the link and says the reason's text with its code
// (15 only under language type 4; otherwise text 1816 alone).
TEST_F(ClientMapPortsTest, TheAcceptanceStartsTheMapAndTheClosingReasonIsSaid) {
  CClientState& state = client.State();
  state.SetMapName("field");
  state.SetInstantVar(17, 5);
  // struct.pack('<HI3sHBB', 0x02EB, 123456, cell (72, 83) facing 3, 0, 2, 0)
  Deliver({0xEB, 0x02, 0x40, 0xE2, 0x01, 0x00, 18, 5, 0x33, 0, 0, 2, 0});
  EXPECT_EQ(state.Map().startX, 72);
  EXPECT_EQ(state.Map().startY, 83);
  EXPECT_EQ(state.Map().startDir, 3);
  EXPECT_EQ(state.Character().balloonFont, 2);
  EXPECT_EQ(state.GetInstantVar(17), 0);
  EXPECT_EQ(client.GetShell().modes.nextModeType, 1);
  EXPECT_STREQ(client.GetShell().modes.nextMapName, "field.rsw");

  roottest::LoadMessageTexts(client, {{3, "m3"}, {241, "m241"}, {579, "m579"}, {1816, "m1816"}, {2347, "m2347"}});
  const struct {
    uint8_t code;
    int language;
    const char* text;
  } reasons[] = {{6, 0, "m3(6)"}, {3, 0, "m241(3)"}, {115, 0, "m2347(115)"}, {15, 4, "m579(15)"}, {15, 0, "m1816"}};
  std::set<UIWindow*> seen;
  for (const auto& r : reasons) {
    SCOPED_TRACE(int(r.code));
    client.ClientInfo().languageType = r.language;
    testsupport::FakeServer server;
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
    Deliver({0x81, 0x00, r.code});
    EXPECT_FALSE(client.GameContext().link.IsOpen());
    std::string text;
    for (UIWindow* w : client.WindowManager().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w); box && seen.insert(box).second) text = box->DisplayText();
    EXPECT_EQ(text, r.text);
  }
  client.ClientInfo().languageType = 0;
}

// The map-property answer warns the star-gladiator line of a map without
// property 41 (message 2381), once for the base job 4047 or 4226 and once
// more for the jobs 4239, 4241 and 4302 themselves; the job is the one drawn
// for the player, so a joined form (effect state 0x8000) is not warned.
TEST_F(ClientMapPortsTest, TheMapPropertiesWarnTheJobDrawnForThePlayer) {
  CClientState& state = client.State();
  roottest::LoadMessageTexts(client, {{2381, "m2381"}});
  const struct {
    int32_t job;
    uint32_t effectState;
    uint8_t bits;  // the property word's second byte: 0x04 is property 41
    size_t warnings;
  } cases[] = {
      {4047, 0, 0, 1},      {4047, 0x8000, 0, 0}, {4226, 0, 0, 1}, {4226, 0x8000, 0, 0},
      {4241, 0, 0, 2},      {4241, 0x8000, 0, 0}, {4239, 0, 0, 2}, {4302, 0, 0, 2},
      {4302, 0x8000, 0, 0}, {4047, 0, 0x04, 0},   {4001, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.job << " effect " << std::hex << c.effectState << " bits " << int(c.bits));
    state.Character().job = c.job;
    state.Character().effectState = c.effectState;
    const size_t before = client.WindowManager().RecentChatLines().size();
    Deliver({0x9B, 0x09, 0x05, 0x00, 0x00, c.bits, 0x00, 0x00});
    const auto& lines = client.WindowManager().RecentChatLines();
    ASSERT_EQ(lines.size(), before + c.warnings);
    for (size_t n = before; n < lines.size(); ++n) {
      EXPECT_EQ(lines[n].text, "m2381");
      EXPECT_EQ(lines[n].colour, 0xFFFF64u);
    }
  }
}

// The result of the player's own whisper (0x09DF) in the running game mode:
// a delivered one is said to a friend in brackets and to anyone else in
// parentheses, with the target's character code, in yellow; "not online" is
// taken silently while greetings are pending, the other refusals never. A
// stat's raise cost (0x00BE) is kept for its stat only.
TEST_F(ClientMapPortsTest, WhisperResultsSayTheirLinesAndRaiseCostsAreKept) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CClientState& state = client.State();
  state.SetCharName("Hero");
  MemberInfo mira;
  mira.accountId = 2000002, mira.charId = 150002, mira.charName = "Mira";
  state.AddFriend(mira);
  roottest::LoadMessageTexts(client, {{148, " is away"}, {149, " refuses"}, {150, " refuses all"}});
  const std::string code = MakeCCodeText(150002);
  struct Case {
    const char* target;
    uint8_t result;
    int pending;  // greetings waiting for their results
    std::vector<std::string> lines;
    int pendingAfter;
  };
  const Case cases[] = {
      {"Mira", 0, 0, {"[ To Mira (" + code + ") ] : hi"}, 0},
      {"Bram", 0, 0, {"( To Bram (" + code + ") : hi"}, 0},
      {"Bram", 0, 2, {}, 1},
      {"Bram", 1, 0, {"(Bram) is away"}, 0},
      {"Bram", 1, 2, {}, 1},
      {"Bram", 2, 2, {"(Bram) refuses"}, 2},
      {"Bram", 3, 0, {"(Bram) refuses all"}, 0},
      {"Bram", 7, 2, {"(Bram) is away"}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.target << " result " << int(c.result) << " pending " << c.pending);
    game->lastWhisperName = c.target;
    game->lastWhisperText = "hi";
    state.SetPendingWhisperCount(c.pending);
    const auto& lines = client.WindowManager().RecentChatLines();
    const size_t before = lines.size();
    // struct.pack('<HBI', 0x09DF, result, 150002)
    Deliver({0xDF, 0x09, c.result, 0xF2, 0x49, 0x02, 0x00});
    std::vector<std::string> said;
    for (size_t n = before; n < lines.size(); ++n) {
      said.push_back(lines[n].text);
      EXPECT_EQ(lines[n].colour, 0x00FFFFu);
    }
    EXPECT_EQ(said, c.lines);
    EXPECT_EQ(state.PendingWhisperCount(), c.pendingAfter);
  }

  const struct {
    uint16_t kind;
    uint8_t cost;
    int stat;  // 0-5 the stats, 6-11 the extended ones, -1 none
  } costs[] = {{33, 7, 1}, {37, 9, 5}, {249, 4, 8}, {38, 3, -1}};
  for (const auto& c : costs) {
    SCOPED_TRACE(c.kind);
    for (int i = 0; i < 6; ++i) state.Status().statCost[i] = 0, state.Status().extStatCost[i] = 0;
    Deliver({0xBE, 0x00, uint8_t(c.kind), uint8_t(c.kind >> 8), c.cost});
    for (int i = 0; i < 12; ++i) {
      const int64_t value = i < 6 ? state.Status().statCost[i] : state.Status().extStatCost[i - 6];
      EXPECT_EQ(value, i == c.stat ? c.cost : 0) << i;
    }
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// A map-information table that is not one is said in one line: no values at
// all, or values that are not numbers; a sound one is not.
TEST_F(ClientMapPortsTest, ADamagedMapInfoTableIsSaidInOneLine) {
  ASSERT_TRUE(client.Managers().CreateManager(Manager::MapPropertyMgr));
  struct Case {
    const char* text;
    const char* line;
  };
  const Case cases[] = {
      {"// nothing but a note\r\n", "map-info table: MapInfoTable.scp holds no values; every map property reads 0\n"},
      {"garbage 1 xx \x01\x02 -4\r\n", "map-info table: 3 of the 5 values of MapInfoTable.scp are not numbers; they read 0\n"},
      {"0 1 2 -3\r\n", ""},
  };
  for (const Case& c : cases) {
    dir_.WriteFile("MapInfoTable.scp", c.text);
    testing::internal::CaptureStderr();
    ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::MapInfoTableLoad));
    const std::string said = testing::internal::GetCapturedStderr();
    if (*c.line)
      EXPECT_NE(said.find(c.line), std::string::npos) << c.text << said;
    else
      EXPECT_EQ(said.find("map-info table"), std::string::npos) << c.text << said;
  }
}

// Entering a map sets up its sky from the sky script the start-up chain read:
// the colour the renderer clears to and the world's background fog, which the
// renderer's clear mixes with the fog colour; a map the script does not know
// clears to opaque black.
TEST_F(ClientMapPortsTest, EnteringAMapSetsUpItsSky) {
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  dir_.WriteFile("data/LuaFiles514/Lua Files/MapSkyData/MapSkyData.lua",
                 "function IsExistMapSkyData(name) return name == 'field.rsw' end\n"
                 "function GetBackgroundColor(name) return 0x12, 0x34, 0x56 end\n"
                 "function IsBackGroundFog(name) return true end\n");
  // As the start-up chain does.
  ASSERT_TRUE(client.Managers().CreateManager(Manager::MapSkyMgr));
  ASSERT_TRUE(client.Managers().RunManagerLoad(ManagerLoad::MapSkyLoad));
  auto* renderer = dynamic_cast<CRendererNull*>(client.GameContext().world.renderer->Renderer());
  ASSERT_NE(renderer, nullptr);
  renderer->SetClearColor(0xFFFFFFFFu);
  EXPECT_FALSE(renderer->AskWorldBackgroundFlag()) << "no world yet";
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  EXPECT_EQ(renderer->ClearColor(), 0xFF123456u);
  EXPECT_EQ(game->World()->backgroundFog, 1);
  EXPECT_TRUE(renderer->AskWorldBackgroundFlag());
  // The same map entered again when the script knows no sky for it.
  ASSERT_TRUE(client.Managers().MapSky()->InitFromText("function IsExistMapSkyData(name) return false end"));
  game->InitMapState();
  EXPECT_EQ(renderer->ClearColor(), 0xFF000000u);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The map's water reaches the renderer. The world file's water (its wave
// pitch and speed taken as whole degrees) lies on a ground of an older
// version; a ground of version 1.9 brings water tiles of its own, each with
// its level and type. Each logic frame turns the layers' textures, and the
// drawn frames show the water of the tiles that lie above the ground with the
// textures of their types; water under the ground draws nothing.
TEST_F(ClientMapPortsTest, EnteringAMapWithWaterDrawsItsAnimatedWater) {
  roottest::ClientNullRenderer null(client, 640, 480);
  auto* renderer = dynamic_cast<CRendererNull*>(client.GameContext().world.renderer->Renderer());
  ASSERT_NE(renderer, nullptr);
  auto part = [](float level, int32_t type) {
    maptest::GndWaterSpec w;
    w.level = level, w.type = type, w.waveHeight = 0.5f, w.waveSpeed = 2, w.wavePitch = 30, w.animSpeed = 3;
    return w;
  };
  struct Case {
    const char* map;
    float worldLevel;                          // the world file's water (type 4); y grows downwards
    std::vector<maptest::GndWaterSpec> parts;  // the ground's own tiles, left to right (none: version 1.7)
    std::set<int> drawnTypes;
  };
  const Case cases[] = {
      {"lake", -3.5f, {}, {4}},
      {"dry", 5.0f, {}, {}},
      {"tiles", 5.0f, {part(-2.0f, 2), part(-2.0f, 7)}, {2, 7}},
      {"halfdry", -3.5f, {part(-2.0f, 2), part(3.0f, 7)}, {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.map);
    const std::string name = c.map;
    maptest::RswSpec rsw;
    rsw.major = 2, rsw.minor = 0;
    rsw.ground = name + ".gnd", rsw.attr = name + ".gat";
    rsw.waterLevel = c.worldLevel;
    const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
    dir_.WriteFile("data/" + name + ".rsw", std::string(world.begin(), world.end()));
    maptest::GndSpec ground = worldtest::FlatGround(20, 20);
    if (!c.parts.empty()) {
      ground.minor = 9;
      ground.waterAcross = uint32_t(c.parts.size()), ground.waterDown = 1;
      ground.partSettings = c.parts;
    }
    const std::vector<uint8_t> gnd = maptest::MakeGnd(ground);
    const std::vector<uint8_t> gat = worldtest::FlatGat(40, 40);
    dir_.WriteFile("data/" + name + ".gnd", std::string(gnd.begin(), gnd.end()));
    dir_.WriteFile("data/" + name + ".gat", std::string(gat.begin(), gat.end()));

    Shell& shell = client.GetShell();
    ModeFactory factory = shell.modes.SetModeFactory(nullptr);
    std::unique_ptr<CMode> mode = factory(1, shell.modeContext);
    shell.modes.SetModeFactory(std::move(factory));
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    game->OnInit((name + ".rsw").c_str());
    shell.modes.currentMode = game;
    shell.modes.modeType = 1;
    ASSERT_NE(game->World(), nullptr);
    ASSERT_NE(game->World()->ground, nullptr);
    const C3dGround15& water = *game->World()->ground;
    if (c.parts.empty()) {
      ASSERT_EQ(water.waterLayers.size(), 1u);
      EXPECT_EQ(water.waterLayers[0].level, c.worldLevel);
      EXPECT_EQ(water.waterLayers[0].type, 4);
      EXPECT_EQ(water.waterLayers[0].animSpeed, 6);
      EXPECT_EQ(water.waterLayers[0].waveSpeed, 1.0f);  // 1.5 in the file
      EXPECT_EQ(water.waterLayers[0].wavePitch, 40.0f);
      EXPECT_EQ(water.waterLayers[0].waveHeight, 0.75f);
    } else {
      EXPECT_EQ(water.waterLayers.size(), c.parts.size());
      EXPECT_EQ(water.perTileWater, 1);
    }

    std::set<int> drawn;
    std::set<std::string> frames;
    for (int frame = 0; frame < 12; ++frame) {
      clock_.Advance(40);
      game->OnUpdate();
      for (const NullDraw& d : renderer->Draws()) {
        if (!d.texture) continue;
        const std::string texture = d.texture->name;
        const std::string prefix = "워터\\water";
        if (texture.compare(0, prefix.size(), prefix) != 0) continue;
        // "water" + the type + the frame in two digits + ".jpg"
        const std::string number = texture.substr(prefix.size(), texture.size() - prefix.size() - 4);
        ASSERT_GE(number.size(), 3u) << texture;
        drawn.insert(std::stoi(number.substr(0, number.size() - 2)));
        frames.insert(number);
      }
    }
    EXPECT_EQ(drawn, c.drawnTypes);
    // The textures turn while the map is shown.
    if (!c.drawnTypes.empty()) {
      EXPECT_GT(frames.size(), c.drawnTypes.size());
    }
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    game->OnExit();
  }
}

// The map's models in the composed client: those within 200 units of the
// player's start are built before the map shows, the others on the loader
// thread, each from its model file; a model whose file is missing is left out.
// Every built model stands in the quadtree leaves the view draws from.
TEST_F(ClientMapPortsTest, EnteringAMapBuildsItsModelsNearFirstAndTheRestLater) {
  roottest::ClientNullRenderer null(client, 640, 480);
  modeltest::RsmModel box;
  box.textures = {"wall.bmp"};
  box.root = "trunk";
  modeltest::RsmNode node;
  node.name = "trunk";
  node.texRefs = {0};
  node.vertices = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}};
  node.texVerts = {{}, {}, {}};
  node.faces = {modeltest::Face{}};
  box.nodes = {node};
  dir_.WriteFile("data/model/box.rsm", modeltest::MakeRsm(box));
  // A map of 500 x 500 units; the start is attribute cell (50, 50) of the
  // 100 x 100 grid: (2.5, 2.5).
  const float s = 2.5f;
  auto placed = [](const char* file, float x, float z) {
    maptest::RswObject o = worldtest::ModelAt(file, x, 0, z);
    o.model.modelFile = file;
    o.model.nodeName = "trunk";
    return o;
  };
  maptest::RswSpec rsw;
  rsw.major = 2, rsw.minor = 0;
  rsw.ground = "town.gnd", rsw.attr = "town.gat";
  rsw.objects = {placed("box.rsm", s, s + 10), placed("box.rsm", s + 210.0f, s), placed("gone.rsm", s, s + 20)};
  const std::vector<uint8_t> world = maptest::MakeRsw(rsw);
  const std::vector<uint8_t> gnd = maptest::MakeGnd(worldtest::FlatGround(50, 50));
  const std::vector<uint8_t> gat = worldtest::FlatGat(100, 100);
  dir_.WriteFile("data/town.rsw", std::string(world.begin(), world.end()));
  dir_.WriteFile("data/town.gnd", std::string(gnd.begin(), gnd.end()));
  dir_.WriteFile("data/town.gat", std::string(gat.begin(), gat.end()));
  client.State().Map().startX = 50;
  client.State().Map().startY = 50;

  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  std::unique_ptr<CMode> mode = factory(1, shell.modeContext);
  shell.modes.SetModeFactory(std::move(factory));
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  game->OnInit("town.rsw");
  shell.modes.currentMode = game;
  shell.modes.modeType = 1;
  CWorld* map = game->World();
  ASSERT_NE(map, nullptr);
  ASSERT_NE(map->player, nullptr);
  EXPECT_FLOAT_EQ(map->player->pos.x, s);
  EXPECT_EQ(map->NearModelRecords(), 2);
  EXPECT_EQ(map->DeferredModelRecords(), 1);
  EXPECT_EQ(map->filedModels, 1) << "the missing file builds nothing";
  map->JoinModelLoader();
  clock_.Advance(40);
  game->OnUpdate();
  EXPECT_EQ(map->filedModels, 2);
  EXPECT_EQ(map->pendingModels.load(), 0);
  std::set<const C3dActor*> inLeaves;
  std::function<void(const CWorldNode*)> walk = [&](const CWorldNode* n) {
    if (!n->children[0]) {
      inLeaves.insert(n->models.begin(), n->models.end());
      return;
    }
    for (const CWorldNode* c : n->children) walk(c);
  };
  walk(&map->root);
  EXPECT_EQ(inLeaves.size(), 2u);
  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game->OnExit();
}

// On a map with property 16 a plain click on another player attacks him,
// one of the player's own guild too, unless he is in the party: the input
// reads the flag that the map-property packet set, and that packet leaves the
// world's map-mode flags (PvP, property 9, property 19) alone.
TEST_F(ClientMapPortsTest, APlainClickAttacksAnotherPlayerOnAProperty16Map) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CPlayer* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  player->SetGuildInfo(7, 0);
  auto other = std::make_unique<CNpc>(game->World()->ObjectsContext());
  other->gid = 500;
  other->job = 4001;
  other->objectType = 0;
  other->SetGuildInfo(7, 0);
  game->World()->AddActor(std::move(other));
  CMouse& mouse = client.GetShell().modeContext.mouse;
  // A left press on the other player's pick box.
  auto click = [&] {
    clock_.Advance(1000);
    player->targetId = 0;
    PickBox box;
    // Away from the map's windows (the basic information panel and the menu
    // bar hang in the top-left corner).
    box.left = 400, box.right = 440, box.top = 300, box.bottom = 360;
    box.depth1 = box.depth2 = 1;
    box.id = 500;
    box.job = 4001;
    game->input.picks.Insert(box);
    mouse.curX = 420, mouse.curY = 330;
    mouse.curLeft = 0;
    game->ProcessInput();
    mouse.curLeft = 1;
    game->ProcessInput();
    mouse.curLeft = 0;
    game->ProcessInput();
    return player->targetId == 500u;
  };
  Deliver({0x9B, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00});  // map 5 without properties
  EXPECT_FALSE(click());
  Deliver({0x9B, 0x09, 0x05, 0x00, 0x70, 0x00, 0x00, 0x00});  // map 5: properties 16, 17 and 18
  for (int32_t flag : game->World()->mapFlags) EXPECT_EQ(flag, 0);
  EXPECT_TRUE(client.GameContext().inputFacts->MapProperty16());
  EXPECT_TRUE(click());
  // A party member stays safe.
  MemberInfo member;
  member.accountId = 500;
  client.State().Party().members.push_back(member);
  EXPECT_FALSE(click());
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The restart answer empties the clan record of the run.
TEST_F(ClientMapPortsTest, TheRestartAnswerEmptiesTheClanRecord) {
  ASSERT_TRUE(client.Managers().CreateManager(Manager::ClanInfoMgr));  // as the start-up chain does
  CClanInfoMgr* clan = client.Managers().ClanInfo();
  ASSERT_NE(clan, nullptr);
  clan->name = "Wolves";
  clan->clanId = 4;
  Deliver({0xB3, 0x00, 0x00});
  EXPECT_EQ(clan->name, "");
  EXPECT_EQ(clan->clanId, 0);
}

// The shop the store search found is where the minimap draws its mark.
TEST_F(ClientMapPortsTest, TheSearchedShopIsTheMinimapsMark) {
  GameOverlayPorts* overlays = client.GameContext().overlays;
  ASSERT_NE(overlays, nullptr);
  int x = 0, y = 0;
  overlays->Facts().ShopSearchCell(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1, -1));
  Deliver({0x3D, 0x08, 0x21, 0x00, 0x2C, 0x01});
  overlays->Facts().ShopSearchCell(x, y);
  EXPECT_EQ(std::make_pair(x, y), std::make_pair(33, 300));
}

// A move to a cell of the map the player stands on rebuilds the world in
// place (the actors go, a new player stands), removes only the first of the
// statuses 4, 200 and 201 and gives the mail attachments back.
TEST_F(ClientMapPortsTest, AMoveOnTheSameMapRebuildsTheWorld) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  ClientMapHandlers& ports = Handlers();
  CClientState& state = client.State();
  state.SetMapName("field");
  ASSERT_TRUE(ports.Port<ActorsPort>().MakeActor(150002, true, 0, 0));
  ASSERT_NE(game->World()->GetActor(150002), nullptr);
  StatusIconList& icons = ports.Port<StatusPort>().StatusIcons();
  icons.Clear();
  for (int32_t status : {27, 200, 4, 201}) icons.Add(StatusIcon{.status = status, .endless = true});
  ITEM_INSTANCE attached;
  attached.SetItemId(909);
  attached.index = 7;
  attached.count = 3;
  state.Mail().attachments[0] = attached;
  const int inventoryBefore = state.Items().inventory.Count();

  Deliver(ClientMapPortsJoin({{0x91, 0x00}, ClientMapPortsText("field.gat", 16), {12, 0, 14, 0}}));
  EXPECT_EQ(client.GetShell().modes.nextModeType, 0) << "no new game mode for the same map";
  EXPECT_EQ(game->World()->GetActor(150002), nullptr);
  EXPECT_NE(game->World()->player, nullptr);
  std::vector<int32_t> left;
  for (const StatusIcon& icon : icons.Icons()) left.push_back(icon.status);
  EXPECT_EQ(left, (std::vector<int32_t>{27, 4, 201}));
  EXPECT_EQ(state.Mail().attachments[0].count, 0);
  EXPECT_EQ(state.Items().inventory.Count(), inventoryBefore + 1);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The player stands on the client state's cell on the ground there, after
// the map is entered and after a move on the same map (which makes a new
// player), and the camera looks at it; it stands with no cell to walk to. The
// field's cells slope: cell (x, y) lies at height -(x + 2y).
TEST_F(ClientMapPortsTest, ThePlayerStandsOnTheClientStatesCellAfterEachMapEntryAndMove) {
  roottest::WriteFieldMap(dir_);
  std::vector<maptest::GatCell> cells(40 * 40);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 40; ++x)
      for (float& h : cells[size_t(y) * 40 + size_t(x)].h) h = -float(x + 2 * y);
  const std::vector<uint8_t> gat = maptest::MakeGat(1, 2, 40, 40, cells);
  dir_.WriteFile("data/field.gat", std::string(gat.begin(), gat.end()));
  struct Case {
    const char* what;
    int loadX, loadY, moveX, moveY;
  };
  const Case cases[] = {
      {"away from the centre both times", 12, 30, 25, 8},
      {"from a corner cell to the far one", 0, 0, 39, 39},
      {"a move onto the cell it stands on", 7, 3, 7, 3},
  };
  CClientState& state = client.State();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    state.Map().startX = c.loadX, state.Map().startY = c.loadY;
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    state.SetMapName("field");
    auto standsOn = [&](const char* when, int cx, int cy) {
      SCOPED_TRACE(when);
      CWorld* world = game->World();
      ASSERT_NE(world, nullptr);
      ASSERT_NE(world->player, nullptr);
      const CPlayer& player = *world->player;
      EXPECT_FLOAT_EQ(player.pos.x, float(cx - 20) * 5 + 2.5f);
      EXPECT_FLOAT_EQ(player.pos.z, float(cy - 20) * 5 + 2.5f);
      EXPECT_FLOAT_EQ(player.pos.y, -float(cx + 2 * cy));
      int atX = -1, atY = -1;
      player.WorldToCell(player.pos.x, player.pos.z, atX, atY);
      EXPECT_EQ(std::make_pair(atX, atY), std::make_pair(cx, cy));
      EXPECT_EQ(player.state, actor::kStand);
      EXPECT_EQ(std::make_pair(player.destCellX, player.destCellY), std::make_pair(-1, -1));
    };
    standsOn("map entry", c.loadX, c.loadY);
    Deliver(ClientMapPortsJoin({{0x91, 0x00},
                                ClientMapPortsText("field.gat", 16),
                                {uint8_t(c.moveX), 0, uint8_t(c.moveY), 0}}));
    ASSERT_EQ(client.GetShell().modes.nextModeType, 0) << "no new game mode for the same map";
    standsOn("move on the same map", c.moveX, c.moveY);
    ASSERT_NE(game->View(), nullptr);
    const C3dVector at = game->World()->player->pos;
    EXPECT_EQ(std::make_tuple(game->View()->targetAt.x, game->View()->targetAt.y, game->View()->targetAt.z),
              std::make_tuple(at.x, at.y, at.z));
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game->OnExit();
  }
}

// While the camera information is switched on, each frame draws its window
// again (its readout follows the camera); switched off, frames leave it be.
TEST_F(ClientMapPortsTest, TheCameraInformationWindowIsDrawnAgainEachFrameWhileSwitchedOn) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  std::vector<uint8_t> flip = {0x78, 0x0A, 1};
  flip.resize(15, 0);
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "switched on" : "switched off");
    Deliver(flip);
    UIWindow* info = client.WindowManager().GetWindow(WindowId::ViewCameraInfo);
    ASSERT_NE(info, nullptr);
    info->Render(true);
    ASSERT_FALSE(info->IsDirty());
    game->World()->Process();
    EXPECT_EQ(info->IsDirty(), on);
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

}  // namespace

namespace {

// The composed client's routing table is sound (one handler per id, every
// handled id has a length and is routed, no adapter came too late), and a
// packet of every handled id goes through the adapters (each port has one).
TEST_F(ClientMapPortsTest, TheRoutingTableIsSoundAndNoPortMethodStandsIn) {
  EXPECT_EQ(Handlers().Dispatcher().Check(), std::vector<std::string>{});
  const PacketLengthTable& lengths = client.GameContext().link.Lengths();
  for (uint16_t id : Handlers().Dispatcher().Router().HandledIds()) {
    const int32_t code = lengths.LengthCode(id);
    std::vector<uint8_t> packet(code > 0 ? static_cast<size_t>(code) : 4, 0);
    packet[0] = uint8_t(id), packet[1] = uint8_t(id >> 8);
    if (code <= 0) packet[2] = 4;
    Handlers().Handle(packet.data(), packet.size());
  }
  Handlers().BeforePackets();
}

}  // namespace
