// The server notices in the composed client: the bank balance reaches the
// bank window's account, the boss and map marks the game mode's minimap, repeating NPC
// sounds the game mode's list (a stop takes the first of the name only), stats
// with bonuses and the server-kept options the client state.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "client/notices/BankBalance.h"
#include "client/notices/ClientNotices.h"
#include "client/ports/ClientManagerChain.h"
#include "client/ports/ConnectionPorts.h"
#include "network/Connection.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/notices/ServerNoticePort.h"
#include "mode/handlers/common/TextsPort.h"
#include "script/ItemTables.h"
#include "state/ClientState.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/gameoptions/UIGameOptionWnds.h"
#include "ui/manager/WindowId.h"
#include "ui/text/TagMgr.h"
#include "ui/skills/UIListPickWnds.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Le(uint16_t id, std::initializer_list<std::pair<int64_t, int>> fields) {
  Bytes p{uint8_t(id), uint8_t(id >> 8)};
  for (const auto& [value, width] : fields)
    for (int i = 0; i < width; ++i) p.push_back(i < 8 ? uint8_t(i < 8 ? value >> (8 * i) : 0) : 0);  // wider fields pad with zeros
  return p;
}

Bytes Sound(const std::string& wave, int action) {
  Bytes p = Le(0x01D3, {});
  std::string field = wave;
  field.resize(24, '\0');
  p.insert(p.end(), field.begin(), field.end());
  const Bytes rest = Le(0, {{action, 1}, {1000, 4}, {0, 4}});
  p.insert(p.end(), rest.begin() + 2, rest.end());
  return p;
}

class ClientServerNoticesTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
  }
  void TearDown() override {
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    if (game_) game_->OnExit();
  }
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

}  // namespace

TEST_F(ClientServerNoticesTest, TheBankBalanceAndMoneyReachTheStateAndTheBankWindow) {
  Deliver(Le(0x09A6, {{5000000000LL, 8}, {0, 2}}));
  EXPECT_EQ(KeptBankBalance(client.State()), 5000000000LL);
  EXPECT_NE(client.WindowManager().GetWindow(WindowId::Bank), nullptr);
  Deliver(Le(0x09A8, {{0, 2}, {6000, 8}, {1234, 4}}));
  EXPECT_EQ(KeptBankBalance(client.State()), 6000);
  EXPECT_EQ(client.State().Status().money, 1234);
  // A refused withdrawal changes nothing.
  Deliver(Le(0x09AA, {{1, 2}, {1, 8}, {1, 4}}));
  EXPECT_EQ(KeptBankBalance(client.State()), 6000);
  EXPECT_EQ(client.State().Status().money, 1234);
}

// The boss information places the mark; whether it shows is the boss
// status's (253), which the boss information leaves alone.
TEST_F(ClientServerNoticesTest, TheBossMarkIsSetAndClearedOnTheMinimap) {
  Bytes boss = Le(0x0293, {{1, 1}, {12, 4}, {34, 4}, {0, 2}, {0, 2}, {0, 4}});
  boss.resize(70, 0);
  game_->overlays.minimap.bossShown = 1;
  Deliver(boss);
  EXPECT_EQ(game_->overlays.minimap.bossX, 12);
  EXPECT_EQ(game_->overlays.minimap.bossY, 34);
  EXPECT_EQ(game_->overlays.minimap.bossShown, 1);
  boss[2] = 0;  // kind 0: the boss is gone
  Deliver(boss);
  EXPECT_EQ(game_->overlays.minimap.bossX, -1);
  EXPECT_EQ(game_->overlays.minimap.bossY, -1);
  EXPECT_EQ(game_->overlays.minimap.bossShown, 1);
}

