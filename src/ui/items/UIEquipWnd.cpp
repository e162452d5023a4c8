/*
 * Builds, draws and drives the equipment window, for the player's own gear or, with viewed_ set,
 * another character's. A mouse position becomes a slot through SlotAtIcon or SlotAtRow, and
 * GetSlotItem turns the slot into a record read anew from data_, so no worn item is cached here.
 * OnCreate makes the release, cart, swap and skin controls for the own window only, which is why
 * later code tests them for null. Equipping and releasing leave as mode messages, and title choice
 * and unequip-all as request packets. The Refresh message then brings the controls back in line
 * with data_.
 */
#include "ui/items/UIEquipWnd.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "requests/items/ItemRequests.h"
#include "resource/BitmapRes.h"
#include "shell/GameModeMsg.h"
#include "state/items/EquipSlots.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UIRadioButtons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITabControl.h"
#include "ui/core/ControlArt.h"
#include "ui/items/ItemLinks.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/SnapMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/swapset/UISwapEquipmentWnd.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
const std::string kBasic = kUi + "basic_interface\\";
constexpr int kT = UIEquipWnd::kTop;
constexpr int kRowHeight = 26;
constexpr uint32_t kShiftKey = 16;
constexpr uint32_t kLine = 0xC3C3C3;

// Fills the "%s" and "%d" of a message text in order with the values; the
// text is a format of the message table, never handed to printf.
std::string FillMessage(const std::string& format, std::initializer_list<std::string> values) {
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd')) {
      // A place with no value left vanishes from the text and surplus values are ignored: "%s x
      // %d" filled with only "Potion" gives "Potion x ".
      if (next != values.end()) out += *next++;
      ++i;
    } else if (format[i] == '%' && i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

UIBitmapButton* MakeButton(UIFrameWnd& frame, int id, const std::string& normal, const std::string& over,
                           const std::string& pressed) {
  return AddLookButton(frame, id, {normal, over, pressed});
}

// The panel is found by its id among the children and cast without a check, so no other child of
// the window may carry kPanelId.
UISwapEquipmentWnd* FindSwapPanel(const UIEquipWnd& window) {
  for (UIWindow* child : window.GetChildren())
    if (child->GetId() == UISwapEquipmentWnd::kPanelId) return static_cast<UISwapEquipmentWnd*>(child);
  return nullptr;
}

void Show(UIWindow* window, bool shown) {
  if (window) window->SetShow(shown);
}

// The mount whose release the option word offers: its text message, or 0.
int MountText(uint32_t option, int32_t job, bool withFalcon, bool gryphonFor4281) {
  // The first matching bit wins, so the order of the tests is the priority. Option 0x30 gives 441
  // when withFalcon is set; without it the falcon bit is passed over and the 0x20 branch picks 442
  // or 2096 by job.
  if (withFalcon && (option & 0x10)) return 441;
  if (option & 0x20) {
    const bool gryphon = job == 4082 || job == 4083 || job == 4110 || (gryphonFor4281 && job == 4281);
    return gryphon ? 2096 : 442;
  }
  if (option & 0x400000) return 1464;
  if (option & (0x80000 | 0x800000 | 0x1000000 | 0x2000000 | 0x4000000)) return 1463;
  return 0;
}

}  // namespace

// The swap panel, once made, draws again with the window: after each redraw
// of the window, whenever the shown values change, and on each change of the
// swap set (hidden or shown).
void UIEquipWnd::RefreshSwapPanel() {
  for (UIWindow* child : GetChildren())
    if (child->GetId() == UISwapEquipmentWnd::kPanelId) child->SendMsg(nullptr, WindowMsg::Refresh);
}

// The position is the open state: a closed panel stays a child but is parked at x -1000, so any x
// from 0 up means open. Moving the panel by other means would change what this reports.
bool UIEquipWnd::SwapPanelShown() const {
  const UISwapEquipmentWnd* panel = FindSwapPanel(*this);
  return panel && panel->GetX() >= 0;
}

