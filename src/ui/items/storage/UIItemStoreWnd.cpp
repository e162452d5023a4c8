/*
 * Runs the storage window, its category windows and its search window over one shared
 * ui::StorageData. Each window holds its own filtered copy of the stored entries, refilled from
 * Storage() and ordered by the sort mode kept in the shared data, and the storage window passes
 * refills and name sorts on to the open companions as messages. A mouse point becomes a visible
 * row, then an entry, then a drag, a quick move, a balloon or an information window. A drop checks
 * the held object, may ask for a count, and ends in TakeHeld, which sends the move as a mode
 * message and clears the held object. Which category windows are open is remembered as bits in the
 * layout record's "subWnd" value.
 */
#include "ui/items/storage/UIItemStoreWnd.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/ByteWriter.h"
#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/items/storage/StorageLists.h"
#include "ui/items/storage/UIMerchantItemWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

using storage_lists::kCategoryCount;

constexpr int kCell = 32;
// The smallest height. Taking off the 74 pixels that hold no rows leaves 384, exactly 12 cells,
// and every larger height adds whole cells to it.
constexpr int kStoreHeight = 458;
constexpr uint32_t kCountColour = 0x232323;
// Colours carry red in the low byte, as COLORREF does.
constexpr uint32_t kRed = 0x0000FF;
// The Windows virtual-key code of Alt (VK_MENU).
constexpr uint32_t kAltKey = 18;
constexpr int kInfoWindow = 12;
constexpr int kExchangeWindow = 31;

using ui_art::Ui;
using ui_art::Basic;

UIBitmapButton* MakeLooks(UIFrameWnd& frame, int id, const std::string& normal, const std::string& over,
                          const std::string& pressed) {
  return AddLookButton(frame, id, {Ui(normal + ".bmp"), Ui(over + ".bmp"), Ui(pressed + ".bmp")});
}

// Without a context the key counts as up, so a right click then shows the item information instead
// of moving anything.
bool AltHeld(const UIWindow& w) {
  const ui::WindowContext* context = w.Context();
  return context && context->keyboard.IsKeyDown(kAltKey);
}

// Without a context the message is dropped, and the caller is not told.
void ModeMsg(const UIWindow& w, GameModeMsg message, intptr_t a1 = 0, intptr_t a2 = 0) {
  if (const ui::WindowContext* context = w.Context()) context->mode.SendModeMsg(message, a1, a2);
}

bool IsOpen(UIWindow& w, int id) {
  UIWindowMgr* m = w.Manager();
  return m && m->GetWindow(id) != nullptr;
}

// The item information window shows the entry (right click without Alt).
void ShowItemInfo(UIWindow& w, const ITEM_INSTANCE& item) {
  // Index 0 marks the empty record that ItemAtPoint returns for a miss.
  UIWindowMgr* m = w.Manager();
  if (!m || item.index == 0) return;
  // The message carries the address of the caller's entry, which is a local copy in the
  // right-click handlers. The pointer is good only during this call, so a receiver that needs the
  // entry later has to copy it.
  if (UIWindow* info = m->MakeWindow(kInfoWindow))
    info->SendMsg(&w, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(&item));
}

// Alt + right click on a stored entry: to the open inventory, else to the
// open cart, one quick move at a time.
void QuickMoveOut(UIWindow& w, ui::StorageData& data, const ITEM_INSTANCE& item) {
  if (item.index == 0) return;
  if (IsOpen(w, WindowId::Item)) {
    // The right to move is taken only once a target window is known to be open. Asking earlier
    // would use it up when neither window is there and no move is sent.
    if (data.TakeMoveReady()) ModeMsg(w, GameModeMsg::MoveFromStorage, item.index, item.count);
  } else if (IsOpen(w, WindowId::MerchantItem)) {
    if (data.TakeMoveReady()) ModeMsg(w, GameModeMsg::MoveStorageToCart, item.index, item.count);
  }
}

// A press on a stored entry drags its present record (source kind 6); a
// pending entry, or one the storage no longer holds, starts nothing.
void DragOut(ui::StorageData& data, const ITEM_INSTANCE& item) {
  if (item.index == 0 || item.sourceFlag != 0) return;
  // The window's list is a copy from its last refill, so the record is fetched again by index and
  // the drag starts with the present count.
  const ITEM_INSTANCE current = data.StorageItem(item.index);
  if (current.index == 0) return;
  data.BeginDrag(6, current);
}

void ShowBalloon(UIWindow& w, ui::StorageData& data, const ITEM_INSTANCE& item, int x, int y) {
  const ui::WindowContext* context = w.Context();
  if (!context || item.index == 0) return;
  std::string text = data.DisplayName(item);
  // Message 2600 is the format that joins the name and the option count. The result is cut at 255
  // bytes, and a null format gives an empty text.
  if (item.identified != 0 && item.optionCount > 0) {
    char line[256];
    const char* form = w.MsgText(2600);
    std::snprintf(line, sizeof line, form ? form : "", text.c_str(), item.optionCount);
    text = line;
  }
  // Snaps the point to its cell so that the balloon stays put while the mouse moves within one
  // row: y = 100 is row 2, giving by = 65, 16 pixels above the row's top at 81. The list windows
  // pass x from 20 to 51. Integer division truncates toward zero, so those also give bx = 40.
  const int bx = 40 + kCell * ((x - 40) / kCell), by = 1 + kCell * ((y - 17) / kCell);
  int ax = 0, ay = 0;
  w.GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + bx, ay + by, data.ItemNameColour(item), false, false);
}

