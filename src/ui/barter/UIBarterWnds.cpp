/*
 * Runs two pairs of trade windows, plain and expanded, each with a market list of goods on sale
 * and a purchase list of goods chosen. A shared base does the scrolling, row hit tests, resizing
 * and layout. Goods move by drag and drop: a press starts the drag, SettleDrop checks the drop and
 * may ask for a count, and the Settled message then moves the held good and rebuilds both windows.
 * Buying checks the purchase list, sends the request through the game mode and empties the lists.
 * The lists live behind the data port; the windows hold just scroll and highlight positions, which
 * UpdateScroll must clamp after a change.
 */
#include "ui/barter/UIBarterWnds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

using namespace barter_ui;

constexpr uint32_t kRefusalColour = 0x0000FF;
constexpr int kSoldOut = 3557, kCostLine = 3553, kMoneyLine = 3699;
// Per-window titles: the goods on sale, and the goods to be exchanged.
constexpr int kMarketTitle = 186, kPurchaseTitle = 3689;
// The plain purchase list counts its closing dots within this limit, so it shows up to 29
// currencies in full.
constexpr int kMaxBalloonLines = 30;

const ui::WindowContext* Ctx(const UIWindow& w) { return w.Context(); }

// Without a window context the message is silently dropped.
void ModeMsg(UIWindow& w, GameModeMsg message, intptr_t a1 = 0) {
  if (const ui::WindowContext* c = Ctx(w)) c->mode.SendModeMsg(message, a1);
}

void ChatUp(UIWindow& w) {
  if (UIWindowMgr* m = w.Manager()) m->SendMsg(WindowMgrMsg::RaiseChat);
}

void Line(UIWindow& w, const std::string& text) {
  if (UIWindowMgr* m = w.Manager()) m->ChatLine(text.c_str(), kRefusalColour);
}

// The pattern must take a string and then an int, in that order, because snprintf trusts it
// blindly. A missing pattern falls back to "%s %d", and text beyond 511 bytes is cut.
std::string Format(const char* pattern, const std::string& name, int64_t value) {
  char text[512];
  std::snprintf(text, sizeof text, pattern ? pattern : "%s %d", name.c_str(), static_cast<int>(value));
  return text;
}

// The display name is made from an item instance, so a temporary one is filled with the id and
// marked as identified.
std::string ItemNameOf(UIFrameWnd& w, const std::string& itemIdText, int32_t type = 0) {
  ITEM_INSTANCE item;
  item.itemIdText = itemIdText;
  item.type = type;
  item.identified = 1;
  return w.MakeItemDisplayText(item, false, false).text;
}

// Takes a point relative to the window and adds the window's absolute position. Empty text shows
// no balloon.
void Balloon(UIWindow& w, const std::string& text, int x, int y, int32_t colour) {
  const ui::WindowContext* c = Ctx(w);
  if (!c || text.empty()) return;
  int ax = 0, ay = 0;
  w.GetAbsolutePos(&ax, &ay);
  c->mode.ShowBalloonText(text, ax + x, ay + y, colour, false, true);
}

UIBitmapButton* Button(UIWindow& w, int id, const char* stem) {
  const std::string base = ui_art::Ui(stem);
  return AddLookButton(w, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp"});
}

// The good on the mouse as the checks take it: its amount is the held count,
// which the count window has already brought within the list's bounds.
state::BarterHeld HeldOf(const ui::HeldItemFacts& held) {
  return state::BarterHeld{held.index, held.count, held.type, held.itemIdText};
}

// These types move one unit at a time, so the purchase windows take them in without asking for a
// count.
bool OneUnitType(int32_t type) { return state::IsBarterEquipmentType(type) || type == state::kBarterOneOfAKindType; }

}  // namespace

// The chat is raised even when there is no message to print. A value other than 0 means the text
// is a pattern with one %d for it; with 0 the text is printed as it stands, without formatting.
void barter_ui::RefusalLine(UIWindow& window, const state::BarterVerdict& verdict) {
  if (verdict.chatUp) ChatUp(window);
  if (verdict.message == 0) return;
  const char* text = window.MsgText(verdict.message);
  if (verdict.value != 0) {
    char line[512];
    std::snprintf(line, sizeof line, text ? text : "%d", static_cast<int>(verdict.value));
    return Line(window, line);
  }
  Line(window, text ? text : "");
}

// --- the shared list frame

void UIBarterListWnd::MakeFrame(int width, int height, int gripDirection) {
  // band_ must already have its final value, since the bar's height and the row count in Place
  // both use it. The grip and the bar get their real positions from Place at the end, so it has to
  // run after both exist.
  gripDirection_ = gripDirection;
  grip_ = NewChild<UIResizer>();
  grip_->Create(16, 16);
  grip_->SetDirection(gripDirection);
  grip_->SetBitmap(ui_art::Ui("btn_resize.bmp"));
  grip_->SetColors(0xFFFF00FF, 0xFFFF00FF);
  AddChild(grip_);
  bar_ = NewChild<UIScrollBar>();
  bar_->Create(width - 15, 14, 1, height - band_ - 17);
  AddChild(bar_);
  Place();
}

// Counts the whole rows that fit between the 17 pixel title and the bottom band. With a band of 21
// and rows of 32, a height of 152 gives (152 - 38) / 32 = 3 rows. The scroll range depends on the
// row count, so UpdateScroll comes last.
void UIBarterListWnd::Place() {
  rows_ = std::max(0, (height_ - band_ - 17) / rowHeight_);
  if (grip_) grip_->Move(width_ - 15, height_ - 15);
  if (bar_) {
    bar_->Move(width_ - 15, 14);
    bar_->Resize(bar_->GetWidth(), std::max(1, height_ - band_ - 17));
  }
  UpdateScroll();
}

