/*
 * Shows and operates the player's inventory: a tabbed item grid with a sale lock, sorting, folding
 * and two resize layouts. Rebuild copies the matching inventory items into entries_, and drawing,
 * hit tests and clicks then work on that copy, so a changed inventory, tab or sort state needs a
 * rebuild. Mouse actions become game-mode messages or request packets; a drop either goes through
 * the count window or returns as TakeHeld, where HandleMsg sends the move and ends the drag. Size
 * changes set rows and columns first, then place the controls and update the scroll state.
 */
#include "ui/items/UIItemWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "3dlib/text/DC.h"
#include "requests/items/ItemRequests.h"
#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "shell/Helpers.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/ControlArt.h"
#include "ui/items/ItemLinks.h"
#include "ui/items/UIEquipWnd.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/SnapMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRefiningWnd.h"

namespace {

// Side of a grid cell in pixels. Columns, rows, hit tests and marks all divide or multiply by it,
// with the grid's corner at (40, 17).
constexpr int kCell = 32;
constexpr uint32_t kShiftKey = 16, kCtrlKey = 17, kAltKey = 18;
constexpr uint32_t kCountColour = 0x232323;
constexpr uint32_t kFullColour = 255;
// Item 12802 asks (message 2373) before a double click uses it; a box asks
// whether to open it (message 1226).
constexpr int32_t kAskedItem = 12802;
constexpr int kAskedItemQuestion = 2373, kOpenBoxQuestion = 1226;
// The magnifiers that identify an item, and the line said when none is carried.
constexpr int32_t kMagnifier = 611, kFineMagnifier = 12325;
constexpr int kNoMagnifier = 2735;
constexpr int kDropLockBox = 208, kCompareBox = 451, kExpansionButton = 540;

// Decides whether an item type belongs on a tab under that tab's selection. Selections 3, 3 and 4
// let through the tab's full type range; narrower ones cut it down, so type 18 shows only under
// selection 3 of tab 0 and type 15 only under selection 3 of tab 1. Tab 3 gets false, since
// Rebuild fills it by the item's tabFlag instead.
bool Takes(int tab, const int selections[3], int32_t type) {
  switch (tab) {
    case 0:
      if (type != 0 && type != 1 && type != 2 && type != 18) return false;
      switch (selections[0]) {
        case 0: return type == 0;
        case 2: return type == 1 || type == 2;
        case 3: return true;
        default: return false;
      }
    case 1:
      if (type < 4 || type > 15 || type == 6 || type == 7 || type == 10) return false;
      switch (selections[1]) {
        case 0: return type == 5 || type == 8 || type == 9;
        case 1: return type == 4 || (type >= 11 && type <= 14);
        case 3: return true;
        default: return false;
      }
    case 2:
      return selections[2] == 4 &&
             (type == 3 || type == 6 || type == 7 || type == 10 || type == 16 || type == 17 || type == 19);
    default:
      return false;
  }
}

std::string Inventory(const char* file) { return std::string(ui_art::kUiFolder) + "inventory\\" + file; }

// Loads the three looks before Create, because the button takes its size from the bitmap.
UIBitmapButton* MakeLookButton(UIFrameWnd& frame, const std::string& normal, const std::string& over,
                               const std::string& pressed) {
  auto* button = frame.NewChild<UIBitmapButton>();
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(over, 1);
  button->SetBitmapName(pressed, 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  return button;
}

}  // namespace

// Rank used for sorting the personal tab, lower first. It groups types differently from the tabs:
// type 10 ranks with 16, 17 and 19, and type 15 with 5, 8 and 9. Unlisted types get 10 and go
// last.
int UIItemWnd::SortCategory(int32_t type) {
  switch (type) {
    case 0: case 1: case 2: return 0;
    case 18: return 1;
    case 4: case 11: case 12: case 13: case 14: return 2;
    case 5: case 8: case 9: case 15: return 3;
    case 10: case 16: case 17: case 19: return 4;
    case 6: return 5;
    case 3: case 7: return 6;
    default: return 10;
  }
}

// Gives 0 before the tab strip exists, so the size arithmetic works without it.
int UIItemWnd::TabHeight() const { return tabs_ ? tabs_->GetHeight() : 0; }

void UIItemWnd::OnCreate(int width, int height) {
  MakeGripAndBar();
  buttons_[0] = MakeBaseButton();
  buttons_[1] = MakeMiniButton("Ctrl+E", width);
  buttons_[1]->SetId(197);
  buttons_[2] = MakeCloseButton("Alt+E", width);
  buttons_[2]->SetId(196);
  unfoldedHeight_ = height;
  // The 38 pixels taken from the height are the 17 above the grid and 21 below it. A window of 280
  // by 134 gives 240 / 32 = 7 columns and 96 / 32 = 3 rows.
  columns_ = (width - 40) / kCell;
  rows_ = (height - 38) / kCell;
  tabs_ = NewChild<UITabControl>();
  tabs_->Create(0, 17, 10, 1, false, false, 0, 0, 0, 0, 0, 0);
  tabs_->Move(3, 18);
  // The order fixes the tab numbers used everywhere else: 0 to 2 are the type tabs that Takes
  // knows, and 3 is the personal tab.
  for (int message : {1465, 2050, 1471, 2051}) tabs_->AddTab(MsgText(message), "");
  AddChild(tabs_);
  // The lock outlives the window: a window opened while it is on shows it on.
  saleLock_ = MakeLookButton(*this, Inventory(data_.SaleLock() ? "bt_itemdeal_lock_on.bmp" : "bt_itemDeal_lock_off.bmp"),
                             Inventory("bt_itemDeal_lock_over.bmp"), Inventory("bt_itemDeal_lock_press.bmp"));
  saleLock_->SetId(502);
  saleLock_->SetToolTip(MsgText(2952));
  AddChild(saleLock_);
  sort_ = MakeLookButton(*this, Inventory("bt_sort.bmp"), Inventory("bt_sort_over.bmp"), Inventory("bt_sort_press.bmp"));
  sort_->SetId(359);
  sort_->SetToolTip(MsgText(3007));
  AddChild(sort_);
  // The check boxes take their state before they are added: setting it asks nothing of the window.
  dropLock_ = NewChild<UICheckBox>();
  dropLock_->Create(14, 11);
  dropLock_->SetBitmaps(Inventory("item_drop_lock_on.bmp"), Inventory("item_drop_lock_off.bmp"));
  dropLock_->SetId(kDropLockBox);
  dropLock_->SetCheckQuiet(data_.DropLock() ? 1 : 0);
  dropLock_->SetToolTip(MsgText(2843));
  AddChild(dropLock_);
  compare_ = NewChild<UICheckBox>();
  compare_->Create(12, 12);
  compare_->SetBitmaps(Inventory("item_compare_on.bmp"), Inventory("item_compare_off.bmp"));
  compare_->SetId(kCompareBox);
  compare_->SetCheckQuiet(Manager() && Manager()->itemComparison != 0 ? 1 : 0);
  compare_->SetToolTip(MsgText(2842));
  AddChild(compare_);
  expansion_ = MakeLookButton(*this, Inventory("icon_num.bmp"), Inventory("icon_num.bmp"), Inventory("icon_num.bmp"));
  expansion_->SetId(kExpansionButton);
  expansion_->SetToolTip(MsgText(3560));
  AddChild(expansion_);
  PlaceBottomControls();
  // Closing the inventory clears the new-item marks.
  if (UIWindowMgr* manager = Manager())
    manager->SetCloseHooks(kWindowId, CloseHooks{[](UIWindowMgr& m) {
                                                   if (auto* items = dynamic_cast<UIItemWnd*>(m.GetWindow(kWindowId)))
                                                     items->ClearNewMarks(0);
                                                 },
                                                 {}});
  // Comes last because it fills the grid for the current tab and updates the scroll state, which
  // needs the row and column counts and the scroll bar made above.
  Rebuild();
}

// ---- the sale lock ----

void UINoticeMessageBox_LockSellItem::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  // Start of the notice's lifetime, which OnProcess measures against kLifeMs.
  created_ = NowMs();
  UIBitmapButton* close =
      MakeLookButton(*this, Inventory("bt_close.bmp"), Inventory("bt_close.bmp"), Inventory("bt_close.bmp"));
  close->Move(229, 4);
  close->SetId(196);
  AddChild(close);
}