// The server's short-lived minimap marks reach the minimap's facts; a mark
// sent again moves and starts its life again.
TEST_F(ClientServerNoticesTest, MinimapMarksAreKeptForTheMinimap) {
  ASSERT_NE(game_->Game().overlays, nullptr);
  std::map<uint32_t, MinimapMapMark>* marks = game_->Game().overlays->Facts().MapMarks();
  ASSERT_NE(marks, nullptr);
  Deliver(Le(0x09C1, {{7, 4}, {30, 2}, {40, 2}}));
  ASSERT_EQ(marks->count(7), 1u);
  (*marks)[7].frames = 3;
  Deliver(Le(0x09C1, {{7, 4}, {31, 2}, {-2, 2}}));
  ASSERT_EQ(marks->size(), 1u);
  EXPECT_EQ((*marks)[7].frames, 120);
  EXPECT_EQ((*marks)[7].x, 31);
  EXPECT_EQ((*marks)[7].y, -2);
}

// The scripts' marks are the minimap's compass marks by number, opaque; type
// 2 takes one away.
TEST_F(ClientServerNoticesTest, ScriptMarksAreTheMinimapsCompassMarks) {
  auto mark = [](uint32_t type, int number) {
    return Le(0x0144, {{110007, 4}, {type, 4}, {30, 4}, {40, 4}, {number, 1}, {0x00FF00, 4}});
  };
  std::map<uint32_t, CompassMark>& compass = game_->overlays.minimap.compass;
  Deliver(mark(1, 7));
  ASSERT_EQ(compass.count(7), 1u);
  EXPECT_EQ(compass[7].x, 30);
  EXPECT_EQ(compass[7].y, 40);
  EXPECT_EQ(compass[7].permanent, 1);
  EXPECT_EQ(compass[7].colour, 0xFF00FF00u);
  Deliver(mark(2, 8));
  EXPECT_EQ(compass.size(), 1u);
  Deliver(mark(2, 7));
  EXPECT_TRUE(compass.empty());
}

// The whisper refusal's answer names whom the player's last block command named.
TEST_F(ClientServerNoticesTest, TheIgnoreTargetIsTheLastBlockedName) {
  ServerNoticePort& notices = Handlers().Port<ServerNoticePort>();
  EXPECT_EQ(notices.IgnoreTarget(), "");
  game_->slash.lastBlockedName = "Bob";
  EXPECT_EQ(notices.IgnoreTarget(), "Bob");
}

TEST_F(ClientServerNoticesTest, AStopTakesTheFirstRepeatingSoundOfTheNameOnly) {
  Deliver(Sound("drum.wav", 1));
  Deliver(Sound("bell.wav", 1));
  Deliver(Sound("drum.wav", 1));
  ASSERT_EQ(game_->ambientSounds.size(), 3u);
  Deliver(Sound("drum.wav", 2));
  ASSERT_EQ(game_->ambientSounds.size(), 2u);
  EXPECT_EQ(game_->ambientSounds[0].wave, "bell.wav");
  EXPECT_EQ(game_->ambientSounds[1].wave, "drum.wav");
}

TEST_F(ClientServerNoticesTest, StatsWithBonusesAndServerOptionsAreKept) {
  Deliver(Le(0x0141, {{13, 4}, {50, 4}, {3, 4}}));
  EXPECT_EQ(client.State().Status().stat[0], 50);
  EXPECT_EQ(client.State().Status().statBonus[0], 3);
  Deliver(Le(0x0141, {{220, 4}, {9, 4}, {2, 4}}));
  EXPECT_EQ(client.State().Status().StatusParam(220), 9);
  auto* notices = Handlers().Adapter<ClientServerNotices>();
  ASSERT_NE(notices, nullptr);
  EXPECT_EQ(notices->TraitBonus(1), 2);

  Deliver(Le(0x0ADC, {{1, 1}, {0, 1}, {1, 1}, {1, 1}}));
  EXPECT_EQ(client.State().Companions().petExtra & 0xFF, 1);
  EXPECT_EQ(client.State().Companions().homunAutoFeeding, 1);
  EXPECT_EQ(client.State().Items().equipWndValue, 1);
  EXPECT_EQ(client.State().Items().summonBlocked, 0);
  Deliver(Le(0x0B94, {{0, 4}, {1, 4}, {1, 4}}));
  EXPECT_TRUE(client.State().Options().mailFromAll);
  client.State().SetInstantVar(5, 1);
  Deliver(Le(0x0B1B, {}));
  EXPECT_EQ(client.State().GetInstantVar(5), 0);
}

