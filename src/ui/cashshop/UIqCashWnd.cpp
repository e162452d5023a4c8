/*
 * Runs a cash shop window: it shows a tab's goods in a paged grid, gathers chosen goods in a cart
 * and asks for their purchase. Selecting a tab copies its list from the shared shop record into
 * shown_, and both drawing and hit testing index that copy through page_. A press starts a drag, a
 * drop may ask for a count, and the TakeHeld message then moves the held good into or out of
 * cart_. Changes to the cart must keep total_ and firstRow_ in step with it. The balances change
 * only through the ShopOpened and Bought messages.
 */
#include "ui/cashshop/UIqCashWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "requests/cashshop/CashShopRequests.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "ui/cashshop/CashShopCart.h"
#include "ui/cashshop/CashShopText.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

namespace goods = state::cashshop;

constexpr int kSearchLabelMsg = 2071, kFreeCashMsg = 1857, kOwnedCashMsg = 1858, kFreeUseMsg = 1306,
              kPriceMsg = 1854, kCountMsg = 1855, kPiecesMsg = 1856, kShortOfCashMsg = 1254,
              kFreeOverTotalMsg = 1860, kConfirmMsg = 3771, kConfirmFreeMsg = 3772, kNotFoundMsg = 1069,
              kNeedsRefreshMsg = 2523, kShortStockMsg = 2524;
constexpr uint32_t kRed = 0x0000FF;
constexpr int kOfferTab = 8;
// These strings are parts of bitmap file names (OnCreate appends "a" or "b"), so changing one
// changes which picture is loaded, not a caption.
const char* const kTabArt[10] = {"신규", "인기", "한정", "임대장비", "영구장비", "버프", "회복", "기타", "특가", "검색"};
// Nine entries for ten tab buttons: the tenth button takes kSearchTabTip, so index 9 must not be
// read here.
constexpr int kTabTips[9] = {1846, 1847, 1848, 1849, 1850, 1851, 1852, 1853, 2520};
// The tool tips of the other buttons: the search tab, the four page buttons,
// buy, empty cart, close, search and the stock query (0: a text of its own).
constexpr int kSearchTabTip = 1095;
const struct {
  int id;
  int message;
  const char* text;
} kButtonTips[] = {{382, 1844, ""}, {311, 0, "<="},   {312, 0, "=>"},    {383, 1845, ""}, {219, 1842, ""},
                   {381, 1843, ""}, {196, 1299, ""}, {360, 1095, ""}, {410, 2521, ""}};
// Where the cart bar is created, with x measured from the right edge. PlaceCartBar moves it at the
// first tab selection, while the length stays.
constexpr int kBarX = 15, kBarTop = 17, kBarLength = 463;
// The saved rectangle's default (the record is kept in memory only).
constexpr int kDefaultX = 0, kDefaultY = 30, kDefaultW = 640, kDefaultH = 508;

std::string Basic(const std::string& name) { return ui_art::Ui("basic_interface\\" + name + ".bmp"); }
std::string Plain(const std::string& name) { return ui_art::Ui(name + ".bmp"); }

// A number with a comma every three digits.
std::string Grouped(int64_t value) {
  // The sign is taken off first so that it is not counted as a digit. A comma goes in where the
  // number of digits still to come is a multiple of three: 1234567 gets one before the 2 and one
  // before the 5, giving 1,234,567.
  std::string digits = std::to_string(value < 0 ? -value : value), out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return value < 0 ? "-" + out : out;
}

// Puts the text in place of the first %s by plain string replacement, so other format marks in the
// message stay as they are. A message without %s comes back without the text, and one longer than
// 255 bytes is cut.
std::string Filled(const char* format, const std::string& text) {
  char line[256];
  std::snprintf(line, sizeof line, "%s", format);
  std::string f = line;
  const size_t at = f.find("%s");
  return at == std::string::npos ? f : f.substr(0, at) + text + f.substr(at + 2);
}

}  // namespace

