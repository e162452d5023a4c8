// The client state's world queries in the composed client: they see the
// running game mode's player, actors, name cards, map flags and status icons,
// the map-property table the map server fills and the skill-tree pages; and
// nothing of the game mode before it runs or after it has gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "mode/game/GameMode.h"
#include "platform/MessageBox.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "state/queries/QueryServices.h"
#include "world/actors/Actor.h"
#include "world/actors/Player.h"
#include "world/view/World.h"
#include "ui/controls/UIStatics.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/items/UIItemWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

const ClientOptions kStateQueriesBackEnd{.nullRenderBackEnd = true};
constexpr uint32_t kStateQueriesAccount = 2000001;

class ClientStateQueriesTest : public ::testing::Test {
 protected:
  ClientMapHandlers& Handlers() { return *dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets); }
  void Deliver(const std::vector<uint8_t>& packet) { ASSERT_TRUE(Handlers().Handle(packet.data(), packet.size())); }
  state::QueryServices& Queries() { return client.State().Services().Queries(); }
  // The short status notice: status on or off for an account.
  static std::vector<uint8_t> StatusNotice(int16_t status, uint32_t account, bool on) {
    return {0x96, 0x01, uint8_t(status), uint8_t(status >> 8), uint8_t(account), uint8_t(account >> 8),
            uint8_t(account >> 16), uint8_t(account >> 24), uint8_t(on ? 1 : 0)};
  }
  // Map 5's property flags: bit 2 is property 9, bit 7 property 19.
  static std::vector<uint8_t> MapPropertiesOfMap5() { return {0x9B, 0x09, 0x05, 0x00, 0x84, 0x00, 0x00, 0x00}; }
  // The game mode stops being the running mode and goes.
  void LeaveGameMode(std::unique_ptr<CMode>& mode) {
    client.GetShell().modes.currentMode = nullptr;
    client.GetShell().modes.modeType = 0;
    mode->OnExit();
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
  Client client{kStateQueriesBackEnd};
};

TEST_F(ClientStateQueriesTest, TheQueriesSeeTheGameModeOnlyWhileItRuns) {
  CClientState& state = client.State();
  state.Character().accountId = kStateQueriesAccount;
  // Before the game mode: a status notice for the player lands in the list,
  // yet the queries see no game mode, no player and no icons.
  Deliver(StatusNotice(107, kStateQueriesAccount, true));
  EXPECT_FALSE(Queries().IsGameModeRunning());
  EXPECT_EQ(Queries().GetWorldPlayer(), nullptr);
  EXPECT_EQ(FindWorldActor(Queries(), 150002), nullptr);
  EXPECT_TRUE(Queries().ActiveStatusIcons().empty());
  EXPECT_FALSE(HasStatusIcon107(Queries()));
  EXPECT_EQ(IsWorldProperty19Set(Queries()), 0);

  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  ASSERT_NE(world->player, nullptr);
  EXPECT_TRUE(Queries().IsGameModeRunning());

  // The player: its state number and guild.
  world->player->gid = static_cast<int32_t>(kStateQueriesAccount);
  world->player->state = 3;
  world->player->SetGuildId(12);
  const state::QueryActor* player = Queries().GetWorldPlayer();
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->Id(), kStateQueriesAccount);
  EXPECT_TRUE(IsPlayerInState3(Queries()));
  EXPECT_TRUE(IsMyGuildId(Queries(), 12));
  EXPECT_FALSE(IsMyGuildId(Queries(), 13));

  // Two actors: the homunculus aims at a monster; the companion target is
  // read through two actor queries in a row.
  ActorsPort& ports = Handlers().Port<ActorsPort>();
  ASSERT_TRUE(ports.MakeActor(150002, true, 0, -1));
  ASSERT_TRUE(ports.MakeActor(150003, false, 1002, 5));
  CGameActor* homunculus = world->GetActor(150002);
  CGameActor* monster = world->GetActor(150003);
  ASSERT_TRUE(homunculus && monster);
  homunculus->targetGid = 150003;
  homunculus->level = 33;
  monster->job = 1002;
  state.Companions().homunId = 150002;
  EXPECT_EQ(state.GetCompanionTarget(), 150003u);
  const state::QueryActor* seen = FindWorldActor(Queries(), 150003);
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(seen->Id(), 150003u);
  EXPECT_EQ(seen->Job(), 1002);
  EXPECT_EQ(seen->Kind(), 5);
  EXPECT_TRUE(IsMonsterActor(seen));
  EXPECT_EQ(FindWorldActor(Queries(), 150002)->Level(), 33);
  EXPECT_EQ(FindWorldActor(Queries(), 150009), nullptr);
  // The pointer is the port's copy: it outlives the actor the world deletes.
  state::QueryActor* kept = FindWorldActor(Queries(), 150003);
  ASSERT_TRUE(world->RemoveActor(150003));
  EXPECT_EQ(kept->Id(), 150003u);
  EXPECT_EQ(state.GetCompanionTarget(), 0u);

  // The name card of the actor (the name packet).
  Deliver({0x95, 0x00, 0x42, 0x0F, 0x00, 0x00, 'M', 'i', 'r', 'a', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
           0, 0, 0, 0});
  EXPECT_EQ(Queries().GetActorName(3906), "Mira");
  EXPECT_EQ(Queries().GetActorName(3907), "");

  // The map server's property flags: the table and the world's flags.
  Deliver(MapPropertiesOfMap5());
  EXPECT_EQ(Queries().GetMapProperty(5, 19), 1);
  EXPECT_EQ(Queries().GetMapProperty(5, 7), 0);
  EXPECT_EQ(IsWorldProperty19Set(Queries()), 1);
  EXPECT_EQ(IsWorldProperty9Set(Queries()), 1);

  // The status icons: the one kept from before and a new one.
  Deliver(StatusNotice(29, kStateQueriesAccount, true));
  std::vector<int32_t> statuses;
  for (const state::ActiveStatusIcon& icon : Queries().ActiveStatusIcons()) statuses.push_back(icon.statusId);
  EXPECT_EQ(statuses, (std::vector<int32_t>{107, 29}));
  EXPECT_TRUE(HasStatusIcon107(Queries()));
  Deliver(StatusNotice(29, kStateQueriesAccount, false));
  EXPECT_FALSE(HasStatusIcon29(Queries()));

  // Once the game mode has gone the queries see nothing of it again; the
  // map-property table is the run's and stays.
  LeaveGameMode(mode);
  EXPECT_FALSE(Queries().IsGameModeRunning());
  EXPECT_EQ(Queries().GetWorldPlayer(), nullptr);
  EXPECT_EQ(Queries().GetActorName(3906), "");
  EXPECT_TRUE(Queries().ActiveStatusIcons().empty());
  EXPECT_EQ(IsWorldProperty19Set(Queries()), 0);
  EXPECT_EQ(Queries().GetMapProperty(5, 19), 1);
}