// The map-loaded notice (0x0B1B) drops what was held back for the map's
// acceptance: variable 5 is 0, the held queue is empty, and letting the hold
// go sends only what comes after it.
TEST_F(ClientServerNoticesTest, TheMapLoadedNoticeDropsTheHeldBackSends) {
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server));
  MapServerLink& link = client.GameContext().link;
  const CTovConnection& connection = client.Network().Connection();
  link.SetHoldSend(true);
  uint8_t first[2] = {0x7D, 0x00}, second[6] = {0x60, 0x03, 1, 2, 3, 4};
  link.Send(first, sizeof first);
  link.Send(second, sizeof second);
  ASSERT_EQ(connection.HeldQueue().GetSize(), 8u);
  client.State().SetInstantVar(5, 1);
  Deliver(Le(0x0B1B, {}));
  EXPECT_EQ(client.State().GetInstantVar(5), 0);
  EXPECT_EQ(connection.HeldQueue().GetSize(), 0u);
  link.SetHoldSend(false);
  uint8_t after[2] = {0x7D, 0x00};
  link.Send(after, sizeof after);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("7D 00"))) << server.LastError();
  link.Poll();
  EXPECT_TRUE(server.ReadAvailable().empty()) << "the held packets were sent";
  link.Disconnect();
}

// The stat bonuses are the last map's: a game mode that starts on a map
// begins without them, as it begins without the storage of the last one.
TEST_F(ClientServerNoticesTest, AGameModeStartsWithoutTheLastMapsStatBonuses) {
  Deliver(Le(0x0141, {{13, 4}, {50, 4}, {3, 4}}));
  Deliver(Le(0x0141, {{18, 4}, {40, 4}, {7, 4}}));
  ASSERT_EQ(client.State().Status().statBonus[0], 3);
  ASSERT_EQ(client.State().Status().statBonus[5], 7);
  client.GetShell().modes.currentMode = nullptr;
  game_->OnExit();
  mode_ = roottest::EnterFieldMap(client);
  game_ = dynamic_cast<CGameMode*>(mode_.get());
  ASSERT_NE(game_, nullptr);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(client.State().Status().statBonus[i], 0) << "attribute " << i;
  EXPECT_EQ(client.State().Status().stat[0], 50);
}

// A money change (0x00B1, kind 20) during an exchange ends it: its flag and
// the player's own offer go; without one only the money changes.
TEST_F(ClientServerNoticesTest, AMoneyChangeEndsTheExchangeInProgress) {
  for (bool open : {true, false}) {
    client.State().Exchange().open = open;
    client.State().Shops().myExchangeMoney = 300;
    // struct.pack('<HHI', 0x00B1, 20, 4500)
    Deliver(Le(0x00B1, {{20, 2}, {4500, 4}}));
    EXPECT_EQ(client.State().Status().money, 4500) << open;
    EXPECT_FALSE(client.State().Exchange().open) << open;
    EXPECT_EQ(client.State().Shops().myExchangeMoney, open ? 0 : 300) << open;
  }
}

