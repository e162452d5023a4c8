// The game mode's facts as the composed client answers them on the field
// map: what the client state, the windows, the managers and the map-server
// packets left decide the play, request and input facts (ammunition, the
// memorial dungeon, the mail and barter windows, alliances, the clan, the
// server's name and the chat input), a death blocks the requests until the
// resurrection, a player character's C-Code and vending stall come with its
// packets (its sign shown until "/showshop", and put up again from a replay
// checkpoint), the limited sale is asked for once in five seconds, an NPC's
// quest mark is kept for the map and shown over the NPC whatever its colour,
// and a recorded actor keeps its looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FakeServer.h"
#include "FieldMap.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeObjects.h"
#include "mode/game/GameModeReplay.h"
#include "mode/login/LoginMode.h"
#include "replay/ReplayMgr.h"
#include "script/ChampionMonster.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "state/queries/StateLookups.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/status/UIMiniMapWnd.h"
#include "world/actors/Actor.h"
#include "world/actors/Npc.h"
#include "world/actors/Player.h"
#include "world/sprites/MsgEffect.h"
#include "world/view/World.h"

namespace {

using Bytes = std::vector<uint8_t>;

constexpr uint32_t kSelf = 2000001;
constexpr uint32_t kOther = 150001;

struct Packet {
  Bytes bytes;
  Packet(uint16_t id, size_t length) : bytes(length, 0) { At(0, id, 2); }
  Packet& At(size_t offset, uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.at(offset + size_t(i)) = uint8_t(i < 8 ? value >> (8 * i) : 0);
    return *this;
  }
  Packet& Text(size_t offset, const std::string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size());
    return *this;
  }
  Bytes Sized() {
    At(2, bytes.size(), 2);
    return bytes;
  }
};

// A player character standing in sight (0x09FF) with its character id, job,
// head and the three headgears, on cell (18, 20).
Bytes StandingCharacter(uint32_t actor, uint32_t charId) {
  Packet p(0x09FF, 84);
  p.At(4, 0, 1).At(5, actor, 4).At(9, charId, 4).At(13, 150, 2).At(23, 1, 2).At(25, 3, 2);
  p.At(35, 2220, 2).At(37, 2221, 2).At(39, 2222, 2);
  p.At(63, 0x04, 1).At(64, 0x81, 1).At(65, 0x40, 1).At(69, 10, 2);
  return p.Sized();
}

class ClientGameFactsTest : public roottest::FieldClientTest {
 protected:
  void SetUp() override {
    client.State().Character().accountId = kSelf;
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
  }
  void TearDown() override {
    if (!game_) return;
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    game_->OnExit();
  }

