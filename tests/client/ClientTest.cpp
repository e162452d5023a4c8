// The composed client: every port holds the real implementation of each
// subsystem that exists; what still stands in belongs to a subsystem not built
// yet. The scripts' game services, the connection's sender and the embedded
// fonts are wired.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <typeinfo>
#include <vector>

#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/ports/ClientManagerChain.h"
#include "client/ports/ConnectionPorts.h"
#include "client/ports/ResourceUiResources.h"
#include "mode/handlers/common/NamesPort.h"
#include "client/game/ClientGameState.h"
#include "FieldMap.h"
#include "LocalSession.h"
#include "MapFixture.h"
#include "FakeServer.h"
#include "TempDir.h"
#include "effect/core/Effect.h"
#include "effect/core/EffectAllocators.h"
#include "effect/core/EffectMgr.h"
#include "network/PacketKeyStream.h"
#include "script/ItemTables.h"
#include "script/PlayerNameDictionary.h"
#include "mode/game/GameMode.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/MessageBox.h"
#include "platform/SettingsStore.h"
#include "platform/WallClock.h"
#include "shell/TimeScheduler.h"
#include "script/EntryQueue.h"
#include "script/LuaBridge.h"
#include "script/MsgStringTable.h"
#include "script/ScriptHost.h"
#include "shell/ClientInfo.h"
#include "shell/EmbeddedFont.h"
#include "shell/ErrorBox.h"
#include "shell/Language.h"
#include "3dlib/text/TextLanguage.h"
#include "shell/ScheduledJobs.h"
#include "fakes/shell/StandIns.h"
#include "state/ClientState.h"
#include "state/StartupServices.h"
#include "state/StateNotify.h"
#include "state/queries/QueryServices.h"
#include "ui/controls/UIListBox.h"
#include "ui/login/UILoginWindows.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "world/actors/Npc.h"
#include "world/actors/Pc.h"
#include "world/view/World.h"
#include "3dlib/Renderer.h"
#include "3dlib/TextureAtlas.h"
#include "resource/SprRes.h"
#include "3dlib/text/TextLanguage.h"
#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "3dlib/null/RenderSystemNull.h"
#include "3dlib/null/RendererNull.h"
#include "shell/Mouse.h"
#include "world/view/View.h"

namespace {

// The composed client on the render system's null back end.
const ClientOptions kOnTheNullBackEnd{.nullRenderBackEnd = true};

class ClientTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir_;
  testsupport::ScopedCurrentDir cwd_{dir_.Path()};
  platform::RecordingMessageBoxSink boxes_;
};

// The local server's recorded session (LocalSession.h) plays to its end on
// the composed client, whose maps play their video textures.
// scripts/session-journal.sh writes the session's journal from this run.
TEST_F(ClientTest, TheLocalSessionPlaysOnTheComposedClient) {
  localsession::LocalSessionPlay play;
  ASSERT_FALSE(play.Play().empty());
  EXPECT_NE(play.GetClient().GameContext().world.services->VideoServices(), nullptr)
      << "the maps play their video textures";
}

// The shell's environment, the window context and the client state's ports
// hold the client's own objects, not the stand-ins of their layers.
TEST_F(ClientTest, ThePortsHoldTheClientsOwnObjects) {
  Client client(kOnTheNullBackEnd);
  ShellEnvironment& env = client.Environment();
  EXPECT_EQ(dynamic_cast<ArchiveGameFiles*>(&env.files), &env.files);
  EXPECT_EQ(dynamic_cast<StandInRenderSeam*>(&env.render), nullptr);
  EXPECT_FALSE(env.render.NeedsOpenGlWindow());
  EXPECT_EQ(dynamic_cast<StandInClientStateAccess*>(&env.clientState), nullptr);
  // The client state's world queries read the running game mode, the map
  // properties and the windows: the port is the client's, not the state's
  // own do-nothing default.
  const state::StatePorts& ports = client.State().Services();
  state::QueryServices& queries = ports.Queries();
  EXPECT_NE(dynamic_cast<ClientStateQueries*>(&queries), nullptr);
  // No port of the client state keeps the state's own do-nothing default.
  const std::pair<const char*, bool> stateDefaults[] = {
      {"windows", typeid(ports.Windows()) == typeid(state::StateWindows)},
      {"game", typeid(ports.Game()) == typeid(state::StateGame)},
      {"schedules", typeid(ports.Schedules()) == typeid(state::StateSchedules)},
      {"network", typeid(ports.Network()) == typeid(state::StateNetwork)},
      {"managers", typeid(ports.Managers()) == typeid(state::StateManagers)},
      {"startup", typeid(ports.Startup()) == typeid(state::StartupServices)},
      {"scripts", typeid(ports.Scripts()) == typeid(script::GameServices)},
      {"language", typeid(ports.Language()) == typeid(script::LanguageServices)},
      {"queries", typeid(queries) == typeid(state::QueryServices)},
  };
  for (const auto& [port, isDefault] : stateDefaults) EXPECT_FALSE(isDefault) << "the client state's " << port << " port";
  EXPECT_NE(dynamic_cast<ClientStateReplay*>(&ports.Replay()), nullptr) << "the client state's replay port";
  EXPECT_EQ(dynamic_cast<StandInSoundControl*>(&env.sound), nullptr);
  EXPECT_EQ(dynamic_cast<StandInNetworkControl*>(&env.network), nullptr);
  EXPECT_EQ(dynamic_cast<StandInCrashReport*>(&env.crashReport), nullptr);
  EXPECT_NE(env.crashReport.Notes(), nullptr);
  EXPECT_NE(dynamic_cast<ConnectionCommandSink*>(&client.WindowContext().commands), nullptr);
  EXPECT_NE(dynamic_cast<ResourceUiResources*>(&client.WindowContext().resources), nullptr);
}

// While a replay plays with its storage option (byte 2) off, storage items
// of the played packets are not listed; with it on, or outside playback, they are.
TEST_F(ClientTest, AReplayWithoutItsStorageOptionListsNoStorageItems) {
  Client client(kOnTheNullBackEnd);
  ITEM_INSTANCE potion;
  potion.SetItemId(501);
  potion.index = 2;
  potion.count = 1;
  replay::ReplayMgr& replay = client.Replay().Mgr();
  const uint8_t storageOff[3] = {1, 1, 0};
  replay.SetOptions(storageOff);
  replay.SetState(replay::kPlaying);
  client.State().Items().storage.Add(potion, false);
  EXPECT_TRUE(client.State().Items().storage.Entries().empty());
  const uint8_t storageOn[3] = {1, 1, 1};
  replay.SetOptions(storageOn);
  client.State().Items().storage.Add(potion, false);
  EXPECT_EQ(client.State().Items().storage.Entries().size(), 1u);
  replay.SetState(replay::kIdle);
}

