/*
 * Runs a PIN dialogue as a small state machine driven by a shuffled on-screen keypad.
 * SetSecondPassword builds the controls from the seed; clicks then arrive as commands in
 * HandleMsg, Digit appends to the entry of the current stage, and Ok checks that entry and either
 * moves to the next stage or sends a request. Stage 0 takes the PIN for a check or removal, stage
 * 1 the current PIN before a change, stage 2 the new PIN and stage 3 its confirmation. The
 * permutation made at build time defines what each digit is stored as, so it must not change while
 * entries are being typed.
 */
#include "ui/pin/UISecondPasswordWnd.h"

#include <cstring>
#include <utility>

#include "requests/pin/PinRequests.h"
#include "shell/LoginModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr const char* kCaption = "메시지";
// The four kBig arrays and the pointer array in BuildKeypad share one index, so their order must
// stay the same. OK and Next share y 192, and ShowOkNext enables one while it disables the other.
constexpr int kBigIds[5] = {UISecondPasswordInputWnd::kOk, UISecondPasswordInputWnd::kChange,
                            UISecondPasswordInputWnd::kStopUsing, UISecondPasswordInputWnd::kNext,
                            UISecondPasswordInputWnd::kCancel};
constexpr const char* kBigStems[5] = {"btn_big_ok", "btn_big_change", "btn_big_unused", "btn_big_next",
                                      "btn_big_cancel"};
// The disabled look of each big button ("b" where the button has no own).
constexpr char kBigDisabled[5] = {'b', 'c', 'c', 'b', 'b'};
constexpr int kBigY[5] = {192, 220, 248, 192, 276};

}  // namespace

