#pragma once
// Phonetic (Zhuyin) key composition for the Chinese language objects. While a
// phonetic input method takes the keys, none of them reaches the edit as a
// character; this follows them so that the reading window can show the syllable
// being typed: initial, medial, final and tone, each as its Zhuyin symbol in
// Big5.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

class CPhoneticKeys {
 public:
  // The class of a key: 0 initial, 1 medial, 2 final, 3 tone, 4 not a phonetic key.
  enum : uint8_t { kInitial = 0, kMedial = 1, kFinal = 2, kTone = 3, kOther = 4 };

  struct KeyEntry {
    uint8_t keyClass = kOther;
    char symbol[3] = {0, 0, 0};  // Big5 code, lead byte first, then 0
  };

  CPhoneticKeys();

  // A key the input method took (Backspace removes the last key; any other key
  // replaces the key of its class and goes to the end).
  void OnProcessKey(uint32_t virtualKey);
  // The number of keys held, 0 when the only key is not a phonetic one.
  int GetReadingLength() const;
  // Eight bytes: four two-byte cells (initial, medial, final, tone), empty
  // cells 0. As 0-terminated text it ends at the first empty cell.
  std::string BuildReadingText() const;
  // The composition ended.
  void OnEndComposition();
  // The composition string changed: only the last key stays, when it is a
  // phonetic one.
  void OnCompositionChanged();

  // The entry of a virtual key (keys beyond the table are not phonetic).
  const KeyEntry& Entry(uint32_t virtualKey) const;
  uint8_t ClassOf(uint32_t virtualKey) const { return Entry(virtualKey).keyClass; }

  std::vector<uint8_t> keyList;            // virtual keys in typing order
  std::array<KeyEntry, 256> keyTable{};    // by virtual-key code
};
