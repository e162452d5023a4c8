#pragma once
// The game mode's messages of the play session: the lost connection, the way
// back to the login, quitting, restarting and rising where the player fell,
// the map's name and the server's counts of users and of the account's time.
#include "mode/game/messages/GameMsgKit.h"

void RegisterSessionMessages(GameMsgKit& kit);