// While a replay plays back, the skill delays of the played packets and the
// shortcut bar's wipes go by the replay's clock, which runs at the playback's
// speed: a delay listed 700 ms into the playback ends 5000 ms later on it.
TEST_F(ClientTest, DuringPlaybackSkillDelaysGoByTheReplaysClock) {
  platform::FakeClock clock(200000);
  platform::ScopedClock scoped(&clock);
  Client client(kOnTheNullBackEnd);
  replay::ReplayMgr& replay = client.Replay().Mgr();
  replay.StartClock();  // a playback of 10 s
  clock.Advance(10000);
  replay.StopClock();
  replay.SetState(replay::kPlaying);
  replay.ResetCounters();
  replay.StartClock();
  clock.Advance(700);
  replay.TickClock();
  ASSERT_EQ(replay.ClockMs(), 700);
  UIWindow* bar = client.WindowManager().MakeWindow(WindowId::Shortcut);
  ASSERT_NE(bar, nullptr);
  // 0x0985: skill 28, 5000 ms in all and 5000 left.
  const std::vector<uint8_t> list = {0x85, 0x09, 14, 0, 28, 0, 0x88, 0x13, 0, 0, 0x88, 0x13, 0, 0};
  ASSERT_TRUE(client.GameContext().packets.Handle(list.data(), list.size()));
  const std::list<SkillDelay>& delays = client.State().Skills().skillDelays;
  ASSERT_EQ(delays.size(), 1u);
  EXPECT_EQ(delays.front().endTime, 5700u);
  // The bar's turn drops the delays that ended: at half speed 5100 ms of the
  // system clock are 2550 ms of the replay, then 5000 ms are 2500 more.
  replay.SetSpeed(0.5f);
  clock.Advance(5100);
  replay.TickClock();
  bar->SendMsg(nullptr, WindowMsg::TurnPages, 1, 0);
  EXPECT_EQ(delays.size(), 1u) << "still running at " << replay.ClockMs() << " ms of the replay";
  clock.Advance(5000);
  replay.TickClock();
  bar->SendMsg(nullptr, WindowMsg::TurnPages, 1, 0);
  EXPECT_TRUE(delays.empty()) << "ended at " << replay.ClockMs() << " ms of the replay";
  replay.SetState(replay::kIdle);
}

TEST_F(ClientTest, ModeTypeOneIsTheGameMode) {
  Client client(kOnTheNullBackEnd);
  Shell& shell = client.GetShell();
  ModeFactory factory = shell.modes.SetModeFactory(nullptr);
  ASSERT_TRUE(factory);
  std::unique_ptr<CMode> game = factory(1, shell.modeContext);
  EXPECT_NE(dynamic_cast<CGameMode*>(game.get()), nullptr);
  std::unique_ptr<CMode> other = factory(0, shell.modeContext);
  EXPECT_EQ(dynamic_cast<CGameMode*>(other.get()), nullptr);
  shell.modes.SetModeFactory(std::move(factory));
}

TEST_F(ClientTest, ScriptsReachTheirReceivers) {
  Client client(kOnTheNullBackEnd);
  EXPECT_NE(dynamic_cast<ShellLanguageServices*>(&client.State().Services().Language()), nullptr);
  // Chat tabs, skills and entry queues declared by scripts land in the client state.
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EntryQueueMgr));
  // The client state's scripts reach the client's receivers.
  script::GameServices& receivers = client.State().Services().Scripts();
  CLuaBridge bridge(nullptr, &receivers);
  bridge.Open();
  const std::string script =
      "n = SetSubChatWndList('On', 'Party', 1, 2, 3, 4)\n"
      "SetSubChatWndList('Off', 'Guild', 5, 6, 7, 8)\n"
      "c_AddSkillList(4001, 28, 'AL_HEAL', 3, 10, 1)\n"
      "c_AddNeedSkillList(28, 22, 1)\n"
      "c_AddNeedSkillList(99, 22, 1)\n";
  ASSERT_TRUE(bridge.LoadBuffer(script.data(), script.size()));
  EXPECT_EQ(bridge.GetGlobalNumber("n"), 0);
  CClientState& state = client.State();
  ASSERT_EQ(state.Chat().tabLists.size(), 1u);
  EXPECT_EQ(state.Chat().tabLists[0].name, "Party");
  EXPECT_EQ(state.Chat().tabLists[0].values[3], 4);
  ASSERT_EQ(state.Chat().tabOptions.size(), 1u);
  ASSERT_EQ(state.Skills().skillLists.byJob[4001].size(), 1u);
  EXPECT_EQ(state.Skills().skillLists.byJob[4001][0].name, "AL_HEAL");
  ASSERT_EQ(state.Skills().skillLists.needs[28].size(), 1u);
  EXPECT_EQ(state.Skills().skillLists.needs[28][0].skillId, 22);
  EXPECT_EQ(state.Skills().skillLists.needs.count(99), 0u);  // no such declared skill
  ENTRY_QUEUE_INFO queue;
  queue.id = 7;
  receivers.AddEntryQueue(queue);
  ASSERT_NE(client.Managers().EntryQueues(), nullptr);
  EXPECT_NE(client.Managers().EntryQueues()->GetEntry(7), nullptr);
  client.Managers().DestroyManager(Manager::EntryQueueMgr);
}

// An effect of the script-tuned kinds (its own class is not built here).
class PlacedEffect : public CEffect {
 public:
  PlacedEffect() : CEffect(-1) {}
};

TEST_F(ClientTest, EffectSettersTuneTheRunningEffects) {
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  CEffectMgr* manager = client.Effects().Manager();
  ASSERT_NE(manager, nullptr);
  manager->RegisterAllocator(2343, std::make_unique<effect_detail::CEffectAllocator<PlacedEffect>>());
  CEffect* effect = manager->LaunchEffect(0, 2343, 0, 0, 0, 0, -1, false, 0);
  ASSERT_NE(effect, nullptr);
  CLuaBridge bridge(nullptr, &client.State().Services().Scripts());
  bridge.Open();
  const std::string script =
      "SetWindEffectInfo(0, 4, 1.5, 2, 3)\n"
      "SetWindEffectInfo(1, 4, 'no effect there: not read')\n"
      "ok, err = pcall(SetWindEffectInfo, 0, 4, 'x', 2, 3)\n";
  ASSERT_TRUE(bridge.LoadBuffer(script.data(), script.size()));
  EXPECT_FLOAT_EQ(effect->position.x, 1.5f);
  EXPECT_FLOAT_EQ(effect->position.z, 3.0f);
  EXPECT_NE(bridge.GetGlobalString("err").find("bad argument #3"), std::string::npos);
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientTest, EffectOptionsAndDurationsReachTheEffects) {
  Client client(kOnTheNullBackEnd);
  ASSERT_TRUE(client.Managers().CreateManager(Manager::EffectMgr));
  EffectSettings* settings = client.Effects().Context().settings;
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->EffectDuration(1059), 350);
  EXPECT_EQ(settings->EffectDuration(-1), 0);
  // "/mineffect" and "/quake" switch the client state's effect options, which
  // the effects and the game mode's shake read.
  GameModeContext context = client.GameContext();
  ASSERT_NE(context.slash, nullptr);
  CommandToggles* toggles = context.slash->Toggles();
  ASSERT_NE(toggles, nullptr);
  EXPECT_EQ(settings->MinEffectOption(), 0);
  EXPECT_TRUE(context.play->CameraShakeOn());
  toggles->Flip(CmdSwitch::kMinEffect);
  toggles->Flip(CmdSwitch::kQuake);
  EXPECT_EQ(settings->MinEffectOption(), 1);
  EXPECT_FALSE(context.play->CameraShakeOn());
  EffectOptions& options = client.State().Options().effects;
  EXPECT_EQ(options.minEffectOption, 1);
  options = EffectOptions();
  client.Managers().DestroyManager(Manager::EffectMgr);
}

