// The game mode's messages as the composed client carries them out, with
// packets in and packets, windows, chat lines and actors out: every numbered
// case has its handler; the scripted scream and frost-joke lines come from
// their data files; a monster's skill shout stays quiet while the player lies
// dead; party, guild and pet requests, equipping, shop requests and the worn
// ammunition follow what the client state and the windows hold; NPC texts,
// status requests, the player's gauge, typed chat commands and action
// notifications reach what they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <array>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "ModalBoxes.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "mode/game/GameModeMessages.h"
#include "mode/game/GameModeOps.h"
#include "platform/Rand.h"
#include "replay/ReplayMgr.h"
#include "script/ItemInstance.h"
#include "script/LuaBridge.h"
#include "shell/ActorState.h"
#include "shell/Mouse.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/skills/ShortcutSlots.h"
#include "ui/chat/UIChatHisBox.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/chat/UISubChatHisWnd.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"
#include "ui/controls/UIComboBox.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/notice/UIAccountLimitedToolWnd.h"
#include "ui/controls/UIListBox.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/status/UIStatusGauges.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/notice/UINoticeBoxes.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/party/UIPartySettingWnd.h"
#include "ui/pin/UIPasswordPrompts.h"
#include "ui/pin/UISecondPasswordWnd.h"
#include "ui/skills/UIListPickWnds.h"
#include "ui/slot/UICollectionSystemWnd.h"
#include "ui/skills/UISkillListWnd.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

// The close notices of the NPC shop (three windows), the para shop (two), the
// barter and the expanded barter: the end of an NPC talk closes each of their
// windows by id, open or not.
#define SHOP_CLOSE_NOTICES "D4 09 D4 09 D4 09 D8 09 D8 09 12 0B 58 0B "

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;

struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// 0x0857, an actor standing in sight at the cell (20, 20): its object type
// and job.
Bytes Standing(uint32_t id, int objectType, int job) {
  Packet p(0x0857, 69);
  p.At(4, objectType, 1).At(5, id, 4).At(9, 150, 2).At(19, job, 2).At(21, 1, 2);
  p.At(59, 20 >> 2, 1).At(60, ((20 & 3) << 6) | (20 >> 4), 1).At(61, (20 & 0xF) << 4, 1);
  p.At(65, 10, 2);
  return p.Sized();
}

// 0x09CB, a skill used without damage: skill, amount, target, source.
Bytes SkillWithoutDamage(uint16_t skill, int32_t amount, uint32_t target, uint32_t source) {
  return Packet(0x09CB, 17).At(2, skill, 2).At(4, uint32_t(amount), 4).At(8, target, 4).At(12, source, 4).At(16, 1, 1).bytes;
}

// The bytes of a variable packet: id, total length, body.
Bytes Variable(uint16_t id, const std::string& body) {
  Bytes out{uint8_t(id), uint8_t(id >> 8), 0, 0};
  out.insert(out.end(), body.begin(), body.end());
  out[2] = uint8_t(out.size());
  out[3] = uint8_t(out.size() >> 8);
  return out;
}

class ClientGameMessagesTest : public roottest::FieldClientTest {
 public:
  void SetUp() override {
    client.State().Character().accountId = kSelf;
    client.State().SetCharName("Aldo");
    // A message table of its own text for each number (the lines of an
    // empty table are not shown).
    std::string table;
    for (int i = 0; i < 4099; ++i) table += "text " + std::to_string(i) + "#\r\n";
    client.State().MsgStrings().LoadText(table);
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
    clock_.Advance(60000);
  }
  void TearDown() override {
    if (!game_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game_->OnExit();
    client.GameContext().link.Disconnect();
  }

  Client& Composed() { return client; }
  CWorld& World() { return *game_->World(); }
  UIWindowMgr& Windows() { return client.WindowManager(); }
  // The chat window on an 800 x 600 screen with "/am" typed and sent: the
  // auto-reply entry is open over it.
  UINewChatWnd* TypeAutoReplyCommand() {
    client.State().BuildSlashCommandTables();
    Windows().SetScreenSize(800, 600);
    auto* chat = dynamic_cast<UINewChatWnd*>(Windows().MakeWindow(WindowId::Chat));
    if (!chat || !chat->ChatEdit()) return nullptr;
    chat->ChatEdit()->SetText("/am");
    chat->SendMsg(nullptr, WindowMsg::Command, 179);
    return chat;
  }
  bool ChatShows(const std::string& text) {
    for (const UIWindowMgr::RecentChatLine& line : Windows().RecentChatLines())
      if (line.text == text) return true;
    return false;
  }
  // The id of the first packet the server has taken since the last call, 0
  // when none came.
  uint16_t NextPacketId() {
    const Bytes got = server_.ReadAvailable();
    return got.size() >= 2 ? uint16_t(got[0] | got[1] << 8) : 0;
  }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
  testsupport::FakeServer server_;
};

// Message 165 says a line of the scream file (a1 0, 114 lines) or of the
// frost-joke file (a1 1, 117 lines), picked by rand(), as "name : line" on
// the public channel; the tabs of the line are left out. Another a1, or a
// file that is not there, says nothing.
TEST_F(ClientGameMessagesTest, ScriptedLinesComeFromTheirDataFiles) {
  struct Case {
    const char* what;
    intptr_t file;
    const char* written;  // the data file written, null for none
    int lines;
    bool says;
  };
  const Case cases[] = {
      {"the scream file", 0, "data/DC_scream.txt", 114, true},
      {"the frost-joke file", 1, "data/BA_frostjoke.txt", 117, true},
      {"no such file", 2, "data/DC_scream.txt", 114, false},
      {"the file is missing", 1, nullptr, 117, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* name : {"/data/DC_scream.txt", "/data/BA_frostjoke.txt"}) std::remove((dir_.Path() + name).c_str());
    if (c.written) {
      std::string text;
      for (int i = 1; i <= c.lines; ++i) text += "line\t" + std::to_string(i) + " of " + std::string(c.written + 5) + "\r\n";
      dir_.WriteFile(c.written, text);
    }
    (void)server_.ReadAvailable();
    const uint32_t seed = 4711u + uint32_t(c.file);
    platform::SRand(seed);
    platform::MsvcRand expected(seed);
    const int picked = expected.Next() % c.lines + 1;
    game_->SendMsg(GameModeMsg::ScriptedChatLine, c.file, 0, 0, 0);
    if (!c.says) {
      EXPECT_TRUE(server_.ReadAvailable().empty());
      continue;
    }
    const std::string line = "Aldo : line" + std::to_string(picked) + " of " + std::string(c.written + 5);
    EXPECT_TRUE(server_.Expect(Variable(0x00F3, line))) << server_.LastError();
  }
}

// A skill's shout over its caster (message 86 from the skill packets): a
// character's shout shows whatever the player's state; a monster's never
// while the player lies dead (state 3), and again once the player rises.
TEST_F(ClientGameMessagesTest, AMonstersShoutStaysQuietWhileThePlayerIsDead) {
  ASSERT_NE(World().player, nullptr);
  struct Case {
    const char* what;
    bool dead;
    bool monster;
    bool shouts;
  };
  const Case cases[] = {
      {"a monster while the player stands", false, true, true},
      {"a monster while the player is dead", true, true, false},
      {"a character while the player is dead", true, false, true},
      {"a monster once the player rose", false, true, true},
  };
  uint32_t next = 110020;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.dead && World().player->state != actor::kDead) Deliver(Packet(0x0080, 7).At(2, kSelf, 4).At(6, 1, 1).bytes);
    if (!c.dead && World().player->state == actor::kDead) Deliver(Packet(0x0148, 8).At(2, kSelf, 4).bytes);
    ASSERT_EQ(World().player->state == actor::kDead, c.dead);
    // A caster of its own for each case, new in sight (no balloon yet).
    const uint32_t caster = next++;
    Deliver(c.monster ? Standing(caster, 5, 1002) : Standing(caster, 0, 4020));
    CGameActor* actor = World().GetActor(caster);
    ASSERT_NE(actor, nullptr);
    ASSERT_EQ(actor->chatBalloon, nullptr);
    // Skill 334 names its target in the shout, from a monster too.
    Deliver(SkillWithoutDamage(334, int32_t(kSelf), kSelf, caster));
    EXPECT_EQ(actor->chatBalloon != nullptr, c.shouts);
  }
}

