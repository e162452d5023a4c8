// The whole client records a stretch of play against the local server: the
// recording starts with the game mode's message, the server's "!replay" line
// sends a walk, two chat lines and a map change, the recording stops; the file
// then holds those packets in the order the client handled them, and plays
// them back in that order at their recorded times. On the field map: the
// game mode's own chunks of a recording (the timed statuses, the guild
// emblem) and the chat room made while recording.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "FieldMap.h"
#include "LocalServerRun.h"
#include "SampleWorld.h"
#include "TempDir.h"
#include "client/Client.h"
#include "client/map/ClientMap.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeReplay.h"
#include "mode/router/PacketRouter.h"
#include "network/PacketLengthTable.h"
#include "platform/FileCalls.h"
#include "platform/input/WindowMessages.h"
#include "replay/ReplayMgr.h"
#include "replay/StateBlocks.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/guild/GuildEmblemCache.h"
#include "ui/info/InfoWindowPorts.h"
#include "world/actors/Actor.h"
#include "world/view/World.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/manager/WindowId.h"

namespace {

using namespace std::chrono_literals;
using localrun::LocalServerRunPerson;
using localrun::LocalServerRunSetup;
using localrun::SampleWorld;
using platform::VK_RETURN;

// The replay files anywhere under the folders.
std::vector<std::string> ReplayFiles(const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  for (const std::string& folder : folders) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      if (it->path().extension() == ".trf") found.push_back(it->path().string());
  }
  return found;
}

}  // namespace

