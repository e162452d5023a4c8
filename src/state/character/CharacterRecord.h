#pragma once
// The player's account and character: the ids, the (masked) name, the sex and
// job, and the look (head, palettes, headgear, garment, mount, special form).
#include <cstddef>
#include <cstdint>

constexpr size_t kCharNameSize = 64;  // bytes of the masked character name

namespace state {

struct CharacterRecord {
  uint32_t accountId = 0;
  uint32_t charId = 0;
  // Two values a replay keeps after the character id (nothing else sets them).
  int32_t replayValues[2] = {};
  // The name, masked (GetCharName gives it plain).
  uint8_t maskedName[kCharNameSize] = {};
  // The sex in two copies (GetSex puts the first back in line with the second).
  int32_t sex = 0;
  int32_t sex2 = 0;
  int32_t job = 0;
  int32_t head = 0;
  int32_t appearance[3] = {};
  int32_t bodyPalette = 0;
  int32_t headPalette = 0;
  int32_t headgearViews[3] = {};
  int32_t topLayerView = 0;
  uint8_t useNewDrawOnTop = 0;
  int32_t garment = 0;
  uint32_t effectState = 0;
  int32_t mountFlag = 0;
  int32_t specialForm = 0;   // the player's value of status 856 (0: none)
  int32_t balloonFont = 0;   // the player's speech-balloon font number
  // The sprite override jobs by priority 0-2 (-1: none).
  int32_t idSlots[3] = {};
  // The player's own weapon (low half; the second weapon in the high half),
  // shield and body style as the look packets give them.
  int64_t weapon = 0;
  int32_t shield = 0;
  int32_t bodyStyle = 0;
  // The two ids the last marriage or adoption request named.
  uint32_t proposers[2] = {};
};

}  // namespace state
