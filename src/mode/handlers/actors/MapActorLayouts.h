#pragma once
// Where each field of an appear, stand or walk packet version lies (offsets
// from the packet's start; -1 when the version does not carry the field).
// Unmarked 16-bit fields are signed; the wide flags pick 32-bit forms.
#include <cstdint>

#include "mode/handlers/actors/MapActorRecords.h"

struct SightLayout {
  uint16_t id = 0;
  SightKind kind = SightKind::Stand;
  SightFamily family = SightFamily::Oldest;
  int16_t fixed = 0;   // the fixed part; a name follows it in named versions
  bool named = false;
  int16_t objectType = -1;  // u8
  int16_t gid = -1;         // u32
  int16_t characterId = -1; // i32
  int16_t speed = -1;
  int16_t bodyState = -1;
  int16_t healthState = -1;
  int16_t option = -1;
  bool optionWide = false;  // u32, else i16
  int16_t job = -1;
  int16_t head = -1;
  int16_t weapon = -1;
  bool weaponWide = false;  // u32, else i16 sign-extended over both weapon values
  int16_t weapon2 = -1;     // u32
  int16_t headgear1 = -1;
  int16_t moveStart = -1;   // u32
  int16_t shield = -1;
  int16_t headgear2 = -1;
  int16_t headgear3 = -1;
  int16_t headPalette = -1;
  int16_t bodyPalette = -1;
  int16_t headExtra = -1;
  int16_t lookExtra = -1;
  int16_t guildId = -1;     // u32
  int16_t emblem = -1;
  int16_t extraState = -1;
  int16_t effectState = -1;
  bool effectWide = false;  // u32, else i16
  int16_t modeFlag = -1;    // u8
  int16_t sex = -1;         // u8
  int16_t pos = -1;         // packed cell (3 bytes) or packed walk (6 bytes)
  int16_t extent = -1;      // two u8
  int16_t actionState = -1; // u8
  int16_t level = -1;
  bool levelUnsigned = false;
  int16_t font = -1;        // u16
  int16_t maxHp = -1;       // i32
  int16_t hp = -1;          // i32
  int16_t gauge = -1;       // u8
  int16_t extraValue = -1;  // u16
};

// The layout of a sighting packet id; null for other ids.
const SightLayout* SightLayoutOf(uint16_t id);
