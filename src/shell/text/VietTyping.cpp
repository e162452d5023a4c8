#include "shell/text/VietTyping.h"

using namespace viet;

namespace {

// Code page 1258: the twelve vowels in table order, the tone marks (combining
// bytes) in table order, and d, đ.
constexpr uint8_t kLowerVowels[12] = {0x61, 0xE2, 0xE3, 0x65, 0xEA, 0x69, 0x6F, 0xF4, 0xF5, 0x75, 0xFD, 0x79};
constexpr uint8_t kUpperVowels[12] = {0x41, 0xC2, 0xC3, 0x45, 0xCA, 0x49, 0x4F, 0xD4, 0xD5, 0x55, 0xDD, 0x59};
constexpr uint8_t kToneMarks[6] = {0xEC, 0xCC, 0xD2, 0xDE, 0xF2, 0x00};  // acute, grave, hook, tilde, dot, none

constexpr std::array<uint16_t, kTableSize> MakeLetters(const uint8_t (&vowels)[12], uint8_t d, uint8_t dStroke) {
  std::array<uint16_t, kTableSize> table{};
  for (int v = 0; v < 12; ++v)
    for (int t = 0; t < 6; ++t)
      table[static_cast<size_t>(6 * v + t)] = static_cast<uint16_t>(vowels[v] | (kToneMarks[t] << 8));
  table[kD] = d;
  table[kDStroke] = dStroke;
  return table;
}

constexpr std::array<uint16_t, kTableSize> kLower = MakeLetters(kLowerVowels, 0x64, 0xF0);
constexpr std::array<uint16_t, kTableSize> kUpper = MakeLetters(kUpperVowels, 0x44, 0xD0);

bool IsOneOf(uint32_t key, const char* keys) {
  for (; *keys; ++keys)
    if (key == static_cast<uint8_t>(*keys)) return true;
  return false;
}

int TelexTone(uint32_t key) {
  switch (key) {
    case 's': return 0;
    case 'f': return 1;
    case 'r': return 2;
    case 'x': return 3;
    case 'j': return 4;
    default: return -1;
  }
}

}  // namespace

const std::array<uint16_t, kTableSize>& viet::LowerCaseLetters() { return kLower; }
const std::array<uint16_t, kTableSize>& viet::UpperCaseLetters() { return kUpper; }

int viet::BaseIndex(uint32_t key) {
  switch (key) {
    case 'a': case 'A': return 5;
    case 'e': case 'E': return 23;
    case 'i': case 'I': return 35;
    case 'o': case 'O': return 41;
    case 'u': case 'U': return 59;
    case 'y': case 'Y': return 71;
    case 'd': case 'D': return kD;
    default: return -1;
  }
}

void CInputMode::Reset() {
  lastKey = 127;
  tone = -1;
  shape = -1;
}

// --- TELEX: s f r x j are the tones, the doubled vowel the circumflex, w the
// breve or horn, dd the d with stroke.

bool TELEXInputMode::IsModifier(uint32_t key, int, uint8_t base) {
  if (key == base || key == 'w' || key == 'W' || TelexTone(key) >= 0) return true;
  Reset();
  return false;
}

int TELEXInputMode::Apply(uint32_t k, uint8_t base, int x) {
  if (static_cast<int>(k) == lastKey) {
    Reset();
    return kUndo;
  }
  const bool baseD = base == 'd' || base == 'D';
  const bool circumflexBefore = shape >= 0 && shape == base;
  const bool hornOrBreveBefore = shape == 'w' || shape == 'W';
  if (int t = TelexTone(k); t >= 0) {
    if (baseD) {
      Reset();
      return kRefused;
    }
    int r = tone < 0 ? x - 5 + t : x - tone + t;
    tone = t;
    lastKey = static_cast<int>(k);
    return r;
  }
  if (k == base) {
    // i, u and y take no circumflex.
    if (IsOneOf(base, "uUyYiI")) {
      Reset();
      return kRefused;
    }
    lastKey = static_cast<int>(k);
    if (baseD) return kDStroke;
    if (hornOrBreveBefore) x -= 12;
    if (circumflexBefore) x -= 6;  // typed again after a tone: stays a circumflex
    shape = static_cast<int32_t>(k);
    return x + 6;
  }
  if (k == 'w' || k == 'W') {
    int amount = 0;
    if (IsOneOf(base, "aAoO"))
      amount = 12;  // breve on a, horn on o
    else if (IsOneOf(base, "uU"))
      amount = 6;  // horn on u
    if (amount == 0) {
      Reset();
      return kRefused;
    }
    if (circumflexBefore) x -= 6;
    if (hornOrBreveBefore) x -= amount;  // typed again after a tone: stays as it is
    shape = static_cast<int32_t>(k);
    lastKey = static_cast<int>(k);
    return x + amount;
  }
  Reset();
  return kRefused;
}

// --- VNI: 1-5 are the tones, 6 the circumflex, 7 the horn, 8 the breve, 9 the
// d with stroke.

bool VNIInputMode::IsModifier(uint32_t key, int, uint8_t) {
  if (key >= '1' && key <= '9') return true;
  Reset();
  return false;
}

