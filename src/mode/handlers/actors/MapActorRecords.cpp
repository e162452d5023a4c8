// The layouts of every appear, stand and walk packet version and their
// reading into one ActorSighting.
#include "mode/handlers/actors/MapActorRecords.h"

#include <array>

#include "network/PacketReader.h"
#include "mode/handlers/actors/MapActorLayouts.h"

// Turns the many wire versions of an actor coming into view or walking into one ActorSighting,
// then into the PcLookRecord used for looks. A constant table gives each packet id its field
// offsets. SightLayoutOf finds the row, ReadSighting follows it and calls the packed-position
// decoders, and ToLookRecord then copies the result into named members and a flat word array.
// Supporting a further version means adding a table row, not another parser. Apart from the
// constant tables nothing is kept between calls, so the only order needed is a successful
// ReadSighting before its result is converted.
PackedCell DecodePackedCell(const uint8_t* b) {
  PackedCell c;
  // Three bytes hold 10 bits of x, 10 bits of y and 4 bits of direction, highest bits first. Bytes
  // 25 8C 84 (hex) give x = 148 | 2 = 150, y = 192 | 8 = 200 and dir = 4.
  c.x = (b[0] << 2) | (b[1] >> 6);
  c.y = ((b[1] & 0x3F) << 4) | (b[2] >> 4);
  c.dir = b[2] & 0x0F;
  return c;
}

// Unpacks six bytes: two 10-bit x/y pairs, source then destination, followed by two 4-bit fine
// values. The caller must supply all six bytes, since nothing here checks the length.
PackedMove DecodePackedMove(const uint8_t* b) {
  PackedMove m;
  m.srcX = (b[0] << 2) | (b[1] >> 6);
  m.srcY = ((b[1] & 0x3F) << 4) | (b[2] >> 4);
  // The destination starts in the middle of the third byte, where a packed cell keeps its
  // direction, so the shifts differ from those of the source. Bytes 82 6C C6 (hex) after the first
  // two give dstX = 128 | 27 = 155 and dstY = 0 | 198 = 198.
  m.dstX = ((b[2] & 0x0F) << 6) | (b[3] >> 2);
  // The top two bits of dstY sit in the low end of the fourth byte. Without them rows above 255
  // would wrap: low bits 1 and a fifth byte of 2C (hex) make 256 | 44 = 300.
  m.dstY = ((b[3] & 0x03) << 8) | b[4];
  m.fineX = b[5] >> 4;
  m.fineY = b[5] & 0x0F;
  return m;
}

// Some jobs exist for one sex only, and for these the job overrides the value passed in. The two
// lists pair neighbouring numbers, the lower one giving 1 and the higher one 0: 4020 returns 1 and
// 4021 returns 0 whatever sex says. Any other job returns sex unchanged, without a range check.
int GetSexForJob(int job, int sex) {
  switch (job) {
    case 19: case 4020: case 4042: case 4068: case 4075: case 4104: case 4263: return 1;
    case 20: case 4021: case 4043: case 4069: case 4076: case 4105: case 4264: return 0;
    default: return sex;
  }
}

bool IsNpcClassJob(int job) {
  // All three ranges include both ends. The gaps matter: 1000 is excluded while 999 and 1001 are
  // accepted, and 3999 to 20020 is left out, so the 4xxx jobs listed in GetSexForJob are not taken
  // for this class.
  return (job >= 45 && job <= 999) || (job >= 1001 && job <= 3998) || (job >= 20021 && job <= 31999);
}