void UIqCashWnd::OnCreate(int width, int height) {
  UIFrameWnd::OnCreate(width, height);
  // The shop record outlives the window, so the results of an earlier search are dropped before
  // the tab can show them.
  if (state::ShopsRecord* shops = data_.Shops())
    if (state::ItemListRecord* found = shops->CashShopTab(goods::kSearchTab)) found->Clear();
  for (int i = 0; i < 10; ++i) {
    const std::string stem = std::string(kTabArt[i]);
    tabs_[i] = AddLookButton(*this, kFirstTabId + i, {Basic(stem + "b"), Basic(stem + "a"), Basic(stem + "a")});
    tabs_[i]->Move(4, 74 + 45 * i);
    tabs_[i]->SetToolTip(MsgText(i < 9 ? kTabTips[i] : kSearchTabTip));
  }
  struct Row {
    int id;
    std::vector<std::string> looks;
    int x, y;
  };
  // The lower buttons are placed from the window's bottom and right edges. The stock query button
  // sits at -100, -100, outside the visible window, but still exists as a control with its own
  // command.
  const Row rows[] = {
      {kFirstPageId, {Basic("QB_FirstPage")}, 203, height - 55},
      {kPrevPageId, {Basic("QB_PrevPage")}, 216, height - 55},
      {kNextPageId, {Basic("QB_NextPage")}, 276, height - 55},
      {kLastPageId, {Basic("QB_LastPage")}, 290, height - 55},
      {kBuyId, {Basic("btn_buy"), Basic("btn_buy_a"), Basic("btn_buy_b")}, width - 150, height - 40},
      {kEmptyCartId, {Plain("btn_cancel"), Plain("btn_cancel_a"), Plain("btn_cancel_b")}, width - 100, height - 40},
      {kCloseId, {Plain("btn_close"), Plain("btn_close_a"), Plain("btn_close_b")}, width - 50, height - 40},
      {kStockId, {Plain("btn_refresh"), Plain("btn_refresh_a"), Plain("btn_refresh_b")}, -100, -100},
  };
  for (const Row& r : rows) AddLookButton(*this, r.id, r.looks)->Move(r.x, r.y);
  MakeCloseButton("Alt+X");
  auto* label = NewChild<UIStaticText>();
  label->Create(120, 14);
  label->SetFont(0, 12, true, false);
  label->SetTextAutoSize(MsgText(kSearchLabelMsg), false);
  label->Move(20, 26);
  AddChild(label);
  search_ = NewChild<UIEditCtrl2>();
  search_->Create(64, 18);
  search_->Move(20 + label->GetWidth(), 22);
  search_->maxLength = 20;
  search_->SetBackColor(215, 215, 215);
  AddChild(search_);
  // Placed from the search field, which itself starts where the label ends, so the label's text
  // decides the position of both.
  AddLookButton(*this, kSearchId, {Plain("btn_find"), Plain("btn_find_a"), Plain("btn_find_b")})
      ->Move(search_->GetX() + search_->GetWidth() + 10, 22);
  // Runs after the buttons above exist, because Button finds them among the children; an id
  // without a button is skipped.
  for (const auto& tip : kButtonTips)
    if (UIBitmapButton* button = Button(tip.id)) button->SetToolTip(tip.message ? MsgText(tip.message) : tip.text);
  freeField_ = NewChild<UIEditCtrl2>();
  freeField_->Create(64, 14);
  freeField_->Move(358, height - 38);
  freeField_->maxLength = 64;
  freeField_->SetBackColor(215, 215, 215);
  // Buy reads this text as the amount of free cash to use, so "0" means that none is spent.
  freeField_->SetText("0");
  AddChild(freeField_);
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(width - kBarX, kBarTop, 1, kBarLength);
  bar_->SetRange(0, kCartRows, kMaxCart);
  bar_->SetPos(0);
  bar_->SetShow(false);
  AddChild(bar_);
  Refill();
}

// The cast passes over a child that has the same id but is not a bitmap button. The result may be
// null.
UIBitmapButton* UIqCashWnd::Button(int controlId) const {
  for (UIWindow* child : GetChildren())
    if (child->GetId() == controlId)
      if (auto* button = dynamic_cast<UIBitmapButton*>(child)) return button;
  return nullptr;
}

void UIqCashWnd::PlaceCartBar() {
  // The cart scroll bar sits at the top right on the offers tab and out of
  // sight on the others.
  if (!bar_) return;
  if (tab_ == kOfferTab)
    bar_->Move(width_ - bar_->GetWidth() - 10, 22);
  else
    bar_->Move(-100, -100);
}

