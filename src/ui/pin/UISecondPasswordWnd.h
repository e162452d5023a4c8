#pragma once
// The second password (PIN) windows: 199 enters or changes the PIN, 200 sets
// up a new PIN or removes it. Digits are typed only on a ten-button keypad
// laid out from the server's seed; the PIN leaves the client as the keypad
// positions of the clicked digits. The entries are secrets: never logged,
// wiped when replaced and when the window closes.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/FixedText.h"
#include "ui/core/UIFrameWnd.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/WindowFactory.h"
#include "ui/manager/WindowId.h"

class UIBitmapButton;
class UIStaticText;
class WindowRegistry;

namespace ui {

// What the keypads read of the login mode: the server's seed and account
// value, the PIN state (2 enter, 3 change, 4 and 5 set up) and whether a new
// PIN is being set up.
class PinFacts : public WindowPort {
 public:
  virtual uint32_t Seed() = 0;
  virtual uint32_t AccountId() = 0;
  virtual int32_t Mode() = 0;
  virtual bool NewPin() = 0;
};

}  // namespace ui

// The keypad's generator: a 32-bit linear congruential one; a draw answers
// the new state modulo the bound.
class CSecondPwdRandom {
 public:
  static constexpr uint32_t kMultiplier = 1664525u, kIncrement = 1013904223u;
  explicit CSecondPwdRandom(uint32_t seed) : state_(seed) {}
  virtual ~CSecondPwdRandom() = default;
  uint32_t Next(uint32_t bound) {
    state_ = state_ * kMultiplier + kIncrement;
    return bound == 0 ? 0 : state_ % bound;
  }

 private:
  uint32_t state_;
};

// The digits 0-9 shuffled by a generator seeded with the seed.
std::array<uint8_t, 10> ShuffleDigits(uint32_t seed);

class UISecondPasswordInputWnd : public UIFrameWnd, public FactoryWindowParts {
 public:
  static constexpr int kOk = 179, kCancel = 180, kNext = 213, kChange = 287, kFirstDigit = 288, kReset = 298,
                       kOkAlias = 299, kStopUsing = 414;
  static constexpr int kMaxLength = 4;
  static constexpr int kCellX[12] = {219, 279, 339, 219, 279, 339, 219, 279, 339, 219, 279, 339};
  static constexpr int kCellY[12] = {78, 78, 78, 138, 138, 138, 198, 198, 198, 258, 258, 258};

  // A window opened while a new PIN is set up starts at the new PIN's row.
  UISecondPasswordInputWnd(ui::PinFacts* facts, bool editWindow)
      : facts_(facts), edit_(editWindow), stage_(facts && facts->NewPin() ? 2 : 0) {}
  ~UISecondPasswordInputWnd() override;

  void OnCreate(int width, int height) override { (void)width, (void)height; }
  void OnDraw() override;
  intptr_t HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0,
                     intptr_t a4 = 0) override;
  // The factory's call after making or showing the window.
  void SetSecondPassword(int32_t value, int32_t mode) override;

  void BuildKeypad(uint32_t seed);
  void SetEditMode(int flag);
  // The index at which a digit stands in the seeded permutation.
  int FindDigitIndex(int digit) const;
  // Moves the digit buttons to the cells of a permutation drawn from the seed.
  void ReshuffleKeypad(uint32_t seed);

  // ---- read by tests and scenes ----
  int Stage() const { return stage_; }
  size_t EntryLength(int entry) const { return entries_[entry].size(); }
  bool EntriesWiped() const { return entries_[0].IsWiped() && entries_[1].IsWiped() && entries_[2].IsWiped(); }
  const std::array<uint8_t, 10>& Permutation() const { return permutation_; }
  UIBitmapButton* Button(int id) const;
  const std::string& UpperText() const;
  int ControlSets() const { return builds_; }

 private:
  void EnterStage(int stage);
  void ClearEntries(bool current);
  void ShowOkNext(bool ok);
  void Digit(int digit);
  void Ok();
  void Reset();
  void LockButtons();
  // Sends a request that carries PINs, then wipes its bytes.
  void SendSecret(std::vector<uint8_t> packet);
  void Tell(int message);
  bool NewPin() const { return facts_ && facts_->NewPin(); }
  uint32_t AccountId() const { return facts_ ? facts_->AccountId() : 0; }

  ui::PinFacts* facts_;
  bool edit_;
  // The current PIN, the new PIN and the confirmation.
  state::SecretText<9> entries_[3];
  int typed_ = 0;
  int stage_ = 0;
  // The y of the three rows; every draw writes each buffer's stars in its row.
  int rows_[3] = {91, 130, 168};
  uint8_t change_ = 0;
  // Set when the two new entries differed; cleared once the confirmation is
  // asked for again or the keypad is reset.
  bool confirmationFilled_ = false;
  std::array<uint8_t, 10> permutation_{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  UIBitmapButton* digits_[10] = {};
  UIBitmapButton* reset_ = nullptr;
  UIBitmapButton *ok_ = nullptr, *changeButton_ = nullptr, *stopUsing_ = nullptr, *next_ = nullptr,
                 *cancel_ = nullptr;
  UIStaticText* upper_ = nullptr;
  int builds_ = 0;
};

// Window 200: the same keypad setting up or removing the PIN.
class UISecondPasswordEditWnd : public UISecondPasswordInputWnd {
 public:
  explicit UISecondPasswordEditWnd(ui::PinFacts* facts) : UISecondPasswordInputWnd(facts, true) {}
};

void RegisterSecondPasswordWindows(WindowRegistry& registry, ui::PinFacts* facts);