TEST(ClientReplayRecordTest, ARecordedSessionPlaysBackTheSamePacketsInOrder) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  // Files an earlier run left in the shared sample world are not this run's.
  std::filesystem::remove_all(SampleWorld() + "/Replay");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note, mapBefore, mapAfter;
  int stateWhileRecording = 0, stateAfterMapChange = 0, inventoryCount = -1;
  std::tuple<uint32_t, int32_t, int64_t> character{0, -1, -1};
  std::pair<int32_t, int32_t> startCell{-1, -1};

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    auto onMap = [&] { return person.Game() && person.Game()->World() && person.Game()->World()->player; };
    if (!person.WaitFor([&] { return client.WindowManager().GetWindow(UINewChatWnd::kWindowId) != nullptr; }))
      return done("no chat window");
    person.Frames(10);
    mapBefore = person.OnMain([&] { return person.Game()->World()->MapName(); }).value_or("");
    startCell = person.OnMain([&] {
                  return std::pair{person.Game()->World()->player->cellX, person.Game()->World()->player->cellY};
                }).value_or(startCell);
    inventoryCount = person.OnMain([&] { return int(client.State().Items().inventory.Entries().size()); }).value_or(-1);
    character = person.OnMain([&] {
                  const CClientState& st = client.State();
                  return std::tuple{st.Character().accountId, st.Status().baseLevel, st.Status().baseExp};
                }).value_or(character);
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::StartReplayRecording); });
    stateWhileRecording = person.OnMain([&] { return int(person.Game()->Play().ReplayState()); }).value_or(0);
    // A whisper sent while recording is kept as the game mode's event record.
    person.OnMain([&] {
      std::array<uint8_t, 25> name{};
      std::array<uint8_t, 223> text{};
      std::memcpy(name.data(), "Ayla", 4);
      std::memcpy(text.data(), "hello", 5);
      person.Game()->RecordWhisperEvent(name, text);
      return true;
    });
    if (!person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
    person.Type("!replay");
    person.Press(VK_RETURN);
    // The map change: the world is left and built again.
    person.WaitFor([&] { return !onMap(); }, 5s);
    if (!person.WaitFor(onMap)) return done("the map was not entered again");
    person.Frames(10);
    mapAfter = person.OnMain([&] { return person.Game()->World()->MapName(); }).value_or("");
    // Handed over across the map change, the recording goes on.
    stateAfterMapChange = person.OnMain([&] { return int(person.Game()->Play().ReplayState()); }).value_or(0);
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::StopReplayRecording); });
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);

  EXPECT_EQ(code, 0);
  ASSERT_EQ(note, "");
  EXPECT_EQ(stateWhileRecording, replay::kRecording);
  EXPECT_EQ(mapAfter, mapBefore);
  const std::vector<std::string> files = ReplayFiles({dir.Path(), SampleWorld() + "/Replay"});
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(std::filesystem::path(files[0]).filename(), "TirnavelReplay_0001.trf");

  // Played back: the walk, the two chat lines and the map change come out in
  // that order, each when the clock reaches its time.
  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr player(lengths);
  ASSERT_TRUE(player.OpenForReading(files[0]));
  std::filesystem::remove_all(SampleWorld() + "/Replay");
  EXPECT_EQ(player.Info().idCopy, replay::kFileId);
  EXPECT_EQ(stateAfterMapChange, replay::kRecording);
  // The item chunk holds the inventory the player had.
  replay::ItemBlock items;
  EXPECT_GT(replay::ReadItemBlock(player.ReadChunk(replay::kChunkItems), items), 0);
  EXPECT_EQ(int(items.lists[replay::kInventoryList].size()), inventoryCount);
  // The character chunk holds the account, the base level and the experience (64 bits).
  replay::StateValues values;
  ASSERT_GT(replay::ReadStateBlock(*replay::FindStateLayout(replay::kChunkCharacter),
                                   player.ReadChunk(replay::kChunkCharacter), values), 0);
  EXPECT_EQ(std::tuple(values.U32(1010), int32_t(values.U32(1016)), int64_t(values.U64(1015))), character);
  // The header keeps the cell the player stood on when the recording began.
  EXPECT_EQ(std::pair(int32_t(player.Info().cellX), int32_t(player.Info().cellY)), startCell);
  player.SetState(replay::kPlaying);
  player.StartClock();
  std::vector<uint16_t> ids;
  std::vector<uint8_t> packet;
  uint16_t id = 0;
  int whispers = 0;
  for (int frame = 0; frame < 100000 && player.State() == replay::kPlaying; ++frame) {
    player.TickClock();
    while (player.ReadNextPacket(packet, id)) {
      ids.push_back(id);
      if (id == 0x08AE && packet.size() >= 4 && (packet[2] | packet[3] << 8) == 0x038A) ++whispers;
    }
    std::this_thread::sleep_for(1ms);
    if (player.RecordCounter() >= player.Info().recordCount) break;
  }
  EXPECT_FALSE(player.StoppedOnBadRecord());
  EXPECT_EQ(whispers, 1) << "the whisper's event record";
  std::vector<uint16_t> stream;
  for (uint16_t i : ids)
    if (i == 0x0086 || i == 0x008D || i == 0x009A || i == 0x0091) stream.push_back(i);
  // (The sample world's other player may speak after the map change.)
  ASSERT_GE(stream.size(), 4u);
  EXPECT_EQ(std::vector<uint16_t>(stream.begin(), stream.begin() + 4),
            (std::vector<uint16_t>{0x0086, 0x008D, 0x009A, 0x0091}));
  EXPECT_EQ(int(ids.size()), player.Info().recordCount);
}