// A held stack of one goes at once; a larger one asks the count first (or
// moves whole when no count window can ask).
void DepositOrAsk(UIWindow& target, ui::StorageData& data, int purpose) {
  const ui::HeldItem held = data.Held();
  // A count of one never reaches AskCount. When AskCount returns true nothing is sent here,
  // because the count window's confirmation delivers TakeHeld to the target later.
  if (held.count == 1 || !data.AskCount(purpose)) target.SendMsg(&target, WindowMsg::TakeHeld);
}

// One column: the shown entries' icons with counts, names and enchant marks.
void DrawColumn(UIFrameWnd& w, ui::StorageData& data, const std::vector<ITEM_INSTANCE>& entries, int firstRow,
                int rows, int iconX, int textX, int textWidth) {
  // p walks the list while t counts the rows drawn, so a hidden entry takes no row. ColumnPosition
  // skips entries by the same test, and the two must stay alike or a click would pick a different
  // entry from the one drawn.
  int t = 0;
  for (int p = firstRow; p < int(entries.size()) && t < rows; ++p) {
    const ITEM_INSTANCE& item = entries[size_t(p)];
    if (UIItemBaseWnd::IsHidden(item)) continue;
    const int y = kCell * t++;
    w.DrawItemIconWithCount(iconX, 21 + y, item, item.identified != 0, false);
    // Drawn from a copy so that filling in an empty name leaves the list as it is. The default
    // sort does not refresh the names, so they can still be empty here.
    ITEM_INSTANCE named = item;
    if (named.name.empty()) named.name = data.DisplayName(item);
    w.DrawItemTextColored(textX, 29 + y, textWidth, named, 0, 12);
    if (item.grade > 0)
      w.DrawBitmap(iconX, 33 + y, ui_art::Bitmap(w, Ui("grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp")),
                   true);
  }
}

// The list position of the entry in the one-column cell under a window point.
int ColumnPosition(const std::vector<ITEM_INSTANCE>& entries, int firstRow, int cell) {
  // The cell counts shown entries from firstRow. With firstRow 2, entry 3 hidden and cell 1, entry
  // 2 takes cell 0, entry 3 is passed over and the answer is 4. A cell below the last entry gives
  // -1.
  int t = 0;
  for (int p = firstRow; p < int(entries.size()); ++p) {
    if (UIItemBaseWnd::IsHidden(entries[size_t(p)])) continue;
    if (t++ == cell) return p;
  }
  return -1;
}

}  // namespace

// ---------------------------------------------------------------- storage (33)

UIItemStoreWnd::UIItemStoreWnd(ui::StorageData& data) : data_(data) {}

// Tied to destruction, so the guild mode ends whichever way the window goes away.
UIItemStoreWnd::~UIItemStoreWnd() { data_.EndGuildStorageMode(); }