// The handlers' texts show item links as the chat window decodes them: the
// item's name in place of its code; a code that names no item stays.
TEST_F(ClientServerNoticesTest, ItemLinksAreDecodedByTheChatWindow) {
  ItemTables& tables = client.State().m_itemTables;
  ITEM_DESC& desc = tables.Items()[501];
  desc.identifiedName = desc.unidentifiedName = "Red Potion";
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.identified = 1;
  const std::string text = "sell " + MakeItemLinkText(tables, potion);
  TextsPort& texts = Handlers().Port<TextsPort>();
  UIWindowMgr& windows = client.WindowManager();
  windows.DeleteWindow(WindowId::Chat);
  EXPECT_EQ(texts.DecodeLinkText(text), text) << "no chat window: the text stays";
  auto* chat = dynamic_cast<UINewChatWnd*>(windows.MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  const std::string shown = texts.DecodeLinkText(text);
  EXPECT_EQ(shown, chat->DecodeLinkText(text));
  EXPECT_NE(shown.find("Red Potion"), std::string::npos) << shown;
  EXPECT_EQ(shown.find("<ITEML>"), std::string::npos) << shown;
  tables.Items().erase(501);
  EXPECT_EQ(texts.DecodeLinkText(text), text);
}

// The dead player's option window offers rising on the spot while the
// player's kept statuses hold the rise status (580, 0x0196).
TEST_F(ClientServerNoticesTest, TheDeadPlayersOptionWindowReadsTheKeptStatuses) {
  client.State().Character().accountId = 2000001;
  game_->requestsBlocked = 1;
  UIWindowMgr& windows = client.WindowManager();
  auto* options = dynamic_cast<UIEscOptionWnd*>(windows.MakeWindow(WindowId::EscOption));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->State(), 1);
  windows.DeleteWindow(WindowId::EscOption);
  // struct.pack('<HhIB', 0x0196, 580, 2000001, 1)
  Deliver(Le(0x0196, {{580, 2}, {2000001, 4}, {1, 1}}));
  options = dynamic_cast<UIEscOptionWnd*>(windows.MakeWindow(WindowId::EscOption));
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(options->State(), 2);
  windows.DeleteWindow(WindowId::EscOption);
}

// The newer routed forms reach the shared routines: the whole 64-bit status
// value keeps its high half, and the party list without character ids fills
// the party with id 0.
TEST_F(ClientServerNoticesTest, TheWideStatusValueAndThePartyListWithoutIdsReachTheState) {
  Deliver(Le(0x0ACB, {{1, 2}, {int64_t{0x1'2345'6789}, 8}}));
  int64_t exp = 0;
  ASSERT_TRUE(client.State().Status().Get(1, &exp));
  EXPECT_EQ(exp, int64_t{0x1'2345'6789});

  Bytes party = Le(0x0A44, {{0, 2}});
  auto text = [&party](const std::string& s, size_t width) {
    std::string t = s;
    t.resize(width, '\0');
    party.insert(party.end(), t.begin(), t.end());
  };
  auto num = [&party](int64_t v, int width) {
    while (width--) party.push_back(uint8_t(v)), v >>= 8;
  };
  text("Crew", 24);
  num(2000002, 4), text("Scout", 24), text("geffen.gat", 16), num(1, 1), num(0, 1), num(12, 2), num(48, 2);
  party.resize(party.size() + 20, 0);  // part of a member: ignored
  party[2] = uint8_t(party.size()), party[3] = uint8_t(party.size() >> 8);
  Deliver(party);
  EXPECT_EQ(client.State().Party().name, "Crew");
  ASSERT_EQ(client.State().GetPartyMemberCount(), 1);
  const MemberInfo scout = client.State().FindPartyMember(2000002);
  EXPECT_EQ(scout.charName, "Scout");
  EXPECT_EQ(scout.charId, 0u);
  EXPECT_EQ(scout.mapName, "geffen.rsw");
}