// The party, guild and pet requests as the client's state and windows
// decide them: each case leaves what a packet or a window would have left,
// sends the message and looks for the refusal line and the packet.
TEST_F(ClientGameMessagesTest, PartyGuildAndPetRequestsFollowTheClientsState) {
  struct Case {
    const char* what;
    std::function<void(ClientGameMessagesTest&)> set;
    int message;
    intptr_t a1;
    int refusal;      // text shown, 0 for none
    uint16_t packet;  // packet sent, 0 for none
  };
  static const std::string kGuild = "Lions";
  const Case cases[] = {
      {"leaving the party in a running memorial dungeon",
       [](ClientGameMessagesTest& t) {
         t.Composed().State().Memorial().name = "Sealed Shrine";
         t.Composed().State().Memorial().state = state::MemorialRecord::kRunning;
       },
       int(GameModeMsg::LeaveParty), 0, 3027, 0x0100},
      {"leaving the party elsewhere", [](ClientGameMessagesTest&) {}, int(GameModeMsg::LeaveParty), 0, 0, 0x0100},
      {"making a guild while in a clan",
       [](ClientGameMessagesTest& t) {
         ASSERT_TRUE(t.Composed().Managers().CreateManager(Manager::ClanInfoMgr));
         t.Composed().Managers().ClanInfo()->inClan = 1;
       },
       int(GameModeMsg::MakeGuild), reinterpret_cast<intptr_t>(kGuild.c_str()), 2605, 0},
      {"making a guild outside a clan",
       [](ClientGameMessagesTest& t) {
         if (CClanInfoMgr* clan = t.Composed().Managers().ClanInfo()) clan->inClan = 0;
       },
       int(GameModeMsg::MakeGuild), reinterpret_cast<intptr_t>(kGuild.c_str()), 0, 0x0165},
      {"feeding the pet while a mail is written",
       [](ClientGameMessagesTest& t) {
         t.Windows().MakeWindow(WindowId::QydexCompose);
         t.game_->menuCodes = {29};
       },
       int(GameModeMsg::RunActorMenu), 0, 2985, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Memorial().Reset();
    if (Windows().GetWindow(WindowId::QydexCompose)) Windows().DeleteWindow(WindowId::QydexCompose);
    Windows().ProcessInput(client.GetShell().mouse);
    c.set(*this);
    (void)server_.ReadAvailable();
    const size_t before = Windows().RecentChatLines().size();
    game_->SendMsg(c.message, c.a1, 0, 0, 0);
    if (c.refusal) {
      EXPECT_TRUE(ChatShows(game_->MsgText(c.refusal)));
    } else {
      for (size_t i = before; i < Windows().RecentChatLines().size(); ++i)
        EXPECT_NE(Windows().RecentChatLines()[i].colour, 0x0000FFu) << Windows().RecentChatLines()[i].text;
    }
    if (c.packet) {
      EXPECT_TRUE(server_.Expect(Bytes{uint8_t(c.packet), uint8_t(c.packet >> 8)})) << server_.LastError();
    } else {
      EXPECT_EQ(NextPacketId(), 0);
    }
  }
}

// Making a party (58) on this map: a name with "#" (text 2839) or of 24 bytes
// or more (text 531) is refused with a box; a good name is kept and opens
// the party settings afresh; a player already in a party makes none.
TEST_F(ClientGameMessagesTest, MakingAPartyOpensItsSettingsWithTheName) {
  struct Case {
    const char* what;
    std::string name;
    bool inParty;
    int refusal;  // the box's text, 0 for none
    bool opens;
  };
  const Case cases[] = {
      {"a name with #", "Sun#rise", false, 2839, false},
      {"a name of 24 bytes", std::string(24, 'a'), false, 531, false},
      {"a good name", "Sunrise", false, 0, true},
      {"already in a party", "Dusk", true, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Party().members.clear();
    if (c.inParty) {
      MemberInfo mate;
      mate.accountId = 3001;
      mate.charName = "Mira";
      client.State().Party().members.push_back(mate);
    }
    const std::string before = game_->Play().PendingPartyName();
    // The refusal waits for the player's OK, with the map server there too.
    roottest::ModalBoxAnswers answers(client);
    game_->SendMsg(GameModeMsg::MakeParty, reinterpret_cast<intptr_t>(c.name.c_str()), 0, 0, 0);
    std::vector<std::string> want;
    if (c.refusal) want.push_back(game_->MsgText(c.refusal));
    EXPECT_EQ(answers.Texts(), want);
    EXPECT_EQ(Windows().GetModalWindow(), nullptr);
    EXPECT_EQ(Windows().GetWindow(WindowId::PartySetting) != nullptr, c.opens);
    EXPECT_EQ(game_->Play().PendingPartyName(), c.opens ? c.name : before);
    if (Windows().GetWindow(WindowId::PartySetting)) Windows().DeleteWindow(WindowId::PartySetting);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The party windows as the running client makes them: the leader's changed
// rules go out as 0x07D7, a party formed with a name as 0x01E8 with the name
// and the two item rules, an invitation as 0x02C4; a member who does not lead
// sends nothing.
TEST_F(ClientGameMessagesTest, ThePartyWindowsRequestsGoOutAsTheirPackets) {
  Windows().SetScreenSize(800, 600);
  auto joinParty = [this](bool leader) {
    client.State().Party().members.clear();
    MemberInfo me, mate;
    me.accountId = kSelf, me.charName = "Aldo";
    mate.accountId = 3001, mate.charName = "Mira";
    client.State().Party().members = {me, mate};
    client.State().Party().leader = leader;
    client.State().Party().expSetting = 0;
    client.State().Party().options = {false, false};
  };
  struct Case {
    const char* what;
    int window;
    int members;  // 0 none, 1 led by the player, 2 led by the mate
    const char* name;  // typed into the window's name line, null for none
    std::vector<std::pair<int, int>> radios;  // (pair, index) picked
    std::string sent;  // the bytes that go out, empty for none
  };
  const Case cases[] = {
      {"the leader shares experience and items", WindowId::PartySetting, 1, nullptr, {{0, 1}, {2, 1}},
       "D7 07 01 00 00 00 00 01"},
      {"the leader's unchanged rules", WindowId::PartySetting, 1, nullptr, {}, ""},
      {"a member who does not lead", WindowId::PartySetting, 2, nullptr, {{0, 1}}, ""},
      {"a party formed with its name", WindowId::PartySetting2, 0, "Crew", {{1, 1}},
       "E8 01 43 72 65 77 01 00"},
      {"an invitation", WindowId::PartyInvitationTo, 1, "Mira", {}, "C4 02 4D 69 72 61"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.members == 0) {
      client.State().Party().members.clear();
      client.State().Party().leader = false;
    } else {
      joinParty(c.members == 1);
    }
    (void)server_.ReadAvailable();
    auto* window = dynamic_cast<UIPartySettingWnd*>(Windows().MakeWindow(c.window));
    ASSERT_NE(window, nullptr);
    if (c.name) {
      ASSERT_NE(window->NameEdit(), nullptr);
      window->NameEdit()->SetText(c.name);
    }
    for (const auto& [pair, index] : c.radios)
      window->SendMsg(window->Radio(pair, index), WindowMsg::Command, UIPartySettingWnd::kRadio);
    window->SendMsg(nullptr, WindowMsg::Command, UIPartySettingWnd::kOk);
    if (c.sent.empty()) {
      EXPECT_EQ(NextPacketId(), 0);
    } else {
      Bytes expected = testsupport::HexBytes(c.sent);
      const uint16_t id = uint16_t(expected[0] | expected[1] << 8);
      // The names are sent in 24 bytes, filled with zeros.
      if (id == 0x01E8) expected.insert(expected.begin() + 6, 20, 0);
      if (id == 0x02C4) expected.resize(26, 0);
      EXPECT_TRUE(server_.Expect(expected)) << server_.LastError();
    }
    for (int id : {int(WindowId::PartySetting), int(WindowId::PartySetting2), int(WindowId::PartyInvitationTo)})
      Windows().DeleteWindow(id);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The room-making window of the running client: its settings go out as
// 0x00D5 (length, person limit, public flag, the password in 8 bytes, the
// title), and the window closes.
TEST_F(ClientGameMessagesTest, TheRoomMakingWindowsSettingsGoOutAs0x00D5) {
  Windows().SetScreenSize(800, 600);
  struct Case {
    const char* what;
    const char* title;
    const char* password;
    bool isPrivate;
    int personsRow;  // the row chosen in the persons list, -1 for none (20)
    const char* sent;
    bool byEnter = false;  // the row is walked to with the arrow keys and taken with Enter
  };
  const Case cases[] = {
      {"a public room of 20", "Tea", "", false, -1, "D5 00 12 00 14 00 01 00 00 00 00 00 00 00 00 54 65 61"},
      {"a private room of 5", "Tea", "abcd", true, 2, "D5 00 12 00 05 00 00 61 62 63 64 00 00 00 00 54 65 61"},
      {"a public room of 3 taken with Enter", "Tea", "", false, 1,
       "D5 00 12 00 03 00 01 00 00 00 00 00 00 00 00 54 65 61", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)server_.ReadAvailable();
    auto* window = dynamic_cast<UIChatRoomMakeWnd*>(Windows().MakeWindow(UIChatRoomMakeWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    window->TitleEdit()->SetText(c.title);
    window->PasswordEdit()->SetText(c.password);
    window->SendMsg(window->Radio(c.isPrivate ? 1 : 0), WindowMsg::Command, UIChatRoomMakeWnd::kRadio);
    if (c.personsRow >= 0) {
      window->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kPersonsList);
      if (c.byEnter) {
        UIWindow* list = Windows().GetWindow(UIComboBoxWnd::kWindowId);
        ASSERT_NE(list, nullptr);
        for (int row = 0; row < c.personsRow; ++row) list->SendMsg(nullptr, WindowMsg::LineDown);
        ASSERT_TRUE(Windows().RunDefaultAction());
      } else {
        window->SendMsg(nullptr, WindowMsg::ChooseListRow, c.personsRow);
      }
    }
    window->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
    EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(UIChatRoomMakeWnd::kWindowId), nullptr);
    Windows().DeleteWindow(26);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// Where the player's statuses forbid chat rooms, the running client writes
// message 661 in red when a room window is made and takes the make window
// away; a change window made there stays open.
TEST_F(ClientGameMessagesTest, AForbiddingStatusTakesTheRoomMakingWindowAway) {
  auto* make = Windows().MakeWindow(UIChatRoomMakeWnd::kWindowId);
  ASSERT_NE(make, nullptr);
  client.State().StatusIcons().Add({.status = 29, .endless = true});
  for (int id : {UIChatRoomChangeWnd::kWindowId, UIChatRoomMakeWnd::kWindowId}) {
    SCOPED_TRACE(testing::Message() << "window " << id);
    const size_t before = Windows().RecentChatLines().size();
    ASSERT_NE(Windows().MakeWindow(id), nullptr);
    ASSERT_EQ(Windows().RecentChatLines().size(), before + 1);
    EXPECT_EQ(Windows().RecentChatLines().back().text, game_->MsgText(661));
    EXPECT_EQ(Windows().RecentChatLines().back().colour, 0x0000FFu);
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(UIChatRoomMakeWnd::kWindowId), nullptr);
    EXPECT_EQ(Windows().GetWindow(id) != nullptr, id == UIChatRoomChangeWnd::kWindowId);
  }
  Windows().DeleteWindow(UIChatRoomChangeWnd::kWindowId);
  Windows().ProcessInput(client.GetShell().mouse);
  client.State().StatusIcons().Remove(29);
}

// The private room's password prompt of the running client asks to join the
// room it was told with what was typed, as 0x00D9 (room id, the password in
// 8 bytes), and closes.
TEST_F(ClientGameMessagesTest, TheRoomPasswordPromptJoinsAs0x00D9) {
  Windows().SetScreenSize(800, 600);
  struct Case {
    const char* what;
    int room;  // told with message 47
    const char* typed;
    const char* sent;
  };
  const Case cases[] = {
      {"room 7 with a password", 7, "abcd", "D9 00 07 00 00 00 61 62 63 64 00 00 00 00"},
      {"room 300 with nothing typed", 300, "", "D9 00 2C 01 00 00 00 00 00 00 00 00 00 00"},
      {"eight characters", 9, "abcdefgh", "D9 00 09 00 00 00 61 62 63 64 65 66 67 68"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.Advance(1000);  // past the last join's wait for its answer
    (void)server_.ReadAvailable();
    auto* prompt = dynamic_cast<UIPasswordWnd*>(Windows().MakeWindow(WindowId::Password));
    ASSERT_NE(prompt, nullptr);
    prompt->SendMsg(nullptr, WindowMsg::RoomPassword, c.room);
    ASSERT_NE(prompt->Edit(), nullptr);
    EXPECT_EQ(Windows().GetFocusEdit(), prompt->Edit());
    prompt->Edit()->SetText(c.typed);
    prompt->SendMsg(nullptr, WindowMsg::Command, UIPasswordWnd::kOk);
    EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(WindowId::Password), nullptr);
  }
}

// A warp skill's destinations in the running client: the list packet
// (0x011C, four 16-byte names) opens the choice window with the named
// destinations and "cancel"; the chosen row, or Cancel, goes back as 0x011B
// with the skill id and the raw destination text in 16 bytes.
TEST_F(ClientGameMessagesTest, TheWarpChoiceAnswersTheListWithTheRawDestination) {
  Windows().SetScreenSize(800, 600);
  Packet list(0x011C, 68);
  list.At(2, 27, 2);
  for (size_t i = 0; i < 2; ++i) {
    const std::string name = i == 0 ? "prontera.gat" : "geffen.gat";
    for (size_t k = 0; k < name.size(); ++k) list.bytes[4 + 16 * i + k] = uint8_t(name[k]);
  }
  struct Case {
    const char* what;
    int row;  // -1 for Cancel
    std::string text;
  };
  const Case cases[] = {{"the second row", 1, "geffen.gat"}, {"the first row", 0, "prontera.gat"}, {"cancel", -1, "cancel"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)server_.ReadAvailable();
    Deliver(list.bytes);
    auto* warp = dynamic_cast<UIChooseWarpWnd*>(Windows().GetWindow(WindowId::ChooseWarp));
    ASSERT_NE(warp, nullptr);
    EXPECT_EQ(warp->Destinations(), (std::vector<std::string>{"prontera.gat", "geffen.gat", "cancel"}));
    if (c.row >= 0) {
      warp->List()->selected = c.row;
      warp->SendMsg(nullptr, WindowMsg::Command, 179);
    } else {
      warp->SendMsg(nullptr, WindowMsg::Command, 180);
    }
    Bytes expected = {0x1B, 0x01, 27, 0};
    expected.insert(expected.end(), c.text.begin(), c.text.end());
    expected.resize(20, 0);
    EXPECT_TRUE(server_.Expect(expected)) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(WindowId::ChooseWarp), nullptr);
  }
}

// The question boxes of other players' requests in the running client: each
// opened by its packet, answered with OK or Cancel, sends its answer packet.
TEST_F(ClientGameMessagesTest, RequestBoxesAnswerWithTheirPackets) {
  Windows().SetScreenSize(800, 600);
  auto name24 = [](Bytes p, const std::string& name, size_t at) {
    for (size_t i = 0; i < name.size(); ++i) p.at(at + i) = uint8_t(name[i]);
    return p;
  };
  // 0x00E5: a trade request; 0x02C6: a party invitation (party id 0x33, name);
  // 0x016A: a guild invitation (guild id 7, name); 0x01E2 and 0x0207: the id
  // pairs (0x11, 0x22) and a name.
  const Bytes trade = name24(Packet(0x00E5, 26).bytes, "Mira", 2);
  const Bytes party = name24(Packet(0x02C6, 30).At(2, 0x33, 4).bytes, "Crew", 6);
  const Bytes guild = name24(Packet(0x016A, 30).At(2, 7, 4).bytes, "Wolves", 6);
  const Bytes couple = name24(Packet(0x01E2, 34).At(2, 0x11, 4).At(6, 0x22, 4).bytes, "Romeo", 10);
  const Bytes mate = name24(Packet(0x0207, 34).At(2, 0x11, 4).At(6, 0x22, 4).bytes, "Romeo", 10);
  // 0x01F6: an adoption (the same id pair); 0x0253: a star place of kind 10.
  const Bytes baby = name24(Packet(0x01F6, 34).At(2, 0x11, 4).At(6, 0x22, 4).bytes, "Juliet", 10);
  const Bytes star = Packet(0x0253, 3).At(2, 10, 1).bytes;
  struct Case {
    const char* what;
    Bytes opens;
    int window;
    int control;  // 179 OK, 180 Cancel
    const char* sent;  // empty: nothing goes out
  };
  const Case cases[] = {
      // The trade's answer ends the NPC talk: every shop window is closed by
      // id, and each shop's close notice goes first.
      {"a trade accepted", trade, WindowId::ExchangeAccept, 179, SHOP_CLOSE_NOTICES "E6 00 03"},
      {"a trade refused", trade, WindowId::ExchangeAccept, 180, SHOP_CLOSE_NOTICES "E6 00 04"},
      {"a party joined", party, WindowId::JoinPartyAccept, 179, "C7 02 33 00 00 00 01"},
      {"a party refused", party, WindowId::JoinPartyAccept, 180, "C7 02 33 00 00 00 00"},
      {"a guild joined", guild, WindowId::JoinGuildAccept, 179, "6B 01 07 00 00 00 01 00 00 00"},
      {"a guild refused", guild, WindowId::JoinGuildAccept, 180, "6B 01 07 00 00 00 00 00 00 00"},
      {"a proposal accepted", couple, WindowId::CoupleAccept, 179, "E3 01 11 00 00 00 22 00 00 00 01 00 00 00"},
      {"a proposal refused", couple, WindowId::CoupleAccept, 180, "E3 01 11 00 00 00 22 00 00 00 00 00 00 00"},
      {"a friend accepted", mate, WindowId::JoinFriendAccept, 179, "08 02 11 00 00 00 22 00 00 00 01 00 00 00"},
      {"a friend refused", mate, WindowId::JoinFriendAccept, 180, "08 02 11 00 00 00 22 00 00 00 00 00 00 00"},
      {"an adoption refused", baby, WindowId::BabyAccept, 180, "F7 01 11 00 00 00 22 00 00 00 00 00 00 00"},
      {"an adoption's first yes only asks again", baby, WindowId::BabyAccept, 179, ""},
      {"the adoption's warning accepted", {}, WindowId::BabyAccept2, 179, "F7 01 11 00 00 00 22 00 00 00 01 00 00 00"},
      {"a star place chosen", star, WindowId::StarPlaceAccept, 179, "54 02 0A"},
      {"a star place declined", star, WindowId::StarPlaceAccept, 180, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.opens.empty()) Deliver(c.opens);
    (void)server_.ReadAvailable();
    UIWindow* box = Windows().GetWindow(c.window);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, WindowMsg::Command, c.control);
    if (*c.sent == '\0')
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(c.window), nullptr);
    for (int id : {34, 59, 212, 213, 214}) Windows().DeleteWindow(id);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The quit, restart and death windows and the Esc menu of the running client:
// each button's request goes out as 0x00B2 (0 save point, 1 character
// select), 0x018A (quit) or 0x0292 (rise here), and the window closes; Cancel
// sends nothing.
TEST_F(ClientGameMessagesTest, QuitAndRestartButtonsSendTheirRequests) {
  Windows().SetScreenSize(800, 600);
  struct Case {
    const char* what;
    int window, control;
    const char* sent;  // null for none
  };
  const Case cases[] = {
      {"restart at the save point", WindowId::Restart, 215, "B2 00 00"},
      {"restart: character select", WindowId::Restart, 247, "B2 00 01"},
      {"restart: cancel", WindowId::Restart, 180, nullptr},
      {"quit: character select", WindowId::QuitMenu, 215, "B2 00 01"},
      {"quit: cancel", WindowId::QuitMenu, 180, nullptr},
      {"restart: exit", WindowId::Restart, 246, "8A 01 00 00"},
      {"quit: exit", WindowId::QuitMenu, 216, "8A 01 00 00"},
      // The death window and the Esc menu: the same requests, and 0x0292 to
      // rise where the player fell.
      {"death: save point", WindowId::Rebirth, 215, "B2 00 00"},
      {"death: character select", WindowId::Rebirth, 247, "B2 00 01"},
      {"death: exit", WindowId::Rebirth, 246, "8A 01 00 00"},
      {"death: rise here", WindowId::Rebirth, 348, "92 02"},
      {"death: close", WindowId::Rebirth, 180, nullptr},
      {"esc: character select", WindowId::EscOption, 366, "B2 00 01"},
      {"esc: exit", WindowId::EscOption, 246, "8A 01 00 00"},
      {"esc: rise here", WindowId::EscOption, 348, "92 02"},
      {"esc: close", WindowId::EscOption, 180, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)server_.ReadAvailable();
    UIWindow* window = Windows().MakeWindow(c.window);
    ASSERT_NE(window, nullptr);
    window->SendMsg(nullptr, WindowMsg::Command, c.control);
    if (c.sent)
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    else
      EXPECT_EQ(NextPacketId(), 0);
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(c.window), nullptr);
  }
}

// A level rise in the running client (0x00B0, base level 11 or job level 55)
// shows its notice at its place by the screen's size; a click on it (187)
// opens the status or the skill window and closes the notice.
TEST_F(ClientGameMessagesTest, LevelNoticesOpenTheirWindowsWhenClicked) {
  // The notices are placed by the screen the renderer has.
  roottest::ClientNullRenderer renderer(client, 800, 600);
  Windows().SetScreenSize(800, 600);
  struct Case {
    const char* what;
    int var, notice, x, y, opens;
  };
  const Case cases[] = {
      {"the base level", 11, WindowId::NotifyLevelUp, 800 / 2 - 111, 600 - 73, WindowId::Status},
      {"the job level", 55, WindowId::NotifyJobLevelUp, 800 / 2 + 47, 600 - 73, WindowId::NewSkillList},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Packet(0x00B0, 8).At(2, c.var, 2).At(4, 10, 4).bytes);
    UIWindow* notice = Windows().GetWindow(c.notice);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetX(), c.x);
    EXPECT_EQ(notice->GetY(), c.y);
    EXPECT_EQ(notice->GetWidth(), 63);
    EXPECT_EQ(notice->GetHeight(), 57);
    EXPECT_EQ(Windows().GetWindow(c.opens), nullptr);
    notice->SendMsg(nullptr, WindowMsg::Command, 187);
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_NE(Windows().GetWindow(c.opens), nullptr);
    EXPECT_EQ(Windows().GetWindow(c.notice), nullptr);
    Windows().DeleteWindow(c.opens);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The level notices are notification icons: they lie beneath the ordinary
// windows. At their place by the screen's size the chat window covers them,
// so the chat's lines are written over the notice and a press there lands on
// the chat's history, which lets it through to the map: the notice stays
// and no status or skill window opens. The status window (Alt+A) closes the
// base level's notice.
TEST_F(ClientGameMessagesTest, LevelNoticesLieBeneathTheChatWindow) {
  roottest::ClientNullRenderer renderer(client, 800, 600);
  Windows().SetScreenSize(800, 600);
  UIWindow* chat = Windows().MakeWindow(WindowId::Chat);
  ASSERT_NE(chat, nullptr);
  const struct {
    const char* what;
    int var, notice, opens;
  } cases[] = {{"the base level", 11, WindowId::NotifyLevelUp, WindowId::Status},
               {"the job level", 55, WindowId::NotifyJobLevelUp, WindowId::NewSkillList}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(Packet(0x00B0, 8).At(2, c.var, 2).At(4, 10, 4).bytes);
    UIWindow* notice = Windows().GetWindow(c.notice);
    ASSERT_NE(notice, nullptr);
    const auto& list = Windows().Windows();
    const auto at = [&](UIWindow* w) { return std::distance(list.begin(), std::find(list.begin(), list.end(), w)); };
    EXPECT_LT(at(notice), at(chat)) << "the notice lies beneath the chat window";
    const int x = notice->GetX() + notice->GetWidth() / 2, y = notice->GetY() + notice->GetHeight() / 2;
    ASSERT_GE(x, chat->GetX());
    ASSERT_LT(x, chat->GetX() + chat->GetWidth());
    ASSERT_GE(y, chat->GetY());
    ASSERT_LT(y, chat->GetY() + chat->GetHeight());
    UIWindow* hit = Windows().HitTestWindows(x, y);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetRootWindow(), chat);
    CMouse press;
    press.x = x, press.y = y, press.leftState = CMouse::kPressed;
    EXPECT_EQ(Windows().ProcessInput(press), 2) << "the press goes through the chat's history to the map";
    CMouse release = press;
    release.leftState = CMouse::kReleased;
    Windows().ProcessInput(release);
    EXPECT_EQ(Windows().GetWindow(c.opens), nullptr);
    EXPECT_EQ(Windows().GetWindow(c.notice), notice);
  }
  Windows().MakeWindow(WindowId::Status);
  Windows().ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(Windows().GetWindow(WindowId::NotifyLevelUp), nullptr);
  EXPECT_NE(Windows().GetWindow(WindowId::NotifyJobLevelUp), nullptr);
}

// The running client's game mode routes every numbered case of 1..329 to
// one handler group, adds none twice, and leaves the base mode's numbers and
// the numbers that do nothing without a handler. Message 9 answers the
// address of the map's name, a number that does nothing answers 0.
TEST_F(ClientGameMessagesTest, EveryNumberedCaseHasOneHandlerInTheRunningClient) {
  const CGameMode& mode = *game_;
  EXPECT_TRUE(mode.Messages().Check().empty());
  std::map<GameMsgGroup, int> handled, unhandled;
  for (int number = 1; number <= kGameModeMsgLast; ++number) {
    const GameMsgGroup group = GameMsgGroupOf(number);
    const std::optional<GameModeMsg> id = ToGameModeMsg(number);
    const bool routed = id && mode.Messages().Handles(*id);
    ++(routed ? handled : unhandled)[group];
    const bool aCase = group != GameMsgGroup::kBase && group != GameMsgGroup::kNone;
    EXPECT_EQ(routed, aCase) << "message " << number;
  }
  EXPECT_EQ(unhandled[GameMsgGroup::kBase], 76);
  EXPECT_EQ(unhandled[GameMsgGroup::kNone], 8);
  int cases = 0;
  for (const auto& [group, count] : handled) cases += count;
  EXPECT_EQ(cases, 245);
  EXPECT_EQ(game_->SendMsg(9, 0, 0, 0, 0), reinterpret_cast<intptr_t>(game_->mapName.c_str()));
  EXPECT_EQ(game_->SendMsg(36, 1, 2, 3, 4), 0);
}

// The worn ammunition dropped on the storage window stays in the inventory:
// the game mode lets go of it and shows text 657. An index with no
// inventory entry, or a cart entry of the same number, is no worn
// ammunition; during a playback the drop the replay allowed ends first.
TEST_F(ClientGameMessagesTest, TheWornAmmunitionIsNotDroppedOnTheItemWindows) {
  constexpr int kAmmo = 7;
  struct Case {
    const char* what;
    int window;
    int kind;
    bool inInventory;
    bool playback;
    bool refused;
  };
  const Case cases[] = {
      {"on the storage", WindowId::ItemStore, 1, true, false, true},
      {"no inventory entry at the index", WindowId::ItemStore, 1, false, false, false},
      {"a cart entry of that number", WindowId::ItemStore, 9, true, false, false},
      {"on the storage during a playback", WindowId::ItemStore, 1, true, true, true},
  };
  replay::ReplayMgr& replay = client.Replay().Mgr();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Items().inventory.Entries().clear();
    if (c.inInventory) {
      ITEM_INSTANCE arrows;
      arrows.index = kAmmo;
      arrows.SetItemId(1750);
      arrows.count = 200;
      client.State().Items().inventory.Add(arrows, false);
    }
    client.State().Items().ammoIndex = kAmmo;
    replay.SetState(c.playback ? replay::kPlaying : replay::kIdle);
    UIWindow* window = Windows().MakeWindow(c.window);
    ASSERT_NE(window, nullptr);
    game_->heldObject.kind = c.kind;
    game_->heldObject.id = kAmmo;
    game_->heldObject.count = 1;
    game_->requestState.dropAllowed = 1;
    // The box waits for the player's OK, with the map server there too: the
    // drag has already ended while it is up.
    roottest::ModalBoxAnswers answers(client);
    int heldWhileUp = -1;
    answers.WhileUp([&](const roottest::ModalBoxAnswers::Box&) { heldWhileUp = game_->heldObject.kind; });
    window->OnDropObject(0, 0, reinterpret_cast<intptr_t>(&game_->heldObject));
    std::vector<std::string> want;
    if (c.refused) want.push_back(game_->MsgText(657));
    EXPECT_EQ(answers.Texts(), want);
    EXPECT_EQ(Windows().GetModalWindow(), nullptr);
    if (c.refused) {
      EXPECT_EQ(heldWhileUp, 0);
      EXPECT_EQ(game_->heldObject.kind, 0);
    }
    if (c.playback) { EXPECT_EQ(game_->requestState.dropAllowed, 0); }
    game_->SendMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
    Windows().DeleteWindow(c.window);
    Windows().ProcessInput(client.GetShell().mouse);
  }
  replay.SetState(replay::kIdle);
}

// An action notification (0x008A) reaches the acting monster as its action
// record: a damage of -30000 reaches nobody, a motion time of 0 plays with
// 1440 ms, a pick-up and a sitting down change the actor's state.
TEST_F(ClientGameMessagesTest, ActionNotificationsReachTheActingActor) {
  struct Case {
    const char* what;
    int16_t damage;
    uint8_t type;
    uint32_t motion;
    bool reaches;
    int state;          // the actor's state after it, -1 not looked at
    uint32_t played;    // the motion time the attack plays with, 0 not looked at
  };
  const Case cases[] = {
      {"a damage of -30000", -30000, 0, 300, false, -1, 0},
      {"an attack with its motion time", 5, 0, 300, true, -1, 300},
      {"an attack with no motion time", 5, 0, 0, true, -1, 1440},
      {"a pick-up", 0, 1, 0, true, actor::kPickUp, 0},
      {"sitting down", 0, 2, 0, true, actor::kSit, 0},
  };
  uint32_t next = 110060;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t id = next++;
    Deliver(Standing(id, 5, 1002));
    CGameActor* actor = World().GetActor(id);
    ASSERT_NE(actor, nullptr);
    Deliver(Packet(0x008A, 29).At(2, id, 4).At(6, kSelf, 4).At(14, c.motion, 4).At(22, uint16_t(c.damage), 2)
                .At(24, 1, 2).At(26, c.type, 1).bytes);
    EXPECT_EQ(actor->targetGid == int32_t(kSelf), c.reaches);
    if (c.state >= 0) { EXPECT_EQ(actor->state, c.state); }
    if (c.played) {
      EXPECT_FLOAT_EQ(actor->attackSpeedFactor, float(std::min<int>(c.played, actor->attackMotionCap)) / 432.0f);
    }
  }
}

// The short action notification (0x008B) plays the attack with the normal
// motion time (432 ms) and queues the hit on the player with the normal
// flinch time (288 ms), whatever its delay fields hold, and no landing cell:
// the player stays where it stands.
TEST_F(ClientGameMessagesTest, ShortActionNotificationsPlayTheNormalMotionTimes) {
  struct Case {
    const char* what;
    int16_t damage;
    int16_t motion, flinch;
    bool reaches;
  };
  const Case cases[] = {
      {"a damage of -30000", -30000, 300, 200, false},
      {"a damage of -29999", -29999, 300, 200, true},
      {"short delays", 5, 300, 200, true},
      {"long delays", 5, 864, 576, true},
  };
  uint32_t next = 110080;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t id = next++;
    Deliver(Standing(id, 5, 1002));
    CGameActor* actor = World().GetActor(id);
    ASSERT_NE(actor, nullptr);
    World().player->delayedActions.clear();
    Deliver(Packet(0x008B, 23).At(2, id, 4).At(6, kSelf, 4).At(14, uint16_t(c.motion), 2)
                .At(16, uint16_t(c.flinch), 2).At(18, uint16_t(c.damage), 2).At(20, 1, 2).bytes);
    EXPECT_EQ(actor->targetGid == int32_t(kSelf), c.reaches);
    if (!c.reaches) {
      EXPECT_TRUE(World().player->delayedActions.empty());
      continue;
    }
    EXPECT_FLOAT_EQ(actor->attackSpeedFactor, float(std::min<int>(432, actor->attackMotionCap)) / 432.0f);
    ASSERT_EQ(World().player->delayedActions.size(), 1u);
    const DelayedMsg& hit = World().player->delayedActions.front();
    EXPECT_EQ(hit.cellX, -1);
    EXPECT_EQ(hit.cellY, -1);
    EXPECT_FLOAT_EQ(hit.damageSpeed, 1.0f);
  }
}

// A hit queued on an actor by an attack lands when its time comes, on the
// world's step, whoever is hit: a monster, another character, the player (a
// monster's or a character's queue was never played: no hit landed on them,
// and a monster that died with hits still queued never fell).
TEST_F(ClientGameMessagesTest, QueuedHitsLandOnTheWorldsStep) {
  struct Case {
    const char* what;
    int objectType, job;  // of the one hit; -1: the player
    bool dies;            // the server's vanish (dead) comes before the hit lands
  };
  const Case cases[] = {
      {"a monster", 5, 1002, false},
      {"another character", 0, 1, false},
      {"the player", -1, 0, false},
      {"a monster that dies with a hit queued", 5, 1002, true},
  };
  uint32_t next = 110120;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t attacker = next++;
    Deliver(Standing(attacker, 5, 1002));
    uint32_t target = kSelf;
    if (c.objectType >= 0) {
      target = next++;
      Deliver(Standing(target, c.objectType, c.job));
    }
    CGameActor* hit = c.objectType >= 0 ? World().GetActor(target) : World().player;
    ASSERT_NE(hit, nullptr);
    hit->delayedActions.clear();
    Deliver(Packet(0x008A, 29).At(2, attacker, 4).At(6, target, 4).At(14, 300, 4).At(18, 200, 4)
                .At(22, 5, 2).At(24, 1, 2).bytes);
    ASSERT_FALSE(hit->delayedActions.empty()) << "the attack queues its hit";
    if (c.dies) Deliver(Packet(0x0080, 7).At(2, target, 4).At(6, 1, 1).bytes);
    for (int frame = 0; frame < 300 && World().GetActorOrPlayer(target, kSelf); ++frame) {
      clock_.Advance(16);
      World().Process();
      if (hit->delayedActions.empty()) break;
    }
    if (c.dies) {
      // Its last hit landed and it fell (its corpse comes once the fall's
      // motion has played, which this folder's sprite-less monster has not).
      const CGameActor* fallen = World().GetActor(target);
      if (fallen) {
        EXPECT_TRUE(fallen->delayedActions.empty());
        EXPECT_EQ(fallen->state, actor::kDead);
      }
    } else {
      EXPECT_TRUE(hit->delayedActions.empty()) << "the hit landed";
    }
  }
}