void UIItemStoreWnd::OnCreate(int width, int height) {
  titleLabel_ = NewChild<UIStaticText>();
  titleLabel_->Create(70, 15);
  titleLabel_->Move(16, 2);
  titleLabel_->shadow = 1;
  AddChild(titleLabel_);
  // The message is set whole (the label clips what overhangs it); only a
  // storage's own name (SetTitle) is cut to fit.
  title_ = MsgText(data_.GuildStorage().on ? 2500 : 169);
  titleLabel_->SetText(title_, false);

  MakeGrip(3);

  // The category strip is one picture per chosen tab ("tab_item_01" to
  // "tab_item_08"): the pictures carry the categories' names.
  tabs_ = NewChild<UITab>();
  tabs_->tabCount = kCategoryCount;
  tabs_->artKind = 3;
  tabs_->Create(20, 235);
  tabs_->Move(0, 18);
  AddChild(tabs_);
  tabs_->SendMsg(this, WindowMsg::Select, 0);

  scrollBar_ = NewChild<UIScrollBar>();
  scrollBar_->Create(width - 15, 14, 1, height - 69);
  AddChild(scrollBar_);

  edit_ = NewChild<UIBitmapEditCtrl>();
  edit_->Create(122, 18);
  edit_->SetBitmap(Ui("bg_search.bmp"));
  edit_->maxLength = 20;
  edit_->Move(65, height - 23);
  AddChild(edit_);

  // The ids 196 and 360 come back as a1 of the Command message in HandleMsg.
  closeButton_ = MakeLooks(*this, 196, "btn_close", "btn_close_a", "btn_close_b");
  searchButton_ = MakeLooks(*this, 360, "bt_search_normal", "bt_search_over", "bt_search_press");
  for (int n = 0; n < kCategoryCount; ++n) {
    auto* box = NewChild<UICheckBox>();
    box->Create(23, 23);
    box->SetBitmaps(Basic(std::string(storage_lists::Category(n).stem) + "-1.bmp"), Basic(std::string(storage_lists::Category(n).stem) + "-2.bmp"));
    // The box carries its category window's id as its own, which lets HandleMsg turn a box's
    // Command back into a category with CategoryOfWindow.
    box->SetId(storage_lists::Category(n).windowId);
    box->SetToolTip(MsgText(storage_lists::Category(n).caption));
    AddChild(box);
    boxes_[n] = box;
  }
  MakeCloseButton("", width);

  sort_ = NewChild<UIItemStoreComboBoxWnd>();
  sort_->Create(62, 18);
  // The row order must match ui::StorageSort (default, ascending, descending), since SetSortMode
  // casts the row number straight to that enum.
  for (int message : {3276, 3274, 3275}) sort_->AddItem(MsgText(message), 0);
  AddChild(sort_);

  firstDefaultId = 360;
  columns_ = 1;
  rows_ = (height - 74) / kCell;
  // Runs after the buttons, boxes and sort list are made, because it skips any that are still
  // null.
  PlaceBottomControls();
  if (searchButton_) searchButton_->Move(185, height - 23);
  if (edit_) edit_->Move(65, height - 23);

  // A category window closed by the manager unchecks its box. The server's
  // closing of the storage leaves the category and search windows open with
  // what they last listed; only the close button closes them.
  if (UIWindowMgr* m = Manager()) {
    // The hook captures only the category number and looks the storage window up when it runs. It
    // may run when that window is gone, and the cast of a null pointer then yields null and
    // nothing happens; a captured this would dangle.
    for (int n = 0; n < kCategoryCount; ++n)
      m->SetCloseHooks(storage_lists::Category(n).windowId, CloseHooks{[n](UIWindowMgr& manager) {
                                                         if (auto* store = dynamic_cast<UIItemStoreWnd*>(
                                                                 manager.GetWindow(kWindowId)))
                                                           store->SubWindowClosed(n);
                                                       },
                                                       {}});
  }
  // The sort mode lives in the shared data and outlasts this window, so a new window takes it up
  // again. The message names sort_ as its sender because HandleMsg ignores ChooseListRow from
  // anyone else.
  const int mode = int(data_.sort);
  sort_->SetCurSel(mode);
  SendMsg(sort_, WindowMsg::ChooseListRow, mode);
}

// Keeps the lower controls at fixed distances from the bottom edge. The boxes step by 26: box 7
// starts at 187 and ends at 210, just short of the sort list at 214. The search edit is not placed
// here; the callers move it themselves.
void UIItemStoreWnd::PlaceBottomControls() {
  const int h = height_;
  if (closeButton_) closeButton_->Move(220, h - 23);
  if (searchButton_) searchButton_->Move(185, h - 23);
  for (int n = 0; n < kCategoryCount; ++n)
    if (boxes_[n]) boxes_[n]->Move(5 + 26 * n, h - 52);
  if (sort_) sort_->Move(214, h - 52);
}

void UIItemStoreWnd::SetTitle(const std::string& title) {
  title_ = title;
  if (titleLabel_) titleLabel_->SetFitText(title);
  Invalidate();
}

void UIItemStoreWnd::SetLoaded() {
  loaded_ = true;
  Rebuild();
}

// Refills the list from the storage, so any earlier sort or filter is forgotten. TabChanged keeps
// category_ within 0 to 7, so an entry whose category is -1 appears under no tab; the search
// window still lists it.
void UIItemStoreWnd::Rebuild() {
  entries_.clear();
  for (ITEM_INSTANCE item : data_.Storage()) {
    if (item.index == 0) continue;
    if (storage_lists::CategoryOf(item.type, data_.IsCostume(item.GetItemId())) == category_) entries_.push_back(item);
  }
  storage_lists::ApplySort(entries_, data_);
  // The companions read the storage for themselves and take nothing from entries_.
  SendToCompanions(WindowMsg::Rebuild);
  Invalidate();
  UpdateScroll();
}

// Reaches only windows that are open now; GetWindow finds a window and MakeWindow is what creates
// one.
void UIItemStoreWnd::SendToCompanions(WindowMsg message) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  for (int n = 0; n < kCategoryCount; ++n)
    if (UIWindow* sub = m->GetWindow(storage_lists::Category(n).windowId)) sub->SendMsg(this, message);
  if (UIWindow* find = m->GetWindow(WindowId::ItemStoreFind)) find->SendMsg(this, message);
}

void UIItemStoreWnd::OnCategoryBox(int n, bool checked) {
  UIWindowMgr* m = Manager();
  if (!m || !boxes_[n]) return;
  const int id = storage_lists::Category(n).windowId;
  if (checked) {
    // When no window can be made, neither subOpen_ nor the saved bit changes.
    UIWindow* sub = m->MakeWindow(id);
    if (!sub) return;
    subOpen_[n] = true;
    sub->SendMsg(this, WindowMsg::Rebuild);
    // Sets the category's bit and leaves the others: with bits 5 (categories 0 and 2), opening
    // category 3 gives 5 | 8 = 13.
    if (layout_) layout_->Set("subWnd", layout_->Get("subWnd") | (1 << n));
  } else {
    // Deleting the window can already run the close hook, which calls SubWindowClosed. The direct
    // call after it is then stopped by the subOpen_ test.
    m->DeleteWindow(id);
    SubWindowClosed(n);
  }
}