TEST_F(ClientTest, TheUiFolderFallbackFindsSkinlessArt) {
  Client client(kOnTheNullBackEnd);
  dir_.WriteFile("data/texture/UI/basic_b.bmp", "BM");
  script::GameServices& receivers = client.State().Services().Scripts();
  EXPECT_TRUE(receivers.ResourceExists("UI\\basic_b.bmp"));
  EXPECT_FALSE(receivers.ResourceExists("UI\\missing.bmp"));
}

namespace {

// A 24-bit bitmap file of width x height grey pixels.
std::string SmallBitmap(int width, int height) {
  const int stride = (width * 3 + 3) & ~3;
  const int size = 54 + stride * height;
  std::string bytes(size, '\0');
  auto put32 = [&](int at, int value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  put32(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int i = 54; i < size; ++i) bytes[i] = static_cast<char>(0x80);
  return bytes;
}

}  // namespace

// The windows' art comes from the resource manager: bitmap sizes, and whether
// a resource exists (the whisper sound is looked for that way).
TEST_F(ClientTest, WindowArtComesFromTheResources) {
  Client client(kOnTheNullBackEnd);
  dir_.WriteFile("data/texture/UI/box.bmp", SmallBitmap(3, 2));
  ui::UiResources& art = client.WindowContext().resources;
  int width = 0, height = 0;
  ASSERT_TRUE(art.GetBitmapSize("UI\\box.bmp", &width, &height));
  EXPECT_EQ(width, 3);
  EXPECT_EQ(height, 2);
  EXPECT_FALSE(art.GetBitmapSize("UI\\none.bmp", &width, &height));
  EXPECT_TRUE(art.Exists("UI\\box.bmp"));
  EXPECT_FALSE(art.Exists("UI\\none.bmp"));
  const state::StatePorts& ports = client.State().Services();
  EXPECT_EQ(art.GetUIPath("UI\\box.bmp"), GetUIPath("UI\\box.bmp", ports.Scripts(), ports.Language()));
}

// A name the dictionary does not know is asked of the server through the
// client's connection (the request used to be dropped).
TEST_F(ClientTest, PlayerNameRequestsReachTheServer) {
  Client client(kOnTheNullBackEnd);
  testsupport::FakeServer server;
  ASSERT_TRUE(server.IsListening()) << server.LastError();
  ServerAddress address;
  address.SetAddress("127.0.0.1");
  address.port = server.Port();
  CTovConnection& connection = client.Network().Connection();
  ASSERT_TRUE(connection.Connect(address));
  ASSERT_TRUE(server.Accept()) << server.LastError();
  // The run's player-name dictionary sends its requests on the run's connection.
  client.Managers().CreateManager(Manager::PlayerNameDictionary);
  ASSERT_NE(client.Managers().NameDictionary(), nullptr);
  CPlayerNameDictionary& dictionary = *client.Managers().NameDictionary();
  dictionary.GetName(0x01020304);
  dictionary.Update();
  EXPECT_TRUE(server.Expect(testsupport::Bytes({0x69, 0x03, 0x04, 0x03, 0x02, 0x01}))) << server.LastError();
  connection.Disconnect();
}

// The run's packet-id key stream, made at start-up after the map link: the
// key stream that keys the connection's sends is the one the map link's
// connect resets (a seeded stream would otherwise go on where the last
// server left it, and the ids would no longer agree).
TEST_F(ClientTest, TheMapLinksConnectResetsTheKeysTheConnectionSendsWith) {
  Client client(kOnTheNullBackEnd);
  ClientManagerChain& managers = client.Managers();
  if (!managers.PacketKeys()) {
    ASSERT_TRUE(managers.CreateManager(Manager::ReassemblyPacketMgr));
  }
  CReassemblyPacketMgr& keys = *managers.PacketKeys();
  keys.Seed(0x12345678u, 1, 0x10000u);
  GameModeContext game = client.GameContext();
  game.link.ResetPacketKeys();
  EXPECT_EQ(keys.Stream().state, 0u);
  EXPECT_EQ(keys.Stream().multiplier, 0u);
  EXPECT_EQ(keys.Stream().addend, 0u);
  managers.DestroyManager(Manager::ReassemblyPacketMgr);
}

// The run's connection stamps every send in the client state and clears its
// connection variable when it closes; the hooks leave with the client state.
TEST_F(ClientTest, TheConnectionReachesTheClientState) {
  Client client(kOnTheNullBackEnd);
  platform::FakeClock clock(123456);
  platform::ScopedClock scopedClock(&clock);
  CTovConnection& connection = client.Network().Connection();
  CClientState& state = client.State();
  uint8_t packet[2] = {0x7D, 0x00};
  connection.Send(sizeof packet, packet);  // dropped (no socket), but stamped
  EXPECT_EQ(state.Connection().pingState.lastSendTime, 123456u);
  state.SetInstantVar(5, 9);
  connection.Disconnect();
  EXPECT_EQ(state.GetInstantVar(5), 0);
}

// A ranking packet shown through the client state runs as a scheduled job
// that asks the server for the names it lacks, and is stopped by the next one.
TEST_F(ClientTest, RankingDisplayRunsOnTheScheduler) {
  Client client(kOnTheNullBackEnd);
  ClientManagerChain& managers = client.Managers();
  ASSERT_TRUE(managers.CreateManager(Manager::TimeScheduler));
  ASSERT_TRUE(managers.CreateManager(Manager::PlayerNameDictionary));
  managers.NameDictionary()->SetName(501, "Known");
  std::vector<uint8_t> record(88, 0);
  record[0] = 0x19;
  record[1] = 0x02;
  record[4] = 0xF5;  // place 1: character 501
  record[5] = 0x01;
  record[8] = 0x02;  // place 2: character 2, not known yet
  CClientState& cs = client.State();
  cs.SetRankingDisplay(true, record);
  ASSERT_NE(cs.m_rankingScheduleId, 0);
  EXPECT_TRUE(cs.Services().Schedules().IsScheduleRunning(cs.m_rankingScheduleId));
  EXPECT_EQ(managers.NameDictionary()->PendingCount(), 1u);
  EXPECT_EQ(client.Jobs().PlayerName(501), "Known");
  cs.SetRankingDisplay(false, {});
  EXPECT_FALSE(cs.Services().Schedules().IsScheduleRunning(cs.m_rankingScheduleId));
  managers.DestroyManager(Manager::PlayerNameDictionary);
  managers.DestroyManager(Manager::TimeScheduler);
}

// The home service loads the embedded fonts when the client state starts:
// a missing font file is reported (and would end the program).
TEST_F(ClientTest, TheClientStateLoadsTheEmbeddedFonts) {
  Client client(kOnTheNullBackEnd);
  int exitCode = -1;
  state::StateManagers& stateManagers = client.State().Services().Managers();
  stateManagers.Create(state::StateManager::EmbedFont);
  CEmbedFont* fonts = dynamic_cast<ClientStateManagers&>(stateManagers).EmbeddedFonts();
  ASSERT_NE(fonts, nullptr);
  fonts->exitProcess = [&](int code) { exitCode = code; };
  stateManagers.AddEmbedFont("RixSquirrel_10.eot");
  EXPECT_EQ(exitCode, 1);
  ASSERT_FALSE(boxes_.Boxes().empty());
  EXPECT_NE(boxes_.Boxes().back().text.find("RixSquirrel_10.eot"), std::string::npos);
  stateManagers.Destroy(state::StateManager::EmbedFont);
}

// The shell's error-box route is the one the resources and the client state
// show their boxes through: a failed load on another thread (the model
// loader's) waits for the main loop instead of showing its box there.
TEST_F(ClientTest, ErrorBoxesGoThroughTheShellsRoute) {
  Client client(kOnTheNullBackEnd);
  const ErrorBoxRoute& route = client.GetShell().errorBoxes;
  EXPECT_EQ(&client.Resources().ErrorBoxes(), &route);
  EXPECT_EQ(&client.State().Services().ErrorBoxes(), &route);
  boxes_.Clear();
  std::thread loader([&] { EXPECT_EQ(client.Resources().Get("sprite\\missing.spr"), nullptr); });
  loader.join();
  EXPECT_EQ(boxes_.Count(), 0u);
  EXPECT_GT(client.GetShell().mainThread.Drain(), 0u);
  ASSERT_GT(boxes_.Count(), 0u);
  EXPECT_NE(boxes_.Boxes().back().text.find("missing.spr"), std::string::npos);
}

// The client state is handed the client's services: its last chat text
// reaches the window manager and the connection's table gives the packet
// lengths (the defaults drop the text and answer 0).
TEST_F(ClientTest, TheClientStateIsHandedTheClientsServices) {
  Client client(kOnTheNullBackEnd);
  const state::StatePorts& ports = client.State().Services();
  ports.Startup().SetLastChatText("/w friend");
  EXPECT_EQ(client.WindowManager().GetLastChatText(), "/w friend");
  EXPECT_EQ(ports.Network().PacketLength(kPacketConfigRequest), 10);
}

// The client state owns the item tables; they answer from the client's
// edition and name makers through the run's name dictionary, and the windows
// and the map's ports read those same tables.
TEST_F(ClientTest, ItemNamesComeFromTheClientsTables) {
  Client client(kOnTheNullBackEnd);
  ItemTables& tables = client.State().m_itemTables;
  client.ClientInfo().languageType = 14;
  EXPECT_EQ(tables.ServiceType(), 14);
  EXPECT_EQ(tables.Texts(), &client.State().MsgStrings()) << "item names use the state's message table";
  EXPECT_EQ(tables.MakerName(0x10002), client.State().MsgStrings().Text(581)) << "no dictionary yet";
  ClientManagerChain& managers = client.Managers();
  ASSERT_TRUE(managers.CreateManager(Manager::PlayerNameDictionary));
  managers.NameDictionary()->SetName(0x10002, "Smith");
  EXPECT_EQ(tables.MakerName(0x10002), "Smith");
  managers.DestroyManager(Manager::PlayerNameDictionary);

  tables.Items()[1201].identifiedName = "Knife";
  UIWindow window;
  client.WindowManager().Adopt(&window);
  EXPECT_EQ(&window.ItemKinds(), &tables);
  EXPECT_EQ(client.WindowManager().itemNames->DescName(1201), "Knife");
}

// The client owns the run's edition settings; the shell's environment, the
// window context, the client state, the text layer, the scripts' language
// services, the language objects and the renderer all read that one record.
TEST_F(ClientTest, OneEditionRecordBehindEveryReader) {
  {
    Client client(kOnTheNullBackEnd);
    ClientInfoSettings& info = client.ClientInfo();
    info.languageType = 1;
    info.serverType = 0;
    info.codePage = 1252;
    info.charsetKind = 1;
    info.multiCharset = true;
    info.adminAids = {7};
    EXPECT_EQ(&client.Environment().clientInfo, &info);
    EXPECT_EQ(client.WindowContext().text.LanguageType(), 1);
    EXPECT_EQ(client.WindowContext().text.CodePage(), 1252);
    EXPECT_EQ(client.WindowManager().languageType(), 1);
    EXPECT_EQ(&client.State().ClientInfo(), &info);
    // The text layer's language type is the charset kind; its service type is
    // the language type, as the scripts' is.
    info.languageType = 14;
    EXPECT_EQ(client.Render().system.Fonts().Language().GetLanguageType(), 1);
    EXPECT_EQ(client.Render().system.Fonts().Language().GetServiceType(), 14);
    info.languageType = 1;
    EXPECT_TRUE(client.Render().system.Fonts().Language().IsMultiCharset());
    EXPECT_TRUE(client.WindowContext().text.MultiCharset());
    EXPECT_EQ(client.State().Services().Language().ServiceType(), 1);
    EXPECT_TRUE(client.State().Services().Language().CharsetMarkOn());
    EXPECT_FALSE(client.Environment().languages.Current()->GetCharsetTag(0).empty());
    EXPECT_EQ(client.Render().clientInfo, &info);
    client.State().Character().accountId = 7;
    EXPECT_TRUE(client.State().HasSpecialAccess(7));
    client.State().Character().accountId = 0;
  }
}

// The client's window manager is the one behind the shell's window-system
// port, the window context's chat output and the client state's window port.
TEST_F(ClientTest, OneWindowManagerBehindEveryPort) {
  Client client(ClientOptions{false});
  UIWindowMgr& m = client.WindowManager();
  struct Chat : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t, intptr_t) override {
      if (message == WindowMsg::ChatLine)
        lines.push_back(std::string(reinterpret_cast<const char*>(a1)) + ":" + std::to_string(a2));
      return 0;
    }
    std::vector<std::string> lines;
  };
  Chat* chat = nullptr;
  m.Registry().Register(1, WindowRow{[&](UIWindowMgr& mgr, int id) {
                                       return mgr.RunStandardRow(id, [&] { return chat = new Chat(); }, 10, 10, 0, 0, 1);
                                     }});
  ASSERT_NE(m.MakeWindow(1), nullptr);
  client.Environment().windows.SendWindowMgrMsg(1, reinterpret_cast<intptr_t>("shell"), 0xFF);
  client.WindowContext().chat.PrintChatLine("context", 0);
  state::StateWindows& stateWindows = client.State().Services().Windows();
  stateWindows.SendMsg(state::kChatLine, "state", 0x0000FF, 0);
  EXPECT_EQ(chat->lines, (std::vector<std::string>{"shell:255", "context:16777215", "state:255"}));
  EXPECT_TRUE(stateWindows.SendToWindow(state::StateWindow::NewChat, WindowMsg::ChatLine,
                                        reinterpret_cast<intptr_t>("direct"), 1));
  EXPECT_FALSE(stateWindows.SendToWindow(state::StateWindow::Equip, WindowMsg::ChatLine));
  // The shell's frame steps reach the manager; its screen size too.
  client.Environment().windows.SetScreenSize(800, 600);
  EXPECT_EQ(m.ScreenWidth(), 800);
  CMouse mouse;
  mouse.x = mouse.y = 5;
  EXPECT_EQ(client.Environment().windows.ProcessInput(mouse), 1);
  client.Environment().windows.RemoveAllWindows();
  EXPECT_EQ(m.GetWindow(1), nullptr);
}