// The swap panel: made on the first swap command with the set of the shown
// tab, then shown under the slots with the window grown to hold it (its
// buttons lie within the window, where the mouse reaches them), or moved away
// with the window back at its own height. Opened from the swap-set button it
// stays open for the windows made later, until its cancel button.
void UIEquipWnd::ToggleSwapPanel(bool fromButton) {
  // The window grows before it is known whether the command opens or closes; the closing branch
  // below sets it back to its own height.
  Resize(width_, bar_ + kPanelHeight);
  UISwapEquipmentWnd* panel = FindSwapPanel(*this);
  const int mode = tab_ == kSpecial ? UISwapEquipmentWnd::kCostumeSet : UISwapEquipmentWnd::kNormalSet;
  if (!panel) {
    panel = NewChild<UISwapEquipmentWnd>(data_, data_.SwapPanel());
    panel->SetMode(mode);
    panel->Create(UISwapEquipmentWnd::kWidth, UISwapEquipmentWnd::kHeight);
    panel->SetId(UISwapEquipmentWnd::kPanelId);
    // A new panel starts parked, so the test that follows takes the opening branch on the very
    // first command.
    panel->Move(-1000, -1000);
    AddChild(panel);
  }
  if (panel->GetX() >= 0) {
    panel->Move(-1000, -1000);
    panel->SetShow(false);
    Resize(width_, bar_ + kOwnHeight);
  } else {
    panel->SetMode(mode);
    panel->Move(0, kOwnHeight);
    panel->SetShow(true);
    // Closing in this function leaves the flag as it was. SelectTab depends on that: it closes the
    // panel on the title tab and, finding the flag still 1, opens it again on a slot tab.
    if (fromButton) data_.SetSwapPanelFlag(1);
  }
  Invalidate();
}


// ---- layout ----

bool UIEquipWnd::PlaceOfSlot(int slot, SlotPlace* out) const {
  // The ammunition has no place for a grade or a mark. The -1 values tell OnDraw to draw no
  // highlight for it.
  if (slot == kAmmoSlot) {
    *out = {width_ / 2 - 25, kT + 44, width_ / 2 - 25, kT + 68, -1, -1, -1, -1};
    return true;
  }
  if (slot < 0 || slot >= kEquipSlotCount) return false;
  // Row 0 holds the upper headgear (8 left, 9 right); rows 1-4 slots 0-3 and 4-7.
  const bool left = slot == 8 || slot <= 3;
  // Slot 2 is on the left at row 2 + 1 = 3 and slot 6 on the right at row 6 - 3 = 3, so both get
  // dy 78. SlotOfRow is the inverse and must change together with this line.
  const int row = slot == 8 || slot == 9 ? 0 : left ? slot + 1 : slot - 3;
  const int dy = kRowHeight * row;
  if (left)
    *out = {6, kT + 18 + dy, 33, kT + 25 + dy, 6, kT + 30 + dy, 4, kT + 25 + dy};
  else
    *out = {251, kT + 18 + dy, 172, kT + 25 + dy, 251, kT + 30 + dy, 248, kT + 25 + dy};
  return true;
}

namespace {

// The row must be 0 to 4. Left row 3 gives slot 2 and right row 3 gives slot 6; a right row of 5
// would give 8, the upper headgear of the left column.
int SlotOfRow(bool left, int row) {
  if (row == 0) return left ? 8 : 9;
  return left ? row - 1 : row + 3;
}

}  // namespace

// Hits only the 24 pixel wide icons. Presses and double clicks use it, so that a click on an
// item's name neither drags nor unequips.
int UIEquipWnd::SlotAtIcon(int x, int y) const {
  if (width_ / 2 - 25 < x && x < width_ / 2 - 1 && kT + 44 < y && y < kT + 68) return kAmmoSlot;
  // These limits keep y - kT - 17 within 0 to 128, and so the row within 0 to 4. Without the lower
  // one, a point a little above the first row would still divide to row 0, as integer division
  // rounds towards zero.
  if (y < kT + 17 || y > kT + 145) return kEmptySlot;
  const int row = (y - kT - 17) / kRowHeight;
  if (6 <= x && x <= 29) return SlotOfRow(true, row);
  if (251 <= x && x <= 274) return SlotOfRow(false, row);
  return kEmptySlot;
}

// Takes the name beside the icon as part of the slot, unlike SlotAtIcon. The right click and the
// hover use it, since they only inform about the item.
int UIEquipWnd::SlotAtRow(int x, int y) const {
  if (width_ / 2 - 25 < x && x < width_ / 2 - 1 && kT + 44 < y && y < kT + 68) return kAmmoSlot;
  if (y < kT + 17 || y > kT + 145) return kEmptySlot;
  const int row = (y - kT - 17) / kRowHeight;
  if (6 <= x && x <= 105) return SlotOfRow(true, row);
  if (170 <= x && x < width_ - 6) return SlotOfRow(false, row);
  return kEmptySlot;
}