void UINoticeMessageBox_LockSellItem::OnProcess() {
  // The close travels through HandleMsg to the inventory, which removes this notice during the
  // call. Nothing here may use a member after it.
  if (NowMs() - created_ > uint32_t(kLifeMs)) SendMsg(this, WindowMsg::Command, 196);
}

void UINoticeMessageBox_LockSellItem::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Inventory("popup_itemDeal_lock.bmp")), true);
  DrawTextCentered(0, 5, MsgText(2951), width_, 0, 12, 0xFFFFFF, false);
}

intptr_t UINoticeMessageBox_LockSellItem::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                                    intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::Command) {
    // Only the close asks the inventory; the inventory then removes the notice.
    if (a1 == 196 && parent_) parent_->SendMsg(this, WindowMsg::Command, 196);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// The notice and the lock are separate states: the notice may expire or be closed while the lock
// stays on. Turning the lock off removes a notice still showing, and turning it on creates one
// only if there is none.
void UIItemWnd::ToggleSaleLock() {
  const bool on = !data_.SaleLock();
  if (!on) {
    CloseNotice();
    data_.SetSaleLock(false);
  } else {
    if (!notice_) {
      notice_ = NewChild<UINoticeMessageBox_LockSellItem>();
      notice_->Create(242, 26);
      notice_->Move(30, height_ - 50);
      AddChild(notice_);
    }
    data_.SetSaleLock(true);
  }
  if (saleLock_) {
    // All three looks change together, so hovering over or pressing the button also shows the
    // current lock state.
    saleLock_->SetBitmapName(Inventory(on ? "bt_itemdeal_lock_on.bmp" : "bt_itemDeal_lock_off.bmp"), 0);
    saleLock_->SetBitmapName(Inventory(on ? "bt_itemDeal_lock_on_over.bmp" : "bt_itemDeal_lock_over.bmp"), 1);
    saleLock_->SetBitmapName(Inventory(on ? "bt_itemDeal_lock_on_press.bmp" : "bt_itemDeal_lock_press.bmp"), 2);
  }
  Invalidate();
}

void UIItemWnd::CloseNotice() {
  if (!notice_) return;
  UINoticeMessageBox_LockSellItem* notice = notice_;
  // Cleared before the child is removed, so nothing reached during the removal can find the old
  // pointer through notice_.
  notice_ = nullptr;
  RemoveChild(notice, true);
  Invalidate();
}

void UIItemWnd::OnProcess() {
  // The notice may remove itself within this call, which sets notice_ to null; read the member
  // again before using it afterwards.
  if (notice_) notice_->OnProcess();
}

// Every position hangs from the bottom edge, so this has to run again after a resize. The null
// tests let it run while some controls, such as the notice, do not exist.
void UIItemWnd::PlaceBottomControls() {
  if (dropLock_) dropLock_->Move(79, height_ - 16);
  if (compare_) compare_->Move(103, height_ - 17);
  if (expansion_) expansion_->Move(23, height_ - 17);
  if (saleLock_) saleLock_->Move(124, height_ - 19);
  if (notice_) notice_->Move(30, height_ - 50);
  if (sort_) sort_->Move(157, height_ - 19);
}

// Items with index 0 are skipped as empty. An item with a tabFlag appears on tab 3 alone, whatever
// its type, and an unflagged one never appears there. UpdateScroll follows the fill because the
// number of entries has changed.
void UIItemWnd::Rebuild() {
  if (tab_ == 3 && data_.PersonalTabSorted()) return BuildSortedFavourites();
  entries_.clear();
  for (const ITEM_INSTANCE& item : data_.Inventory()) {
    if (item.index == 0) continue;
    if (item.tabFlag != 0) {
      if (tab_ == 3) entries_.push_back(item);
    } else if (Takes(tab_, selections_, item.type)) {
      entries_.push_back(item);
    }
  }
  Invalidate();
  UpdateScroll();
}

void UIItemWnd::BuildSortedFavourites() {
  entries_.clear();
  for (const ITEM_INSTANCE& item : data_.Inventory())
    if (item.index != 0 && item.tabFlag == 1) entries_.push_back(item);
  const ItemTables& tables = ItemKinds();
  // Items are ordered by category and then by name: type 4 (category 2) comes before type 5
  // (category 3) whatever they are called. The stable sort keeps inventory order among equal
  // names. Each comparison needs its own two strings as room for the names.
  std::stable_sort(entries_.begin(), entries_.end(), [&](const ITEM_INSTANCE& a, const ITEM_INSTANCE& b) {
    const int ca = SortCategory(a.type), cb = SortCategory(b.type);
    if (ca != cb) return ca < cb;
    std::string na, nb;
    return a.GetDisplayName(tables, na) < b.GetDisplayName(tables, nb);  // byte order
  });
  Invalidate();
  UpdateScroll();
}

// With 7 columns, the point (110, 60) lies in column 70 / 32 = 2 and row 43 / 32 = 1, which is
// cell 9; PositionAtCell then turns the visible cell into a list position. The base method of this
// name is not virtual, so a call through the base class does not reach this one. A miss returns a
// default item, which callers recognise by index 0.
ITEM_INSTANCE UIItemWnd::ItemAtPoint(int x, int y) const {
  if (x < 40 || x >= width_ - 20 || y < 17 || y >= 17 + kCell * rows_ || columns_ <= 0) return ITEM_INSTANCE();
  const int p = PositionAtCell((x - 40) / kCell + (y - 17) / kCell * columns_);
  return p < 0 ? ITEM_INSTANCE() : entries_[size_t(p)];
}

void UIItemWnd::OnLBtnDown(int x, int y) {
  // The top 17 pixels belong to the title bar, whose clicks the frame handles.
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  // During playback a live click must not start a drag, as the held object belongs to the replayed
  // actions.
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0 || item.sourceFlag != 0) return;
  data_.BeginDrag(item);
  const ui::WindowContext* context = Context();
  // Shift adds to the drag rather than replacing it: the item is already held when its link goes
  // into the focused line. Unidentified items give no link.
  if (context && context->keyboard.IsKeyDown(kShiftKey) && item.identified != 0 && Manager())
    item_links::InsertIntoFocusedLine(*Manager(), item);
}