void UIItemStoreWnd::SubWindowClosed(int n) {
  if (n < 0 || n >= kCategoryCount) return;
  if (boxes_[n]) boxes_[n]->SetCheckQuiet(0);
  // This test makes repeated calls harmless. The exclusive or below flips the bit, so it must run
  // once per closing: 13 ^ 8 = 5 clears category 3, but a second pass would give 13 again.
  if (!subOpen_[n]) return;
  subOpen_[n] = false;
  if (layout_) layout_->Set("subWnd", layout_->Get("subWnd") ^ (1 << n));
}

void UIItemStoreWnd::CloseCompanions() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // Read before the windows are deleted, because each close hook clears its bit through
  // SubWindowClosed. Writing the value back afterwards lets the next Layout message reopen the
  // same category windows.
  const int32_t bits = layout_ ? layout_->Get("subWnd") : 0;
  for (int n = 0; n < kCategoryCount; ++n)
    if (m->GetWindow(storage_lists::Category(n).windowId)) m->DeleteWindow(storage_lists::Category(n).windowId);
  if (m->GetWindow(WindowId::ItemStoreFind)) m->DeleteWindow(WindowId::ItemStoreFind);
  if (layout_) layout_->Set("subWnd", bits);
  findOpen_ = false;
}

void UIItemStoreWnd::Search() {
  // A missing edit or a null text counts as empty, and an empty text opens no search window. The
  // text is copied because the edit is cleared at the end.
  const std::string text = edit_ && edit_->GetText() ? edit_->GetText() : "";
  if (text.empty()) return;
  UIWindowMgr* m = Manager();
  if (!m) return;
  auto* find = dynamic_cast<UIItemStoreFindWnd*>(m->MakeWindow(WindowId::ItemStoreFind));
  if (!find) return;
  findOpen_ = true;
  // The text has to be in place first: the search window's Rebuild lists the whole storage and
  // then filters by it.
  find->SetSearchText(text);
  find->SendMsg(this, WindowMsg::Rebuild, 360);
  find->SendMsg(this, WindowMsg::StorageFind, 0);
  edit_->SetText("");
}

void UIItemStoreWnd::SetSortMode(int index) {
  // Clamped before the cast, so the shared mode holds one of the three enum values.
  index = std::clamp(index, 0, 2);
  data_.sort = ui::StorageSort(index);
  // A sorted list has lost the storage order, so the default mode must read the storage again, and
  // Rebuild passes that on to the companions. The name orders only rearrange the entries already
  // held. The companions take the direction from data_.sort, which is why it is set first.
  if (index == 0) return Rebuild();
  storage_lists::SortByName(entries_, data_, index == 2);
  SendToCompanions(WindowMsg::StorageSortByName);
  Invalidate();
  UpdateScroll();
}

void UIItemStoreWnd::ResizeHeightByGrip(int height) {
  const ui::WindowContext* context = Context();
  const int screen = context ? context->screen.Height() * 7 / 10 : height;
  // The height is capped at seven tenths of the screen, then raised to the minimum, so the minimum
  // wins on a small screen. Without a context there is no cap. On a screen 1080 high the cap is
  // 756; a request for 600 becomes 458 + 4 * 32 = 586, which shows 16 rows.
  const int asked = std::max(std::min(height, screen), kStoreHeight);
  const int h = kStoreHeight + (asked - kStoreHeight) / kCell * kCell;
  if (h != height_) {
    Resize(width_, h);
    columns_ = 1;
    rows_ = (h - 74) / kCell;
    PlaceBottomControls();
    if (edit_) edit_->Move(77, h - 23);
    if (grip_) grip_->Move(width_ - 15, h - 15);
    if (scrollBar_) {
      scrollBar_->Move(width_ - 15, 14);
      scrollBar_->Resize(scrollBar_->GetWidth(), h - 74);
    }
    UpdateScroll();
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

ITEM_INSTANCE UIItemStoreWnd::ItemAtPoint(int x, int y) const {
  // Only the icon column counts, so a point over a name misses. A miss, or a row below the last
  // entry, gives the empty record with index 0, which the callers test for. With y = 100 the cell
  // is (100 - 17) / 32 = 2.
  if (x < 40 || x > 71 || y < 17 || y >= 17 + kCell * rows_) return ITEM_INSTANCE();
  const int p = ColumnPosition(entries_, firstRow_, (y - 17) / kCell);
  return p < 0 ? ITEM_INSTANCE() : entries_[size_t(p)];
}

void UIItemStoreWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  // No drag starts while a replay plays back. The title bar is handled before this test, so it
  // keeps working then.
  if (const ui::WindowContext* context = Context(); context && context->replay.IsPlayingBack()) return;
  DragOut(data_, ItemAtPoint(x, y));
}

void UIItemStoreWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  if (!AltHeld(*this)) return ShowItemInfo(*this, item);
  QuickMoveOut(*this, data_, item);
}