namespace {

using L = SightLayout;
using K = SightKind;
using F = SightFamily;

// Offsets from the packet's start; -1: the version does not carry the field.
const std::array<SightLayout, 28> kLayouts = {{
    // stand
    L{.id = 0x0078, .kind = K::Stand, .family = F::Oldest, .fixed = 55, .objectType = 2, .gid = 3, .speed = 7,
      .bodyState = 9, .healthState = 11, .option = 13, .job = 15, .head = 17, .weapon = 19, .headgear1 = 21,
      .shield = 23, .headgear2 = 25, .headgear3 = 27, .headPalette = 29, .bodyPalette = 31, .headExtra = 33,
      .guildId = 35, .emblem = 39, .extraState = 41, .effectState = 43, .modeFlag = 45, .sex = 46, .pos = 47,
      .extent = 50, .actionState = 52, .level = 53},
    L{.id = 0x01D8, .kind = K::Stand, .family = F::Middle, .fixed = 58, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .weaponWide = true, .weapon2 = 22,
      .headgear1 = 26, .headgear2 = 28, .headgear3 = 30, .headPalette = 32, .bodyPalette = 34, .headExtra = 36,
      .guildId = 38, .emblem = 42, .extraState = 44, .effectState = 46, .modeFlag = 48, .sex = 49, .pos = 50,
      .extent = 53, .actionState = 55, .level = 56},
    L{.id = 0x022A, .kind = K::Stand, .family = F::Middle, .fixed = 62, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .optionWide = true, .job = 16, .head = 18, .weapon = 20, .weaponWide = true,
      .weapon2 = 24, .headgear1 = 28, .headgear2 = 30, .headgear3 = 32, .headPalette = 34, .bodyPalette = 36,
      .headExtra = 38, .guildId = 40, .emblem = 44, .extraState = 46, .effectState = 48, .effectWide = true,
      .modeFlag = 52, .sex = 53, .pos = 54, .extent = 57, .actionState = 59, .level = 60},
    L{.id = 0x02EE, .kind = K::Stand, .family = F::Middle, .fixed = 64, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .optionWide = true, .job = 16, .head = 18, .weapon = 20, .weaponWide = true,
      .weapon2 = 24, .headgear1 = 28, .headgear2 = 30, .headgear3 = 32, .headPalette = 34, .bodyPalette = 36,
      .headExtra = 38, .guildId = 40, .emblem = 44, .extraState = 46, .effectState = 48, .effectWide = true,
      .modeFlag = 52, .sex = 53, .pos = 54, .extent = 57, .actionState = 59, .level = 60, .font = 62},
    L{.id = 0x0857, .kind = K::Stand, .family = F::Typed, .fixed = 69, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .actionState = 64, .level = 65, .levelUnsigned = true, .font = 67},
    // 0x07F9 is 0x0857 without the font number (its own, shorter fixed part).
    L{.id = 0x07F9, .kind = K::Stand, .family = F::Typed, .fixed = 67, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .actionState = 64, .level = 65, .levelUnsigned = true},
    L{.id = 0x0915, .kind = K::Stand, .family = F::Late, .fixed = 78, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .actionState = 64, .level = 65, .levelUnsigned = true, .font = 67, .maxHp = 69, .hp = 73, .gauge = 77},
    L{.id = 0x09DD, .kind = K::Stand, .family = F::Shared, .fixed = 82, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .extent = 66, .actionState = 68, .level = 69, .levelUnsigned = true, .font = 71, .maxHp = 73, .hp = 77,
      .gauge = 81},
    L{.id = 0x09FF, .kind = K::Stand, .family = F::Shared, .fixed = 84, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .extent = 66, .actionState = 68, .level = 69, .levelUnsigned = true, .font = 71, .maxHp = 73, .hp = 77,
      .gauge = 81, .extraValue = 82},
    // appear
    L{.id = 0x0079, .kind = K::Appear, .family = F::Oldest, .fixed = 53, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .headgear1 = 20, .shield = 22,
      .headgear2 = 24, .headgear3 = 26, .headPalette = 28, .bodyPalette = 30, .headExtra = 32, .guildId = 34,
      .emblem = 38, .extraState = 40, .effectState = 42, .modeFlag = 44, .sex = 45, .pos = 46, .extent = 49,
      .level = 51},
    L{.id = 0x01D9, .kind = K::Appear, .family = F::Middle, .fixed = 57, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .weaponWide = true, .weapon2 = 22,
      .headgear1 = 26, .headgear2 = 28, .headgear3 = 30, .headPalette = 32, .bodyPalette = 34, .headExtra = 36,
      .guildId = 38, .emblem = 42, .extraState = 44, .effectState = 46, .modeFlag = 48, .sex = 49, .pos = 50,
      .extent = 53, .level = 55},
    L{.id = 0x022B, .kind = K::Appear, .family = F::Middle, .fixed = 61, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .optionWide = true, .job = 16, .head = 18, .weapon = 20, .weaponWide = true,
      .weapon2 = 24, .headgear1 = 28, .headgear2 = 30, .headgear3 = 32, .headPalette = 34, .bodyPalette = 36,
      .headExtra = 38, .guildId = 40, .emblem = 44, .extraState = 46, .effectState = 48, .effectWide = true,
      .modeFlag = 52, .sex = 53, .pos = 54, .extent = 57, .level = 59},
    L{.id = 0x02ED, .kind = K::Appear, .family = F::Middle, .fixed = 63, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .optionWide = true, .job = 16, .head = 18, .weapon = 20, .weaponWide = true,
      .weapon2 = 24, .headgear1 = 28, .headgear2 = 30, .headgear3 = 32, .headPalette = 34, .bodyPalette = 36,
      .headExtra = 38, .guildId = 40, .emblem = 44, .extraState = 46, .effectState = 48, .effectWide = true,
      .modeFlag = 52, .sex = 53, .pos = 54, .extent = 57, .level = 59, .font = 61},
    L{.id = 0x0858, .kind = K::Appear, .family = F::Typed, .fixed = 68, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .level = 64, .levelUnsigned = true, .font = 66},
    L{.id = 0x07F8, .kind = K::Appear, .family = F::Typed, .fixed = 66, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .level = 64, .levelUnsigned = true},
    L{.id = 0x090F, .kind = K::Appear, .family = F::Late, .fixed = 77, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .headgear2 = 33, .headgear3 = 35,
      .headPalette = 37, .bodyPalette = 39, .headExtra = 41, .lookExtra = 43, .guildId = 45, .emblem = 49,
      .extraState = 51, .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .extent = 62,
      .level = 64, .levelUnsigned = true, .font = 66, .maxHp = 68, .hp = 72, .gauge = 76},
    L{.id = 0x09DC, .kind = K::Appear, .family = F::Shared, .fixed = 81, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .extent = 66, .level = 68, .levelUnsigned = true, .font = 70, .maxHp = 72, .hp = 76, .gauge = 80},
    L{.id = 0x09FE, .kind = K::Appear, .family = F::Shared, .fixed = 83, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .extent = 66, .level = 68, .levelUnsigned = true, .font = 70, .maxHp = 72, .hp = 76, .gauge = 80,
      .extraValue = 81},
    // 0x007C: the old non-player appear (the job follows the first headgear).
    L{.id = 0x007C, .kind = K::Appear, .family = F::NpcOnly, .fixed = 44, .objectType = 2, .gid = 3, .speed = 7,
      .bodyState = 9, .healthState = 11, .option = 13, .job = 21, .head = 15, .weapon = 17, .headgear1 = 19,
      .shield = 23, .headgear2 = 25, .headgear3 = 27, .headPalette = 29, .bodyPalette = 31, .headExtra = 33,
      .modeFlag = 35, .sex = 36, .pos = 37, .extent = 40, .level = 42},
    // walk
    L{.id = 0x007B, .kind = K::Move, .family = F::Oldest, .fixed = 60, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .headgear1 = 20, .moveStart = 22,
      .shield = 26, .headgear2 = 28, .headgear3 = 30, .headPalette = 32, .bodyPalette = 34, .headExtra = 36,
      .guildId = 38, .emblem = 42, .extraState = 44, .effectState = 46, .modeFlag = 48, .sex = 49, .pos = 50,
      .level = 58},
    L{.id = 0x01DA, .kind = K::Move, .family = F::Middle, .fixed = 64, .gid = 2, .speed = 6, .bodyState = 8,
      .healthState = 10, .option = 12, .job = 14, .head = 16, .weapon = 18, .weaponWide = true, .weapon2 = 22,
      .headgear1 = 26, .moveStart = 28, .headgear2 = 32, .headgear3 = 34, .headPalette = 36, .bodyPalette = 38,
      .headExtra = 40, .guildId = 42, .emblem = 46, .extraState = 48, .effectState = 50, .modeFlag = 52, .sex = 53,
      .pos = 54, .level = 62},
    L{.id = 0x022C, .kind = K::Move, .family = F::Typed, .fixed = 69, .objectType = 2, .gid = 3, .speed = 7,
      .bodyState = 9, .healthState = 11, .option = 13, .optionWide = true, .job = 17, .head = 19, .weapon = 21,
      .weaponWide = true, .weapon2 = 25, .headgear1 = 29, .moveStart = 31, .headgear2 = 35, .headgear3 = 37,
      .headPalette = 39, .bodyPalette = 41, .headExtra = 43, .guildId = 45, .emblem = 49, .extraState = 51,
      .effectState = 53, .effectWide = true, .modeFlag = 57, .sex = 58, .pos = 59, .level = 67},
    L{.id = 0x0856, .kind = K::Move, .family = F::Typed, .fixed = 75, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .moveStart = 33, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .level = 71, .levelUnsigned = true, .font = 73},
    // 0x07F7 is 0x0856 without the font number, 0x02EC without level and font.
    L{.id = 0x07F7, .kind = K::Move, .family = F::Typed, .fixed = 73, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .moveStart = 33, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .level = 71, .levelUnsigned = true},
    L{.id = 0x02EC, .kind = K::Move, .family = F::Typed, .fixed = 71, .objectType = 4, .gid = 5, .speed = 9,
      .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21, .weapon = 23,
      .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .moveStart = 33, .headgear2 = 37, .headgear3 = 39,
      .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49, .emblem = 53,
      .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63},
    L{.id = 0x0914, .kind = K::Move, .family = F::Late, .fixed = 84, .named = true, .objectType = 4, .gid = 5,
      .speed = 9, .bodyState = 11, .healthState = 13, .option = 15, .optionWide = true, .job = 19, .head = 21,
      .weapon = 23, .weaponWide = true, .weapon2 = 27, .headgear1 = 31, .moveStart = 33, .headgear2 = 37,
      .headgear3 = 39, .headPalette = 41, .bodyPalette = 43, .headExtra = 45, .lookExtra = 47, .guildId = 49,
      .emblem = 53, .extraState = 55, .effectState = 57, .effectWide = true, .modeFlag = 61, .sex = 62, .pos = 63,
      .level = 71, .levelUnsigned = true, .font = 73, .maxHp = 75, .hp = 79, .gauge = 83},
    L{.id = 0x09DB, .kind = K::Move, .family = F::Shared, .fixed = 88, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .moveStart = 37,
      .headgear2 = 41, .headgear3 = 43, .headPalette = 45, .bodyPalette = 47, .headExtra = 49, .lookExtra = 51,
      .guildId = 53, .emblem = 57, .extraState = 59, .effectState = 61, .effectWide = true, .modeFlag = 65,
      .sex = 66, .pos = 67, .level = 75, .levelUnsigned = true, .font = 77, .maxHp = 79, .hp = 83, .gauge = 87},
    L{.id = 0x09FD, .kind = K::Move, .family = F::Shared, .fixed = 90, .named = true, .objectType = 4, .gid = 5,
      .characterId = 9, .speed = 13, .bodyState = 15, .healthState = 17, .option = 19, .optionWide = true, .job = 23,
      .head = 25, .weapon = 27, .weaponWide = true, .weapon2 = 31, .headgear1 = 35, .moveStart = 37,
      .headgear2 = 41, .headgear3 = 43, .headPalette = 45, .bodyPalette = 47, .headExtra = 49, .lookExtra = 51,
      .guildId = 53, .emblem = 57, .extraState = 59, .effectState = 61, .effectWide = true, .modeFlag = 65,
      .sex = 66, .pos = 67, .level = 75, .levelUnsigned = true, .font = 77, .maxHp = 79, .hp = 83, .gauge = 87,
      .extraValue = 88},
}};

// Built from the layout table so the list of ids cannot drift from the rows, and kept in the same
// order. It must stay below kLayouts, because objects in one source file are initialised from top
// to bottom. The table's size is written out by hand as 28: raising it without adding a row would
// put a default layout with id 0 into both arrays.
const std::array<uint16_t, kLayouts.size()> kIds = [] {
  std::array<uint16_t, kLayouts.size()> ids{};
  for (size_t i = 0; i < kLayouts.size(); ++i) ids[i] = kLayouts[i].id;
  return ids;
}();

}  // namespace

