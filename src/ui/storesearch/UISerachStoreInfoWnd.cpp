/*
 * Lets the player search other stores for an item and open one of the stores found. Find checks
 * the fields, turns names into ids and sends the request; the offers are kept in the shared record
 * behind data_.Search(), which drawing and the mouse handlers read afresh. Refresh messages bring
 * the outcome to ApplyStatus, which sets the status line, page and pending flag. page_ counts from
 * 1, and drawing and hit testing both derive an offer's index from it, so they have to agree on
 * the table's geometry.
 */
#include "ui/storesearch/UISerachStoreInfoWnd.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "requests/storesearch/StoreSearchRequests.h"
#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace ui::storesearch {

// Accepts only text that is exactly how a signed 32-bit number prints; an empty field counts as 0.
// On failure the target is left untouched.
bool ReadPlainNumber(const std::string& text, int32_t* value) {
  if (text.empty()) {
    *value = 0;
    return true;
  }
  const size_t digits = text[0] == '-' ? 1 : 0;
  // A lone "-" fails because no digit follows it. The limit of ten digits keeps std::stoll from
  // overflowing, yet still lets 2147483648 through to the range check below.
  if (text.size() == digits || text.size() > digits + 10 ||
      !std::all_of(text.begin() + std::ptrdiff_t(digits), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const int64_t v = std::stoll(text);
  // The request carries signed 32-bit prices; the number printed back must
  // give the text (no leading 0, no "-0").
  if (v < int64_t(INT32_MIN) || v > int64_t(INT32_MAX) || std::to_string(v) != text) return false;
  *value = static_cast<int32_t>(v);
  return true;
}

std::vector<uint8_t> SearchPacket(uint8_t type, uint32_t maxPrice, uint32_t minPrice,
                                  const std::vector<int32_t>& itemIds, const std::vector<int32_t>& cardIds) {
  // Too many ids give an empty packet. Find tests the same limit beforehand so that it can tell
  // the player.
  if (itemIds.size() + cardIds.size() > kMaxSearchIds) return {};
  return requests::RequestStoreSearch(type, maxPrice, minPrice, itemIds, cardIds);
}

// Cuts the name at the first carriage return; without one, find gives npos and substr keeps the
// whole name.
std::string ShownStoreName(const std::string& name) { return name.substr(0, name.find('\r')); }

std::string WithNumber(const std::string& text, int number) {
  const size_t at = text.find("%d");
  // The number goes in only when "%d" is the sole percent sign: "Left: %d" with 3 gives "Left: 3",
  // while "50% %d" comes back unchanged. The message is never used as a printf format.
  if (at == std::string::npos || text.find('%') != at || text.find('%', at + 2) != std::string::npos) return text;
  return text.substr(0, at) + std::to_string(number) + text.substr(at + 2);
}

}  // namespace ui::storesearch

namespace {

using namespace ui::storesearch;

constexpr uint32_t kRed = 0x0000FF, kGrid = 0xC0C0C0;
constexpr int kYes = 182;
// The heading is 20 pixels high and the rows start right below it. OnDraw and ResultIndexAt share
// these values, so a changed layout keeps its hit test.
constexpr int kTableTop = 80, kRowsTop = 100;

std::string Ui(const std::string& name) { return std::string(ui_art::kUiFolder) + name; }

// The status texts of the codes the server and the window give.
enum : int { kNoStore = 0, kTooMany = 1, kNoMore = 2, kNotYet = 3, kNoGoods = 4, kBackToFirst = 382 };

}  // namespace

void UISerachStoreInfoWnd::OnCreate(int w, int h) {
  const int labels[2] = {1778, 1779};
  for (int i = 0; i < 2; ++i) {
    auto* radio = NewChild<UIRadioBtn>();
    radio->Create(w / 2, 12);
    radio->Move(10 + 40 * i, 40);
    radio->SetText(MsgText(labels[i]));
    // The values 0 and 1 are the type numbers that SelectType takes.
    radio->value = i;
    AddChild(radio);
    radios_[i] = radio;
  }
  // Runs once both radios exist, so that they show the stored type.
  SelectType(type_);
  auto edit = [this](int x, const char* toolTip) {
    auto* e = NewChild<UIEditCtrl>();
    e->Create(76, 16);
    e->Move(x, 36);
    e->maxLength = 50;
    e->SetBackColor(232, 232, 232);
    e->SetBorderColor(192, 192, 192);
    if (toolTip) e->toolTip = toolTip;
    AddChild(e);
    return e;
  };
  itemEdit_ = edit(100, nullptr);
  cardEdit_ = edit(187, MsgText(1801));
  minEdit_ = edit(275, nullptr);
  maxEdit_ = edit(364, nullptr);
  MakeCheckBox(kContains, 160, 12, MsgText(1788), 100, 60, containsWord_, nullptr);
  auto* find = NewChild<UIBitmapButton>();
  find->SetBitmapName(Ui("btn_find.bmp"), 0);
  find->SetBitmapName(Ui("btn_find_a.bmp"), 1);
  find->SetBitmapName(Ui("btn_find_b.bmp"), 2);
  find->Create(find->bitmapWidth, find->bitmapHeight);
  find->Move(w - 45, 56);
  find->SetId(kFind);
  AddChild(find);
  find_ = find;
  auto pageButton = [this](int message, int id) {
    auto* b = NewChild<UITextButton>();
    b->SetText(MsgText(message), 0x8E8E8E, 0, 12, false, false);
    b->normalColour = 0x8E8E8E;
    b->overColour = 0xEFB700;
    b->SetToolTip(MsgText(message));
    b->SetId(id);
    AddChild(b);
    return b;
  };
  previous_ = pageButton(1053, kPrevious);
  // The caption has to be set first, because its width places the button: the text ends 20 pixels
  // left of the middle. With w = 440 and a text 30 wide, x is 220 - 30 - 20 = 170.
  previous_->Move(w / 2 - previous_->TextWidth() - 20, h - 21);
  next_ = pageButton(1054, kNext);
  next_->Move(w / 2 + 20, h - 21);
  MakeBaseButton();
  MakeCloseButton("ESC");
  ApplyStatus(-1);
  // The item name gets the focus because the card and price fields stay disabled until it is
  // filled.
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(itemEdit_);
  UpdateControls();
}

void UISerachStoreInfoWnd::SelectType(int type) {
  // Every value other than 1 falls back to 0, so the loop below always selects exactly one radio.
  type_ = type == 1 ? 1 : 0;
  for (int i = 0; i < 2; ++i)
    if (radios_[i]) radios_[i]->SendMsg(this, WindowMsg::Select, i == type_ ? 1 : 0);
}

std::string UISerachStoreInfoWnd::EditText(UIEditCtrl* edit) const {
  // A missing edit and a null text both read as empty, so callers can work with plain strings.
  const char* text = edit ? edit->GetText() : nullptr;
  return text ? text : "";
}

bool UISerachStoreInfoWnd::PreviousEnabled() const { return page_ > 1; }

bool UISerachStoreInfoWnd::NextEnabled() const {
  const state::StoreSearchRecord& search = data_.Search();
  // There is a next page when the server holds more, or when offers already received reach past
  // this page. Turn makes the same two tests.
  return search.morePages != 0 || size_t(page_) * kRowsPerPage < search.results.size();
}

// The find button and the card and price edits wait for an item name (a
// pending search does not hold the button: a refused one gets no answer to
// free it); the page buttons follow the page.
void UISerachStoreInfoWnd::UpdateControls() {
  const bool named = !EditText(itemEdit_).empty();
  for (UIEditCtrl* e : {cardEdit_, minEdit_, maxEdit_})
    if (e) e->disabled = named ? 0 : 1;
  if (auto* find = dynamic_cast<UIButton*>(find_)) find->SetEnable(named);
  if (previous_) previous_->SetEnable(PreviousEnabled());
  if (next_) next_->SetEnable(NextEnabled());
}

void UISerachStoreInfoWnd::OnDraw() {
  // HandleMsg has no case for typing, so it is the next draw that notices a filled or emptied item
  // name and switches the other controls.
  UpdateControls();
  DrawBodyBack(17);
  DrawTitleBar(false, MsgText(1780));
  struct Caption {
    const char* text;
    int x;
  };
  for (const Caption& c : {Caption{"Type", 5}, Caption{"Item", 98}, Caption{"Card", 185}, Caption{"Reze", 273}})
    DrawTextOutlined(c.x, 20, c.text, -1, 0x7F3CFF, 0xFFFFFF, 0, 11, true, false);
  DrawText(353, 38, "~", -1, 0, 12, 0, false, false);
  DrawTextRightAligned(width_ - 60, 60, WithNumber(MsgText(1802), data_.Search().searchesLeft), -1, 0, 12, 0, false);

  const int w = width_;
  FillRect(5, kTableTop, w - 10, 20, 0xDFFFFE);
  // The extra 21 pixels are the heading's 20 and one for the border line.
  DrawRoundBox(5, kTableTop, w - 10, kRowsPerPage * kRowHeight + 21, kGrid);
  DrawBox(50, kTableTop, 110, 21, kGrid);
  DrawBox(330, kTableTop, 30, 21, kGrid);
  FillRect(5, kRowsTop, w - 10, 1, kGrid);
  DrawTextCentered(50, 85, MsgText(1781), 110, 0, 12, 0, false);
  DrawTextCentered(160, 85, MsgText(1060), 170, 0, 12, 0, false);
  DrawTextCentered(330, 85, MsgText(1782), 30, 0, 12, 0, false);
  DrawTextCentered(360, 85, MsgText(1783), 75, 0, 12, 0, false);
  if (!status_.empty()) DrawText(5, height_ - 20, status_, -1, 0, 12, kRed, false, false);

  const auto& results = data_.Search().results;
  for (int i = 0; i < kRowsPerPage; ++i) {
    // Row 3 of page 2 is offer kRowsPerPage + 3. The loop ends at the first row without an offer,
    // so a short last page leaves the rest blank.
    const size_t at = size_t(page_ - 1) * kRowsPerPage + size_t(i);
    if (at >= results.size()) break;
    const state::StoreSearchResult& r = results[at];
    const int y = kRowsTop + i * kRowHeight;
    if (i == hoverRow_) FillRect(5, y, w - 10, kRowHeight, 0xFBDFCA);
    // One pixel taller than the row, so the lower edge falls on the upper edge of the next box and
    // the grid lines stay single.
    DrawBox(50, y, 110, kRowHeight + 1, kGrid);
    DrawBox(330, y, 30, kRowHeight + 1, kGrid);
    if (i < kRowsPerPage - 1) FillRect(5, y + kRowHeight, w - 10, 1, kGrid);
    DrawItemIcon(13, y, r.item, true);
    if (r.item.grade > 0) {
      char line[64];
      // The grade picks the picture, grade 2 giving grade_icon2.bmp; grade 0 has none.
      std::snprintf(line, sizeof line, "grade_enchant\\grade_icon%d.bmp", int(r.item.grade));
      DrawBitmap(13, y + 12, ui_art::Bitmap(*this, Ui(line)), true);
    }
    DrawClippedLine(55, y + 7, ShownStoreName(r.storeName), 100, 0, 0, 0, 0, 12, false, 0);
    DrawClippedLine(165, y + 7, data_.DisplayName(r.item), 160, 0, 0, 0, 0, 12, false, 0);
    DrawTextCentered(330, y + 7, std::to_string(r.count), 30, 0, 12, 0, false);
    char price[40];
    const std::string money = std::string(FormatInt64Comma(r.price, price, sizeof price)) + " Z";
    // The amount is passed as a signed 32-bit number, so it is capped: a price of 3,000,000,000 is
    // passed as 2,147,483,647 while the text shows it in full. Subtracting the text width makes
    // the prices end at column 435.
    DrawMoneyText(static_cast<int32_t>(std::min<uint32_t>(r.price, INT32_MAX)), money,
                  435 - GetTextWidth(money, -1, 0, 12, false, false), y + 7);
  }
}

// Finds the offer under a point and, as a side effect, sets hoverRow_, which OnDraw uses for the
// highlight. Every mouse handler that calls it therefore moves the highlight too.
int UISerachStoreInfoWnd::ResultIndexAt(int x, int y) {
  hoverRow_ = -1;
  const auto& results = data_.Search().results;
  if (results.empty() || x <= 5 || x >= width_ - 10 || y <= kRowsTop || y >= kRowsPerPage * kRowHeight + kRowsTop)
    return -1;
  hoverRow_ = (y - kRowsTop) / kRowHeight;
  const size_t at = size_t(hoverRow_) + size_t(page_ - 1) * kRowsPerPage;
  // A point on a blank row gives -1 although hoverRow_ is set; OnDraw stops before that row, so
  // nothing is highlighted.
  return at < results.size() ? int(at) : -1;
}

// A miss gives a default-constructed item, not an error, so the caller has to recognise that.
ITEM_INSTANCE UISerachStoreInfoWnd::GetResultAt(int x, int y) {
  const int at = ResultIndexAt(x, y);
  return at < 0 ? ITEM_INSTANCE{} : data_.Search().results[size_t(at)].item;
}

void UISerachStoreInfoWnd::OnLBtnDblClk(int x, int y) {
  const int at = ResultIndexAt(x, y);
  // Only the store name column opens a store.
  if (at < 0 || x < 51 || x > 159) return;
  UIWindowMgr* m = Manager();
  // The question is asked only if the record wants it. Without a window manager it cannot be
  // asked, and that counts as a no.
  if (data_.Search().confirmWord != 0 && (!m || m->AskYesNo(MsgText(1785)) != kYes)) return;
  // The box may have run frames: look the offer up again.
  const auto& results = data_.Search().results;
  if (size_t(at) >= results.size()) return;
  // A copy, since the offer is still needed after the calls below, which may change the record.
  const state::StoreSearchResult r = results[size_t(at)];
  data_.ResetChosenStore();
  Send(requests::RequestStoreSearchOpenShop(r.accountId, r.storeId, static_cast<uint32_t>(r.item.GetItemId())));
  // Has to come after ResetChosenStore, which would otherwise forget the choice just made.
  data_.Search().chosenAccount = static_cast<int32_t>(r.accountId);
}

void UISerachStoreInfoWnd::OnRBtnDown(int x, int y) {
  const int at = ResultIndexAt(x, y);
  // The item is described from its name column or its icon, not from the store name or the price.
  if (at < 0 || !((x > 160 && x < 330) || (x >= 6 && x < 50))) return;
  ShowItemDescription(*this, data_.Search().results[size_t(at)].item);
}

void UISerachStoreInfoWnd::OnMouseHover(int x, int y) {
  const int at = ResultIndexAt(x, y);
  const ui::WindowContext* context = Context();
  if (at < 0 || !context) return;
  const bool onItem = (x > 5 && x < 50) || (x > 160 && x < 330);
  const bool onStore = x > 50 && x < 160;
  // Comes before the column test, so the row highlight follows the pointer over the count and
  // price columns as well.
  Invalidate();
  if (!onItem && !onStore) return;
  const state::StoreSearchResult& r = data_.Search().results[size_t(at)];
  std::string text = onItem ? data_.DisplayName(r.item) : ShownStoreName(r.storeName);
  std::replace(text.begin(), text.end(), '_', ' ');
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The position is rounded down to steps of 32 pixels so the balloon does not move with every
  // pixel: x from 72 to 103 gives 72 each time, and 104 gives 104.
  context->mode.ShowBalloonText(text, ax + (x - 40) / 32 * 32 + 40, ay + (y - 17) / 32 * 32 + 1,
                                data_.ItemNameColour(r.item), false, false);
  if (onStore) context->mode.SetCursorAction(2);
}

void UISerachStoreInfoWnd::Send(const std::vector<uint8_t>& bytes) {
  // Without a context the packet is dropped and the caller is not told.
  if (const ui::WindowContext* context = Context()) context->commands.Send(bytes.data(), bytes.size());
}

// The checks run from the item name to the prices, and the first that fails puts its message in
// the status line and sends nothing.
void UISerachStoreInfoWnd::Find() {
  const std::string item = EditText(itemEdit_), card = EditText(cardEdit_);
  if (item.empty()) return ApplyStatusText(1809);
  const std::vector<int32_t> itemIds = data_.ItemIds(item, containsWord_);
  if (itemIds.empty()) return ApplyStatusText(1799);
  std::vector<int32_t> cardIds;
  // An empty card field means no card condition, but a card text that matches nothing ends the
  // search.
  if (!card.empty()) {
    cardIds = data_.CardIds(card, containsWord_);
    if (cardIds.empty()) return ApplyStatusText(1812);
  }
  if (itemIds.size() + cardIds.size() > kMaxSearchIds) return ApplyStatusText(1784);
  int32_t low = 0, high = 0;
  const std::string lowText = EditText(minEdit_), highText = EditText(maxEdit_);
  // An empty upper price reads as 0, so the order is compared only when one was typed: 500 with an
  // empty upper field passes, 500 with 100 is refused.
  if (!ReadPlainNumber(lowText, &low) || !ReadPlainNumber(highText, &high) || (!highText.empty() && low > high))
    return ApplyStatusText(1804);
  Send(SearchPacket(static_cast<uint8_t>(type_), static_cast<uint32_t>(high), static_cast<uint32_t>(low), itemIds,
                    cardIds));
  // The status line keeps what it said until the answer or a refresh.
  searching_ = true;
  UpdateControls();
  Invalidate();
}

void UISerachStoreInfoWnd::ApplyStatusText(int message) {
  status_ = MsgText(message);
  Invalidate();
}

void UISerachStoreInfoWnd::Turn(int step) {
  const state::StoreSearchRecord& search = data_.Search();
  if (step < 0) {
    if (page_ <= 1) return;
    --page_;
  } else if (size_t(page_) * kRowsPerPage < search.results.size()) {
    ++page_;
  } else if (search.morePages != 0) {
    ++page_;
    // The page number has moved on before the answer arrives; until then OnDraw finds no offers
    // for it and leaves the rows blank.
    Send(requests::RequestStoreSearchNextPage());
  } else {
    return;
  }
  // The same row now stands for another offer, so the highlight waits for the next mouse move.
  hoverRow_ = -1;
  ApplyStatus(-1);
}

// Message 60: the status of a code (-1 only re-reads the buttons). Every code
// first empties the status line; the boxed ones leave it empty.
void UISerachStoreInfoWnd::ApplyStatus(int code) {
  UIWindowMgr* m = Manager();
  bool keepSearching = false;
  if (code != -1) status_.clear();
  switch (code) {
    case kNoStore: {
      status_ = MsgText(1803);
      // The page goes back to 1 together with the emptied list, as a later page would point past
      // its end.
      page_ = 1;
      state::StoreSearchRecord& search = data_.Search();
      search.results.clear();
      search.morePages = 0;
      if (search.searchesLeft > 0) --search.searchesLeft;
      break;
    }
    case kTooMany: status_ = MsgText(1784); break;
    case kNoMore: status_ = MsgText(1798); break;
    case kNotYet:
      // The two boxed codes do not end a pending search, so a later Refresh can still report it.
      keepSearching = true;
      if (m) m->ShowMessageBox(MsgText(1800), 0, true, false, 0, "메시지", 280, 120, 0);
      break;
    case kNoGoods:
      keepSearching = true;
      data_.ResetChosenStore();
      if (m) m->ShowMessageBox(MsgText(1797), 0, true, false, 0, "메시지", 280, 120, 0);
      break;
    case kBackToFirst: page_ = 1; break;
    default: break;
  }
  // Code -1 brings no result, so it leaves the pending flag alone.
  if (code != -1 && !keepSearching) searching_ = false;
  UpdateControls();
  Invalidate();
}

void UISerachStoreInfoWnd::Close() {
  Send(requests::RequestStoreSearchClose());
  data_.ResetChosenStore();
  data_.Search().results.clear();
  // Comes last, because the window may be gone afterwards; HandleMsg returns at once after Close
  // for the same reason.
  if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
}

intptr_t UISerachStoreInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                         intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // The default command of any of the four fields works like the find button.
      if (sender == itemEdit_ || sender == cardEdit_ || sender == minEdit_ || sender == maxEdit_) Find();
      return 0;
    case WindowMsg::Command:
    case WindowMsg::LinkClicked:
      switch (a1) {
        case kClose: Close(); return 0;
        case kContains: containsWord_ = a2 != 0; return 0;
        case kRadio: SelectType(int(a2)); return 0;
        case kFind: Find(); return 0;
        case kPrevious: Turn(-1); return 0;
        case kNext: Turn(1); return 0;
        default: break;
      }
      // An id not handled here goes on to the frame window.
      break;
    case WindowMsg::Refresh:
      // 0 only refreshes (a pending search without results says so); else a2 is a result code.
      if (a1 == 0) {
        // Set before the call, which works because code -1 does not clear the status line.
        if (searching_ && data_.Search().results.empty()) status_ = MsgText(1102);
        ApplyStatus(-1);
      } else {
        ApplyStatus(int(a2));
      }
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterStoreSearchWindows(WindowRegistry& registry, ui::StoreSearchData* data) {
  // The pointer is captured and used each time a window is made, and the window keeps working on
  // that object. It must not be null and must outlive both the registration and the windows.
  registry.RegisterClass("UISerachStoreInfoWnd", [data](int) -> UIWindow* { return new UISerachStoreInfoWnd(*data); });
}
