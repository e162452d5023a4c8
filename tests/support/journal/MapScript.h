#pragma once
// Packet scripts of the map server: a text of facts about the client (who the
// player is, which windows are open, who is in sight, message texts) and of
// received packets in hexadecimal, played through the real dispatcher with the
// recording ports of MapJournal. The mapscript tool and the tests use it.
//
// One directive per line; '#' starts a comment; texts may be quoted ("...",
// with \" \\ and \xNN escapes):
//   set account N | set char NAME | set map NAME | set language N | set service N
//   set chatlog on | set hidden 0|1 | set suppressed | set autoreply TEXT
//   set whisper TARGET TEXT | set silent N | set job N | set state3 | set pet
//   set shop-owner N | set target N | set failnotices
//   friend NAME | guild NAME | lookalike-friend NAME | lookalike-guild NAME
//   blocked NAME | whisper-window NAME | admin N | highlight N
//   window ID | actor ID [JOB] [OPTION] | item ID | unit ID [JOB] | party ID NAME | msg N TEXT
//   pet-talk PETJOB TEXT   the pet talk table's line for a pet
//   monster-talk JOB TEXT  the attack line of a monster job
//   recv HEX...   received bytes (spaces between bytes are free)
//   poll          the game mode's poll: every whole packet received is dispatched
// The end of the script polls once more.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MapJournal;
class MapPacketDispatcher;

struct MapScript {
  // The bytes received before each poll.
  std::vector<std::vector<uint8_t>> polls;
  // Every received byte in order.
  std::vector<uint8_t> AllBytes() const;
};

// Applies the facts to the journal and gathers the received bytes; false
// with an error naming the line for a directive it does not know.
bool LoadMapScript(std::string_view text, MapJournal& journal, MapScript& script, std::string& error);
// Delivers the bytes of each poll and dispatches them.
void PlayMapScript(const MapScript& script, MapJournal& journal, MapPacketDispatcher& dispatcher);
// Delivers all bytes in pieces of the given size, dispatching after each piece.
void PlayMapScriptInPieces(const MapScript& script, MapJournal& journal, MapPacketDispatcher& dispatcher,
                           size_t piece);
