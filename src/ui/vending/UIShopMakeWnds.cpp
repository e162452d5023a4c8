// The shop set-up window and its item source window.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/replay/ReplayEvents.h"
#include "ui/vending/UIVendingWnds.h"

#include "ui/controls/UIScrollBar.h"
#include "ui/vending/VendingRules.h"
#include "ui/vending/VendingWndKit.h"

namespace vr = ui::vending;
using namespace ui::vending_kit;

namespace {

// The replay state's tags: vending, buying store.
constexpr uint16_t kReplayBegin[2] = {21300, 21350}, kReplayEnd[2] = {21301, 21351};
constexpr uint16_t kSourceReplayBegin = 21400, kSourceReplayEnd = 21401;

// These become the edits' maxLength. Vending prices are shown with commas, so 14 leaves room for
// 11 digits and 3 commas, as in 99,999,999,999.
constexpr int kTitleChars = 36, kPriceChars = 14, kAmountChars = 5, kLimitChars = 15;
constexpr uint32_t kSaleListFrame = 0x96FFFF, kSaleListLine = 0x5AFFFF, kSaleListPurse = 0x78FFFF;

// The rows' price and amount fields pass their wheel turns to the window, so
// that turning the wheel over a field scrolls the rows.
template <typename Field = UIEditCtrl>
UIEditCtrl* Edit(UIFrameWnd& frame, int width, int maxChars, const std::string& text) {
  auto* edit = frame.NewChild<Field>();
  edit->Create(width, 16);
  edit->maxLength = static_cast<uint32_t>(maxChars);
  edit->SetBackColor(232, 232, 232);
  frame.AddChild(edit);
  edit->SetText(text);
  return edit;
}

// The unlocked colour is the one Edit gives a new field, so a field that was locked and freed
// again looks like a fresh one. A null edit is ignored.
void Lock(UIEditCtrl* edit, bool locked) {
  if (!edit) return;
  edit->disabled = locked ? 1 : 0;
  if (locked)
    edit->SetBackColor(182, 182, 182);
  else
    edit->SetBackColor(232, 232, 232);
}

// A null edit or a null text reads as empty. PressOk relies on this for limit_, which OnCreate
// makes for the buying store alone.
std::string TextOf(UIEditCtrl* edit) {
  const char* text = edit ? edit->GetText() : nullptr;
  return text ? text : "";
}

void PaintMoney(UIEditCtrl* edit, int64_t value) {
  const MoneyColors colours = UIWindow::GetMoneyColor(value);
  edit->SetTextColor(colours.text & 0xFF, (colours.text >> 8) & 0xFF, (colours.text >> 16) & 0xFF,
                     static_cast<int32_t>(colours.outline));
}

void ShowMoney(UIEditCtrl* edit, int64_t value) {
  PaintMoney(edit, value);
  edit->SetText(vr::Comma(value));
}

// The price field in the colour of the amount it holds.
void PaintTypedMoney(UIEditCtrl* edit) {
  int64_t value = 0;
  vr::ReadPrice(TextOf(edit), &value);
  PaintMoney(edit, value);
}

}  // namespace

// ---- the set-up window ----

void UIMerchantShopMakeWnd::OnCreate(int width, int height) {
  const CClientState& state = data_.State();
  // Mode 1 is the buying store and mode 0 vending. The slot count is fixed here and sets the
  // length of prices_, and of amounts_ for a store, so loops up to slots_ may index them. A stored
  // count of 0 still gives 2 or 3 rows.
  slots_ = mode_ == 1 ? std::clamp(state.Vending().buyingStoreSlots, 2, 5)
                      : std::clamp(state.Vending().vendingSlots, 3, 13);
  title_ = Edit(*this, width - 66, kTitleChars, "");
  title_->Move(41, 22);
  for (int i = 0; i < slots_; ++i) {
    if (mode_ == 1) amounts_.push_back(Edit<UIEditCtrlWheel>(*this, 42, kAmountChars, "0"));
    prices_.push_back(Edit<UIEditCtrlWheel>(*this, 94, kPriceChars, "0"));
    // Vending prices start locked because no entry stands beside them yet; Rebuild frees one field
    // for each entry.
    Lock(prices_.back(), mode_ == 0);
  }
  // Made with four rows; the rows follow the entries (UpdateLayout).
  creationHeight_ = height;
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(width_ - 15, 17, 1, height_ - 58);
  AddChild(bar_);
  PlaceRows();
  if (mode_ == 1) {
    limit_ = Edit(*this, 94, kLimitChars, "0");
    limit_->Move(TextWidth(*this, MsgText(1723), 12) + 10, height_ - 17);
  }
  AddStemButton(*this, kOk, "btn_ok")->Move(width_ - 92, height_ - 24);
  AddStemButton(*this, kCancel, "btn_cancel")->Move(width_ - 46, height_ - 24);
  const std::string info = ui_art::Basic("bt_shopinfo.bmp");
  AddLookButton(*this, kShopInfo, {info, info, info})->Move(width_ - 23, 20);
  firstDefaultId = kOk;
  // A replay being played back keeps the set-up it brings.
  if (const ui::WindowContext* context = Context(); !context || !context->replay.IsPlayingBack())
    data_.State().Shops().buyingStoreItems.Clear();
  if (mode_ == 0)
    MakeCheckBox(kSafety, 140, 12, MsgText(2479), 12, height_ - 20, data_.State().Vending().safety, nullptr);
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(title_);
  // Comes last because the layout it triggers moves the buttons and the check box made above. Row
  // 0 means that nothing was removed, so no price shifts.
  Rebuild(0);
}

// Compares the window registered under this id with this object, so another window made under the
// same id counts as this one being gone. Without a manager the answer is true. Ask it after each
// box and before touching the edits again.
bool UIMerchantShopMakeWnd::StillHere() const {
  UIWindowMgr* m = Manager();
  return !m || m->GetWindow(Id()) == this;
}

// Frames run while the box is up, so lists, focus and the window itself may have changed when it
// returns. The message number takes no part; the text decides what is shown. Without a manager
// nothing is asked and the answer is 0.
int UIMerchantShopMakeWnd::Box(int message, const std::string& text, bool yesNo) {
  (void)message;
  UIWindowMgr* m = Manager();
  return m ? m->ShowMessageBox(text, yesNo ? 2 : 0, true, false, 0, "메시지", 280, 120, 0) : 0;
}

// Gives the slot index of the price field that holds the keys, or -1 when the title, an amount,
// the limit or nothing has them.
int UIMerchantShopMakeWnd::FocusedPrice() const {
  UIWindowMgr* m = Manager();
  UIWindow* focus = m ? m->GetFocusEdit() : nullptr;
  for (size_t i = 0; i < prices_.size(); ++i)
    if (prices_[i] == focus) return static_cast<int>(i);
  return -1;
}