// The skill-tree pages are the client state's declared skills; the refresh
// reaches a window only when it is open.
TEST_F(ClientStateQueriesTest, TheTreeIsClearedAndOnlyOpenWindowsAreTold) {
  CClientState& state = client.State();
  script::SkillListEntry heal;
  heal.name = "AL_HEAL";
  state.Skills().skillLists.AddSkill(4001, heal);
  Queries().ClearSkillTreeView();
  EXPECT_TRUE(state.Skills().skillLists.byJob.empty());

  for (state::QueryWindow window :
       {state::QueryWindow::NewSkillList, state::QueryWindow::ShortCut, state::QueryWindow::QuickSlot,
        state::QueryWindow::SkillList, state::QueryWindow::MerInfo, state::QueryWindow::QydexCompose})
    EXPECT_FALSE(Queries().SendToWindow(window, WindowMsg::Rebuild)) << static_cast<int>(window);
  // The mercenary window opens while the player has a mercenary.
  state.Companions().mercId = 7;
  ASSERT_NE(client.WindowManager().MakeWindow(125), nullptr);
  EXPECT_TRUE(Queries().SendToWindow(state::QueryWindow::MerInfo, WindowMsg::Rebuild));
  EXPECT_FALSE(Queries().SendToWindow(state::QueryWindow::ShortCut, WindowMsg::Rebuild));
}

}  // namespace

namespace {

// The item window family: window 8 is the inventory, filled from the client
// state's inventory and rebuilt when it changes.
TEST_F(ClientStateQueriesTest, TheInventoryWindowShowsTheClientStateInventory) {
  CClientState& state = client.State();
  ITEM_INSTANCE potion;
  potion.index = 2;
  potion.SetItemId(501);
  potion.type = 0;
  potion.count = 5;
  state.Items().inventory.Add(potion, false);
  auto* inventory = dynamic_cast<UIItemWnd*>(client.WindowManager().MakeWindow(WindowId::Item));
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(inventory->Entries().size(), 1u);
  EXPECT_EQ(inventory->Entries()[0].count, 5);
  ITEM_INSTANCE more = potion;
  more.index = 3;
  more.SetItemId(502);
  state.Items().inventory.Add(more, true);
  inventory->SendMsg(nullptr, WindowMsg::Rebuild);
  EXPECT_EQ(inventory->Entries().size(), 2u);
}

// The composed client's equipment windows: window 10 shows the worn items and
// follows the confirmed show-equipment setting; window 139 the viewed character.
TEST_F(ClientStateQueriesTest, TheEquipmentWindowsShowTheClientStateEquipment) {
  CClientState& state = client.State();
  ITEM_INSTANCE shirt;
  shirt.index = 5;
  shirt.SetItemId(2301);
  shirt.type = 4;
  shirt.count = 1;
  shirt.location = shirt.wearState = 0x10;
  state.SetEquipItem(shirt);
  auto* own = dynamic_cast<UIEquipWnd*>(client.WindowManager().MakeWindow(WindowId::Equipment));
  ASSERT_NE(own, nullptr);
  EXPECT_FALSE(own->Viewed());
  EXPECT_EQ(own->GetSlotItem(4).index, 5);
  EXPECT_EQ(own->ShowCheck()->GetState(), 0);
  state.SetEquipWndValue(1);
  EXPECT_EQ(own->ShowCheck()->GetState(), 1);
  shirt.index = 9;
  state.SetEquipViewItem(shirt);
  state.Items().viewed.name = "Bob";
  auto* viewed = dynamic_cast<UIEquipWnd*>(client.WindowManager().MakeWindow(WindowId::ViewedEquipment));
  ASSERT_NE(viewed, nullptr);
  EXPECT_TRUE(viewed->Viewed());
  EXPECT_EQ(viewed->GetSlotItem(4).index, 9);
  client.WindowManager().DeleteWindow(WindowId::ViewedEquipment);
  client.WindowManager().DeleteWindow(WindowId::Equipment);
}

}  // namespace