// Scans the table from the start, so if two rows shared an id the earlier one would win. The
// pointer refers to a constant with static lifetime; callers may keep it and must not free it.
const SightLayout* SightLayoutOf(uint16_t id) {
  for (const SightLayout& l : kLayouts)
    if (l.id == id) return &l;
  return nullptr;
}

// The span views the static array rather than a copy, so it remains valid after the call.
std::span<const uint16_t> SightingPacketIds() { return kIds; }

// Looks up the layout by packet id and seeks to each field by its absolute offset, so a field's
// place in the packet does not depend on what was read before it. An unknown id or a packet
// shorter than the fixed part returns false with out untouched. Once past that check out is
// overwritten, so a later false can leave it partly filled; use it only when the result is true.
bool ReadSighting(PacketReader& in, ActorSighting& out) {
  const SightLayout* l = SightLayoutOf(in.Id());
  // The fixed length covers each offset in the row plus the width of its field. For 0x0078 the
  // last field is the 16-bit level at 53, which ends at 55, the required size. Longer packets are
  // accepted, and in unnamed versions the surplus is ignored.
  if (!l || in.Size() < static_cast<size_t>(l->fixed)) return false;
  // Clears what an earlier packet may have left in the same object. Fields read under an at() test
  // keep these defaults when the version lacks them.
  out = ActorSighting{};
  out.packetId = l->id;
  out.kind = l->kind;
  out.family = l->family;
  // Every offset lies inside the fixed part checked above.
  auto at = [&](int16_t offset) { return offset >= 0 && in.Seek(static_cast<size_t>(offset)); };
  // An absent field yields 0, not the -1 used as its offset. The test for a negative offset comes
  // before the seek, so -1 is never cast to a huge unsigned position.
  auto i16 = [&](int16_t offset) { return at(offset) ? int32_t{in.I16()} : 0; };
  // Must be read before the shield rule further down, which depends on it. Versions without this
  // byte keep the default type.
  if (at(l->objectType)) out.objectType = in.U8();
  if (at(l->gid)) out.id = in.U32();
  if (at(l->characterId)) out.characterId = in.I32();
  out.speed = i16(l->speed);
  out.bodyState = i16(l->bodyState);
  out.healthState = i16(l->healthState);
  // The narrow form is sign-extended before it becomes unsigned, so 8000 (hex) on the wire turns
  // into FFFF8000. A test on the upper bits therefore sees them set whenever bit 15 was set in a
  // 16-bit version.
  if (at(l->option)) out.option = l->optionWide ? in.U32() : static_cast<uint32_t>(int32_t{in.I16()});
  out.job = i16(l->job);
  out.head = i16(l->head);
  if (at(l->weapon)) {
    if (l->weaponWide) {
      out.weapon = in.I32();
    } else {
      // A 16-bit weapon is sign-extended over both weapon values.
      out.weapon = in.I16();
      // The second value acts as the upper half of a wider signed number. A weapon of 1201 gives
      // the pair 1201 and 0, while FFFE (hex) gives -2 and -1.
      out.weapon2 = out.weapon < 0 ? -1 : 0;
    }
  }
  // The rows with a second weapon offset are the wide ones, so this never replaces the value
  // derived from a 16-bit weapon above.
  if (at(l->weapon2)) out.weapon2 = in.I32();
  out.headgear1 = i16(l->headgear1);
  // Only walk layouts have a start time; stand and appear sightings keep the default.
  if (at(l->moveStart)) out.moveStartTime = in.U32();
  // Just the Oldest and NpcOnly layouts have a shield offset. In the others this stores 0, which
  // the rule after the emblem may still replace.
  out.shield = i16(l->shield);
  out.headgear2 = i16(l->headgear2);
  out.headgear3 = i16(l->headgear3);
  out.headPalette = i16(l->headPalette);
  out.bodyPalette = i16(l->bodyPalette);
  out.headExtra = i16(l->headExtra);
  out.lookExtra = i16(l->lookExtra);
  if (at(l->guildId)) out.guildId = in.U32();
  // Has to be read before the next test, which can copy it into shield. That happens for stand and
  // appear packets of the Typed family (0x0857, 0x07F9, 0x0858, 0x07F8) with a non-zero object
  // type. The emblem field itself keeps the value as well.
  out.emblemVersion = i16(l->emblem);
  // The newest stand and appear forms carry a non-player's shield there.
  if (l->family == SightFamily::Typed && l->kind != SightKind::Move && out.objectType != 0)
    out.shield = out.emblemVersion;
  out.extraState = i16(l->extraState);
  // Widened in the same way as option: a 16-bit value with its top bit set fills the upper half
  // with ones.
  if (at(l->effectState)) out.effectState = l->effectWide ? in.U32() : static_cast<uint32_t>(int32_t{in.I16()});
  if (at(l->modeFlag)) out.modeFlag = in.U8();
  // The byte is stored exactly as sent. ToLookRecord does not read it but takes the sex as a
  // separate argument.
  if (at(l->sex)) out.sexSent = in.U8();
  if (at(l->pos)) {
    // The same offset means two different encodings, and the kind decides which. A walk fills only
    // move and the other kinds fill only cell, so the member not filled keeps its defaults and
    // must not be taken for a position.
    if (l->kind == SightKind::Move) {
      const std::span<const uint8_t> b = in.Bytes(6);
      // The decoder indexes all six bytes without a check of its own, so the length is tested
      // here. A shorter span leaves move at its defaults.
      if (b.size() == 6) out.move = DecodePackedMove(b.data());
    } else {
      const std::span<const uint8_t> b = in.Bytes(3);
      if (b.size() == 3) out.cell = DecodePackedCell(b.data());
    }
  }
  // One offset serves two adjacent bytes: the second read continues where the first stopped, so no
  // other read may come between them. Walk layouts have no extent.
  if (at(l->extent)) {
    out.extentX = in.U8();
    out.extentY = in.U8();
  }
  if (at(l->actionState)) out.actionState = in.U8();
  // The sign matters at the top of the range: FFFF (hex) becomes 65535 in the unsigned versions
  // and -1 in the others. Both branches are converted to int32_t first, so the choice itself
  // changes no value. 0x02EC carries no level and keeps the default.
  if (at(l->level)) out.level = l->levelUnsigned ? int32_t{in.U16()} : int32_t{in.I16()};
  if (at(l->font)) out.fontNumber = in.U16();
  // The three gauge fields come as a group, so the maxHp offset alone decides for all of them. A
  // row that sets maxHp must also set hp and gauge, because those offsets are cast and used
  // without a test for -1. hasGauge lets callers tell a version without these values from one that
  // sent zeros.
  if (at(l->maxHp)) {
    out.hasGauge = true;
    out.maxHp = in.I32();
    in.Seek(static_cast<size_t>(l->hp));
    out.hp = in.I32();
    in.Seek(static_cast<size_t>(l->gauge));
    out.gaugeFlag = in.U8();
  }
  if (at(l->extraValue)) out.extraValue = in.U16();
  // The name has no length field: it is whatever follows the fixed part. A 0x0857 packet of 93
  // bytes has 93 - 69 = 24 bytes for it. With nothing after the fixed part the name keeps its
  // default.
  if (l->named && in.Size() > static_cast<size_t>(l->fixed)) {
    in.Seek(static_cast<size_t>(l->fixed));
    const std::string_view rest = in.FixedText(in.Size() - static_cast<size_t>(l->fixed));
    // Assigning copies the characters, so the name does not depend on the packet's buffer
    // afterwards.
    out.name.assign(rest);
  }
  return in.Ok();
}