// Gives an empty record, index 0, for no slot and on the title and damage tabs. Callers can
// therefore pass any hit result straight in and test the index alone, with no check of the tab.
ITEM_INSTANCE UIEquipWnd::GetSlotItem(int slot) const {
  if (slot == kEmptySlot || (tab_ != kNormal && tab_ != kSpecial)) return ITEM_INSTANCE();
  // Ammunition exists only on the normal tab of the own window, although the hit tests report its
  // slot on the other tabs too.
  if (slot == kAmmoSlot && (viewed_ || tab_ != kNormal)) return ITEM_INSTANCE();
  return data_.SlotItem(viewed_, tab_ == kSpecial, slot);
}

// ---- creation ----

void UIEquipWnd::OnCreate(int width, int height) {
  created_ = NowMs();
  bar_ = viewed_ ? 0 : kBar;
  // Has to come before the check box is made, because that is placed from height_ and would
  // otherwise sit bar_ pixels too high.
  if (bar_) Resize(width, height + bar_);
  if (!viewed_) {
    showCheck_ = MakeCheckBox(kShowCheck, 80, 12, MsgText(1362), 10, height_ - 15, data_.EquipmentShown(), nullptr);
    showCheck_->FitToText();
  }
  MakeBaseButton();
  MakeCloseButton("Alt+Q", width_)->SetId(kClose);
  MakeMiniButton("Ctrl+Q", width_)->SetId(kMinimise);
  if (!viewed_) {
    release_ = MakeButton(*this, kRelease, kBasic + "btn_off.bmp", kBasic + "btn_off.bmp", kBasic + "btn_off.bmp");
    cart_ = MakeButton(*this, kCart, kBasic + "btn_items_off.bmp", kBasic + "btn_items_on.bmp",
                       kBasic + "btn_items_on.bmp");
    PlaceReleaseAndCart();
  }
  // Taken before the swap panel can open further down, so it holds the window's own height and not
  // the grown one.
  fullHeight_ = height_;
  std::fill(std::begin(highlight_), std::end(highlight_), kEmptySlot);
  tabs_ = NewChild<UITabControl>();
  tabs_->Create(1, 17, 15, 1, false, false, 0, 0, 0, 0, 0, 0);
  tabs_->Move(0, 17);
  tabs_->AddTab(MsgText(1805), MsgText(3158));
  tabs_->AddTab(MsgText(2419), MsgText(3159));
  // SelectTab stores a tab's position as tab_, so the order of the AddTab calls must match the tab
  // constants. The viewed window stops after two tabs, which keeps titles and damage skins out of
  // its reach.
  if (!viewed_) {
    tabs_->AddTab(MsgText(2685), MsgText(3160));
    tabs_->AddTab(MsgText(3989), MsgText(3990));
  }
  AddChild(tabs_);
  // The titles to choose from, shown on the title tab only.
  titleList_ = NewChild<UIListBoxTitle>();
  titleList_->CreateList(3, kT + 39, width_ - 6, 105, 0);
  titleList_->b0 = titleList_->b1 = titleList_->b2 = 225;
  titleList_->SetId(kTitleList);  // a chosen row comes to the window as its command
  titleList_->markedIds = [this] { return data_.NewTitles(); };
  titleList_->SetShow(false);
  AddChild(titleList_);
  if (!viewed_) {
    swapSet_ = MakeButton(*this, kSwapSet, kBasic + "btn_e_change_a.bmp", kBasic + "btn_e_change_b.bmp",
                          kBasic + "btn_e_change_b.bmp");
    swapSet_->Move(193, 167);
    swapSet_->SetToolTip(MsgText(2986));
    // The window itself is the sender, so this does not count as a press of the swap-set button:
    // the panel opens and the flag, already 1, is not written.
    if (data_.SwapPanelFlag() == 1) SendMsg(this, WindowMsg::Command, kSwapSet);
    unequipAll_ = MakeButton(*this, kUnequipAll, kBasic + "btn_e_off_a.bmp", kBasic + "btn_e_off_b.bmp",
                             kBasic + "btn_e_off_b.bmp");
    unequipAll_->SetBitmapName(kBasic + "btn_e_off_c.bmp", 3);
    unequipAll_->Move(235, 167);
    unequipAll_->SetToolTip(MsgText(3955));
    UpdateUnequipAll();
    CreateDamageTab();
  }
}

