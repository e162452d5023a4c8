/*
 * Runs the cash shop window: tabs and pages of goods, search, cart, banners and the purchase.
 * Goods of the chosen tab are copied into shown_, and FillPage hands one page of them to a fixed
 * set of cells. A cell's buy button or a drag leads to the cart, which applies its limits and
 * reports its total back to the shop by message. Buy checks the balances, asks the player and
 * sends the request; the next balance message empties the cart. Drags rest on the held object of
 * the client, so each path that finishes one has to clear it.
 */
#include "ui/cashshop/UICashShopWnd.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/cashshop/CashShopGoods.h"
#include "ui/cashshop/CashShopText.h"
#include "ui/cashshop/UIqCashWnd.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIEditCustom.h"
#include "ui/items/UIItemDropCntWnd.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"
#include "resource/BitmapRes.h"

namespace {

namespace goods = state::cashshop;

// The art of the shop.
std::string Art(const std::string& name) { return ui_art::Ui("cashshop\\" + name); }

// Messages of the message table.
constexpr int kTitleMsg = 3288, kCartTitleMsg = 3289, kChargeMsg = 3299, kBuyMsg = 3300, kChargePageMsg = 3301,
              kSearchHintMsg = 3302, kFreeCashMsg = 3303, kFreeUseMsg = 3304, kCashMsg = 3305, kRefreshMsg = 3306,
              kNotFoundMsg = 1069, kFreeOverTotalMsg = 1860, kShortOfCashMsg = 1254, kConfirmMsg = 3771,
              kConfirmFreeMsg = 3772, kCellBuyMsg = 1779, kSoldOutMsg = 3661, kFreeBadgeMsg = 3915,
              kLimitBadgeMsg = 3659, kPerAccountMsg = 3658, kNoTradeMsg = 3918, kSaleFromMsg = 3657,
              kSaleToMsg = 3663;
// The tool tips of tabs 0-10 (the pictures carry the captions).
constexpr int kTabTips[goods::kTabCount] = {3436, 3437, 3438, 3293, 3294, 3295, 3296, 3297, 3298, 3656, 3790};

// Tabs without a button leave an empty place in tabs_, so code that walks that table has to allow
// for null.
bool HasTabButton(int tab) { return tab != 8 && tab != goods::kSearchTab; }
bool TabDisabled(int tab) { return tab >= 3 && tab <= 7; }
// Rounds up: 9 goods at 4 to a page give (9 + 3) / 4 = 3 pages. No goods give 0 pages, which
// SetPage and OnDraw both allow for.
int PageCountOf(size_t goods, int pageSize) { return static_cast<int>((goods + pageSize - 1) / pageSize); }

// A time value of the sale as month, day, hour and minute of the local time.
std::tm LocalTime(int32_t seconds) {
  // Going through the unsigned type reads values with the top bit set as times after January 2038
  // and not as times before 1970.
  const std::time_t t = static_cast<std::time_t>(static_cast<uint32_t>(seconds));
  std::tm out{};
  localtime_r(&t, &out);
  return out;
}

// The collection picture of an item (its resource name), empty when unknown.
std::string Picture(const UIWindow& window, const ITEM_INSTANCE& item) {
  // Without a window context there are no item tables to look the name up in, and callers then
  // skip the picture.
  const ui::WindowContext* context = window.Context();
  if (!context) return {};
  const char* name = item.GetResourceName(context->state.m_itemTables);
  return name && *name ? ui_art::Ui(std::string("collection\\") + name + ".bmp") : std::string();
}

void Box(UIWindow& window, const std::string& text) {
  if (UIWindowMgr* m = window.Manager()) m->ShowMessageBox(text, 0, true, false, 0, "메시지", 280, 120, 1);
}

}  // namespace

// ---- the item cell ----

// The cell's two buy buttons: the ordinary one, and the disabled one of a
// sold-out limited good (each keeps its own caption style).
UIBmpTextButton* UICashShopItemCell::MakeBuyButton(bool soldOut) {
  auto* button = NewChild<UIBmpTextButton>();
  button->SetBitmapName(Art("btn_add_normal.bmp"), 0);
  button->SetBitmapName(Art("btn_add_press.bmp"), 1);
  button->SetBitmapName(Art("btn_add_press.bmp"), 2);
  button->SetBitmapName(Art("btn_add_disable.bmp"), 3);
  // Pictures without a size would give an empty button, so each side is at least one pixel.
  button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
  button->SetId(kBuyId);
  button->text = MsgText(soldOut ? kSoldOutMsg : kCellBuyMsg);
  for (int look = 0; look < 4; ++look)
    button->AddCaptionLayout(look, 12, soldOut ? 0x313131 : 0x000000, soldOut, false, -1000, -1000);
  button->Move(83, 85);
  AddChild(button);
  return button;
}

void UICashShopItemCell::OnCreate(int, int) {
  // Both buttons sit in the same cell and carry the same id. Show makes exactly one of them
  // visible.
  buy_ = MakeBuyButton(false);
  soldOut_ = MakeBuyButton(true);
  soldOut_->disabled = 1;
  soldOut_->SetShow(false);
}