void UIItemStoreWnd::OnMouseHover(int x, int y) { ShowBalloon(*this, data_, ItemAtPoint(x, y), x, y); }

void UIItemStoreWnd::OnDropObject(int x, int y, intptr_t object) {
  const ui::GuildStorageState guild = data_.GuildStorage();
  // When the guild storage is both in use and not permitted, the message about its use is the one
  // shown.
  if (guild.on && (guild.busy || guild.permission == 0)) {
    if (UIWindowMgr* m = Manager()) m->ChatLine(MsgText(guild.busy ? 2498 : 2501), kRed);
    return;
  }
  if (IsOpen(*this, kExchangeWindow)) return UIItemBaseWnd::OnDropObject(x, y, object);
  const ui::HeldItem held = data_.Held();
  // Kinds 1 and 9 are the ones Deposit has a move for, from the inventory and from the cart. An
  // entry dragged out of the storage has kind 6, so dropping it back here just ends the drag.
  if (held.kind != 1 && held.kind != 9) return ModeMsg(*this, GameModeMsg::ClearHeldObject);
  // By this point the port has ended the drag and told the player, so there is nothing left to
  // clear.
  if (data_.RefuseEquippedAmmo()) return;
  DepositOrAsk(*this, data_, 7);
}

// Reads the held object again instead of taking it from the drop, as this may run later, once a
// count window has been answered. The clearing comes last because the move needs the held index
// and count; a kind other than 1 or 9 is cleared without a move.
void UIItemStoreWnd::Deposit() {
  const ui::HeldItem held = data_.Held();
  if (held.kind == 1) ModeMsg(*this, GameModeMsg::MoveToStorage, held.index, held.count);
  if (held.kind == 9) ModeMsg(*this, GameModeMsg::MoveCartToStorage, held.index, held.count);
  ModeMsg(*this, GameModeMsg::ClearHeldObject);
}

// Writes two blocks with no contents, 12 bytes in all. In ReplayState the first tag is accepted,
// the walk starts at byte 6, finds 20901 there and rebuilds the list from the storage.
std::vector<uint8_t> UIItemStoreWnd::GetReplayStateBytes() {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(20900);
  w.U32(0);
  w.U16(20901);
  w.U32(0);
  return out;
}

void UIItemStoreWnd::ReplayState(const uint8_t* data, size_t length) {
  // Blocks of a 16-bit tag and a 32-bit length; each is read only inside what
  // the caller handed over, and a length past the end stops the walk.
  auto tagAt = [&](size_t at) { return uint16_t(data[at] | data[at + 1] << 8); };
  // The bytes are widened to unsigned 32 bits before shifting; as a plain int, a high byte of 0x80
  // or more shifted by 24 would not fit.
  auto lengthAt = [&](size_t at) {
    return uint32_t(data[at + 2]) | uint32_t(data[at + 3]) << 8 | uint32_t(data[at + 4]) << 16 |
           uint32_t(data[at + 5]) << 24;
  };
  // The order matters: the null and length tests must pass before tagAt reads the first two bytes.
  if (!data || length < 6 || tagAt(0) != 20900) return;
  // A first length that is too large is cut to what remains, which puts at on the end, and the
  // loop does not run.
  size_t at = 6 + std::min<size_t>(lengthAt(0), length - 6);
  while (at + 6 <= length) {
    if (tagAt(at) == 20901) return Rebuild();
    const uint32_t size = lengthAt(at);
    // The loop condition guarantees at + 6 <= length, so this subtraction cannot wrap, whereas
    // adding a huge size to at could. With length 20 and at 6 there are 8 bytes left, and a size
    // of 10 stops the walk.
    if (size > length - at - 6) return;
    at += 6 + size;
  }
}

