/*
 * Runs a trade between two players: the trade window with both offers and the money input, and the
 * box that asks whether to take up a trade request. The window does not change the offers itself;
 * items, money and presses go out as game mode messages, and Rebuild reads the offers back from
 * ui::ExchangeData. OK sends the money and then the lock request, messages from outside set the
 * two locks, and the trade button comes into place once both are set. Flags for each press stop a
 * second request. Partner, locks and flags can be written to a replay record and played back.
 */
#include "ui/exchange/UIExchangeWnds.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "platform/ByteWriter.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "shell/Helpers.h"
#include "state/queries/IdPredicates.h"
#include "state/queries/StateLookups.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/controls/UITextViewer.h"
#include "ui/trade/BoxTextView.h"

namespace ui::exchange {

// Takes the digits and passes over other characters that IsNumberText lets through, so a grouped
// text such as "1,250" reads as 1250. On false, *value is left untouched.
bool ReadAmountText(const std::string& text, int64_t* value) {
  std::string digits = text + " ";
  if (!IsNumberText(digits)) return false;
  // At most 2^40 is carried from one digit to the next, so v * 10 cannot overflow however long the
  // text is.
  int64_t v = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') continue;
    // Held above the cap: the caller asks about anything over a billion anyway.
    v = std::min<int64_t>(v * 10 + (c - '0'), int64_t{1} << 40);
  }
  *value = v;
  return true;
}

// Gives the new total of the offer, not the amount added. With 5000 typed, a purse of 3000 and 200
// already offered, the typed amount is cut to 3000 and 3200 is sent. A negative purse counts as 0,
// and the sum is made in 64 bits before it is held to INT32_MAX.
int32_t AmountToSend(int64_t typed, int32_t purse, int32_t offered) {
  const int64_t value = std::min<int64_t>(std::clamp<int64_t>(typed, 0, INT32_MAX), std::max(purse, 0));
  return static_cast<int32_t>(std::min<int64_t>(int64_t{offered} + value, INT32_MAX));
}

// Each decimal digit picks the letter at its index: 2075 becomes "NKPT". Ids of 0 and below give
// an empty text, which also keeps a minus sign from being used as an index.
std::string CharacterCode(int32_t charId) {
  static constexpr char kLetters[] = "KRNDMTLPSV";
  if (charId <= 0) return {};
  std::string code;
  for (char c : std::to_string(charId)) code += kLetters[c - '0'];
  return code;
}

}  // namespace ui::exchange

namespace {

constexpr uint32_t kRed = 0x0000FF;
constexpr int kAmountMaxChars = 13;
constexpr int kNoDefaultCommand = 578;
constexpr int kYes = 182;

using ui_art::Ui;

UIBitmapButton* StemButton(UIFrameWnd& frame, int id, const std::string& stem) {
  return AddStemButton(frame, id, stem);
}

std::string Comma(int64_t value) {
  // An int64 takes at most 26 characters with sign and commas, so 40 bytes leave room for the
  // terminator.
  char buffer[40];
  return FormatInt64Comma(value, buffer, sizeof buffer);
}

// The table's text with the name in place of its one "%s" (a text with any
// other conversion is used as it stands).
std::string WithName(const std::string& format, const std::string& name) {
  // The name is spliced in rather than formatted, so a percent sign inside a name has no effect. A
  // text like "100% %s" comes back unchanged, because its first percent sign is not the one of
  // "%s".
  const size_t at = format.find("%s");
  if (at == std::string::npos || format.find('%', at + 2) != std::string::npos || format.find('%') != at)
    return format;
  return format.substr(0, at) + name + format.substr(at + 2);
}

// A damaged pet egg is left out of the lists as drawn.
bool Hidden(const ITEM_INSTANCE& item) { return IsPetEggId(item.GetItemId()) && item.damaged != 0; }

}  // namespace

// ---- the trade window ----