void UIEquipWnd::PlaceReleaseAndCart() {
  if (viewed_) return;
  const bool cart = data_.HasCart();
  const bool nothing = !cart && MountText(data_.OptionWord(), data_.DisplayJob(), true, true) == 0;
  if (release_) {
    // A button with nothing to release is moved 230 pixels down instead of being hidden: this one
    // from 127 to 357, the cart's from 107 to 337. Whether they are shown is left to the tab and
    // folding code, so the two states do not overwrite each other.
    release_->Move(width_ / 2 - 18, 127 + 230 * (nothing ? 1 : 0));
    const int text = MountText(data_.OptionWord(), data_.DisplayJob(), true, true);
    // Four cases: cart and mount give 3636, a cart alone 223, a mount alone its own text, and
    // neither an empty tip.
    release_->SetToolTip(cart ? MsgText(text ? 3636 : 223) : text ? MsgText(text) : "");
  }
  if (cart_) {
    cart_->Move(width_ / 2 - 14, cart ? 107 : 337);
    cart_->SetToolTip(cart ? MsgText(237) : "");
  }
}

// The button keeps its place and shows its disabled look (SetEnable would hide it).
void UIEquipWnd::SetUnequipAllEnabled(bool enabled) {
  if (!unequipAll_) return;
  unequipAll_->disabled = enabled ? 0 : 1;
  unequipAll_->Invalidate();
}

void UIEquipWnd::UpdateUnequipAll() { SetUnequipAllEnabled(data_.WornCount() != 0); }

// ---- drawing ----

void UIEquipWnd::OnDraw() {
  // The destructor runs on each way out of OnDraw, the early return of a folded window included,
  // so the panel is refreshed after the window's own drawing is done.
  struct PanelAfterDraw {
    UIEquipWnd& window;
    ~PanelAfterDraw() { window.RefreshSwapPanel(); }
  } panelAfterDraw{*this};
  const std::string caption = viewed_ ? FillMessage(MsgText(1361), {data_.ViewedName()}) : MsgText(104);
  // A title bar of its own width, drawn whole.
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kBasic + "titlebar_fix.bmp"), false);
  // The white copy lies one pixel right and down and is drawn first, so that the black caption
  // stays on top of it.
  DrawText(17, 4, caption, 0, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 3, caption, 0, 0, 12, 0, false, false);
  if (height_ <= kTitle) return;
  DrawBodyBack(kTitle);
  const int tabsEnd = tabs_ ? tabs_->GetTabOffset(tabs_->GetTabCount()) : 0;
  FillRect(tabsEnd, 34, std::max(0, width_ - tabsEnd), 1, kLine);
  DrawBitmap(0, kT + 17, ui_art::Bitmap(*this, kBasic + (viewed_ ? "equipwin_bg.bmp" : "equipwin_bg2.bmp")), false);
  if (tab_ == kTitles) {
    DrawTitleTab();
  } else if (tab_ == kDamage) {
    DrawDamageTab();
  } else {
    SlotPlace place{};
    // The marks are drawn before the slots so that the icons and names lie over them.
    for (int slot : highlight_)
      if (slot != kEmptySlot && PlaceOfSlot(slot, &place) && place.markX >= 0)
        DrawBitmap(place.markX, place.markY, ui_art::Bitmap(*this, kBasic + "item_invert.bmp"), true);
    DrawSlots();
    data_.DrawCharacter(*this, viewed_, UpdatePreviewLooks(), width_ / 2 + 1, 149, created_);
    if (!viewed_ && tab_ == kNormal) {
      // DrawSlots goes through the gear slots only, so the ammunition is drawn here, with its
      // stack count below the icon.
      const ITEM_INSTANCE ammo = GetSlotItem(kAmmoSlot);
      if (ammo.index != 0) {
        DrawItemIcon(width_ / 2 - 25, kT + 44, ammo, ammo.identified != 0);
        DrawTextCentered(width_ / 2 - 25, kT + 68, std::to_string(ammo.count), 40, 0, 12, 0, false);
      }
    }
  }
}

ui::EquipPreviewViews UIEquipWnd::UpdatePreviewLooks() const {
  const ITEM_INSTANCE upper = GetSlotItem(8), middle = GetSlotItem(9), lower = GetSlotItem(0);
  ui::EquipPreviewViews views;
  views.upper = upper.lookId;
  // One item can fill several headgear slots and must then be worn once on the figure. If slots 8
  // and 0 hold the same item id, upper gets its look and lower stays 0.
  if (middle.GetItemId() != upper.GetItemId()) views.middle = middle.lookId;
  if (lower.GetItemId() != upper.GetItemId() && lower.GetItemId() != middle.GetItemId()) views.lower = lower.lookId;
  views.garment = GetSlotItem(2).lookId;
  return views;
}