// The client owns one client state: the windows read it, the shell's ports
// and the connection's hooks change it and keep their settings in its store.
TEST_F(ClientTest, OneClientStateBehindEveryPort) {
  platform::SettingsStore store(dir_.Join("settings.json"));
  {
    Client client(kOnTheNullBackEnd);
    CClientState& state = client.State();
    EXPECT_EQ(&client.WindowContext().state, &state);
    EXPECT_EQ(client.GameContext().world.objects.state, &state);
    client.Environment().clientState.SetInstantVar(5, 3);
    EXPECT_EQ(state.GetInstantVar(5), 3);
    state.SetSettings(&store);
    client.Environment().windows.WriteWindowLayout();
    EXPECT_TRUE(store.KeyExists(ProgramRegistryKey() + "\\UIRectInfo"));
    const ConnectionHooks& hooks = client.Network().Connection().Hooks();
    ASSERT_TRUE(hooks.onClosed);
    hooks.onClosed();
    EXPECT_EQ(state.GetInstantVar(5), 0);
  }
}

// The scheduled jobs' delayed refresh (message 60) reaches the window that is
// still open under its id, and no other.
TEST_F(ClientTest, TheDelayedWindowRefreshReachesTheWindowStillOpen) {
  Client client(ClientOptions{false});
  UIWindowMgr& m = client.WindowManager();
  struct Panel : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t, intptr_t, intptr_t, intptr_t) override {
      if (message == WindowMsg::Refresh) ++refreshes;
      return 0;
    }
    int refreshes = 0;
  };
  Panel* panel = nullptr;
  m.Registry().Register(5, WindowRow{[&](UIWindowMgr& mgr, int id) {
                                       return mgr.RunStandardRow(id, [&] { return panel = new Panel(); }, 10, 10, 0, 0, 1);
                                     }});
  ASSERT_NE(m.MakeWindow(5), nullptr);
  CUpdateWindowScheduler refresh(client.Jobs(), 0, 0, 5, panel, 1);
  refresh.Tick(0);
  EXPECT_EQ(panel->refreshes, 1);
  EXPECT_EQ(refresh.alive, 0);
  // A window that is no longer the one under the id gets nothing.
  CUpdateWindowScheduler stale(client.Jobs(), 0, 0, 5, &m, 1);
  stale.Tick(0);
  EXPECT_EQ(panel->refreshes, 1);
  EXPECT_EQ(stale.alive, 0);
}

