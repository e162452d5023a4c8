#pragma once
// What a group of the game mode's messages gets when it registers: the
// router, the mode (its own state records and operations), the ports the mode
// was made with, and the store that keeps the group's context.
//
//   void RegisterItemMessages(GameMsgKit& kit) {
//     auto& c = kit.store.Make(ItemMsgContext{kit.mode, kit.mode.Requests(), kit.game.ui, kit.game.texts});
//     kit.router.Group("items", c).On<&OnDropItem>(GameModeMsg::DropItem);
//   }
#include <span>

#include "mode/game/messages/GameMsgRouter.h"
#include "mode/handlers/common/MapGroupKit.h"

class CGameMode;
struct GameModeContext;

struct GameMsgKit {
  GameMsgRouter& router;
  CGameMode& mode;
  const GameModeContext& game;
  MapGroupStore& store;
};

// One row of the game mode's message groups.
struct GameMsgGroupRow {
  void (*registerGroup)(GameMsgKit& kit);
};

// Every group, in the order they register (GameMsgGroups.cpp).
std::span<const GameMsgGroupRow> GameMsgGroups();
