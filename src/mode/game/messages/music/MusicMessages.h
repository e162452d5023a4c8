#pragma once
// The game mode's messages of the background music: switching it on or off,
// and the music of a map.
#include "mode/game/messages/GameMsgKit.h"

void RegisterMusicMessages(GameMsgKit& kit);