// A position fix (0x01FF) stands the actor on the cell at once: an actor
// flinching at the time ends its flinch there, not at the point the hit was
// sliding it to.
TEST_F(ClientGameMessagesTest, APositionFixHoldsThroughTheEndOfAFlinch) {
  struct Case {
    const char* what;
    bool player;
  };
  const Case cases[] = {{"a monster", false}, {"the player", true}};
  uint32_t next = 110090;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t id = c.player ? kSelf : next++;
    if (!c.player) Deliver(Standing(id, 5, 1002));
    CGameActor* actor = c.player ? World().player : World().GetActor(id);
    ASSERT_NE(actor, nullptr);
    actor->ChangeState(actor::kHit, 0);
    ASSERT_EQ(actor->state, actor::kHit);
    actor->slideTo[0] = actor->pos.x + 40.0f;
    actor->slideTo[1] = actor->pos.z + 40.0f;
    float x = 0, z = 0;
    World().CellToWorld(25, 27, x, z);
    Deliver(Packet(0x01FF, 10).At(2, id, 4).At(6, 25, 2).At(8, 27, 2).bytes);
    EXPECT_FLOAT_EQ(actor->pos.x, x);
    EXPECT_FLOAT_EQ(actor->pos.z, z);
    actor->ChangeState(actor::kStand, 1);
    EXPECT_FLOAT_EQ(actor->pos.x, x);
    EXPECT_FLOAT_EQ(actor->pos.z, z);
  }
}