// The whole road of a replay in one run: a session against the local server
// (walk, chat, notice, map change) is recorded, the player leaves for the
// login screen's replay list, picks the file there and plays it in a second
// game mode built from the file alone (no server is asked for anything): the
// packets handed to the game mode are those recorded, in their order, through
// the same router; the playback runs at 4x to its end and pauses there with
// the clock at the total, and leaving goes back to the list.
TEST(ClientReplayRecordTest, AFileChosenOnTheLoginListPlaysInASecondGameMode) {
  if (system("python3 -c 'import json' >/dev/null 2>&1") != 0) GTEST_SKIP() << "python3 is not installed";
  ASSERT_FALSE(SampleWorld().empty()) << "the sample world could not be made";
  testsupport::TempDir dir;
  std::filesystem::remove_all(SampleWorld() + "/Replay");
  LocalServerRunSetup run(dir, TIRNAVEL_SAMPLE_SCRIPT);
  ASSERT_TRUE(run.Started()) << "the local server did not start";
  Client client;
  LocalServerRunPerson person(client);
  std::string note, mapRecorded, mapPlayed, nameRecorded, namePlayed;
  std::vector<uint16_t> recorded, played;
  std::vector<std::string> listed;
  int stateAtEnd = 0, stateAfterLeaving = -1, recordsLeft = -1;
  size_t playedFirst = 0;
  int32_t clockWhilePaused = -1;
  int64_t clockAtEnd = -1, totalTime = -2;
  bool routed = false;
  const GameModeContext context = client.GameContext();
  auto* link = dynamic_cast<ReplayLink*>(&context.link);
  auto* handlers = dynamic_cast<ClientMapHandlers*>(&context.packets);
  ASSERT_NE(handlers, nullptr);
  ASSERT_NE(link, nullptr) << "the game mode's link is not the replay link";
  link->SetWatch([&](const ReplayLink::Handed& h) {
    if (h.played)
      played.push_back(h.id);
    else if (h.recorded)
      recorded.push_back(h.id);
  });

  std::thread personThread([&] {
    auto done = [&](const char* text) {
      note = text;
      platform::RequestTermination();
    };
    auto replayState = [&] { return person.OnMain([&] { return link->Replay().Mgr().State(); }).value_or(0); };
    if (const char* failed = person.EnterTheMap()) return done(failed);
    auto onMap = [&] { return person.Game() && person.Game()->World() && person.Game()->World()->player; };
    if (!person.WaitFor([&] { return client.WindowManager().GetWindow(UINewChatWnd::kWindowId) != nullptr; }))
      return done("no chat window");
    person.Frames(10);
    mapRecorded = person.OnMain([&] { return person.Game()->World()->MapName(); }).value_or("");
    nameRecorded = person.OnMain([&] { return client.State().GetCharName(); }).value_or("");
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::StartReplayRecording); });
    if (replayState() != replay::kRecording) return done("the recording did not start");
    if (!person.OnMain([&] { return client.WindowManager().chatInput == 1; }).value_or(false)) person.Press(VK_RETURN);
    person.Type("!replay");
    person.Press(VK_RETURN);
    person.WaitFor([&] { return !onMap(); }, 5s);
    if (!person.WaitFor(onMap)) return done("the map was not entered again");
    person.Frames(10);
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::StopReplayRecording); });

    // Off to the login screen's list of replays.
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::ReplayToLogin); });
    if (!person.WaitFor([&] { return client.WindowManager().GetWindow(WindowId::SelectReplayData) != nullptr; }))
      return done("the replay list did not open");
    listed = person.OnMain([&] {
                     std::vector<std::string> names;
                     for (const auto& e : link->Replay().Files().Entries()) names.push_back(e.name);
                     return names;
                   }).value_or(listed);
    // The first row, then OK.
    person.OnMain([&] {
      UIWindow* list = client.WindowManager().GetWindow(WindowId::SelectReplayData);
      list->SendMsg(nullptr, WindowMsg::SelectRow, 0);
      return list->SendMsg(nullptr, WindowMsg::Command, 179);
    });
    // The second game mode: its world from the file, the chunks applied.
    auto loaded = [&] { return onMap() && link->Replay().Mgr().State() == replay::kPaused; };
    if (!person.WaitFor(loaded)) return done("the replay's game mode did not start");
    person.Frames(5);
    mapPlayed = person.OnMain([&] { return person.Game()->World()->MapName(); }).value_or("");
    namePlayed = person.OnMain([&] { return client.State().GetCharName(); }).value_or("");
    routed = person.OnMain([&] {
                   for (uint16_t id : {0x0086, 0x008D, 0x009A, 0x0091})
                     if (!handlers->Dispatcher().HasHandler(id)) return false;
                   return true;
                 }).value_or(false);
    // Play at 4x: the button's message (276), two steps faster.
    person.OnMain([&] {
      person.Game()->SendMsg(GameModeMsg::FasterReplay);
      person.Game()->SendMsg(GameModeMsg::FasterReplay);
      return person.Game()->SendMsg(GameModeMsg::PlayReplay);
    });
    // Through the map change to the end of the file, where it pauses.
    const bool ended = person.WaitFor([&] {
      return link->Replay().Mgr().State() == replay::kPaused && onMap();
    }, 30s);
    if (!ended) return done("the playback did not reach its end");
    person.Frames(5);
    stateAtEnd = replayState();
    std::tie(clockAtEnd, totalTime, recordsLeft) =
        person.OnMain([&] {
                replay::ReplayMgr& mgr = link->Replay().Mgr();
                return std::tuple{int64_t(mgr.ClockMs()), int64_t(mgr.Info().totalTime),
                                  mgr.Info().recordCount - mgr.RecordCounter()};
              }).value_or(std::tuple{int64_t(-1), int64_t(-2), -1});
    // From the start (278): the login mode opens the file again and a new
    // game mode plays it once more, the same packets in the same order; a
    // pause (277) holds the clock until play (276) goes on.
    playedFirst = person.OnMain([&] { return played.size(); }).value_or(0);
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::LeaveReplay); });
    if (!person.WaitFor([&] { return !onMap(); }, 5s)) return done("from the start did not leave the game mode");
    auto reloaded = [&] {
      return onMap() && link->Replay().Mgr().State() == replay::kPaused && !link->Replay().GameChunksPending();
    };
    if (!person.WaitFor(reloaded)) return done("from the start did not load the replay again");
    person.OnMain([&] {
      person.Game()->SendMsg(GameModeMsg::PlayReplay);
      return person.Game()->SendMsg(GameModeMsg::PauseReplay);
    });
    const int32_t held = person.OnMain([&] { return link->Replay().Mgr().ClockMs(); }).value_or(-1);
    std::this_thread::sleep_for(300ms);
    person.Frames(5);
    clockWhilePaused = person.OnMain([&] { return link->Replay().Mgr().ClockMs(); }).value_or(-1) - held;
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::PlayReplay); });
    if (!person.WaitFor([&] { return link->Replay().Mgr().State() == replay::kPaused && onMap(); }, 30s))
      return done("the second playback did not reach its end");
    // Leaving goes back to the list.
    person.OnMain([&] { return person.Game()->SendMsg(GameModeMsg::ReplayToLogin); });
    if (!person.WaitFor([&] { return client.WindowManager().GetWindow(WindowId::SelectReplayData) != nullptr; }))
      return done("leaving did not go back to the list");
    stateAfterLeaving = int(person.OnMain([&] { return link->Replay().Mgr().State(); }).value_or(0));
    done("");
  });

  const int code = localrun::RunUntilThePersonEnds(client, personThread);
  std::filesystem::remove_all(SampleWorld() + "/Replay");

  EXPECT_EQ(code, 0);
  ASSERT_EQ(note, "");
  EXPECT_TRUE(routed);
  EXPECT_EQ(mapPlayed, mapRecorded);
  EXPECT_EQ(namePlayed, nameRecorded);
  // Every packet the recording kept came back, in order, after the ones the
  // recording wrote at its start (the kept map packets, the rebuilt skill
  // lists and the status-673 notice) and the windows' events.
  // Played again from the start: the same ids once more.
  ASSERT_LE(playedFirst, played.size());
  EXPECT_EQ(std::vector<uint16_t>(played.begin() + ptrdiff_t(playedFirst), played.end()),
            std::vector<uint16_t>(played.begin(), played.begin() + ptrdiff_t(playedFirst)));
  EXPECT_EQ(clockWhilePaused, 0);
  played.resize(playedFirst);
  std::vector<uint16_t> playedPackets;
  for (uint16_t id : played)
    if (id != 0x08AE) playedPackets.push_back(id);
  ASSERT_GE(playedPackets.size(), recorded.size());
  EXPECT_EQ(std::vector<uint16_t>(playedPackets.end() - ptrdiff_t(recorded.size()), playedPackets.end()), recorded);
  for (size_t i = 0; i + recorded.size() < playedPackets.size(); ++i)
    EXPECT_TRUE(playedPackets[i] == 0x099B || playedPackets[i] == 0x01D6 || playedPackets[i] == 0x010F ||
                playedPackets[i] == 0x0235 || playedPackets[i] == 0x029D || playedPackets[i] == 0x0983)
        << PacketIdText(playedPackets[i]);
  for (uint16_t id : {0x0086, 0x008D, 0x009A, 0x0091})
    EXPECT_NE(std::find(recorded.begin(), recorded.end(), id), recorded.end()) << PacketIdText(id);
  EXPECT_EQ(listed, std::vector<std::string>{"TirnavelReplay_0001.trf"});
  EXPECT_EQ(stateAtEnd, replay::kPaused);
  EXPECT_EQ(clockAtEnd, totalTime);
  EXPECT_EQ(recordsLeft, 0);
  EXPECT_EQ(stateAfterLeaving, replay::kIdle);
}