void UIEquipWnd::DrawSlots() {
  if (tab_ == kSpecial) DrawBitmap(0, kT + 14, ui_art::Bitmap(*this, kBasic + "equipwin_special.bmp"), false);
  const ItemTables& kinds = ItemKinds();
  for (int slot = 0; slot < kEquipSlotCount; ++slot) {
    const ITEM_INSTANCE item = GetSlotItem(slot);
    SlotPlace place{};
    if (item.index == 0 || !PlaceOfSlot(slot, &place)) continue;
    if (item.count == 1) {
      DrawItemIcon(place.iconX, place.iconY, item, item.identified != 0);
      std::string name;
      item.GetDisplayName(kinds, name);
      DrawText(place.nameX, place.nameY, MakeEllipsisString(name, 70), -1, 0, 12, ItemNameColour(item), false,
               false);
    }
    if (item.grade >= 1) {
      const std::string grade = kUi + "grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp";
      DrawBitmap(place.gradeX, place.gradeY, ui_art::Bitmap(*this, grade), true);
    }
  }
}

void UIEquipWnd::DrawTitleTab() {
  FillRect(1, kT + 15, width_ - 2, 131, 0xFFFFFF);
  // The frame is one pixel larger on each side than the title list placed in OnCreate, which
  // starts at 3, kT + 39 and measures width_ - 6 by 105. Move or resize the two together.
  DrawBox(2, kT + 38, width_ - 4, 107, 0x646464);
  DrawTextCentered(1, kT + 20, data_.TitleText(data_.TitleId()), width_ - 2, 0, 13, 0, true);
}

// The list: releasing the title first (id 0), then the titles owned.
void UIEquipWnd::FillTitleList() {
  if (!titleList_) return;
  titleList_->ClearItems();
  // The id given to a row comes back as a2 of the kTitleList command, so choosing this row
  // requests title 0.
  titleList_->AddItem(MsgText(2686), 0);
  for (int32_t id : data_.OwnedTitles()) titleList_->AddItem(data_.TitleText(id), id);
  titleList_->Invalidate();
}

// ---- input ----

void UIEquipWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) return UIFrameWnd::OnLBtnDown(x, y);
  if (viewed_) return;
  const ITEM_INSTANCE item = GetSlotItem(SlotAtIcon(x, y));
  if (item.count <= 0 || item.index == 0) return;
  // The slot comes from the item's wearState, not from the click: an item worn across several
  // slots is dragged as taken from its first one, whichever was pressed.
  data_.BeginDrag(tab_ == kSpecial ? 24 : 2, item, GetEquipSlotsForLocation(item.wearState).first);
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  // With Shift held the drag has already begun, and the link is added on top of it. The result is
  // dropped, so a full line or no focused line passes without notice.
  if (manager && context && context->keyboard.IsKeyDown(kShiftKey) && item.identified)
    item_links::InsertIntoFocusedLine(*manager, item);
}

void UIEquipWnd::OnLBtnUp(int x, int y) {
  UIFrameWnd::OnLBtnUp(x, y);
  if (tab_ == kDamage) PickSkin(x, y);
}

void UIEquipWnd::OnLBtnDblClk(int x, int y) {
  if (y < kTitle) return ToggleMinimise();
  if (viewed_) return;
  const ITEM_INSTANCE item = GetSlotItem(SlotAtIcon(x, y));
  const ui::WindowContext* context = Context();
  if (item.count <= 0 || item.index == 0 || !context) return;
  context->mode.SendModeMsg(GameModeMsg::UnequipItem, GetEquipSlotsForLocation(item.wearState).first,
                            tab_ == kSpecial ? 1 : 0);
}

void UIEquipWnd::OnRBtnDown(int x, int y) {
  // There is no test of viewed_ here, so the description also opens for the items of a viewed
  // character.
  const ITEM_INSTANCE item = GetSlotItem(SlotAtRow(x, y));
  if (item.index == 0) return;
  ShowItemDescription(*this, item);
}

void UIEquipWnd::OnMouseMove(int x, int y) {
  UIFrameWnd::OnMouseMove(x, y);  // a held title bar drags the window
  OnMouseHover(x, y);
}