// The numbered notices and the player's experience changes are chat lines of
// the running client, each in its colour; another actor's experience and the
// kinds the notices do not know say nothing.
TEST_F(ClientServerNoticesTest, NumberedNoticesAndExperienceChangesAreChatLines) {
  std::vector<std::string> texts(4099);
  for (int n : {1615, 1616, 1950, 3220, 3227, 3995, 3996, 4000}) texts[n] = "<" + std::to_string(n) + ">";
  texts[3220] = "base %d";
  std::string table;
  for (const std::string& text : texts) table += text + "#\r\n";
  client.State().MsgStrings().LoadText(table);
  client.State().Character().accountId = 2000001;
  struct Case {
    const char* what;
    Bytes packet;
    std::string line;  // empty: no line
    uint32_t colour;
  };
  const Case cases[] = {
      {"notice kind 0", Le(0x0A60, {{0, 1}}), "<3995>", 0x00FFFF},
      {"notice kind 5", Le(0x0A60, {{5, 1}}), "<4000>", 0x00FFFF},
      {"notice kind 6", Le(0x0A60, {{6, 1}}), "", 0},
      {"notice 1950", Le(0x08CE, {}), "<1950>", 0x0000FF},
      {"base experience lost", Le(0x0ACC, {{2000001, 4}, {-1, 8}, {1, 2}, {0, 2}}), "base -1<1616>", 0x0000FFFF},
      {"experience gained, chosen colour", Le(0x0ACC, {{2000001, 4}, {7, 8}, {3, 2}, {1, 2}}), "<1615>",
       0x00BE58BE},
      {"another actor's experience", Le(0x0ACC, {{2000002, 4}, {7, 8}, {1, 2}, {0, 2}}), "", 0},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t before = windows.RecentChatLines().size();
    Deliver(c.packet);
    if (c.line.empty()) {
      EXPECT_EQ(windows.RecentChatLines().size(), before);
      continue;
    }
    ASSERT_EQ(windows.RecentChatLines().size(), before + 1);
    EXPECT_EQ(windows.RecentChatLines().back().text, c.line);
    EXPECT_EQ(windows.RecentChatLines().back().colour, c.colour);
  }
}

// Values the content packets keep for the client: the overweight warning's
// percentage (0 or less leaves it) and the endless icon of status 184 (shown
// by flag 1, the first one taken away by any other flag).
TEST_F(ClientServerNoticesTest, TheWeightWarningAndTheFixedStatusIconAreKept) {
  auto icons184 = [this] {
    int n = 0;
    for (const StatusIcon& icon : client.State().StatusIcons().Icons()) n += icon.status == 184;
    return n;
  };
  client.State().Status().overweightThreshold = 50;
  struct Case {
    const char* what;
    Bytes packet;
    int threshold, icons;
  };
  const Case cases[] = {
      {"a percentage", Le(0x0ADE, {{70, 4}}), 70, 0},
      {"zero is ignored", Le(0x0ADE, {{0, 4}}), 70, 0},
      {"below zero is ignored", Le(0x0ADE, {{-5, 4}}), 70, 0},
      {"icon shown", Le(0x0AF5, {{1, 1}}), 70, 1},
      {"icon shown again", Le(0x0AF5, {{1, 1}}), 70, 2},
      {"one icon taken away", Le(0x0AF5, {{0, 1}}), 70, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    EXPECT_EQ(client.State().Status().overweightThreshold, c.threshold);
    EXPECT_EQ(icons184(), c.icons);
  }
}

namespace {

// 0x00FB: the party name, then 46 bytes a member (account id, name, map,
// role, state).
Bytes OldPartyList(const std::string& name, const std::vector<std::tuple<uint32_t, std::string, int>>& members) {
  Bytes p = Le(0x00FB, {{0, 2}});
  auto text = [&p](const std::string& s, size_t width) {
    std::string t = s;
    t.resize(width, '\0');
    p.insert(p.end(), t.begin(), t.end());
  };
  text(name, 24);
  for (const auto& [id, member, role] : members) {
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(id >> (8 * i)));
    text(member, 24), text("prontera.gat", 16);
    p.push_back(uint8_t(role)), p.push_back(0);
  }
  p[2] = uint8_t(p.size()), p[3] = uint8_t(p.size() >> 8);
  return p;
}

}  // namespace