void UIExchangeWnd::OnCreate(int width, int height) {
  (void)width;
  // Fetches both offers at once, so the first draw has them.
  SendMsg(this, WindowMsg::Rebuild);
  myLocked_ = partnerLocked_ = okPressed_ = tradePressed_ = cancelPressed_ = false;
  buttons_[0] = StemButton(*this, kOk, "btn_ok");
  buttons_[1] = StemButton(*this, kTrade, "btn_exchange");
  buttons_[2] = StemButton(*this, kCancel, "btn_cancel");
  amount_ = NewChild<UIEditCtrl>();
  amount_->Create(88, 16);
  amount_->SetBackColor(232, 232, 232);
  amount_->maxLength = kAmountMaxChars;
  amount_->Move(145, 330);
  AddChild(amount_);
  amount_->SetText("0");
  // Remembered so that the first CheckAmountText sees no change and leaves the starting "0" alone.
  lastTextLength_ = amount_->GetTextLength();
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(amount_);
  // With the 0 selected, the first digit typed replaces it.
  amount_->SelectAll();
  screenshot_ = NewChild<UICheckBox>();
  screenshot_->Create(48, 12);
  screenshot_->SetBitmaps(Ui("checkbox_1.bmp"), Ui("checkbox_0.bmp"));
  screenshot_->Move(105, height - 19);
  screenshot_->SetId(kScreenshot);
  screenshot_->SetCheckQuiet(0);
  AddChild(screenshot_);
  firstDefaultId = kNoDefaultCommand;
  UpdateButtons();
}

void UIExchangeWnd::SetPartner(const std::string& name, int32_t charId, int16_t level) {
  partnerName_ = name;
  partnerCharId_ = charId;
  partnerLevel_ = level;
  Invalidate();
}

// A button counts as shown when its offset is 0, which UpdateButtons decides. An id that belongs
// to none of the three gives false.
bool UIExchangeWnd::ButtonShown(int id) const {
  for (int i = 0; i < 3; ++i)
    if (buttons_[i] && buttons_[i]->GetId() == id) return offsets_[i] == 0;
  return false;
}

// Buttons are hidden by moving them down by kHiddenOffset, not by removing them. OK is in place
// until the own side is locked, the trade button from both locks until it is pressed, and cancel
// throughout. Call it after any change to the locks or to tradePressed_.
void UIExchangeWnd::UpdateButtons() {
  const int base = height_ - 23;
  offsets_[0] = myLocked_ ? kHiddenOffset : 0;
  offsets_[1] = myLocked_ && partnerLocked_ && !tradePressed_ ? 0 : kHiddenOffset;
  offsets_[2] = 0;
  static constexpr int kX[3] = {3, 260, 510};
  for (int i = 0; i < 3; ++i)
    if (buttons_[i]) buttons_[i]->Move(kX[i], base + offsets_[i]);
  Invalidate();
}

// Does nothing while the own side is open. When PressOk calls it before the lock is confirmed, the
// input therefore stays, and the OwnSideLocked message removes it later.
void UIExchangeWnd::HideMoneyInput() {
  if (!myLocked_ || !amount_) return;
  UIWindowMgr* m = Manager();
  // The focus is released before the pointer is dropped, or typing would go on into the hidden
  // edit.
  if (m && m->GetFocusEdit() == amount_) m->SetFocusEdit(nullptr);
  amount_->Move(129, 500);
  amount_->SetShow(false);
  // From here on null means that the money input is over; PressOk and CheckAmountText test for it.
  amount_ = nullptr;
  if (m) m->FocusChatInput();
  Invalidate();
}

// The lists are copies that drawing, hovering and clicking share until the next Rebuild. The money
// is not kept; OnDraw asks for it each time.
void UIExchangeWnd::Rebuild() {
  mine_ = data_.MyOffer();
  theirs_ = data_.PartnerOffer();
  Invalidate();
}

void UIExchangeWnd::AskBox(int message) {
  if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(message), 1, true, false, 0, "메시지", 280, 120, 0);
}