void UIEquipWnd::OnMouseHover(int x, int y) {
  const ui::WindowContext* context = Context();
  const int slot = SlotAtRow(x, y);
  const ITEM_INSTANCE item = GetSlotItem(slot);
  if (item.index != 0 && context) {
    // The name is made from a copy marked as identified, while the balloon's colour is still taken
    // from the unchanged record.
    ITEM_INSTANCE shown = item;
    shown.identified = 1;
    std::string name;
    shown.GetDisplayName(ItemKinds(), name);
    std::string text = name;
    if (item.count > 1 && item.optionCount > 0)
      text = FillMessage(MsgText(2551), {name, std::to_string(item.optionCount), std::to_string(item.count)});
    else if (item.count > 1)
      text = FillMessage(MsgText(183), {name, std::to_string(item.count)});
    else if (item.optionCount > 0)
      text = FillMessage(MsgText(2600), {name, std::to_string(item.optionCount)});
    const int bx = x < 106 ? 6 : x < 170 ? width_ / 2 - 20 : 175;
    // Dividing first and multiplying after snaps the balloon to the row, so it does not follow the
    // mouse within one. At y = kT + 77 the offset 60 becomes 52, which puts the balloon at kT +
    // 49.
    const int by = (y - kT - 17) / kRowHeight * kRowHeight + kT - 3;
    int ax = 0, ay = 0;
    GetAbsolutePos(&ax, &ay);
    context->mode.ShowBalloonText(text, ax + bx, ay + by, data_.ItemNameColour(item), false, true);
  }
  // The slots an inventory item held over the window would go to.
  int next[3] = {kEmptySlot, kEmptySlot, kEmptySlot};
  // Whenever no inventory item is held over the window, next keeps its three empty slots and the
  // comparison below clears the old highlight.
  int32_t kind = 0, index = 0;
  data_.Held(&kind, &index);
  if (kind == 1 && x >= 0 && y >= 0 && x < width_ && y < height_) {
    const ITEM_INSTANCE held = data_.InventoryItem(index);
    if (held.location != 0) {
      const EquipSlotSet slots = GetEquipSlotsForLocation(held.location);
      next[0] = slots.third, next[1] = slots.second, next[2] = slots.first;
    }
  }
  // This runs on each mouse move, so the window is redrawn only when the set of slots really
  // changes.
  if (!std::equal(std::begin(next), std::end(next), std::begin(highlight_))) {
    std::copy(std::begin(next), std::end(next), std::begin(highlight_));
    Invalidate();
  }
}

void UIEquipWnd::OnWheel(int delta) {
  // A wheel turn moves the row by one skin, a negative delta to the right. ScrollSkins limits the
  // result, so turning on at either end has no effect.
  if (tab_ == kDamage && data_.DamageSkinCount() > 4) SendMsg(this, WindowMsg::ScrollHorizontallyBy, delta < 0 ? 1 : -1);
}

