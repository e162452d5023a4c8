// Replay files: the header, the chunk table, the info chunk, every chunk's
// block reader (the quest chunk's too), the client state's chunks applied to a
// client state, and the packet records played to the end.

#include <cstdio>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "client/replay/ClientReplayBlocks.h"
#include "contents/entryqueue/EntryQueueMgr.h"
#include "network/PacketLengthTable.h"
#include "platform/Clock.h"
#include "replay/NaviReplayBlock.h"
#include "replay/ReplayMgr.h"
#include "replay/StateBlocks.h"
#include "state/ClientState.h"
#include "state/quests/QuestReplay.h"
#include "fakes/state/FakeClientState.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietBoxes();
  // The table and the path are made on the first input and used again by the later ones.
  static const PacketLengthTable lengths = PacketLengthTable::BuiltIn();
  // A folder of its own that goes with the process.
  static const std::string path = fuzz::ProcessFolder("tirnavel-fuzz-replay") + "/input.trf";
  // OpenForReading takes a path, so the input goes through a real file. Mode "wb" empties it
  // first, so a short input keeps no tail of a longer one before it.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, f);
    std::fclose(f);
  } else {
    return 0;
  }
  // Declared before the manager, so the fake clock is still in place when the manager is
  // destroyed.
  platform::FakeClock clock;
  platform::ScopedClock scoped(&clock);
  replay::ReplayMgr mgr(lengths);
  if (!mgr.OpenForReading(path)) return 0;
  // Each id is read, but only those with a state layout are parsed here; the party, item,
  // navigation and quest chunks also go to readers of their own below.
  for (int id = 1; id <= replay::kChunkLast; ++id) {
    const std::vector<uint8_t> chunk = mgr.ReadChunk(id);
    if (const replay::StateBlockLayout* layout = replay::FindStateLayout(id)) {
      replay::StateValues values;
      replay::ReadStateBlock(*layout, chunk, values);
    }
  }
  replay::PartyBlock party;
  replay::ReadPartyBlock(mgr.ReadChunk(replay::kChunkParty), party);
  replay::ItemBlock items;
  replay::ReadItemBlock(mgr.ReadChunk(replay::kChunkItems), items);
  replay::NaviReplayBlock navi;
  replay::ReadNaviReplayBlock(mgr.ReadChunk(replay::kChunkNavigation), navi);
  state::QuestBook quests;
  state::ReadQuestReplayChunk(mgr.ReadChunk(replay::kChunkQuest), quests,
                              [&](uint32_t id, const state::QuestInfo& info) { quests.Store(id, info); });
  {
    // The chunks are applied in turn to one state, so a later one meets what the earlier ones
    // left. The block ends the state and the queues before playback.
    FakeClientState state;
    CEntryQueueMgr queues;
    clientreplay::ApplyStatusChunk(state, mgr.ReadChunk(replay::kChunkStatus), nullptr);
    clientreplay::ApplyCompanionChunk(state, mgr.ReadChunk(replay::kChunkCompanions));
    clientreplay::ApplyDungeonChunk(state, mgr.ReadChunk(replay::kChunkDungeon), nullptr);
    clientreplay::ApplyEntryQueueChunk(mgr.ReadChunk(replay::kChunkEntryQueue), &queues, nullptr);
    clientreplay::ApplyShortcutChunk(state, mgr.ReadChunk(replay::kChunkShortcuts));
  }
  mgr.SetState(replay::kPlaying);
  mgr.StartClock();
  // The clock jumps by 2147483647, the largest signed 32-bit value, between StartClock and
  // TickClock, so a single tick meets the whole jump.
  clock.Advance(0x7FFFFFFF);
  mgr.TickClock();
  // Set again so that the record loop starts in the playing state whatever the tick did to it.
  mgr.SetState(replay::kPlaying);
  std::vector<uint8_t> packet;
  uint16_t id = 0;
  // The body is empty because the read itself is the work; the loop ends at the first read that
  // returns false.
  while (mgr.ReadNextPacket(packet, id)) {
  }
  return 0;
}
