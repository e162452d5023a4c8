#pragma once
// The client-state chunks of a replay that the game mode's init gives back
// (status 4, companions 9, memorial dungeon 10, entry queue 12, shortcuts 13),
// read from and written into the running client's state, and the packets a
// recording rebuilds from that state (the three skill lists and the status-673
// notice). Values the client keeps nowhere are written as zeros of their width.
#include <cstdint>
#include <span>
#include <vector>

class CClientState;
class CEntryQueueMgr;
class CGameActor;
class UIWindowMgr;

namespace clientreplay {

std::vector<uint8_t> WriteStatusChunk(CClientState& state);
// The player's mount value goes to the player actor (messages 105 / 106); the
// windows refresh once at the end.
void ApplyStatusChunk(CClientState& state, std::span<const uint8_t> bytes, CGameActor* player);

std::vector<uint8_t> WriteCompanionChunk(CClientState& state);
void ApplyCompanionChunk(CClientState& state, std::span<const uint8_t> bytes);

std::vector<uint8_t> WriteDungeonChunk(CClientState& state, const UIWindowMgr* windows);
// Opens the memorial dungeon window (137) when the chunk says it was shown.
void ApplyDungeonChunk(CClientState& state, std::span<const uint8_t> bytes, UIWindowMgr* windows);

// Only what is set: the chosen entry, the flag, the texts that are not empty,
// the stand-by window's values while it exists.
std::vector<uint8_t> WriteEntryQueueChunk(const CEntryQueueMgr* queues, UIWindowMgr* windows);
void ApplyEntryQueueChunk(std::span<const uint8_t> bytes, CEntryQueueMgr* queues, UIWindowMgr* windows);

std::vector<uint8_t> WriteShortcutChunk(CClientState& state);
// Clears the first bar (and then its extra bytes) before it copies them.
void ApplyShortcutChunk(CClientState& state, std::span<const uint8_t> bytes);

// 0x010F, 0x0235 and 0x029D from the three skill lists, then 0x0983 for
// status 673 when its value is not 0.
std::vector<std::vector<uint8_t>> RebuiltPackets(CClientState& state);

}  // namespace clientreplay