// The oldest party list replaces the party: the player leading it (role 0)
// becomes its leader, another leader leaves the flag as it was, and a list of
// the header alone empties it. A member's pickup (0x02B8) is said for another
// member only: not for the player, not for someone outside the party.
TEST_F(ClientServerNoticesTest, TheOldestPartyListAndAMembersPickupReachTheChat) {
  roottest::LoadMessageTexts(client, {{1276, "%s got %s"}});
  constexpr uint32_t kSelf = 2000001, kScout = 2000002;
  client.State().Character().accountId = kSelf;
  const state::PartyRecord& party = client.State().Party();
  struct Case {
    std::vector<std::tuple<uint32_t, std::string, int>> members;
    int count;
    bool leader;
  };
  const Case cases[] = {
      {{{kSelf, "Hero", 1}, {kScout, "Scout", 0}}, 2, false},
      {{{kSelf, "Hero", 0}, {kScout, "Scout", 1}}, 2, true},
      {{{kScout, "Scout", 0}, {kSelf, "Hero", 1}}, 2, true},  // the flag stays
      {{}, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    Deliver(OldPartyList("Crew", c.members));
    EXPECT_EQ(party.name, "Crew");
    EXPECT_EQ(client.State().GetPartyMemberCount(), c.count);
    EXPECT_EQ(party.leader, c.leader);
  }
  Deliver(OldPartyList("Crew", {{kSelf, "Hero", 0}, {kScout, "Scout", 1}}));
  EXPECT_EQ(client.State().FindPartyMember(kScout).mapName, "prontera.rsw");
  const auto pickup = [](uint32_t who) {
    return Le(0x02B8, {{who, 4}, {501, 4}, {1, 1}, {0, 1}, {0, 1}, {0, 16}, {0, 2}, {0, 1}});
  };
  for (const auto& [who, said] : {std::pair{kScout, true}, std::pair{kSelf, false}, std::pair{2000009u, false}}) {
    SCOPED_TRACE(who);
    const size_t mark = client.WindowManager().RecentChatLines().size();
    Deliver(pickup(who));
    const auto& lines = client.WindowManager().RecentChatLines();
    ASSERT_EQ(lines.size(), mark + (said ? 1 : 0));
    if (!said) continue;
    EXPECT_EQ(lines.back().text.rfind("Scout got ", 0), 0u) << lines.back().text;
    EXPECT_EQ(lines.back().colour, 0xFFFF00u);
  }
}

// A divorce names the player first and the partner second in cyan; the
// automatic-spell list opens window 99 with the ids that are not 0, and an
// empty one opens nothing; a ranking display starts once and a second one
// while it runs is ignored.
TEST_F(ClientServerNoticesTest, ADivorceTheSpellChoiceAndTheRankingDisplayReachTheClient) {
  roottest::LoadMessageTexts(client, {{836, "%s and %s parted"}});
  client.State().SetCharName("Hero");
  Bytes divorce = Le(0x0205, {});
  std::string partner = "Ann";
  partner.resize(24, '\0');
  divorce.insert(divorce.end(), partner.begin(), partner.end());
  Deliver(divorce);
  const auto& lines = client.WindowManager().RecentChatLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back().text, "Hero and Ann parted");
  EXPECT_EQ(lines.back().colour, 0xFFFF00u);

  UIWindowMgr& windows = client.WindowManager();
  Deliver(Le(0x01CD, {{0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}}));
  EXPECT_EQ(windows.GetWindow(WindowId::SpellList), nullptr);
  Deliver(Le(0x01CD, {{0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {0, 4}, {279, 4}}));
  auto* spells = dynamic_cast<UISpellListWnd*>(windows.GetWindow(WindowId::SpellList));
  ASSERT_NE(spells, nullptr);
  EXPECT_EQ(spells->Skills(), std::vector<int32_t>{279});

  ClientManagerChain& managers = client.Managers();
  ASSERT_TRUE(managers.CreateManager(Manager::TimeScheduler));
  ASSERT_TRUE(managers.CreateManager(Manager::PlayerNameDictionary));
  Bytes ranking = Le(0x0AF6, {});
  ranking.resize(88, 0);
  ranking[4] = 2;  // the first place's character, whose name is not known yet: the display waits for it
  Deliver(ranking);
  CClientState& state = client.State();
  const int32_t first = state.m_rankingScheduleId;
  ASSERT_NE(first, 0);
  EXPECT_TRUE(state.Services().Schedules().IsScheduleRunning(first));
  Deliver(ranking);
  EXPECT_EQ(state.m_rankingScheduleId, first);
  state.SetRankingDisplay(false, {});
  managers.DestroyManager(Manager::PlayerNameDictionary);
  managers.DestroyManager(Manager::TimeScheduler);
}

// The whole status block on entering a map (0x00BD) fills the points, the six
// stats, their raise costs and the fourteen derived values in packet order; a
// raise answer (0x00BC) clears the pending request whatever it says and
// stores only what it grants, in the field its kind names.
TEST_F(ClientServerNoticesTest, TheStatusBlockAndTheRaiseAnswersFillTheStatus) {
  state::StatusRecord& status = client.State().Status();
  Bytes block = Le(0x00BD, {{-3, 2}});
  for (int i = 0; i < 6; ++i) block.insert(block.end(), {uint8_t(10 + i), uint8_t(2 + i)});
  for (int i = 0; i < 14; ++i) {
    const int16_t value = int16_t(i == 13 ? -7 : 100 * (i + 1));
    block.insert(block.end(), {uint8_t(value), uint8_t(uint16_t(value) >> 8)});
  }
  ASSERT_EQ(block.size(), 44u);
  Deliver(block);
  EXPECT_EQ(status.statusPoints, -3);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(status.stat[i], 10 + i) << i;
    EXPECT_EQ(status.statCost[i], 2 + i) << i;
  }
  for (int i = 0; i < 13; ++i) EXPECT_EQ(status.combatValues[i], 100 * (i + 1)) << i;
  EXPECT_EQ(status.combatValues[13], -7);

  struct Case {
    const char* what;
    Bytes packet;
    std::function<int32_t()> field;
    int32_t value;
    bool jobLevelWindow;
  };
  const Case cases[] = {
      {"a refused raise keeps the stat", Le(0x00BC, {{15, 2}, {0, 1}, {40, 1}}), [&] { return status.stat[2]; }, 12,
       false},
      {"a granted raise of a stat", Le(0x00BC, {{15, 2}, {1, 1}, {40, 1}}), [&] { return status.stat[2]; }, 40,
       false},
      {"a granted derived value", Le(0x00BC, {{53, 2}, {1, 1}, {90, 1}}),
       [&] { return status.combatValues[12]; }, 90, false},
      {"the job level opens its notice", Le(0x00BC, {{55, 2}, {1, 1}, {21, 1}}), [&] { return status.jobLevel; },
       21, true},
      {"a kind between them changes nothing", Le(0x00BC, {{20, 2}, {1, 1}, {77, 1}}),
       [&] { return status.money; }, 0, false},
  };
  UIWindowMgr& windows = client.WindowManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    windows.DeleteWindow(WindowId::NotifyJobLevelUp);
    game_->statusRequestPending = 1;
    Deliver(c.packet);
    EXPECT_EQ(game_->statusRequestPending, 0);
    EXPECT_EQ(c.field(), c.value);
    EXPECT_EQ(windows.GetWindow(WindowId::NotifyJobLevelUp) != nullptr, c.jobLevelWindow);
  }
}