int VNIInputMode::Apply(uint32_t k, uint8_t base, int x) {
  if (static_cast<int>(k) == lastKey) {
    Reset();
    return kUndo;
  }
  const bool baseD = base == 'd' || base == 'D';
  int r = kRefused;
  if (k >= '1' && k <= '5') {
    int n = static_cast<int>(k - '0');
    if (!baseD) {
      r = tone < 0 ? x - 6 + n : x - tone + n;
      tone = n;
    }
  } else if (k == '6' && IsOneOf(base, "aAeEoO")) {
    r = x - (shape >= 0 ? shape : 0) + 6;
    shape = 6;
  } else if (k == '7' && IsOneOf(base, "oO")) {
    r = x - (shape >= 0 ? shape : 0) + 12;
    shape = 12;
  } else if (k == '7' && IsOneOf(base, "uU")) {
    r = x - (shape >= 0 ? shape : 0) + 6;  // typed again after a tone: stays a horn
    shape = 6;
  } else if (k == '8' && IsOneOf(base, "aA")) {
    r = x - (shape >= 0 ? shape : 0) + 12;
    shape = 12;
  } else if (k == '9') {
    r = baseD ? kDStroke : x;
  }
  if (r == kRefused) {
    Reset();
    return kRefused;
  }
  lastKey = static_cast<int>(k);
  return r;
}

// --- the composer

bool CVietComposer::SetMode(int kind) {
  mode.reset();
  if (kind == kTelex)
    mode = std::make_unique<TELEXInputMode>();
  else if (kind == kVni)
    mode = std::make_unique<VNIInputMode>();
  else
    return false;
  modeKind = kind;
  return true;
}

void CVietComposer::Reset(bool withMode) {
  if (withMode && mode) mode->Reset();
  count = 0;
  keys.fill(0);
  outputs.fill(0);
  base = 0;
  state = kIdle;
}

bool CVietComposer::IsComposingKey(uint32_t key) {
  if (!mode) return false;  // no convention chosen: nothing composes
  if (state == kComposing) {
    if (mode->IsModifier(key, count, base)) return true;
    Reset(false);
  }
  if (BaseIndex(key) >= 0) {
    state = kBaseTyped;
    return true;
  }
  return false;
}

uint16_t CVietComposer::Letter(int tableIndex) const {
  const auto& table = base >= 'a' ? kLower : kUpper;
  return table[static_cast<size_t>(tableIndex)];
}

void CVietComposer::Record(uint32_t key, uint16_t letter) {
  keys[static_cast<size_t>(count)] = static_cast<uint8_t>(key);
  outputs[static_cast<size_t>(count)] = letter;
  ++count;
  if (count > kHistory - 1) {
    keys[1] = keys[8];
    keys[2] = keys[9];
    outputs[1] = outputs[8];
    outputs[2] = outputs[9];
    count = 3;
  }
}

int CVietComposer::ProcessKey(uint32_t key, uint16_t* letter, bool* first) {
  if (state != kComposing) {
    int at = BaseIndex(key);
    if (at < 0 || !mode) {  // not a key that IsComposingKey took: no letter
      *letter = 0;
      *first = true;
      Reset(false);
      return kIdle;
    }
    base = static_cast<uint8_t>(key);
    state = kComposing;
    index = at;
    *letter = Letter(index);
    *first = true;
    Record(key, *letter);
    return kComposing;
  }
  int r = mode->Apply(key, base, index);
  if (r == kUndo || r < 0 || r >= kTableSize) {
    // The undo gives the letter before the last one, a refused key the last.
    int back = r == kUndo ? 2 : 1;
    *letter = count >= back ? outputs[static_cast<size_t>(count - back)] : Letter(BaseIndex(base));
    if (r >= kTableSize && r != kUndo) mode->Reset();
    Reset(false);
    return kIdle;
  }
  *first = false;
  index = r;
  *letter = Letter(index);
  Record(key, *letter);
  return kComposing;
}

// --- the typing aid

void CVietTyping::Attach(TypingTarget* window, int kind, int modeKind) {
  target = window;
  if (kind == kMakeComposer) composer = std::make_unique<CVietComposer>();
  SetMode(modeKind);
}

bool CVietTyping::SetMode(int modeKind) {
  if (!composer) return false;
  if (composer->mode && modeKind == composer->modeKind) return true;
  return composer->SetMode(modeKind);
}

void CVietTyping::Send(uint32_t character) {
  if (target) target->Receive(kCharacterMessage, character, 1);
  lastSent = character;
}

void CVietTyping::Backspace() {
  if (target) target->Receive(kCharacterMessage, 8, 1);
}

void CVietTyping::Replace(uint16_t letter) {
  Backspace();
  if ((lastSent >> 8) & 0xFF) Backspace();
  Send(letter);
}

bool CVietTyping::OnKey(uint32_t key) {
  if (enabled && composer && composer->IsComposingKey(key)) return true;
  Send(key);
  return false;
}

void CVietTyping::ProcessKey(uint32_t key) {
  if (!composer) return;
  uint16_t letter = 0;
  bool first = true;
  int state = composer->ProcessKey(key, &letter, &first);
  if (state == kIdle) {
    if (letter != 0) Replace(letter);
    Send(key);
  } else if (first) {
    Send(letter);
  } else {
    Replace(letter);
  }
}

void CVietTyping::OnKeyDown(uint32_t virtualKey) {
  if (virtualKey == 17) ctrlDown = 1;
  if (virtualKey == 18) altDown = 1;
}

void CVietTyping::OnKeyUp(uint32_t virtualKey) {
  if (virtualKey != 17 && virtualKey != 18) return;
  if (ctrlDown && altDown) enabled = !enabled;
  if (virtualKey == 17) ctrlDown = 0;
  if (virtualKey == 18) altDown = 0;
}

void CVietTyping::ResetComposer() {
  if (composer) composer->Reset(true);
}