// Lays edge pieces every 8 pixels and rounds their number up, so a list height of 82 takes 11
// pieces and no gap is left at the bottom. The pieces may run past the list, which is why the
// windows draw the button bar after them.
void UIBarterListWnd::DrawSideEdges(int listHeight) {
  const CBitmapRes* left = ui_art::Bitmap(*this, ui_art::Basic("itemwin_left.bmp"));
  const CBitmapRes* right = ui_art::Bitmap(*this, ui_art::Basic("itemwin_right.bmp"));
  const int rightX = width_ - (right ? static_cast<int>(right->GetWidth()) : 0);
  for (int i = 0; i < (std::max(listHeight, 0) + 7) / 8; ++i) {
    DrawBitmap(0, 17 + 8 * i, left, false);
    DrawBitmap(rightX, 17 + 8 * i, right, false);
  }
}

// Must run whenever the list or the row count changes, or first_ could point past the end. With 10
// goods and 3 rows the range is 7, so a first_ of 9 becomes 7. When everything fits, the range is
// 0 and the list goes back to its top.
void UIBarterListWnd::UpdateScroll() {
  const int total = EntryCount();
  const int range = std::max(0, total - rows_);
  first_ = std::clamp(first_, 0, range);
  if (bar_) {
    bar_->SetRange(range, rows_, total);
    bar_->SetPos(first_);
  }
}

// Returns an index into the list, not a row on screen. With first_ 2 and rows of 32, y 60 lies in
// row 1 and gives index 3. The title, the 40 pixels at the left, the 20 at the right and the empty
// rows below the last good give -1.
int UIBarterListWnd::PositionAt(int x, int y) const {
  if (x < 40 || x >= width_ - 20 || y < 17 || y >= 17 + rowHeight_ * rows_) return -1;
  const int n = first_ + (y - 17) / rowHeight_;
  return n < EntryCount() ? n : -1;
}

// The press handlers call this first and then read hovered_ to find the good to drag, so the
// highlighted row is the one last pressed. It redraws only when the row changes.
void UIBarterListWnd::Hover(int x, int y) {
  const int n = PositionAt(x, y);
  if (n != hovered_) {
    hovered_ = n;
    Invalidate();
  }
}

void UIBarterListWnd::Describe(const ITEM_INSTANCE& item) {
  ShowItemDescription(*this, item);
}

// The first 32 pixels after x 40 hold the good's icon. From x 72 on, the point stands for the
// currency the good costs. PositionAt has already refused points left of 40, so the division
// cannot see a negative number.
bool UIBarterListWnd::PickGoodOrCurrency(const std::vector<state::BarterItem>& goods, int x, int y,
                                         ITEM_INSTANCE* picked) const {
  const int n = PositionAt(x, y);
  if (n < 0 || n >= static_cast<int>(goods.size())) return false;
  const state::BarterItem& good = goods[static_cast<size_t>(n)];
  if ((x - 40) / 32 == 0) {
    *picked = good.AsItem();
    return true;
  }
  state::BarterItem currency;
  currency.itemIdText = std::to_string(good.currencyItemId);
  currency.itemType = 20;
  *picked = currency.AsItem();
  return true;
}

bool UIBarterListWnd::PickGoodOrMaterial(const std::vector<state::ExpandedBarterItem>& goods, int x, int y,
                                         ITEM_INSTANCE* picked) const {
  const int n = PositionAt(x, y);
  if (n < 0 || n >= static_cast<int>(goods.size())) return false;
  const state::ExpandedBarterItem& good = goods[static_cast<size_t>(n)];
  // An expanded row is 64 pixels high: the upper half holds the good, the lower half its
  // materials. At y 60, (60 - 17) / 32 = 1 is odd, so this is a material line.
  if (((y - 17) / 32) % 2 == 1)
    for (size_t i = 0; i < good.materials.size(); ++i) {
      // Material cells are 42 wide from x 72, so x 120 falls in the second one, which starts at
      // 114. The left edge itself belongs to no cell.
      const int left = 72 + 42 * static_cast<int>(i);
      if (x <= left || x >= left + 42) continue;
      state::ExpandedBarterItem material;
      material.itemType = good.materials[i].itemType;
      material.refine = good.materials[i].minRefine;
      material.itemIdText = std::to_string(good.materials[i].itemId);
      *picked = material.AsItem();
      return true;
    }
  // Reached for the upper half, and for the lower half when no material was hit. The icon column
  // counts as the good in both.
  if (x > 40 && x < 72) {
    *picked = good.AsItem();
    return true;
  }
  return false;
}

void UIBarterListWnd::DropHeld() { ModeMsg(*this, GameModeMsg::ClearHeldObject); }

// A window that is not open is skipped; it has no row positions to bring up to date.
void UIBarterListWnd::Refresh(int id) {
  if (UIWindowMgr* m = Manager())
    if (UIWindow* w = m->GetWindow(id)) w->SendMsg(this, WindowMsg::Rebuild);
}

// A held object of another kind is let go without a move. When a count is asked for, the good
// stays held, because the Settled handler reads it again through data_.Held(). A single unit goes
// to that handler at once.
void UIBarterListWnd::SettleDrop(const ui::HeldItemFacts& held, int kind, bool single, int askPurpose) {
  if (held.kind != kind) return DropHeld();
  if (single)
    SendMsg(this, WindowMsg::Settled);
  else AskItemCount(Manager(), askPurpose);
}