// The weight (0x00B0 kinds 24 and 25, tenths in the packet) says a line where
// its share of the limit crosses the server's threshold or 90 %, upwards in
// red and downwards in yellow; a lowered limit says nothing.
TEST_F(ClientServerNoticesTest, WeightChangesSayTheLinesOfTheThresholdsTheyCross) {
  roottest::LoadMessageTexts(client, {{307, "<307>"}, {308, "<308>"}, {309, "<309>"}, {3311, "over %d"}});
  client.State().Status().overweightThreshold = 50;
  Deliver(Le(0x00B0, {{25, 2}, {10000, 4}}));
  struct Case {
    const char* what;
    int kind;
    int32_t value;
    int32_t weight, weightMax;
    std::vector<std::pair<std::string, uint32_t>> said;
  };
  const std::vector<Case> cases = {
      {"below the threshold", 24, 4905, 490, 1000, {}},
      {"over the threshold", 24, 5100, 510, 1000, {{"over 50", 0x0000FF}}},
      {"over both at once", 24, 9400, 940, 1000, {{"<307>", 0x0000FF}}},
      {"under 90 again", 24, 8800, 880, 1000, {{"<309>", 0xFFFF00}}},
      {"under both", 24, 1000, 100, 1000, {{"<308>", 0xFFFF00}}},
      {"back over 90", 24, 9500, 950, 1000, {{"over 50", 0x0000FF}, {"<307>", 0x0000FF}}},
      {"a lowered limit says nothing", 25, 9600, 950, 960, {}},
      {"a grown limit says the lighter lines", 25, 30000, 950, 3000, {{"<308>", 0xFFFF00}, {"<309>", 0xFFFF00}}},
  };
  const auto& lines = client.WindowManager().RecentChatLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t mark = lines.size();
    Deliver(Le(0x00B0, {{c.kind, 2}, {c.value, 4}}));
    EXPECT_EQ(client.State().Status().weight, c.weight);
    EXPECT_EQ(client.State().Status().weightMax, c.weightMax);
    std::vector<std::pair<std::string, uint32_t>> said;
    for (size_t n = mark; n < lines.size(); ++n) said.emplace_back(lines[n].text, lines[n].colour);
    EXPECT_EQ(said, c.said);
  }
}