void UICashShopItemCell::Show(const ITEM_INSTANCE& good, int tab) {
  // The cell keeps its own copy, which its drawing, tips, drags and buy button use later.
  good_ = good;
  limited_ = tab == goods::kLimitedTab;
  SetShow(true);
  if (!buy_ || !soldOut_) return;
  // Stock matters on the limited tab only; goods of other tabs always get the ordinary button.
  const bool soldOut = limited_ && goods::Remaining(good) <= 0;
  buy_->SetEnable(true);
  buy_->SetShow(!soldOut);
  // Cells of the limited tab are taller and carry extra lines, so the button moves down.
  buy_->Move(83, limited_ ? 120 : 85);
  soldOut_->SetShow(soldOut);
  soldOut_->Move(83, 120);
  Invalidate();
}

void UICashShopItemCell::OnDraw() {
  const bool valid = goods::Valid(good_);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art(limited_ ? "img_shop_item_bg2.bmp" : "img_shop_itemBg.bmp")), true);
  if (limited_) {
    // On the limited tab a price of 0 marks a free good with a badge of its own. Otherwise the
    // badge names the good's count, which here is the limit and not a number to buy.
    const std::string badge = good_.price == 0 ? MsgText(kFreeBadgeMsg)
                                               : cashshop::FormatNumbers(MsgText(kLimitBadgeMsg), {good_.count});
    DrawTextOutlinedCentered(6, 34, badge, 73, -1, 0xFFFFFF, 0x000000, 0, 11, true);
  }
  if (valid) {
    const std::string name = MakeShortDisplayText(168, good_.name, 0, 12, true);
    DrawTextCentered(0, 6, name, width_, 0, 12, 0xA44F3B, true);
    const std::string picture = Picture(*this, good_);
    if (!picture.empty()) DrawBitmap(5, limited_ ? 52 : 23, ui_art::Bitmap(*this, picture), true);
    DrawTextRightAligned(160, 50, std::to_string(good_.price), -1, 0, 12, 0xFFFFFF, true);
  }
  // The stock line and the sale period below belong to limited goods only.
  if (!limited_) return;
  if (goods::Remaining(good_) <= 0) DrawBitmap(9, 9, ui_art::Bitmap(*this, Art("img_shop_soldout.bmp")), true);
  if (good_.price != 0) {
    DrawText(83, 76, MsgText(kPerAccountMsg), -1, 0, 11, 0x6E4B41, false, false);
    // A remaining quantity below zero is drawn as 0, for example "0/5".
    const std::string left = cashshop::FormatNumbers(
        "%d/%d", {std::max<int64_t>(goods::Remaining(good_), 0), int64_t{good_.count}});
    DrawTextOutlinedCentered(83, 91, left, 81, -1, 0xFFFFFF, 0xD29374, 0, 16, true);
  } else {
    DrawText(83, 76, MsgText(kNoTradeMsg), -1, 0, 11, 0x0000FF, false, false);
  }
  const std::tm from = LocalTime(goods::SaleStart(good_)), to = LocalTime(goods::SaleEnd(good_));
  // tm_mon counts months from 0, hence the added 1.
  const std::string start = cashshop::FormatNumbers(
      MsgText(kSaleFromMsg), {from.tm_mon + 1, from.tm_mday, from.tm_hour, from.tm_min});
  const std::string end =
      cashshop::FormatNumbers(MsgText(kSaleToMsg), {to.tm_mon + 1, to.tm_mday, to.tm_hour, to.tm_min});
  DrawText(width_ / 2 - GetTextWidth(start, -1, 0, 12, false, false) / 2, 160, start, -1, 0, 11, 0x000000, false,
           false);
  DrawTextRightAligned(158, 173, end, -1, 0, 11, 0x000000, false);
}

void UICashShopItemCell::OnMouseHover(int, int y) {
  // The tip gives the full name, since the drawn one may be shortened. It appears over the name
  // strip at the top of the cell.
  if (y <= 23 && goods::Valid(good_)) ui_art::ShowTip(*this, good_.name, 0, -20);
}

void UICashShopItemCell::OnRBtnUp(int x, int y) {
  // The description opens only from the area around the picture, so a right click on the price or
  // the button does nothing.
  if (x >= 5 && x <= 80 && y >= 23 && y <= 123 && goods::Valid(good_)) ShowItemDescription(*this, good_);
}

void UICashShopItemCell::OnLBtnDown(int, int) {
  auto* shop = dynamic_cast<UICashShopWnd*>(parent_);
  if (!shop || !goods::Valid(good_)) return;
  // The good's own count can be a sale limit, so the drag starts with a single piece.
  ITEM_INSTANCE one = good_;
  one.count = 1;
  shop->BeginDrag(UICashShopWnd::kCellKind, one);
}

void UICashShopItemCell::OnDropObject(int x, int y, intptr_t object) {
  // The cells cover much of the shop, so a drop on one is passed up, with the point turned into
  // the parent's coordinates.
  if (parent_) parent_->OnDropObject(x + x_, y + y_, object);
}

intptr_t UICashShopItemCell::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kBuyId) {
    // The address of the cell's good is lent for the length of this call; the shop uses it at once
    // and does not keep it.
    if (parent_) parent_->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(&good_));
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// ---- the cart ----