void UIBarterListWnd::OnWheel(int delta) {
  // With all entries in view there is nothing to turn.
  if (EntryCount() <= rows_) return;
  // The expanded lists turn up to three rows a notch (one less than a page).
  const int step = expandedScroll_ ? std::min(rows_ - 1, 3) : 1;
  SendMsg(bar_ ? static_cast<UIWindow*>(bar_) : this, WindowMsg::ScrollBy, delta <= 0 ? step : -step);
}

intptr_t UIBarterListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      // A page of the expanded lists keeps one row of the last page in view.
      const int page = expandedScroll_ ? rows_ - 1 : rows_;
      // The old position is kept because UpdateScroll may shorten the move. With a range of 7,
      // going 3 rows on from 6 ends at 7, and the expanded lists report 1, the rows really moved.
      // The plain lists return the amount asked for instead, or 0 for a page.
      const int before = first_;
      first_ += message == WindowMsg::ScrollBy ? static_cast<int>(a1) : message == WindowMsg::ScrollUp ? -page : page;
      UpdateScroll();
      if (!expandedScroll_) {
        Invalidate();
        return message == WindowMsg::ScrollBy ? a1 : 0;
      }
      if (first_ != before) Invalidate();
      return first_ - before;
    }
    case WindowMsg::Resize: {
      int w = static_cast<int>(a2), h = static_cast<int>(a3);
      // The wanted size is snapped first, so small moves of the grip that end in the same size
      // neither resize the window nor lay out its children again.
      SnapSize(w, h);
      if (w != width_ || h != height_) {
        Resize(w, h);
        Place();
      }
      if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
      return 0;
    }
    // The window's own Rebuild runs before the clamp, so the scroll range is worked out from the
    // new list.
    case WindowMsg::Rebuild:
      Rebuild();
      UpdateScroll();
      Invalidate();
      return 0;
    // a1 carries a pointer to the layout record. It is kept for StoreLayout, so the record must
    // live as long as the window may store into it.
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      // Going through the Resize message snaps the saved size and places the children just as a
      // pull on the grip does.
      SendMsg(this, WindowMsg::Resize, gripDirection_, layout_->Get("W"), layout_->Get("H"));
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIBarterListWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

// --- the barter market (334)

int UIBartermarketWnd::EntryCount() const {
  return data_.Barter() ? static_cast<int>(data_.Barter()->MarketList().size()) : 0;
}

// The division cuts toward zero, so the width steps from 280 both ways: 232 gives 248, anything
// from 249 to 311 gives 280, and 312 to 320 gives 312. The height goes in rows of 32 from 120, so
// 200 gives 184 and the largest is 312.
void UIBartermarketWnd::SnapSize(int& width, int& height) const {
  width = 280 + (std::clamp(width, 232, 320) - 280) / 32 * 32;
  height = 120 + 32 * ((std::clamp(height, 120, 336) - 120) / 32);
}

void UIBartermarketWnd::OnCreate(int width, int height) { MakeFrame(width, height, 7); }

void UIBartermarketWnd::OnLBtnDown(int x, int y) {
  // A press on the title also goes to the frame. It then runs on, but PositionAt gives -1 there,
  // so the highlight is cleared and no drag starts.
  if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
  Hover(x, y);
  const state::BarterMarketItems* items = data_.Barter();
  if (hovered_ < 0 || !items) return;
  const state::BarterItem& good = items->MarketList()[static_cast<size_t>(hovered_)];
  // A drag from the market starts with one unit; the purchase list asks for the real count when
  // the good is dropped. The kind tells SettleDrop which list the good came from.
  data_.BeginDrag(kMarketKind, good.itemIdText, good.itemType, good.index, 1, false);
}

void UIBartermarketWnd::OnMouseHover(int x, int y) {
  const int n = PositionAt(x, y);
  const state::BarterMarketItems* items = data_.Barter();
  const ui::WindowContext* c = Ctx(*this);
  if (n < 0 || !items || !c) return;
  const state::BarterItem& good = items->MarketList()[static_cast<size_t>(n)];
  const std::string text = Format(MsgText(kCostLine), ItemNameOf(*this, std::to_string(good.currencyItemId)), good.price);
  // The balloon snaps to the 32 pixel cell under the mouse: point (100, 60) puts it at x 72, y 33.
  Balloon(*this, text, 40 + 32 * ((x - 40) / 32), 1 + 32 * ((y - 17) / 32),
          static_cast<int32_t>(c->state.GetItemNameColor(good.AsItem())));
}

void UIBartermarketWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE picked;
  if (const state::BarterMarketItems* items = data_.Barter())
    if (PickGoodOrCurrency(items->MarketList(), x, y, &picked)) Describe(picked);
}

// While an exchange is open the drop is left to the frame. Otherwise a good from the purchase list
// is given back, with a count asked for unless just one unit is held.
void UIBartermarketWnd::OnDropObject(int x, int y, intptr_t object) {
  if (data_.ExchangeOpen()) return UIFrameWnd::OnDropObject(x, y, object);
  const ui::HeldItemFacts held = data_.Held();
  SettleDrop(held, kPurchaseKind, held.count == 1, kGiveBack);
}