// A balloon over an entry: its name and count (and its option count when
// identified), in the item's name colour, at the entry's cell.
void UIItemWnd::OnMouseHover(int x, int y) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // Balloon positions are on the screen while x and y are relative to the window, so the window's
  // own corner is added to each position below.
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // Over the weight line of the renewal panel: how full the bag is.
  if (RenewalLayout() && IsStrictlyInside(width_ - 137, height_ - 40, width_ - 24, height_ - 27, x, y)) {
    char weight[64];
    std::snprintf(weight, sizeof weight, "Weight %u%%", unsigned(context->state.GetWeightPercent()));
    context->mode.ShowBalloonText(weight, ax + width_ - 137, ay + height_ - 60, int32_t(0xFFFFFFFF), false, false);
    return;
  }
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  const bool options = item.identified != 0 && item.optionCount > 0;
  // The two messages take different arguments: 2551 gets name, option count and count, while 183
  // gets name and count. The choice of message and the snprintf branch must stay paired.
  const char* format = MsgText(options ? 2551 : 183);
  char line[512];
  if (options)
    std::snprintf(line, sizeof line, format ? format : "", name.c_str(), int(item.optionCount), int(item.count));
  else
    std::snprintf(line, sizeof line, format ? format : "", name.c_str(), int(item.count));
  // The integer divisions snap the balloon to its cell, so it stays still while the mouse moves
  // within one item. For x = 110 the offset is 40 + 32 * 2 = 104.
  context->mode.ShowBalloonText(line, ax + 40 + kCell * ((x - 40) / kCell), ay + 1 + kCell * ((y - 17) / kCell),
                                int32_t(context->state.GetItemNameColor(item)), false, false);
}

void UIItemWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !manager || !context) return;
  // Alt is tested first, so with Alt and Ctrl both down the item is moved and not appraised.
  if (context->keyboard.IsKeyDown(kAltKey)) return QuickMove(item);
  if (context->keyboard.IsKeyDown(kCtrlKey)) return Appraise(item);
  ShowItemDescription(*manager, this, item);
}

// Ctrl + right click: an unidentified item of the equipment tab is sent to be
// identified with a magnifier (the server checks; the chat says when none is
// carried). Pet eggs are left alone.
void UIItemWnd::Appraise(const ITEM_INSTANCE& item) {
  if (IsPetEggId(item.GetItemId())) return;
  bool magnifier = false;
  for (const ITEM_INSTANCE& carried : data_.Inventory())
    if (carried.index != 0 && (carried.GetItemId() == kMagnifier || carried.GetItemId() == kFineMagnifier))
      magnifier = true;
  // A missing magnifier only produces the chat line; it does not stop the request. The tab, the
  // item's identified state and the context decide below whether the packet goes out.
  if (!magnifier)
    if (UIWindowMgr* manager = Manager()) manager->SendMsg(WindowMgrMsg::ChatLine, MsgText(kNoMagnifier) ? MsgText(kNoMagnifier) : "", 0xFF);
  const ui::WindowContext* context = Context();
  if (tab_ != 1 || item.identified != 0 || !context) return;
  const requests::Packet packet = requests::RequestAppraiseItem(uint16_t(item.index));
  context->commands.Send(packet.data(), packet.size());
}

// Whether the equipment window's swap page is open (Ctrl + double click then
// puts gear into the swap set).
bool UIItemWnd::SwapPageOpen() const {
  UIWindowMgr* manager = Manager();
  auto* equipment = manager ? dynamic_cast<UIEquipWnd*>(manager->GetWindow(WindowId::Equipment)) : nullptr;
  return equipment && equipment->SwapPanelShown();
}

// Alt + right click: the item goes at once to the open storage, else the
// trade, else the cart, each only while the last item move was answered.
void UIItemWnd::QuickMove(const ITEM_INSTANCE& item) {
  // Manager and context are used without a test here because OnRBtnDown checks both before
  // calling.
  UIWindowMgr* manager = Manager();
  for (int blocking : {int(WindowId::SayDialog), int(WindowId::Choose), int(WindowId::RezaveBox)})
    if (manager->GetWindow(blocking)) return;
  data_.BeginDrag(item);
  GameModeMsg move;
  // The order of these tests is the priority when several windows are open. TakeMoveReady is asked
  // only once a destination is known, and the whole stack is sent without a count question.
  if (manager->GetWindow(WindowId::ItemStore)) move = GameModeMsg::MoveToStorage;
  else if (manager->GetWindow(WindowId::Exchange)) move = GameModeMsg::AddExchangeItem;
  else if (manager->GetWindow(WindowId::MerchantItem)) move = GameModeMsg::MoveToCart;
  else return;
  if (data_.TakeMoveReady()) Context()->mode.SendModeMsg(move, item.index, item.count);
}

void UIItemWnd::OnLBtnDblClk(int x, int y) {
  if (y < 17) {
    // A double click on the title bar takes the same route as the fold button, command 197.
    SendMsg(this, WindowMsg::Command, 197);
    return;
  }
  const ui::WindowContext* context = Context();
  // Shift is kept for linking: OnLBtnDown already handles a shifted click, so a shifted double
  // click must not also use or equip the item.
  if (!context || context->keyboard.IsKeyDown(kShiftKey)) return;
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  UIWindowMgr* manager = Manager();
  const bool toSwapSet = context->keyboard.IsKeyDown(kCtrlKey) && SwapPageOpen();
  switch (item.type) {
    case 0: case 1: case 2:
      // Only an explicit No holds this item back, and without a manager it is used unasked. The
      // box below works the other way round: it needs a manager and an explicit Yes.
      if (item.GetItemId() == kAskedItem && manager && manager->AskYesNo(MsgText(kAskedItemQuestion)) == kAnswerNo)
        return;
      context->mode.SendModeMsg(GameModeMsg::UseItem, item.index);
      return;
    case 18: {
      // Boxes ask first, and not at all while the player's items are banned.
      if (context->state.Status().manner < 0 || !manager) return;
      std::string name;
      item.GetDisplayName(ItemKinds(), name);
      char question[512];
      std::snprintf(question, sizeof question, MsgText(kOpenBoxQuestion) ? MsgText(kOpenBoxQuestion) : "", name.c_str());
      if (manager->AskYesNo(question) == kAnswerYes) context->mode.SendModeMsg(GameModeMsg::UseItem, item.index);
      return;
    }
    case 6:
      // A card asks the server for the gear it fits (card insertion).
      context->mode.SendModeMsg(GameModeMsg::SelectMakeItem, item.index);
      return;
    // These types are equipped through their own message and without the identified test of the
    // default branch. An item already worn is left alone.
    case 10: case 16: case 17: case 19:
      if (item.wearState != 0) return;
      if (toSwapSet) context->mode.SendModeMsg(GameModeMsg::AddSwapItem, item.index, item.location);
      else context->mode.SendModeMsg(GameModeMsg::EquipUnchecked, item.index, item.location);
      return;
    case 3: case 7:
      return;
    default: {
      if (item.identified == 0) return;
      // Passes gear that has an equip location and is not worn, and also pet accessories, which
      // need neither condition.
      if (!(item.location != 0 && item.wearState == 0) && !data_.IsPetAccessory(item.GetItemId())) return;
      // The swap set comes before the refine and grade windows, so Ctrl with the swap page open
      // wins even while one of those is open.
      if (toSwapSet) return (void)context->mode.SendModeMsg(GameModeMsg::AddSwapItem, item.index, item.location);
      // The refine or grade-enchant window takes the gear as its target.
      for (int work : {int(WindowId::Refining), int(WindowId::GradeEnchant)})
        if (UIWindow* window = manager ? manager->GetWindow(work) : nullptr)
          return (void)window->SendMsg(this, WindowMsg::Rebuild, item.index);
      context->mode.SendModeMsg(GameModeMsg::EquipItem, item.index, item.location);
      return;
    }
  }
}

