#pragma once
// One record for an actor coming into sight, whatever version of the appear,
// stand or walk packet brought it: every version is read by its own layout
// into an ActorSighting, and the handlers work on that record alone. The
// record turns into the look record the actor classes read (PcLookRecord,
// whose word form is filled in the standing or moving field order).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "world/actors/Pc.h"

class PacketReader;

// The packed cell of the actor packets (3 bytes): x, y and direction.
struct PackedCell {
  int x = 0, y = 0, dir = 0;
};
PackedCell DecodePackedCell(const uint8_t* bytes);

// The packed walk (6 bytes): four 10-bit cells and two 4-bit fine values.
struct PackedMove {
  int srcX = 0, srcY = 0, dstX = 0, dstY = 0, fineX = 0, fineY = 0;
};
PackedMove DecodePackedMove(const uint8_t* bytes);

// The sex the look uses: the dancer and bard job lines have a fixed one.
int GetSexForJob(int job, int sex);

enum class SightKind { Stand, Appear, Move };

// The version families: what each decides about classes and messages.
enum class SightFamily {
  Oldest,   // 0x0078, 0x0079, 0x007B: messages 3/4 and 5/6, pets by head 43
  NpcOnly,  // 0x007C: always a non-player
  Middle,   // 0x01D8 ... 0x02EE, 0x01D9 ... 0x02ED, 0x01DA: no object type
  Typed,    // 0x022C, 0x0856, 0x0857, 0x0858 and their short twins
  Late,     // 0x0914, 0x090F, 0x0915: gauge values
  Shared,   // 0x09DB ... 0x09FF: character id, gauge values
};

struct ActorSighting {
  uint16_t packetId = 0;
  SightKind kind = SightKind::Stand;
  SightFamily family = SightFamily::Oldest;
  int objectType = -1;  // -1: the version carries none
  uint32_t id = 0;
  int32_t characterId = 0;
  int32_t speed = 0, bodyState = 0, healthState = 0;
  uint32_t option = 0;
  int32_t job = 0, head = 0, weapon = 0, weapon2 = 0;
  int32_t headgear1 = 0, headgear2 = 0, headgear3 = 0, shield = 0;
  int32_t headPalette = 0, bodyPalette = 0, headExtra = 0, lookExtra = 0;
  uint32_t guildId = 0;
  int32_t emblemVersion = 0, extraState = 0;
  uint32_t effectState = 0;
  int32_t modeFlag = 0;
  int32_t sexSent = 0;
  PackedCell cell;       // stand and appear
  PackedMove move;       // walk
  uint32_t moveStartTime = 0;
  int32_t extentX = 0, extentY = 0, actionState = 0;
  std::optional<int32_t> level;
  std::optional<uint16_t> fontNumber;
  bool hasGauge = false;
  int32_t maxHp = 0, hp = 0;
  uint8_t gaugeFlag = 0;
  uint16_t extraValue = 0;
  std::string name;

  // The look the actor is dressed with (sex after GetSexForJob).
  int Sex() const { return GetSexForJob(job, sexSent); }
};
// Reads a sighting packet through the bounded reader; false when the id is
// not one of them or the packet is shorter than its fixed part.
bool ReadSighting(PacketReader& in, ActorSighting& out);
// Every sighting packet id, in table order (tests, fuzzing).
std::span<const uint16_t> SightingPacketIds();

// The look record the actor classes read; sex is the one given (the
// handlers set 0 for actors built as non-players).
PcLookRecord ToLookRecord(const ActorSighting& s, int sex);

// Jobs built as non-players by the versions without an object type.
bool IsNpcClassJob(int job);