void UIExchangeWnd::PressOk() {
  const ui::WindowContext* context = Context();
  if (amount_) {
    int64_t typed = 0;
    const char* text = amount_->GetText();
    // A text that is no number ends the press before okPressed_ is set, so OK can be pressed again
    // after a correction.
    if (!ui::exchange::ReadAmountText(text ? text : "", &typed)) {
      AskBox(602);
      return;
    }
    // Index 0 stands for money in this message, and the amount is the whole sum offered. It goes
    // out before the lock request that follows.
    if (context)
      context->mode.SendModeMsg(GameModeMsg::AddExchangeItem, 0,
                                ui::exchange::AmountToSend(typed, data_.Purse(), data_.MyMoney()));
    HideMoneyInput();
  }
  if (context) context->mode.SendModeMsg(GameModeMsg::LockExchange);
  okPressed_ = true;
}

// Runs at every OnProcess and notices a change by the length of the text. It rewrites the text
// with commas, or puts back the last valid one, and then colours it by amount.
void UIExchangeWnd::CheckAmountText() {
  if (!amount_) return;
  const char* raw = amount_->GetText();
  const std::string text = raw ? raw : "";
  const int length = static_cast<int>(text.size());
  if (length == lastTextLength_) return;
  // An emptied edit is accepted without a box, so the player can clear it and type a new amount.
  if (text.empty()) {
    lastTextLength_ = 0;
    return;
  }
  UIWindowMgr* m = Manager();
  int64_t value = 0;
  if (!ui::exchange::ReadAmountText(text, &value)) {
    AskBox(602);
    // The box may have ended the trade: only a window still in place is touched.
    if (m && m->GetWindow(kWindowId) != this) return;
    if (!amount_) return;
    amount_->SetText(lastValidText_);
    if (m) m->SetFocusEdit(amount_);
  } else if (value > ui::exchange::kAmountCap) {
    // Without a window manager the answer is 0, which puts the last valid text back.
    const int answer = m ? m->ShowMessageBox(MsgText(2467), 2, true, false, 0, "메시지", 280, 120, 0) : 0;
    if ((m && m->GetWindow(kWindowId) != this) || !amount_) return;
    // Confirmed, the edit shows the cap; the amount put back after a bad text
    // stays the last one typed within it.
    amount_->SetText(answer == kYes ? Comma(ui::exchange::kAmountCap) : lastValidText_);
  } else {
    lastValidText_ = Comma(value);
    amount_->SetText(lastValidText_);
  }
  // Read back from the edit, since what it shows now may be the cap or the earlier amount instead
  // of the value typed.
  int64_t shown = 0;
  ui::exchange::ReadAmountText(amount_->GetText() ? amount_->GetText() : "", &shown);
  const MoneyColors colours = GetMoneyColor(shown);
  // The colour is taken apart with red in the lowest byte.
  amount_->SetTextColor(colours.text & 0xFF, (colours.text >> 8) & 0xFF, (colours.text >> 16) & 0xFF, -1);
  // Measured after the rewriting: "1234" has become "1,234", so 5 is kept and the next pass sees
  // no change.
  lastTextLength_ = amount_->GetTextLength();
  amount_->MoveCaretToEnd();
}

void UIExchangeWnd::OnProcess() { CheckAmountText(); }

void UIExchangeWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Ui("basic_interface\\titlebar_fix2.bmp")), true);
  DrawBitmap(0, 17, ui_art::Bitmap(*this, Ui("basic_interface\\exchange_bg2.bmp")), true);
  DrawTextOutlined(123, height_ - 20, MsgText(1831), -1, kRed, 0xFFFFFF, 0, 12, true, false);
  char line[256];
  std::snprintf(line, sizeof line, "%s : ", MsgText(206));
  // Drawn twice for relief: the light copy lies one pixel right of and below the black one. The
  // partner's name below is done the same way.
  DrawText(13, 4, line, -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(12, 3, line, -1, 0, 12, 0, false, false);
  // Without a character id the name stands alone. Service type 6 shows the level but leaves out
  // the code made from the id.
  if (partnerCharId_ < 1)
    std::snprintf(line, sizeof line, "%s", partnerName_.c_str());
  else if (data_.ServiceType() == 6)
    std::snprintf(line, sizeof line, "%s  Lv%d", partnerName_.c_str(), int(partnerLevel_));
  else
    std::snprintf(line, sizeof line, "%s  Lv%d (%s)", partnerName_.c_str(), int(partnerLevel_),
                  MakeCCodeText(static_cast<uint32_t>(partnerCharId_)).c_str());
  DrawText(63, 4, line, -1, 0, 12, 0xB4B4B4, false, false);
  DrawText(62, 3, line, -1, 0, 12, 0, false, false);
  // The greyed looks stand exactly where UpdateButtons puts OK and the trade button at offset 0,
  // so they mark the place while a button is moved away.
  DrawBitmap(3, height_ - 23, ui_art::Bitmap(*this, Ui("btn_ok_dis.bmp")), true);
  DrawBitmap(260, height_ - 23, ui_art::Bitmap(*this, Ui("btn_exchange_dis.bmp")), true);
  for (int row = 0; row < 10; ++row) {
    DrawItemSlotBack(12, row * kRowHeight + 20);
    DrawItemSlotBack(291, row * kRowHeight + 20);
  }
  const uint32_t shade = ui_art::ColorChip(*this, 10, 6);
  // The shade of a locked side is laid before the items, so icons and names are drawn on top of
  // it.
  if (myLocked_) FillRect(4, 21, 272, 310, shade);
  if (partnerLocked_) FillRect(283, 21, 272, 310, shade);
  auto drawList = [this](const std::vector<ITEM_INSTANCE>& list, int iconX, int textX) {
    int row = 0;
    for (const ITEM_INSTANCE& item : list) {
      if (row >= 10) break;
      // A hidden item takes no row: row goes up after an item has been drawn, and the items after
      // it close up.
      if (Hidden(item)) continue;
      DrawItemIconWithCount(iconX, row * kRowHeight + 21, item, item.identified != 0, false);
      DrawItemText(textX, row * kRowHeight + 29, item, 0, false);
      if (item.grade > 0) {
        char name[96];
        std::snprintf(name, sizeof name, "grade_enchant\\grade_icon%d.bmp", int(item.grade));
        DrawBitmap(iconX, row * kRowHeight + 33, ui_art::Bitmap(*this, Ui(name)), true);
      }
      ++row;
    }
  };
  drawList(mine_, 16, 48);
  drawList(theirs_, 295, 327);
  auto drawMoney = [this](int32_t amount, int x) {
    const std::string text = Comma(amount);
    const MoneyColors colours = GetMoneyColor(amount);
    // Two passes one pixel apart thicken the figures in the money's colour; the last pass puts a
    // dark copy one pixel lower.
    DrawTextRightAligned(x - 1, 331, text, -1, 1, 16, colours.text, false);
    DrawTextRightAligned(x, 331, text, -1, 1, 16, colours.text, false);
    DrawTextRightAligned(x, 332, text, -1, 1, 16, 0x323232, false);
  };
  drawMoney(data_.MyMoney(), 220);
  drawMoney(data_.PartnerMoney(), 500);
}

// Left of x 280 is the player's own list, from there on the partner's. Outside the area the result
// is null and *row is not written. The row is not checked against the list's length; GetItemAt
// does that.
const std::vector<ITEM_INSTANCE>* UIExchangeWnd::ListAt(int x, int y, int* row) const {
  if (x <= 3 || x >= width_ - 3 || y < 20 || y >= height_ - 40) return nullptr;
  *row = (y - 17) / kRowHeight;
  return x >= 280 ? &theirs_ : &mine_;
}