// The result notices of 0x0215 (skill effects), 0x00D1 and 0x0AE1 (whisper
// refusals, named by the last blocked name or by the packet's name) and
// 0x09FC (pet evolution) are chat lines by their kind and result; kinds and
// results without a line say nothing.
TEST_F(ClientServerNoticesTest, ResultNoticesSayTheLineOfTheirKindAndResult) {
  roottest::LoadMessageTexts(client, {{194, " is refused"}, {197, " is allowed"}, {889, "<889>"}, {915, "<915>"},
                                      {2573, "<2573>"}, {3391, " refused (full)"}, {3392, " allowed again"}});
  game_->slash.lastBlockedName = "Bob";
  auto named = [](uint16_t id, const std::string& name, int kind, int result) {
    Bytes p = Le(id, {});
    std::string field = name;
    field.resize(24, '\0');
    p.insert(p.end(), field.begin(), field.end());
    p.push_back(uint8_t(kind)), p.push_back(uint8_t(result));
    return p;
  };
  struct Case {
    const char* what;
    Bytes packet;
    std::vector<std::pair<std::string, uint32_t>> said;
  };
  const std::vector<Case> cases = {
      {"a skill effect notice", Le(0x0215, {{21, 4}}), {{"<889>", 0x9B9BFF}}},
      {"the last skill effect notice", Le(0x0215, {{40, 4}}), {{"<915>", 0x9B9BFF}}},
      {"a kind without a notice", Le(0x0215, {{26, 4}}), {}},
      {"all refused", Le(0x00D1, {{0, 1}, {1, 1}}), {{"Bob is refused", 0x00FFFF}}},
      {"all allowed", Le(0x00D1, {{1, 1}, {1, 1}}), {{"Bob is allowed", 0x00FFFF}}},
      {"refusing all, result 0 says nothing", Le(0x00D1, {{0, 1}, {0, 1}}), {}},
      {"one refused", named(0x0AE1, "Cid", 0, 2), {{"Cid refused (full)", 0x00FFFF}}},
      {"one allowed", named(0x0AE1, "Cid", 1, 0), {{"Cid allowed again", 0x00FFFF}}},
      {"a refusal result out of range", named(0x0AE1, "Cid", 1, 3), {}},
      {"an evolution failure", Le(0x09FC, {{2, 4}}), {{"<2573>", 0x0000FF}}},
      {"an evolution result without a line", Le(0x09FC, {{6, 4}}), {}},
  };
  const auto& lines = client.WindowManager().RecentChatLines();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const size_t mark = lines.size();
    Deliver(c.packet);
    std::vector<std::pair<std::string, uint32_t>> said;
    for (size_t n = mark; n < lines.size(); ++n) said.emplace_back(lines[n].text, lines[n].colour);
    EXPECT_EQ(said, c.said);
  }
}