void UICashShopCartWnd::Report() {
  // Called after a change of the entries. The shop draws the total it was last told, so a change
  // without this message would leave an old sum on screen.
  if (parent_) parent_->SendMsg(this, WindowMsg::CartTotal, static_cast<intptr_t>(cart_.Total()));
  SyncBar();
  Invalidate();
}

void UICashShopCartWnd::Add(const ITEM_INSTANCE& good, int32_t delta) {
  bool changed = false;
  for (const cashshop::CartNotice& n : cart_.Add(good, delta, &changed)) {
    // These two messages carry a number; the others are shown as they stand.
    const std::string text = n.message == cashshop::CashShopCart::kMsgShortStock ||
                                     n.message == cashshop::CashShopCart::kMsgTooMany
                                 ? cashshop::FormatNumbers(MsgText(n.message), {n.argument})
                                 : std::string(MsgText(n.message));
    Box(*this, text);
  }
  // A refused or fully cut addition shows its notice without reporting a new total.
  if (changed) Report();
}

void UICashShopCartWnd::Remove(int32_t itemId) {
  if (cart_.Remove(itemId)) Report();
}

void UICashShopCartWnd::Clear() {
  // No total is sent from here, because the shop sets its own to 0 before it calls this.
  cart_.Clear();
  SyncBar();
  Invalidate();
}

void UICashShopCartWnd::OnCreate(int width, int height) {
  bar_ = NewChild<UIScrollBar_Custom>();
  bar_->CreateEx(width - kBarWidth, 0, height, 1, kBarWidth, kBarWidth);
  bar_->SetArrowArt(Art("shop_scroll_up.bmp"), Art("shop_scroll_down.bmp"));
  bar_->SetThumbArt(Art("shop_bar_up.bmp"), Art("shop_bar_mid.bmp"), Art("shop_bar_down.bmp"));
  AddChild(bar_);
  // There are as many row windows as visible rows. They are reused for whichever entries are
  // scrolled into view.
  for (int i = 0; i < cashshop::CashShopCart::kVisibleRows; ++i) {
    auto* row = NewChild<UICashShopCartRow>();
    row->Create(kRowWidth, kRowHeight);
    row->Move(kRowX, kRowY + kRowPitch * i);
    row->SetShow(false);
    AddChild(row);
    rows_.push_back(row);
  }
}

void UICashShopCartWnd::SyncBar() {
  if (!bar_) return;
  // The range depends on the number of entries, so it is set before the position.
  bar_->SetRange(cart_.MaxTop(), cashshop::CashShopCart::kVisibleRows, static_cast<int>(cart_.Entries().size()));
  bar_->SetPos(cart_.Top());
  bar_->Invalidate();
}

void UICashShopCartWnd::OnDropObject(int x, int y, intptr_t object) {
  auto* shop = dynamic_cast<UICashShopWnd*>(parent_);
  if (!shop) return;
  // While a trade window is open the drop takes the default path and no count is asked.
  if (shop->Data().ExchangeOpen()) return UIWindow::OnDropObject(x, y, object);
  // A good dragged from a cell asks for a number first. The held object then has to stay, because
  // TakeHeld reads it once the number is known. Other drops end the drag below.
  if (shop->Data().Held().kind == UICashShopWnd::kCellKind && AskItemCount(Manager(), UICashShopWnd::kAddPurpose))
    return;
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// Turning the wheel towards negative values moves one row down, and the other way one row up.
void UICashShopCartWnd::OnWheel(int delta) { SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 1 : -1); }

intptr_t UICashShopCartWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  switch (message) {
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      if (cart_.Entries().empty()) return 0;
      // The answer is the number of rows really moved, which is 0 at either end of the list.
      const int before = cart_.Top();
      cart_.Scroll(static_cast<int>(a1));
      SyncBar();
      Invalidate();
      return cart_.Top() - before;
    }
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UICashShopCartWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("img_shop_cart_bg.bmp")), true);
  const auto& entries = cart_.Entries();
  // The rows are filled while the cart is drawn, so a change to the entries or the top row shows
  // only after an Invalidate.
  for (size_t i = 0; i < rows_.size(); ++i) {
    const size_t n = static_cast<size_t>(cart_.Top()) + i;
    if (n < entries.size()) rows_[i]->Show(entries[n]);
    else rows_[i]->SetShow(false);
  }
}

// ---- a row of the cart ----

void UICashShopCartRow::OnCreate(int, int) {
  const auto button = [this](int id, const std::string& normal, const std::string& over, const std::string& pressed,
                             int x, int y) {
    UIBitmapButton* b = AddLookButton(*this, id, {Art(normal), Art(over), Art(pressed)});
    b->Move(x, y);
  };
  button(kCloseId, "btn_close.bmp", "btn_close.bmp", "btn_close.bmp", 161, 2);
  button(kPlusId, "btn_plus_normal.bmp", "btn_plus_over.bmp", "btn_plus_press.bmp", 82, 29);
  button(kMinusId, "btn_minus_normal.bmp", "btn_minus_over.bmp", "btn_minus_press.bmp", 82, 38);
}

UIWindow* UICashShopCartRow::Button(int id) const {
  for (UIWindow* child : GetChildren())
    if (child->GetId() == id) return child;
  return nullptr;
}

