// The composed client's actors read the start-up managers' tables (the
// champion monsters, the sprite motion tables) and the homunculus standby of
// the game mode reaches the companion's running AI.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "client/Client.h"
#include "client/game/ClientGameInput.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/game/commands/SlashCommandPorts.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/actors/ActorsPort.h"
#include "replay/ReplayMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "mode/game/GameModeInputPorts.h"
#include "FieldMap.h"
#include "TempDir.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/input/EventPump.h"
#include "platform/input/WindowMessages.h"
#include "platform/MessageBox.h"
#include "script/ChampionMonster.h"
#include "script/LuaBridge.h"
#include "state/ClientState.h"
#include "world/actors/Actor.h"
#include "world/actors/ActorPorts.h"
#include "mode/game/CompanionOrders.h"
#include "mode/handlers/companions/CompanionsPort.h"
#include "world/actors/MercenaryAI.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "ui/overlay/UIEmblemWnd.h"
#include "world/actors/Player.h"
#include "world/sprites/SpriteMotionTables.h"
#include "world/view/View.h"
#include "world/view/World.h"

namespace {

const ClientOptions kActorsOnTheNullBackEnd{.nullRenderBackEnd = true};

class ClientActors : public ::testing::Test {
 protected:
  // Writes "field" and enters it as the running game mode, with its world.
  void EnterField() {
    roottest::WriteFieldMap(dir_);
    mode_ = roottest::EnterFieldMap(client);
    game_ = dynamic_cast<CGameMode*>(mode_.get());
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(game_->World(), nullptr);
  }
  // Takes the game mode off the shell and runs its exit.
  void TearDown() override {
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (game_) game_->OnExit();
  }

  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
  Client client{kActorsOnTheNullBackEnd};
  std::unique_ptr<CMode> mode_;
  CGameMode* game_ = nullptr;
};

TEST_F(ClientActors, ActorsReadTheChampionAndMotionTablesOfTheManagers) {
  ASSERT_NO_FATAL_FAILURE(EnterField());
  CGameMode* game = game_;
  const ActorServices* actors = game->World()->ObjectsContext().actors;
  ASSERT_NE(actors, nullptr);
  ASSERT_NE(actors->scripts, nullptr);
  EXPECT_EQ(actors->motionTables, nullptr);
  EXPECT_EQ(actors->scripts->ChampionTable(), nullptr);
  // The attack-motion kind of the client state's weapon tables: a novice's
  // dagger (type 1) swings in the second attack motion for a man only.
  ASSERT_NE(actors->client, nullptr);
  EXPECT_TRUE(actors->client->AttackMotionKind(0, 0, 1));
  EXPECT_FALSE(actors->client->AttackMotionKind(0, 1, 1));
  // The player's poison and darkness looks are kept; the darkness dims the world.
  actors->client->SetPlayerPoisonShown(1);
  EXPECT_EQ(actors->client->PlayerPoisonShown(), 1);
  actors->client->SetPlayerDarkness(1);
  EXPECT_EQ(actors->client->PlayerDarkness(), 1);
  EXPECT_TRUE(game->World()->light.playerDarkness);
  actors->client->SetPlayerDarkness(0);
  actors->client->SetPlayerPoisonShown(0);
  EXPECT_FALSE(game->World()->light.playerDarkness);
  // The special characters are the ids the client state's message table holds.
  EXPECT_FALSE(actors->client->IsSpecialCharacterId(42));
  const unsigned int specialIds[5] = {42, 0, 0, 0, 0};
  client.State().MsgStrings().SetSpecialCharacterIds(&specialIds);
  EXPECT_TRUE(actors->client->IsSpecialCharacterId(42));
  client.State().MsgStrings().SetSpecialCharacterIds(nullptr);
  // The mode port answers with the running mode's view and message table.
  ASSERT_NE(actors->mode, nullptr);
  EXPECT_EQ(actors->mode->CameraDistance(), game->View()->distance);
  // It holds the view's distance, and the one it moves toward, at the outdoor
  // maximum.
  {
    CView& view = *game->View();
    const float limit = game->Camera().outdoorMaxDistance, was = view.distance, wasTarget = view.targetDistance;
    view.distance = limit + 40.0f;
    view.targetDistance = limit - 10.0f;
    actors->mode->LimitCameraDistance();
    EXPECT_EQ(view.distance, limit);
    EXPECT_EQ(view.targetDistance, limit - 10.0f);
    view.targetDistance = limit + 5.0f;
    actors->mode->LimitCameraDistance();
    EXPECT_EQ(view.targetDistance, limit);
    view.distance = was;
    view.targetDistance = wasTarget;
  }
  EXPECT_EQ(actors->mode->MsgString(1604), game->MsgText(1604));
  // A body state that held the player ends: the item-use request may go again.
  game->itemUseRequestPending = 1;
  actors->client->ClearItemUseRequest();
  EXPECT_EQ(game->itemUseRequestPending, 0);

  ClientManagerChain& managers = client.Managers();
  ASSERT_TRUE(managers.CreateManager(Manager::SpriteDataInfoMgr));
  ASSERT_TRUE(managers.RunManagerLoad(ManagerLoad::SpriteDataInfoInit));
  ASSERT_NE(actors->motionTables, nullptr);
  EXPECT_EQ(actors->motionTables, managers.MotionTables());
  EXPECT_GT(actors->motionTables->MotionCountNames(), 400u);

  ASSERT_TRUE(managers.CreateManager(Manager::ChampionMonsterMgr));
  managers.ChampionMonsters()->AddItem(1002, 1.5f);
  ASSERT_NE(actors->scripts->ChampionTable(), nullptr);
  EXPECT_FLOAT_EQ(actors->scripts->ChampionTable()->GetSize(1002), 1.5f);

  managers.DestroyManager(Manager::SpriteDataInfoMgr);
  managers.DestroyManager(Manager::ChampionMonsterMgr);
  EXPECT_EQ(actors->motionTables, nullptr);
  EXPECT_EQ(actors->scripts->ChampionTable(), nullptr);
}

TEST_F(ClientActors, HomunculusStandbyReachesItsRunningAi) {
  platform::MakeDirectory("AI");
  const std::string script = "function AI(id) end";
  ASSERT_TRUE(platform::WriteFileAtomic("AI\\AI.lua", script.data(), script.size()));
  ASSERT_TRUE(platform::WriteFileAtomic("AI\\AI_M.lua", script.data(), script.size()));
  ASSERT_NO_FATAL_FAILURE(EnterField());
  CGameMode* game = game_;
  CWorld* world = game->World();

  client.State().Companions().homunId = 300;
  auto made = std::make_unique<CNpc>(world->ObjectsContext());
  made->gid = 300;
  made->SetJob(6001);
  auto* homunculus = static_cast<CNpc*>(world->AddActor(std::move(made)));
  CMode* running = client.GetShell().modes.currentMode;
  running->SendMsg(189, 0, 0, 0, 0);  // no AI yet: nothing
  EXPECT_EQ(homunculus->GetAiCommand(0)->values[0], 0);
  homunculus->OnProcess();  // makes the AI
  homunculus->OnProcess();  // loads its script
  ASSERT_TRUE(homunculus->IsAIRunning());
  running->SendMsg(189, 0, 0, 0, 0);
  EXPECT_EQ(homunculus->GetAiCommand(0)->values[0], 9);
  EXPECT_EQ(homunculus->GetAiCommand(1)->values[0], 0);

  // The mercenary's standby (menu code 41) goes to its own AI's slot.
  client.State().Companions().mercId = 301;
  auto hired = std::make_unique<CNpc>(world->ObjectsContext());
  hired->gid = 301;
  hired->SetJob(6017);
  auto* mercenary = static_cast<CNpc*>(world->AddActor(std::move(hired)));
  mercenary->OnProcess();
  mercenary->OnProcess();
  ASSERT_TRUE(mercenary->IsSecondAIRunning());
  game->menuCodes = {41};
  game->SendMsg(GameModeMsg::RunActorMenu, 0, 0, 0, 0);
  EXPECT_EQ(mercenary->GetAiCommand(1)->values[0], 9);
  EXPECT_EQ(mercenary->GetAiCommand(0)->values[0], 0);

  world->RemoveActor(301);
  world->RemoveActor(300);
  client.State().Companions().mercId = 0;
  client.State().Companions().homunId = 0;
}

// The running homunculus AI on a guild map takes a player of the player's
// guild for a friend before the guild's member list has come, and anyone of
// another guild for an enemy; the player's pet keeps its own cell where a
// stranger's cell comes toward the homunculus by the skill's range.
TEST_F(ClientActors, HomunculusAiSparesThePlayersGuildAndOwnUnits) {
  ASSERT_NO_FATAL_FAILURE(EnterField());
  CGameMode* game = game_;
  CWorld* world = game->World();
  ASSERT_NE(world->player, nullptr);
  state::CompanionsRecord& companions = client.State().Companions();
  companions.homunId = 300;
  companions.petId = 400;
  auto add = [&](std::unique_ptr<CGameActor> made, uint32_t id, int32_t job, int32_t guild, int x, int y) {
    made->gid = static_cast<int32_t>(id);
    made->SetJob(job);
    made->SetGuildId(guild);
    made->cellX = x, made->cellY = y;
    return world->AddActor(std::move(made));
  };
  const ObjectContext objects = world->ObjectsContext();
  auto* homunculus = static_cast<CNpc*>(add(std::make_unique<CNpc>(objects), 300, 6001, 0, 10, 10));
  homunculus->OnProcess();  // makes the AI
  CMercenaryAI* ai = homunculus->Ai(0);
  ASSERT_NE(ai, nullptr);

  world->player->SetGuildId(77);
  add(std::make_unique<CPc>(objects), 2000020, 4001, 77, 20, 20);
  add(std::make_unique<CPc>(objects), 2000021, 4001, 78, 21, 20);
  ASSERT_TRUE(client.State().Guild().members.empty());
  world->mapFlags[1] = 1;
  EXPECT_EQ(ai->IsMonster(2000020), 0);
  EXPECT_EQ(ai->IsMonster(2000021), 1);
  world->mapFlags[1] = 0;

  add(std::make_unique<CNpc>(objects), 400, 1002, 0, 12, 14);
  add(std::make_unique<CNpc>(objects), 500, 1002, 0, 12, 14);
  double out[2] = {};
  ASSERT_EQ(ai->GetV(13, 400, 10000, 1, out), 2);  // a skill of range 5
  EXPECT_EQ(out[0], 12);
  EXPECT_EQ(out[1], 14);
  ASSERT_EQ(ai->GetV(13, 500, 10000, 1, out), 2);
  EXPECT_EQ(out[0], 9);
  EXPECT_EQ(out[1], 9);

  for (uint32_t id : {500u, 400u, 2000021u, 2000020u, 300u}) world->RemoveActor(id);
  companions.homunId = companions.petId = 0;
}

// Alt + right presses order the companions: the first marks the monster
// (its target mark shows), a second press on it orders the attack (command 3
// with the target in the fifth word), Shift gives it as the reserved order;
// on a cell the second press orders the move (command 1 with the cell in the
// first two words) and Shift cancels the order; a waiting companion skill
// goes to its companion.
TEST_F(ClientActors, CompanionOrdersMarkTheirTargetAndThenAttack) {
  ASSERT_NO_FATAL_FAILURE(EnterField());
  CGameMode* game = game_;
  CWorld* world = game->World();
  auto add = [&](uint32_t id, int32_t job) {
    auto made = std::make_unique<CNpc>(world->ObjectsContext());
    made->gid = static_cast<int32_t>(id);
    made->SetJob(job);
    return static_cast<CNpc*>(world->AddActor(std::move(made)));
  };
  state::CompanionsRecord& companions = client.State().Companions();
  companions.homunId = 300;
  companions.mercId = 301;
  CNpc* homunculus = add(300, 6001);
  CNpc* mercenary = add(301, 6017);
  CNpc* monster = add(500, 1002);
  const ActorServices* services = world->ObjectsContext().actors;
  ASSERT_NE(services, nullptr);
  auto* orders = dynamic_cast<CompanionOrders*>(services->companions);
  ASSERT_NE(orders, nullptr);
  CompanionOrders& facts = *orders;
  EXPECT_TRUE(CommandCompanions(*world, facts, 500, false));
  for (int kind : {0, 1}) {
    ASSERT_NE(facts.OrderOf(kind), nullptr);
    EXPECT_TRUE(facts.OrderOf(kind)->targetMarked);
    EXPECT_EQ(facts.OrderOf(kind)->targetId, 500u);
  }
  EXPECT_EQ(homunculus->GetAiCommand(0)->values[0], 0);
  monster->OnProcess();
  EXPECT_NE(monster->marks.slots[ActorMarks::Cursor], nullptr);
  EXPECT_FALSE(CommandCompanions(*world, facts, 500, false));
  EXPECT_FALSE(facts.OrderOf(0)->targetMarked);
  for (const auto& [actor, kind] : {std::pair{homunculus, 0}, std::pair{mercenary, 1}}) {
    EXPECT_EQ(actor->GetAiCommand(kind)->values[0], 3) << kind;
    EXPECT_EQ(actor->GetAiCommand(kind)->values[5], 500) << kind;
  }
  monster->OnProcess();
  EXPECT_EQ(monster->marks.slots[ActorMarks::Cursor], nullptr);
  EXPECT_FALSE(CommandCompanions(*world, facts, 500, true));
  EXPECT_EQ(homunculus->GetAiReserveCommand(0)->values[5], 500);
  EXPECT_TRUE(CommandCompanionsToCell(*world, facts, 40, 52, false));
  EXPECT_TRUE(facts.OrderOf(0)->cellMarked);
  EXPECT_EQ(homunculus->GetAiCommand(0)->values[0], 3);  // the attack stands until the move is given
  EXPECT_TRUE(CommandCompanionsToCell(*world, facts, 41, 52, false));  // another cell is marked anew
  EXPECT_FALSE(CommandCompanionsToCell(*world, facts, 41, 52, false));
  for (const auto& [actor, kind] : {std::pair{homunculus, 0}, std::pair{mercenary, 1}}) {
    const AiCommand* command = actor->GetAiCommand(kind);
    EXPECT_EQ(command->values[0], 1) << kind;
    EXPECT_EQ(command->values[1], 41) << kind;
    EXPECT_EQ(command->values[2], 52) << kind;
  }
  EXPECT_FALSE(CommandCompanionsToCell(*world, facts, 41, 52, true));
  EXPECT_EQ(homunculus->GetAiCommand(0)->values[0], 0);
  EXPECT_EQ(mercenary->GetAiCommand(1)->values[0], 0);
  // A waiting companion skill goes to its own companion: on an actor command 7
  // (level, skill, target), on a cell command 8 (cell, level, skill).
  const struct {
    int32_t skill;
    bool onCell;
    CNpc* companion;
    int kind;
    std::vector<int32_t> words;
  } skills[] = {
      {8001, false, homunculus, 0, {7, 0, 0, 3, 8001, 500}},
      {8208, false, mercenary, 1, {7, 0, 0, 3, 8208, 500}},
      {8410, true, mercenary, 1, {8, 40, 52, 3, 8410, 0}},
  };
  for (const auto& s : skills) {
    EXPECT_TRUE(s.onCell ? CommandCompanionGroundSkill(*world, facts, s.skill, 3, 40, 52)
                         : CommandCompanionSkill(*world, facts, s.skill, 3, 500))
        << s.skill;
    const AiCommand* command = s.companion->GetAiCommand(s.kind);
    EXPECT_EQ(std::vector<int32_t>(command->values, command->values + 6), s.words) << s.skill;
  }
  EXPECT_FALSE(CommandCompanionSkill(*world, facts, 28, 3, 500));  // the player's own skill
  EXPECT_EQ(CompanionSkillKind(8060), 0);
  EXPECT_EQ(CompanionSkillKind(8300), -1);
  // Without a companion in sight nothing is kept.
  world->RemoveActor(300);
  world->RemoveActor(301);
  EXPECT_FALSE(CommandCompanions(*world, facts, 500, false));
  world->RemoveActor(500);
  companions.homunId = companions.mercId = 0;
}

// Little-endian packet fields.
struct Fields {
  std::vector<uint8_t> bytes;
  Fields& Put(uint64_t value, int width) {
    for (int i = 0; i < width; ++i) bytes.push_back(uint8_t(i < 8 ? value >> (8 * i) : 0));
    return *this;
  }
  Fields& Text(const std::string& text, size_t width) {
    for (size_t i = 0; i < width; ++i) bytes.push_back(i < text.size() ? uint8_t(text[i]) : 0);
    return *this;
  }
};

class ClientActorEvents : public roottest::FieldClientTest {};

// Holds Alt down the way the event pump tracks it: a key-down message taken
// off the queue.
class HeldAlt {
 public:
  HeldAlt() {
    platform::PostWindowMessage({nullptr, platform::WM_SYSKEYDOWN, platform::VK_MENU, 0});
    platform::WindowMessage taken;
    while (platform::PeekWindowMessage(taken, nullptr)) {
    }
  }
  ~HeldAlt() { platform::ClearWindowMessages(); }
  HeldAlt(const HeldAlt&) = delete;
  HeldAlt& operator=(const HeldAlt&) = delete;
};

// A cell marked by a first Alt + right press waits for the second press on
// it; an NPC actor that stands drops both companions' marked cells (a pet
// standing to play its performance leaves them), so the next press on the
// same cell marks it again, and only the press after that orders the move.
TEST_F(ClientActorEvents, AStandingMonsterDropsTheCompanionsMarkedCells) {
  roottest::WriteFieldMap(dir_);
  roottest::ClientNullRenderer null(client, 640, 480);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_TRUE(game && game->World() && game->World()->player);
  CWorld* world = game->World();
  game->View()->Process();  // the eye for the mouse ray
  auto add = [&](uint32_t id, int32_t job, int32_t kind) {
    auto made = std::make_unique<CNpc>(world->ObjectsContext());
    made->gid = static_cast<int32_t>(id);
    made->objectType = kind;
    made->SetJob(job);
    return static_cast<CNpc*>(world->AddActor(std::move(made)));
  };
  state::CompanionsRecord& companions = client.State().Companions();
  companions.homunId = 300;
  companions.mercId = 301;
  CNpc* homunculus = add(300, 6001, 8);
  CNpc* mercenary = add(301, 6017, 9);
  CNpc* monster = add(500, 1002, 5);
  CNpc* pet = add(600, 1002, 7);

  // The screen point of the cell two cells east of the player.
  const int cellX = world->player->cellX + 2, cellY = world->player->cellY;
  float wx = 0, wz = 0, sx = 0, sy = 0, rhw = 0;
  world->CellToWorld(cellX, cellY, wx, wz);
  client.Render().Renderer()->ProjectPoint(C3dVector(wx, 0.0f, wz), game->View()->view, &sx, &sy, &rhw);
  CMouse& mouse = client.GetShell().modeContext.mouse;
  mouse.curX = static_cast<int>(sx), mouse.curY = static_cast<int>(sy);
  HeldAlt alt;
  const auto press = [&] {
    mouse.curRight = 1;
    game->ProcessInput();
    mouse.curRight = 0;
    game->ProcessInput();
    clock_.Advance(1000);
  };
  const CompanionOrder* orders = companions.orders;
  const auto marked = [&](bool on) {
    for (int kind : {0, 1}) {
      EXPECT_EQ(orders[kind].cellMarked, on) << kind;
      EXPECT_EQ(orders[kind].cellX, on ? cellX : 0) << kind;
      EXPECT_EQ(orders[kind].cellY, on ? cellY : 0) << kind;
    }
  };
  const auto moveOrdered = [&](bool ordered) {
    for (const auto& [actor, kind] : {std::pair{homunculus, 0}, std::pair{mercenary, 1}}) {
      const AiCommand* command = actor->GetAiCommand(kind);
      EXPECT_EQ(command->values[0], ordered ? 1 : 0) << kind;
      EXPECT_EQ(command->values[1], ordered ? cellX : 0) << kind;
    }
  };

  press();
  marked(true);
  moveOrdered(false);
  pet->motionValue = 1;  // the pet stands to play its performance
  pet->ChangeState(actor::kStand, 0);
  marked(true);
  monster->ChangeState(actor::kWalk, 0);
  monster->ChangeState(actor::kStand, 0);
  marked(false);
  press();  // the same cell: marked anew, no move
  marked(true);
  moveOrdered(false);
  press();
  moveOrdered(true);
  EXPECT_FALSE(orders[0].cellMarked);

  for (uint32_t id : {600u, 500u, 301u, 300u}) world->RemoveActor(id);
  companions.homunId = companions.mercId = 0;
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  mode->OnExit();
}

// A player figure (0x0A89) is marked as a figure, new or already in sight,
// and speaks under its name card's name; a skill failure (0x0110) clears the
// player's state-refresh byte that its state changes set; map types 5 and 6
// (0x01D6) set the game mode's battle input flag.
TEST_F(ClientActorEvents, FiguresSkillFailuresAndBattleMapsReachTheRunningWorld) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  auto figure = [](uint32_t id, const std::string& name) {
    // struct.pack('<HIIHHBHiiHHHHHH24s', 0x0A89, id, 4001, 20, 21, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0, name)
    Fields f;
    f.Put(0x0A89, 2).Put(id, 4).Put(4001, 4).Put(20, 2).Put(21, 2).Put(1, 1).Put(3, 2).Put(0, 4).Put(0, 4);
    for (int i = 0; i < 6; ++i) f.Put(0, 2);
    return f.Text(name, 24).bytes;
  };
  Deliver(figure(150001, "Statue"));
  CGameActor* made = world->GetActor(150001);
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->figureFlag, 1);
  EXPECT_EQ(Handlers().Port<CompanionsPort>().SpeakerName(150001), "Statue");
  EXPECT_EQ(Handlers().Port<CompanionsPort>().SpeakerName(150002), "");
  made->figureFlag = 0;
  Deliver(figure(150001, ""));
  EXPECT_EQ(world->GetActor(150001), made);
  EXPECT_EQ(made->figureFlag, 1);
  EXPECT_EQ(Handlers().Port<CompanionsPort>().SpeakerName(150001), "Statue");

  auto* player = dynamic_cast<CPlayer*>(world->player);
  ASSERT_NE(player, nullptr);
  player->ChangeState(0, 0);
  EXPECT_EQ(player->stateRefresh, 1);
  // struct.pack('<HHIIBB', 0x0110, 5, 0, 0, 1, 0)
  Deliver(Fields{}.Put(0x0110, 2).Put(5, 2).Put(0, 4).Put(0, 4).Put(1, 1).Put(0, 1).bytes);
  EXPECT_EQ(player->stateRefresh, 0);

  const struct {
    uint16_t type;
    int32_t battleInput;
  } kMapTypes[] = {{0, 0}, {4, 0}, {5, 1}, {6, 1}};
  for (const auto& row : kMapTypes) {
    game->battleInput = 0;
    Deliver(Fields{}.Put(0x01D6, 2).Put(row.type, 2).bytes);
    EXPECT_EQ(game->battleInput, row.battleInput) << row.type;
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The map types (0x01D6) set the world's flags where the game mode and the
// actors read them: PvP first, property 9 second (the actors' emblems and
// guild rules), property 19 third.
TEST_F(ClientActorEvents, MapTypesSetTheWorldFlagsTheGameModeReads) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  const ActorServices* actors = world->ObjectsContext().actors;
  ASSERT_NE(actors, nullptr);
  ASSERT_NE(actors->mode, nullptr);
  const struct {
    uint16_t type;
    std::array<int32_t, 4> flags;
  } kTypes[] = {{5, {1, 0, 0, 0}}, {8, {0, 1, 0, 0}}, {19, {1, 0, 1, 0}}};
  for (const auto& row : kTypes) {
    for (int32_t& flag : world->mapFlags) flag = 0;
    Deliver(Fields{}.Put(0x01D6, 2).Put(row.type, 2).bytes);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(world->mapFlags[i], row.flags[i]) << row.type << " " << i;
    EXPECT_EQ(actors->mode->WorldProperty9(), row.type == 8) << row.type;
  }
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// A character of a guild on a map with world property 9 shows its guild's
// emblem window (kept by the game mode's emblem list) until it hides it; the
// word window hangs on the actor once, on top of the windows.
TEST_F(ClientActorEvents, EmblemAndWordWindowsFloatOverCharacters) {
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  CWorld* world = game->World();
  ASSERT_NE(world, nullptr);
  client.ClientInfo().languageType = 1;
  world->mapFlags[1] = 1;
  auto made = std::make_unique<CPc>(world->ObjectsContext());
  made->gid = 2000011;
  made->SetJob(4001);
  CGameActor* actor = world->AddActor(std::move(made));
  actor->SetGuildInfo(77, 3);
  EXPECT_EQ(client.State().Emblems().GetEmblemVersion(77), 3);
  actor->ShowEmblem();
  actor->ShowEmblem();  // a second request keeps the first window
  ASSERT_EQ(game->ops.emblemWindows.size(), 1u);
  auto* emblem = dynamic_cast<UIEmblemWnd*>(game->ops.emblemWindows.front());
  ASSERT_NE(emblem, nullptr);
  EXPECT_EQ(emblem->ActorId(), 2000011u);
  EXPECT_EQ(emblem->GuildId(), 77);
  EXPECT_TRUE(client.WindowManager().IsTopLevel(emblem));
  // Deleted by the manager while its character stays, the window leaves the
  // game mode's list when the character shows its emblem again: a received
  // emblem then tells only the new window.
  client.WindowManager().PostDeleteWindow(emblem);
  client.WindowManager().ProcessInput(client.GetShell().modeContext.mouse);
  actor->ShowEmblem();
  ASSERT_EQ(game->ops.emblemWindows.size(), 1u);
  EXPECT_TRUE(client.WindowManager().IsTopLevel(game->ops.emblemWindows.front()));
  actor->HideEmblem();
  EXPECT_TRUE(game->ops.emblemWindows.empty());

  game->ShowWordDisplayWnd(actor);
  ActorWindow* word = actor->extraWnd;
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->Width(), 24);
  game->ShowWordDisplayWnd(actor);
  EXPECT_EQ(actor->extraWnd, word);
  world->RemoveActor(2000011);
  client.GetShell().modes.currentMode = nullptr;
  client.GetShell().modes.modeType = 0;
  game->OnExit();
}