// Writes the same sighting in two forms, first as named members and then as the word array in
// info, so a changed mapping has to be made in both. The name, level, font number, object type and
// gauge values are not transferred; a caller that needs them must take them from the sighting.
PcLookRecord ToLookRecord(const ActorSighting& s, int sex) {
  PcLookRecord r;
  r.accountId = s.id;
  r.charId = static_cast<uint32_t>(s.characterId);
  // Only stand and appear sightings have a decoded cell. For a walk these three come from the
  // defaults, and the position is in the from and to members below.
  r.x = s.cell.x;
  r.y = s.cell.y;
  r.dir = s.cell.dir;
  r.headDir = s.headExtra;
  r.value1 = s.extentX;
  r.value2 = s.extentY;
  r.speed = s.speed;
  r.job = s.job;
  // Comes from the caller, not from s.sexSent, so a job that fixes the sex can be settled
  // beforehand, for example with GetSexForJob.
  r.sex = sex;
  r.head = s.head;
  r.weapon = s.weapon;
  r.weaponHigh = s.weapon2;
  r.accessory1 = s.headgear1;
  r.accessory2 = s.headgear2;
  r.accessory3 = s.headgear3;
  r.shield = s.shield;
  r.headPalette = s.headPalette;
  r.bodyPalette = s.bodyPalette;
  r.option = s.option;
  r.bodyState = s.bodyState;
  r.healthState = s.healthState;
  // From here on several values change their name on the way: modeFlag becomes stance here and
  // pickPriority in the word form, extraState becomes markValue, effectState becomes markFlags or
  // markExtra, lookExtra becomes robe or further, and extraValue becomes bodyStyle or lookValue.
  r.stance = s.modeFlag;
  r.guildId = static_cast<int32_t>(s.guildId);
  r.emblemVersion = s.emblemVersion;
  r.markValue = s.extraState;
  r.markFlags = static_cast<int32_t>(s.effectState);
  r.standState = s.actionState;
  r.robe = s.lookExtra;
  r.bodyStyle = s.extraValue;
  // The reverse of the cell above: these path values are decoded for walks only and are defaults
  // for stand and appear sightings.
  r.fromX = s.move.srcX;
  r.fromY = s.move.srcY;
  r.fineX = s.move.fineX;
  r.fineY = s.move.fineY;
  r.toX = s.move.dstX;
  r.toY = s.move.dstY;
  r.moveStartTime = s.moveStartTime;

  // The word form in the order the actor classes read it; the last field
  // carries the character id.
  int32_t* f = r.info.fields;
  // Each branch opens its own namespace of slot indices, so the same name, such as speed, can
  // stand for a different slot in each. A reader of the array must know which kind filled it
  // before choosing the indices.
  if (s.kind == SightKind::Move) {
    using namespace moving;
    // The slot for the sex needs its qualifier, because the parameter sex hides the index of the
    // same name. A plain f[sex] would still compile but would write to the slot numbered by the
    // value, 0 or 1 for instance.
    f[gid] = static_cast<int32_t>(s.id), f[job] = s.job, f[moving::sex] = sex;
    // The cast keeps the 32 bits, so a start time of 80000000 (hex) or more is stored as a
    // negative number. Convert it back to unsigned before comparing times.
    f[moveStartTime] = static_cast<int32_t>(s.moveStartTime);
    f[srcX] = s.move.srcX, f[srcY] = s.move.srcY, f[srcSubX] = s.move.fineX, f[srcSubY] = s.move.fineY;
    f[dstX] = s.move.dstX, f[dstY] = s.move.dstY;
    f[speed] = s.speed, f[head] = s.head, f[weapon] = s.weapon, f[weapon2] = s.weapon2, f[shield] = s.shield;
    // The option bits survive the cast to a signed word, but a set top bit makes the word
    // negative, so test single bits rather than its sign or size.
    f[bodyState] = s.bodyState, f[healthState] = s.healthState, f[option] = static_cast<int32_t>(s.option);
    f[pickPriority] = s.modeFlag;
    f[headgear1] = s.headgear1, f[headgear2] = s.headgear2, f[headgear3] = s.headgear3;
    f[hairPalette] = s.headPalette, f[bodyPalette] = s.bodyPalette, f[headDir] = s.headExtra;
    f[guildId] = static_cast<int32_t>(s.guildId), f[emblemVersion] = s.emblemVersion;
    f[markValue] = s.extraState, f[markExtra] = static_cast<int32_t>(s.effectState);
    f[further] = s.lookExtra, f[lookValue] = s.extraValue;
  } else {
    using namespace stand;
    // This branch serves both stand and appear sightings, which share one slot order. The sex
    // index is qualified for the same reason as in the walk branch.
    f[gid] = static_cast<int32_t>(s.id), f[job] = s.job, f[stand::sex] = sex;
    f[cellX] = s.cell.x, f[cellY] = s.cell.y, f[dir] = s.cell.dir;
    f[speed] = s.speed, f[xSize] = s.extentX, f[ySize] = s.extentY;
    f[head] = s.head, f[weapon] = s.weapon, f[weapon2] = s.weapon2, f[shield] = s.shield;
    // Appear layouts have no action state, so for them this slot gets the sighting's default.
    f[actionState] = s.actionState;
    f[bodyState] = s.bodyState, f[healthState] = s.healthState, f[option] = static_cast<int32_t>(s.option);
    f[pickPriority] = s.modeFlag;
    f[headgear1] = s.headgear1, f[headgear2] = s.headgear2, f[headgear3] = s.headgear3;
    f[hairPalette] = s.headPalette, f[bodyPalette] = s.bodyPalette, f[headDir] = s.headExtra;
    f[guildId] = static_cast<int32_t>(s.guildId), f[emblemVersion] = s.emblemVersion;
    f[markValue] = s.extraState, f[markExtra] = static_cast<int32_t>(s.effectState);
    f[further] = s.lookExtra, f[lookValue] = s.extraValue;
  }
  // Written after both branches, so it holds for either slot order and would overwrite anything a
  // branch had put there. The last slot must therefore stay unused by both index sets. Only the
  // Shared family sends a character id; other versions store the default.
  f[ActorAppearInfo::kFields - 1] = s.characterId;
  return r;
}