// The opening movie is taken for the first login screen while its file is
// in the game folder, and once only.
TEST_F(ClientTest, TheOpeningMovieIsTakenOnceWhenItsFileIsThere) {
  struct ScopedSettingsFile {
    explicit ScopedSettingsFile(const std::string& path) { setenv("TIRNAVEL_SETTINGS", path.c_str(), 1); }
    ~ScopedSettingsFile() { unsetenv("TIRNAVEL_SETTINGS"); }
  } settings(dir_.Join("settings.json"));
  {
    Client client(kOnTheNullBackEnd);
    EXPECT_FALSE(client.Login().openingVideo);
  }
  dir_.WriteFile("openning.bik", "BIK");
  {
    Client client(kOnTheNullBackEnd);
    EXPECT_TRUE(client.Login().openingVideo);
  }
  Client again(kOnTheNullBackEnd);
  EXPECT_FALSE(again.Login().openingVideo);
}

}  // namespace

// A maker's name that a chat label waited for reaches the chat window and the
// window manager once; names nobody waited for and empty names go nowhere.
TEST_F(ClientTest, AnAwaitedMakersNameReachesTheChatWindowOnce) {
  Client client(kOnTheNullBackEnd);
  UIWindowMgr& m = client.WindowManager();
  struct Chat : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
      if (message == WindowMsg::WhisperNotice) names.emplace_back(reinterpret_cast<const char*>(a1));
      return 0;
    }
    std::vector<std::string> names;
  };
  Chat* chat = nullptr;
  m.Registry().Register(1, WindowRow{[&](UIWindowMgr& mgr, int id) {
                                       return mgr.RunStandardRow(id, [&] { return chat = new Chat(); }, 10, 10, 0, 0, 1);
                                     }});
  auto* handlers = dynamic_cast<ClientMapHandlers*>(&client.GameContext().packets);
  ASSERT_NE(handlers, nullptr);
  m.awaitMakerName(7);  // as a chat label showing the placeholder does
  handlers->Port<NamesPort>().DeliverRequestedName(7, "Ann");  // no chat window yet: kept
  ASSERT_NE(m.MakeWindow(1), nullptr);
  handlers->Port<NamesPort>().DeliverRequestedName(7, "");
  handlers->Port<NamesPort>().DeliverRequestedName(8, "Bob");
  handlers->Port<NamesPort>().DeliverRequestedName(7, "Ann");
  handlers->Port<NamesPort>().DeliverRequestedName(7, "Ann");
  EXPECT_EQ(chat->names, std::vector<std::string>{"Ann"});
}

TEST_F(ClientTest, ModeRunnerBuildsTheLoginModeForTypeZero) {
  Client client(kOnTheNullBackEnd);
  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  ASSERT_TRUE(factory);
  std::unique_ptr<CMode> login = factory(0, client.GetShell().modeContext);
  EXPECT_NE(dynamic_cast<CLoginMode*>(login.get()), nullptr);
  std::unique_ptr<CMode> game = factory(1, client.GetShell().modeContext);
  EXPECT_EQ(dynamic_cast<CLoginMode*>(game.get()), nullptr);
  runner.SetModeFactory(std::move(factory));
}

// The login mode the client builds drives the window manager's own windows,
// and what it keeps reaches the character windows through the road's facts.
// The client's login services: the shutdown notice's job goes on the time
// scheduler, and the ping log is appended to, never rewritten.
// The client's language objects are the ones its ports answer from: the
// keyboard's text input, the scripts' charset tags and the text layer's user
// language all follow the object the client-info file chooses.
TEST_F(ClientTest, PortsAnswerFromTheClientsLanguageObjects) {
  Client client(kOnTheNullBackEnd);
  LanguageObjects& languages = client.Environment().languages;
  EXPECT_EQ(client.WindowContext().keyboard.TextInput(), languages.Current());
  CLanguage* chinese = languages.Object(1);
  chinese->userLanguage = 4;
  chinese->languageFolder = "uae\\";
  languages.SetCurrent(chinese);
  EXPECT_EQ(client.WindowContext().keyboard.TextInput(), chinese);
  EXPECT_EQ(client.Render().system.Fonts().Language().GetUserLanguage(), 4);
  EXPECT_TRUE(client.State().Services().Language().UsesUaeFolder());
}