void UIItemWnd::OnDropObject(int x, int y, intptr_t object) {
  UIWindowMgr* manager = Manager();
  // During a trade the handling below is skipped, so a drop here neither takes items back nor
  // changes tabs.
  if (manager && manager->GetWindow(WindowId::Exchange)) return UIItemBaseWnd::OnDropObject(x, y, object);
  const ui::HeldItem held = data_.Held();
  switch (held.kind) {
    case 1:
      // Released over the tab strip (which hands its drops on): the item moves to or from the personal tab.
      if (tabs_ && tabs_->IsShown() && manager) {
        // The release point comes from the manager and is made relative to the tab strip, so the
        // test does not depend on whose coordinates x and y are in. The flag sent is not the
        // item's tabFlag: 0 goes with a release over tab 3 and 1 with the rest of the strip.
        int tx = 0, ty = 0;
        tabs_->GetAbsolutePos(&tx, &ty);
        const int px = manager->LastMouseX() - tx, py = manager->LastMouseY() - ty;
        if (px >= 0 && py >= 0 && px < tabs_->GetWidth() && py < tabs_->GetHeight())
          SendTabMove(held.index, tabs_->TabAt(px, py) == 3 ? 0 : 1);
      }
      break;
    case UIRefiningWnd::kDragKind:
    case UIGradeEnchantWnd::kDragKind:
      // The refining or grade-enchant window's target given back: its window empties.
      if (UIWindow* work = manager ? manager->GetWindow(held.kind == UIRefiningWnd::kDragKind ? WindowId::Refining
                                                                                            : WindowId::GradeEnchant)
                                   : nullptr) {
        // The held kind chose the window, so at most one of these two casts succeeds.
        if (auto* refining = dynamic_cast<UIRefiningWnd*>(work)) refining->Reset();
        if (auto* grade = dynamic_cast<UIGradeEnchantWnd*>(work)) grade->Reset();
      }
      break;
    case 6:
    case 9:
    case 15:
      // Out of the storage, the cart or the mail being written: a stack asks its count first.
      if (held.count != 1 && data_.AskCount(6)) return;
      SendMsg(this, WindowMsg::TakeHeld);
      return;
    case 2:
    case 17:
    case 18:
    case 24:
      // Worn gear and swap-set entries come back at once.
      SendMsg(this, WindowMsg::TakeHeld);
      return;
    // The text pointer belongs to the local copy of the held item, so the receiver may use it only
    // during the call.
    case 14:
      // A make-target's material goes back to its list.
      if (UIWindow* process = manager ? manager->GetWindow(WindowId::MakeTargetProcess) : nullptr)
        process->SendMsg(this, WindowMsg::TakeBack, reinterpret_cast<intptr_t>(held.idText.c_str()));
      break;
    default:
      break;
  }
  UIItemBaseWnd::OnDropObject(x, y, object);
}

void UIItemWnd::SendTabMove(int32_t index, uint8_t flag) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const requests::Packet packet = requests::RequestPersonalTabMove(uint16_t(index), flag);
  context->commands.Send(packet.data(), packet.size());
}

// A height of 17, the title bar alone, is the folded state itself; there is no separate flag. The
// open height is saved just before folding, so the next call can restore it.
void UIItemWnd::Fold() {
  const int oldHeight = height_;
  if (height_ == 17) {
    UIWindow::Resize(width_, unfoldedHeight_);
  } else {
    unfoldedHeight_ = height_;
    UIWindow::Resize(width_, 17);
  }
  // Read after the resize, so it describes the new state. Children shown or hidden here include
  // the tabs, grip and scroll bar, which have no room in a folded window.
  const bool open = height_ != 17;
  for (UIWindow* child : {static_cast<UIWindow*>(tabs_), static_cast<UIWindow*>(grip_),
                          static_cast<UIWindow*>(scrollBar_), static_cast<UIWindow*>(saleLock_),
                          static_cast<UIWindow*>(sort_)})
    if (child) child->SetShow(open);
  if (UIWindowMgr* manager = Manager()) {
    manager->GetWindowSnapInfo(this);
    manager->BringToTop(this);
    // The windows docked under (or over) the inventory follow its new height.
    if (height_ != oldHeight) manager->SnapMgr().OnWindowResized(this, 0, height_ - oldHeight, kSnapBelow);
  }
  Invalidate();
}

// Reads the saved option on each call, so the layout follows a change without anything being
// cached here. Without a context the classic layout applies.
bool UIItemWnd::RenewalLayout() const {
  const ui::WindowContext* context = Context();
  return context && context->state.Options().saved.newUiDakk != 0;
}