// The map server's camera-information switch (0x0A78 action 1) is the play
// input's option and the window factory's, kept for the run, as is the
// mouse-cell marker that hot key 135 flips.
TEST_F(ClientActorEvents, CameraInformationAndMouseCellOptionsReachThePlayInput) {
  GameInputPorts* input = client.GameContext().inputFacts;
  ASSERT_NE(input, nullptr);
  const std::vector<uint8_t> flip = Fields{}.Put(0x0A78, 2).Put(1, 1).Put(0, 4).Put(0, 4).Put(0, 4).bytes;
  for (int32_t shown : {1, 0}) {
    Deliver(flip);
    EXPECT_EQ(input->Option(InputOption::kCameraInfo), shown);
    EXPECT_EQ(client.WindowManager().FactoryFacts().CameraInfoShown(), shown == 1);
  }
  auto* play = dynamic_cast<ClientGameInput*>(input);
  ASSERT_NE(play, nullptr);
  EXPECT_EQ(input->Option(InputOption::kShowMouseCell), 0);
  play->showMouseCell = 1;
  EXPECT_EQ(input->Option(InputOption::kShowMouseCell), 1);
}

}  // namespace

namespace {

class ClientReplaySpeedTest : public roottest::FieldClientTest {
 protected:
  void TearDown() override {
    client.Replay().Mgr().SetState(replay::kIdle);
    Shell& shell = client.GetShell();
    shell.modes.currentMode = nullptr;
    shell.modes.modeType = 0;
    if (mode_) mode_->OnExit();
  }
  std::unique_ptr<CMode> mode_;
};

// While a replay plays back, an actor walks a path in the time of the
// playback's speed (twice as fast at 2, twice as slow at 0.5) and its
// motions run at the playback's speed factor; outside a playback the speed
// is the server's.
TEST_F(ClientReplaySpeedTest, ActorsWalkAndAnimateAtTheSpeedOfThePlayback) {
  roottest::WriteFieldMap(dir_);
  mode_ = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode_.get());
  ASSERT_NE(game, nullptr);
  constexpr uint32_t kWalker = 150003;
  ASSERT_TRUE(Handlers().Port<ActorsPort>().MakeActor(kWalker, true, 0, -1));
  CGameActor* walker = game->World()->GetActor(kWalker);
  ASSERT_NE(walker, nullptr);
  replay::ReplayMgr& replay = client.Replay().Mgr();
  auto walk = [&] {
    EXPECT_TRUE(walker->SetPath(10, 10, 0, 0, 15, 10, 150));
    return int(walker->path.GetDuration());
  };
  replay.SetState(replay::kIdle);
  walk();  // the first path starts the actor's path clock
  const int served = walk();
  EXPECT_FLOAT_EQ(game->World()->ObjectsContext().actors->mode->ReplaySpeedFactor(), 0.0f);
  const struct {
    float speed;
    double durationFactor;
    float motionFactor;
  } cases[] = {{1.0f, 1.0, 1.0f}, {2.0f, 0.5, 0.8f}, {0.5f, 2.0, 1.2f}, {4.0f, 0.25, 0.6f}};
  for (const auto& c : cases) {
    replay.SetState(replay::kPlaying);
    replay.SetSpeed(c.speed);
    // (the time a cell takes is whole milliseconds)
    EXPECT_NEAR(walk(), served * c.durationFactor, served * 0.02) << c.speed;
    EXPECT_FLOAT_EQ(game->World()->ObjectsContext().actors->mode->ReplaySpeedFactor(), c.motionFactor) << c.speed;
  }
  replay.SetState(replay::kIdle);
  EXPECT_EQ(walk(), served);
}

}  // namespace