 public:
  Client& Composed() { return client; }
  CClientState& State() { return client.State(); }
  UIWindowMgr& Windows() { return client.WindowManager(); }

  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

// Each case sets what a packet, a window or a manager would have left, then
// reads the fact through the running game mode's ports.
TEST_F(ClientGameFactsTest, PlayAndRequestFactsFollowTheClient) {
  struct Case {
    const char* what;
    std::function<void(ClientGameFactsTest&)> set;
    std::function<bool(CGameMode&)> fact;
  };
  const Case cases[] = {
      {"the worn ammunition is held in the inventory",
       [](ClientGameFactsTest& t) {
         ITEM_INSTANCE arrows;
         arrows.index = 7;
         arrows.SetItemId(1750);
         arrows.count = 200;
         t.State().Items().inventory.Add(arrows, false);
         t.State().Items().ammoIndex = 7;
       },
       [](CGameMode& g) { return g.Play().AmmunitionIndex() == 7 && g.Play().HasInventoryItem(7); }},
      {"a running memorial dungeon",
       [](ClientGameFactsTest& t) {
         t.State().Memorial().name = "Sealed Shrine";
         t.State().Memorial().state = state::MemorialRecord::kRunning;
       },
       [](CGameMode& g) { return g.Play().MemorialDungeonState() == 2; }},
      {"no dungeon booked", [](ClientGameFactsTest&) {}, [](CGameMode& g) { return g.Play().MemorialDungeonState() == 0; }},
      {"the mail-compose window is open", [](ClientGameFactsTest& t) { t.Windows().MakeWindow(WindowId::QydexCompose); },
       [](CGameMode& g) { return g.Play().MailComposeOpen(); }},
      {"a barter market is open", [](ClientGameFactsTest& t) { t.Windows().MakeWindow(WindowId::Bartermarket); },
       [](CGameMode& g) { return g.Requests().BarterExchangeOpen(); }},
      {"no barter market", [](ClientGameFactsTest&) {}, [](CGameMode& g) { return !g.Requests().BarterExchangeOpen(); }},
      {"an allied guild",
       [](ClientGameFactsTest& t) {
         state::RelatedGuild ally;
         ally.guildId = 77;
         ally.relation = 0;
         t.State().Guild().relatedGuilds.push_back(ally);
       },
       [](CGameMode& g) { return g.InputFacts().IsAlliedGuild(77) && !g.InputFacts().IsAlliedGuild(78); }},
      {"the player is in a clan",
       [](ClientGameFactsTest& t) {
         ASSERT_TRUE(t.Composed().Managers().CreateManager(Manager::ClanInfoMgr));
         CClanInfoMgr* clan = t.Composed().Managers().ClanInfo();
         ASSERT_NE(clan, nullptr);
         clan->inClan = 1;
       },
       [](CGameMode& g) { return g.Play().PlayerClanFlag() == 1; }},
      {"the server the player logged in to", [](ClientGameFactsTest& t) { t.Composed().Login().serverName = "Odin"; },
       [](CGameMode& g) { return g.Play().ServerName() == "Odin"; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    State().Items().inventory.Entries().clear();
    State().Items().ammoIndex = 0;
    State().Memorial().Reset();
    State().Guild().relatedGuilds.clear();
    for (int id : {int(WindowId::QydexCompose), int(WindowId::Bartermarket)})
      if (Windows().GetWindow(id)) Windows().DeleteWindow(id);
    c.set(*this);
    EXPECT_TRUE(c.fact(*game_));
  }
}

// Code 34 of the player menu writes the server's name and the target's id
// into the chat input line.
TEST_F(ClientGameFactsTest, ThePlayerMenusIdLineFillsTheChatInput) {
  client.Login().serverName = "Odin";
  game_->menuTargetId = kOther;
  game_->menuCodes = {34};
  game_->SendMsg(GameModeMsg::RunActorMenu, 0, 0, 0, 0);
  CLanguage* language = client.Environment().languages.Current();
  ASSERT_NE(language, nullptr);
  std::string shown;
  language->GetDisplayText(&shown);
  EXPECT_EQ(shown, "Odin : 150001 (GID)");
}

// The player's death (0x0080 kind 1 for the player) blocks the requests and
// leaves the player's actor dead; the resurrection (0x0148) lifts both.
TEST_F(ClientGameFactsTest, ADeathBlocksTheRequestsUntilTheResurrection) {
  Deliver(Packet(0x0080, 7).At(2, kSelf, 4).At(6, 1, 1).bytes);
  EXPECT_EQ(game_->requestsBlocked, 1);
  Deliver(Packet(0x0148, 8).At(2, kSelf, 4).bytes);
  EXPECT_EQ(game_->requestsBlocked, 0);
}

// A player character in sight gets its C-Code on the menu; once its vending
// title comes (0x0131) it runs a stall.
TEST_F(ClientGameFactsTest, ACharactersCCodeAndVendingStallComeWithItsPackets) {
  Deliver(StandingCharacter(kOther, 880123));
  ASSERT_NE(game_->World()->GetActor(kOther), nullptr);
  EXPECT_EQ(game_->InputFacts().MenuFactsFor(kOther, "Ann").cCode, MakeCCodeText(880123));
  EXPECT_FALSE(game_->InputFacts().IsVending(kOther));
  Deliver(Packet(0x0131, 86).At(2, kOther, 4).Text(6, "Cheap arrows").bytes);
  EXPECT_TRUE(game_->InputFacts().IsVending(kOther));

  // Its sign shows from the start; "/showshop" hides every sign, and shows
  // them again.
  const auto signShown = [this] {
    int shown = 0;
    for (UIWindow* w : Windows().Windows())
      if (w->GetId() == 189) shown += w->IsShown() ? 1 : 0;
    return shown;
  };
  EXPECT_EQ(signShown(), 1);
  client.State().BuildSlashCommandTables();
  auto* chat = dynamic_cast<UINewChatWnd*>(Windows().MakeWindow(WindowId::Chat));
  ASSERT_NE(chat, nullptr);
  for (int shown : {0, 1}) {
    chat->ChatEdit()->SetText("/showshop");
    chat->SendMsg(nullptr, WindowMsg::Command, 179);
    EXPECT_EQ(signShown(), shown);
  }
}

// A character's clan (its status 696) is what the guild invitation asks of
// it: one in a clan is not invited.
TEST_F(ClientGameFactsTest, ACharactersClanReachesThePlayFacts) {
  Deliver(StandingCharacter(kOther, 880123));
  CGameActor* actor = game_->World()->GetActor(kOther);
  ASSERT_NE(actor, nullptr);
  EXPECT_EQ(game_->Play().Actor(kOther).clanFlag, 0);
  actor->SetClan(1, 7);
  EXPECT_EQ(game_->Play().Actor(kOther).clanFlag, 1);
  actor->SetClan(0, 0);
  EXPECT_EQ(game_->Play().Actor(kOther).clanFlag, 0);
}

// The party and guild members' marks that the messages place, move and
// take away are the marks the minimap draws.
TEST_F(ClientGameFactsTest, TheMembersMarksReachTheMinimap) {
  const MinimapMarks& marks = game_->overlays.minimap;
  game_->SendMsg(GameModeMsg::SetPartyMark, 3001, 40, 50, 0);
  game_->SendMsg(GameModeMsg::SetGuildMark, 3002, 60, 70, 0);
  game_->DrawMinimapMarkers();
  ASSERT_EQ(marks.party.count(3001), 1u);
  EXPECT_EQ(marks.party.at(3001).x, 40);
  EXPECT_EQ(marks.party.at(3001).y, 50);
  ASSERT_EQ(marks.guild.count(3002), 1u);
  EXPECT_EQ(marks.guild.at(3002).colour, MinimapMarks::kGuildMarkColour);
  game_->SendMsg(GameModeMsg::RemovePartyMark, 3001, 0, 0, 0);
  game_->SendMsg(GameModeMsg::ClearGuildMarks, 0, 0, 0, 0);
  game_->DrawMinimapMarkers();
  EXPECT_TRUE(marks.party.empty());
  EXPECT_TRUE(marks.guild.empty());
}

// A replay checkpoint's actor chunk holds the merchants' shop signs as whole
// sign packets (record 202): the sign goes up over the merchant in sight
// with its whole 80-byte title; one for an account not in sight, a record
// of another length or another packet id puts up nothing.
TEST_F(ClientGameFactsTest, ACheckpointsShopSignGoesUpOverTheMerchantInSight) {
  Deliver(StandingCharacter(kOther, 880123));
  ASSERT_NE(game_->World()->GetActor(kOther), nullptr);
  const auto block = [](uint16_t tag, const Bytes& body) {
    Bytes out = {uint8_t(tag), uint8_t(tag >> 8), uint8_t(body.size()), uint8_t(body.size() >> 8), 0, 0};
    out.insert(out.end(), body.begin(), body.end());
    return out;
  };
  const auto signs = [this] {
    std::vector<std::string> shown;
    for (UIWindow* w : Windows().Windows())
      if (auto* sign = dynamic_cast<UIMerchantShopTitle*>(w))
        shown.push_back(std::to_string(sign->MerchantId()) + " " + sign->Label()->FullText());
    return shown;
  };
  const std::string longTitle = "Cheap arrows" + std::string(80, '!');
  struct Row {
    const char* what;
    uint16_t packetId;
    uint32_t account;
    size_t length;
    std::vector<std::string> shown;
  };
  const Row rows[] = {
      {"a sign for an account not in sight", 0x0131, 990001, 86, {}},
      {"a record one byte short", 0x0131, kOther, 85, {}},
      {"a record one byte long", 0x0131, kOther, 87, {}},
      {"a record of the sign's close packet", 0x0132, kOther, 86, {}},
      {"the merchant's sign", 0x0131, kOther, 86, {"150001 Cheap arrows" + std::string(68, '!')}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Packet sign(row.packetId, std::max<size_t>(row.length, 86));
    sign.At(2, row.account, 4).Text(6, longTitle.substr(0, 80));
    sign.bytes.resize(row.length);
    Bytes chunk = block(10000, {});
    for (const Bytes& part : {block(202, sign.bytes), block(10001, {})}) chunk.insert(chunk.end(), part.begin(), part.end());
    game_->ReadReplayChunk(15, chunk);
    EXPECT_EQ(signs(), row.shown);
    EXPECT_EQ(game_->InputFacts().IsVending(kOther), !row.shown.empty());
  }
}

// A recorded actor keeps the looks of its look record: the headgears reach
// the actor records of the replay's actor chunk.
TEST_F(ClientGameFactsTest, ARecordedCharacterKeepsItsHeadgears) {
  Deliver(StandingCharacter(kOther, 880123));
  CGameActor* actor = game_->World()->GetActor(kOther);
  ASSERT_NE(actor, nullptr);
  gamereplay::ActorRecordFields fields;
  game_->Requests().FillActorLooks(*actor, fields);
  EXPECT_EQ(fields.headgear1, 2220);
  EXPECT_EQ(fields.headgear2, 2221);
  EXPECT_EQ(fields.headgear3, 2222);
}

class ClientLimitedSaleTest : public ClientGameFactsTest {
 protected:
  void SetUp() override {
    ClientGameFactsTest::SetUp();
    ASSERT_TRUE(roottest::ConnectMapLink(client.GameContext(), server_));
  }
  testsupport::FakeServer server_;
};

// A state icon's time line counts by the clock its status was given on: the
// system clock in play, the replay's clock while a replay plays back.
TEST_F(ClientGameFactsTest, AStateIconsTimeLeftCountsByTheClockOfThePlay) {
  replay::ReplayMgr& replay = Composed().Replay().Mgr();
  struct Case {
    const char* what;
    bool playback;
  };
  const Case cases[] = {{"in play", false}, {"during a playback", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.playback) {
      // A recording 200 s long (the playback's clock stops at its end).
      replay.StartClock();
      clock_.Advance(200000);
      replay.StopClock();
      replay.SetState(replay::kPlaying);
      replay.SetSpeed(2.0f);  // the replay's half minute passes in 15 s
      replay.ResetCounters();
      replay.StartClock();
      clock_.Advance(700);
      replay.TickClock();
    }
    // Status 8 on the player for 90 s of its 120 s; half a minute of the
    // play's clock later a minute is left.
    Deliver(Packet(0x0983, 29).At(2, 8, 2).At(4, kSelf, 4).At(8, 1, 1).At(9, 120000, 4).At(13, 90000, 4).bytes);
    clock_.Advance(c.playback ? 15000 : 30000);
    if (c.playback) replay.TickClock();
    EXPECT_EQ(game_->GetStateRemainingTimeText(8, nullptr), " 1 " + game_->MsgText(1807));
    if (c.playback) {
      replay.SetState(replay::kIdle);
      replay.SetSpeed(1.0f);
    }
  }
}

// The limited-sale list (0x0B4C) is asked for at most once in 5 seconds.
TEST_F(ClientLimitedSaleTest, TheListIsAskedForOnceInFiveSeconds) {
  clock_.Advance(60000);
  (void)server_.ReadAvailable();
  game_->SendMsg(GameModeMsg::RequestLimitedSale, 0, 0, 0, 0);
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("4C 0B"))) << server_.LastError();
  clock_.Advance(3000);
  game_->SendMsg(GameModeMsg::RequestLimitedSale, 0, 0, 0, 0);
  clock_.Advance(2500);
  game_->SendMsg(GameModeMsg::RequestLimitedSale, 0, 0, 0, 0);
  ASSERT_TRUE(server_.Expect(testsupport::HexBytes("4C 0B"))) << server_.LastError();
  EXPECT_TRUE(server_.ReadAvailable().empty());
}

}  // namespace

namespace {

// 0x0446: an NPC's quest mark (NPC id, cell, mark kind, colour).
Bytes QuestMark(uint32_t npc, uint16_t x, uint16_t y, uint16_t kind, uint16_t colour) {
  return Packet(0x0446, 14).At(2, npc, 4).At(6, x, 2).At(8, y, 2).At(10, kind, 2).At(12, colour, 2).bytes;
}

// An NPC (object type 6, job 86) standing in sight (0x09FF) on cell (18, 20).
Bytes StandingNpc(uint32_t actor) {
  Packet p(0x09FF, 84);
  p.At(4, 6, 1).At(5, actor, 4).At(13, 150, 2).At(23, 86, 2);
  p.At(63, 0x04, 1).At(64, 0x81, 1).At(65, 0x40, 1).At(69, 10, 2);
  return p.Sized();
}

// The game mode's quest NPC marks as (NPC id, x, y, kind, icon) rows.
using MarkRows = std::vector<std::vector<int64_t>>;
MarkRows MarksOf(const CGameMode& game) {
  MarkRows rows;
  for (const QuestNpcMark& m : game.overlays.minimap.questNpcs) rows.push_back({m.npcId, m.x, m.y, m.effect, m.icon});
  return rows;
}

// An NPC's quest mark (0x0446) reaches the game mode's quest NPC marks, which
// the minimap draws and the NPC shows over its head. Every mark stays, in NPC
// order: one of colour 0 has no icon on the minimap but is still the NPC's
// mark, and a removed one (9999) keeps its entry at -1, -1.
TEST_F(ClientGameFactsTest, AnNpcsQuestMarkReachesTheMinimapsMarks) {
  Deliver(QuestMark(110002, 12, 34, 1, 2));
  EXPECT_EQ(MarksOf(*game_), (MarkRows{{110002, 12, 34, 1, 2}}));
  Deliver(QuestMark(110001, 5, 6, 3, 0));
  EXPECT_EQ(MarksOf(*game_), (MarkRows{{110001, 5, 6, 3, 0}, {110002, 12, 34, 1, 2}}));
  Deliver(QuestMark(110002, 12, 34, 1, 0));
  EXPECT_EQ(MarksOf(*game_), (MarkRows{{110001, 5, 6, 3, 0}, {110002, 12, 34, 1, 0}}));
  Deliver(QuestMark(110001, 5, 6, 9999, 4));
  EXPECT_EQ(MarksOf(*game_), (MarkRows{{110001, -1, -1, 9999, 4}, {110002, 12, 34, 1, 0}}));
}

// A mark of colour 0 gets no button on the minimap window, yet the NPC in
// sight shows it over its head: kind 3 is the mark effect 39.
TEST_F(ClientGameFactsTest, AMarkOfColourZeroShowsOverTheNpcWithoutAMinimapButton) {
  Deliver(StandingNpc(110001));
  auto* npc = dynamic_cast<CNpc*>(game_->World()->GetActor(110001));
  ASSERT_NE(npc, nullptr);
  auto* minimap = dynamic_cast<UIMiniMapWnd*>(Windows().MakeWindow(WindowId::MiniMap));
  ASSERT_NE(minimap, nullptr);
  Deliver(QuestMark(110001, 18, 20, 3, 0));
  EXPECT_TRUE(minimap->QuestPlaces().empty());
  npc->OnProcess();
  CMsgEffect* mark = npc->QuestMark();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->owner, npc);
  const MsgEffectLook look = MsgEffectLookOf(39, DamageSkin{});
  EXPECT_EQ(mark->mode, look.type);
  EXPECT_EQ(mark->curAction, look.action);
  EXPECT_EQ(npc->questMarkKind, 3);
  EXPECT_EQ(npc->questMarkIcon, 0);
}

// The quest marks belong to the map: after a map entry, a move within the
// map or the next map entered, neither the game mode nor the minimap window
// has the last map's marks, and the new map's first mark is the only one.
TEST_F(ClientGameFactsTest, TheQuestMarksEndWithTheirMap) {
  const struct {
    const char* what;
    std::function<void()> enter;
  } cases[] = {
      {"a move within the map",
       [this] {
         State().SetMapName("field");
         // struct.pack('<H16sHH', 0x0091, b'field.gat', 12, 14)
         Deliver(Packet(0x0091, 22).Text(2, "field.gat").At(18, 12, 2).At(20, 14, 2).bytes);
       }},
      {"the next map entered",
       [this] {
         client.GetShell().modes.currentMode = nullptr;
         client.GetShell().modes.modeType = 0;
         game_->OnExit();
         mode_ = roottest::EnterFieldMap(client);
         game_ = dynamic_cast<CGameMode*>(mode_.get());
       }},
  };
  using Places = std::map<int, std::pair<int, int>>;
  // Window 273, open or made now.
  const auto minimapWindow = [this] {
    UIWindow* open = Windows().GetWindow(WindowId::MiniMap);
    return dynamic_cast<UIMiniMapWnd*>(open ? open : Windows().MakeWindow(WindowId::MiniMap));
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(minimapWindow(), nullptr);
    Deliver(QuestMark(110001, 12, 14, 1, 2));
    c.enter();
    ASSERT_NE(game_, nullptr);
    EXPECT_TRUE(MarksOf(*game_).empty());
    UIMiniMapWnd* minimap = minimapWindow();
    ASSERT_NE(minimap, nullptr);
    EXPECT_TRUE(minimap->QuestPlaces().empty());
    Deliver(QuestMark(110002, 20, 22, 1, 3));
    EXPECT_EQ(MarksOf(*game_), (MarkRows{{110002, 20, 22, 1, 3}}));
    EXPECT_EQ(minimap->QuestPlaces(), (Places{{2001, {20, 22}}}));
  }
}

}  // namespace