void UIEquipWnd::OnDropObject(int x, int y, intptr_t object) {
  if (viewed_) return;
  UIWindowMgr* manager = Manager();
  if (manager && manager->GetWindow(WindowId::Exchange)) return UIWindow::OnDropObject(x, y, object);
  const ui::WindowContext* context = Context();
  int32_t kind = 0, index = 0, slot = -1;
  ITEM_INSTANCE item;
  if (data_.ReadHeld(object, &kind, &index, &slot)) {
    // A drop from any other source kind leaves the record empty, so nothing is equipped and only
    // the held object is cleared.
    if (kind == 1) item = data_.InventoryItem(index);
    else if (kind == 17 || kind == 18) item = data_.SwapSetItem(kind == 18, slot);
  }
  if (item.index != 0 && context) {
    // Ammunition is tested first, so these types skip the checks of identification, location and
    // wear state made for gear, even when they come from a swap set.
    const bool ammo = item.type == 10 || item.type == 16 || item.type == 17 || item.type == 19;
    if (ammo)
      context->mode.SendModeMsg(GameModeMsg::EquipUnchecked, index, item.location);
    else if (kind == 17 || kind == 18)
      context->mode.SendModeMsg(GameModeMsg::EquipFromSwapSet, reinterpret_cast<intptr_t>(&item));
    else if (item.identified && item.location != 0 && item.wearState == 0)
      context->mode.SendModeMsg(GameModeMsg::EquipItem, index, item.location);
  }
  // Reached whether or not something was equipped, so a refused drop also ends the drag.
  if (context) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

// ---- state ----

void UIEquipWnd::ToggleMinimise() {
  const int before = height_;
  if (height_ == kTitle) {
    Resize(width_, fullHeight_);
  } else {
    // The height at the moment of folding is kept, so a window grown by its swap panel unfolds to
    // the grown height.
    fullHeight_ = height_;
    Resize(width_, kTitle);
  }
  const bool open = height_ != kTitle;
  for (UIWindow* child : {static_cast<UIWindow*>(tabs_), static_cast<UIWindow*>(showCheck_),
                          static_cast<UIWindow*>(swapSet_), static_cast<UIWindow*>(unequipAll_)})
    Show(child, open && (tab_ != kDamage || child == tabs_));
  Show(release_, open && ReleaseShown());
  Show(cart_, open && ReleaseShown());
  Show(titleList_, open && tab_ == kTitles);
  if (tab_ == kDamage) ShowDamageTab(open);
  if (UIWindowMgr* manager = Manager()) {
    manager->GetWindowSnapInfo(this);
    manager->BringToTop(this);
    // The difference is negative when folding and positive when unfolding, and is passed on only
    // if the height changed.
    if (height_ != before) manager->SnapMgr().OnWindowResized(this, 0, height_ - before, kSnapBelow);
  }
  Invalidate();
}

void UIEquipWnd::SelectTab(int tab) {
  const int count = tabs_ ? tabs_->GetTabCount() : 2;
  // The clamp keeps a viewed window, with its two tabs, at 0 or 1 whatever index the message
  // carries.
  tab_ = std::clamp(tab, 0, count - 1);
  if (tab_ == kTitles) FillTitleList();
  Show(titleList_, tab_ == kTitles);
  if (!viewed_) {
    ShowOwnControls(tab_ == kDamage);
    const bool slots = tab_ == kNormal || tab_ == kSpecial;
    // The titles and the damage display close the panel; the slot tabs bring
    // a kept panel back, showing the set of their own kind.
    if (!slots && SwapPanelShown()) SendMsg(this, WindowMsg::Command, kSwapSet);
    Show(swapSet_, slots);
    if (UISwapEquipmentWnd* panel = FindSwapPanel(*this); slots && panel) {
      // The kSwapSet command toggles, so it is sent only when the panel is in the wrong state;
      // without the SwapPanelShown test it would close an open panel. SetMode follows in either
      // case, as a panel that stayed open still has to change its set.
      if (data_.SwapPanelFlag() == 1 && !SwapPanelShown()) SendMsg(this, WindowMsg::Command, kSwapSet);
      panel->SetMode(tab_ == kSpecial ? UISwapEquipmentWnd::kCostumeSet : UISwapEquipmentWnd::kNormalSet);
    }
  }
  Invalidate();
}

// The release and cart buttons stand on the normal and the title tabs; the
// special tab and the damage display hide them.
bool UIEquipWnd::ReleaseShown() const { return tab_ == kNormal || tab_ == kTitles; }

void UIEquipWnd::ShowOwnControls(bool damageTab) {
  ShowDamageTab(damageTab);
  Show(showCheck_, !damageTab);
  Show(unequipAll_, !damageTab);
  Show(release_, ReleaseShown());
  Show(cart_, ReleaseShown());
}

// Flag 0 offers the cart first; any other flag passes over it and goes by the option bits. With a
// cart and option 0x20, flag 0 sends kind 6 and flag 1 sends kind 4. When nothing matches, kind 0
// is still sent.
int UIEquipWnd::ReleaseKind(int flag) {
  const uint32_t option = data_.OptionWord();
  int kind = 0;
  if (flag == 0 && data_.HasCart()) kind = 6;
  else if (option & 0x10) kind = 5;
  else if (option & 0x20) kind = 4;
  else if (option & 0x400000) kind = 3;
  else if (option & (0x80000 | 0x800000 | 0x1000000 | 0x2000000 | 0x4000000)) kind = 1;
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(80, kind);
  return kind;
}

void UIEquipWnd::Release() {
  UIWindowMgr* manager = Manager();
  if (manager && manager->GetWindow(WindowId::MerchantItemMyShop)) {
    manager->SendMsg(WindowMgrMsg::RaiseChat);
    manager->ChatLine(MsgText(525), 0xFF);
    return;
  }
  // The falcon is left out, so a cart with option 0x10 alone opens no menu and ReleaseKind(0)
  // releases the cart directly.
  const int mount = MountText(data_.OptionWord(), data_.DisplayJob(), false, false);
  if (data_.HasCart() && mount != 0 && manager) {
    manager->DeleteWindow(WindowId::Menu);
    if (UIWindow* menu = manager->MakeWindow(WindowId::Menu)) {
      menu->SendMsg(this, WindowMsg::Clear);
      // The cart has to be the first row and the mount the second, because ReleaseKind takes a
      // MenuCommand value of 0 as the cart.
      menu->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>("카트 해제"));
      menu->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(mount)));
      menu->SendMsg(this, WindowMsg::SetTarget, viewed_ ? WindowId::ViewedEquipment : WindowId::Equipment);
      menu->SendMsg(this, WindowMsg::FitMenu);
      const int mx = manager->LastMouseX(), my = manager->LastMouseY();
      // Must come after FitMenu, since it needs the menu's final size. On a screen 800 wide, a
      // menu of 100 opened at mouse x 790 is placed at 700.
      menu->Move(std::clamp(mx + 1, 0, std::max(0, manager->ScreenWidth() - menu->GetWidth())),
                 std::clamp(my + 1, 0, std::max(0, manager->ScreenHeight() - menu->GetHeight())));
    }
  } else {
    ReleaseKind(0);
  }
  PlaceReleaseAndCart();
  Invalidate();
}