namespace {

// 0x0983: a status on an account for a total and a remaining time.
std::vector<uint8_t> TimedStatus(uint16_t status, uint32_t account, uint32_t total, uint32_t remaining) {
  std::vector<uint8_t> p(29, 0);
  auto at = [&p](size_t offset, uint32_t value, int width) {
    for (int i = 0; i < width; ++i) p[offset + size_t(i)] = uint8_t(i < 8 ? value >> (8 * i) : 0);
  };
  at(0, 0x0983, 2);
  at(2, status, 2);
  at(4, account, 4);
  at(8, 1, 1);
  at(9, total, 4);
  at(13, remaining, 4);
  return p;
}

class ClientReplayChunksTest : public roottest::FieldClientTest {};

}  // namespace

// A recording on the field map: chunk 18 holds the player's timed statuses
// (the time left, or 999999 for one without end) and gives them back on the
// replay's clock with their countdowns; chunk 22 holds the player's guild
// emblem file, the guild and its version; the chat room made while
// recording is an event record of its settings and title (never its
// password: the file goes from player to player).
TEST_F(ClientReplayChunksTest, TheGameModesChunksAndTheChatRoomEventOfARecording) {
  constexpr uint32_t kSelf = 2000001;
  constexpr int32_t kGuild = 7, kVersion = 3;
  client.State().Character().accountId = kSelf;
  client.State().Login().worldName = "Tirnavel";
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  ASSERT_NE(game->World()->player, nullptr);
  // Two statuses: 8 for 90 s of its 120 s, 12 without end.
  Deliver(TimedStatus(8, kSelf, 120000, 90000));
  Deliver(TimedStatus(12, kSelf, 0, 9999));
  // The player's guild and its emblem in the cache.
  client.State().Emblems().SetEmblemVersion(kGuild, kVersion);
  const std::string emblem = state::GuildEmblemCache::FileName("Tirnavel", kGuild, kVersion);
  dir_.WriteFile("_tmpEmblem/" + emblem, "emblem bytes");
  platform::ForgetMissingFiles();  // the file is new to the run
  game->World()->player->SetGuildInfo(kGuild, kVersion);
  clock_.Advance(30000);  // half a minute later the recording starts: 60 s are left

  game->SendMsg(GameModeMsg::StartReplayRecording, 0, 0, 0, 0);
  ASSERT_EQ(game->Play().ReplayState(), replay::kRecording);
  ui::ChatRoomInfo room;
  room.title = "Potions";
  room.password = "secret";
  room.publicFlag = 1;
  room.memberLimit = 20;
  game->SendMsg(GameModeMsg::MakeChatRoom, reinterpret_cast<intptr_t>(&room), 0, 0, 0);
  clock_.Advance(1000);
  game->SendMsg(GameModeMsg::StopReplayRecording, 0, 0, 0, 0);
  // The file the recording wrote (its folder is the run's).
  const std::string file = client.Replay().Files().Path();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;

  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr player(lengths);
  ASSERT_TRUE(player.OpenForReading(file));
  std::filesystem::remove(file);
  // Chunk 18: {id, time left or 999999, value, total, remaining}.
  const std::vector<uint8_t> cooldowns = player.ReadChunk(18);
  std::vector<gamereplay::CooldownRecord> records;
  ASSERT_TRUE(gamereplay::WalkChunk(cooldowns, gamereplay::kCooldownsChunk, [&](uint16_t tag, std::span<const uint8_t> b) {
    if (tag != 19011 || b.size() != 20) return;
    gamereplay::CooldownRecord r;
    auto u32 = [&b](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
    r.id = u32(0);
    for (size_t i = 0; i < 4; ++i) r.values[i] = int32_t(u32(4 + 4 * i));
    records.push_back(r);
  }));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].id, 8u);
  EXPECT_EQ(records[0].values[0], 60000);
  EXPECT_EQ(records[0].values[2], 120000);
  EXPECT_EQ(records[0].values[3], 90000);
  EXPECT_EQ(records[1].id, 12u);
  EXPECT_EQ(records[1].values[0], 999999);

  // Chunk 22: the emblem file by name and bytes, the guild, its version.
  std::string emblemName, emblemBytes;
  int32_t guild = -1, version = -1;
  ASSERT_TRUE(gamereplay::WalkChunk(player.ReadChunk(22), gamereplay::kCachesChunk, [&](uint16_t tag, std::span<const uint8_t> b) {
    auto u32 = [&b](size_t at) { return uint32_t(b[at] | b[at + 1] << 8 | b[at + 2] << 16 | uint32_t(b[at + 3]) << 24); };
    if (tag == 13002 && b.size() >= 4 && u32(0) <= b.size() - 4) {
      emblemName.assign(b.begin() + 4, b.begin() + 4 + u32(0));
      emblemBytes.assign(b.begin() + 4 + u32(0), b.end());
    }
    if (tag == 13004 && b.size() == 4) guild = int32_t(u32(0));
    if (tag == 13005 && b.size() == 4) version = int32_t(u32(0));
  }));
  EXPECT_EQ(emblemName, emblem);
  EXPECT_EQ(emblemBytes, "emblem bytes");
  EXPECT_EQ(guild, kGuild);
  EXPECT_EQ(version, kVersion);

  // The chat room's event record among the recorded packets.
  player.SetState(replay::kPlaying);
  player.StartClock();
  std::vector<uint8_t> packet, roomRecord;
  uint16_t id = 0;
  for (int frame = 0; frame < 1000 && player.RecordCounter() < player.Info().recordCount; ++frame) {
    clock_.Advance(16);
    player.TickClock();
    while (player.ReadNextPacket(packet, id))
      if (id == 0x08AE && packet.size() >= 4 && (packet[2] | packet[3] << 8) == 0x0388) roomRecord = packet;
  }
  const std::string title = "Potions";
  std::vector<uint8_t> expected = {0xAE, 0x08, 0x88, 0x03, uint8_t(30 + title.size()), 0};
  for (const uint32_t v : {uint32_t(title.size()), 0u, 1u, 0u, 20u, 0u})
    for (int i = 0; i < 4; ++i) expected.push_back(uint8_t(v >> (8 * i)));
  expected.insert(expected.end(), title.begin(), title.end());
  EXPECT_EQ(roomRecord, expected);
  player.SetState(replay::kIdle);

  // Played back, the statuses come again on the replay's clock, which starts
  // at 0: 8 ends at 60 s with its countdown started 90 s before, 12 never.
  client.State().StatusIcons().Clear();
  game->ReadReplayChunk(18, cooldowns);
  const StatusIconList& icons = client.State().StatusIcons();
  ASSERT_EQ(icons.Icons().size(), 2u);
  EXPECT_EQ(icons.Icons()[0].status, 8);
  EXPECT_FALSE(icons.Icons()[0].endless);
  EXPECT_EQ(icons.Icons()[0].endTime, 60000u);
  EXPECT_EQ(icons.Icons()[1].status, 12);
  EXPECT_TRUE(icons.Icons()[1].endless);
  EXPECT_NE(client.State().StatusIcons().Countdown(8), nullptr);
  EXPECT_EQ(client.State().StatusIcons().Countdown(12), nullptr);
  mode->OnExit();
}