namespace {

// An NPC's illustration (0x01B3: a 64-byte image name and the placement)
// opens window 78 at its placement on the screen; the same picture again
// leaves the window where the player moved it; placement 255 takes it away.
TEST_F(ClientGameFactsTest, TheNpcIllustrationTakesItsPlaceAndGoes) {
  roottest::ClientNullRenderer render(Composed(), 800, 600);
  Windows().SetScreenSize(800, 600);
  auto cutin = [](const std::string& name, uint8_t placement) {
    return Packet(0x01B3, 67).Text(2, name).At(66, placement, 1).bytes;
  };
  const struct {
    uint8_t placement;
    int (*x)(int w);  // from the window's width
  } cases[] = {
      {0, [](int w) { return 200 - w / 2; }},
      {1, [](int w) { return 400 - w / 2; }},
      {2, [](int w) { return 800 - 200 - w / 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.placement));
    Deliver(cutin("kafra_" + std::to_string(c.placement) + ".bmp", c.placement));
    UIWindow* picture = Windows().GetWindow(WindowId::Illustration);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->GetX(), c.x(picture->GetWidth()));
    EXPECT_EQ(picture->GetY(), 600 - picture->GetHeight());
    // The same picture once more: nothing changes.
    picture->Move(100, 100);
    const int moved = picture->GetX();
    Deliver(cutin("kafra_" + std::to_string(c.placement) + ".bmp", c.placement));
    EXPECT_EQ(picture->GetX(), moved);
  }
  Deliver(cutin("", 255));
  EXPECT_EQ(Windows().GetWindow(WindowId::Illustration), nullptr);
}

}  // namespace