// Hands back a copy. When nothing lies under the point it is an empty instance, which the callers
// recognise by its count of 0.
ITEM_INSTANCE UIExchangeWnd::GetItemAt(int x, int y) const {
  int row = 0;
  const std::vector<ITEM_INSTANCE>* list = ListAt(x, y, &row);
  if (!list) return ITEM_INSTANCE();
  // Rows count every entry of the list, a damaged egg the drawing skips too.
  if (row < 0 || size_t(row) >= list->size()) return ITEM_INSTANCE();
  return (*list)[size_t(row)];
}

void UIExchangeWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = GetItemAt(x, y);
  const ui::WindowContext* context = Context();
  if (item.count == 0 || !context) return;
  std::string text = data_.DisplayName(item);
  // An identified item with options gets their number added to its name.
  if (item.identified != 0 && item.optionCount > 0)
    text = FormatDataText(MsgText(2600), "sd", text.c_str(), int(item.optionCount));
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The balloon is placed by column and row rather than by the mouse, so it keeps still while the
  // pointer moves within one row.
  const int bx = x >= 280 ? 321 : 42, by = kRowHeight * ((y - 17) / kRowHeight) + 4;
  context->mode.ShowBalloonText(text, ax + bx, ay + by, data_.ItemNameColour(item), false, false);
}

void UIExchangeWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE item = GetItemAt(x, y);
  if (item.count != 0) ShowItemDescription(*this, item);
}

// Takes the object from data_.Held(), not from the arguments. While the own side is locked, or
// when the held object is no inventory item, nothing is offered and the hand is cleared.
void UIExchangeWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x;
  (void)y;
  (void)object;
  const ui::WindowContext* context = Context();
  const ui::HeldItem held = data_.Held();
  if (myLocked_ || held.kind != 1) {
    if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
    return;
  }
  // A single item goes in directly, and so does a whole stack when no count window can ask.
  // Otherwise the object stays held until a TakeHeld message arrives.
  if (held.count == 1 || !data_.AskCount(5)) {
    TakeHeld();
    return;
  }
}

void UIExchangeWnd::TakeHeld() {
  const ui::WindowContext* context = Context();
  // Read again rather than passed in, because the count may have been chosen and the side locked
  // since the drop. The hand is cleared whether or not the item was offered.
  const ui::HeldItem held = data_.Held();
  if (!context) return;
  if (held.kind == 1 && held.count > 0 && !myLocked_)
    context->mode.SendModeMsg(GameModeMsg::AddExchangeItem, held.index, held.count);
  context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

intptr_t UIExchangeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      const ui::WindowContext* context = Context();
      switch (a1) {
        case kOk:
          if (!okPressed_) PressOk();
          return 0;
        case kTrade:
          if (tradePressed_) return 0;
          // The picture is requested before the trade is confirmed. The caption is a local string,
          // so its pointer is good just for the length of this call.
          if (screenshotOnTrade_ && context) {
            const std::string text = WithName(MsgText(1832), partnerName_);
            context->mode.SendModeMsg(GameModeMsg::Screenshot, reinterpret_cast<intptr_t>(text.c_str()));
          }
          if (context) context->mode.SendModeMsg(GameModeMsg::ConfirmExchange);
          tradePressed_ = true;
          // With tradePressed_ set this moves the trade button out of place.
          UpdateButtons();
          return 0;
        case kCancel:
          if (cancelPressed_) return 0;
          if (context) context->mode.SendModeMsg(GameModeMsg::CancelExchange);
          cancelPressed_ = true;
          return 0;
        case kScreenshot:
          screenshotOnTrade_ = a2 != 0;
          return 0;
        default:
          return 0;
      }
    }
    case WindowMsg::ScrollBy:
      return 0;
    case WindowMsg::Rebuild:
      Rebuild();
      return 0;
    case WindowMsg::TakeHeld:
      TakeHeld();
      return 0;
    case WindowMsg::SetPartner:
      SetPartner(a1 ? reinterpret_cast<const char*>(a1) : "", int32_t(a2), int16_t(a3));
      return 0;
    case WindowMsg::OwnSideLocked:
      // The lock is set first, because HideMoneyInput and UpdateButtons both decide by it.
      myLocked_ = true;
      HideMoneyInput();
      UpdateButtons();
      return 0;
    case WindowMsg::PartnerSideLocked:
      partnerLocked_ = true;
      // Has an effect only if the own side is locked too; the partner's lock alone leaves the
      // money input open.
      HideMoneyInput();
      UpdateButtons();
      return 0;
    case WindowMsg::PlayReplayState:
      if (a1 && a2 > 0) PlayReplayState(reinterpret_cast<const uint8_t*>(a1), size_t(a2));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

