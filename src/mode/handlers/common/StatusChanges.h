#pragma once
// The one routine that hands a status change to its actor, keeps the
// player's status icons and countdowns and writes the chat lines of the
// player's and the party members' statuses (the status packets and the
// player's own body-state packet reach it).
#include <cstdint>

class ActorsPort;
class EffectsPort;
class PartyPort;
class SessionPort;
class StatusPort;
class TextsPort;
class WindowsPort;

// One status change as the status packets carry it.
struct StatusChange {
  uint32_t id = 0;
  bool on = false;
  int32_t status = 0;
  int32_t remaining = 0;  // ms; kStatusNoEnd: the status has no end
  int32_t value1 = 0, value2 = 0, value3 = 0;
  uint8_t variant = 0;  // 1 for the packets without an on/off field
  int32_t total = 0;
};

struct StatusChangePorts {
  WindowsPort& windows;
  TextsPort& texts;
  SessionPort& session;
  ActorsPort& actors;
  StatusPort& status;
  PartyPort& party;
  EffectsPort& effects;
};

void ApplyStatusChange(StatusChangePorts& c, const StatusChange& change);
// The player's body state and health bits as status changes.
void ApplyStateFlags(StatusChangePorts& c, int32_t bodyState, int32_t healthBits);
// The short status notice (0x0196): no durations or values, its own rows;
// its icons have no end.
void ApplyStatusIcon(StatusChangePorts& c, uint32_t id, int32_t status, bool on);