namespace {

// A packet of little-endian fields, each a width and a value.
std::vector<uint8_t> Fields(uint16_t id, std::initializer_list<std::pair<int, int64_t>> fields) {
  std::vector<uint8_t> p = {uint8_t(id), uint8_t(id >> 8)};
  for (const auto& [width, value] : fields)
    for (int i = 0; i < width; ++i) p.push_back(uint8_t(uint64_t(value) >> (8 * i)));
  return p;
}

}  // namespace

// A recording's state chunks hold what the packets gave while playing, not
// the character record of the game's entry: the shield and body style of the
// look packets, the three state words of 0x0229, the invitation refusal of
// 0x02C9 and the own unit's id and gauge of 0x081D; a replay loaded into
// another session gives each back.
TEST_F(ClientReplayChunksTest, TheStateChunksCarryWhatThePacketsKept) {
  constexpr uint32_t kSelf = 2000001, kUnit = 110000;
  CClientState& state = client.State();
  state.Character().accountId = kSelf;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  Deliver(Fields(0x00C3, {{4, kSelf}, {1, 8}, {1, 201}}));            // look 8: the shield
  Deliver(Fields(0x01D7, {{4, kSelf}, {1, 13}, {4, 3}, {4, 0}}));    // look 13: the body style
  Deliver(Fields(0x0229, {{4, kSelf}, {2, 0}, {2, 0x20}, {4, 0x08}, {1, 0}}));
  Deliver(Fields(0x02C9, {{1, 1}}));
  // 0x081D: HP, SP, maximum HP, maximum SP.
  Deliver(Fields(0x081D, {{4, kUnit}, {4, 400}, {4, 300}, {4, 500}, {4, 200}}));

  game->SendMsg(GameModeMsg::StartReplayRecording, 0, 0, 0, 0);
  ASSERT_EQ(game->Play().ReplayState(), replay::kRecording);
  clock_.Advance(1000);
  game->SendMsg(GameModeMsg::StopReplayRecording, 0, 0, 0, 0);
  const std::string file = client.Replay().Files().Path();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;

  const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  replay::ReplayMgr player(lengths);
  ASSERT_TRUE(player.OpenForReading(file));
  auto chunkValues = [&player](int chunk) {
    replay::StateValues values;
    EXPECT_GE(replay::ReadStateBlock(*replay::FindStateLayout(chunk), player.ReadChunk(chunk), values), 0) << chunk;
    return values;
  };
  const replay::StateValues character = chunkValues(replay::kChunkCharacter);
  const replay::StateValues companions = chunkValues(replay::kChunkCompanions);
  replay::PartyBlock party;
  ASSERT_GE(replay::ReadPartyBlock(player.ReadChunk(replay::kChunkParty), party), 0);
  const struct {
    const char* what;
    const replay::StateValues& chunk;
    uint16_t tag;
    uint32_t value;
  } written[] = {
      {"shield", character, 1062, 201},     {"body style", character, 1100, 3},
      {"body state", character, 1068, 0},    {"health state", character, 1069, 0x20},
      {"option bits", character, 1070, 0x08}, {"own unit", companions, 5401, kUnit},
      {"its HP", companions, 5402, 400},     {"its maximum HP", companions, 5403, 500},
      {"its SP", companions, 5404, 300},     {"its maximum SP", companions, 5405, 200},
  };
  for (const auto& w : written) {
    EXPECT_TRUE(w.chunk.Has(w.tag)) << w.what;
    EXPECT_EQ(w.chunk.U32(w.tag), w.value) << w.what;
  }
  EXPECT_EQ(party.value4010, 1) << "invitations refused";

  // The replay loaded over a state whose values have moved on.
  state.Character().shield = 0;
  state.Character().bodyStyle = 0;
  state.Actors().healthState = 0;
  state.Character().effectState = 0;
  state.Party().refuseInvitations = false;
  state.Companions().ids[0] = 0;
  std::fill(std::begin(state.Companions().ownUnitGauge), std::end(state.Companions().ownUnitGauge), 0);
  ClientReplay reader;
  reader.SetSources({[&state] { return &state; }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  const std::string name = file.substr(file.find_last_of("/\\") + 1);
  const std::vector<std::string> names = reader.ScanFiles();
  const auto it = std::find(names.begin(), names.end(), name);
  ASSERT_NE(it, names.end()) << name;
  ASSERT_TRUE(reader.Files().Select(int(it - names.begin())));
  ASSERT_TRUE(reader.OpenSelected());
  reader.RestoreLoadedState();
  reader.ApplyStateChunks(nullptr);
  EXPECT_EQ(state.Character().shield, 201);
  EXPECT_EQ(state.Character().bodyStyle, 3);
  EXPECT_EQ(state.Actors().healthState, 0x20);
  EXPECT_EQ(state.Character().effectState, 0x08u);
  EXPECT_TRUE(state.Party().refuseInvitations);
  EXPECT_EQ(state.Companions().ids[0], int32_t(kUnit));
  EXPECT_EQ(std::vector<int32_t>(std::begin(state.Companions().ownUnitGauge), std::end(state.Companions().ownUnitGauge)),
            (std::vector<int32_t>{400, 500, 300, 200}));
  reader.StopRecording();
  std::filesystem::remove(file);
  mode->OnExit();
}

// Played back, the own unit comes from the file before any 0x081D: a gauge
// value of 0x081E lands on it at once. The party's further value and the
// messenger's text go into the file as they stand and come back from it.
TEST_F(ClientReplayChunksTest, APlaybackKeepsTheCompanionAndThePartysValuesOfTheFile) {
  constexpr uint32_t kSelf = 2000001, kUnit = 110000;
  CClientState& state = client.State();
  state.Character().accountId = kSelf;
  roottest::WriteFieldMap(dir_);
  std::unique_ptr<CMode> mode = roottest::EnterFieldMap(client);
  auto* game = dynamic_cast<CGameMode*>(mode.get());
  ASSERT_NE(game, nullptr);
  // What the recorded session held: the own unit (HP, maximum HP, SP,
  // maximum SP) and the party's kept value and text.
  state.Companions().ids[0] = int32_t(kUnit);
  const int32_t recorded[4] = {400, 500, 300, 200};
  std::copy(std::begin(recorded), std::end(recorded), state.Companions().ownUnitGauge);
  state.Party().dataValue = 77;
  state.Party().messengerText = "Tirnavel friends";

  game->SendMsg(GameModeMsg::StartReplayRecording, 0, 0, 0, 0);
  ASSERT_EQ(game->Play().ReplayState(), replay::kRecording);
  clock_.Advance(1000);
  game->SendMsg(GameModeMsg::StopReplayRecording, 0, 0, 0, 0);
  const std::string file = client.Replay().Files().Path();
  ASSERT_TRUE(std::filesystem::exists(file)) << file;
  {
    const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
    replay::ReplayMgr player(lengths);
    ASSERT_TRUE(player.OpenForReading(file));
    replay::PartyBlock party;
    ASSERT_GE(replay::ReadPartyBlock(player.ReadChunk(replay::kChunkParty), party), 0);
    EXPECT_EQ(party.value4011, 77);
    EXPECT_EQ(party.text4014, "Tirnavel friends");
  }

  // Another session's values, then the file loaded over them.
  state.Companions().ids[0] = 0;
  std::fill(std::begin(state.Companions().ownUnitGauge), std::end(state.Companions().ownUnitGauge), 0);
  state.Party().dataValue = 0;
  state.Party().messengerText.clear();
  ClientReplay reader;
  reader.SetSources({[&state] { return &state; }, [] { return nullptr; }, [] { return nullptr; }, [] { return 0; }});
  const std::string name = file.substr(file.find_last_of("/\\") + 1);
  const std::vector<std::string> names = reader.ScanFiles();
  const auto it = std::find(names.begin(), names.end(), name);
  ASSERT_NE(it, names.end()) << name;
  ASSERT_TRUE(reader.Files().Select(int(it - names.begin())));
  ASSERT_TRUE(reader.OpenSelected());
  reader.RestoreLoadedState();
  reader.ApplyStateChunks(nullptr);
  EXPECT_EQ(state.Party().dataValue, 77);
  EXPECT_EQ(state.Party().messengerText, "Tirnavel friends");
  ASSERT_EQ(state.Companions().ids[0], int32_t(kUnit));

  // The recorded 0x081E values: kind 5 HP, 6 maximum HP, 7 SP, 8 maximum SP;
  // another kind stores nothing.
  const struct {
    uint16_t kind;
    int32_t value;
    std::vector<int32_t> gauge;
  } values[] = {
      {7, 250, {400, 500, 250, 200}},
      {5, 380, {380, 500, 250, 200}},
      {8, 210, {380, 500, 250, 210}},
      {6, 520, {380, 520, 250, 210}},
      {9, 1, {380, 520, 250, 210}},
  };
  for (const auto& v : values) {
    Deliver(Fields(0x081E, {{2, v.kind}, {4, v.value}}));
    EXPECT_EQ(std::vector<int32_t>(std::begin(state.Companions().ownUnitGauge), std::end(state.Companions().ownUnitGauge)),
              v.gauge)
        << "kind " << v.kind;
  }
  reader.StopRecording();
  std::filesystem::remove(file);
  mode->OnExit();
}
