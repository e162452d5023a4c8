/*
 * Turns raw companion and monster values into message numbers, and the pet's intimacy into a bar
 * percentage, without keeping any state. PetIntimacyBand supplies the bounds that IntimacyPercent
 * measures against.
 */
#include "ui/info/CompanionBands.h"

namespace companion {

int PetHungerMessage(int32_t hunger) {
  if (hunger < 0 || hunger > 100) return 676;
  if (hunger <= 10) return 667;
  if (hunger <= 25) return 668;
  if (hunger <= 75) return 669;
  if (hunger <= 90) return 670;
  return 671;
}

IntimacyBand PetIntimacyBand(int32_t intimacy, int32_t displayJob) {
  if (intimacy >= 0 && intimacy <= 100) {
    if (displayJob >= 4050 && displayJob <= 4052) {
      if (intimacy <= 20) return {1022, 0, 100};
      if (intimacy <= 40) return {1021, 20, 40};
      return {672, 40, 100};
    }
    return {672, 0, 100};
  }
  // The lower bound is the last value of the band before, so the bar starts near empty: 101 is 1
  // of 150 and shows 0 %.
  if (intimacy >= 101 && intimacy <= 250) return {673, 100, 250};
  if (intimacy >= 251 && intimacy <= 750) return {669, 250, 750};
  if (intimacy >= 751 && intimacy <= 900) return {674, 750, 900};
  if (intimacy >= 901 && intimacy <= 1000) return {675, 900, 1000};
  return {676, 0, 0};
}

// Fractions are cut off. An intimacy of 300 in the band 250 to 750 gives 10.
uint32_t IntimacyPercent(const IntimacyBand& band, int32_t intimacy) {
  // An intimacy outside every band has an empty band: no division, 0 %.
  if (band.upper <= band.lower) return 0;
  const double percent = double(intimacy - band.lower) / double(band.upper - band.lower) * 100.0;
  if (percent <= 0.0) return 0;
  if (percent >= 100.0) return 100;
  return static_cast<uint32_t>(percent);
}

int HomunIntimacyMessage(int32_t intimacy) {
  if (intimacy < 0 || intimacy > 1000) return 676;
  if (intimacy <= 3) return 1022;
  if (intimacy <= 10) return 1021;
  if (intimacy <= 100) return 672;
  if (intimacy <= 250) return 673;
  if (intimacy <= 750) return 669;
  if (intimacy <= 910) return 674;
  return 675;
}

// The middle id range has the highest of the three message numbers, so the title cannot be
// computed from the id by an offset.
int MercTitleMessage(int32_t classId) {
  if (classId >= 6017 && classId <= 6026) return 1181;
  if (classId >= 6037 && classId <= 6046) return 1182;
  if (classId >= 6027 && classId <= 6036) return 1183;
  return 1367;
}

int MonsterSizeMessage(int32_t size) { return size >= 0 && size <= 2 ? 3907 + size : 0; }

// Races use 3887 to 3896, elements 3897 to 3906 and sizes start at 3907, so a longer range would
// run into the next group's texts.
int MonsterRaceMessage(int32_t race) { return race >= 0 && race <= 9 ? 3887 + race : 0; }

int MonsterElementMessage(int32_t element) {
  // Only the remainder matters: 43 gives 3 and message 3900. Remainders of 10 to 19, and negative
  // ones, have no text.
  const int32_t kind = element % 20;
  return kind >= 0 && kind <= 9 ? 3897 + kind : 0;
}

// The 64-bit subtraction cannot overflow for any d. 500 gives 150, and 2005 gives 0 because
// division drops the fraction.
int32_t CompanionDelayValue(int32_t d) { return static_cast<int32_t>((2000 - int64_t(d)) / 10); }

}  // namespace companion
