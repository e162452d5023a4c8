#pragma once
// The requests of the play session: entering the map server, the map loaded,
// the clock, the keep-alive, the answers the client gives at once to the
// server's own questions, restarting, quitting, rising where the player fell,
// and the server's counts of users and of the account's time.
#include <cstdint>
#include <span>

#include "requests/RequestChecks.h"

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

// 0x0436: enters the map server with the keys the character server gave.
Packet RequestMapLogin(uint32_t accountId, uint32_t charId, uint32_t loginKey, uint32_t clientTime, uint8_t sex);
// 0x007D: tells the map server that the map is loaded.
Packet RequestMapLoaded();
// 0x0360: the client's clock, for the server's time sync.
Packet RequestTimeSync(uint32_t tick);
// 0x0B1C: keeps a quiet connection alive.
Packet RequestKeepAlive();
// 0x0447: the map's property flags (0x099B) were taken.
Packet RequestMapPropertiesTaken();
// 0x0A2A: answers the server's echo (0x0A29) with its value.
Packet RequestEchoAnswer(uint32_t value);
// The bare answers: a map-server packet of 0x085A..0x0883 or 0x0917..0x0940
// is answered at once with the id 0x2A above it, alone.
template <uint16_t Id>
Packet RequestBareAnswer() {
  return PacketBuilder(Id).Fixed();
}
// The bare answer to a received id; empty when the id is not answered so.
Packet RequestBareAnswerTo(uint16_t receivedId);
std::span<const RequestEntry> BareAnswerRequestList();

std::span<const RequestEntry> SessionRequestList();

}  // namespace requests