intptr_t UIBartermarketWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message != WindowMsg::Settled) return UIBarterListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (state::BarterMarketItems* items = data_.Barter()) {
    // The held good must be read before DropHeld clears it. On a refusal neither list is rebuilt,
    // but the good is let go all the same.
    const state::BarterVerdict v = state::GiveBackToBarterMarket(*items, HeldOf(data_.Held()));
    if (v.message) RefusalLine(*this, v);
    else
      Refresh(WindowId::BarterItemPurchase), SendMsg(this, WindowMsg::Rebuild);
  }
  DropHeld();
  return 0;
}

void UIBartermarketWnd::OnDraw() {
  DrawTitleBar(false, MsgText(kMarketTitle));
  // At title height only the title bar is drawn.
  if (height_ <= 17) return;
  const int list = height_ - band_ - 17;
  FillRect(0, 17, width_, height_ - 17, ui_art::ColorChip(*this, 2, 2));
  DrawSideEdges(list);
  DrawButtonBar(2, width_, 1);
  for (int r = 0; r < rows_; ++r) DrawItemSlotBack(40, 17 + 32 * r);
  // Clears the text area to the right of the slot column. For a width of 280 it is 32 x 7 - 32 =
  // 192 pixels wide.
  FillRect(72, 17, 32 * ((width_ - 40) / 32) - 32, std::min(list, 32 * rows_), ui_art::ColorChip(*this, 2, 2));
  const state::BarterMarketItems* items = data_.Barter();
  if (!items) return;
  const auto& goods = items->MarketList();
  for (int r = 0; r < rows_ && first_ + r < static_cast<int>(goods.size()); ++r) {
    const state::BarterItem& good = goods[static_cast<size_t>(first_ + r)];
    const ITEM_INSTANCE item = good.AsItem();
    const int y = 32 * r;
    // The highlight is filled before the icons and texts of the row, or it would cover them.
    if (first_ + r == hovered_) FillRect(72, y + 19, width_ - 88, 28, ui_art::ColorChip(*this, 6, 2));
    // A good with unlimited stock shows its icon without a number.
    if (good.unlimited) DrawItemIcon(44, y + 21, item, true);
    else DrawItemIconWithCount(44, y + 21, item, true, false);
    DrawItemTextColored(76, y + 29, 120, item, 0, 12);
    DrawItemIconByName(width_ - 70, y + 21, std::to_string(good.currencyItemId), true);
    if (good.price > 0)
      DrawTextRightAligned(width_ - 25, y + 29, std::to_string(good.price), -1, 0, 12, 0x000000, false);
  }
}

// --- the purchase lists' shared part

void UIBarterPurchaseButton::OnMouseHover(int x, int y) {
  // The totals appear only when the parent really is a purchase list; under another parent the
  // button acts as a plain one.
  UIBitmapButton::OnMouseHover(x, y);
  if (auto* list = dynamic_cast<UIBarterPurchaseListWnd*>(GetParent())) list->ShowTotals(*this);
}

// The buy button is built by hand instead of through Button, because it has to be the class that
// shows the totals on hover. Its size is kept at 1 or more in case the art does not load.
// PlaceButtons finds the buttons by id, so it must follow once both are added.
void UIBarterPurchaseListWnd::MakeListAndButtons(int width, int height) {
  MakeFrame(width, height, 3);
  auto* buy = NewChild<UIBarterPurchaseButton>();
  const std::string base = ui_art::Ui("btn_buy");
  buy->SetBitmapName(base + ".bmp", 0);
  buy->SetBitmapName(base + "_a.bmp", 1);
  buy->SetBitmapName(base + "_b.bmp", 2);
  buy->Create(std::max(buy->bitmapWidth, 1), std::max(buy->bitmapHeight, 1));
  buy->SetId(kBuy);
  AddChild(buy);
  Button(*this, kCancel, "btn_cancel");
  PlaceButtons();
}

void UIBarterPurchaseListWnd::PlaceButtons() {
  for (UIWindow* child : GetChildren()) {
    if (child->GetId() == kBuy) child->Move(width_ - buyRight_, height_ - 24);
    if (child->GetId() == kCancel) child->Move(width_ - buyRight_ + 45, height_ - 24);
  }
}

// The balloon is raised by 16 pixels for each line so that it stands above the button: three lines
// put it 4 + 48 = 52 pixels higher than the button's top.
void UIBarterPurchaseListWnd::ShowTotals(const UIWindow& button) {
  int lines = 0;
  const std::string text = TotalsText(&lines);
  Balloon(*this, text, button.GetX(), button.GetY() - 4 - 16 * lines, -1);
}

// Returns true only when the request went out, and the callers empty their lists on that alone.
// The lists are therefore still full while the game mode handles the buy message. A verdict that
// closes the market goes through the cancel command, which ends the talk and clears the lists.
bool UIBarterPurchaseListWnd::SendPurchase(const state::BarterVerdict& verdict, GameModeMsg buy) {
  if (verdict.message) {
    RefusalLine(*this, verdict);
    if (verdict.closeMarket) SendMsg(this, WindowMsg::Command, kCancel);
    return false;
  }
  ModeMsg(*this, buy);
  ModeMsg(*this, GameModeMsg::EndNpcTalk);
  return true;
}

