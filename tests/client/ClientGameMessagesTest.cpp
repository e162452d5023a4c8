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
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeMessages.h"
#include "mode/game/GameModeOps.h"
#include "platform/Rand.h"
#include "replay/ReplayMgr.h"
#include "script/ItemInstance.h"
#include "shell/ActorState.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/chatroom/UIChatRoomMakeWnd.h"
#include "ui/conversion/UIItemConversionWnds.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIListBox.h"
#include "ui/dialogs/UIMessageBox.h"
#include "ui/status/UIStatusGauges.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/party/UIPartySettingWnd.h"
#include "ui/pin/UIPasswordPrompts.h"
#include "ui/skills/UISkillListWnd.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;

struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(value >> (8 * i));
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
    game_->SendMsg(GameModeMsg::MakeParty, reinterpret_cast<intptr_t>(c.name.c_str()), 0, 0, 0);
    bool boxShown = false;
    for (UIWindow* w : Windows().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w)) {
        boxShown = boxShown || (c.refusal && box->DisplayText().find(game_->MsgText(c.refusal)) != std::string::npos);
        Windows().PostDeleteWindow(w);
      }
    EXPECT_EQ(boxShown, c.refusal != 0);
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
  };
  const Case cases[] = {
      {"a public room of 20", "Tea", "", false, -1, "D5 00 12 00 14 00 01 00 00 00 00 00 00 00 00 54 65 61"},
      {"a private room of 5", "Tea", "abcd", true, 2, "D5 00 12 00 05 00 00 61 62 63 64 00 00 00 00 54 65 61"},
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
      window->SendMsg(nullptr, WindowMsg::ChooseListRow, c.personsRow);
    }
    window->SendMsg(nullptr, WindowMsg::Command, UIChatRoomMakeWnd::kOk);
    EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(UIChatRoomMakeWnd::kWindowId), nullptr);
    Windows().DeleteWindow(26);
    Windows().ProcessInput(client.GetShell().mouse);
  }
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
  struct Case {
    const char* what;
    Bytes opens;
    int window;
    int control;  // 179 OK, 180 Cancel
    const char* sent;
  };
  const Case cases[] = {
      {"a trade accepted", trade, WindowId::ExchangeAccept, 179, "E6 00 03"},
      {"a trade refused", trade, WindowId::ExchangeAccept, 180, "E6 00 04"},
      {"a party joined", party, WindowId::JoinPartyAccept, 179, "C7 02 33 00 00 00 01"},
      {"a party refused", party, WindowId::JoinPartyAccept, 180, "C7 02 33 00 00 00 00"},
      {"a guild joined", guild, WindowId::JoinGuildAccept, 179, "6B 01 07 00 00 00 01 00 00 00"},
      {"a guild refused", guild, WindowId::JoinGuildAccept, 180, "6B 01 07 00 00 00 00 00 00 00"},
      {"a proposal accepted", couple, WindowId::CoupleAccept, 179, "E3 01 11 00 00 00 22 00 00 00 01 00 00 00"},
      {"a proposal refused", couple, WindowId::CoupleAccept, 180, "E3 01 11 00 00 00 22 00 00 00 00 00 00 00"},
      {"a friend accepted", mate, WindowId::JoinFriendAccept, 179, "08 02 11 00 00 00 22 00 00 00 01 00 00 00"},
      {"a friend refused", mate, WindowId::JoinFriendAccept, 180, "08 02 11 00 00 00 22 00 00 00 00 00 00 00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.opens);
    (void)server_.ReadAvailable();
    UIWindow* box = Windows().GetWindow(c.window);
    ASSERT_NE(box, nullptr);
    box->SendMsg(nullptr, WindowMsg::Command, c.control);
    EXPECT_TRUE(server_.Expect(testsupport::HexBytes(c.sent))) << server_.LastError();
    Windows().ProcessInput(client.GetShell().mouse);
    EXPECT_EQ(Windows().GetWindow(c.window), nullptr);
    for (int id : {34, 59, 212, 213, 214}) Windows().DeleteWindow(id);
    Windows().ProcessInput(client.GetShell().mouse);
  }
}

// The quit and restart windows of the running client: each button's request
// goes out as 0x00B2 (0 save point, 1 character select) or 0x018A (quit),
// and the window closes; Cancel sends nothing.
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
    // With the map server there the box is a notice beside the play.
    window->OnDropObject(0, 0, reinterpret_cast<intptr_t>(&game_->heldObject));
    bool boxShown = false;
    for (UIWindow* w : Windows().Windows())
      if (auto* box = dynamic_cast<UIMessageBox*>(w)) {
        boxShown = boxShown || box->DisplayText().find(game_->MsgText(657)) != std::string::npos;
        Windows().PostDeleteWindow(w);
      }
    EXPECT_EQ(boxShown, c.refused);
    if (c.refused) EXPECT_EQ(game_->heldObject.kind, 0);
    if (c.playback) EXPECT_EQ(game_->requestState.dropAllowed, 0);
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
    if (c.state >= 0) EXPECT_EQ(actor->state, c.state);
    if (c.played)
      EXPECT_FLOAT_EQ(actor->attackSpeedFactor, float(std::min<int>(c.played, actor->attackMotionCap)) / 432.0f);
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
    if (c.window) ASSERT_NE(Windows().MakeWindow(c.window), nullptr);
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

// The shop requests of the running client, one after the other: the NPC
// purchase goes out from the client state's picks and closes the shop
// windows, an empty one sends nothing; another player's stall or store is
// browsed at most once a second and never the player's own; the cash shop
// opens on its first tab for a tab out of range.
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
      {"nothing chosen", send(int(GameModeMsg::BuyFromNpc), 0), 0, ""},
      {"a stall", send(int(GameModeMsg::BrowseVending), kStall), 2000, "30 01 0F 4A 02 00"},
      {"a store within the second", send(int(GameModeMsg::BrowseBuyingStore), kStore), 500, ""},
      {"the store a second later", send(int(GameModeMsg::BrowseBuyingStore), kStore), 1000, "17 08 10 4A 02 00"},
      {"the player's own stall", send(int(GameModeMsg::BrowseVending), kSelf), 2000, ""},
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

}  // namespace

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
// 12-byte 0x07E4 of the kind and closes both windows.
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
}