void UIEquipWnd::StoreLayout() {
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
  // A folded window stores the title height as H and its full height here. The Layout message
  // folds the window again when it finds the two different.
  layout_->Set("ORGHEIGHT", fullHeight_);
}

intptr_t UIEquipWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  const ui::WindowContext* context = Context();
  UIWindowMgr* manager = Manager();
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case kClose:
          if (manager) manager->DeleteWindow(viewed_ ? WindowId::ViewedEquipment : WindowId::Equipment);
          return 0;
        case kMinimise:
          ToggleMinimise();
          return 0;
        case kShowCheck:
          if (context && !viewed_) context->mode.SendModeMsg(GameModeMsg::SetEquipmentOpen, a2);
          return 0;
        case kDirection:
          PickDirection(sender);
          return 0;
        case kRelease:
          if (!viewed_) Release();
          return 0;
        case kCart:
          // The button toggles the cart window: an open one closes, and a closed one opens only
          // while there is a cart. An open merge window blocks both, as does a replay whose option
          // 4 is 0.
          if (viewed_ || !manager) return 0;
          if (context && context->replay.IsPlayingBack() && context->replay.Option(4) == 0) return 0;
          if (manager->GetWindow(WindowId::MergeItem)) return 0;
          if (manager->GetWindow(WindowId::MerchantItem))
            manager->DeleteWindow(WindowId::MerchantItem);
          else if (data_.HasCart())
            manager->MakeWindow(WindowId::MerchantItem);
          return 0;
        case kApply:
          ApplySkin();
          return 0;
        case kTitleList:
          if (context && !viewed_) {
            const requests::Packet packet = requests::RequestChooseTitle(uint32_t(a2));
            context->commands.Send(packet.data(), packet.size());
          }
          return 0;
        case kSwapSet:
          // Only the real button as sender lets the panel's flag be set; the window's own calls
          // pass themselves as sender.
          if (!viewed_) ToggleSwapPanel(sender != nullptr && sender == swapSet_);
          return 0;
        case kUnequipAll:
          if (context && !viewed_) {
            const requests::Packet packet = requests::RequestUnequipAll();
            context->commands.Send(packet.data(), packet.size());
            // Disabled at once, so the button shows that the request went out. The next Refresh or
            // UpdateButton message sets it again from the worn count.
            SetUnequipAllEnabled(false);
          }
          return 0;
        default:
          return 0;
      }
    case WindowMsg::ScrollHorizontallyBy:
      return ScrollSkins(int(a1));
    case WindowMsg::TabChanged:
      SelectTab(int(a1));
      return 0;
    case WindowMsg::Layout: {
      if (viewed_) return 0;
      // The pointer is kept and StoreLayout writes through it later, so the record must stay alive
      // as long as this window may store its layout.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      layout_->Validate();
      // A record folded to its title bar folds the window (it keeps its own
      // full height); a record of the window grown by its open panel does not.
      if (layout_->Get("H") != layout_->Get("ORGHEIGHT") && data_.SwapPanelFlag() != 1 && height_ != kTitle)
        ToggleMinimise();
      Move(layout_->Get("X"), layout_->Get("Y"));
      return 0;
    }
    case WindowMsg::MenuCommand:
      ReleaseKind(int(a1));
      return 0;
    case WindowMsg::Refresh:
      // The list is refilled only while its tab is open, as SelectTab fills it anyway on each
      // switch to the titles.
      if (tab_ == kTitles) FillTitleList();
      if (showCheck_) showCheck_->SetCheckQuiet(data_.EquipmentShown() ? 1 : 0);
      PlaceReleaseAndCart();
      UpdateUnequipAll();
      Invalidate();
      RefreshSwapPanel();
      return 0;
    case WindowMsg::UpdateButton:
      if (a1 == kUnequipAll) UpdateUnequipAll();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// The factory keeps the pointer and each window made holds the object by reference, so it must not
// be null and must outlive both the registration and the windows.
void RegisterEquipWindowClass(WindowRegistry& registry, ui::EquipmentData* equipment) {
  registry.RegisterClass("UIEquipWnd", [equipment](int) -> UIWindow* { return new UIEquipWnd(*equipment); });
}