// Takes a fresh copy of the set-up list and fits the fields and the layout to it. removedRow
// counts from 1, and 0 means no row went. Vending prices being typed live in the edits by
// position, not in the entries, which is why they have to be shifted when an entry leaves.
void UIMerchantShopMakeWnd::Rebuild(int removedRow) {
  const auto& list = data_.State().Shops().buyingStoreItems;
  shown_.assign(list.begin(), list.end());
  const int n = static_cast<int>(shown_.size());
  if (mode_ == 0) {
    // A row that went takes its price with it: the prices below move up, in
    // their colours, and the keys go to the row that took its place (or to
    // the row above when the last went).
    const int r = removedRow - 1;
    if (removedRow > 0 && r < slots_) {
      // The row being edited moves up with its price. With r = 0 and editing_ = 0 this gives -1,
      // no row in edit.
      if (editing_ >= r) --editing_;
      UIWindowMgr* m = Manager();
      UIEditCtrl* focus = prices_[r];
      // n is already the count after the removal, so r == n means that the last entry went: with 3
      // entries left, removedRow 4 gives r = 3.
      if (r == n) {
        ShowMoney(prices_[r], 0);
        focus = r == 0 ? title_ : prices_[r - 1];
      }
      if (m) m->SetFocusEdit(focus);
      // Each step copies the price below and leaves a 0 for the next step to fill: with three
      // slots, 100, 200, 300 without the first row become 200, 300, 0. The order must run
      // downwards, or prices would be overwritten before they are copied.
      for (int i = r; i + 1 < slots_; ++i) {
        prices_[i]->SetText(TextOf(prices_[i + 1]));
        prices_[i + 1]->SetText("0");
        PaintTypedMoney(prices_[i]);
        PaintTypedMoney(prices_[i + 1]);
      }
    }
    for (int i = 0; i < slots_; ++i) {
      // Rows from n on are locked and set back to 0, so a vending price can be typed only beside
      // an entry. The rows above keep their text.
      Lock(prices_[i], i >= n);
      if (i >= n) prices_[i]->SetText("0");
    }
    if (removedRow > 0) InvalidateAll();
  }
  UpdateLayout();
  Invalidate();
}

// From four entries on the window grows a row per entry as far as the screen
// allows; the entries beyond scroll. Fewer entries keep the height it has.
void UIMerchantShopMakeWnd::UpdateLayout() {
  if (!bar_) return;
  // The height of everything except the rows, taken from the creation height, which holds kMinRows
  // of them. Changing the height given at creation therefore shifts every later size.
  const int base = creationHeight_ - kRowHeight * kMinRows;
  UIWindowMgr* m = Manager();
  // Without a manager or a known screen height, 768 is assumed.
  const int screen = m && m->ScreenHeight() > 0 ? m->ScreenHeight() : 768;
  int fit = std::min(slots_, (screen - base) / kRowHeight);
  const int n = static_cast<int>(shown_.size());
  if (n >= kMinRows) {
    // With 13 slots and screen room for 9 rows, 11 entries show 9 rows and firstRow_ may run from
    // 0 to 2; 6 entries shrink fit to 6 and put firstRow_ back to 0.
    if (fit < n) {
      firstRow_ = std::clamp(firstRow_, 0, n - fit);
    } else {
      firstRow_ = 0;
      fit = n;
    }
    Resize(width_, base + kRowHeight * fit);
    // The buttons hang from the bottom edge, so each is found by its id and moved after the
    // resize. These offsets must match the ones used where the buttons are made.
    for (UIWindow* child : GetChildren()) {
      const int id = child->GetId();
      if (id == kSafety) child->Move(12, height_ - 20);
      if (id == kOk) child->Move(width_ - 92, height_ - 24);
      if (id == kCancel) child->Move(width_ - 46, height_ - 24);
      if (id == kLoad) child->Move(width_ - 156, height_ - 24);
    }
    bar_->Resize(bar_->GetWidth(), height_ - 58);
  }
  // Computed from the height the window really has, because with fewer than kMinRows entries it
  // was not resized above.
  shownRows_ = std::max(kMinRows, (height_ - base) / kRowHeight);
  PlaceRows();
}

// The edits of the rows on screen stand beside their rows; the others hide.
void UIMerchantShopMakeWnd::PlaceRows() {
  for (int i = 0; i < slots_; ++i) {
    // i is the slot and row its place on screen: with firstRow_ 2, slot 5 stands in row 3. Slots
    // above the view get a negative row and are hidden, but they keep their text, so scrolling
    // loses no price.
    const int row = i - firstRow_;
    const bool shown = row >= 0 && row < shownRows_;
    const int y = 54 + kRowHeight * row;
    prices_[i]->SetShow(shown);
    prices_[i]->Move(width_ - 119, y);
    if (mode_ == 1) {
      amounts_[i]->SetShow(shown);
      amounts_[i]->Move(width_ - 221, y);
    }
  }
  UpdateBar();
  InvalidateAll();
}

// Moves by as much as the entries allow and returns the rows really moved. With 10 entries and 4
// rows shown firstRow_ stays within 0 to 6, so asking for 3 more from 5 moves 1 and returns 1.
int UIMerchantShopMakeWnd::Scroll(int delta) {
  const int before = firstRow_;
  firstRow_ = std::clamp(firstRow_ + delta, 0, std::max(0, static_cast<int>(shown_.size()) - shownRows_));
  if (firstRow_ != before) PlaceRows();
  return firstRow_ - before;
}

// The bar shows the entries past the rows on screen (none: nothing to move).
void UIMerchantShopMakeWnd::UpdateBar() {
  if (!bar_) return;
  const int n = static_cast<int>(shown_.size());
  bar_->SetRange(std::max(0, n - shownRows_), shownRows_, std::max(n, shownRows_));
  bar_->SetPos(firstRow_);
  bar_->Invalidate();
}

void UIMerchantShopMakeWnd::OnWheel(int delta) {
  // A step is kMinRows - 1 rows, one fewer than the smallest view, so a row seen before stays in
  // sight. A negative delta moves towards the later entries.
  if (static_cast<int>(shown_.size()) > shownRows_) Scroll(delta < 0 ? kMinRows - 1 : 1 - kMinRows);
}

void UIMerchantShopMakeWnd::OnProcess() {
  if (mode_ == 1) return SumLimit();
  TypePrice();
}