class ClientSkillFailureLines : public roottest::OnFieldMapTest {};

// A failed skill (0x0110) says its cause's line in red: the basic skill's
// values, the causes shown only while "/skillfail" is on, the value that
// names the message or fills it, the causes that say nothing; a success flag
// says nothing at all.
TEST_F(ClientSkillFailureLines, EachCauseSaysItsLineInRed) {
  EnterField();
  roottest::LoadMessageTexts(client, {{159, "m159"},
                                      {160, "m160"},
                                      {202, "m202"},
                                      {204, "m204"},
                                      {285, "m285"},
                                      {383, "m383"},
                                      {1304, "m1304"},
                                      {1234, "m1234"},
                                      {1460, "[%s] cannot"},
                                      {1560, "m1560"},
                                      {1863, "m1863"},
                                      {2552, "m2552"},
                                      {2553, "%d left"},
                                      {2997, "wait %d"}});
  SlashCommandServices* slash = client.GameContext().slash;
  ASSERT_NE(slash, nullptr);
  CommandToggles& toggles = *slash->Toggles();
  const std::string skillName = Handlers().Port<TextsPort>().SkillName(5);
  struct Case {
    uint16_t skill;
    uint32_t value;
    uint8_t success, cause;
    bool notices;  // "/skillfail"
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {1, 0, 0, 0, false, {"m159"}},
      {1, 7, 0, 0, false, {"m383", "m1304"}},
      {1, 9, 0, 0, false, {}},
      {99, 0, 0, 0, false, {}},
      {99, 0, 0, 0, true, {"m204"}},
      {5, 0, 0, 4, false, {}},
      {5, 0, 0, 4, true, {"[" + skillName + "] cannot"}},
      {5, 0, 0, 10, true, {"m285"}},
      {5, 0, 0, 1, false, {"m202"}},
      {5, 0, 1, 1, false, {}},
      {5, 0, 0, 38, false, {}},
      {5, 1234, 0, 86, false, {"m1234"}},
      {5, 3, 0, 90, false, {"wait 3"}},
      {5, 4, 0, 78, false, {"m1863"}},
      {5, 5, 0, 78, false, {}},
      {5, 0, 0, 85, false, {"m2552"}},
      {5, 2, 0, 85, false, {"2 left"}},
      {5, 0, 0, 73, false, {"m1560"}},
      {5, 0, 0, 112, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skill " << c.skill << " value " << c.value << " cause " << int(c.cause)
                                      << (c.success ? " succeeded" : "") << (c.notices ? " /skillfail" : ""));
    toggles.Set(CmdSwitch::kSkillFail, c.notices ? 1 : 0);
    const size_t mark = client.WindowManager().RecentChatLines().size();
    // struct.pack('<HHIIBB', 0x0110, skill, value, item, success, cause)
    Deliver(Fields{}.Put(0x0110, 2).Put(c.skill, 2).Put(c.value, 4).Put(0, 4).Put(c.success, 1).Put(c.cause, 1).bytes);
    EXPECT_EQ(TextsSince(mark), c.lines);
    for (const auto& [text, colour] : SaidSince(mark)) EXPECT_EQ(colour, 0x0000FFu) << text;
  }
}