intptr_t UIBarterPurchaseListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                            intptr_t a4) {
  // Commands end here and do not reach the base, whatever their id.
  if (message == WindowMsg::Command) {
    if (a1 == kBuy) {
      Buy();
    } else if (a1 == kCancel) {
      ModeMsg(*this, GameModeMsg::EndNpcTalk);
      ClearLists();
    }
    return 0;
  }
  if (message == WindowMsg::Resize) {
    // The base goes first, because the buttons are placed from the new width and height.
    UIBarterListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    PlaceButtons();
    return 0;
  }
  if (message != WindowMsg::Settled) return UIBarterListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  // No verdict means that the item state is absent; then nothing is changed and the good stays on
  // the mouse.
  const std::optional<state::BarterVerdict> v = TakeIn(HeldOf(data_.Held()));
  if (!v) return 0;
  if (v->message) {
    RefusalLine(*this, *v);
    // Some refusals keep the good on the mouse, and the verdict says which.
    if (!v->keepHeld) DropHeld();
    return 0;
  }
  // A good taken in alters both lists, so the market window of the pair is rebuilt as well. The
  // held good is let go last.
  SendMsg(this, WindowMsg::Rebuild);
  Refresh(marketId_);
  DropHeld();
  return 0;
}

// --- the barter purchase list (335)

int UIBarterItemPurchaseWnd::EntryCount() const {
  return data_.Barter() ? static_cast<int>(data_.Barter()->PurchaseList().size()) : 0;
}

// Uses the same steps as the plain market, so the two windows of the pair snap to the same sizes.
void UIBarterItemPurchaseWnd::SnapSize(int& width, int& height) const {
  width = 280 + (std::clamp(width, 232, 320) - 280) / 32 * 32;
  height = 120 + 32 * ((std::clamp(height, 120, 336) - 120) / 32);
}

void UIBarterItemPurchaseWnd::OnCreate(int width, int height) {
  // Must be set before the list is made, since MakeFrame counts the rows with it.
  band_ = 21;
  MakeListAndButtons(width, height);
}

void UIBarterItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
  Hover(x, y);
  const state::BarterMarketItems* items = data_.Barter();
  if (hovered_ < 0 || !items) return;
  const state::BarterItem& chosen = items->PurchaseList()[static_cast<size_t>(hovered_)];
  // The drag carries the whole chosen count, so the market can tell on the drop whether it has to
  // ask how many units to give back.
  data_.BeginDrag(kPurchaseKind, chosen.itemIdText, chosen.itemType, chosen.index, chosen.count, false);
}

void UIBarterItemPurchaseWnd::OnMouseHover(int x, int y) {
  const state::BarterMarketItems* items = data_.Barter();
  const ui::WindowContext* c = Ctx(*this);
  if (!items || !c) return;
  const int n = PositionAt(x, y);
  if (n < 0) return;
  const state::BarterItem& chosen = items->PurchaseList()[static_cast<size_t>(n)];
  // The cost is for all chosen units, not for one as in the market's balloon. The product is
  // formed in 64 bits.
  const std::string text = Format(MsgText(kCostLine), ItemNameOf(*this, std::to_string(chosen.currencyItemId)),
                                  int64_t{chosen.price} * chosen.count);
  Balloon(*this, text, 40 + 32 * ((x - 40) / 32), 1 + 32 * ((y - 17) / 32),
          static_cast<int32_t>(c->state.GetItemNameColor(chosen.AsItem())));
}

std::string UIBarterItemPurchaseWnd::TotalsText(int* lines) const {
  std::string text;
  int count = 0;
  const state::BarterMarketItems* items = data_.Barter();
  if (items)
    for (const auto& [currency, total] : items->CurrencyTotals()) {
      if (count) text += "\n";
      // With 40 currencies the text has 29 full lines and the dots as the thirtieth. The dots are
      // counted too, so ShowTotals lifts the balloon by the right height.
      if (count == kMaxBalloonLines - 1) {
        text += "...";
        ++count;
        break;
      }
      auto* self = const_cast<UIBarterItemPurchaseWnd*>(this);
      text += Format(MsgText(kCostLine), ItemNameOf(*self, std::to_string(currency)), total);
      ++count;
    }
  if (lines) *lines = count;
  return text;
}

void UIBarterItemPurchaseWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE picked;
  if (const state::BarterMarketItems* items = data_.Barter())
    if (PickGoodOrCurrency(items->PurchaseList(), x, y, &picked)) Describe(picked);
}

void UIBarterItemPurchaseWnd::OnDropObject(int x, int y, intptr_t object) {
  if (data_.ExchangeOpen()) return UIFrameWnd::OnDropObject(x, y, object);
  const ui::HeldItemFacts held = data_.Held();
  // Only goods from a market are taken in. Equipment and one-of-a-kind goods settle at once, the
  // others first ask for a count.
  SettleDrop(held, kMarketKind, OneUnitType(held.type), kTakeIn);
}

// The lists are emptied only after a sent purchase, so a refused one leaves the choice as it was
// for the player to change.
void UIBarterItemPurchaseWnd::Buy() {
  state::BarterMarketItems* items = data_.Barter();
  if (items && SendPurchase(state::CheckBarterPurchase(*items, data_.Holder()), GameModeMsg::BuyInBarter))
    items->ClearAll();
}

void UIBarterItemPurchaseWnd::ClearLists() {
  if (state::BarterMarketItems* items = data_.Barter()) items->ClearAll();
}

std::optional<state::BarterVerdict> UIBarterItemPurchaseWnd::TakeIn(const state::BarterHeld& held) {
  state::BarterMarketItems* items = data_.Barter();
  if (!items) return std::nullopt;
  return state::TakeIntoBarterPurchase(*items, held, data_.Holder());
}

