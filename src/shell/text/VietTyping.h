#pragma once
// Vietnamese typing aid (code page 1258): plain letters and modifier keys are
// typed, and the last character in the target window is replaced by the
// composed letter - a vowel with circumflex, breve or horn and one of five tone
// marks, or d with stroke. Two key conventions: TELEX (letters as modifiers)
// and VNI (digits). Characters reach the target as message 0x464 with the
// character in wParam (a composed letter as its two code-page bytes: the base
// letter in the low byte, the combining tone mark or 0 in the high byte) and 1
// in lParam; a backspace is the same message with wParam 8. Ctrl+Alt switches
// the aid on and off.
#include <array>
#include <cstdint>
#include <memory>

namespace viet {
constexpr uint32_t kCharacterMessage = 0x464;  // WM_USER + 100
constexpr int kTableSize = 74;
constexpr int kD = 72;           // d
constexpr int kDStroke = 73;     // đ
constexpr int kUndo = 1000;      // Apply: the modifier was typed twice
constexpr int kRefused = -1;     // Apply: the key does not modify the letter
constexpr int kIdle = 1001;
constexpr int kBaseTyped = 1002;
constexpr int kComposing = 1003;

// The composed letters: for each of the twelve vowels a, â, ă, e, ê, i, o, ô,
// ơ, u, ư, y six entries - with acute, grave, hook above, tilde, dot below and
// alone - then d and đ. Entry 6 x v + t is vowel v with tone t (5: no tone).
const std::array<uint16_t, kTableSize>& LowerCaseLetters();
const std::array<uint16_t, kTableSize>& UpperCaseLetters();
// The table index of a base letter (a 5, e 23, i 35, o 41, u 59, y 71, d 72;
// either case), -1 for any other key.
int BaseIndex(uint32_t key);
}  // namespace viet

// One key convention.
class CInputMode {
 public:
  virtual ~CInputMode() = default;
  // Whether the key modifies the letter being composed (else the mode resets).
  virtual bool IsModifier(uint32_t key, int count, uint8_t base) = 0;
  // The new table index, viet::kUndo or viet::kRefused.
  virtual int Apply(uint32_t key, uint8_t base, int index) = 0;
  virtual void Reset();

  int lastKey = 127;  // 127: none
  int32_t tone = -1;  // -1: none
  int32_t shape = -1; // -1: none
};

class TELEXInputMode : public CInputMode {
 public:
  bool IsModifier(uint32_t key, int count, uint8_t base) override;
  int Apply(uint32_t key, uint8_t base, int index) override;
};

class VNIInputMode : public CInputMode {
 public:
  bool IsModifier(uint32_t key, int count, uint8_t base) override;
  int Apply(uint32_t key, uint8_t base, int index) override;
};

class CVietComposer {
 public:
  static constexpr int kVni = 0;
  static constexpr int kTelex = 1;
  static constexpr int kHistory = 10;

  // Makes the mode of a kind (0 VNI, 1 TELEX); false for any other kind,
  // which leaves no mode.
  bool SetMode(int kind);
  // Whether the key belongs to the composition (a modifier while composing, or
  // a base letter that starts one).
  bool IsComposingKey(uint32_t key);
  // Called for a key that IsComposingKey took: the letter to show, whether it
  // is the base letter itself, and the state (viet::kComposing, or viet::kIdle
  // when the composition ended).
  int ProcessKey(uint32_t key, uint16_t* letter, bool* first);
  void Reset(bool withMode);

  std::unique_ptr<CInputMode> mode;
  int modeKind = -1;
  int count = 0;
  std::array<uint8_t, kHistory> keys{};
  std::array<uint16_t, kHistory> outputs{};
  uint8_t base = 0;
  int state = viet::kIdle;
  int index = 0;

 private:
  void Record(uint32_t key, uint16_t letter);
  uint16_t Letter(int tableIndex) const;
};

// The window that receives the typed characters.
class TypingTarget {
 public:
  virtual ~TypingTarget() = default;
  virtual void Receive(uint32_t message, uintptr_t wParam, intptr_t lParam) = 0;
};

class CVietTyping {
 public:
  static constexpr int kMakeComposer = 102;

  // Stores the target; kind 102 makes a new composer; then chooses the mode.
  void Attach(TypingTarget* target, int kind, int modeKind);
  // The composer's mode; true at once when it is the current one.
  bool SetMode(int modeKind);
  // True when the key belongs to the composition (the caller then calls
  // ProcessKey); otherwise the key is sent to the target.
  bool OnKey(uint32_t key);
  void ProcessKey(uint32_t key);
  // Ctrl (17) and Alt (18): releasing one while both are down toggles the aid.
  void OnKeyDown(uint32_t virtualKey);
  void OnKeyUp(uint32_t virtualKey);
  void ResetComposer();

  TypingTarget* target = nullptr;
  std::unique_ptr<CVietComposer> composer;
  int32_t enabled = 1;
  uint32_t lastSent = 0;  // the last character sent; its second byte: it took two
  int32_t ctrlDown = 0;
  int32_t altDown = 0;

 private:
  void Send(uint32_t character);
  void Backspace();
  void Replace(uint16_t letter);
};