// Null when the row sits in some other kind of window; the callers then do nothing.
UICashShopCartWnd* UICashShopCartRow::Cart() const { return dynamic_cast<UICashShopCartWnd*>(parent_); }

void UICashShopCartRow::Show(const ITEM_INSTANCE& entry) {
  entry_ = entry;
  SetShow(true);
  Invalidate();
}

void UICashShopCartRow::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("img_shop_itemBg2.bmp")), true);
  DrawText(48, 12, MakeShortDisplayText(112, entry_.name, 0, 11, false), -1, 0, 11, 0x902418, false, false);
  const std::string picture = Picture(*this, entry_);
  if (!picture.empty())
    if (const CBitmapRes* art = ui_art::Bitmap(*this, picture); art && art->GetPixels())
      DrawBitmapStretched(4, 0, art->GetWidth() / 2, art->GetHeight() / 2, art->GetWidth(), art->GetHeight(),
                          art->GetPixels(), true);
  DrawTextRightAligned(160, 34, cashshop::FormatNumbers("%d C", {int64_t{entry_.price}}), -1, 0, 12, 0x000000, false);
  DrawTextCentered(50, 33, std::to_string(entry_.count), 32, 0, 11, 0x000000, false);
}

void UICashShopCartRow::OnLBtnDown(int, int) {
  UICashShopCartWnd* cart = Cart();
  // The shop is two levels up, with the cart in between.
  auto* shop = cart ? dynamic_cast<UICashShopWnd*>(cart->GetParent()) : nullptr;
  // The whole entry is dragged with its number to buy, so the shop can offer to take out part of
  // it.
  if (shop && goods::Valid(entry_)) shop->BeginDrag(UICashShopWnd::kCartKind, entry_);
}

// A double click on the row acts like its close button and removes the good.
void UICashShopCartRow::OnLBtnDblClk(int, int) { SendMsg(this, WindowMsg::Command, kCloseId); }

void UICashShopCartRow::OnMouseHover(int x, int y) {
  if (x >= 48 && x <= 160 && y >= 12 && y <= 23 && goods::Valid(entry_)) ui_art::ShowTip(*this, entry_.name, 0, -10);
}

void UICashShopCartRow::OnRBtnUp(int x, int) {
  if (x >= 4 && x <= 41 && goods::Valid(entry_)) ShowItemDescription(*this, entry_);
}

void UICashShopCartRow::OnWheel(int delta) {
  // The row covers the cart's surface, so the wheel is passed on to scroll the list.
  if (parent_) parent_->OnWheel(delta);
}

void UICashShopCartRow::OnDropObject(int x, int y, intptr_t object) {
  if (parent_) parent_->OnDropObject(x + x_, y + y_, object);
}

intptr_t UICashShopCartRow::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                    intptr_t a4) {
  if (message != WindowMsg::Command) return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  UICashShopCartWnd* cart = Cart();
  if (!cart) return 0;
  // The cart may hide or refill this row while it handles the press: it
  // works on a copy.
  const ITEM_INSTANCE entry = entry_;
  // Close drops the entry whatever its count. Minus stops at 1, since the cart does not go below
  // that.
  if (a1 == kCloseId) cart->Remove(entry.GetItemId());
  else if (a1 == kPlusId) cart->Add(entry, 1);
  else if (a1 == kMinusId) cart->Add(entry, -1);
  return 0;
}

// ---- the banner strip ----

void UICashShopBannerWnd::SetBanners(std::vector<CashShopBanner> banners, uint32_t now) {
  // The dots are added to those already there, so this is meant for a strip without banners, which
  // the shop checks before it calls.
  banners_ = std::move(banners);
  current_ = 0;
  lastChange_ = now;
  const int n = static_cast<int>(banners_.size());
  for (int i = 0; i < n; ++i) {
    auto* dot = NewChild<UIBmpRadioBtn>();
    dot->SetBitmap(Art("btn_ad_off.bmp"), 0);
    dot->SetBitmap(Art("btn_ad_off.bmp"), 1);
    dot->SetBitmap(Art("btn_ad_on.bmp"), 2);
    dot->Create(std::max(dot->GetWidth(), 1), std::max(dot->GetHeight(), 1));
    // The dots end at the right edge. With three of them the positions are 48, 36 and 24 left of
    // the width, 12 apart.
    dot->Move(width_ + (i - n) * 12 - 12, 41);
    dot->SendMsg(this, WindowMsg::Select, i == 0 ? 1 : 0);
    AddChild(dot);
    dots_.push_back(dot);
  }
  Invalidate();
}

void UICashShopBannerWnd::Select(size_t index, uint32_t now) {
  if (index >= banners_.size()) return;
  for (size_t i = 0; i < dots_.size(); ++i) dots_[i]->SendMsg(this, WindowMsg::Select, i == index ? 1 : 0);
  current_ = index;
  // The time restarts with each choice, so a banner picked by hand also stays for a full interval.
  lastChange_ = now;
  Invalidate();
}

void UICashShopBannerWnd::Step(uint32_t now) {
  // The empty check also guards the remainder in the next line against a division by zero.
  if (banners_.empty() || now - lastChange_ <= kChangeMs) return;
  // After the last banner the first one follows.
  Select((current_ + 1) % banners_.size(), now);
}