// A character's attack frees a motion held still, unless the body state
// (stone, frozen) holds it; a dead character lets go of it.
TEST_F(ClientGameMessagesTest, ACharactersAttackFreesAHeldMotionUnlessTheBodyHoldsIt) {
  struct Case {
    const char* what;
    int32_t bodyState;
    bool dies;
    uint8_t held;  // the hold after it
  };
  const Case cases[] = {
      {"a plain body", 0, false, 0},
      {"a body of stone", 1, false, 1},
      {"a frozen body", 2, false, 1},
      {"a dead character", 0, true, 0},
  };
  uint32_t next = 110100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const uint32_t id = next++;
    Deliver(Standing(id, 0, 1));
    CGameActor* pc = World().GetActor(id);
    ASSERT_NE(pc, nullptr);
    pc->bodyState = c.bodyState;
    pc->holdMotion = 1;
    if (c.dies) {
      Deliver(Packet(0x0080, 7).At(2, id, 4).At(6, 1, 1).bytes);
      ASSERT_EQ(pc->state, actor::kDead);
      pc->OnProcess();
    } else {
      Deliver(Packet(0x008A, 29).At(2, id, 4).At(6, kSelf, 4).At(14, 300, 4).At(22, 5, 2).At(24, 1, 2).bytes);
      ASSERT_TRUE(pc->state == actor::kAttack || pc->state == actor::kSecondAttack);
    }
    EXPECT_EQ(pc->holdMotion, c.held);
  }
}

// Equipping (19) as the client's windows and state decide it: refused with
// its text while a trade or a barter market is open, nothing while the
// player lies dead or within 2 s of the last request, else 0x0998 with the
// index and the location.
TEST_F(ClientGameMessagesTest, EquippingIsRefusedByTheOpenTradesAndTheGate) {
  struct Case {
    const char* what;
    int window;     // a window open for the case, 0 for none
    bool dead;
    uint32_t wait;  // ms since the previous case
    int refusal;
    bool sent;
  };
  const Case cases[] = {
      {"a trade is open", WindowId::Exchange, false, 3000, 1699, false},
      {"a barter market is open", WindowId::Bartermarket, false, 3000, 3688, false},
      {"an item box is being worked", WindowId::RezaveBox, false, 3000, 0, false},
      {"nothing in the way", 0, false, 3000, 0, true},
      {"a second request within 2 s", 0, false, 1500, 0, false},
      {"the player is dead", 0, true, 3000, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.Advance(c.wait);
    if (c.window) { ASSERT_NE(Windows().MakeWindow(c.window), nullptr); }
    if (c.dead) Deliver(Packet(0x0080, 7).At(2, kSelf, 4).At(6, 1, 1).bytes);
    (void)server_.ReadAvailable();
    const size_t before = Windows().RecentChatLines().size();
    game_->SendMsg(GameModeMsg::EquipItem, 5, 0x0010, 0, 0);
    if (c.refusal) {
      ASSERT_GT(Windows().RecentChatLines().size(), before);
      EXPECT_EQ(Windows().RecentChatLines().back().text, game_->MsgText(c.refusal));
      EXPECT_EQ(Windows().RecentChatLines().back().colour, 0x0000FFu);
    }
    if (c.sent)
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes("98 09 05 00 10 00 00 00"))) << server_.LastError();
    else
      EXPECT_EQ(NextPacketId(), 0);
    if (c.window) Windows().DeleteWindow(c.window);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The text answer of an NPC's input dialog (message 164) goes out as 0x01D5
// with its length, the NPC's id and the text without a 0 byte: for an NPC in
// sight or the id 0, never for an id nobody in sight has; the alternative
// text is taken when given, and a text is cut at 361 bytes.
TEST_F(ClientGameMessagesTest, AnNpcsInputTextGoesOutForAnNpcInSight) {
  constexpr uint32_t kNpc = 110090;
  Deliver(Standing(kNpc, 6, 100));
  ASSERT_NE(World().GetActor(kNpc), nullptr);
  const std::string kLong(400, 'x');
  struct Case {
    const char* what;
    uint32_t id;
    const char* text;
    const char* alternative;
    const char* sent;  // null when nothing goes out
  };
  const Case cases[] = {
      {"an NPC in sight", kNpc, "Hello", nullptr, "Hello"},
      {"the id 0", 0, "Hello", nullptr, "Hello"},
      {"an id nobody in sight has", kNpc + 1, "Hello", nullptr, nullptr},
      {"an alternative text", kNpc, "Hello", "Bye", "Bye"},
      {"a long text", kNpc, kLong.c_str(), nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)server_.ReadAvailable();
    game_->SendMsg(GameModeMsg::NpcInputText, c.id, reinterpret_cast<intptr_t>(c.text),
                   reinterpret_cast<intptr_t>(c.alternative), 0);
    const std::string body = c.sent ? c.sent : c.text == kLong.c_str() ? kLong.substr(0, 361) : "";
    if (body.empty()) {
      EXPECT_EQ(NextPacketId(), 0);
      continue;
    }
    Bytes expected{0xD5, 0x01, uint8_t(body.size() + 8), uint8_t((body.size() + 8) >> 8)};
    for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(c.id >> (8 * i)));
    expected.insert(expected.end(), body.begin(), body.end());
    EXPECT_TRUE(server_.Expect(expected)) << server_.LastError();
  }
}