TEST_F(ClientTest, LoginServicesScheduleTheShutdownAndAppendThePingLog) {
  Client client(kOnTheNullBackEnd);
  CTimeScheduler scheduler;
  DesktopPageOpener pages;
  LanguageObjects languages;
  ClientLoginServices services(pages, client.Jobs(), [&] { return &scheduler; }, client.WindowManager(), languages);
  const int32_t now = platform::GetTime32();
  services.SchedulePartialShutdown(now, now + 7200);
  EXPECT_EQ(scheduler.Count(), 1u);
  services.AppendPingLog("\nserver:A\n");
  services.AppendPingLog("\nserver:B\n");
  const std::optional<std::string> path = platform::ResolveExisting("PingLog.txt");
  ASSERT_TRUE(path);
  std::ifstream in(*path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(text, "\nserver:A\n\nserver:B\n");
}

TEST_F(ClientTest, ComposedLoginModeDrivesTheRealWindows) {
  Client client(kOnTheNullBackEnd);
  UIWindowMgr& m = client.WindowManager();
  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  client.Login().initialState = 3;
  std::unique_ptr<CMode> login = factory(0, client.GetShell().modeContext);
  login->OnInit("login.rsw");
  EXPECT_NE(dynamic_cast<UILoginWnd*>(m.GetWindow(3)), nullptr);
  // A server list row's balloon goes to the real list's tool-tip texts.
  WindowManagerLoginWindows windows(m, nullptr, nullptr, nullptr);
  ASSERT_TRUE(windows.MakeWindow(2));
  windows.AddListLine(2, "One");
  windows.AddListToolTip(2, "balloon one");
  auto* list = dynamic_cast<UISelectServerWnd*>(m.GetWindow(2));
  ASSERT_NE(list, nullptr);
  ASSERT_NE(list->List(), nullptr);
  EXPECT_EQ(list->List()->toolTips, std::vector<std::string>{"balloon one"});
  // The block list and the rename result, as the character-select window reads them.
  state::LoginArea& area = client.State().Login().area;
  area = {};
  area.blocked.push_back({501, "2027-01-01"});
  area.renamedId = 77;
  area.renamedName = "NewName";
  ui::LoginRoadFacts& facts = client.LoginFacts();
  EXPECT_EQ(facts.BlockedDate(501), "2027-01-01");
  EXPECT_EQ(facts.BlockedDate(502), "");
  uint32_t id = 0;
  std::string name;
  ASSERT_TRUE(facts.RenameResult(&id, &name));
  EXPECT_EQ(id, 77u);
  EXPECT_EQ(name, "NewName");
  // The slot menu reads the left button of the frame the running login mode
  // routed; the selection opening empties the last character's lists.
  CMode* const current = runner.currentMode;
  const int32_t type = runner.modeType;
  runner.currentMode = login.get(), runner.modeType = 0;
  client.GetShell().modeContext.mouse.leftState = 3;
  EXPECT_EQ(facts.LeftButtonState(), 3);
  client.GetShell().modeContext.mouse.leftState = 0;
  runner.currentMode = current, runner.modeType = type;
  client.State().StatusIcons().Add(StatusIcon{12});
  SkillDelay delay;
  delay.skillId = 28;
  client.State().Skills().skillDelays.push_back(delay);
  facts.ClearCharacterLists();
  EXPECT_TRUE(client.State().StatusIcons().Icons().empty());
  EXPECT_TRUE(client.State().Skills().skillDelays.empty());
  runner.SetModeFactory(std::move(factory));
  login.reset();
  area = {};
}

// Leaving the login mode empties the renderer's sprite atlas together with the
// resources nobody uses: its cells are keyed by image and palette addresses,
// which the freed sprites give back for the game mode's new ones.
TEST_F(ClientTest, LeavingTheLoginModeEmptiesTheSpriteAtlas) {
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  client.Login().initialState = 3;
  std::unique_ptr<CMode> login = factory(0, client.GetShell().modeContext);
  login->OnInit("login.rsw");
  SprImage image;
  image.width = 8, image.height = 8;
  image.codedPixels.assign(64, 1);
  const uint32_t palette[256] = {0, 0xFFFF};
  AtlasCell cell;
  ASSERT_NE(renderer->Atlas().Insert(&image, palette, &cell), nullptr);
  ASSERT_EQ(renderer->Atlas().SheetCount(), 1u);
  login->OnExit();
  EXPECT_EQ(renderer->Atlas().SheetCount(), 0u);
  EXPECT_EQ(renderer->Atlas().Find(&image, palette, &cell), nullptr);
  runner.SetModeFactory(std::move(factory));
}

// A flipped display (10000 cycles, mode 2) the last character left ends when
// the login mode starts: the game mode's start would otherwise turn it on
// again for the next character, and the sprites would be drawn flipped.
TEST_F(ClientTest, StartingTheLoginModeEndsTheScreenDistortion) {
  Client client(kOnTheNullBackEnd);
  roottest::ClientNullRenderer null(client, 640, 480);
  CRenderer* renderer = client.Render().Renderer();
  ASSERT_NE(renderer, nullptr);
  renderer->Overlays().screenDistortionFrames = 10000;
  renderer->Overlays().screenDistortionMode = 2;
  ASSERT_TRUE(client.State().IsSpecialDisplayMode());
  CModeRunner& runner = client.GetShell().modes;
  ModeFactory factory = runner.SetModeFactory(nullptr);
  client.Login().initialState = 3;
  std::unique_ptr<CMode> login = factory(0, client.GetShell().modeContext);
  login->OnInit("login.rsw");
  EXPECT_EQ(renderer->Overlays().screenDistortionFrames, 0);
  EXPECT_EQ(renderer->Overlays().screenDistortionMode, 0);
  EXPECT_FALSE(client.State().IsSpecialDisplayMode());
  login->OnExit();
  runner.SetModeFactory(std::move(factory));
}

// A map server drives the composed client through the real dispatcher: a
// probe is answered on the wire and a move to another map asks the mode
// runner for the game mode on that map.
TEST_F(ClientTest, AMapServerDrivesTheClientThroughTheDispatcher) {
  Client client(kOnTheNullBackEnd);
  GameModeContext game = client.GameContext();
  ASSERT_NE(dynamic_cast<ClientMapHandlers*>(&game.packets), nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(game, server));
  // 0x0917 (a probe), then 0x0091: "geffen.gat" at cell 120, 60.
  ASSERT_TRUE(server.Send(testsupport::Bytes({0x17, 0x09, 0x91, 0x00, 'g', 'e', 'f', 'f', 'e', 'n', '.', 'g', 'a', 't',
                                              0, 0, 0, 0, 0, 0, 120, 0, 60, 0})));
  std::vector<uint8_t> buffer;
  size_t taken = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (taken < 2 && std::chrono::steady_clock::now() < deadline) {
    game.link.Poll();
    taken += DispatchQueuedPackets(game.link, game.packets, buffer);
  }
  ASSERT_EQ(taken, 2u);
  EXPECT_TRUE(server.Expect(testsupport::Bytes({0x41, 0x09}))) << server.LastError();
  EXPECT_EQ(client.GetShell().modes.nextModeType, 1);
  EXPECT_STREQ(client.GetShell().modes.nextMapName, "geffen.rsw");
  EXPECT_EQ(client.State().Map().name.View(), "geffen");
  game.link.Disconnect();
}

// A received id that no handler takes (0x02BF is absent from the length
// table and is framed by its length field) makes the composed client's map
// dispatcher drop everything queued: the packet behind it in the same
// chunk and the request held back for the map server's acceptance. The link
// stays open, and a packet that arrives later is handled.
TEST_F(ClientTest, AnIdWithoutAHandlerEmptiesTheQueuesAndTheLinkStaysOpen) {
  Client client(kOnTheNullBackEnd);
  GameModeContext game = client.GameContext();
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(game, server));
  auto mapMove = [](const char* map) {
    testsupport::ByteString bytes = {0x91, 0x00};
    for (size_t i = 0; i < 16; ++i) bytes.push_back(i < std::strlen(map) ? uint8_t(map[i]) : 0);
    for (uint8_t b : {120, 0, 60, 0}) bytes.push_back(b);
    return bytes;
  };
  // A request sent while the sends are held back for the acceptance.
  game.link.SetHoldSend(true);
  uint8_t request[2] = {0x7D, 0x00};
  game.link.Send(request, sizeof request);

  testsupport::ByteString chunk = {0xBF, 0x02, 0x08, 0x00, 1, 2, 3, 4};
  const testsupport::ByteString move = mapMove("geffen.gat");
  chunk.insert(chunk.end(), move.begin(), move.end());
  ASSERT_TRUE(server.Send(chunk));
  std::vector<uint8_t> buffer;
  // The whole chunk is in the receive queue before the dispatcher walks it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  size_t taken = 0;
  while (taken == 0 && std::chrono::steady_clock::now() < deadline) {
    for (int i = 0; i < 5; ++i) {
      game.link.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    taken = DispatchQueuedPackets(game.link, game.packets, buffer);
  }
  EXPECT_EQ(taken, 1u) << "the packet behind the unhandled one is dropped with it";
  EXPECT_NE(client.GetShell().modes.nextMapName, std::string("geffen.rsw"));
  EXPECT_TRUE(game.link.IsOpen());
  game.link.SetHoldSend(false);
  game.link.Poll();
  EXPECT_TRUE(server.Read(1, 200).empty()) << "the held-back request was dropped";

  ASSERT_TRUE(server.Send(mapMove("prontera.gat")));
  taken = 0;
  while (taken == 0 && std::chrono::steady_clock::now() < deadline) {
    game.link.Poll();
    taken = DispatchQueuedPackets(game.link, game.packets, buffer);
  }
  EXPECT_EQ(taken, 1u);
  EXPECT_STREQ(client.GetShell().modes.nextMapName, "prontera.rsw");
  game.link.Disconnect();
}

// The chat line the player typed goes out to the map server on the public,
// broadcast and whisper channels through the running game mode's messages.
TEST_F(ClientTest, AChatLineReachesTheMapServer) {
  Client client(kOnTheNullBackEnd);
  GameModeContext game = client.GameContext();
  ASSERT_NE(game.requests, nullptr);
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(game, server));
  CameraMemory camera;
  CGameMode mode(client.GetShell().modeContext, game, camera);
  const std::string name = client.State().GetCharName();
  auto text = [](uint16_t id, const std::string& body, bool terminated) {
    testsupport::ByteString bytes = {uint8_t(id), uint8_t(id >> 8), 0, 0};
    for (char c : body) bytes.push_back(uint8_t(c));
    if (terminated) bytes.push_back(0);
    bytes[2] = uint8_t(bytes.size());
    return bytes;
  };
  auto pump = [&] {
    for (int i = 0; i < 20; ++i) game.link.Poll();
  };
  game.requests->SetLastChatText("hello all");
  mode.SendMsg(6, 0, 0, 0, 0);
  pump();
  EXPECT_TRUE(server.Expect(text(0x00F3, name + " : hello all", false))) << server.LastError();
  EXPECT_EQ(game.requests->LastChatText(), "");
  game.requests->SetLastChatText("news");
  mode.SendMsg(7, 3, 0, 0, 0);
  pump();
  EXPECT_TRUE(server.Expect(text(0x019C, "news", true))) << server.LastError();
  static const char kFriend[] = "Friend";
  game.requests->SetLastChatText("psst");
  mode.SendMsg(11, reinterpret_cast<intptr_t>(kFriend), 0, 0, 0);
  pump();
  testsupport::ByteString whisper = {0x96, 0x00, 32, 0, 'F', 'r', 'i', 'e', 'n', 'd'};
  whisper.resize(28, 0);
  for (char c : std::string("psst")) whisper.push_back(uint8_t(c));
  EXPECT_TRUE(server.Expect(whisper)) << server.LastError();
  game.link.Disconnect();
}

