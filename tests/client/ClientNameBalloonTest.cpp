// The name balloon over what the mouse rests on, in the composed client: the
// server's whole name card (0x0A30) fills it, and it carries the actor's
// name from the card (an NPC's card holds the name alone; another player's
// its party, guild and position beside it). The player's own balloon shows
// the clan's emblem while the clan record holds a clan, and sits under the
// player's gauge window while that window is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "FieldMap.h"
#include "client/Client.h"
#include "client/ports/ClientManagerChain.h"
#include "mode/game/GameMode.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "mode/login/LoginValues.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "platform/FileCalls.h"
#include "shell/GameModeMsg.h"
#include "shell/Ports.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"

namespace {

// 0x0A30: the id, name, party, guild and position (24 bytes each), the title number.
std::vector<uint8_t> NameCard(uint32_t id, const std::vector<std::string>& texts, uint32_t title = 0) {
  std::vector<uint8_t> p = {0x30, 0x0A};
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(id >> (8 * i)));
  for (size_t t = 0; t < 4; ++t) {
    std::string text = t < texts.size() ? texts[t] : std::string();
    text.resize(24, '\0');
    p.insert(p.end(), text.begin(), text.end());
  }
  for (int i = 0; i < 4; ++i) p.push_back(uint8_t(title >> (8 * i)));
  return p;
}

// 0x0ADF: the id, the group number, the name and the caption (24 bytes each).
std::vector<uint8_t> GroupCard(uint32_t id, uint32_t group, std::string name, std::string caption) {
  std::vector<uint8_t> p = {0xDF, 0x0A};
  for (uint32_t v : {id, group})
    for (int i = 0; i < 4; ++i) p.push_back(uint8_t(v >> (8 * i)));
  name.resize(24, '\0');
  caption.resize(24, '\0');
  p.insert(p.end(), name.begin(), name.end());
  p.insert(p.end(), caption.begin(), caption.end());
  return p;
}

// The lines of the hover balloon (the name plates the window manager holds).
std::vector<std::string> HoverLines(UIWindowMgr& windows) {
  for (UIWindow* w : windows.Windows())
    if (auto* plate = dynamic_cast<UINameBalloonText*>(w)) return plate->Lines();
  return {};
}

// The hover balloon the window manager holds (null before the first hover).
UINameBalloonText* HoverBalloon(UIWindowMgr& windows) {
  for (UIWindow* w : windows.Windows())
    if (auto* plate = dynamic_cast<UINameBalloonText*>(w)) return plate;
  return nullptr;
}

// 0x098A: the clan's id (2), name, master, map, and one ally and one enemy.
std::vector<uint8_t> ClanInfo() {
  std::vector<uint8_t> p{0x8A, 0x09, 0, 0, 2, 0, 0, 0};
  for (const auto& [text, width] : std::vector<std::pair<std::string, size_t>>{
           {"Sword Clan", 24}, {"Raymond", 24}, {"prontera.gat", 16}}) {
    std::string field = text;
    field.resize(width, '\0');
    p.insert(p.end(), field.begin(), field.end());
  }
  p.push_back(1);
  p.push_back(1);
  for (const char* text : {"Crescent", "Vile Wind"}) {
    std::string field = text;
    field.resize(24, '\0');
    p.insert(p.end(), field.begin(), field.end());
  }
  p[2] = uint8_t(p.size());
  p[3] = uint8_t(p.size() >> 8);
  return p;
}

class ClientNameBalloonTest : public roottest::FieldClientTest {};

}  // namespace