// The vending price being typed: checked as its length changes, shown with
// commas in the colour of its amount; above a billion the player is asked.
void UIMerchantShopMakeWnd::TypePrice() {
  UIWindowMgr* m = Manager();
  // The boxes opened below run frames, and those call this method again; leaving here keeps the
  // same question from being asked on top of itself.
  if (m && m->MessageBoxStackSize() > 0) return;
  const int focused = FocusedPrice();
  // The keys have moved to another field or away from the prices. CommitPriceEdit closes the old
  // row and may hold the player there. lastPrice_ takes the text of the field being entered, to be
  // put back if a later typed text is turned down.
  if (focused != editing_) {
    if (focused != -1) lastPrice_ = TextOf(prices_[focused]);
    CommitPriceEdit(focused);
    InvalidateAll();
    return;
  }
  if (focused == -1) return;
  UIEditCtrl* edit = prices_[focused];
  const std::string text = TextOf(edit);
  const int length = static_cast<int>(text.size());
  // An empty field is left alone so that the player can clear it and type a new price. An
  // unchanged length means there is nothing new to check.
  if (length == lastLength_ || length == 0) {
    lastLength_ = length;
    return;
  }
  int64_t value = 0;
  if (!vr::ReadPrice(text, &value)) {
    Box(602, MsgText(602), false);
    // The box ran frames: the window may have gone, or its edits with it.
    if (!StillHere()) return;
    edit->SetText(lastPrice_);
    lastLength_ = edit->GetTextLength();
    if (m) m->SetFocusEdit(edit);
    return;
  }
  // The cap itself passes without a question. Above it, yes writes the cap into the field and any
  // other answer puts lastPrice_ back.
  if (value > vr::kPriceCap) {
    const int answer = Box(2467, MsgText(2467), true);
    if (!StillHere()) return;
    if (answer != vr::kYes) {
      edit->SetText(lastPrice_);
      lastLength_ = edit->GetTextLength();
      if (m) m->SetFocusEdit(edit);
      return;
    }
    value = vr::kPriceCap;
  }
  ShowMoney(edit, value);
  // Both are noted after ShowMoney because the commas change the length: 1000 becomes 1,000, 5
  // characters instead of 4. With the old length the next call would take the commas for typing
  // and check again.
  lastPrice_ = TextOf(edit);
  lastLength_ = edit->GetTextLength();
  edit->MoveCaretToEnd();
}

// The decimal value of a message text; a text without a positive value gives the fallback.
int64_t UIMerchantShopMakeWnd::MessageValue(int id, int64_t fallback) const {
  // strtoll reads the leading digits and stops at the first other character, so a text that starts
  // with a word gives 0 and the fallback is used.
  const int64_t value = std::strtoll(MsgText(id), nullptr, 10);
  return value > 0 ? value : fallback;
}

// Leaving a price edit: with the safety option on, the price is confirmed.
bool UIMerchantShopMakeWnd::CommitPriceEdit(int next) {
  // Returns true when the old row could be left, and editing_ is then next, with -1 for no row.
  // False means that the price was refused or the window went while a box was up; editing_ then
  // stays as it was, and the caller must not go on.
  UIWindowMgr* m = Manager();
  if (editing_ != -1 && editing_ < slots_ && data_.State().Vending().safety) {
    UIEditCtrl* edit = prices_[editing_];
    // Puts 0 in the field, gives it the keys again and returns false, so that a refusing path can
    // return its result directly.
    auto refuse = [&] {
      edit->SetText("0");
      if (m) m->SetFocusEdit(edit);
      edit->SelectAll();
      return false;
    };
    int64_t value = 0;
    if (!vr::ReadPrice(TextOf(edit), &value)) {
      Box(602, MsgText(602), false);
      // The order of the test matters: refuse touches the edit, so it may run only while the
      // window is still here.
      return StillHere() && refuse();
    }
    if (value > vr::kPriceCap) {
      const int answer = Box(2467, MsgText(2467), true);
      if (!StillHere()) return false;
      if (answer != vr::kYes) return refuse();
      value = vr::kPriceCap;
    }
    // The confirmation's threshold and unit are the values of their message texts.
    const int64_t threshold = MessageValue(2476, 10000000), unit = MessageValue(2474, 100000000);
    // With the fallbacks of 10,000,000 and 100,000,000, a price of 250,000,000 is spelled as 2 of
    // the unit and 5 of the threshold. 300,000,000 leaves out the second part and 40,000,000 the
    // first. Prices under the threshold are not confirmed.
    if (value >= threshold) {
      const ITEM_INSTANCE item = editing_ < int(shown_.size()) ? shown_[editing_] : ITEM_INSTANCE();
      std::string text = vr::FillText(MsgText(2473), {std::string_view(data_.DisplayName(item))});
      if (value / unit > 0) text += vr::FillText(MsgText(2475), {value / unit});
      if ((value % unit) / threshold > 0) text += vr::FillText(MsgText(2477), {(value % unit) / threshold});
      text += MsgText(2478);
      const int answer = Box(2473, text, true);
      if (!StillHere()) return false;
      if (answer != vr::kYes) return refuse();
    }
    ShowMoney(edit, value);
  }
  // With the safety option off, or no row in edit, control comes straight here and nothing is
  // asked.
  editing_ = next;
  if (next == -1) {
    // The keys are taken away only from a price field, so a title that has just been clicked keeps
    // them.
    if (m && FocusedPrice() != -1) m->SetFocusEdit(nullptr);
  } else {
    // Scrolls just far enough to show the row. With firstRow_ 0 and 4 rows shown, next = 6 gives 6
    // - 0 - 3 = 3 and slot 6 becomes the lowest row; with firstRow_ 3, next = 1 gives -2 and slot
    // 1 becomes the top row.
    if (next < firstRow_ || next >= firstRow_ + shownRows_) Scroll(next - firstRow_ - (next < firstRow_ ? 0 : shownRows_ - 1));
    prices_[next]->SetTextColor(0, 0, 0, -1);
    if (m) m->SetFocusEdit(prices_[next]);
    prices_[next]->SelectAll();
  }
  return true;
}

// The buying store's limit is what the wanted items cost, commission included.
void UIMerchantShopMakeWnd::SumLimit() {
  if (!limit_) return;
  int64_t total = 0;
  for (size_t i = 0; i < shown_.size() && i < prices_.size(); ++i) {
    int64_t p = 0, a = 0;
    // A row whose price cannot be read adds nothing to the sum.
    if (!vr::ReadPrice(TextOf(prices_[i]).substr(0, 23), &p)) continue;
    vr::ReadPrice(TextOf(amounts_[i]), &a);
    // The commission is added per piece before multiplying: at a price of 100, if the commission
    // came to 3, 10 pieces would add 1,030.
    total += (p + vr::Commission(p)) * a;
  }
  const std::string text = std::to_string(total);
  // This runs with every OnProcess of a store, so the field is written and redrawn only when the
  // sum changes. Anything typed into the limit gives way to the sum.
  if (text != TextOf(limit_)) {
    limit_->SetText(text);
    InvalidateAll();
  }
}

// The window for making a chat room counts as well as the room itself.
bool UIMerchantShopMakeWnd::ChatRoomOpen() const {
  UIWindowMgr* m = Manager();
  return m && (m->GetWindow(WindowId::ChatRoom) || m->GetWindow(WindowId::ChatRoomMake));
}

// After the box that refuses a shop beside a chat room: a cell grant is given
// back with the window kept; a direct set-up closes.
void UIMerchantShopMakeWnd::RefusedBesideChatRoom() {
  if (!StillHere()) return;
  if (cellPath_) {
    if (const ui::WindowContext* context = Context())
      context->mode.SendModeMsg(mode_ == 1 ? GameModeMsg::ReturnCellStoreGrant : GameModeMsg::ReturnCellShopGrant);
    return;
  }
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
}

