#pragma once
// The texts the companion and monster information windows pick by value
// bands: hunger and intimacy of the pet, intimacy of the homunculus, the
// mercenary's title, and the monster's size, race and element.
#include <cstdint>

namespace companion {

// A message number with the band's bounds (the pet's intimacy bar).
struct IntimacyBand {
  int message = 676;
  int lower = 0;
  int upper = 0;
};

int PetHungerMessage(int32_t hunger);
// The band of the pet's intimacy; the displayed job picks the finer bands of
// the lowest range for jobs 4050 to 4052.
IntimacyBand PetIntimacyBand(int32_t intimacy, int32_t displayJob);
// The bar's percentage in the band; 0 outside 0 ... 1000 (an empty band).
uint32_t IntimacyPercent(const IntimacyBand& band, int32_t intimacy);
int HomunIntimacyMessage(int32_t intimacy);
int MercTitleMessage(int32_t classId);
// 0 when the value has no text.
int MonsterSizeMessage(int32_t size);
int MonsterRaceMessage(int32_t race);
int MonsterElementMessage(int32_t element);
// (2000 - d) / 10: the eighth status value of the companion windows.
int32_t CompanionDelayValue(int32_t d);

}  // namespace companion