void UIqCashWnd::FitCartBarAfterAdd() {
  // From the fourth entry on, the last three entries show with a free row
  // under them; the bar shows from then on.
  const int n = int(cart_.size());
  // With four entries the first shown row becomes 1, so entries 1 to 3 show above a free row; with
  // six it becomes 3. At eight no free row is needed, so firstRow_ is left alone. This also runs
  // when only an entry's count grew, so the view jumps to the end then too.
  if (n == kCartRows) {
    firstRow_ = 1;
    if (bar_) bar_->SetShow(true);
  } else if (n > kCartRows && n < kMaxCart) {
    firstRow_ = n - 3;
  }
  if (!bar_) return;
  if (n >= kCartRows && n < kMaxCart) bar_->SetRange(kCartRows, kCartRows, n + 1);
  bar_->SetPos(firstRow_);
}

void UIqCashWnd::FitCartBarAfterTake() {
  const int n = int(cart_.size());
  // Entries leave one at a time, so a shrinking cart passes through three, where the view returns
  // to the top and the bar hides. Smaller carts therefore need no branch.
  if (n == 3) {
    firstRow_ = 0;
    if (bar_) {
      bar_->SetRange(kCartRows, kCartRows, kCartRows);
      bar_->SetShow(false);
    }
  } else if (n >= kCartRows && n < kMaxCart - 1) {
    // Pulls the view back when it would start too far down: with six entries left, a first row of
    // 4 becomes 3. A view further up stays where it is.
    firstRow_ = std::min(firstRow_, n - 3);
    if (bar_) bar_->SetRange(kCartRows, kCartRows, n + 1);
  }
  if (bar_) bar_->SetPos(firstRow_);
}

// Unmarks the old button, marks the new one and returns the list to page 1. A tab outside 0 to 10
// is clamped. With save false the remembered tab is left untouched, as when the shop opens on that
// very tab.
void UIqCashWnd::SelectTab(int tab, bool save) {
  // The search's list (10) is marked on the search tab's button.
  if (UIBitmapButton* before = tabs_[std::min(tab_, 9)]) before->SetState(0);
  // Set before PlaceCartBar and SetPages, since both read tab_, and after the old button was
  // unmarked through its former value.
  tab_ = std::clamp(tab, 0, 10);
  if (UIBitmapButton* now = tabs_[std::min(tab_, 9)]) now->SetState(1);
  if (save) data_.SaveTab(tab_);
  PlaceCartBar();
  SetPages();
}

void UIqCashWnd::SetPages() {
  const state::ShopsRecord* shops = data_.Shops();
  const size_t count = shops ? goods::TabGoods(*shops, tab_).size() : 0;
  // Rounds up to whole pages: 17 goods give (17 + 7) / 8 = 3. An empty tab still has one page, so
  // page_ can stay at 1 or more.
  pageCount_ = std::max(1, int((count + kPageSize - 1) / kPageSize));
  page_ = 1;
  Refill();
}

// Rebuilds shown_ as copies of the current tab's goods and keeps page_ as it is, so a refresh does
// not throw the player back to the first page.
void UIqCashWnd::Refill() {
  shown_.clear();
  if (const state::ShopsRecord* shops = data_.Shops())
    for (const ITEM_INSTANCE& g : goods::TabGoods(*shops, tab_))
      // The special offers list marks its own entries with the tab -1; only the others show there.
      if (tab_ != kOfferTab || goods::SaleTab(g) != goods::kSpecialTabCode) shown_.push_back(g);
  Invalidate();
}

void UIqCashWnd::EmptyCart() {
  total_ = 0;
  cart_.clear();
  firstRow_ = 0;
  if (bar_) {
    bar_->SetPos(0);
    bar_->SetShow(false);
  }
  Invalidate();
}

void UIqCashWnd::Notice(const std::string& text) {
  if (UIWindowMgr* m = Manager()) m->ShowMessageBox(text, 0, true, false, 0, "메시지", 280, 120, 1);
}

void UIqCashWnd::EndDrag() {
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
}

void UIqCashWnd::ChatLine(int message) {
  if (UIWindowMgr* m = Manager()) m->ChatLine(MsgText(message), kRed);
}

