#pragma once
// Where each numbered message of the game mode is handled: the base mode,
// nowhere (answers 0), or one of the message groups, each in a file of its
// own (chat, items, shops, skills, social, the rest).
enum class GameMsgGroup { kBase, kNone, kChat, kItem, kShop, kSkill, kSocial, kOther };

// The group of a message number; numbers outside 1..329 go to the base mode.
GameMsgGroup GameMsgGroupOf(int message);
