#pragma once
// The ongoing quests in a replay: a typed block list (start 3500, the target
// name width 3502, the snapshot 3510, end 3501), each record a 16-bit tag, a
// 32-bit length and its bytes. The snapshot is the quest count, then per
// quest a 24-byte block (id, state, hunting count, deadline) followed by its
// hunting targets (71 bytes with 51-byte names, or 44 with 24-byte names in
// replays that carry no width record).
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "state/quests/QuestBook.h"

namespace state {

inline constexpr uint16_t kQuestReplayBegin = 3500, kQuestReplayEnd = 3501, kQuestReplayWidth = 3502,
                          kQuestReplaySnapshot = 3510;

// The snapshot of the book's ongoing quests in ascending id order.
std::vector<uint8_t> WriteQuestSnapshot(const QuestBook& book);
// The whole chunk: start, width 51, snapshot, end.
std::vector<uint8_t> WriteQuestReplayChunk(const QuestBook& book);

// Reads a snapshot: a quest already in the book only takes its state; a new
// one is built and handed to load. Counts and entries are bounded by the
// bytes; false when the snapshot ends inside a quest (the quests before it
// are kept).
using QuestLoader = std::function<void(uint32_t quest, const QuestInfo& info)>;
bool ReadQuestSnapshot(std::span<const uint8_t> bytes, int nameWidth, QuestBook& book, const QuestLoader& load);

// Plays a chunk back: the ongoing quests are cleared, the width starts at 24,
// and the records are walked up to the end record; the walk stops at the
// first record that would run past the bytes. False when the first record is
// not the start.
bool ReadQuestReplayChunk(std::span<const uint8_t> bytes, QuestBook& book, const QuestLoader& load);

}  // namespace state