// An NPC's number request (0x0142) opens the number window; its OK reads
// the typed text as atoi does and answers with 0x0143 (NPC id, value); an
// empty text sends nothing and keeps the window.
TEST_F(ClientGameMessagesTest, AnNpcsNumberRequestIsAnsweredWithTheTypedNumber) {
  constexpr uint32_t kNpc = 110093;
  Deliver(Standing(kNpc, 6, 100));
  ASSERT_NE(World().GetActor(kNpc), nullptr);
  struct Case {
    const char* typed;
    bool sent;
    int32_t value;
  };
  const Case cases[] = {
      {"250", true, 250},         {"  -12abc", true, -12},          {"x9", true, 0},
      {"99999999999", true, INT32_MAX}, {"-99999999999", true, INT32_MIN}, {"", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Deliver(Packet(0x0142, 6).At(2, kNpc, 4).bytes);
    auto* window = dynamic_cast<UINpcEditDialogWnd*>(Windows().GetWindow(UINpcEditDialogWnd::kWindowId));
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->Field(), nullptr);
    window->Field()->SetText(c.typed);
    (void)server_.ReadAvailable();
    window->SendMsg(nullptr, WindowMsg::Command, 179);
    if (c.sent) {
      EXPECT_TRUE(server_.Expect(Packet(0x0143, 10).At(2, kNpc, 4).At(6, uint32_t(c.value), 4).bytes))
          << server_.LastError();
    } else {
      EXPECT_EQ(NextPacketId(), 0);
    }
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(UINpcEditDialogWnd::kWindowId) != nullptr, !c.sent);
    Windows().DeleteWindow(UINpcEditDialogWnd::kWindowId);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// Requests of the connection, the NPCs and the status window in the running
// client, one after the other: a warp NPC is contacted once on the way off
// the map, a status request waits for its answer, a command text goes out
// in its 102 bytes and a missing one not at all.
TEST_F(ClientGameMessagesTest, NpcContactsAndStatusRequestsKeepTheirFlags) {
  const NpcContactRecord warp{110091, 45, 1}, shopkeeper{110092, 100, 0};
  static const std::string kCommand = "@where";
  Bytes command(102, 0);
  command[0] = 0xCE, command[1] = 0x09;
  std::copy(kCommand.begin(), kCommand.end(), command.begin() + 2);
  struct Case {
    const char* what;
    std::function<void(CGameMode&)> send;
    Bytes sent;  // empty when nothing goes out
  };
  const Case cases[] = {
      {"a warp NPC", [&](CGameMode& g) { g.SendMsg(GameModeMsg::ContactNpc, reinterpret_cast<intptr_t>(&warp), 0, 0, 0); },
       testsupport::HexBytes("90 00 0B AE 01 00 01")},
      {"the warp NPC again", [&](CGameMode& g) { g.SendMsg(GameModeMsg::ContactNpc, reinterpret_cast<intptr_t>(&warp), 0, 0, 0); },
       {}},
      {"another NPC on the way off",
       [&](CGameMode& g) { g.SendMsg(GameModeMsg::ContactNpc, reinterpret_cast<intptr_t>(&shopkeeper), 0, 0, 0); },
       testsupport::HexBytes("90 00 0C AE 01 00 00")},
      {"the status points", [](CGameMode& g) { g.SendMsg(GameModeMsg::RequestStatusPoints, 0, 0, 0, 0); },
       testsupport::HexBytes("BA 00")},
      {"a raise while the answer is awaited", [](CGameMode& g) { g.SendMsg(GameModeMsg::RaiseStatus, 13, 1, 0, 0); },
       {}},
      {"a command text", [](CGameMode& g) { g.SendMsg(GameModeMsg::GmCommand, reinterpret_cast<intptr_t>(kCommand.c_str()), 0, 0, 0); },
       command},
      {"no command text", [](CGameMode& g) { g.SendMsg(GameModeMsg::GmCommand, 0, 0, 0, 0); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (void)server_.ReadAvailable();
    c.send(*game_);
    if (c.sent.empty())
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(c.sent)) << server_.LastError();
  }
  EXPECT_EQ(game_->leavingMap, 1);
  EXPECT_EQ(game_->statusRequestPending, 1);
}

// The status window's raise buttons in the running client: the status block
// places them by the points and costs, a press sends its raise only when the
// points cover the cost, and one raise waits for its answer before the next
// goes out; the trait buttons follow the trait points and the trait costs
// and raise with a 16-bit amount.
TEST_F(ClientGameMessagesTest, TheStatusWindowsRaisesGoOutWhenAffordableAndOneAtATime) {
  UIWindow* status = Windows().MakeWindow(WindowId::Status);
  ASSERT_NE(status, nullptr);
  auto place = [status](int id) {
    for (UIWindow* c : status->GetChildren())
      if (c->GetId() == id) return std::make_pair(c->GetX(), c->GetY());
    return std::make_pair(-1, -1);
  };
  // 5 points; the costs 5 (STR), 6 (AGI), 0 (VIT), 2 (INT, DEX, LUK).
  Packet block(0x00BD, 44);
  block.At(2, 5, 2);
  const int costs[6] = {5, 6, 0, 2, 2, 2};
  for (int i = 0; i < 6; ++i) block.At(4 + 2 * size_t(i), 1, 1).At(5 + 2 * size_t(i), uint64_t(costs[i]), 1);
  Deliver(block.bytes);
  EXPECT_EQ(place(200), std::make_pair(78, 24));
  EXPECT_EQ(place(201), std::make_pair(-100, -100)) << "a cost beyond the points";
  EXPECT_EQ(place(202), std::make_pair(-100, -100)) << "a cost of 0";
  EXPECT_EQ(place(203), std::make_pair(78, 72));
  EXPECT_EQ(place(546), std::make_pair(-100, -100)) << "no trait points";
  const Bytes answer = Packet(0x00BC, 6).At(2, 13, 2).At(4, 1, 1).At(5, 2, 1).bytes;
  const Bytes traitAnswer = Packet(0x0B25, 6).At(2, 219, 2).At(4, 1, 1).At(5, 2, 1).bytes;
  struct Step {
    const char* what;
    std::function<void()> act;
    Bytes sent;  // empty when nothing goes out
  };
  auto press = [status](int id) { return [status, id] { status->SendMsg(nullptr, WindowMsg::Command, id); }; };
  const Step steps[] = {
      {"AGI costs more than the points", press(201), {}},
      {"STR", press(200), testsupport::HexBytes("BB 00 0D 00 01")},
      {"INT while the STR raise waits", press(203), {}},
      {"INT after the answer", [&] { Deliver(answer); press(203)(); }, testsupport::HexBytes("BB 00 10 00 01")},
      {"a trait with no trait points", [&] { Deliver(answer); press(546)(); }, {}},
      {"a trait with a point and a cost",
       [&] {
         Deliver(Packet(0x00BE, 5).At(2, 247, 2).At(4, 3, 1).bytes);
         Deliver(Packet(0x00B0, 8).At(2, 231, 2).At(4, 1, 4).bytes);
         press(546)();
       },
       testsupport::HexBytes("24 0B DB 00 01 00")},
      {"a trait while the first waits", press(546), {}},
      {"a trait without a cost", [&] { Deliver(traitAnswer); press(547)(); }, {}},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    (void)server_.ReadAvailable();
    s.act();
    if (s.sent.empty())
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(s.sent)) << server_.LastError();
  }
  EXPECT_EQ(place(546), std::make_pair(78, 145)) << "a trait point and a cost show the trait button";
  EXPECT_EQ(place(547), std::make_pair(-100, -100));
}

// The list-pick windows in the running client: each list packet opens its
// window with its entries, a press on the first row and OK (or Cancel)
// answer with the packet of that window, the cart choice with a press on a
// cart; a list of no entry the inventory holds leaves OK without an answer.
TEST_F(ClientGameMessagesTest, TheListPickWindowsAnswerTheirListsWithTheirPackets) {
  ITEM_INSTANCE held;
  held.index = 4;
  held.SetItemId(1201);
  held.count = 1;
  client.State().Items().inventory.Add(held);
  struct Case {
    const char* what;
    Bytes list;
    int window, control;  // the control pressed after a press on the first row
    Bytes sent;           // empty when nothing goes out
  };
  const Case cases[] = {
      {"an item to identify", Packet(0x0177, 6).At(4, 4, 2).Sized(), WindowId::ItemIdentify, UIListPickWnd::kOk,
       testsupport::HexBytes("78 01 04 00")},
      {"the identification declined", Packet(0x0177, 6).At(4, 4, 2).Sized(), WindowId::ItemIdentify,
       UIListPickWnd::kCancel, testsupport::HexBytes("78 01 FF FF")},
      {"no item held to identify", Packet(0x0177, 6).At(4, 9, 2).Sized(), WindowId::ItemIdentify, UIListPickWnd::kOk,
       {}},
      {"an arrow to make", Packet(0x01AD, 8).At(4, 1750, 4).Sized(), WindowId::MakingArrowList, UIListPickWnd::kOk,
       testsupport::HexBytes("AE 01 D6 06 00 00")},
      {"an item of a kind to make", Packet(0x025A, 10).At(4, 1, 2).At(6, 1750, 4).Sized(), WindowId::MakingArrowList,
       UIListPickWnd::kOk, testsupport::HexBytes("5B 02 01 00 D6 06 00 00")},
      {"a spell for a reason", Packet(0x0442, 10).At(4, 3, 4).At(8, 0x0102, 2).Sized(), WindowId::SpellList,
       UIListPickWnd::kOk, testsupport::HexBytes("43 04 03 00 00 00 02 01")},
      {"the first cart", Packet(0x097F, 10).At(8, 1, 1).At(9, 2, 1).Sized(), WindowId::SelectCart,
       UISelectCartWnd::kFirstCart, testsupport::HexBytes("AF 01 01 00")},
      {"a cart with a value", Packet(0x097F, 10).At(4, 7, 4).At(8, 1, 1).At(9, 2, 1).Sized(), WindowId::SelectCart,
       UISelectCartWnd::kFirstCart + 1, testsupport::HexBytes("80 09 07 00 00 00 02")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.list);
    UIWindow* w = Windows().GetWindow(c.window);
    ASSERT_NE(w, nullptr);
    (void)server_.ReadAvailable();
    if (c.window != WindowId::SelectCart) w->OnLBtnDown(10, UIListPickWnd::kListTop + 5);
    w->SendMsg(nullptr, WindowMsg::Command, c.control);
    if (c.sent.empty())
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(c.sent)) << server_.LastError();
    Windows().DeleteWindow(c.window);
    clock_.Advance(1000);
  }
}