void UIMerchantShopMakeWnd::PressOk() {
  // The chat room is tested before any price is questioned.
  if (ChatRoomOpen()) {
    Box(587, MsgText(587) ? MsgText(587) : "", false);
    return RefusedBesideChatRoom();
  }
  // Passing -1 closes the open price edit with the same questions as moving to another row. A
  // refusal stops the opening and leaves the player in that field.
  if (mode_ == 0 && !CommitPriceEdit(-1)) return;
  if (!StillHere()) return;
  // Gathered only after CommitPriceEdit, which may have rewritten the last price, for example by
  // cutting it to the cap.
  vr::OpenInput in;
  in.mode = mode_;
  in.slots = slots_;
  // A chat room may have opened while a question was up.
  in.chatRoomOpen = ChatRoomOpen();
  in.safety = data_.State().Vending().safety;
  in.serviceType = data_.ServiceType();
  in.entries = shown_;
  for (UIEditCtrl* edit : prices_) in.prices.push_back(TextOf(edit));
  for (UIEditCtrl* edit : amounts_) in.amounts.push_back(TextOf(edit));
  in.limit = TextOf(limit_);
  in.purse = data_.State().Status().money;
  in.title = TextOf(title_);
  vr::OpenBoxes boxes;
  // CheckOpen asks its questions through this callback. Those boxes run frames too, which is why
  // StillHere is tested again right after it.
  boxes.ask = [this](int message, const std::string& text, bool yesNo) { return Box(message, text, yesNo); };
  boxes.msg = [this](int message) { return std::string(MsgText(message)); };
  boxes.name = [this](const ITEM_INSTANCE& item) { return data_.DisplayName(item); };
  boxes.badWord = [this](const std::string& text) { return data_.BadWord(text); };
  const vr::OpenResult r = vr::CheckOpen(in, boxes);
  if (!StillHere()) return;
  const ui::WindowContext* context = Context();
  // 587 is the chat-room refusal found by the rules, and it ends like the test at the top of this
  // method. Other refusals go to the chat line or simply leave the window open.
  if (r.refusal == 587) return RefusedBesideChatRoom();
  if (r.refusalInChat) return ChatLine(*this, MsgText(r.refusal), 0x6464FF);
  if (!r.send) return;
  state::ShopsRecord& shops = data_.State().Shops();
  // Prices and counts go into the shared shop state before any mode message, since the messages
  // below carry just the title, a flag and the store's limit. A result with send set must hold
  // slots_ prices, and slots_ amounts for a store.
  for (int i = 0; i < slots_; ++i) {
    shops.SetBuyingStoreEntryPrice(i, r.prices[i]);
    if (mode_ == 1) shops.SetBuyingStoreEntryCount(i, r.amounts[i]);
  }
  // On the cell path OK does not open the shop yet. Both windows hide until a cell is clicked, and
  // ClickCell then leads to OpenAtChosenCell, which sends the message.
  if (cellPath_) {
    SetChoosingCell(true);
  } else if (context) {
    if (mode_ == 0)
      context->mode.SendModeMsg(GameModeMsg::OpenVending, reinterpret_cast<intptr_t>(in.title.c_str()), 1);
    else
      context->mode.SendModeMsg(GameModeMsg::OpenBuyingStore, reinterpret_cast<intptr_t>(in.title.c_str()), 1,
                                static_cast<intptr_t>(static_cast<uint32_t>(r.limit)));
  }
  if (StillHere()) RecordReplayShopTitle(0, in.title);
}

void UIMerchantShopMakeWnd::RecordReplayShopTitle(int32_t value, const std::string& title) {
  const ui::WindowContext* context = Context();
  if (!context || !context->replay.IsRecording()) return;
  context->replay.RecordEvent(replay_events::ShopTitleEvent(Id(), value, title), true);
}

void UIMerchantShopMakeWnd::PressCancel() {
  const ui::WindowContext* context = Context();
  if (cellPath_) {
    // Cancel while picking the cell goes back to the set-up; otherwise the grant is given back.
    if (choosingCell_) return SetChoosingCell(false);
    if (context)
      context->mode.SendModeMsg(mode_ == 1 ? GameModeMsg::ReturnCellStoreGrant : GameModeMsg::ReturnCellShopGrant);
    return;
  }
  static const char kNoTitle[] = "";
  if (context) {
    // The argument after the title is 0 here, where PressOk sends 1. The window is deleted
    // afterwards even when there was no context to send through.
    if (mode_ == 0)
      context->mode.SendModeMsg(GameModeMsg::OpenVending, reinterpret_cast<intptr_t>(kNoTitle), 0);
    else
      context->mode.SendModeMsg(GameModeMsg::OpenBuyingStore, reinterpret_cast<intptr_t>(kNoTitle), 0, 0);
  }
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(Id());
}

// The set-up entry whose icon is under a window point (an empty record when none).
ITEM_INSTANCE UIMerchantShopMakeWnd::EntryAt(int x, int y) const {
  if (x < 1 || x > 34 || y < 27 || y >= 44 + kRowHeight * shownRows_) return ITEM_INSTANCE();
  // Division truncates toward zero, so as long as kRowHeight exceeds 17, the points from y = 27 to
  // 43 also count as the first row shown.
  const int row = (y - 44) / kRowHeight + firstRow_;
  int shown = 0;
  for (const ITEM_INSTANCE& item : shown_) {
    // Hidden entries take no row, exactly as in OnDraw; the two must skip alike, or a click would
    // pick a different entry from the one drawn there.
    if (UIItemBaseWnd::IsHidden(item)) continue;
    if (shown++ == row) return item;
  }
  return ITEM_INSTANCE();
}

void UIMerchantShopMakeWnd::OnLBtnDown(int x, int y) {
  // The top strip is the title bar, so presses there go to the frame window.
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  // A replay being played back moves nothing out of the set-up.
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const ITEM_INSTANCE item = EntryAt(x, y);
  // Kind 10 marks goods taken out of a vending set-up and 19 goods out of a store's. The source
  // window's OnDropObject tells them apart by these numbers.
  if (item.index != 0) data_.BeginDrag(mode_ == 1 ? 19 : 10, item, item.count);
}

// Without Alt the entry's description; with Alt the entry goes whole back to
// the source window, and no price edit keeps the keys.
void UIMerchantShopMakeWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = EntryAt(x, y);
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !m || !context) return;
  if (!context->keyboard.IsKeyDown(18)) {
    ShowItemDescription(*m, this, item);
    return;
  }
  UIWindow* source = m->GetWindow(mode_ == 1 ? WindowId::BuyingStoreMirrorItem : WindowId::MerchantMirrorItem);
  if (!source) return;
  // The drag must begin before the message, because the source window learns what to take back
  // from the held item and not from the message.
  data_.BeginDrag(mode_ == 1 ? 19 : 10, item, item.count);
  source->SendMsg(this, WindowMsg::TakeHeld);
  if (StillHere()) m->SetFocusEdit(nullptr);
}

void UIMerchantShopMakeWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x;
  (void)y;
  (void)object;
  if (TradeOpen(*this)) return EndDrag(*this);
  const ui::HeldItemFacts held = data_.Held();
  // Vending goods of more than one piece ask for a count first. When AskCount returns true the
  // held item is left as it is, without EndDrag. Store goods, kind 20, are not asked, since their
  // amount is typed in the row.
  if (held.kind == 11 && held.count != 1 && data_.AskCount(9)) return;
  if (held.kind == 11 || held.kind == 20) return TakeHeld();
  EndDrag(*this);
}

// The held item comes in: a vending entry merges up to 30000 pieces; a store
// takes each inventory entry once.
void UIMerchantShopMakeWnd::TakeHeld() {
  const ui::HeldItemFacts held = data_.Held();
  state::ShopsRecord& shops = data_.State().Shops();
  // The held index is looked up in the source list. If that gives an entry with index 0, both
  // branches are skipped and just the drag ends.
  ITEM_INSTANCE item = shops.shopSetupItems.Get(held.index);
  item.count = held.count;
  if (held.kind == 11 && item.index != 0) {
    const int32_t already = shops.buyingStoreItems.Amount(item.index);
    // With 29,990 pieces in the set-up and 20 more held, the count is cut to 10. With 30,000
    // already there it becomes 0 and nothing moves. The sum is made in 64 bits so that it cannot
    // overflow.
    if (int64_t{already} + item.count > vr::kSameItemCap) {
      item.count = vr::kSameItemCap - already;
      ChatLine(*this, vr::FillText(MsgText(1705), {int64_t{vr::kSameItemCap}}), 0x0000FF);
    }
    // A full set-up still takes more pieces of an entry it already holds, as that needs no new
    // row.
    const bool full = shops.buyingStoreItems.Count() >= slots_;
    if (item.count > 0 && (!full || already != 0)) {
      shops.AddBuyingStoreItem(item, false, 1);
      shops.RemoveShopSetupItem(item, 0, 1);
      // Must come before the row is looked up: it refreshes shown_, which the loop searches, and
      // locks or frees the price fields.
      Rebuild(0);
      int row = 0;
      for (const ITEM_INSTANCE& entry : shown_) {
        if (entry.index == item.index) break;
        ++row;
      }
      // If the entry is not found, row equals the length of shown_; the limits keep it inside
      // prices_, which holds at most 13 fields.
      row = std::min({row, slots_ - 1, 12});
      if (row >= 0 && !full) {
        UIEditCtrl* edit = prices_[row];
        Lock(edit, false);
        // A new entry starts at 0, while pieces merged into an existing one leave its price as
        // typed.
        if (already == 0) edit->SetText("0");
        if (UIWindowMgr* m = Manager()) m->SetFocusEdit(edit);
        edit->SelectAll();
      }
    }
  } else if (held.kind == 20 && item.index != 0) {
    if (shops.buyingStoreItems.Count() < slots_) {
      if (shops.AddBuyingStoreItem(item, true, 1))
        shops.RemoveShopSetupItem(item, 1, 1);
      else
        Box(1729, MsgText(1729), false);
    }
    // The last row's emptied fields are seeded with "0", the keys on the seeded one.
    const size_t r = static_cast<size_t>(std::clamp(shops.buyingStoreItems.Count() - 1, 0, 4));
    // The count already includes the new entry, so 3 entries give r = 2. One field at most is
    // seeded, and an empty price goes before an empty amount.
    if (r < prices_.size() && r < amounts_.size()) {
      UIEditCtrl* seeded = nullptr;
      if (!TextOf(prices_[r]).empty() && TextOf(amounts_[r]).empty()) seeded = amounts_[r];
      if (TextOf(prices_[r]).empty()) seeded = prices_[r];
      if (seeded) {
        seeded->SetText("0");
        if (UIWindowMgr* m = Manager()) m->SetFocusEdit(seeded);
        seeded->SelectAll();
      }
    }
    Rebuild(0);
  }
  EndDrag(*this);
}

intptr_t UIMerchantShopMakeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  (void)sender, (void)a2, (void)a3, (void)a4;
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kOk) PressOk();
      if (a1 == kCancel) {
        // The cancel is written into a replay after it has acted.
        PressCancel();
        RecordReplayEvent(int32_t(a1), int32_t(a2), int32_t(a3), int32_t(a4));
      }
      if (a1 == kSafety) data_.State().Vending().safety = !data_.State().Vending().safety;
      // The note on the stall fees, beside this window.
      if (a1 == kShopInfo) {
        if (UIWindowMgr* m = Manager(); m && !m->GetWindow(WindowId::Note)) m->MakeWindow(WindowId::Note);
      }
      if (a1 == kLoad && load_) {
        // The button stays disabled while the load is under way, and ApplyLoadedSetup frees it. If
        // LoadShop returns false it is freed at once.
        load_->disabled = 1;
        if (!data_.LoadShop(mode_)) load_->disabled = 0;
      }
      return 0;
    case WindowMsg::ScrollBy:
      return Scroll(static_cast<int>(a1));
    case WindowMsg::ScrollUp:
      return Scroll(1 - kMinRows);
    case WindowMsg::ScrollDown:
      return Scroll(kMinRows - 1);
    case WindowMsg::Rebuild:
      Rebuild(static_cast<int>(a1));
      return 0;
    case WindowMsg::TakeHeld:
      TakeHeld();
      return 0;
    case WindowMsg::PlayReplayState:
      // A replayed set-up brings its source window back.
      PlayReplayState(a1, a2, {kReplayBegin[0], kReplayBegin[1]}, [this](uint16_t tag, const uint8_t*, size_t) {
        // Tags other than this mode's end tag, 21301 for vending or 21351 for a store, are
        // answered with true. The end tag brings up the source window, makes it reread its list
        // and answers false.
        if (tag != kReplayEnd[mode_ == 1]) return true;
        UIWindowMgr* m = Manager();
        UIWindow* source =
            m ? m->MakeWindow(mode_ == 1 ? WindowId::BuyingStoreMirrorItem : WindowId::MerchantMirrorItem) : nullptr;
        if (source) source->SendMsg(this, WindowMsg::Rebuild);
        return false;
      });
      return 0;
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    default: return 0;
  }
}

void UIMerchantShopMakeWnd::StoreLayout() {
  if (!layout_) return;
  // Only the place is stored, because the height follows the number of entries.
  layout_->Set("X", x_);
  layout_->Set("Y", y_);
}

std::vector<uint8_t> UIMerchantShopMakeWnd::GetReplayStateBytes() {
  return ReplayState(kReplayBegin[mode_ == 1], kReplayEnd[mode_ == 1]);
}

void UIMerchantShopMakeWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, "");
  FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
  DrawButtonBar(2, 0, mode_ == 1 ? 2 : 1);
  const int n = static_cast<int>(shown_.size());
  const int rows = shownRows_;
  for (int row = 0; row < rows; ++row) {
    const int y0 = 72 + kRowHeight * row;
    const int r = row + firstRow_;
    // Slot backs and labels are drawn for each row on screen, with or without an entry, so a
    // window with few entries still shows its empty places.
    DrawItemSlotBack(3, y0 - 18);
    // Every row shown has its labels; only a slot of the shop has a price.
    const int x = width_ - (mode_ == 1 ? 155 : 165);
    DrawText(x, y0 - 15, MsgText(mode_ == 1 ? 1721 : 369), -1, 0, 12, 0, false, false);
    if (mode_ == 1) DrawText(width_ - 176, y0 - 15, MsgText(588), -1, 0, 12, 0, false, false);
    if (r >= slots_) continue;
    int64_t p = 0;
    const bool priced = vr::ReadPrice(TextOf(prices_[r]), &p) && p > 0;
    // Vending leaves out the amount for a row without an entry, while a store shows it for any
    // slot with a readable price above 0.
    if (!priced || (mode_ == 0 && r >= n)) continue;
    // A store owner pays the commission on top and a vendor has it taken off. At a price of 1,000,
    // if the commission came to 30, a store row would show 1,030 and a vending row 970.
    const int64_t shown = mode_ == 1 ? p + vr::Commission(p) : p - vr::Commission(p);
    const std::string label = MsgText(3222);
    DrawText(x, y0, label, -1, 0, 12, 0, false, false);
    DrawMoney(*this, x + TextWidth(*this, label, 12), y0, shown);
  }
  // Drawn first in white, one pixel down and to the right, so that the black text on the next line
  // gets a light edge.
  DrawText(17, 4, MsgText(mode_ == 1 ? 1720 : 224), -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 3, MsgText(mode_ == 1 ? 1720 : 224), -1, 0, 12, 0, false, false);
  DrawText(2, 25, MsgText(282), -1, 0, 12, 0, false, false);
  if (mode_ == 1) {
    const int bar = 21;
    DrawText(5, height_ - bar + 5 - bar, MsgText(1722), -1, 0, 12, 0, false, false);
    DrawTextRightAligned(155, height_ - 2 * bar + 5, vr::Comma(data_.State().Status().money) + " Reze", -1, 0, 12, 0,
                         false);
    DrawText(5, height_ - bar + 5, MsgText(1723), -1, 0, 12, 0, false, false);
    // The limit edit stands on the limit's line, after its label.
    const int limitX = TextWidth(*this, MsgText(1723), 12) + 10;
    if (limit_ && (limit_->GetX() != limitX || limit_->GetY() != height_ - bar + 5))
      limit_->Move(limitX, height_ - bar + 5);
    if (limit_) DrawText(limit_->GetX() + limit_->GetWidth() + 5, height_ - bar + 5, "Reze", -1, 0, 12, 0, false, false);
    // The weight beside the purse: the maximum alone on the cell path, else
    // weight and maximum, in red from half the maximum on.
    const auto& status = data_.State().Status();
    char weight[64];
    uint32_t weightColour = 0;
    if (cellPath_) {
      std::snprintf(weight, sizeof weight, "Max Weight : %3d", int(status.weightMax));
    } else {
      std::snprintf(weight, sizeof weight, "Weight : %3d / %3d", int(status.weight), int(status.weightMax));
      // A weight of 1,000 out of 2,000 gives exactly 50 and already turns red. The maximum is
      // raised to at least 1 so that a value of 0 does not divide by zero.
      if (int64_t{status.weight} * 100 / std::max<int64_t>(status.weightMax, 1) >= 50) weightColour = 0x0000FF;
    }
    DrawTextRightAligned(width_ - 20, height_ - 2 * bar + 5, weight, -1, 0, 12, weightColour, false);
    DrawText(5, height_ - 72, MsgText(3224), -1, 0, 12, 0x0000FF, false, false);
  } else {
    DrawText(5, height_ - 43, MsgText(3223), -1, 0, 12, 0x0000FF, false, false);
  }
  // Starts below zero by the rows scrolled away: with firstRow_ 2 the first two visible entries
  // count as -2 and -1 and are not drawn, and the third lands on row 0.
  int r = -firstRow_;
  for (const ITEM_INSTANCE& item : shown_) {
    if (r >= rows) break;
    if (UIItemBaseWnd::IsHidden(item)) continue;
    if (r >= 0) {
      DrawItemIconWithCount(7, 48 + kRowHeight * r, item, item.identified != 0, false);
      DrawItemTextColored(39, 57 + kRowHeight * r, 100, item, 0, 12);
      if (item.grade > 0)
        DrawBitmap(7, 60 + kRowHeight * r,
                   ui_art::Bitmap(*this, ui_art::Ui("grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp")),
                   true);
    }
    ++r;
  }
}

void UIMerchantShopMakeWnd::PrintList(bool buy) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  auto line = [m](const std::string& text, uint32_t colour) { m->ChatLine(text.c_str(), colour); };
  line(buy ? "======================  BUY LIST  ======================"
           : "======================  SALE LIST  ======================",
       kSaleListFrame);
  // Entry k is paired with price field k, so this relies on Rebuild keeping the fields in the
  // order of the entries.
  for (size_t k = 0; k < shown_.size() && k < prices_.size(); ++k) {
    int64_t p = 0;
    vr::ReadPrice(TextOf(prices_[k]), &p);
    const std::string name = data_.DisplayName(shown_[k]);
    if (buy) {
      // The buy list names the kind of item only (no refine or card words).
      std::string kind;
      shown_[k].CopyDescName(data_.State().m_itemTables, kind);
      int64_t a = 0;
      vr::ReadPrice(TextOf(amounts_[k]), &a);
      const std::string price = vr::Comma(std::min(p, vr::kStorePriceCap));
      // Amounts of 10,000 and more are printed as 9,999, so 12,000 reads 9,999 in the chat while
      // the field keeps its text.
      const std::string amount = a >= 10000 ? "9,999" : vr::Comma(a);
      line(vr::FillText(MsgText(1732), {std::string_view(kind), std::string_view(price), std::string_view(amount)}),
           kSaleListLine);
    } else {
      line("    " + name + "  :  " + vr::Comma(std::min(p, vr::kPriceCap)) + "  Reze", kSaleListLine);
    }
    line("Commission : 1 EA = " + vr::Comma(vr::Commission(std::min(p, vr::kPriceCap))) + " Reze", kSaleListLine);
  }
  line("                                          Current Reze : " + vr::Comma(data_.State().Status().money) + " Z",
       kSaleListPurse);
  line("============================ ============================", kSaleListFrame);
}

// ---- the cell path ----