intptr_t UICashShopBannerWnd::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::Command && a1 == UICashShopWnd::kTabId) {
    // All dots send the same id, so the banner is found from the sender's place in the list.
    const auto it = std::find(dots_.begin(), dots_.end(), sender);
    if (it != dots_.end()) Select(static_cast<size_t>(it - dots_.begin()), NowMs());
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void UICashShopBannerWnd::OnDraw() {
  if (current_ < banners_.size()) DrawBitmap(0, 0, ui_art::Bitmap(*this, Art(banners_[current_].image)), true);
}

void UICashShopBannerWnd::OnLBtnUp(int, int) {
  // An empty strip has no link to open.
  if (current_ < banners_.size()) data_.OpenPage(banners_[current_].link);
}

void UICashShopBannerWnd::OnSetCursor(int, int) { ui_art::SetCursor(*this, 2); }

// ---- the window ----

UIBmpTextButton* UICashShopWnd::TextButton(int id, const std::string& stem, const char* normal,
                                           const char* pressed, int caption, int x, int y) {
  auto* button = NewChild<UIBmpTextButton>();
  button->SetBitmapName(Art(stem + normal), 0);
  button->SetBitmapName(Art(stem + pressed), 1);
  button->SetBitmapName(Art(stem + pressed), 2);
  button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
  button->SetId(id);
  // A caption of 0 leaves the button with its pictures alone.
  if (caption) {
    button->text = MsgText(caption);
    for (int look = 0; look < 3; ++look) button->AddCaptionLayout(look, 12, 0xFFFFFF, true, false, -1000, -1000);
  }
  button->Move(x, y);
  AddChild(button);
  return button;
}

UIBmpRadioBtn* UICashShopWnd::TabButton(int tab) const {
  return tab >= 0 && tab < goods::kTabCount ? tabs_[tab] : nullptr;
}

void UICashShopWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  banner_ = NewChild<UICashShopBannerWnd>(data_);
  banner_->Create(531, 51);
  banner_->Move(3, 18);
  AddChild(banner_);
  // Counts the buttons made and not the tabs, so a tab without a button leaves no gap. The third
  // button stands at 8 + 58 * 2 = 124.
  int made = 0;
  for (int tab = 0; tab < goods::kTabCount; ++tab) {
    if (!HasTabButton(tab)) continue;
    auto* button = NewChild<UIBmpRadioBtn>();
    char stem[64];
    std::snprintf(stem, sizeof stem, "img_shop_tap%d_", tab);
    button->SetBitmap(Art(std::string(stem) + "off.bmp"), 0);
    button->SetBitmap(Art(std::string(stem) + "off.bmp"), 1);
    button->SetBitmap(Art(std::string(stem) + "on.bmp"), 2);
    button->SetBitmap(Art(std::string(stem) + "disable.bmp"), 3);
    button->Create(std::max(button->GetWidth(), 1), std::max(button->GetHeight(), 1));
    button->Move(8 + 58 * made++, 72);
    button->toolTip = MsgText(kTabTips[tab]);
    button->SendMsg(this, WindowMsg::Select, tab == tab_ ? 1 : 0);
    // Disabled tabs keep their place and show their own picture, but SelectTabByButton passes them
    // over.
    button->disabled = TabDisabled(tab) ? 1 : 0;
    AddChild(button);
    tabs_[tab] = button;
  }
  const struct {
    int id, x;
    const char* stem;
  } pages[] = {{kFirstPageId, 217, "bt_arrowL2_"}, {kPrevPageId, 236, "bt_arrowL_"},
               {kNextPageId, 290, "bt_arrowR_"}, {kLastPageId, 304, "bt_arrowR2_"}};
  for (const auto& p : pages) {
    auto* button = NewChild<UIBitmapButton>();
    button->SetBitmapName(Art(std::string(p.stem) + "off.bmp"), 0);
    button->SetBitmapName(Art(std::string(p.stem) + "off.bmp"), 1);
    button->SetBitmapName(Art(std::string(p.stem) + "on.bmp"), 2);
    button->Create(std::max(button->bitmapWidth, 1), std::max(button->bitmapHeight, 1));
    button->SetId(p.id);
    button->Move(p.x, 493);
    AddChild(button);
  }
  TextButton(kChargeId, "btn_charge_", "normal.bmp", "press.bmp", kChargeMsg, 654, 46);
  refresh_ = TextButton(kRefreshId, "btn_refresh_", "normal.bmp", "press.bmp", kRefreshMsg, 452, 516);
  search_ = NewChild<UIEditCtrl>();
  search_->Create(291, 14);
  search_->Move(94, 518);
  // The hint is ordinary text in the field. Search and OnProcess recognise it by comparing with
  // the same message, so the three places must use one id.
  search_->SetText(MsgText(kSearchHintMsg));
  search_->SetTextColor(177, 177, 177, -1);
  AddChild(search_);
  auto* find = NewChild<UIBitmapButton>();
  find->SetBitmapName(Art("btn_searchbar_normal.bmp"), 0);
  find->SetBitmapName(Art("btn_searchbar_over.bmp"), 1);
  find->SetBitmapName(Art("btn_searchbar_press.bmp"), 2);
  find->Create(std::max(find->bitmapWidth, 1), std::max(find->bitmapHeight, 1));
  find->SetId(kSearchId);
  find->Move(392, 516);
  AddChild(find);
  TextButton(kBuyId, "btn_buy_", "normal.bmp", "press.bmp", kBuyMsg, 552, 508);
  freeCashField_ = NewChild<UIEditCtrl_Custom>();
  freeCashField_->Create(62, 14);
  freeCashField_->Move(636, 448);
  freeCashField_->alignment = 1;
  freeCashField_->SetBackColor(206, 214, 235);
  freeCashField_->maxLength = 10;
  freeCashField_->SetText("0");
  AddChild(freeCashField_);
  // The cells are made once for the largest page and then shown, hidden and resized by FillPage.
  for (int i = 0; i < kPageSize; ++i) {
    auto* cell = NewChild<UICashShopItemCell>();
    cell->Create(UICashShopItemCell::kWidth, UICashShopItemCell::kHeight);
    cell->Move((i % kColumns) * 175 + 8, (i / kColumns) * 127 + 107);
    cell->SetShow(false);
    AddChild(cell);
    cells_.push_back(cell);
  }
  cart_ = NewChild<UICashShopCartWnd>();
  cart_->Create(185, 350);
  cart_->Move(537, 72);
  AddChild(cart_);
  // The remembered tab is restored through the normal tab selection.
  const int saved = data_.SavedTab();
  // A remembered number is used only if that tab has a button that can be pressed; otherwise the
  // window stays on its starting tab.
  if (saved > 0 && saved < goods::kTabCount && HasTabButton(saved) && !TabDisabled(saved)) {
    MarkTab(saved);
    tab_ = saved;
  }
  // tab_ is already set, so this call does not fill the page. It brings the refresh button in line
  // and saves the tab; the goods follow from Refill.
  if (UIBmpRadioBtn* current = TabButton(tab_)) SelectTabByButton(current);
  Refill();
  // Asks for the limited sale each time the window is made, as the refresh button does later.
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::RequestLimitedSale);
}