// Shuffles by swapping each position k from 1 to 9 with a drawn position j between 0 and k. The
// same seed gives the same order, which the stored PIN characters depend on. With seed 0 the first
// draw is 1013904223 modulo 2 = 1, so j equals k and nothing is swapped in that step. The bounds,
// their order and the number of draws are all part of the result.
std::array<uint8_t, 10> ShuffleDigits(uint32_t seed) {
  std::array<uint8_t, 10> digits{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
  CSecondPwdRandom random(seed);
  for (uint32_t k = 1; k < 10; ++k) {
    const uint32_t j = random.Next(k + 1);
    if (j != k) std::swap(digits[k], digits[j]);
  }
  return digits;
}

UISecondPasswordInputWnd::~UISecondPasswordInputWnd() {
  for (auto& entry : entries_) entry.Wipe();
}

UIBitmapButton* UISecondPasswordInputWnd::Button(int id) const {
  // digits_ is ordered by place in the permutation, not by digit, so the button has to be searched
  // for by its id.
  if (id >= kFirstDigit && id < kFirstDigit + 10) {
    for (UIBitmapButton* b : digits_)
      if (b && b->GetId() == id) return b;
    return nullptr;
  }
  switch (id) {
    case kOk: return ok_;
    case kNext: return next_;
    case kChange: return changeButton_;
    case kStopUsing: return stopUsing_;
    case kCancel: return cancel_;
    case kReset: return reset_;
    default: return nullptr;
  }
}

const std::string& UISecondPasswordInputWnd::UpperText() const {
  // The result is a reference, so the empty answer needs a string that outlives the call.
  static const std::string kNone;
  return upper_ ? upper_->Text() : kNone;
}

void UISecondPasswordInputWnd::SetSecondPassword(int32_t value, int32_t mode) {
  // The value serves as seed only when there are no facts. The keypad comes first because
  // SetEditMode rewrites a label that BuildKeypad creates.
  BuildKeypad(facts_ ? facts_->Seed() : static_cast<uint32_t>(value));
  SetEditMode(mode);
}

void UISecondPasswordInputWnd::BuildKeypad(uint32_t seed) {
  // A second build replaces the first set of controls: one set per window.
  DeleteAllChildren();
  // The buttons behind these pointers are gone; the remaining control pointers are overwritten
  // further down.
  for (UIBitmapButton*& b : digits_) b = nullptr;
  ++builds_;
  rows_[0] = 91, rows_[1] = 130, rows_[2] = 168;
  permutation_ = ShuffleDigits(seed);

  UIBitmapButton** big[5] = {&ok_, &changeButton_, &stopUsing_, &next_, &cancel_};
  for (int i = 0; i < 5; ++i) {
    const std::string base = ui_art::Ui(kBigStems[i]);
    *big[i] = AddLookButton(*this, kBigIds[i],
                            {base + ".bmp", base + "_a.bmp", base + "_b.bmp", base + "_" + kBigDisabled[i] + ".bmp"});
    (*big[i])->Move(414, kBigY[i]);
  }
  // Button i shows digit permutation_[i] in cell i and carries that digit in its id: if
  // permutation_[0] is 3, the first cell shows 3 and has id 288 + 3 = 291. Reset takes cell 10.
  for (int i = 0; i < 10; ++i) {
    const std::string digit = std::to_string(permutation_[static_cast<size_t>(i)]);
    const std::string base = ui_art::Basic(digit);
    digits_[i] = AddLookButton(*this, kFirstDigit + permutation_[static_cast<size_t>(i)],
                               {base + "-a.bmp", base + "-b.bmp", base + "-c.bmp"});
    digits_[i]->Move(kCellX[i], kCellY[i]);
  }
  const std::string reset = ui_art::Basic("reset");
  reset_ = AddLookButton(*this, kReset, {reset + "-a.bmp", reset + "-b.bmp", reset + "-c.bmp"});
  reset_->Move(kCellX[10], kCellY[10]);

  auto label = [&](int w, int x, int y, int message) {
    auto* l = NewChild<UIStaticText>();
    l->Create(w, 15);
    l->Move(x, y);
    l->SetText(MsgText(message), false);
    AddChild(l);
    return l;
  };
  upper_ = label(300, 200, 30, 1905);
  label(320, 200, 50, 1906);

  const int mode = facts_ ? facts_->Mode() : 0;
  ok_->SetEnable(false);
  // Mode 2 starts with OK enabled in place of Next. In modes 4 and 5 a PIN is still being set up,
  // so changing it or stopping its use is blocked.
  if (mode == 2) {
    ok_->SetEnable(true);
    next_->SetEnable(false);
  }
  if (mode == 4 || mode == 5) {
    changeButton_->disabled = 1;
    stopUsing_->disabled = 1;
  }
  stopUsing_->SetEnable(false);
  Invalidate();
}

void UISecondPasswordInputWnd::SetEditMode(int flag) {
  // Any flag other than 0 leaves the text that BuildKeypad chose.
  if (upper_ && flag == 0) upper_->SetText(MsgText(2566), false);
}

int UISecondPasswordInputWnd::FindDigitIndex(int digit) const {
  for (int i = 0; i < 10; ++i)
    if (permutation_[static_cast<size_t>(i)] == digit) return i;
  return -1;
}

void UISecondPasswordInputWnd::ReshuffleKeypad(uint32_t seed) {
  // Only the places on screen change. Ids and permutation_ stay as seeded, so a digit is still
  // stored as the same character after a reset. If cells[0] is 4, the first button moves to cell 4
  // at (279, 138).
  const std::array<uint8_t, 10> cells = ShuffleDigits(seed);
  for (int i = 0; i < 10; ++i)
    if (digits_[i]) digits_[i]->Move(kCellX[cells[static_cast<size_t>(i)]], kCellY[cells[static_cast<size_t>(i)]]);
  Invalidate();
}

void UISecondPasswordInputWnd::EnterStage(int stage) {
  stage_ = stage;
  // typed_ counts clicks within a stage, so it restarts here even when the same stage is entered
  // again after a rejected entry.
  typed_ = 0;
  // The confirmation's filled box stays while the new PIN is typed again.
  if (stage != 2) confirmationFilled_ = false;
  Invalidate();
}

void UISecondPasswordInputWnd::ClearEntries(bool current) {
  // With current false the PIN in entry 0 survives, since a change request carries it together
  // with the new one.
  if (current) entries_[0].Wipe();
  entries_[1].Wipe();
  entries_[2].Wipe();
}

void UISecondPasswordInputWnd::ShowOkNext(bool ok) {
  if (ok_) ok_->SetEnable(ok);
  if (next_) next_->SetEnable(!ok);
}

void UISecondPasswordInputWnd::Tell(int message) {
  if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(message), 0, true, false, 0, kCaption, 280, 120, 0);
}