void UIBarterItemPurchaseWnd::OnDraw() {
  DrawTitleBar(false, MsgText(kPurchaseTitle));
  if (height_ <= 17) return;
  FillRect(0, 17, width_, height_ - 17, ui_art::ColorChip(*this, 2, 2));
  // 38 is the 17 pixel title plus the 21 pixel band.
  DrawSideEdges(height_ - 38);
  DrawButtonBar(2, width_, 1);
  for (int r = 0; r < rows_; ++r) DrawItemSlotBack(40, 17 + 32 * r);
  const state::BarterMarketItems* items = data_.Barter();
  if (!items) return;
  const auto& chosen = items->PurchaseList();
  for (int r = 0; r < rows_ && first_ + r < static_cast<int>(chosen.size()); ++r) {
    const state::BarterItem& e = chosen[static_cast<size_t>(first_ + r)];
    const ITEM_INSTANCE item = e.AsItem();
    const int y = 32 * r;
    if (first_ + r == hovered_) FillRect(72, y + 19, 191, 28, ui_art::ColorChip(*this, 6, 2));
    DrawItemIconWithCount(44, y + 21, item, true, false);
    DrawItemTextColored(76, y + 29, 100, item, 0, 12);
    DrawItemIconByName(width_ - 70, y + 21, std::to_string(e.currencyItemId), true);
    // Widened before multiplying: 100000 x 30000 is 3000000000, which no longer fits in 32 bits.
    if (e.price > 0)
      DrawTextRightAligned(width_ - 25, y + 29, std::to_string(int64_t{e.price} * e.count), -1, 0, 12, 0x000000, false);
  }
}

// --- the expanded market (341)

namespace {

// A good's row: icon, name and price above, the materials below. The slot
// backgrounds come first, the highlight over them, then the icons and texts.
void DrawExpandedRow(UIFrameWnd& w, const state::ExpandedBarterItem& good, int y0, bool chosen, bool hovered,
                     int width) {
  const ITEM_INSTANCE item = good.AsItem();
  // A count of 0 means sold out for goods on sale only; rows of the purchase list are never drawn
  // that way.
  const bool soldOut = !chosen && good.count == 0;
  // At most six materials are drawn. Their cells are 42 wide from x 72, so the last one ends at x
  // 324, within the smallest snapped width of 366.
  const size_t materials = std::min<size_t>(good.materials.size(), 6);
  w.DrawItemSlotBack(40, y0 - 4);
  for (size_t i = 0; i < materials; ++i) w.DrawItemSlotBack(72 + 42 * static_cast<int>(i), y0 + 28);
  if (hovered) w.FillRect(72, y0 - 2, width - 90, 60, ui_art::ColorChip(w, 6, 2));
  if (soldOut) w.DrawItemIconCount(1, 44, y0, item, true, false);
  else if (!chosen && good.unlimited) w.DrawItemIcon(44, y0, item, true);
  else w.DrawItemIconWithCount(44, y0, item, true, false);
  w.DrawItemTextColored(76, y0 + 8, 100, item, 0, 12);
  // A chosen good shows the price of all its units, a good on sale that of one.
  const int64_t price = chosen ? int64_t{good.price} * good.count : good.price;
  w.DrawTextRightAligned(width - 20, y0 + 39, std::to_string(price) + " z", -1, 0, 12, 0x000000, false);
  for (size_t i = 0; i < materials; ++i) {
    const state::BarterMaterial& m = good.materials[i];
    const int x = 76 + 42 * static_cast<int>(i), y = y0 + 28;
    ITEM_INSTANCE stuff;
    stuff.itemIdText = std::to_string(m.itemId);
    stuff.type = static_cast<int32_t>(m.itemType);
    stuff.refine = static_cast<int32_t>(m.minRefine);
    stuff.identified = 1;
    const int64_t units = chosen ? m.count * good.count : m.count;
    // The units of a chosen good are multiplied by its count and then capped, so that a large
    // product does not turn negative in the 32-bit field.
    stuff.count = static_cast<int32_t>(std::min<int64_t>(units, INT32_MAX));
    if (soldOut) w.DrawItemIconCount(1, x, y, stuff, true, false);
    else w.DrawItemIconWithCount(x, y, stuff, true, false);
    if (m.minRefine > 0) w.DrawText(x + 8, y, "+" + std::to_string(m.minRefine), -1, 0, 12, 0xFFFFFF, false, false);
  }
}

// The empty row r below the last good: its slot and the first two material cells.
void DrawEmptyExpandedRow(UIFrameWnd& w, int r) {
  // These offsets match DrawExpandedRow, whose y0 is 21 + 64 x r: the slot lies at y0 - 4 and the
  // materials at y0 + 28.
  w.DrawItemSlotBack(40, 17 + 64 * r);
  w.DrawItemSlotBack(72, 49 + 64 * r);
  w.DrawItemSlotBack(114, 49 + 64 * r);
}

// The balloon of a good's materials (units for one unit, or for the chosen count).
std::string MaterialsText(UIFrameWnd& w, const state::ExpandedBarterItem& good, bool chosen) {
  // One line for each material, with the least refine in front when there is one, such as "+7 "
  // before the name. Unlike the drawn row, the text is not limited to six materials.
  std::string text;
  for (const state::BarterMaterial& m : good.materials) {
    if (!text.empty()) text += "\n";
    if (m.minRefine > 0) text += "+" + std::to_string(m.minRefine) + " ";
    text += Format(w.MsgText(kCostLine), ItemNameOf(w, std::to_string(m.itemId), static_cast<int32_t>(m.itemType)),
                   chosen ? m.count * good.count : m.count);
  }
  return text;
}

void ExpandedSnap(int& width, int& height) {
  width = std::clamp(width, 366, 439);
  // Cuts the height to a multiple of 64 after clamping, so 400 gives 384 and the results run from
  // 320 to 512. The smallest, 320, is below the clamp's lower end, yet snapping it again gives
  // 320, so a snapped size stays put.
  height = std::clamp(height, 366, 549) / 64 * 64;
}

}  // namespace