// Turns a point into an index that is valid at the time of the call, so callers may use it on
// shown_ or, after ~, on cart_ without another range check. The complement makes cart row 0 into
// -1, which keeps it apart from grid entry 0.
int UIqCashWnd::HitTest(int x, int y) const {
  if (x < 64 || x > 620 || y < 50 || y > 472) return kNoHit;
  // Points at y 50 to 55 lie above the first row, but integer division rounds toward zero and
  // counts them as row 0.
  const int row = (y - kGridTop) / kRowHeight;
  if (row < 0 || row >= kCartRows) return kNoHit;
  if (x > 443) {
    const int cartRow = firstRow_ + row;
    return cartRow < int(cart_.size()) ? ~cartRow : kNoHit;
  }
  // The left column holds the first four goods of a page, the right column the next four. On page
  // 2, x 300 and y 170 give row 1 and index 8 + 4 + 1 = 13.
  const int index = (page_ - 1) * kPageSize + (x <= 251 ? 0 : kCartRows) + row;
  return index < int(shown_.size()) && index < page_ * kPageSize ? index : kNoHit;
}

void UIqCashWnd::AddToCart(const ITEM_INSTANCE& good, int32_t count, int16_t tab) {
  // A full cart takes nothing more, not even further pieces of a good already in it.
  if (count <= 0 || int(cart_.size()) >= kMaxCart) return;
  const int32_t id = good.GetItemId();
  auto entry = std::find_if(cart_.begin(), cart_.end(), [id](const ITEM_INSTANCE& e) { return e.GetItemId() == id; });
  // The stock is compared with the new count plus what the cart already holds. With a stock of 5,
  // 3 in the cart and 4 asked for, the player gets the notice and 2 are added; with 5 in the cart
  // already, nothing is. The stock is read from shown_, so a refill during the drag is taken into
  // account.
  if (tab_ == kOfferTab) {
    // The limited goods: the shown entry's count is the stock left.
    auto shown = std::find_if(shown_.begin(), shown_.end(), [id](const ITEM_INSTANCE& e) { return e.GetItemId() == id; });
    const int32_t stock = shown == shown_.end() ? good.count : shown->count;
    const int64_t inCart = entry == cart_.end() ? 0 : entry->count;
    if (stock <= 0) return Notice(MsgText(kNeedsRefreshMsg));
    if (int64_t{count} + inCart > stock) {
      Notice(cashshop::FormatNumbers(MsgText(kShortStockMsg), {stock}));
      count = static_cast<int32_t>(stock - inCart);
      if (count <= 0) return;
    }
  }
  const int64_t price = good.price;
  if (entry == cart_.end()) {
    ITEM_INSTANCE added = good;
    added.count = count;
    // The sale-tab code travels with the cart entry. Adding more of the same item later keeps the
    // code of the first addition.
    added.extra[3] = static_cast<uint16_t>(tab);
    cart_.push_back(added);
  } else {
    // The purchase packet's count is 32-bit: the entry never passes it.
    const int64_t next = std::min<int64_t>(int64_t{entry->count} + count, INT32_MAX);
    // The count shrinks to what the entry really gained, so that total_ below is not charged for
    // pieces cut off at the limit.
    count = static_cast<int32_t>(next - entry->count);
    entry->count = static_cast<int32_t>(next);
  }
  // Widened before multiplying, since a 32-bit product of count and price could overflow.
  total_ += int64_t{count} * price;
  FitCartBarAfterAdd();
  Invalidate();
}

void UIqCashWnd::TakeFromCart(int row, int32_t count) {
  if (row < 0 || row >= int(cart_.size())) return;
  ITEM_INSTANCE& entry = cart_[size_t(row)];
  // No more can be taken than the entry holds, so total_ loses only what the entry stands for:
  // taking 5 from an entry of 3 at 500 takes 3 and lowers the total by 1500.
  count = std::clamp(count, 0, entry.count);
  total_ -= int64_t{count} * entry.price;
  entry.count -= count;
  // The reference entry is invalid after the erase, so the price and count are used before it.
  if (entry.count <= 0) cart_.erase(cart_.begin() + row);
  FitCartBarAfterTake();
  Invalidate();
}

// Carries out the drag that OnDropObject left pending, with the count now stored in the held
// object. The drag ends here whether or not the cart changed.
void UIqCashWnd::ApplyHeld() {
  const ui::HeldItemFacts held = data_.Held();
  if (held.kind == kGridKind) {
    // The good dragged from the grid, unless the held object names another item.
    if (held.itemIdText == dragged_.itemIdText) AddToCart(dragged_, held.count, draggedTab_);
  } else if (held.kind == kCartKind) {
    for (size_t row = 0; row < cart_.size(); ++row)
      if (cart_[row].itemIdText == held.itemIdText) {
        // Taking out the whole count erases the row and shifts those after it, so the loop stops
        // right away.
        TakeFromCart(int(row), held.count);
        break;
      }
  }
  EndDrag();
}