// An identify list sent again while its window is open keeps the row the
// player chose, and a double click on the title bar answers with it.
TEST_F(ClientGameMessagesTest, AnIdentifyListSentAgainKeepsTheChosenRow) {
  for (int32_t index : {4, 5}) {
    ITEM_INSTANCE held;
    held.index = index;
    held.SetItemId(1201);
    held.count = 1;
    client.State().Items().inventory.Add(held);
  }
  const Bytes list = Packet(0x0177, 8).At(4, 4, 2).At(6, 5, 2).Sized();
  Deliver(list);
  auto* w = dynamic_cast<UIListPickWnd*>(Windows().GetWindow(WindowId::ItemIdentify));
  ASSERT_NE(w, nullptr);
  w->OnLBtnDown(10, UIListPickWnd::kListTop + UIListPickWnd::kRowHeight + 5);
  Deliver(list);
  ASSERT_EQ(Windows().GetWindow(WindowId::ItemIdentify), w);
  EXPECT_EQ(w->Count(), 2);
  (void)server_.ReadAvailable();
  w->OnLBtnDblClk(40, 8);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("78 01 05 00"))) << server_.LastError();
  Windows().DeleteWindow(WindowId::ItemIdentify);
  Windows().ProcessInput(client.GetShell().mouse);
}

// The PIN keypads in the running client: made with the login's seed, PIN
// state and account, each sends the positions of the clicked digits in the
// seeded layout, never the digits: the check (199), the change that the
// state 3 opens (199), the set-up of a new PIN (200 in state 5), its removal
// (200 in state 2) and the stop by control 414.
TEST_F(ClientGameMessagesTest, ThePinKeypadsSendThePositionsOfTheClickedDigits) {
  constexpr uint32_t kSeed = 0x5EED1234, kAccount = 0x01020304;
  client.Login().secondPasswordValue = kSeed;
  client.State().Login().area.secondPasswordAccount = kAccount;
  const std::array<uint8_t, 10> layout = ShuffleDigits(kSeed);
  // The characters the digits of a PIN leave as.
  auto sent = [&](const std::string& pin) {
    std::string out;
    for (char d : pin) {
      const auto at = std::find(layout.begin(), layout.end(), uint8_t(d - '0'));
      out += char('0' + (at - layout.begin()));
    }
    return out;
  };
  auto packet = [&](uint16_t id, std::initializer_list<std::string> pins) {
    Bytes p{uint8_t(id), uint8_t(id >> 8), 0x04, 0x03, 0x02, 0x01};
    for (const std::string& pin : pins) {
      const std::string chars = sent(pin);
      p.insert(p.end(), chars.begin(), chars.end());
    }
    return p;
  };
  struct Case {
    const char* what;
    int window, pinState;
    std::vector<std::string> steps;  // a PIN typed and OK, or "#n" for control n
    Bytes out;
  };
  const Case cases[] = {
      {"the check", WindowId::SecondPasswordInput, 2, {"1234"}, packet(0x08B8, {"1234"})},
      {"the change", WindowId::SecondPasswordInput, 3, {"#287", "1234", "5678", "5678"},
       packet(0x08BE, {"1234", "5678"})},
      {"a new PIN", WindowId::SecondPasswordEdit, 5, {"9012", "9012"}, packet(0x08BA, {"9012"})},
      {"the removal", WindowId::SecondPasswordEdit, 2, {"4321"}, packet(0x08BC, {"4321"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.Login().secondPasswordState = c.pinState;
    // As the character list leaves it for the state: a new PIN's states start at its row.
    client.Login().secondPasswordNewPin = c.pinState == 4 || c.pinState == 5;
    UIWindow* keypad = Windows().MakeWindow(c.window);
    ASSERT_NE(keypad, nullptr);
    (void)server_.ReadAvailable();
    for (const std::string& step : c.steps) {
      if (step[0] == '#') {
        keypad->SendMsg(nullptr, WindowMsg::Command, std::stoi(step.substr(1)));
        continue;
      }
      for (char d : step) keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kFirstDigit + (d - '0'));
      keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kOk);
    }
    EXPECT_TRUE(server_.Expect(c.out)) << server_.LastError();
    Windows().RemoveWindow(keypad);
  }
  // The stop, sent by its control though its button never shows.
  client.Login().secondPasswordState = 2;
  UIWindow* keypad = Windows().MakeWindow(WindowId::SecondPasswordInput);
  ASSERT_NE(keypad, nullptr);
  (void)server_.ReadAvailable();
  for (char d : std::string("2468")) keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kFirstDigit + (d - '0'));
  keypad->SendMsg(nullptr, WindowMsg::Command, UISecondPasswordInputWnd::kStopUsing);
  EXPECT_TRUE(server_.Expect(packet(0x08C3, {"2468"}))) << server_.LastError();
}

// The shop requests of the running client, one after the other: the NPC
// purchase goes out from the client state's picks and closes the shop
// windows, an empty one sends nothing; another player's stall or store is
// browsed at most once a second and never the player's own; the cash shop
// stays shut while a second-password keypad is open and opens on its first
// tab for a tab out of range.
TEST_F(ClientGameMessagesTest, ShopRequestsGoOutFromTheClientsLists) {
  constexpr uint32_t kStall = 150031, kStore = 150032;
  auto pick = [this](int item, int count) {
    ITEM_INSTANCE goods;
    goods.SetItemId(item);
    goods.count = count;
    client.State().Shops().npcPurchaseItems.Add(goods, false);
  };
  struct Case {
    const char* what;
    std::function<void(ClientGameMessagesTest&)> send;
    uint32_t wait;
    std::string sent;  // hex, empty when nothing goes out
  };
  auto send = [](int message, intptr_t a1) {
    return [message, a1](ClientGameMessagesTest& t) { t.game_->SendMsg(message, a1, 0, 0, 0); };
  };
  const Case cases[] = {
      {"two goods bought from the NPC",
       [&](ClientGameMessagesTest& t) {
         pick(501, 3);
         pick(502, 1);
         ASSERT_NE(t.Windows().MakeWindow(WindowId::ItemShop), nullptr);
         t.game_->SendMsg(GameModeMsg::BuyFromNpc, 0, 0, 0, 0);
         EXPECT_EQ(t.Windows().GetWindow(WindowId::ItemShop), nullptr);
         EXPECT_EQ(t.Composed().State().Shops().npcPurchaseItems.Count(), 0);
       },
       0, "C8 00 10 00 03 00 F5 01 00 00 01 00 F6 01 00 00"},
      // The purchase windows close by id: the NPC shop's close notice for each.
      {"nothing chosen", send(int(GameModeMsg::BuyFromNpc), 0), 0, "D4 09 D4 09"},
      {"a stall", send(int(GameModeMsg::BrowseVending), kStall), 2000, "30 01 0F 4A 02 00"},
      {"a store within the second", send(int(GameModeMsg::BrowseBuyingStore), kStore), 500, ""},
      {"the store a second later", send(int(GameModeMsg::BrowseBuyingStore), kStore), 1000, "17 08 10 4A 02 00"},
      {"the player's own stall", send(int(GameModeMsg::BrowseVending), kSelf), 2000, ""},
      {"the cash shop behind an open second-password keypad",
       [](ClientGameMessagesTest& t) {
         UIWindow* keypad = t.Windows().MakeWindow(WindowId::SecondPasswordInput);
         ASSERT_NE(keypad, nullptr);
         t.game_->SendMsg(GameModeMsg::OpenCashShop, 2, 0, 0, 0);
         t.Windows().RemoveWindow(keypad);
       },
       0, ""},
      {"the cash shop on tab 11", send(int(GameModeMsg::OpenCashShop), 11), 0, "6D 0B 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.Advance(c.wait);
    (void)server_.ReadAvailable();
    c.send(*this);
    Windows().ProcessInput(client.GetShell().mouse);
    if (c.sent.empty())
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
  }
}

// The menu bar's icons in the running client: the bank icon asks for the
// bank with the account id (0x09AB), the attendance icon for its window
// (0x0A68, kind 5). While a replay plays back the icons the recording holds
// back do nothing: the bank always, the status icon unless the recording
// shows the status window.
TEST_F(ClientGameMessagesTest, TheMenuIconsAskTheServerUnlessAPlaybackHoldsThem) {
  UIWindow* bar = Windows().MakeWindow(WindowId::MenuIcon);
  ASSERT_NE(bar, nullptr);
  replay::ReplayMgr& replay = Composed().Replay().Mgr();
  auto press = [bar](int icon) { bar->SendMsg(nullptr, WindowMsg::Command, icon); };
  (void)server_.ReadAvailable();
  press(456);
  press(535);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("AB 09 81 84 1E 00 68 0A 05"))) << server_.LastError();
  struct Case {
    const char* what;
    uint8_t statusShown;
    bool statusOpens;
  };
  for (const Case& c : {Case{"the status window not recorded", 0, false}, Case{"the status window recorded", 1, true}}) {
    SCOPED_TRACE(c.what);
    std::array<uint8_t, replay::kOptionCount> options{};
    options[8] = c.statusShown;
    replay.SetOptions(options);
    replay.SetState(replay::kPlaying);
    Windows().DeleteWindow(WindowId::Status);
    press(456);
    press(187);
    EXPECT_EQ(Windows().GetWindow(WindowId::Status) != nullptr, c.statusOpens);
    replay.SetState(replay::kIdle);
  }
  press(535);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("68 0A 05"))) << server_.LastError()
      << ": no bank request went out during the playback";
}

// The operator's limited-sale tool over the link: the server opens it
// (0x0B50); a search without a name logs 2512 and sends nothing, a name goes
// out in 0x0B53's 50-byte field; the found number (0x0B54) unlocks the fields;
// a count of 0, an hour of 24 and 15 rental days are refused in the log in
// that order; a failed registration (0x0B49 state 2) says 2517 in the chat; a
// failed deletion (0x0B4B other than 0) changes nothing, a done one empties
// and locks the tool; the close button asks the game mode, which sends
// 0x0B51, and the server's 0x0B52 takes the tool away.
TEST_F(ClientGameMessagesTest, TheLimitedSaleToolFollowsTheServersAnswers) {
  using Tool = UIAccountLimitedToolWnd;
  Deliver({0x50, 0x0B});
  auto* tool = dynamic_cast<Tool*>(Windows().GetWindow(WindowId::AccountLimitedTool));
  ASSERT_NE(tool, nullptr);
  ASSERT_TRUE(tool->Locked());
  EXPECT_FALSE(tool->AddEnabled());
  auto press = [tool](int control) { tool->SendMsg(nullptr, WindowMsg::Command, control); };
  auto lastLog = [tool]() { return tool->LogLines().empty() ? std::string() : tool->LogLines().back(); };
  (void)server_.ReadAvailable();
  press(Tool::kSearch);
  EXPECT_EQ(lastLog(), "text 2512");
  tool->EditAt(Tool::kName)->SetText("Red_Potion");
  press(Tool::kSearch);
  testsupport::ByteString search = {0x53, 0x0B};
  for (char ch : std::string("Red_Potion")) search.push_back(uint8_t(ch));
  search.resize(52, 0);
  EXPECT_TRUE(server_.Expect(search)) << server_.LastError();
  Deliver({0x54, 0x0B, 0, 0, 0xF5, 0x01, 0, 0});
  EXPECT_EQ(tool->ItemNumber()->Text(), "501");
  EXPECT_TRUE(tool->AddEnabled());
  EXPECT_FALSE(tool->Locked());
  struct Refusal {
    const char* what;
    int edit;
    const char* text;
    const char* logged;
  };
  const char* fields[] = {"", "0", "12", "24", "24", "0", "12", "31", "23", "59", "15", "0", "0"};
  for (int i = 1; i < Tool::kEdits; ++i) tool->EditAt(i)->SetText(fields[i]);
  const Refusal refusals[] = {{"a count of 0", Tool::kCount, "5", "text 2508"},
                              {"a start hour of 24", Tool::kStartHour, "23", "text 2510"},
                              {"15 rental days", Tool::kRentalDays, "14", "text 3917"}};
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    press(Tool::kAdd);
    EXPECT_EQ(lastLog(), r.logged);
    tool->EditAt(r.edit)->SetText(r.text);
  }
  EXPECT_EQ(NextPacketId(), 0) << "no refused registration went out";
  press(Tool::kAdd);
  const testsupport::ByteString added = server_.Read(22);
  ASSERT_EQ(added.size(), 22u);
  EXPECT_EQ(added[0] | added[1] << 8, 0x0BAC);
  EXPECT_EQ(added[2] | added[3] << 8, 501);
  EXPECT_EQ(added[6], 5);
  const size_t chatBefore = Windows().RecentChatLines().size();
  Deliver({0x49, 0x0B, 2, 0});
  ASSERT_EQ(Windows().RecentChatLines().size(), chatBefore + 1);
  EXPECT_EQ(Windows().RecentChatLines().back().text, "text 2517");
  const size_t logged = tool->LogLines().size();
  Deliver({0x4B, 0x0B, 1, 0});
  EXPECT_EQ(tool->LogLines().size(), logged);
  EXPECT_EQ(tool->ItemNumber()->Text(), "501");
  Deliver({0x4B, 0x0B, 0, 0});
  EXPECT_EQ(lastLog(), "text 2519");
  EXPECT_EQ(tool->ItemNumber()->Text(), "");
  EXPECT_TRUE(tool->Locked());
  EXPECT_FALSE(tool->AddEnabled());
  press(Tool::kClose);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("51 0B"))) << server_.LastError();
  EXPECT_EQ(Windows().GetWindow(WindowId::AccountLimitedTool), tool);
  Deliver({0x52, 0x0B});
  Windows().ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(Windows().GetWindow(WindowId::AccountLimitedTool), nullptr);
}