void UICashShopWnd::MarkTab(int tab) {
  // A number that is no tab, such as -1, takes the mark off all buttons.
  for (int t = 0; t < goods::kTabCount; ++t)
    if (tabs_[t]) tabs_[t]->SendMsg(this, WindowMsg::Select, t == tab ? 1 : 0);
}

void UICashShopWnd::SelectTabByButton(UIWindow* sender) {
  for (int t = 0; t < goods::kTabCount; ++t) {
    // The button test comes before the disabled flag is read, because a tab without a button has
    // no object to read it from.
    if (tabs_[t] != sender || !HasTabButton(t) || tabs_[t]->disabled) continue;
    // A press on the current tab keeps the page and the goods as they are.
    if (t != tab_) {
      MarkTab(t);
      tab_ = t;
      Refill();
    }
    break;
  }
  // Refreshing concerns the limited sale, so the button is live on that tab alone.
  if (refresh_) refresh_->SetEnable(tab_ == goods::kLimitedTab);
  data_.SaveTab(tab_);
}

void UICashShopWnd::Refill() {
  shown_.clear();
  // Without shop records the list stays empty and the window shows no cells.
  if (const state::ShopsRecord* shops = data_.Shops()) shown_ = goods::TabGoods(*shops, tab_);
  // The page size follows the tab and has to be set before the pages are counted.
  pageSize_ = tab_ == goods::kLimitedTab ? kLimitedPageSize : kPageSize;
  page_ = 0;
  pageCount_ = PageCountOf(shown_.size(), pageSize_);
  FillPage();
}

void UICashShopWnd::FillPage() {
  // All cells are hidden first, so a page that is not full shows nothing left from the last one.
  for (UICashShopItemCell* cell : cells_) cell->SetShow(false);
  const bool tall = tab_ == goods::kLimitedTab;
  // The first good of the page: with 6 to a page, page 2 starts at index 12.
  size_t at = static_cast<size_t>(page_) * static_cast<size_t>(pageSize_);
  for (int j = 0; at < shown_.size() && j < static_cast<int>(cells_.size()) && j < pageSize_; ++j, ++at) {
    UICashShopItemCell* cell = cells_[static_cast<size_t>(j)];
    // Size and place are set each time, since the same cells serve both the tall limited layout
    // and the ordinary one.
    cell->Resize(UICashShopItemCell::kWidth, tall ? UICashShopItemCell::kTallHeight : UICashShopItemCell::kHeight);
    cell->Move((j % kColumns) * 175 + 8, (j / kColumns) * (tall ? 192 : 127) + 107);
    cell->Show(shown_[at], tab_);
  }
  Invalidate();
}

void UICashShopWnd::SetPage(int page) {
  // Pages run from 0 to pageCount_ - 1. With no pages the upper bound is -1, and the outer max
  // brings the result back to 0.
  page_ = std::max(0, std::min(page, pageCount_ - 1));
  FillPage();
}

