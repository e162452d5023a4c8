#pragma once
// The requests of the play session: restarting, quitting, rising where the
// player fell, and the server's counts of users and of the account's time.
#include <cstdint>
#include <span>

#include "mode/requests/RequestChecks.h"

namespace requests {

// 0x00B2: restarts (0 at the save point, 1 back to the character choice).
Packet RequestRestart(uint8_t kind);
// 0x018A: quits the game.
Packet RequestQuit();
// 0x0292: rises where the player fell.
Packet RequestRiseHere();
// 0x00C1: the number of players online ("/who").
Packet RequestUserCount();
// 0x01C0: the account's billing information.
Packet RequestBillingInfo();

std::span<const RequestEntry> SessionRequestList();

}  // namespace requests