int UIExpandedBartermarketWnd::EntryCount() const {
  return data_.Expanded() ? static_cast<int>(data_.Expanded()->MarketList().size()) : 0;
}

void UIExpandedBartermarketWnd::SnapSize(int& width, int& height) const { ExpandedSnap(width, height); }

void UIExpandedBartermarketWnd::OnCreate(int width, int height) { MakeFrame(width, height, 7); }

void UIExpandedBartermarketWnd::OnLBtnDown(int x, int y) {
  if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
  Hover(x, y);
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  if (hovered_ < 0 || !items) return;
  const state::ExpandedBarterItem& good = items->MarketList()[static_cast<size_t>(hovered_)];
  // A sold-out good cannot be dragged; the press raises the chat and prints the reason there.
  if (good.count == 0) {
    ChatUp(*this);
    return Line(*this, MsgText(kSoldOut) ? MsgText(kSoldOut) : "");
  }
  data_.BeginDrag(kMarketKind, good.itemIdText, static_cast<int32_t>(good.itemType), good.index, 1, true);
}

void UIExpandedBartermarketWnd::OnMouseHover(int x, int y) {
  const int n = PositionAt(x, y);
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  const ui::WindowContext* c = Ctx(*this);
  // The balloon belongs to the icon column, x 41 to 71, over the full height of the row. It lists
  // the materials for one unit.
  if (n < 0 || !items || !c || x < 41 || x > 71) return;
  const state::ExpandedBarterItem& good = items->MarketList()[static_cast<size_t>(n)];
  Balloon(*this, MaterialsText(*this, good, false), x, 1 + 64 * ((y - 17) / 64),
          static_cast<int32_t>(c->state.GetItemNameColor(good.AsItem())));
}

void UIExpandedBartermarketWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE picked;
  if (const state::ExpandedBarterMarketItems* items = data_.Expanded())
    if (PickGoodOrMaterial(items->MarketList(), x, y, &picked)) Describe(picked);
}

void UIExpandedBartermarketWnd::OnDropObject(int, int, intptr_t) {
  const ui::HeldItemFacts held = data_.Held();
  // Accepts goods dragged back from the expanded purchase list, and asks for a count when more
  // than one unit is held.
  SettleDrop(held, kExpandedPurchaseKind, held.count == 1, kExpandedGiveBack);
}

intptr_t UIExpandedBartermarketWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                              intptr_t a3, intptr_t a4) {
  if (message != WindowMsg::Settled) return UIBarterListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  if (state::ExpandedBarterMarketItems* items = data_.Expanded()) {
    // Both windows are rebuilt whatever the give-back did, and the good is let go in the end.
    state::GiveBackToExpandedMarket(*items, HeldOf(data_.Held()));
    Refresh(WindowId::ExpandedBarterItemPurchase);
    SendMsg(this, WindowMsg::Rebuild);
  }
  DropHeld();
  return 0;
}

void UIExpandedBartermarketWnd::OnDraw() {
  DrawTitleBar(false, MsgText(kMarketTitle));
  if (height_ <= 17) return;
  FillRect(0, 17, width_, height_ - 17, ui_art::ColorChip(*this, 2, 2));
  DrawSideEdges(height_ - 46);
  DrawButtonBar(2, width_, 1);
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  // The number of goods from first_ to the end of the list; rows beyond it are drawn empty. With 5
  // goods and first_ 3, rows 0 and 1 hold goods. Without item state it is 0 and all rows are
  // empty.
  const int shown = items ? static_cast<int>(items->MarketList().size()) - first_ : 0;
  for (int r = 0; r < rows_; ++r) {
    const int y0 = 21 + 64 * r;
    if (r < shown)
      DrawExpandedRow(*this, items->MarketList()[static_cast<size_t>(first_ + r)], y0, false, first_ + r == hovered_,
                      width_);
    else
      DrawEmptyExpandedRow(*this, r);
  }
}

// --- the expanded purchase list (342)

int UIExpandedBarterItemPurchaseWnd::EntryCount() const {
  return data_.Expanded() ? static_cast<int>(data_.Expanded()->PurchaseList().size()) : 0;
}

void UIExpandedBarterItemPurchaseWnd::SnapSize(int& width, int& height) const {
  // The current width wins over any asked for. This holds for a stored layout too, as its size
  // also comes through the Resize message.
  const int keep = width_;
  ExpandedSnap(width, height);
  width = keep;  // only the height follows the grip
}

void UIExpandedBarterItemPurchaseWnd::OnCreate(int width, int height) { MakeListAndButtons(width, height); }

void UIExpandedBarterItemPurchaseWnd::OnLBtnDown(int x, int y) {
  if (y < 17) UIFrameWnd::OnLBtnDown(x, y);
  Hover(x, y);
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  if (hovered_ < 0 || !items) return;
  const state::ExpandedBarterItem& chosen = items->PurchaseList()[static_cast<size_t>(hovered_)];
  // Carries the chosen count and the expanded list's own kind, which is the one the expanded
  // market accepts on a drop.
  data_.BeginDrag(kExpandedPurchaseKind, chosen.itemIdText, static_cast<int32_t>(chosen.itemType), chosen.index,
                  chosen.count, true);
}

