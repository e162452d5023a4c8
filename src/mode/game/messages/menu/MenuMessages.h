#pragma once
// The game mode's messages of its own pop-up menus: the actor menu's choice
// and the whisper window's name menu.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMenuMessages(GameMsgKit& kit);