// Checks the balances, asks the player and sends the request. The cart and balances stay unchanged
// here; the Bought message empties the cart and brings the new balances.
void UIqCashWnd::Buy() {
  if (total_ <= 0 || cart_.empty()) return;
  // Text that does not start with a number reads as 0.
  const int64_t use = freeField_ ? std::strtoll(freeField_->GetText(), nullptr, 10) : 0;
  // Free cash covers its chosen part and owned cash must cover the rest. With a total of 1000, 300
  // free cash used out of 300 and 800 owned, 1000 is within 1100, and the question names 700 and
  // 300.
  if (use > freeCash_ || total_ > use + cash_) return ChatLine(kShortOfCashMsg);
  if (use > total_) return ChatLine(kFreeOverTotalMsg);
  const std::string question = use > 0 ? cashshop::FormatNumbers(MsgText(kConfirmFreeMsg), {total_ - use, use})
                                       : cashshop::FormatNumbers(MsgText(kConfirmMsg), {total_});
  UIWindowMgr* m = Manager();
  if (!m || m->AskYesNo(question) != kAnswerYes) return;
  const std::vector<uint8_t> request = cashshop::PurchaseRequest(cart_, static_cast<int32_t>(use));
  if (const ui::WindowContext* context = Context(); context && !request.empty())
    context->commands.Send(request.data(), request.size());
}

void UIqCashWnd::Search(const std::string& text) {
  if (text.empty()) return;
  state::ShopsRecord* shops = data_.Shops();
  // The search looks through the lists of tabs 0-8.
  const size_t found = shops ? goods::Search(*shops, text, 9) : 0;
  // The message does not end the search: the field is still cleared and the search tab still
  // opens.
  if (found == 0)
    if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(kNotFoundMsg), 0, true, false, 0, "메시지", 280, 120, 1);
  if (search_) search_->SetText("");
  // The search's list is the one tab button 393 shows; it is remembered as
  // a press of that button is.
  SelectTab(goods::kSearchTab, true);
}

void UIqCashWnd::OnDraw() {
  UIFrameWnd::OnDraw();
  DrawBitmap(0, 0, ui_art::Bitmap(*this, ui_art::Ui("basic_interface\\QB_BackGround3.bmp")), false);
  const int h = height_;
  char line[64];
  std::snprintf(line, sizeof line, "%d / %d", page_, pageCount_);
  DrawTextRightAligned(270, h - 55, line, -1, 0, 12, 0x000000, false);
  DrawTextShadowed(74, h - 36, Filled(MsgText(kFreeCashMsg), Grouped(freeCash_)), -1, 0xFFFFFF, 0x000000, 0, 12, false);
  DrawTextShadowed(74, h - 17, Filled(MsgText(kOwnedCashMsg), Grouped(cash_)), -1, 0xFFFFFF, 0x000000, 0, 12, false);
  DrawText(260, h - 36, MsgText(kFreeUseMsg), -1, 0, 12, 0x000000, false, false);
  DrawText(427, h - 36, "C", -1, 0, 12, 0x000000, false, false);
  DrawTextShadowed(260, h - 17, "Total              :      " + Grouped(total_), -1, 0xFFFFFF, 0x000000, 0, 12, false);
  DrawText(427, h - 17, "C", -1, 0, 12, 0x000000, false, false);
  // Draws one good with its top left corner at x, y. The grid and the cart share it, so a change
  // of layout here shows in both.
  auto cell = [&](const ITEM_INSTANCE& g, int x, int y) {
    if (const ui::WindowContext* context = Context())
      if (const char* picture = g.GetResourceName(context->state.m_itemTables); picture && *picture)
        DrawBitmap(x, y, ui_art::Bitmap(*this, ui_art::Ui(std::string("collection\\") + picture + ".bmp")), true);
    DrawTextCentered(x + 90 - 60, y + 4, g.name, 120, 0, 12, 0x000000, false);
    DrawText(x + 112, y + 64, MsgText(kPriceMsg), -1, 0, 12, 0x000000, false, false);
    DrawTextRightAligned(x + 152, y + 84, " " + Grouped(g.price) + " C", -1, 0, 12, 0x000000, false);
  };
  for (int i = 0; i < kPageSize; ++i) {
    // The reverse of HitTest: on page 2, i = 5 gives index 13, drawn at 257, 162. The columns and
    // row height must change in both places together, or clicks pick a different good from the one
    // drawn.
    const size_t index = size_t((page_ - 1) * kPageSize + i);
    if (index >= shown_.size()) break;
    cell(shown_[index], i < 4 ? 71 : 257, kGridTop + kRowHeight * (i % 4));
  }
  for (int r = 0; r < kCartRows; ++r) {
    const size_t row = size_t(firstRow_ + r);
    if (row >= cart_.size()) break;
    const ITEM_INSTANCE& g = cart_[row];
    const int y = kGridTop + kRowHeight * r;
    cell(g, 453, y);
    // The count under the picture, left of the price.
    DrawText(453 + 8, y + 84, std::string(MsgText(kCountMsg)) + " " + std::to_string(g.count) + " " + MsgText(kPiecesMsg),
             -1, 0, 12, 0x000000, false, false);
  }
}