void UIItemStoreWnd::OnDraw() {
  DrawTitleBar(false, "");
  // At height 17 only the title bar is showing, so nothing below it is drawn.
  if (height_ == 17) return;
  const CBitmapRes* left = ui_art::Bitmap(*this, Basic("itemwin_left.bmp"));
  const CBitmapRes* right = ui_art::Bitmap(*this, Basic("itemwin_right.bmp"));
  // Rounded up so that the side edges leave no gap: at height 458 there are 420 pixels to cover,
  // which takes 53 steps of 8.
  const int edges = (height_ - 38 + 7) / 8;
  for (int i = 0; i < edges; ++i) {
    DrawBitmap(0, 17 + 8 * i, left, false);
    DrawBitmap(width_ - (right ? right->GetWidth() : 0), 17 + 8 * i, right, false);
  }
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  // These two fills cover the strips that whole cells leave over. At height 458 the 420 pixels
  // hold 13 cells and leave 4 below them.
  FillRect(20, 17, (width_ - 60) % kCell, height_ - 38, panel);
  FillRect(20, 17 + kCell * ((height_ - 38) / kCell), width_ - 24, (height_ - 38) % kCell, panel);
  DrawButtonBar(3);
  const int c = (width_ - 40) / kCell, r = (height_ - 74) / kCell;
  if (!loaded_) {
    if (scrollBar_) scrollBar_->SetShow(false);
    FillRect(40, 17, kCell * c, kCell * r, panel);
    DrawRoundBox(55, 131, 187, 139, 0xCE9484);
    FillRoundBox(56, 132, 185, 137, 0xFFE7DE);
    FillRoundBox(61, 137, 175, 127, 0xFFFFFF);
    DrawBitmap(116, 151, ui_art::Bitmap(*this, Basic("notice_duruzu.bmp")), true);
    DrawTextCentered(20, 210, MsgText(3540), 257, 0, 12, 0, false);
    DrawTextCentered(20, 236, MsgText(3191), 257, 0, 15, 0xC89482, true);
    DrawTextCentered(20, 272, MsgText(3603), 257, 0, 12, 0x6464DC, true);
    return;  // the notice stands alone: no counter until the list is complete
  }
  if (scrollBar_) scrollBar_->SetShow(true);
  for (int i = 0; i < r; ++i) DrawItemSlotBack(40, 17 + kCell * i);
  FillRect(72, 17, kCell * c - kCell, kCell * r, panel);
  DrawColumn(*this, data_, entries_, firstRow_, rows_, 44, 80, 180);
  DrawBitmap(6, height_ - 21, ui_art::Bitmap(*this, Ui("inventory\\icon_num.bmp")), true);
  const std::string count = std::to_string(count_);
  // A full storage already counts as red: 299 of 300 is drawn in the normal colour, 300 of 300 in
  // red.
  DrawText(22, height_ - 19, count, -1, 0, 11, count_ < maximum_ ? kCountColour : kRed, false, false);
  DrawText(23 + GetTextWidth(count, -1, 0, 11, false, false), height_ - 19, "/" + std::to_string(maximum_), -1, 0, 11,
           0, false, false);
}

intptr_t UIItemStoreWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  switch (message) {
    case WindowMsg::Command: {
      // Tried before the fixed ids, because a check box sends its category window's id. For a box,
      // a2 tells whether it is now checked.
      const int n = storage_lists::CategoryOfWindow(int(a1));
      if (n >= 0) {
        OnCategoryBox(n, a2 != 0);
        return 0;
      }
      switch (a1) {
        case 196:
          // The companions are closed here, while this window itself is not deleted; the mode is
          // only told to close the storage.
          CloseCompanions();
          ModeMsg(*this, GameModeMsg::CloseStorage);
          return 0;
        case 360:
          Search();
          return 0;
        case 133: {
          // findOpen_ alone is not enough, since the search window's own close button deletes that
          // window without resetting the flag.
          if (findOpen_ && IsOpen(*this, WindowId::ItemStoreFind)) return 0;
          UIWindowMgr* m = Manager();
          auto* find = m ? dynamic_cast<UIItemStoreFindWnd*>(m->MakeWindow(WindowId::ItemStoreFind)) : nullptr;
          if (!find) return 0;
          findOpen_ = true;
          const std::string text = edit_ && edit_->GetText() ? edit_->GetText() : "";
          // FilterByText is false for an empty list, and the search window then receives neither
          // the text nor the StorageFind message.
          if (!text.empty() && storage_lists::FilterByText(entries_, data_, text, false)) {
            find->SetSearchText(text);
            find->SendMsg(this, WindowMsg::StorageFind, 0);
          }
          return 0;
        }
        default:
          return 0;
      }
    }
    case WindowMsg::Resize:
      if (a1 == 3) ResizeHeightByGrip(int(a3));
      return 0;
    case WindowMsg::TabChanged:
      category_ = std::clamp(int(a1), 0, kCategoryCount - 1);
      Invalidate();
      Rebuild();
      return 0;
    case WindowMsg::Rebuild:
      // A refresh only rebuilds: the loading notice stays until the list is
      // complete (SetLoaded, from the end of the list).
      Rebuild();
      return 0;
    case WindowMsg::Layout: {
      if (!TakeLayout(a1)) return 0;
      Move(layout_->Get("X"), layout_->Get("Y"));
      ResizeHeightByGrip(layout_->Get("H"));
      // Kept aside because OnCategoryBox changes the saved value as it opens windows. Bits 9 open
      // categories 0 and 3. Writing the value back keeps the bit of a window that could not be
      // made this time.
      const int32_t bits = layout_->Get("subWnd");
      for (int n = 0; n < kCategoryCount; ++n)
        if ((bits & (1 << n)) && boxes_[n] && !subOpen_[n]) {
          boxes_[n]->SetCheckQuiet(1);
          OnCategoryBox(n, true);
        }
      layout_->Set("subWnd", bits);
      Invalidate();
      return 0;
    }
    case WindowMsg::TakeHeld:
      Deposit();
      return 0;
    case WindowMsg::ChooseListRow:
      if (sender == sort_) SetSortMode(int(a1));
      return 0;
    case WindowMsg::UpdateCounts:
      count_ = int(a1);
      maximum_ = int(a2);
      Invalidate();
      return 0;
    case WindowMsg::PlayReplayState:
      // A negative length becomes 0 instead of a huge size_t, and ReplayState turns away anything
      // under 6 bytes.
      ReplayState(reinterpret_cast<const uint8_t*>(a1), a2 > 0 ? size_t(a2) : 0);
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// ------------------------------------------------- category and search windows

void UIItemStoreListWnd::CreateParts(int width, int height) {
  scrollBar_ = NewChild<UIScrollBar>();
  scrollBar_->Create(width - 15, 14, 1, height - 38);
  AddChild(scrollBar_);
  titleLabel_ = NewChild<UIStaticText>();
  titleLabel_->Create(width - 32, 15);
  titleLabel_->Move(16, 2);
  titleLabel_->shadow = 1;
  titleLabel_->SetText("서브창고", false);
  AddChild(titleLabel_);
  // A caption set before creation waits in caption_ and replaces the default title here; one set
  // later goes straight to the label through SetCaption.
  if (!caption_.empty()) titleLabel_->SetFitText(caption_);
  MakeGrip(7);
  columns_ = 1;
  rows_ = (height - 38) / kCell;
}

void UIItemStoreListWnd::ResizeByGrip(int width, int height, bool saved) {
  // Widths run from 140 in steps of 32, so the limit of 320 really gives 140 + 5 * 32 = 300.
  const int w = 140 + (std::max(std::min(width, 320), 140) - 140) / kCell * kCell;
  // The grip snaps a row up from 16 pixels past it; a saved 145 + 32k comes back as it was.
  const int asked = std::max(std::min(height, 336), 145);
  // When dragging, 191 still gives 145 and 192 gives 177. A saved 177 must be measured from 145,
  // since the dragging rule would shrink it to 145 at each load. A dragged 145 gives -15 / 32,
  // which truncates to 0 and stays at 145. Heights end at 305, so a window shows 3 to 8 rows.
  const int h = 145 + (asked - (saved ? 145 : 160)) / kCell * kCell;
  const int hMax = std::min(h, 305);
  if (w != width_ || hMax != height_) {
    // Back to the top, as the old scroll position may not suit the new number of rows.
    firstRow_ = 0;
    Resize(w, hMax);
    if (grip_) grip_->Move(w - 15, hMax - 15);
    if (scrollBar_) {
      scrollBar_->Move(w - 15, 14);
      scrollBar_->Resize(scrollBar_->GetWidth(), hMax - 38);
    }
    // Category windows make no close button, so this is null for them.
    if (closeButton_) closeButton_->Move(w - 16, 3);
    if (titleLabel_) titleLabel_->Resize(w - 32, 15);
    rows_ = (hMax - 38) / kCell;
    UpdateScroll();
  }
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

ITEM_INSTANCE UIItemStoreListWnd::ItemAtPoint(int x, int y) const {
  if (x < 20 || x > 51 || y < 17 || y >= 17 + kCell * rows_) return ITEM_INSTANCE();
  const int p = ColumnPosition(entries_, firstRow_, (y - 17) / kCell);
  return p < 0 ? ITEM_INSTANCE() : entries_[size_t(p)];
}

void UIItemStoreListWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  DragOut(data_, ItemAtPoint(x, y));
}

void UIItemStoreListWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = ItemAtPoint(x, y);
  if (item.index == 0) return;
  if (!AltHeld(*this)) return ShowItemInfo(*this, item);
  QuickMoveOut(*this, data_, item);
}