void UIMerchantShopMakeWnd::BeginCellPath(const std::vector<int16_t>& indexes) {
  // Set before the source window is looked up, so OK and Cancel follow the cell path even if that
  // window is not open.
  cellPath_ = true;
  UIWindowMgr* m = Manager();
  const int source = mode_ == 1 ? WindowId::BuyingStoreMirrorItem : WindowId::MerchantMirrorItem;
  UIWindow* window = m ? m->GetWindow(source) : nullptr;
  if (!window) return;
  if (mode_ == 0) {
    CClientState& state = data_.State();
    state::ItemListRecord& list = state.Shops().shopSetupItems;
    // Replaces the cart's goods that the source window's Fill put here: on the cell path the goods
    // come from the inventory, limited to the given indexes. An index without a matching entry is
    // passed over.
    list.Clear();
    for (int16_t index : indexes) {
      const ITEM_INSTANCE item = state.Items().inventory.Get(index);
      if (item.index != 0 && item.index == index) list.Append(item);
    }
  }
  // The source window draws from its own copy of the list and takes the new one only on this
  // message.
  window->SendMsg(this, WindowMsg::Rebuild);
}

void UIMerchantShopMakeWnd::SetChoosingCell(bool on) {
  UIWindowMgr* m = Manager();
  UIWindow* source = m ? m->GetWindow(mode_ == 1 ? WindowId::BuyingStoreMirrorItem : WindowId::MerchantMirrorItem)
                       : nullptr;
  // Without the source window nothing changes at all, not even choosingCell_, so the two windows
  // hide and return together.
  if (!source) return;
  choosingCell_ = on;
  SetShow(!on);
  source->SetShow(!on);
  if (on) {
    ChatLine(*this, MsgText(2930), 0x00FFFF);
  } else {
    // Leaving the choice forgets the cell, with -1 for none.
    chosenX_ = chosenY_ = -1;
  }
}

void UIMerchantShopMakeWnd::SetChosenCell(int x, int y) {
  chosenX_ = static_cast<int16_t>(x);
  chosenY_ = static_cast<int16_t>(y);
}

void UIMerchantShopMakeWnd::ClickCell(int x, int y) {
  // Must come before SetChosenCell, because ending the choice resets the cell to -1. It also
  // brings both windows back before the question is shown.
  SetChoosingCell(false);
  SetChosenCell(x, y);
  const int answer = Box(2915, MsgText(2915), true);
  // The box ran frames: the server may have closed the window meanwhile.
  if (!StillHere()) return;
  // Any answer but yes returns to choosing, with the windows hidden again.
  if (answer == vr::kYes)
    OpenAtChosenCell();
  else
    SetChoosingCell(true);
}

void UIMerchantShopMakeWnd::OpenAtChosenCell() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // The message carries the title, and for a store the limit. The cell stays in chosenX_ and
  // chosenY_, and the prices were put into the shop state by PressOk.
  const std::string title = TextOf(title_);
  if (mode_ == 0) {
    context->mode.SendModeMsg(GameModeMsg::OpenVendingNewer, reinterpret_cast<intptr_t>(title.c_str()));
    return;
  }
  int64_t limit = 0;
  vr::ReadPrice(TextOf(limit_), &limit);
  context->mode.SendModeMsg(GameModeMsg::OpenBuyingStoreNewer, reinterpret_cast<intptr_t>(title.c_str()),
                            static_cast<intptr_t>(static_cast<uint32_t>(limit)));
}

// ---- the load button ----

void UIMerchantShopMakeWnd::AddLoadButton() {
  // A second call leaves the existing button alone. The place given below is the one UpdateLayout
  // uses when the height changes.
  if (load_) return;
  load_ = CaptionButton(*this, kLoad, 60, MsgText(3637), MsgText(3638));
  load_->Move(width_ - 156, height_ - 24);
}

void UIMerchantShopMakeWnd::ApplyLoadedSetup(const ui::LoadedShop& loaded) {
  // Freed before the title is tested, so the player can try again after a load that brought
  // nothing. In that case the present set-up stays untouched.
  if (load_) load_->disabled = 0;
  if (loaded.title.empty()) return;
  title_->SetText(loaded.title);
  for (UIEditCtrl* edit : prices_) {
    edit->SetText("0");
    Lock(edit, mode_ == 0);
  }
  // What the set-up held goes back to the source list.
  state::ShopsRecord& shops = data_.State().Shops();
  // Done before the search below, so goods that were already in the set-up can be found and placed
  // again.
  for (const ITEM_INSTANCE& item : shops.buyingStoreItems) shops.AddShopSetupItem(item, mode_, 0);
  shops.buyingStoreItems.Clear();
  std::vector<ui::LoadedShopEntry> kept;
  for (size_t n = 0; n < loaded.entries.size() && int(n) < slots_; ++n) {
    const ui::LoadedShopEntry& entry = loaded.entries[n];
    // Goods the player no longer has as they were backed up are dropped.
    const auto& candidates = shops.shopSetupItems.Entries();
    const auto same = std::find_if(candidates.begin(), candidates.end(),
                                   [&](const ITEM_INSTANCE& c) { return vr::SameGoods(entry.item, c); });
    if (same == candidates.end()) continue;
    // A copy, because RemoveShopSetupItem below changes the list that same points into.
    ITEM_INSTANCE item = *same;
    if (item.index == 0) continue;
    // A vending entry takes no more than the player still has: 8 backed up and 5 in the cart give
    // 5. A store's amount is what it wants to buy, so it goes to the amount field instead.
    if (mode_ == 0) item.count = std::min(item.count, entry.amount);
    shops.AddBuyingStoreItem(item, mode_ == 1, 0);
    shops.RemoveShopSetupItem(item, mode_, 0);
    // kept closes the gaps: if the second of three entries is dropped, the third becomes kept[1]
    // and its price goes into row 1, beside its goods.
    kept.push_back(entry);
  }
  for (size_t k = 0; k < kept.size(); ++k) {
    UIEditCtrl* edit = prices_[k];
    Lock(edit, false);
    edit->SelectAll();
    if (mode_ == 1) {
      edit->SetText(std::to_string(kept[k].price));
      if (k < amounts_.size()) amounts_[k]->SetText(std::to_string(kept[k].amount));
    } else {
      ShowMoney(edit, kept[k].price);
      // Noted so that TypePrice does not take the loaded price for something just typed.
      lastLength_ = edit->GetTextLength();
    }
  }
  // Sent without a row number, so no price shifts and those just written stay; the rows past the
  // entries are locked.
  SendMsg(this, WindowMsg::Rebuild);
  if (UIWindowMgr* m = Manager())
    if (UIWindow* source = m->GetWindow(mode_ == 1 ? WindowId::BuyingStoreMirrorItem : WindowId::MerchantMirrorItem))
      source->SendMsg(this, WindowMsg::Rebuild);
}

void UIMerchantShopMakeWnd::PrintSaleList() { PrintList(false); }
void UIMerchantShopMakeWnd::PrintBuyList() { PrintList(true); }

// ---- the source window ----