namespace {

constexpr uint16_t kTradeBegin = 20600, kTradeEnd = 20601, kTradeName = 20602, kTradeCharId = 20603,
                   kTradeLevel = 20604, kTradeMyLock = 20605, kTradePartnerLock = 20606, kTradeOk = 20607,
                   kTradeTrade = 20608, kTradeCancel = 20609;
constexpr size_t kTradeNameLimit = 259;

// A block is a 16-bit tag, a 32-bit length and the bytes themselves. The level block thus takes 2
// + 4 + 2 = 8 bytes, and the begin and end marks, which carry no data, take 6.
void TradeBlock(std::vector<uint8_t>& out, uint16_t tag, const void* data, size_t size) {
  platform::ByteWriter w(out);
  w.U16(tag);
  w.U32(uint32_t(size));
  if (size) w.Bytes(data, size);
}

void TradeFlag(std::vector<uint8_t>& out, uint16_t tag, bool on) {
  const uint8_t value[4] = {uint8_t(on ? 1 : 0), 0, 0, 0};
  TradeBlock(out, tag, value, sizeof value);
}

// Reads up to four bytes, lowest first: 0x39 0x30 gives 0x3039, which is 12345. A shorter block is
// read as far as it goes, and an empty one gives 0.
uint32_t LittleEndian(const uint8_t* data, size_t length) {
  uint32_t v = 0;
  for (size_t i = 0; i < std::min<size_t>(length, 4); ++i) v |= uint32_t(data[i]) << (8 * i);
  return v;
}

}  // namespace

std::vector<uint8_t> UIExchangeWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  TradeBlock(out, kTradeBegin, nullptr, 0);
  const uint32_t charId = uint32_t(partnerCharId_);
  // Split by hand, so the order of the bytes does not depend on the machine.
  const uint8_t id[4] = {uint8_t(charId), uint8_t(charId >> 8), uint8_t(charId >> 16), uint8_t(charId >> 24)};
  TradeBlock(out, kTradeCharId, id, sizeof id);
  const uint8_t level[2] = {uint8_t(partnerLevel_), uint8_t(uint16_t(partnerLevel_) >> 8)};
  TradeBlock(out, kTradeLevel, level, sizeof level);
  // Must come after the id and the level: playback passes all three on when it meets the name.
  TradeBlock(out, kTradeName, partnerName_.data(), partnerName_.size());
  TradeFlag(out, kTradeMyLock, myLocked_);
  TradeFlag(out, kTradePartnerLock, partnerLocked_);
  TradeFlag(out, kTradeOk, okPressed_);
  TradeFlag(out, kTradeTrade, tradePressed_);
  TradeFlag(out, kTradeCancel, cancelPressed_);
  TradeBlock(out, kTradeEnd, nullptr, 0);
  return out;
}