TEST_F(ClientNameBalloonTest, TheBalloonUnderTheMouseShowsTheCardsName) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  const struct {
    uint32_t id;
    bool character;
    int job;
    std::vector<std::string> card;
  } cases[] = {
      {110001, false, 86, {"Guide"}},
      {150002, true, 4020, {"Mira", "Wanderers", "Lanterns", "Lamplighter"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.card[0]);
    ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(c.id, c.character, c.job, c.character ? 0 : 6));
    Deliver(NameCard(c.id, c.card));
    ASSERT_TRUE(game->nameCards.Complete(c.id));
    // The hover moves to the id in one frame and fills the balloon in the next.
    game->ShowHoverBalloon(c.id);
    game->ShowHoverBalloon(c.id);
    const std::vector<std::string> lines = HoverLines(client.WindowManager());
    ASSERT_FALSE(lines.empty());
    // The name has a line of its own or leads the line with the party.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& line) { return line.rfind(c.card[0], 0) == 0; }))
        << testing::PrintToString(lines);
  }
}

// A card that holds only the name the actor appeared with is no card for the
// plates: the hover balloon waits for the name reply, the id is asked for
// once, and a red name of the id is dropped.
TEST_F(ClientNameBalloonTest, TheBalloonWaitsForTheNameReply) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  const uint32_t id = 150003;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(id, true, 4020, 0));
  game->nameCards.SetName(id, "Appeared");
  game->overlays.balloons.SetRedName(id, true);
  const size_t waiting = game->nameCards.Waiting();
  for (int frame = 0; frame < 3; ++frame) game->ShowHoverBalloon(id);
  const std::vector<std::string> before = HoverLines(client.WindowManager());
  EXPECT_FALSE(std::any_of(before.begin(), before.end(),
                           [](const std::string& line) { return line.find("Appeared") != std::string::npos; }))
      << testing::PrintToString(before);
  EXPECT_EQ(game->nameCards.Waiting(), waiting + 1);
  EXPECT_TRUE(game->overlays.balloons.redNames.empty());
  Deliver(NameCard(id, {"Replied"}));
  game->ShowHoverBalloon(id);
  const std::vector<std::string> after = HoverLines(client.WindowManager());
  EXPECT_TRUE(std::any_of(after.begin(), after.end(),
                          [](const std::string& line) { return line.rfind("Replied", 0) == 0; }))
      << testing::PrintToString(after);
}

TEST_F(ClientNameBalloonTest, ThePlayersOwnBalloonShowsTheClanAndSitsUnderTheGauge) {
  constexpr uint32_t kSelf = 2000001;
  client.State().Character().accountId = kSelf;
  client.State().SetCharName("Ayla");
  client.WindowManager().SetScreenSize(800, 600);
  roottest::WriteFieldMap(dir_);
  // The clan's emblem picture (its file name in UTF-8 on disk): a balloon
  // shows only an emblem that exists.
  const std::u8string emblemFile = u8"data/texture/유저인터페이스/clan_system/clan_emblem02.bmp";
  dir_.WriteFile(std::string(emblemFile.begin(), emblemFile.end()), "x");
  platform::ForgetMissingFiles();  // the picture is new to the run
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  CGameActor* player = game->World()->player;
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::ClanInfoMgr));
  Deliver(NameCard(kSelf, {"Ayla"}));  // the server's answer for the player's own card
  const struct {
    const char* what;
    bool inClan, gauge;
    std::string emblem;
  } cases[] = {
      {"no clan, no gauge", false, false, ""},
      {"in a clan, no gauge", true, false, "유저인터페이스\\clan_system\\clan_emblem02.bmp"},
      {"in a clan, the gauge open", true, true, "유저인터페이스\\clan_system\\clan_emblem02.bmp"},
      {"out of the clan, the gauge open", false, true, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.inClan)
      Deliver(ClanInfo());
    else
      Deliver({0x89, 0x09});  // the clan is left
    if ((game->hpSpGaugeWnd != nullptr) != c.gauge) game->SendMsg(GameModeMsg::ToggleGaugeWindow, 0, 0, 0, 0);
    ASSERT_EQ(game->hpSpGaugeWnd != nullptr, c.gauge);
    game->ShowHoverBalloon(kSelf);
    UINameBalloonText* balloon = HoverBalloon(client.WindowManager());
    ASSERT_NE(balloon, nullptr);
    EXPECT_EQ(balloon->EmblemName(), c.emblem);
    if (c.gauge) {
      EXPECT_EQ(balloon->GetY(), game->hpSpGaugeWnd->GetY() + 25);
    } else {
      // Below the actor: a twenty-fourth of the screen's height, by its scale.
      const int dy = int(float(600 * 20 / 480) * player->screenScale);
      EXPECT_EQ(balloon->GetY(), std::clamp(player->screenY + dy, -3, 600 - balloon->GetHeight() + 3));
    }
  }
  client.Managers().DestroyManager(Manager::ClanInfoMgr);
}