// The player's gauge (message 41): the map's entry makes it beneath every
// other window, reading the client state's points; the next message takes
// it away, the one after makes it again.
TEST_F(ClientGameMessagesTest, TheGaugeWindowIsMadeBeneathTheOthersAndToggles) {
  ASSERT_NE(game_->hpSpGaugeWnd, nullptr) << "the entry made the gauge";
  EXPECT_EQ(Windows().Windows().front(), game_->hpSpGaugeWnd);
  EXPECT_EQ(game_->hpSpGaugeWnd->GetWidth(), 62);
  EXPECT_EQ(game_->hpSpGaugeWnd->GetHeight(), 22);
  game_->SendMsg(GameModeMsg::ToggleGaugeWindow, 0, 0, 0, 0);
  EXPECT_EQ(game_->hpSpGaugeWnd, nullptr);
  Windows().ProcessInput(client.GetShell().mouse);
  for (UIWindow* w : Windows().Windows()) EXPECT_EQ(dynamic_cast<UIPlayerHpSpGage*>(w), nullptr);
  game_->SendMsg(GameModeMsg::ToggleGaugeWindow, 0, 0, 0, 0);
  ASSERT_NE(game_->hpSpGaugeWnd, nullptr);
  EXPECT_EQ(Windows().Windows().front(), game_->hpSpGaugeWnd);
  auto* gauge = dynamic_cast<UIPlayerHpSpGage*>(game_->hpSpGaugeWnd);
  ASSERT_NE(gauge, nullptr);
  ASSERT_NE(gauge->Gauge(), nullptr);
  client.State().Status().hp = 40, client.State().Status().hpMax = 90;
  ASSERT_TRUE(gauge->Gauge()->hp && gauge->Gauge()->hpMax);
  EXPECT_EQ(gauge->Gauge()->hp(), 40);
  EXPECT_EQ(gauge->Gauge()->hpMax(), 90);
}

// Lines typed into the chat window reach the game mode's commands through
// the chat parser: a toggle prints its on and off texts, an unknown word text
// 95, "/effect" tells the server the new setting, "/where" names the map and
// the cell, and a plain line goes out as public chat after the name.
TEST_F(ClientGameMessagesTest, TypedLinesRunTheirCommands) {
  client.State().BuildSlashCommandTables();
  Windows().SetScreenSize(800, 600);
  auto* chat = dynamic_cast<UINewChatWnd*>(Windows().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  ASSERT_NE(chat->ChatEdit(), nullptr);
  auto type = [&](const std::string& line) {
    chat->ChatEdit()->SetText(line);
    chat->SendMsg(nullptr, WindowMsg::Command, 179);
  };
  auto last = [&]() { return Windows().RecentChatLines().empty() ? UIWindowMgr::RecentChatLine{} : Windows().RecentChatLines().back(); };
  struct Case {
    const char* typed;
    std::string line;  // the last chat line after it, empty when not looked at
    uint32_t colour;
    std::string sent;  // hex of the packet sent, empty for none
  };
  const Case cases[] = {
      {"/noshift", game_->MsgText(701), 0x64FFFF, ""},
      {"/noshift", game_->MsgText(702), 0x64FFFF, ""},
      {"/xyzzy", game_->MsgText(95), 0xFFFF, ""},
      // The effects switch starts off in a fresh client state.
      {"/effect", game_->MsgText(23), 0x64FFFF, "1D 02 00 00 00 00"},
      {"/effect", game_->MsgText(24), 0x64FFFF, "1D 02 01 00 00 00"},
      {"hello", "", 0, "F3 00 10 00 41 6C 64 6F 20 3A 20 68 65 6C 6C 6F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    clock_.Advance(3000);
    (void)server_.ReadAvailable();
    type(c.typed);
    if (!c.line.empty()) {
      EXPECT_EQ(last().text, c.line);
      EXPECT_EQ(last().colour, c.colour);
    }
    if (c.sent.empty())
      EXPECT_EQ(NextPacketId(), 0);
    else
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
  }
  type("/where");
  EXPECT_NE(last().text.find("(field) : "), std::string::npos) << last().text;
}

// "/am" opens the auto-reply entry over the chat window; its OK keeps the
// typed text and hands the keyboard focus back to the first open edit
// control, the chat window's input line, before the entry goes away.
TEST_F(ClientGameMessagesTest, TheAutoReplyOkHandsTheFocusBackToTheChatLine) {
  UINewChatWnd* chat = TypeAutoReplyCommand();
  ASSERT_NE(chat, nullptr);
  auto* entry = dynamic_cast<UIAutoMessageWnd*>(Windows().GetWindow(UIAutoMessageWnd::kWindowId));
  ASSERT_NE(entry, nullptr);
  ASSERT_NE(entry->Edit(), nullptr);
  Windows().SetFocusEdit(entry->Edit());
  entry->Edit()->SetText("Back soon");
  entry->SendMsg(nullptr, WindowMsg::Command, UIAutoMessageWnd::kOk);
  EXPECT_EQ(Windows().GetWindow(UIAutoMessageWnd::kWindowId), nullptr);
  EXPECT_EQ(client.State().Chat().autoMessage, "Back soon");
  EXPECT_EQ(Windows().GetFocusEdit(), chat->ChatEdit());
  // The entry goes at the next sweep; the focus stays on the chat line.
  Windows().ProcessInput(client.GetShell().modeContext.mouse);
  EXPECT_EQ(Windows().GetFocusEdit(), chat->ChatEdit());
}

// Escape over the auto-reply window turns the automatic reply off and leaves
// the window open.
TEST_F(ClientGameMessagesTest, EscapeOverTheAutoReplyWindowTurnsTheReplyOff) {
  ASSERT_NE(TypeAutoReplyCommand(), nullptr);
  ASSERT_NE(Windows().GetWindow(UIAutoMessageWnd::kWindowId), nullptr);
  const CommandToggles& toggles = *client.GameContext().slash->Toggles();
  EXPECT_TRUE(toggles.On(CmdSwitch::kAutoMsg));
  Windows().OnKeyInput(27, 0, true);
  Windows().OnKeyInput(27, 0, false);
  EXPECT_FALSE(toggles.On(CmdSwitch::kAutoMsg));
  EXPECT_NE(Windows().GetWindow(UIAutoMessageWnd::kWindowId), nullptr) << "Escape leaves the window";
}

// The chat window's two drop-down lists open over their buttons: in the
// basic look the send-mode list at the input line's right end and the
// recipient list at its left end; in the renewal look, which moves the
// send-mode button to the left end, the send-mode list at x 4 and the
// recipient list at x 11, both in the list's second style. Message 70 makes
// the whisper list forget a name.
TEST_F(ClientGameMessagesTest, ChatListsOpenOverButtonsAndForgetNames) {
  Windows().SetScreenSize(800, 600);
  auto* chat = dynamic_cast<UINewChatWnd*>(Windows().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  chat->Move(100, 300);  // clear of the screen's edges, which windows snap to
  Windows().SelectChatListText("Bob");
  struct Case {
    uint8_t renewal;
    int button;
    int x;          // of the list, from the chat window's left edge less one
    int height;     // of the list
    int styleFlag;  // the list's style flag
  };
  const Case cases[] = {
      {0, 233, chat->GetWidth() - 115, 48, 0},
      {0, 220, 0, 32, 0},
      {1, 233, 4, 48, 1},
      {1, 220, 11, 32, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "look " << int(c.renewal) << ", button " << c.button);
    client.State().Options().saved.newUiDakk = c.renewal;
    chat->SendMsg(nullptr, WindowMsg::Command, c.button);
    auto* list = dynamic_cast<UIComboBoxWnd*>(Windows().GetWindow(WindowId::ComboBox));
    ASSERT_NE(list, nullptr);
    int cx = 0, cy = 0, lx = 0, ly = 0;
    chat->GetAbsolutePos(&cx, &cy);
    list->GetAbsolutePos(&lx, &ly);
    EXPECT_EQ(lx, cx + c.x + 1);
    const int inputTop = cy + chat->GetHeight() - 24;
    EXPECT_EQ(ly, c.button == 233 ? inputTop - 47 : inputTop - c.height + 1);
    EXPECT_EQ(list->StyleFlag(), c.styleFlag);
    Windows().DeleteWindow(WindowId::ComboBox);
  }
  // Message 70 takes a name off the whisper list; the chosen row keeps its
  // name, and a chosen row of the forgotten name becomes the empty row after
  // the names.
  struct Forget {
    const char* chosen;
    const char* forgotten;
    std::vector<std::string> left;
    int32_t position;
  };
  const Forget forgets[] = {
      {"Cid", "Cid", {"Bob", "Dan"}, 2},
      {"Dan", "Bob", {"Cid", "Dan"}, 1},
      {"Bob", "Dan", {"Bob", "Cid"}, 0},
      {"Cid", "Eve", {"Bob", "Cid", "Dan"}, 1},
      {"Cid", "cid", {"Bob", "Cid", "Dan"}, 1},
  };
  for (const Forget& c : forgets) {
    SCOPED_TRACE(std::string(c.chosen) + " chosen, " + c.forgotten + " forgotten");
    chat->WhisperNames().clear();
    for (const char* name : {"Bob", "Cid", "Dan"}) Windows().SelectChatListText(name);
    Windows().SelectChatListText(c.chosen);
    const std::string forgotten = c.forgotten;
    chat->SendMsg(nullptr, UINewChatWnd::kForgetWhisperName, reinterpret_cast<intptr_t>(forgotten.c_str()));
    EXPECT_EQ(chat->WhisperNames(), c.left);
    EXPECT_EQ(chat->WhisperNamePos(), c.position);
  }
}

// A use of the shortcut bar takes the slot its position shows under the
// bar's page offset, which message 143 turns by whole rows (a count of 4 or
// more by its rest modulo 4, none at all for 0 or less), and has the game
// mode use the item (0x0439 with the inventory index); an empty slot, or a
// use while client value 5 holds the slots, sends nothing. The quick slots
// use their own two.
TEST_F(ClientGameMessagesTest, ShortcutSlotsUseTheItemOfTheSlotTheirPositionShows) {
  ITEM_INSTANCE potion;
  potion.index = 2;
  potion.SetItemId(501);
  potion.type = 0;
  potion.count = 5;
  potion.identified = 1;
  client.State().Items().inventory.Add(potion, false);
  state::SkillsRecord& skills = client.State().Skills();
  UIWindow* bar = Windows().MakeWindow(WindowId::Shortcut);
  ASSERT_NE(bar, nullptr);
  const std::string used = "39 04 02 00 81 84 1E 00";  // index 2, the player's account
  struct Case {
    int turn;  // rows message 143 turns bar 0 by, from offset 0
    int slot;  // of bar 0 that holds the potion
    int column, row;
    int64_t held;  // client value 5
    bool sends;
  };
  const Case cases[] = {
      {1, 9, 0, 0, 0, true},    // offset 1: position 0 shows slot 9
      {0, 9, 0, 0, 0, false},   // no turn: position 0 shows the empty slot 0
      {4, 9, 0, 0, 0, false},   // four rows turn nothing
      {-1, 0, 0, 0, 0, true},   // nor does a negative count
      {5, 9, 0, 0, 0, true},    // five rows turn one
      {3, 18, 0, 3, 0, true},   // offset 3: position 27 shows slot (27 + 27) mod 36
      {1, 9, 0, 0, 1, false},   // the slots are held
      {0, 35, 8, 3, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "turned " << c.turn << ", slot " << c.slot);
    state::ShortcutBar(skills, 0)->fill(ShortcutSlot{});
    (*state::ShortcutBar(skills, 0))[size_t(c.slot)] = ShortcutSlot{0, 501, 0};
    skills.barRotation[0] = 0;
    client.State().SetInstantVar(10, 0);
    client.State().SetInstantVar(5, c.held);
    bar->SendMsg(nullptr, WindowMsg::TurnPages, c.turn, 0);
    bar->SendMsg(nullptr, WindowMsg::Rebuild);
    game_->itemUseRequestPending = 0;
    (void)server_.ReadAvailable();
    bar->SendMsg(nullptr, WindowMsg::UseSlot, c.column, c.row);
    if (c.sends)
      EXPECT_TRUE(server_.Expect(testsupport::HexBytes(used))) << server_.LastError();
    else
      EXPECT_EQ(NextPacketId(), 0);
  }
  client.State().SetInstantVar(5, 0);
  skills.quickSlots[1] = ShortcutSlot{0, 501, 0};
  // The quick slots are placed by the interface script.
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &state.Services().Scripts());
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("function GetWindowInfo(id) return 200, 40, 77, 34 end", "windows", &error))
      << error;
  UIWindow* quick = Windows().MakeWindow(WindowId::QuickSlot);
  ASSERT_NE(quick, nullptr);
  quick->SendMsg(nullptr, WindowMsg::Rebuild);
  game_->itemUseRequestPending = 0;
  (void)server_.ReadAvailable();
  quick->SendMsg(nullptr, WindowMsg::UseSlot, 0);
  EXPECT_EQ(NextPacketId(), 0);
  quick->SendMsg(nullptr, WindowMsg::UseSlot, 1);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes(used))) << server_.LastError();
}

