/*
 * Keeps the keys of the syllable being typed, at most one for each key class, and turns them into
 * Big5 symbols. The constructor spreads the short key list over a table indexed by virtual key,
 * and every later lookup goes through Entry. OnProcessKey and the two composition events change
 * keyList; the reading methods only derive their result from it.
 */
#include "shell/text/PhoneticKeys.h"

#include <algorithm>

namespace {

struct PhoneticKey {
  uint8_t virtualKey;
  uint8_t keyClass;
  uint16_t big5;
};

// The 41 keys of the standard Zhuyin keyboard layout. Letters and digits are
// their virtual keys; the punctuation keys are the OEM keys (0xBA ';',
// 0xBC ',', 0xBD '-', 0xBE '.', 0xBF '/').
constexpr PhoneticKey kPhoneticKeys[] = {
    // initials
    {'1', 0, 0xA374}, {'Q', 0, 0xA375}, {'A', 0, 0xA376}, {'Z', 0, 0xA377}, {'2', 0, 0xA378},
    {'W', 0, 0xA379}, {'S', 0, 0xA37A}, {'X', 0, 0xA37B}, {'E', 0, 0xA37C}, {'D', 0, 0xA37D},
    {'C', 0, 0xA37E}, {'R', 0, 0xA3A1}, {'F', 0, 0xA3A2}, {'V', 0, 0xA3A3}, {'5', 0, 0xA3A4},
    {'T', 0, 0xA3A5}, {'G', 0, 0xA3A6}, {'B', 0, 0xA3A7}, {'Y', 0, 0xA3A8}, {'H', 0, 0xA3A9},
    {'N', 0, 0xA3AA},
    // medials
    {'U', 1, 0xA3B8}, {'J', 1, 0xA3B9}, {'M', 1, 0xA3BA},
    // finals
    {'8', 2, 0xA3AB}, {'I', 2, 0xA3AC}, {'K', 2, 0xA3AD}, {0xBC, 2, 0xA3AE}, {'9', 2, 0xA3AF},
    {'O', 2, 0xA3B0}, {'L', 2, 0xA3B1}, {0xBE, 2, 0xA3B2}, {'0', 2, 0xA3B3}, {'P', 2, 0xA3B4},
    {0xBA, 2, 0xA3B5}, {0xBF, 2, 0xA3B6}, {0xBD, 2, 0xA3B7},
    // tones
    {'6', 3, 0xA3BD}, {'3', 3, 0xA3BE}, {'4', 3, 0xA3BF}, {'7', 3, 0xA3BB},
};

// Entry returns a reference, so keys beyond the table need a lasting object; its default class is
// kOther.
const CPhoneticKeys::KeyEntry kNotPhonetic{};

}  // namespace

CPhoneticKeys::CPhoneticKeys() {
  for (const PhoneticKey& k : kPhoneticKeys) {
    KeyEntry& e = keyTable[k.virtualKey];
    e.keyClass = k.keyClass;
    // 0xA374 becomes the bytes 0xA3 and 0x74. Keys not listed keep the default class kOther.
    e.symbol[0] = static_cast<char>(k.big5 >> 8);
    e.symbol[1] = static_cast<char>(k.big5 & 0xFF);
    e.symbol[2] = 0;
  }
}

const CPhoneticKeys::KeyEntry& CPhoneticKeys::Entry(uint32_t virtualKey) const {
  return virtualKey < keyTable.size() ? keyTable[virtualKey] : kNotPhonetic;
}

void CPhoneticKeys::OnProcessKey(uint32_t virtualKey) {
  if (virtualKey == 8) {
    if (!keyList.empty()) keyList.pop_back();
    return;
  }
  uint8_t keyClass = ClassOf(virtualKey);
  // Typing '1', 'U', 'Q' leaves 'U', 'Q', since '1' and 'Q' are both initials. Keys that are not
  // phonetic share one class too, so they also replace each other.
  auto same = std::find_if(keyList.begin(), keyList.end(), [&](uint8_t k) { return ClassOf(k) == keyClass; });
  if (same != keyList.end()) keyList.erase(same);
  // Keys beyond the table are kept as a key that is not phonetic.
  keyList.push_back(virtualKey < keyTable.size() ? static_cast<uint8_t>(virtualKey) : 0);
}

int CPhoneticKeys::GetReadingLength() const {
  // Beside other keys a key that is not phonetic does count: '1' followed by a space gives 2.
  if (keyList.size() == 1 && ClassOf(keyList.front()) == kOther) return 0;
  return static_cast<int>(keyList.size());
}

std::string CPhoneticKeys::BuildReadingText() const {
  std::string cells(8, '\0');
  for (uint8_t k : keyList) {
    const KeyEntry& e = Entry(k);
    // The class picks the cell, so the typing order does not matter. kOther would index past the
    // eight bytes.
    if (e.keyClass >= kOther) continue;
    cells[e.keyClass * 2] = e.symbol[0];
    cells[e.keyClass * 2 + 1] = e.symbol[1];
  }
  return cells;
}

void CPhoneticKeys::OnEndComposition() { keyList.clear(); }

void CPhoneticKeys::OnCompositionChanged() {
  if (keyList.empty()) return;
  // Copied first, because clearing the list destroys it.
  uint8_t last = keyList.back();
  keyList.clear();
  if (ClassOf(last) < kOther) keyList.push_back(last);
}