void UISecondPasswordInputWnd::Digit(int digit) {
  // Counted before the check, so the fifth click and those after it bring the message and leave
  // the entry as it was.
  ++typed_;
  if (typed_ > kMaxLength) {
    Tell(1887);
    return;
  }
  // Stages 0 and 1 write entry 0, stage 2 writes entry 1 and stage 3 entry 2.
  state::SecretText<9>& entry = entries_[stage_ <= 1 ? 0 : stage_ - 1];
  char text[9] = {};
  const std::string_view old = entry.Reveal();
  // Leaves room in the 9-byte buffer for the new character.
  if (old.size() >= 8) return;
  std::memcpy(text, old.data(), old.size());
  // What is stored is the digit's index in the permutation, not the digit itself: if permutation_
  // starts 3, 0, 7, a click on 7 stores '2'.
  text[old.size()] = static_cast<char>('0' + FindDigitIndex(digit));
  entry.Set(std::string_view(text, old.size() + 1));
  // The buffer holds a readable copy of the whole entry, so it is wiped as soon as the entry has
  // taken the text.
  state::WipeBytes(text, sizeof text);
  Invalidate();
}

void UISecondPasswordInputWnd::SendSecret(std::vector<uint8_t> packet) {
  // Without a context nothing is sent, but the bytes are wiped all the same.
  if (const ui::WindowContext* c = Context()) c->commands.Send(packet.data(), packet.size());
  state::WipeBytes(packet.data(), packet.size());
}

void UISecondPasswordInputWnd::LockButtons() {
  // Called right after a request has been handed to SendSecret, so that further clicks do not send
  // it again. Cancel and reset are locked too.
  for (UIBitmapButton* b : {ok_, changeButton_, stopUsing_, next_, cancel_, reset_})
    if (b) b->disabled = 1;
  for (UIBitmapButton* b : digits_)
    if (b) b->disabled = 1;
  Invalidate();
}

void UISecondPasswordInputWnd::Ok() {
  // The stage alone decides what happens; OK and Next both lead here. A rejected entry shows a
  // message, wipes the affected entries and enters a stage again, which also restarts the click
  // count.
  switch (stage_) {
    case 0:
      if (entries_[0].size() == 4) {
        SendSecret(edit_ ? requests::RequestPinRemove(AccountId(), entries_[0].Reveal())
                         : requests::RequestPinCheck(AccountId(), entries_[0].Reveal()));
        LockButtons();
      } else {
        Tell(1887);
        ClearEntries(true);
        EnterStage(0);
        ShowOkNext(false);
      }
      break;
    case 1:
      // The edit window needs no current PIN, so it passes this stage with entry 0 empty.
      if (!edit_ && entries_[0].size() != 4) {
        Tell(1887);
        ClearEntries(true);
        EnterStage(1);
        break;
      }
      ClearEntries(false);
      EnterStage(2);
      break;
    case 2:
      if (entries_[1].size() == 4) {
        // An earlier confirmation must not linger, or the new clicks would be appended to it.
        entries_[2].Wipe();
        EnterStage(3);
        ShowOkNext(true);
      } else {
        Tell(1887);
        ClearEntries(false);
        EnterStage(2);
      }
      break;
    case 3:
      if (entries_[2].size() < 4) {
        Tell(1887);
        entries_[2].Wipe();
        EnterStage(3);
      } else if (entries_[2].Reveal() != entries_[1].Reveal()) {
        Tell(1016);
        // Both new entries go, since either may hold the slip, and typing resumes at the new PIN.
        // Entry 0 is kept for the change request.
        ClearEntries(false);
        EnterStage(2);
        confirmationFilled_ = true;
        ShowOkNext(false);
      } else {
        // Setting up sends the new PIN alone; a change also sends the current one from entry 0.
        SendSecret(edit_ ? requests::RequestPinSet(AccountId(), entries_[2].Reveal())
                         : requests::RequestPinChange(AccountId(), entries_[0].Reveal(), entries_[2].Reveal()));
        LockButtons();
      }
      break;
    default: break;
  }
}

void UISecondPasswordInputWnd::Reset() {
  // The current PIN is wiped too, so a change in progress falls back to stage 1 rather than stage
  // 2. Setting up a new PIN has no current one and restarts at stage 2.
  ClearEntries(true);
  confirmationFilled_ = false;
  if (stage_ == 0) {
    EnterStage(0);
    ShowOkNext(true);
  } else if (NewPin()) {
    EnterStage(2);
    ShowOkNext(true);
  } else {
    EnterStage(1);
    ShowOkNext(false);
  }
  ReshuffleKeypad(NowMs());
}