// The chat window's tabs live in the client state: a new tab (369) is a
// docked record "NewTab_2"; with the tabs unlocked the split button (353)
// moves the current tab's record and lines into a split-off window that the
// window manager holds, which a line for every tab (kind 22) reaches too; its
// dock button (352) brings record and lines back, and the close button (197)
// deletes the current docked tab. Locked, no tab splits off.
TEST_F(ClientGameMessagesTest, ChatTabsMoveBetweenTheStripAndSplitOffWindows) {
  Windows().SetScreenSize(800, 600);
  auto* chat = dynamic_cast<UINewChatWnd*>(Windows().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  auto& tabs = client.State().Chat();
  ASSERT_EQ(tabs.tabLists.size(), 1u);
  chat->SendMsg(nullptr, WindowMsg::ChatText, 4);  // the history shown
  chat->SendMsg(nullptr, WindowMsg::Command, 369);
  ASSERT_EQ(tabs.tabLists.size(), 2u);
  EXPECT_EQ(tabs.tabLists[1].name, "NewTab_2");
  ASSERT_EQ(chat->HistoryBoxes().size(), 2u);
  EXPECT_EQ(chat->CurrentTab(), 1);
  const std::string news = "the server restarts soon";
  chat->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(news.c_str()), 0x00FFFF, 22);
  EXPECT_EQ(chat->HistoryBoxes()[1]->StoredLines(), std::vector<std::string>{news});

  tabs.windowState = 0;
  chat->SendMsg(nullptr, WindowMsg::Command, 353);
  EXPECT_EQ(tabs.tabLists.size(), 2u) << "locked: the tab stays";
  tabs.windowState = 1;
  chat->SendMsg(nullptr, WindowMsg::Command, 353);
  ASSERT_EQ(tabs.tabLists.size(), 1u);
  ASSERT_EQ(tabs.tabOptions.size(), 1u);
  EXPECT_EQ(tabs.tabOptions[0].name, "NewTab_2");
  ASSERT_EQ(Windows().ChatSubWindows().size(), 1u);
  auto* sub = dynamic_cast<UISubChatHisWnd*>(Windows().ChatSubWindows().at(0));
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->History(), nullptr);
  const std::string more = "and again";
  chat->SendMsg(nullptr, WindowMsg::ChatLine, reinterpret_cast<intptr_t>(more.c_str()), 0x00FFFF, 22);
  EXPECT_EQ(sub->History()->StoredLines(), (std::vector<std::string>{news, more}));

  sub->SendMsg(nullptr, WindowMsg::Command, 352);
  ASSERT_EQ(tabs.tabLists.size(), 2u);
  EXPECT_TRUE(tabs.tabOptions.empty());
  EXPECT_TRUE(Windows().ChatSubWindows().empty());
  ASSERT_EQ(chat->HistoryBoxes().size(), 2u);
  EXPECT_EQ(chat->HistoryBoxes()[1]->StoredLines(), (std::vector<std::string>{news, more}));
  EXPECT_EQ(chat->CurrentTab(), 1);
  chat->SendMsg(nullptr, WindowMsg::Command, 197);
  EXPECT_EQ(tabs.tabLists.size(), 1u);
  EXPECT_EQ(chat->HistoryBoxes().size(), 1u);
  EXPECT_EQ(chat->CurrentTab(), 0);
}

}  // namespace

// The rebirth window's buttons (Enter standing for going back to the save
// point) and the option window's leave and quit buttons go out as the game
// mode's restart, quit and rise requests, and each button closes its window.
TEST_F(ClientGameMessagesTest, TheRebirthAndOptionWindowsButtonsSendTheirRequests) {
  struct Case {
    int window;
    int command;  // -1: Enter
    uint16_t packet;
    int type;  // the restart's kind byte, -1 for another request
  };
  const Case cases[] = {
      {WindowId::Rebirth, -1, 0x00B2, 1},    {WindowId::Rebirth, 247, 0x00B2, 1},
      {WindowId::Rebirth, 215, 0x00B2, 0},   {WindowId::Rebirth, 348, 0x0292, -1},
      {WindowId::Rebirth, 246, 0x018A, -1},  {WindowId::EscOption, 366, 0x00B2, 1},
      {WindowId::EscOption, 246, 0x018A, -1},
  };
  for (const Case& c : cases) {
    server_.ReadAvailable();
    UIWindow* window = Windows().MakeWindow(c.window);
    ASSERT_NE(window, nullptr) << c.window << " " << c.command;
    if (c.command < 0) window->SendMsg(nullptr, WindowMsg::DefaultCommand, 0);
    else window->SendMsg(nullptr, WindowMsg::Command, c.command);
    const Bytes got = server_.ReadAvailable();
    ASSERT_GE(got.size(), 2u) << c.window << " " << c.command;
    EXPECT_EQ(uint16_t(got[0] | got[1] << 8), c.packet) << c.window << " " << c.command;
    if (c.type >= 0) {
      ASSERT_GE(got.size(), 3u);
      EXPECT_EQ(got[2], c.type) << c.window << " " << c.command;
    }
    EXPECT_EQ(Windows().GetWindow(c.window), nullptr) << c.window << " " << c.command;
  }
}

// The collection's slot machine sends its item once, at the first click; the
// server's answer slows it down towards the winning or the losing picture.
TEST_F(ClientGameMessagesTest, TheSlotMachineSendsItsItemAtTheFirstClickOnly) {
  server_.ReadAvailable();
  auto* machine = dynamic_cast<CUICollectionSystemWnd*>(Windows().MakeWindow(WindowId::CollectionSystem));
  ASSERT_NE(machine, nullptr);
  machine->SendMsg(nullptr, WindowMsg::SetModeMessage, 0, 501);
  machine->OnLBtnDown(10, 10);
  EXPECT_EQ(server_.ReadAvailable(), (Bytes{0xB5, 0x08, 0xF5, 0x01, 0x00, 0x00}));
  machine->OnLBtnDown(10, 10);
  EXPECT_TRUE(server_.ReadAvailable().empty());
  EXPECT_EQ(machine->StopFrame(), -1);
  Deliver({0xB6, 0x08, 0x00});
  EXPECT_EQ(machine->StopFrame(), 3);
  EXPECT_EQ(machine->FrameDelay(), 200);
  EXPECT_EQ(machine->Frame(), 0);
}

// The homunculus's skill list (window 114) shows the skills the server gave
// it; a row's raise button asks the server for that skill (0x0112) only while
// the homunculus has skill points, and marks the raise as waiting.
TEST_F(ClientGameMessagesTest, TheHomunculusSkillListRaisesItsSkillsWhileItHasPoints) {
  Deliver(Packet(0x0239, 11).At(2, 8001, 2).At(4, 2, 2).At(6, 12, 2).At(8, 1, 2).At(10, 1, 1).bytes);
  auto* list = dynamic_cast<UISkillListWnd*>(Windows().MakeWindow(WindowId::HomunculusSkillList));
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Skills().size(), 1u);
  EXPECT_EQ(list->Skills()[0].skillId, 8001);
  NextPacketId();
  struct Case {
    const char* what;
    int32_t points;
    uint16_t sent;  // 0: nothing
  } const cases[] = {{"no points", 0, 0}, {"a point", 1, 0x0112}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    client.State().Companions().skillPoints[0] = c.points;
    game_->skillLevelUpPending = 0;
    list->SendMsg(nullptr, WindowMsg::Command, UISkillListWnd::kRaise);
    const Bytes got = server_.ReadAvailable();
    EXPECT_EQ(got.size() >= 2 ? uint16_t(got[0] | got[1] << 8) : 0, c.sent);
    if (c.sent) {
      ASSERT_GE(got.size(), 4u);
      EXPECT_EQ(got[2] | got[3] << 8, 8001);
    }
    EXPECT_EQ(game_->skillLevelUpPending, c.sent ? 1 : 0);
  }
}

// The item conversion (0x07E3 with its kind) lists the inventory's items the
// kind admits, never the worn ammunition; the cancel button refuses with a
// 12-byte 0x07E4 of the kind and closes both windows, and Enter in the
// exchange's question converts the chosen items.
TEST_F(ClientGameMessagesTest, TheConversionListsWhatItsKindAdmitsAndACancelRefuses) {
  int16_t index = 2;
  for (int id : {990, 991, 1001, 992}) {
    ITEM_INSTANCE item;
    item.index = index++;
    item.SetItemId(id);
    item.count = 5;
    item.identified = 1;
    client.State().Items().inventory.Append(item);
  }
  client.State().Items().ammoIndex = 5;  // the 992s
  Deliver(Packet(0x07E3, 6).At(2, 2, 4).bytes);
  auto* list = dynamic_cast<UIItemShopWnd2*>(Windows().GetWindow(WindowId::ItemShop2));
  auto* choice = dynamic_cast<UIItemSellWnd2*>(Windows().GetWindow(WindowId::ItemSell2));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(choice, nullptr);
  std::vector<int> listed;
  for (const ITEM_INSTANCE& item : list->Entries()) listed.push_back(item.GetItemId());
  EXPECT_EQ(listed, (std::vector<int>{990, 991}));
  (void)server_.ReadAvailable();
  choice->SendMsg(nullptr, WindowMsg::Command, UIItemSellWnd2::kCancel);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("E4 07 0C 00 02 00 00 00 00 00 00 00"))) << server_.LastError();
  EXPECT_EQ(Windows().GetWindow(WindowId::ItemShop2), nullptr);
  EXPECT_EQ(Windows().GetWindow(WindowId::ItemSell2), nullptr);
  EXPECT_EQ(client.State().Shops().npcShopItems.Count(), 0);

  // Three of the 990s chosen; the question is answered with Enter in the first frame it runs.
  Deliver(Packet(0x07E3, 6).At(2, 2, 4).bytes);
  choice = dynamic_cast<UIItemSellWnd2*>(Windows().GetWindow(WindowId::ItemSell2));
  ASSERT_NE(choice, nullptr);
  ITEM_INSTANCE chosen = client.State().Items().inventory.Get(2);
  chosen.count = 3;
  client.State().Shops().npcSellItems.Add(state::ItemKey::Index, chosen);
  client.GetShell().mainThread.Post([this] {
    if (UIWindow* box = Windows().CurrentMessageBox()) box->SendMsg(nullptr, WindowMsg::DefaultCommand);
  });
  choice->SendMsg(nullptr, WindowMsg::Command, UIItemSellWnd2::kExchange);
  EXPECT_TRUE(server_.Expect(testsupport::HexBytes("E4 07 10 00 02 00 00 00 01 00 00 00 02 00 03 00")))
      << server_.LastError();
  Windows().ProcessInput(client.GetShell().mouse);
  EXPECT_EQ(Windows().GetWindow(WindowId::ItemSell2), nullptr);
}