void UICashShopWnd::Search() {
  if (!search_) return;
  const std::string text = search_->GetText();
  // The grey hint standing in the field is not a search.
  if (text.empty() || text == MsgText(kSearchHintMsg)) return;
  state::ShopsRecord* shops = data_.Shops();
  // When nothing is found, the goods on display and the tab stay as they were.
  if (!shops || goods::Search(*shops, text) == 0) return ShowBox(MsgText(kNotFoundMsg));
  shown_ = goods::TabGoods(*shops, goods::kSearchTab);
  // The search results count as a tab without a button, so no button is marked and a press on any
  // usable tab leaves them.
  tab_ = goods::kSearchTab;
  page_ = 0;
  pageCount_ = PageCountOf(shown_.size(), pageSize_);
  MarkTab(-1);
  FillPage();
}

void UICashShopWnd::ShowBox(const std::string& text) { Box(*this, text); }

void UICashShopWnd::Buy() {
  if (!cart_ || cart_->Cart().Entries().empty()) return;
  // The field holds the free cash the player wants to spend; the rest of the total is paid with
  // ordinary cash.
  const int64_t use = freeCashField_ ? std::strtoll(freeCashField_->GetText(), nullptr, 10) : 0;
  const int64_t total = cart_->Cart().Total();
  if (total < use) return ShowBox(MsgText(kFreeOverTotalMsg));
  // With a total of 500 and 200 of free cash the question names 300 and 200. Without free cash it
  // names the total alone.
  const std::string question = use > 0 ? cashshop::FormatNumbers(MsgText(kConfirmFreeMsg), {total - use, use})
                                        : cashshop::FormatNumbers(MsgText(kConfirmMsg), {total});
  // The sum is made in 64 bits. In the same example cash_ has to be at least 300.
  if (int64_t{cash_} + use < total) return ShowBox(MsgText(kShortOfCashMsg));
  UIWindowMgr* m = Manager();
  // Nothing is sent unless the player says yes. The cart stays filled afterwards and is emptied
  // when new balances arrive.
  if (!m || m->AskYesNo(question) != kAnswerYes) return;
  const std::vector<uint8_t> request =
      cashshop::PurchaseRequest(cart_->Cart().Entries(), static_cast<int32_t>(use));
  // An empty request means that there was nothing to send or that it was too long.
  if (const ui::WindowContext* context = Context(); context && !request.empty())
    context->commands.Send(request.data(), request.size());
}