void UIItemWnd::ResizeByGrip(int width, int height) {
  if (RenewalLayout()) {
    // The renewal layout: 5 to 7 columns, 4 to 7 rows, and room under the
    // grid for the Reze and weight panel.
    const int columns = std::clamp((width - 56) / kCell, 5, 7);
    const int rows = std::clamp((height - 78) / kCell, 4, 7);
    // While the grip is dragged, most small movements leave the grid unchanged, and returning here
    // avoids moving and redrawing for them.
    if (columns == columns_ && rows == rows_) return;
    columns_ = columns;
    rows_ = rows;
    UIWindow::Resize(56 + kCell * columns, 78 + kCell * rows);
    // Follows Resize because the grip and bar are placed by the new window size; UpdateScroll in
    // turn needs the new row and column counts.
    PlaceGripAndBar(kCell * rows);
    UpdateScroll();
    Invalidate();
    PlaceTitleButtons();
  } else {
    ResizeClassic(width, height);
  }
  // Keeps the height Fold returns to in step with the size just chosen.
  unfoldedHeight_ = height_;
  if (UIWindowMgr* manager = Manager()) manager->GetWindowSnapInfo(this);
  PlaceBottomControls();
}

// The right-hand buttons hang from the right edge, so this follows each change of width.
void UIItemWnd::PlaceTitleButtons() {
  if (buttons_[0]) buttons_[0]->Move(3, 3);
  if (buttons_[1]) buttons_[1]->Move(width_ - 28, 3);
  if (buttons_[2]) buttons_[2]->Move(width_ - 14, 3);
}

// The window size snaps to cell steps. The division rounds toward zero around 280, so asked widths
// up to 248 give 248, those from 249 to 311 give 280, and 312 to 320 give 312, which means 6, 7 or
// 8 columns.
void UIItemWnd::ResizeClassic(int width, int height) {
  const int askedW = std::clamp(width, 232, 320);
  const int askedH = std::clamp(height, 102, 240);
  const int w = 280 + (askedW - 280) / kCell * kCell;
  const int t = TabHeight();
  // The height grows in whole cells above the tab strip. With a strip of 82 pixels and an asked
  // height of 240, k is 120 / 32 = 3, the window is 216 high and 178 / 32 = 5 rows fit. The inner
  // max keeps k from going negative.
  const int k = (std::max(askedH, t + 38) - t - 38) / kCell;
  const int h = t + 38 + kCell * k;
  if (w != width_ || h != height_) {
    UIWindow::Resize(w, h);
    rows_ = (t + kCell * k) / kCell;
    columns_ = (w - 40) / kCell;
    PlaceGripAndBar(h - 38);
    UpdateScroll();
    Invalidate();
    PlaceTitleButtons();
  }
}

void UIItemWnd::ClearNewMarks(int flag) {
  if (flag != 0) return;
  data_.ClearNewMarks();
  // entries_ holds copies, so clearing the inventory data alone would leave the marks on screen
  // until the next rebuild.
  for (ITEM_INSTANCE& item : entries_) item.newFlag = 0;
  if (UIWindowMgr* manager = Manager())
    if (UIWindow* icons = manager->GetWindow(WindowId::MenuIcon)) icons->SendMsg(this, WindowMsg::Command, 281, 189, 0);
}

// Both the present height and the unfolded one are kept. When they differ, the Layout message
// knows that the window was folded. Without a layout record nothing is stored.
void UIItemWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
  layout_->Set("ORGHEIGHT", unfoldedHeight_);
  layout_->Set("CURTAB", tab_);
  layout_->Set("CURRADIO1", selections_[0]);
  layout_->Set("CURRADIO2", selections_[1]);
  layout_->Set("CURRADIO3", selections_[2]);
}

void UIItemWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, MsgText(106));
  if (height_ == 17) return;
  const std::string basic = std::string(ui_art::kUiFolder) + "basic_interface\\";
  const CBitmapRes* left = ui_art::Bitmap(*this, basic + "itemwin_left.bmp");
  const CBitmapRes* right = ui_art::Bitmap(*this, basic + "itemwin_right.bmp");
  // Rounded up so that the 8-pixel edge pieces reach the bottom: a height of 216 leaves 178
  // pixels, which takes 23 pieces.
  const int edges = (height_ - 38 + 7) / 8;
  for (int i = 0; i < edges; ++i) {
    if (height_ > 120) DrawBitmap(0, 17 + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), 17 + 8 * i, right, false);
  }
  const bool lockLook = LockLook();
  if (lockLook) {
    FillRect(20, 17, width_ - 21, height_ - 38, ui_art::ColorChip(*this, 0, 8));
  } else {
    const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
    FillRect(20, 17, (width_ - 60) % kCell, height_ - 38, panel);
    FillRect(20, 17 + kCell * ((height_ - 38) / kCell), width_ - 24, (height_ - 38) % kCell, panel);
  }
  // The notice and both buttons are brought in step with the tab and the lock on each draw, so the
  // tab and lock handlers need not do it.
  if (notice_) notice_->SetShow(lockLook);
  if (saleLock_) saleLock_->SetEnable(tab_ == 3);
  if (sort_) sort_->SetEnable(tab_ == 3);
  DrawButtonBar(0);
  FillRect(20, 17, 1, height_ - 38, 0xC0C0C0);
  FillRect(18, height_ - 21, 2, 1, 0xFFFFFF);
  const CBitmapRes* lockedSlot = lockLook ? ui_art::Bitmap(*this, Inventory("itemwin_mid_lock.bmp")) : nullptr;
  const CBitmapRes* lockedNew = lockLook ? ui_art::Bitmap(*this, Inventory("itemwin_new_lock.bmp")) : nullptr;
  const bool renewal = RenewalLayout();
  // The renewal layout has to use the stored counts, because its height includes the panel under
  // the grid: at height 238 with 5 rows, (238 - 38) / 32 would give 6 and draw slots over the
  // panel.
  const int slotColumns = renewal ? columns_ : (width_ - 40) / kCell;
  const int slotRows = renewal ? rows_ : (height_ - 38) / kCell;
  for (int c = 0; c < slotColumns; ++c)
    for (int r = 0; r < slotRows; ++r) {
      if (lockLook)
        DrawBitmap(40 + kCell * c, 17 + kCell * r, lockedSlot, false);
      else
        DrawItemSlotBack(40 + kCell * c, 17 + kCell * r);
    }
  // p counts list positions and t counts cells on screen; hidden items advance only p. With 7
  // columns and firstRow_ 1, positions 0 to 6 are skipped. With 7 columns, cell 9 lands at column
  // 2, row 1, which is (104, 49). When columns_ is 0 the loop condition fails before the division.
  const int skipBelow = firstRow_ * columns_;
  int t = 0;
  for (int p = 0; p < int(entries_.size()) && t < rows_ * columns_; ++p) {
    const ITEM_INSTANCE& item = entries_[size_t(p)];
    if (p < skipBelow || IsHidden(item)) continue;
    const int nx = 40 + kCell * (t % columns_), ny = 17 + kCell * (t / columns_);
    if (item.newFlag) {
      if (lockLook)
        DrawBitmap(nx, ny, lockedNew, true);
      else
        DrawNewItemMark(nx, ny);
    }
    ++t;
  }
  // The order makes the layers: new-item marks lie beneath the icons and swap marks on top of
  // them.
  DrawEntries();
  if (const ui::WindowContext* context = Context()) {
    // The same walk as for the new-item marks, restarted at cell 0. The extra 4 pixels centre the
    // 24-pixel mark in its 32-pixel cell. Both walks must skip the same items, or marks would land
    // on the wrong cells.
    t = 0;
    for (int p = 0; p < int(entries_.size()) && t < rows_ * columns_; ++p) {
      const ITEM_INSTANCE& item = entries_[size_t(p)];
      if (p < skipBelow || IsHidden(item)) continue;
      if (context->state.IsInSwapSets(item.index)) DrawSwapMark(44 + kCell * (t % columns_), 21 + kCell * (t / columns_));
      ++t;
    }
  }
  if (renewal) DrawRezePanel();
  const int carried = data_.CarriedCount();
  const int limit = data_.CarryLimit();
  const std::string count = std::to_string(carried);
  // The colour changes when the limit is reached, not when it is passed: 99 of 100 is dark and 100
  // of 100 is not.
  const uint32_t ink = carried < limit ? kCountColour : kFullColour;
  DrawText(35, height_ - 15, count, -1, 0, 11, ink, false, false);
  // Starts where the first number ends, so the two pieces read as one text.
  DrawText(35 + GetTextWidth(count, -1, 0, 11, false, false), height_ - 15, "/" + std::to_string(limit), -1, 0, 11,
           ink, false, false);
}

// A faint white square (24 x 24 at alpha 0x22) and the swap icon over the item's icon.
void UIItemWnd::DrawSwapMark(int x, int y) {
  const std::string folder = std::string(ui_art::kUiFolder) + "swap_equipment\\";
  constexpr int kSide = 24;
  constexpr uint32_t kAlpha = 0x22;
  const CBitmapRes* back = ui_art::Bitmap(*this, folder + "bg_change.bmp");
  if (surface_ && back && back->GetPixels() && back->GetWidth() > 0 && back->GetHeight() > 0) {
    uint32_t square[kSide * kSide];
    for (int r = 0; r < kSide; ++r)
      for (int c = 0; c < kSide; ++c) {
        // Scales the bitmap to the square by picking the nearest source pixel: with a
        // 48-pixel-wide source, column 5 reads source column 10.
        const uint32_t p = back->GetPixels()[size_t(r * back->GetHeight() / kSide) * size_t(back->GetWidth()) +
                                             size_t(c * back->GetWidth() / kSide)];
        // The bitmap is opaque but for its magenta key; the square shows at 0x22.
        square[r * kSide + c] = ((p & 0xFFFFFF) == 0xFF00FF ? 0 : kAlpha << 24) | (p & 0xFFFFFF);
      }
    surface_->BlendPixels(x, y, 0, 0, kSide, kSide, square, kSide, kSide, false, true);
  }
  DrawBitmap(x, y, ui_art::Bitmap(*this, folder + "ico_change.bmp"), true);
}