void UIqCashWnd::OnLBtnDown(int x, int y) {
  // The top strip belongs to the frame, which gets the press instead of the goods.
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  const int hit = HitTest(x, y);
  if (hit == kNoHit) return;
  if (hit >= 0) {
    // A copy, because shown_ may be rebuilt while the good is being carried. ApplyHeld takes the
    // price and the other fields from it, and only the count from the held object.
    dragged_ = shown_[size_t(hit)];
    // Every good is bought under the tab number its entry carries (tab 8 shows
    // only entries whose number is not -1).
    draggedTab_ = static_cast<int16_t>(goods::SaleTab(dragged_));
    ITEM_INSTANCE held = dragged_;
    // In the grid the count can mean the stock left, so the carried copy is set to one piece.
    held.count = 1;
    data_.BeginDrag(kGridKind, held);
  } else {
    data_.BeginDrag(kCartKind, cart_[size_t(~hit)]);
  }
}

void UIqCashWnd::OnDropObject(int x, int y, intptr_t object) {
  // While an exchange is open the drop is left to the frame, and the cart is not touched.
  if (data_.ExchangeOpen()) return UIFrameWnd::OnDropObject(x, y, object);
  const ui::HeldItemFacts held = data_.Held();
  UIWindowMgr* m = Manager();
  if (held.kind == kCartKind && x < 445) {
    int32_t inCart = 0;
    for (const ITEM_INSTANCE& e : cart_)
      if (e.itemIdText == held.itemIdText) inCart = e.count;
    // A single piece needs no question, so the message handler applies the drop at once.
    if (inCart <= 1) {
      SendMsg(this, WindowMsg::TakeHeld);
      return;
    }
    if (AskItemCount(m, kTakePurpose)) {
      if (UIWindow* count = m->GetWindow(WindowId::ItemDropCount))
        count->SendMsg(this, WindowMsg::Select, kTakePurpose, inCart);
      return;
    }
  } else if (held.kind == kGridKind && x > 444) {
    if (AskItemCount(m, kAddPurpose)) return;
  }
  // Reached when the drop crossed no border between grid and cart, or when no count could be asked
  // for: the drag ends and the cart stays as it was.
  EndDrag();
}

void UIqCashWnd::OnLBtnDblClk(int x, int y) {
  const int hit = HitTest(x, y);
  // The complement of a row is negative, so grid entries are left out. The entry's full count is
  // passed, which erases the row.
  if (hit != kNoHit && hit < 0) TakeFromCart(~hit, cart_[size_t(~hit)].count);
  // The first press of the double click may have started a drag through OnLBtnDown, so it is
  // cleared here.
  EndDrag();
}

// The right button describes a good of the grid; the cart's rows take none.
void UIqCashWnd::OnRBtnDown(int x, int y) {
  const int hit = HitTest(x, y);
  if (hit == kNoHit || hit < 0) return;
  ShowItemDescription(*this, shown_[size_t(hit)]);
}

void UIqCashWnd::OnWheel(int delta) {
  if (cart_.size() > 3) SendMsg(this, delta < 0 ? WindowMsg::ScrollDown : WindowMsg::ScrollUp);
}