void UIMerchantMirrorItemWnd::OnCreate(int width, int height) {
  (void)width;
  static constexpr int kCaption[3] = {232, 1733, 1738};
  Caption(*this, 150, MsgText(kCaption[std::clamp(mode_, 0, 2)]));
  MakeGripAndBar();
  // Cells are 32 pixels: a width of 280 gives 240 / 32 = 7 columns and a height of 120 gives 82 /
  // 32 = 2 rows.
  columns_ = (width_ - 40) / 32;
  rows_ = (height - 38) / 32;
  // Fill writes the shared source list and the Rebuild message copies it into entries_, so the
  // order matters.
  Fill();
  SendMsg(this, WindowMsg::Rebuild);
}

// The source list: the cart (vending), the inventory entries a store may buy,
// or the inventory entries another player's store wants, at its price.
void UIMerchantMirrorItemWnd::Fill() {
  CClientState& state = data_.State();
  state::ShopsRecord& shops = state.Shops();
  if (mode_ == 0) {
    // A replay being played back keeps the cart's list it set up.
    if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
    shops.shopSetupItems.Clear();
    for (const ITEM_INSTANCE& item : state.Items().cart) shops.shopSetupItems.Append(item);
    return;
  }
  // The client state's own lists, as the packets' refreshes fill them: what
  // an own buying store may buy, or what another's wants at its price (none
  // of an equipment swap set).
  if (mode_ == 1) state.CollectBuyingStoreCandidates();
  else state.CollectBuyingStoreSellables();
}

void UIMerchantMirrorItemWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  static constexpr int kKind[3] = {11, 20, 22};
  // The kind tells the receiver where the goods come from. The set-up window takes 11 and 20,
  // while 22, from the list for another player's store, just ends the drag there.
  data_.BeginDrag(kKind[std::clamp(mode_, 0, 2)], item, item.count);
}

// Without Alt the entry's description; with Alt the entry goes whole into
// the open set-up window (vending first, else the buying store).
void UIMerchantMirrorItemWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  UIWindowMgr* m = Manager();
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !m || !context) return;
  if (!context->keyboard.IsKeyDown(18)) {
    ShowItemDescription(*m, this, item);
    return;
  }
  if (UIWindow* vending = m->GetWindow(WindowId::MerchantShopMake)) {
    // As in the set-up window, the drag comes first because TakeHeld reads the held item. With
    // neither window open nothing is picked up.
    data_.BeginDrag(11, item, item.count);
    vending->SendMsg(this, WindowMsg::TakeHeld);
  } else if (UIWindow* store = m->GetWindow(WindowId::BuyingStoreMake)) {
    data_.BeginDrag(20, item, item.count);
    store->SendMsg(this, WindowMsg::TakeHeld);
  }
}

// The balloon names the entry with the count still available.
void UIMerchantMirrorItemWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  const std::string name = data_.DisplayName(item);
  const std::string text =
      item.identified != 0 && item.optionCount > 0
          ? vr::FillText(MsgText(2756), {std::string_view(name), int64_t{item.optionCount}, int64_t{item.count}})
          : name + " " + std::to_string(item.count) + " " + MsgText(588);
  ui::vending_kit::CellBalloon(*this, x, y, text, data_.ItemNameColour(item));
}

void UIMerchantMirrorItemWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x, (void)y, (void)object;
  if (TradeOpen(*this)) return EndDrag(*this);
  const ui::HeldItemFacts held = data_.Held();
  // Vending goods, 10, and goods from the sell window, 21, ask for a count when there is more than
  // one piece. A store entry, 19, goes back whole.
  if ((held.kind == 10 || held.kind == 21) && held.count != 1 && data_.AskCount(mode_ == 2 ? 18 : 10)) return;
  if (held.kind == 10 || held.kind == 21 || held.kind == 19) return TakeBack();
  EndDrag(*this);
}

void UIMerchantMirrorItemWnd::TakeBack() {
  const ui::HeldItemFacts held = data_.Held();
  state::ShopsRecord& shops = data_.State().Shops();
  // Kind 21 is looked up in the purchase list, the others in the set-up list, and the held count
  // replaces the entry's, so a part of a stack can go back.
  ITEM_INSTANCE item = held.kind == 21 ? shops.shopPurchaseItems.Get(held.index) : shops.buyingStoreItems.Get(held.index);
  item.count = held.count;
  if (item.index != 0) {
    if (held.kind == 10) {
      shops.AddShopSetupItem(item, 0, 1);
      shops.RemoveBuyingStoreItem(item, false);
    } else if (held.kind == 19) {
      // The entry leaves the set-up only if the source list took it.
      if (shops.AddShopSetupItem(item, mode_, 1)) shops.RemoveBuyingStoreItem(item, true);
    } else if (held.kind == 21) {
      shops.AddShopSetupItem(item, mode_, 1);
      shops.shopPurchaseItems.RemoveCount(item.index, item.count);
      RefreshWindow(*this, WindowId::BuyingStoreItemSell);
    }
  }
  SendMsg(this, WindowMsg::Rebuild);
  EndDrag(*this);
}

// Widths 248, 280 or 312; heights 120 + 32k up to 216.
void UIMerchantMirrorItemWnd::ResizeByGrip(int width, int height) {
  constexpr int kCell = 32;
  // The division truncates toward zero, so widths from 249 to 311 all give 280; 248 and less give
  // 248, and 312 and more give 312. A height of 200 gives 120 + 32 * 2 = 184.
  const int w = 280 + (std::clamp(width, 232, 320) - 280) / kCell * kCell;
  const int h = 120 + kCell * ((std::clamp(height, 120, 240) - 120) / kCell);
  // The grid is laid out again only when the size passes to another step, while the snapping below
  // follows each call.
  if (w != width_ || h != height_) {
    Resize(w, h);
    columns_ = (w - 40) / kCell;
    rows_ = (h - 38) / kCell;
    PlaceGripAndBar(h - 38);
    UpdateScroll();
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

intptr_t UIMerchantMirrorItemWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                            intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      return 0;
    case WindowMsg::Rebuild:
      entries_.clear();
      for (const ITEM_INSTANCE& item : data_.State().Shops().shopSetupItems)
        if (item.index != 0) entries_.push_back(item);
      Invalidate();
      UpdateScroll();
      return 0;
    case WindowMsg::TakeHeld:
      TakeBack();
      return 0;
    case WindowMsg::Resize:
      // 7 is the grip value this window answers to; the Layout case below sends the same one to
      // reuse the size steps.
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::Layout:
      // The saved size, by the grip's rule, then the saved place.
      if (!TakeLayout(a1)) return 0;
      SendMsg(this, WindowMsg::Resize, 7, layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    case WindowMsg::PlayReplayState:
      PlayReplayState(a1, a2, {kSourceReplayBegin}, [this](uint16_t tag, const uint8_t*, size_t) {
        if (tag == kSourceReplayEnd) SendMsg(this, WindowMsg::Rebuild);
        return tag != kSourceReplayEnd;
      });
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

std::vector<uint8_t> UIMerchantMirrorItemWnd::GetReplayStateBytes() {
  return ReplayState(kSourceReplayBegin, kSourceReplayEnd);
}