void UIItemStoreListWnd::OnMouseHover(int x, int y) { ShowBalloon(*this, data_, ItemAtPoint(x, y), x, y); }

void UIItemStoreListWnd::OnDraw() {
  DrawTitleBar(false, "");
  DrawBitmap(3, 3, ui_art::Bitmap(*this, Basic("sys_base_off.bmp")), true);
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  FillRect(0, 17, width_, height_ - 38, panel);
  DrawButtonBar(0);
  const int c = (width_ - 40) / kCell, r = (height_ - 38) / kCell;
  for (int i = 0; i < r; ++i) DrawItemSlotBack(10, 17 + kCell * i);
  FillRect(72, 17, kCell * c - kCell, kCell * r, panel);
  DrawColumn(*this, data_, entries_, firstRow_, rows_, 14, 50, width_ - 76);
}

intptr_t UIItemStoreListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Resize:
      if (a1 == 7) ResizeByGrip(int(a2), int(a3));
      return 0;
    case WindowMsg::Rebuild:
    // The category windows and the search window each have their own Rebuild, so one message
    // refills each by its own rule.
    case WindowMsg::StorageSort:
      Rebuild();
      return 0;
    case WindowMsg::Layout: {
      bool valid = false;
      if (!TakeLayout(a1, &valid)) return 0;
      // The default is written into the record and read back below, so saved and default places
      // take the same path. The sizes are still snapped: the search window's 280 by 312 comes out
      // as 268 by 305.
      if (!valid) RestoreDefault(*layout_);
      Move(layout_->Get("X"), layout_->Get("Y"));
      ResizeByGrip(layout_->Get("W"), layout_->Get("H"), true);
      return 0;
    }
    case WindowMsg::StorageSortByName:
      // The default order cannot be recovered from a sorted list, so the entries are read from the
      // storage again.
      if (data_.sort == ui::StorageSort::Default) {
        Rebuild();
      } else {
        storage_lists::SortByName(entries_, data_, data_.sort == ui::StorageSort::Descending);
        Invalidate();
        UpdateScroll();
      }
      return 0;
    default:
      return UIItemBaseWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIItemStoreSubWnd::OnCreate(int width, int height) { CreateParts(width, height); }