// The balloon position the player chose is kept at exit under the server's
// name and read at the next map entry: 0 and 1 come back, the vertical 2 and
// 3 come back as 0.
TEST_F(ClientNameBalloonTest, TheBalloonPositionIsKeptForTheNextMapEntry) {
  ASSERT_NE(client.State().Settings(), nullptr);
  client.Login().serverName = "Balloon position test";  // a key of its own in the shared settings
  roottest::WriteFieldMap(dir_);
  const struct {
    int32_t chosen, next;
  } cases[] = {{1, 1}, {0, 0}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.chosen);
    std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
    auto* game = dynamic_cast<CGameMode*>(mode.get());
    ASSERT_NE(game, nullptr);
    game->overlays.balloons.layout = c.chosen;
    client.GetShell().modes.currentMode = nullptr;
    game->OnExit();
    mode.reset();
    std::unique_ptr<CMode> next = roottest::EnterFieldMap(client);
    auto* again = dynamic_cast<CGameMode*>(next.get());
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->overlays.balloons.layout, c.next);
    client.GetShell().modes.currentMode = nullptr;
    again->OnExit();
  }
}

// A title stands on a line of its own above the name, whichever packet
// gives it: the whole card (0x0A30) by its number (which becomes the card's
// group number; its fifth text stays empty, so nothing stands before the
// name), the player's own title change (0x0A2F) in the same place, and the
// group card (0x0ADF) by its text.
TEST_F(ClientNameBalloonTest, TheTitleStandsOnTheLineAboveTheName) {
  if (!client.State().m_luaBridge) {
    client.State().m_luaBridge = std::make_unique<script::CLuaBridge>(nullptr, &client.State().Services().Scripts());
    client.State().m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(client.State().m_luaBridge->RunChunk(R"(
    local titles = { [7] = "Seventh", [8] = "Eighth" }
    function GetTitleString(t) return titles[t] or "" end)",
                                                   "titles", &error))
      << error;
  const uint32_t own = 2000001;
  client.State().Character().accountId = own;
  client.State().SetCharName("Hero");
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  const uint32_t other = 150002, npc = 110001;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(other, true, 4020, 0));
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(npc, false, 86, 6));
  const struct {
    const char* what;
    std::vector<uint8_t> packet;
    uint32_t id;
    std::string title;
    int32_t group;
    std::vector<std::string> lines;  // the hover balloon's lines, top down
  } cases[] = {
      {"another player's card with title 7", NameCard(other, {"Mira", "Wanderers"}, 7), other, "Seventh", 7,
       {"Seventh", "Mira"}},
      {"the player's own card with title 7", NameCard(own, {"Hero"}, 7), own, "Seventh", 7, {"Seventh", "Hero"}},
      {"the player's title becomes 8", {0x2F, 0x0A, 0, 8, 0, 0, 0}, own, "Eighth", 7, {"Eighth", "Hero"}},
      {"a card without a title", NameCard(other, {"Mira"}), other, "", 0, {"Mira"}},
      {"a group card", GroupCard(npc, 3, "Guide", "Keeper"), npc, "Keeper", 3, {"Keeper", "Guide"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Deliver(c.packet);
    const CActorNameCard* card = game->nameCards.Find(c.id);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->texts[4], "");
    EXPECT_EQ(card->texts[5], c.title);
    EXPECT_EQ(card->group, c.group);
    game->ShowHoverBalloon(c.id);
    game->ShowHoverBalloon(c.id);
    EXPECT_EQ(HoverLines(client.WindowManager()), c.lines);
  }
}