void UIqCashWnd::StoreLayout() {
  // The record arrives with the Layout message; before that there is nowhere to store the place.
  // The window only borrows the pointer, so the record must still exist when this runs.
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UIqCashWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  const int entries = int(cart_.size());
  switch (message) {
    case WindowMsg::Command: {
      const int id = int(a1);
      if (id >= kFirstTabId && id < kFirstTabId + 10) {
        SelectTab(id - kFirstTabId, true);
      } else if (id == kFirstPageId) {
        // The page buttons only change page_, kept between 1 and pageCount_. shown_ holds the
        // whole tab, so no refill is needed.
        page_ = 1;
      } else if (id == kPrevPageId) {
        page_ = std::max(1, page_ - 1);
      } else if (id == kNextPageId) {
        page_ = std::min(pageCount_, page_ + 1);
      } else if (id == kLastPageId) {
        page_ = pageCount_;
      } else if (id == kBuyId) {
        Buy();
      } else if (id == kEmptyCartId) {
        EmptyCart();
      } else if (id == kSearchId) {
        Search(search_ ? search_->GetText() : "");
      } else if (id == kStockId) {
        const ui::WindowContext* context = Context();
        // Sends one request for every good in shown_, not only for those on the current page.
        for (const ITEM_INSTANCE& g : shown_) {
          const requests::Packet out = requests::RequestCashShopStock(data_.AccountId(), uint32_t(g.GetItemId()));
          if (context) context->commands.Send(out.data(), out.size());
        }
      } else if (id == kCloseId) {
        const requests::Packet out = requests::RequestCashShopClose();
        if (const ui::WindowContext* context = Context()) context->commands.Send(out.data(), out.size());
        // Deleting the window may end this object's life, so the case returns at once instead of
        // going on to Invalidate.
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
        return 0;
      }
      Invalidate();
      return 0;
    }
    case WindowMsg::ScrollBy:
      // The bar moves the rows by one, from four entries on, showing at
      // least the last three.
      if (a1 == 0 || entries < kCartRows) return 0;
      // Only the sign of a1 counts. With eight entries the first row goes up to 5, which shows the
      // last three entries and a free row. The check for four entries above keeps the upper bound
      // positive.
      firstRow_ = std::clamp(firstRow_ + (a1 > 0 ? 1 : -1), 0, entries - 3);
      if (bar_) bar_->SetPos(firstRow_);
      Invalidate();
      return 0;
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown:
      // The wheel: one row, at most down to the fifth entry.
      if (message == WindowMsg::ScrollUp && firstRow_ > 0) --firstRow_;
      // With six entries the wheel stops at first row 3; with eight it stops at 4, where the last
      // four entries fill the rows.
      if (message == WindowMsg::ScrollDown && firstRow_ + 1 <= std::min(entries - 3, kCartRows)) ++firstRow_;
      if (bar_) bar_->SetPos(firstRow_);
      Invalidate();
      return 0;
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        // A record that does not validate is overwritten with the default rectangle. Only the
        // position is applied to the window; the stored size is not.
        if (!layout_->Validate()) layout_->SetRect(kDefaultX, kDefaultY, kDefaultW, kDefaultH);
        const WndInfo place = layout_->Rect();
        Move(place.x, place.y);
      }
      return 0;
    case WindowMsg::TakeHeld:
      ApplyHeld();
      return 0;
    case WindowMsg::Refresh:
      // Refills without going back to page 1 or recounting the pages; the Pages message does both.
      Refill();
      return 0;
    case WindowMsg::ShopOpened:
      // The tab comes from the saved value, so there is no need to save it again.
      SelectTab(std::clamp(data_.SavedTab(), 0, 10), false);
      cash_ = static_cast<int32_t>(a1);
      freeCash_ = static_cast<int32_t>(a2);
      Invalidate();
      return 0;
    case WindowMsg::Pages:
      SetPages();
      return 0;
    case WindowMsg::Bought:
      cash_ = static_cast<int32_t>(a1);
      freeCash_ = static_cast<int32_t>(a2);
      // The free cash just spent must not be offered again for the next purchase, so the field
      // goes back to "0".
      if (freeField_) freeField_->SetText("0");
      EmptyCart();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The factory keeps the pointer and the window keeps a reference made from it, so data must not be
// null when a window is created and must outlive every window made here.
void RegisterOldCashShopWindow(WindowRegistry& registry, CashShopWindowData* data) {
  registry.RegisterClass("UIqCashWnd", [data](int) -> UIWindow* { return new UIqCashWnd(*data); });
}