void UIItemStoreSubWnd::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (titleLabel_) titleLabel_->SetFitText(caption);
}

void UIItemStoreSubWnd::RestoreDefault(LayoutRecord& record) {
  // Lays the windows out in two columns, even categories at x = 210 and odd ones at x = 60, with
  // 155 pixels from row to row. Category 5 lands at (60, 360). At 140 by 145 each, neighbours are
  // 10 pixels apart.
  record.SetRect({category_ % 2 == 0 ? 210 : 60, 50 + 155 * (category_ / 2), 140, 145});
}

void UIItemStoreSubWnd::Rebuild() {
  entries_.clear();
  // Filters by this window's own category, whatever tab the storage window has chosen.
  for (const ITEM_INSTANCE& item : data_.Storage())
    if (item.index != 0 && storage_lists::CategoryOf(item.type, data_.IsCostume(item.GetItemId())) == category_)
      entries_.push_back(item);
  storage_lists::ApplySort(entries_, data_);
  Invalidate();
  UpdateScroll();
}

void UIItemStoreSubWnd::OnDropObject(int x, int y, intptr_t object) {
  if (IsOpen(*this, kExchangeWindow)) return UIItemBaseWnd::OnDropObject(x, y, object);
  const ui::HeldItem held = data_.Held();
  if (held.kind != 1 && held.kind != 9) return ModeMsg(*this, GameModeMsg::ClearHeldObject);
  if (data_.RefuseEquippedAmmo()) return;
  // The count, when asked, goes to the storage window, which sends the move.
  UIWindowMgr* m = Manager();
  // With no storage window open this window becomes the target itself, which is why its HandleMsg
  // also answers TakeHeld.
  UIWindow* store = m ? m->GetWindow(WindowId::ItemStore) : nullptr;
  DepositOrAsk(store ? *store : static_cast<UIWindow&>(*this), data_, 7);
}

intptr_t UIItemStoreSubWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::TakeHeld) {
    const ui::HeldItem held = data_.Held();
    if (held.kind == 1) ModeMsg(*this, GameModeMsg::MoveToStorage, held.index, held.count);
    if (held.kind == 9) ModeMsg(*this, GameModeMsg::MoveCartToStorage, held.index, held.count);
    ModeMsg(*this, GameModeMsg::ClearHeldObject);
    return 0;
  }
  return UIItemStoreListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIItemStoreFindWnd::OnCreate(int width, int height) {
  CreateParts(width, height);
  closeButton_ = MakeCloseButton("", width);
  closeButton_->Move(width - 16, 3);
}

void UIItemStoreFindWnd::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (titleLabel_) titleLabel_->SetFitText(caption);
}

void UIItemStoreFindWnd::RestoreDefault(LayoutRecord& record) { record.SetRect({510, 360, 280, 312}); }

void UIItemStoreFindWnd::Rebuild() {
  entries_.clear();
  for (const ITEM_INSTANCE& item : data_.Storage())
    if (item.index != 0) entries_.push_back(item);
  // Sorting before filtering is sound because the filter erases entries without reordering the
  // rest. The filter also refreshes the names, so the search compares display texts even under the
  // default sort. With no search text the whole storage is listed.
  storage_lists::ApplySort(entries_, data_);
  if (!search_.empty()) storage_lists::FilterByText(entries_, data_, search_, true);
  Invalidate();
  UpdateScroll();
}

void UIItemStoreFindWnd::OnDropObject(int x, int y, intptr_t object) {
  (void)x, (void)y, (void)object;
  // A drop on the search window deposits nothing; it only ends the drag.
  ModeMsg(*this, GameModeMsg::ClearHeldObject);
}

intptr_t UIItemStoreFindWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      // The deletion may destroy this object, so no member is touched after it.
      if (a1 == 196)
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      return 0;
    case WindowMsg::StorageFind:
      // Narrows the entries already listed and cannot bring back ones an earlier search removed.
      // Search therefore sends Rebuild before this message, which refills the list from the
      // storage.
      if (!search_.empty() && storage_lists::FilterByText(entries_, data_, search_, true)) {
        Invalidate();
        UpdateScroll();
      }
      return 0;
    default:
      return UIItemStoreListWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Each factory keeps a copy of the pointer and dereferences it when a window is made. The data
// must therefore not be null by then, and must outlive every window made from it, because the
// storage window's destructor still calls it.
void RegisterStorageWindowClasses(WindowRegistry& registry, ui::StorageData* data) {
  registry.RegisterClass("UIItemStoreWnd", [data](int) -> UIWindow* { return new UIItemStoreWnd(*data); });
  registry.RegisterClass("UIItemStoreSubWnd", [data](int) -> UIWindow* { return new UIItemStoreSubWnd(*data); });
  registry.RegisterClass("UIItemStoreFindWnd", [data](int) -> UIWindow* { return new UIItemStoreFindWnd(*data); });
  registry.RegisterClass("UIMerchantItemWnd", [data](int) -> UIWindow* { return new UIMerchantItemWnd(*data); });
}