// The map server shows an NPC and another player: the composed client's
// dispatcher makes an NPC and a character in the running game mode's world,
// the other player's chat line reaches the chat window and the player's walk
// confirmation reaches the player's actor.
TEST_F(ClientTest, AMapServerShowsAnNpcAndAnotherPlayer) {
  Client client(kOnTheNullBackEnd);
  roottest::WriteFieldMap(dir_);

  UIWindowMgr& windows = client.WindowManager();
  struct Chat : UIWindow {
    intptr_t SendMsg(UIWindow*, WindowMsg message, intptr_t a1, intptr_t, intptr_t, intptr_t) override {
      if (message == WindowMsg::ChatLine && a1) lines.emplace_back(reinterpret_cast<const char*>(a1));
      return 0;
    }
    std::vector<std::string> lines;
  };
  Chat* chat = nullptr;
  windows.Registry().Register(1, WindowRow{[&](UIWindowMgr& mgr, int id) {
                                             return mgr.RunStandardRow(id, [&] { return chat = new Chat(); }, 10, 10,
                                                                       0, 0, 1);
                                           }});
  ASSERT_NE(windows.MakeWindow(1), nullptr);

  Shell& shell = client.GetShell();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);

  GameModeContext context = client.GameContext();
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(context, server));
  // An NPC appears, another player stands, speaks and the player's own walk is confirmed.
  client.State().Character().accountId = 2000001;
  const testsupport::ByteString walk = testsupport::HexBytes("87 00 58 1B 00 00 02 80 A0 38 0B 88");
  ASSERT_TRUE(server.Send(testsupport::HexBytes("58 08 49 00 06 B1 AD 01 00 96 00 00 00 00 00 00 00 00 00 56 00 03 00 00 00 00 00 00 00 00 00 00 00 01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 03 C1 02 05 05 01 00 00 00 47 75 69 64 65")));
  ASSERT_TRUE(server.Send(testsupport::HexBytes("FF 09 58 00 00 F2 49 02 00 4D 00 00 00 96 00 00 00 00 00 00 00 00 00 B4 0F 07 00 B1 04 00 00 00 00 00 00 05 00 00 00 00 00 01 00 02 00 00 00 00 00 00 00 00 00 00 00 00 00 10 00 00 00 00 00 04 41 24 05 05 00 32 00 02 00 00 00 00 00 00 00 00 00 00 00 00 4D 69 72 61")));
  ASSERT_TRUE(server.Send(testsupport::HexBytes("8D 00 12 00 F2 49 02 00 4D 69 72 61 20 3A 20 68 69 00")));
  std::vector<uint8_t> buffer;
  size_t taken = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (taken < 3 && std::chrono::steady_clock::now() < deadline) {
    context.link.Poll();
    taken += DispatchQueuedPackets(context.link, context.packets, buffer);
  }
  ASSERT_EQ(taken, 3u);
  CWorld& map = *game->World();
  CGameActor* npc = map.GetActor(110001);
  CGameActor* other = map.GetActor(150002);
  ASSERT_NE(npc, nullptr);
  ASSERT_NE(other, nullptr);
  EXPECT_NE(dynamic_cast<CNpc*>(npc), nullptr);
  EXPECT_EQ(dynamic_cast<CCharacterNpc*>(npc), nullptr);
  EXPECT_NE(dynamic_cast<CPc*>(other), nullptr);
  EXPECT_EQ(npc->job, 86);
  EXPECT_EQ(npc->cellX, 15);
  EXPECT_EQ(other->job, 4020);
  EXPECT_EQ(other->sex, 1);
  EXPECT_EQ(other->cellX, 17);
  EXPECT_EQ(other->cellY, 18);
  EXPECT_EQ(other->level, 50);
  ASSERT_NE(chat, nullptr);
  EXPECT_NE(std::find(chat->lines.begin(), chat->lines.end(), "Mira : hi"), chat->lines.end());
  // Windows over actors find them on the screen through the mode access.
  npc->screenX = 120;
  npc->screenY = 80;
  npc->screenScale = 0.5f;
  int sx = 0, sy = 0;
  float scale = 0.0f;
  EXPECT_TRUE(client.WindowContext().mode.ActorScreenPoint(110001, &sx, &sy, &scale));
  EXPECT_EQ(sx, 120);
  EXPECT_EQ(sy, 80);
  EXPECT_EQ(scale, 0.5f);
  EXPECT_FALSE(client.WindowContext().mode.ActorScreenPoint(4242, &sx, &sy, &scale));
  // A click on cell 14, 11 asks the player to walk there: the move request
  // goes out, and the server's confirmation starts the walk.
  ASSERT_NE(map.player, nullptr);
  map.player->SendMsg(nullptr, 9, 14, 11, 0, 0);
  map.player->SendMsg(nullptr, 91, 14, 11, 0, 0);
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("5F 03 03 80 B0"))) << server.LastError();
  ASSERT_TRUE(server.Send(walk));
  taken = 0;
  const auto walkDeadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (taken < 1 && std::chrono::steady_clock::now() < walkDeadline) {
    context.link.Poll();
    taken += DispatchQueuedPackets(context.link, context.packets, buffer);
  }
  ASSERT_EQ(taken, 1u);
  EXPECT_EQ(map.player->cellX, 14);
  EXPECT_EQ(map.player->cellY, 11);

  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game->OnExit();
  context.link.Disconnect();
}