void UICashShopWnd::EndDrag() {
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UICashShopWnd::OnDropObject(int x, int y, intptr_t object) {
  if (data_.ExchangeOpen()) return UIFrameWnd::OnDropObject(x, y, object);
  const ui::HeldItemFacts held = data_.Held();
  // Only goods dragged out of the cart have a meaning outside it; anything else just ends the
  // drag.
  if (held.kind != kCartKind) return EndDrag();
  // A single piece needs no question and is taken out at once.
  if (held.count <= 1) {
    TakeHeld();
    return;
  }
  UIWindowMgr* m = Manager();
  if (!AskItemCount(m, kTakePurpose)) return EndDrag();
  // Tells the count window what the number is for and how many pieces are held.
  if (UIWindow* count = m->GetWindow(WindowId::ItemDropCount))
    count->SendMsg(this, WindowMsg::Select, kTakePurpose, held.count);
}

void UICashShopWnd::TakeHeld() {
  // The held object is read afresh, because the number may have been chosen since the drop.
  const ui::HeldItemFacts held = data_.Held();
  const int32_t id = std::atoi(held.itemIdText.c_str());
  if (held.kind == kCartKind && cart_) {
    // Out of the cart: fewer of the good, or the good gone.
    if (const ITEM_INSTANCE* entry = cart_->Cart().Find(id); entry && entry->count > held.count) {
      const ITEM_INSTANCE copy = *entry;  // the entry itself changes
      cart_->Add(copy, -held.count);
    } else {
      cart_->Remove(id);
    }
  } else if (held.kind == kCellKind && cart_) {
    // The good is looked up among those on display, so nothing is added if it is no longer listed
    // there.
    const auto good = std::find_if(shown_.begin(), shown_.end(),
                                   [id](const ITEM_INSTANCE& g) { return g.GetItemId() == id; });
    if (good != shown_.end()) {
      int32_t count = held.count;
      if (tab_ == goods::kLimitedTab) {
        // A limited good: none once sold out, never more than what is left.
        if (goods::Remaining(*good) <= 0) {
          ShowBox(MsgText(cashshop::CashShopCart::kMsgNoMore));
          return EndDrag();
        }
        // With 5 left, 3 in the cart and 4 held, the count becomes 2. With 5 in the cart it
        // becomes 0, which the cart answers with its "no more" notice.
        if (const ITEM_INSTANCE* entry = cart_->Cart().Find(id); entry && count + entry->count > goods::Remaining(*good))
          count = goods::Remaining(*good) - entry->count;
      }
      cart_->Add(*good, count);
    }
  }
  // The held object is cleared whether or not a good was found.
  EndDrag();
}

void UICashShopWnd::Opened(intptr_t cash, intptr_t free) {
  cash_ = static_cast<int32_t>(cash);
  freeCash_ = static_cast<int32_t>(free);
  // New balances start a fresh purchase: the free cash to use returns to 0 and the cart is
  // emptied, so neither carries over from the previous one.
  if (freeCashField_) freeCashField_->SetText("0");
  Control(this, kClearCartId);
}

void UICashShopWnd::Control(UIWindow* sender, int id) {
  switch (id) {
    case kCloseId:
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return;
    case kTabId: return SelectTabByButton(sender);
    case kBuyId: return Buy();
    case kChargeId: data_.OpenPage(MsgText(kChargePageMsg)); return;
    case kPrevPageId: return SetPage(page_ - 1);
    case kNextPageId: return SetPage(page_ + 1);
    case kFirstPageId: return SetPage(0);
    case kLastPageId: return SetPage(pageCount_ - 1);
    case kSearchId: return Search();
    case kClearCartId:
      // The shop's copy of the total is reset here, because clearing the cart sends no CartTotal.
      cartTotal_ = 0;
      if (cart_) cart_->Clear();
      Invalidate();
      return;
    case kRefreshId:
      if (const ui::WindowContext* context = Context())
        context->mode.SendModeMsg(GameModeMsg::RequestLimitedSale);
      return;
    default: return;
  }
}

intptr_t UICashShopWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      // A default command from other controls is swallowed without starting a search.
      if (sender && sender == search_) Search();
      return 0;
    case WindowMsg::Command:
      Control(sender, static_cast<int>(a1));
      return 0;
    case WindowMsg::Rebuild:
      Refill();
      return 0;
    case WindowMsg::AddRow:
      // a1 is the address of the cell's good. Each press of the buy button adds one piece.
      if (a1 && cart_) cart_->Add(*reinterpret_cast<const ITEM_INSTANCE*>(a1), 1);
      return 0;
    case WindowMsg::SetupRecord:
      // The banner script is read only while the strip is empty, so opening the shop again does
      // not add a second set of dots.
      if (banner_ && banner_->Banners().empty()) banner_->SetBanners(data_.LoadBanners(), NowMs());
      return 0;
    case WindowMsg::ShopOpened:
    case WindowMsg::Balances:
      Opened(a1, a2);
      return 0;
    case WindowMsg::TakeHeld:
      TakeHeld();
      return 0;
    case WindowMsg::CartTotal:
      cartTotal_ = static_cast<int64_t>(a1);
      Invalidate();
      return 0;
    case WindowMsg::SelectShopTab:
      // Search results and the current tab need different care: the same tab again is ignored, so
      // its page is not reset.
      if (a1 > 0 && a1 < goods::kTabCount && a1 != tab_) {
        MarkTab(static_cast<int>(a1));
        tab_ = static_cast<int>(a1);
        Refill();
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UICashShopWnd::OnProcess() {
  if (search_) {
    const std::string text = search_->GetText();
    if (text != MsgText(kSearchHintMsg)) {
      // An emptied field gets the grey hint back, while typed text turns black.
      if (text.empty()) {
        search_->SetText(MsgText(kSearchHintMsg));
        search_->SetTextColor(177, 177, 177, -1);
      } else {
        search_->SetTextColor(0, 0, 0, -1);
      }
    }
  }
  // Keeps a number in the field, so an emptied one reads as no free cash.
  if (freeCashField_ && std::string(freeCashField_->GetText()).empty()) freeCashField_->SetText("0");
  if (banner_) banner_->Step(NowMs());
}

void UICashShopWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art(tab_ == goods::kLimitedTab ? "img_shop_bg2.bmp" : "img_shop_bg.bmp")),
             true);
  DrawTitleBar(false, MsgText(kTitleMsg));
  // The current page in bold.
  const std::string pages =
      pageCount_ > 0 ? cashshop::FormatNumbers("^b%d^/b / %d", {page_ + 1, pageCount_}) : "0 / 0";
  DrawWrappedText(247, 494, pages, 43, 0, 6, 0, 12, 0x6B2921, false);
  // The caption is drawn twice, first in black one pixel to the right and below, which gives the
  // white text a shadow.
  DrawTextCentered(538, 27, MsgText(kCartTitleMsg), 185, 0, 14, 0x000000, true);
  DrawTextCentered(537, 26, MsgText(kCartTitleMsg), 185, 0, 14, 0xFFFFFF, true);
  DrawTextRightAligned(627, 51, std::to_string(cash_), -1, 0, 12, 0xFFFFFF, true);
  const struct {
    int message, y;
    std::string amount;
  } lines[] = {{kFreeCashMsg, 434, cashshop::FormatNumbers("%d C", {int64_t{freeCash_}})},
               {kFreeUseMsg, 450, "C"},
               {kCashMsg, 466, cashshop::FormatNumbers("%d C", {int64_t{cash_}})}};
  for (const auto& line : lines) {
    DrawText(550, line.y, MsgText(line.message), -1, 0, 12, 0x000000, false, false);
    DrawTextRightAligned(708, line.y, line.amount, -1, 0, 12, 0x000000, false);
  }
  // Draws the total last reported by the cart and does not work it out again.
  DrawTextCentered(552, 492, cashshop::FormatNumbers("%d C", {cartTotal_}), 154, 0, 14, 0xFFFFFF, true);
}

void RegisterCashShopWindows(WindowRegistry& registry, CashShopWindowData* data) {
  // The pointer is kept by the factory and followed when a window is made, so the data must not be
  // null then and has to outlive both the registration and the windows.
  registry.RegisterClass("UICashShopWnd", [data](int) -> UIWindow* { return new UICashShopWnd(*data); });
  RegisterOldCashShopWindow(registry, data);
}
