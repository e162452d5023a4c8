#pragma once
// The quest-info scripts on the main script bridge: loaded once at start-up
// (they define the recommended quests and answer for the ongoing ones), then
// asked for the texts, lines and rewards of every quest the map server adds.
#include <cstdint>

#include "state/quests/QuestBook.h"

namespace script {
class CLuaBridge;
}

namespace state {

// Registers the quest functions on the bridge, runs the quest-info files and
// the saved lists, then lets the scripts define the recommended quests. A
// broken file is reported by the bridge (one box naming the file); the book
// keeps what the scripts defined.
void LoadQuestScripts(script::CLuaBridge& bridge, QuestBook& book);

// Completes a record from the scripts (title, icon, summary, NPC, navigation,
// reward texts; then its description lines and reward items) and stores it in
// the book. Without a bridge, or when the scripts do not know the quest, the
// record is stored as it came.
void LoadOngoingQuest(script::CLuaBridge* bridge, QuestBook& book, uint32_t quest, QuestInfo info);

}  // namespace state