// Chat lines name a skill by the scripts' name for it; two skills are named
// by their older forms (5042 by 5028, 5043 by 5036), others by their own id.
TEST_F(ClientSkillFailureLines, TwoSkillsAreNamedByTheirOlderForms) {
  EnterField();
  roottest::LoadMessageTexts(client, {{1460, "[%s] cannot"}, {1559, "[%s] learned"}});
  CClientState& state = client.State();
  if (!state.m_luaBridge) {
    state.m_luaBridge = std::make_unique<script::CLuaBridge>();
    state.m_luaBridge->Open();
  }
  std::string error;
  ASSERT_TRUE(state.m_luaBridge->RunChunk("local names = {[5028] = 'Old A', [5036] = 'Old B', [10] = 'Sight'}\n"
                                          "function GetSkillName(id) return names[id] end",
                                          "names", &error))
      << error;
  SlashCommandServices* slash = client.GameContext().slash;
  ASSERT_NE(slash, nullptr);
  slash->Toggles()->Set(CmdSwitch::kSkillFail, 1);
  struct Case {
    uint16_t skill;
    uint32_t value;
    uint8_t cause;
    std::string line;
  };
  const Case cases[] = {
      {5042, 0, 4, "[Old A] cannot"}, {5043, 0, 4, "[Old B] cannot"}, {10, 0, 4, "[Sight] cannot"},
      {1, 5042, 73, "[Old A] learned"}, {1, 5043, 73, "[Old B] learned"}, {1, 10, 73, "[Sight] learned"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "skill " << c.skill << " value " << c.value << " cause " << int(c.cause));
    const size_t mark = client.WindowManager().RecentChatLines().size();
    Deliver(Fields{}.Put(0x0110, 2).Put(c.skill, 2).Put(c.value, 4).Put(0, 4).Put(0, 1).Put(c.cause, 1).bytes);
    EXPECT_EQ(TextsSince(mark), std::vector<std::string>{c.line});
  }
}