// A click on the map walks: the composed game mode takes the mouse, finds the
// cell under it and the player's actor asks the map server for the move.
TEST_F(ClientTest, AClickOnTheMapSendsTheMoveRequest) {
  Client client(kOnTheNullBackEnd);
  // The renderer of the run (the mouse ray goes through its projection).
  roottest::ClientNullRenderer null(client, 640, 480);
  roottest::WriteFieldMap(dir_);
  client.State().Map().startX = 18;
  client.State().Map().startY = 18;

  Shell& shell = client.GetShell();
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World(), nullptr);
  ASSERT_NE(game->World()->player, nullptr);
  game->View()->Process();

  GameModeContext context = client.GameContext();
  testsupport::FakeServer server;
  ASSERT_TRUE(roottest::ConnectMapLink(context, server));

  // The mouse over the centre of cell 14, 11, then the left button.
  CRenderer* renderer = context.world.renderer->Renderer();
  ASSERT_NE(renderer, nullptr);
  float x = 0, z = 0, sx = 0, sy = 0, rhw = 0;
  game->World()->CellToWorld(14, 11, x, z);
  renderer->ProjectPoint(C3dVector(x, 0.0f, z), game->View()->view, &sx, &sy, &rhw);
  CMouse& mouse = shell.modeContext.mouse;
  mouse.curX = static_cast<int>(sx);
  mouse.curY = static_cast<int>(sy);
  game->ProcessInput();
  mouse.curLeft = 1;
  game->ProcessInput();
  context.link.Poll();
  EXPECT_TRUE(server.Expect(testsupport::HexBytes("5F 03 03 80 B0"))) << server.LastError();

  shell.modes.currentMode = nullptr;
  shell.modes.modeType = 0;
  game->OnExit();
  context.link.Disconnect();
}

namespace {

// The client state's one message table follows the edition of the run, and
// the windows, the scripts, the name dictionary and the scheduled jobs all
// read that table; another client has a table of its own.
TEST_F(ClientTest, OneMessageTableBehindEveryReader) {
  std::string file = "hello#\r\n";
  for (int i = 1; i < 581; ++i) file += "NO MSG#\r\n";
  file += "nameless#\r\n";
  dir_.WriteFile("data/msgStringTable.txt", file);
  Client client(kOnTheNullBackEnd);
  client.ClientInfo().languageType = 1;  // a service with a message file of its own
  MsgStringTable& texts = client.State().MsgStrings();
  texts.Load(&client.Files());
  EXPECT_STREQ(texts.Text(0), "hello");
  EXPECT_STREQ(client.WindowManager().MsgText(581), "nameless");
  CLuaBridge bridge(nullptr, &client.State().Services().Scripts());
  bridge.Open();
  const std::string script = "m = c_GetMsgString(581)";
  ASSERT_TRUE(bridge.LoadBuffer(script.data(), script.size()));
  EXPECT_EQ(bridge.GetGlobalString("m"), "nameless");
  ASSERT_TRUE(client.Managers().CreateManager(Manager::PlayerNameDictionary));
  EXPECT_EQ(client.Managers().NameDictionary()->GetName(5), "nameless");
  EXPECT_EQ(client.Jobs().MsgString(581), "nameless");

  Client other(kOnTheNullBackEnd);
  EXPECT_STREQ(other.State().MsgStrings().Text(0), "NO MSG");
  other.State().MsgStrings().Load(&other.Files());  // the home service: the built-in texts
  EXPECT_STREQ(other.State().MsgStrings().Text(0), "동의 하십니까?");
  EXPECT_STREQ(texts.Text(0), "hello");
  client.Managers().DestroyManager(Manager::PlayerNameDictionary);
}

}  // namespace