// The Reze and the weight under the grid, right-aligned 25 pixels from the
// right edge; the weight turns red once the bag reaches the overweight mark.
void UIItemWnd::DrawRezePanel() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const CBitmapRes* panel = ui_art::Bitmap(*this, std::string(ui_art::kUiFolder) + "UIRenewal\\itemui\\bg_reze.bmp");
  const int bw = panel ? panel->GetWidth() : 0, bh = panel ? panel->GetHeight() : 0;
  DrawBitmap(width_ - bw - 20, height_ - bh - 23, panel, false);
  const int rezeY = height_ - bh - 18, weightY = height_ - bh - 3;
  DrawText(width_ - bw - 13, rezeY, MsgText(2464), -1, 0, 11, 0, false, false);
  char money[32];
  FormatIntComma(context->state.Status().money, money);
  // Right-aligned by subtracting the measured width, so longer amounts grow to the left.
  DrawText(width_ - 25 - GetTextWidth(money, -1, 0, 11, false, false), rezeY, money, -1, 0, 11, 0, false, false);
  DrawBitmap(width_ - bw - 13, weightY, ui_art::Bitmap(*this, Inventory("icon_weight.bmp")), true);
  const int32_t weight = context->state.Status().weight, maximum = context->state.Status().weightMax;
  char load[64];
  std::snprintf(load, sizeof load, "%3d / %3d", int(weight), int(maximum));
  // Widened before multiplying, since a weight above about 21 million times 100 would overflow 32
  // bits. The max guards against dividing by a zero maximum. The percentage is cut to a whole
  // number: with a mark of 70, 1400 of 2000 is heavy and 1399 is not.
  const bool heavy = int64_t{weight} * 100 / std::max(maximum, 1) >= context->state.Status().overweightThreshold;
  DrawText(width_ - 25 - GetTextWidth(load, -1, 0, 11, false, false), weightY, load, -1, 0, 11, heavy ? kFullColour : 0,
           false, false);
}

intptr_t UIItemWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case 196:
          // The notice and the title bar's close button share command 196. The sender tells them
          // apart; without this test, closing the notice would close the whole inventory.
          if (notice_ && sender == notice_) {
            CloseNotice();
            return 0;
          }
          if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
          return 0;
        case 197:
          Fold();
          return 0;
        case 359:
          if (tab_ == 3) {
            // Setting the flag makes the order last: later rebuilds of tab 3 take the sorted path
            // instead of inventory order.
            data_.SetPersonalTabSorted(true);
            BuildSortedFavourites();
          }
          return 0;
        case 502:
          ToggleSaleLock();
          return 0;
        case kDropLockBox:
          data_.SetDropLock(!data_.DropLock());
          return 0;
        case kCompareBox:
          if (UIWindowMgr* manager = Manager()) manager->itemComparison = a2 > 0 ? 1 : 0;
          return 0;
        case kExpansionButton:
          if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::RequestInventoryExpansion);
          return 0;
        default:
          return 0;
      }
    case WindowMsg::Resize:
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::TabChanged:
      // Clamped because the tab number also picks the selection in Takes and decides the
      // personal-tab tests.
      tab_ = std::clamp(int(a1), 0, 3);
      Rebuild();
      return 0;
    case WindowMsg::Rebuild:
      Rebuild();
      return 0;
    case WindowMsg::Layout: {
      // The pointer is kept for StoreLayout, so the record has to stay valid after this message.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      const int unfolded = layout_->Get("ORGHEIGHT");
      const int height = layout_->Get("H");
      // The window is first sized to its unfolded height, so that rows and columns come out right;
      // folding happens only after the rebuild. With ORGHEIGHT 238 and H 17 the window opens to
      // 238 and then folds.
      ResizeByGrip(layout_->Get("W"), unfolded);
      tab_ = std::clamp(int(layout_->Get("CURTAB")), 0, 3);
      // These values let Takes pass each tab's full range of types, so no item is filtered out by
      // a narrower selection after loading.
      selections_[0] = 3, selections_[1] = 3, selections_[2] = 4;
      if (tabs_) tabs_->SelectTab(tab_);
      Rebuild();
      if (height != unfolded) Fold();
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    }
    case WindowMsg::TakeHeld: {
      const ui::WindowContext* context = Context();
      if (!context) return 0;
      // Read afresh, so a count accepted in the count window is the one moved below. The kind
      // decides where the item returns from; 2 and 24, like 17 and 18, share a message and differ
      // only in its last argument.
      const ui::HeldItem held = data_.Held();
      switch (held.kind) {
        case 2: case 24:
          context->mode.SendModeMsg(GameModeMsg::UnequipItem, held.value, held.kind == 24 ? 1 : 0);
          break;
        case 6:
          context->mode.SendModeMsg(GameModeMsg::MoveFromStorage, held.index, held.count);
          break;
        case 9:
          context->mode.SendModeMsg(GameModeMsg::MoveFromCart, held.index, held.count);
          break;
        case 15:
          if (UIWindow* mail = Manager() ? Manager()->GetWindow(WindowId::QydexCompose) : nullptr)
            mail->SendMsg(this, WindowMsg::RemoveItem, held.index, held.count);
          break;
        case 17: case 18:
          context->mode.SendModeMsg(GameModeMsg::RemoveSwapItem, held.value, held.kind == 18 ? 1 : 0);
          break;
        default:
          break;
      }
      // Sent for every kind, including those with no case above, and after the switch has sent its
      // move, so the drag ends here in any event.
      context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
      return 0;
    }
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Each window keeps a reference to the inventory data, so the pointer must be valid when a window
// is created and must outlive it.
void RegisterItemWindowClasses(WindowRegistry& registry, ui::InventoryData* inventory) {
  registry.RegisterClass("UIItemWnd", [inventory](int) -> UIWindow* { return new UIItemWnd(*inventory); });
}