std::string UIExpandedBarterItemPurchaseWnd::TotalsText(int* lines) const {
  std::string text;
  int count = 0;
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  auto* self = const_cast<UIExpandedBarterItemPurchaseWnd*>(this);
  if (items) {
    for (const state::BarterMaterial& m : items->MaterialTotals()) {
      if (count) text += "\n";
      // The limit is tested after the line break is added, so the dots stand on a line of their
      // own below 30 materials.
      if (count == kMaxBalloonLines) {
        text += "...";
        break;
      }
      if (m.minRefine > 0) text += "+" + std::to_string(m.minRefine) + " ";
      text += Format(MsgText(kCostLine), ItemNameOf(*self, std::to_string(m.itemId), static_cast<int32_t>(m.itemType)),
                     m.count);
      ++count;
    }
    // The money total in full (it is 64-bit; the table's %d pattern is
    // filled with its decimal text).
    if (items->MoneyTotal() > 0) {
      std::string pattern = MsgText(kMoneyLine) ? MsgText(kMoneyLine) : "%d z";
      // Puts the decimal text in place of the first %d. A pattern without one is shown unchanged.
      if (size_t at = pattern.find("%d"); at != std::string::npos)
        pattern.replace(at, 2, std::to_string(items->MoneyTotal()));
      text += "\n" + pattern;
    }
  }
  if (lines) *lines = count;
  return text;
}

void UIExpandedBarterItemPurchaseWnd::OnMouseHover(int x, int y) {
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  const ui::WindowContext* c = Ctx(*this);
  if (!items || !c) return;
  const int n = PositionAt(x, y);
  if (n < 0 || x < 41 || x > 71) return;
  const state::ExpandedBarterItem& chosen = items->PurchaseList()[static_cast<size_t>(n)];
  // Lists the materials for all chosen units, where the market's balloon gives those for one.
  Balloon(*this, MaterialsText(*this, chosen, true), x, 1 + 64 * ((y - 17) / 64),
          static_cast<int32_t>(c->state.GetItemNameColor(chosen.AsItem())));
}

void UIExpandedBarterItemPurchaseWnd::OnRBtnDown(int x, int y) {
  ITEM_INSTANCE picked;
  if (const state::ExpandedBarterMarketItems* items = data_.Expanded())
    if (PickGoodOrMaterial(items->PurchaseList(), x, y, &picked)) Describe(picked);
}

void UIExpandedBarterItemPurchaseWnd::OnDropObject(int, int, intptr_t) {
  const ui::HeldItemFacts held = data_.Held();
  // Goods of the one-unit types settle at once; for the others the count window is opened with the
  // expanded list's own purpose.
  SettleDrop(held, kMarketKind, OneUnitType(held.type), kExpandedTakeIn);
}

void UIExpandedBarterItemPurchaseWnd::Buy() {
  state::ExpandedBarterMarketItems* items = data_.Expanded();
  // The check reads the purchase list and the holder's data. Only when it passes is the request
  // sent and the list emptied.
  if (items && SendPurchase(state::CheckExpandedPurchase(*items, data_.Holder()), GameModeMsg::BuyInExpandedBarter))
    items->ClearAll();
}

void UIExpandedBarterItemPurchaseWnd::ClearLists() {
  if (state::ExpandedBarterMarketItems* items = data_.Expanded()) items->ClearAll();
}

std::optional<state::BarterVerdict> UIExpandedBarterItemPurchaseWnd::TakeIn(const state::BarterHeld& held) {
  state::ExpandedBarterMarketItems* items = data_.Expanded();
  // Passes the missing state on as no verdict, which the shared Settled handler takes as nothing
  // to do.
  if (!items) return std::nullopt;
  return state::TakeIntoExpandedPurchase(*items, held, data_.Holder());
}

void UIExpandedBarterItemPurchaseWnd::OnDraw() {
  DrawTitleBar(false, MsgText(kPurchaseTitle));
  if (height_ <= 17) return;
  FillRect(0, 17, width_, height_ - 17, ui_art::ColorChip(*this, 2, 2));
  DrawSideEdges(height_ - 46);
  DrawButtonBar(2, width_, 1);
  FillRect(20, 17, width_ - 40, height_ - 46, ui_art::ColorChip(*this, 2, 2));
  DrawButtonBar(2, width_, 1);
  const state::ExpandedBarterMarketItems* items = data_.Expanded();
  const int shown = items ? static_cast<int>(items->PurchaseList().size()) - first_ : 0;
  for (int r = 0; r < rows_; ++r) {
    // Rows are drawn as chosen goods, so prices and materials are multiplied by the count.
    const int y0 = 21 + 64 * r;
    if (r < shown)
      DrawExpandedRow(*this, items->PurchaseList()[static_cast<size_t>(first_ + r)], y0, true, first_ + r == hovered_,
                      width_);
    else
      DrawEmptyExpandedRow(*this, r);
  }
}

// The factories keep the bare data pointer and dereference it for each window made, so it must not
// be null and must outlive those windows.
void RegisterBarterWindows(WindowRegistry& registry, BarterWindowData* data) {
  registry.RegisterClass("UIBartermarketWnd", [data](int) -> UIWindow* { return new UIBartermarketWnd(*data); });
  registry.RegisterClass("UIBarterItemPurchaseWnd",
                         [data](int) -> UIWindow* { return new UIBarterItemPurchaseWnd(*data); });
  registry.RegisterClass("UIExpandedBartermarketWnd",
                         [data](int) -> UIWindow* { return new UIExpandedBartermarketWnd(*data); });
  registry.RegisterClass("UIExpandedBarterItemPurchaseWnd",
                         [data](int) -> UIWindow* { return new UIExpandedBarterItemPurchaseWnd(*data); });
}