// Blocks are read only as far as they lie whole inside the record; the name
// is held to 259 bytes.
void UIExchangeWnd::PlayReplayState(const uint8_t* bytes, size_t size) {
  // Gathered from their blocks until the name block arrives; if they are absent the partner is set
  // with 0 for both.
  int32_t charId = 0;
  int16_t level = 0;
  const bool started =
      WalkReplayBlocks(bytes, size, kTradeBegin, kTradeEnd, [&](uint16_t tag, const uint8_t* data, size_t length) {
        const bool on = LittleEndian(data, length) != 0;
        switch (tag) {
          case kTradeCharId: charId = int32_t(LittleEndian(data, length)); break;
          case kTradeLevel: level = int16_t(LittleEndian(data, std::min<size_t>(length, 2))); break;
          case kTradeName: {
            std::string name(reinterpret_cast<const char*>(data), std::min(length, kTradeNameLimit));
            // Cut at the first zero byte, as the message passes the name on as a C string.
            name = name.substr(0, name.find('\0'));
            SendMsg(this, WindowMsg::SetPartner, reinterpret_cast<intptr_t>(name.c_str()), charId, level);
            break;
          }
          case kTradeMyLock:
            // Replayed as the live message, so the money input and the buttons follow. A flag that
            // is off does not undo a lock already set.
            if (on) SendMsg(this, WindowMsg::OwnSideLocked);
            break;
          case kTradePartnerLock:
            if (on) SendMsg(this, WindowMsg::PartnerSideLocked);
            break;
          // The three press flags are set directly in either direction, so playback sends no
          // request to the game mode.
          case kTradeOk: okPressed_ = on; break;
          case kTradeTrade: tradePressed_ = on; break;
          case kTradeCancel: cancelPressed_ = on; break;
          default: break;
        }
      });
  if (!started) return;
  // Needed because the press flags were changed without a message, and tradePressed_ decides
  // whether the trade button is in place.
  UpdateButtons();
  SendMsg(this, WindowMsg::Rebuild);
}

// ---- the request box ----

void UIExchangeAcceptWnd::SetRequest(const std::string& name, int32_t charId, int16_t level) {
  // The first line names the player. The second is added for a positive id with a level from 1 to
  // 99; id 2075 at level 50 gives "PN : NKPT     Lv.50". Service type 12 writes "Nv." instead, and
  // type 6 shows the level without the code.
  std::vector<std::string> lines{"(" + name + ")" + MsgText(93)};
  if (charId > 0 && level >= 1 && level <= 99) {
    const std::string lv = data_.ServiceType() == 12 ? "     Nv." : "     Lv.";
    if (data_.ServiceType() == 6)
      lines.push_back(lv + std::to_string(level));
    else
      lines.push_back("PN : " + ui::exchange::CharacterCode(charId) + lv + std::to_string(level));
  }
  name_ = name;
  ShowLines(std::move(lines), ui::box::kWrapKeepRows);
}

void UIExchangeAcceptWnd::TakeRequest(intptr_t a1, intptr_t a2, intptr_t a3) {
  SetRequest(ui::box::TextArg(a1), int32_t(a2), int16_t(a3));
}

// Besides the box's own handling, the name goes to the game data, which keeps it for the trade
// that may follow in the replay.
void UIExchangeAcceptWnd::PlayName(const std::string& name) {
  UIAcceptBox::PlayName(name);
  data_.KeepPartnerName(name);
}

// The reply carries just its number, 3 for yes and 4 for no, and no pointer to the box, so it does
// not depend on the box still being there when it runs.
UIAcceptBox::Reply UIExchangeAcceptWnd::MakeReply(bool ok) {
  return [answer = ok ? 3 : 4](const ui::WindowContext* context, UIWindowMgr*) {
    if (context) context->mode.SendModeMsg(GameModeMsg::AnswerTrade, answer);
  };
}

// Both factories dereference the pointer when a window is made, so it must not be null by then and
// must outlive the windows.
void RegisterExchangeWindows(WindowRegistry& registry, ui::ExchangeData* data) {
  registry.RegisterClass("UIExchangeWnd", [data](int) -> UIWindow* { return new UIExchangeWnd(*data); });
  registry.RegisterClass("UIExchangeAcceptWnd", [data](int) -> UIWindow* { return new UIExchangeAcceptWnd(*data); });
}