intptr_t UISecondPasswordInputWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                             intptr_t a4) {
  if (message == WindowMsg::Command) {
    const int id = static_cast<int>(a1);
    if (id >= kFirstDigit && id < kFirstDigit + 10) {
      Digit(id - kFirstDigit);
    } else {
      switch (id) {
        case kOk:
        case kNext: Ok(); break;
        case kOkAlias:
          // The alias is sent again as kOk, so it takes the same path as the button.
          SendMsg(this, WindowMsg::Command, kOk);
          break;
        case kChange:
          change_ = 1;
          // A change starts over with the current PIN, so digits already typed at stage 0 are
          // dropped.
          ClearEntries(true);
          EnterStage(1);
          ShowOkNext(false);
          if (changeButton_) changeButton_->disabled = 1;
          if (stopUsing_) stopUsing_->disabled = 1;
          break;
        case kReset: Reset(); break;
        case kStopUsing:
          if (entries_[0].size() == 4) {
            SendSecret(requests::RequestPinStop(AccountId(), entries_[0].Reveal()));
            LockButtons();
          } else {
            Tell(1887);
            ClearEntries(true);
            EnterStage(0);
          }
          break;
        case kCancel:
          if (UIWindowMgr* m = Manager()) {
            if (m->ShowMessageBox(MsgText(17), 2, false, false, 0, kCaption, 280, 120, 0) == kAnswerYes) {
              if (const ui::WindowContext* c = Context()) c->mode.SendModeMsg(LoginModeMsg::Quit);
              // The deletion is posted because the window is still used afterwards, by the base
              // HandleMsg call at the end.
              m->PostDeleteWindow(this);
            }
          }
          break;
        default: break;
      }
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UISecondPasswordInputWnd::OnDraw() {
  const int top = DrawTitleBar(true, MsgText(1899), 540);
  if (const CBitmapRes* bg = ui_art::Bitmap(*this, ui_art::Basic("2ndpassword_bg.bmp"))) {
    DrawBitmap(0, top, bg, false);
  } else {
    FillRect(0, top, 540, GetHeight() - top, 0xF0F0F0);
  }
  DrawButtonBar(2, 540);
  const bool newPin = NewPin();
  auto label = [&](int x, int y, int message, bool active) {
    DrawTextDoubled(x, y, MsgText(message), active ? 0xE6E6E6 : 0xF0F0F0, active ? 0x000000 : 0xE6E6E6, 0, 0, 12);
  };
  label(414, 76, 1012, !newPin);
  DrawBox(414, 89, 100, 16, newPin ? 0xE6E6E6 : 0xFAC8AA);
  FillRect(415, 90, 98, 14, 0xFFFFFF);
  // The two lower rows take their active colours when a new PIN is being set up or once Change has
  // been pressed.
  const bool rowsActive = newPin || change_;
  label(414, 112, 1013, rowsActive);
  label(414, 152, 1014, rowsActive);
  const uint32_t rowColour = rowsActive ? 0xFAE6C8 : 0xE6E6E6;
  DrawBox(414, 127, 100, 16, rowColour);
  DrawBox(414, 166, 100, 16, rowColour);
  // After two new entries that differ, the confirmation's box is shown filled
  // until the confirmation is asked for again.
  if (confirmationFilled_) FillRect(414, 166, 100, 16, 0xFAE6C8);
  // The white input field appears inside a row when its entry can be typed: the new PIN from stage
  // 2 on, the confirmation at stage 3.
  if ((rowsActive && newPin) || stage_ >= 2) FillRect(415, 128, 98, 14, 0xFFFFFF);
  if (stage_ == 3) FillRect(415, 167, 98, 14, 0xFFFFFF);
  // One star per typed character; the characters themselves are never drawn.
  for (int e = 0; e < 3; ++e)
    for (size_t n = 0; n < entries_[e].size(); ++n)
      DrawText(416 + 5 * static_cast<int>(n), rows_[e], "*", 1, 0, 12, 0x000000, false, false);
}

void RegisterSecondPasswordWindows(WindowRegistry& registry, ui::PinFacts* facts) {
  // The windows keep the facts pointer and call it while they are open, so the object must outlive
  // them.
  registry.RegisterClass("UISecondPasswordInputWnd", [facts](int) { return new UISecondPasswordInputWnd(facts, false); });
  registry.RegisterClass("UISecondPasswordEditWnd", [facts](int) { return new UISecondPasswordEditWnd(facts); });
}
