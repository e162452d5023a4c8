/*
 * Draws the swap set over the worn equipment and turns mouse input into game mode messages. Each
 * draw first brings the swap button up to date with the cooldown, then walks the slots, which also
 * collects the views the figure is drawn with. Mouse handlers turn the point into a slot with
 * SlotAt and fetch a fresh copy of its record, so no item is kept between events. Drops are judged
 * by DropFor, and the button commands arrive through HandleMsg. The set shown, normal or costume,
 * follows mode_ everywhere except for the ammunition.
 */
#include "ui/swapset/UISwapEquipmentWnd.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "shell/GameModeMsg.h"
#include "state/items/EquipSlots.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/items/ItemLinks.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/swapset/SwapPanelRules.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
const std::string kArt = kUi + "swap_equipment\\";
constexpr uint32_t kTitleColour = 0x14234B, kCaptionColour = 0x172842, kCoolingColour = 0x969696;
constexpr uint32_t kRefusalColour = 255;
constexpr int kNameWidth = 70;
// Counts the slots 0-9 only; the ammunition slot 15 is drawn separately in OnDraw.
constexpr int kSlotCount = 10;
// Drag sources of the swap set's records.
constexpr int kDragNormalSet = 17, kDragCostumeSet = 18;
constexpr uint32_t kShiftKey = 16, kControlKey = 17;

struct Place {
  int iconX, iconY, nameX, nameY;
};

// Where a slot's icon and name lie (slots 0-9).
Place PlaceOf(int slot) {
  if (slot == 8) return {6, 22, 34, 30};
  if (slot == 9) return {250, 22, 173, 30};
  // Slots 4-7 reuse rows 0-3 in the right column: slot 6 gives row 2, so its icon is at y 48 + 52
  // = 100, where SlotAt also answers 6.
  const int row = slot % 4;
  if (slot < 4) return {6, 48 + 26 * row, 34, 54 + 26 * row};
  return {250, 48 + 26 * row, 173, 54 + 26 * row};
}

// The primary equipment slot of a wear-location mask.
int PrimarySlot(int32_t mask) {
  const EquipSlotSet set = GetEquipSlotsForLocation(mask);
  // The last filled entry wins, and -1 marks an unfilled one. The result is -1 when the mask gives
  // no slot at all.
  return set.third != -1 ? set.third : set.second != -1 ? set.second : set.first;
}

// Fills the "%s" and "%d" of a message text in order with the values (the
// text is never handed to printf).
std::string FillMessage(const std::string& format, std::initializer_list<std::string> values) {
  // The output is built apart from the format, so a percent sign inside an inserted item name is
  // never read as a placeholder. With the values "Sword" and "3", "%s: %d" becomes "Sword: 3".
  std::string out;
  auto next = values.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    const char kind = i + 1 < format.size() ? format[i + 1] : '\0';
    if (format[i] == '%' && (kind == 's' || kind == 'd')) {
      // A placeholder without a value left is dropped from the text; surplus values are ignored.
      if (next != values.end()) out += *next++;
      ++i;
    } else if (format[i] == '%' && kind == '%') {
      out += '%';
      ++i;
    } else {
      out += format[i];
    }
  }
  return out;
}

}  // namespace

// The swap button: its bitmap look with the caption over it, grey while the
// last swap request cools down.
class UISwapBitmapButton : public UIBitmapButton {
 public:
  void OnDraw() override {
    UIBitmapButton::OnDraw();
    // Centred from the middle by the caption's length in bytes, as the
    // title is.
    DrawTextCentered(width_ / 2, height_ / 2 - 5, caption, static_cast<int>(caption.size()), 0, 12, captionColour,
                     false);
  }
  uint32_t captionColour = kCaptionColour;
};

void UISwapEquipmentWnd::OnCreate(int width, int height) {
  UIFrameWnd::OnCreate(width, height);
  // Kept for the panel's lifetime and handed to every DrawFigure call, so the animation runs on
  // across redraws instead of restarting.
  created_ = facts_.Now();
  swap_ = NewChild<UISwapBitmapButton>();
  swap_->SetBitmapName(kArt + "btn_change2_normal.bmp", 0);
  swap_->SetBitmapName(kArt + "btn_change2_over.bmp", 1);
  swap_->SetBitmapName(kArt + "btn_change2_press.bmp", 2);
  // The size is taken once the bitmaps are set, and is at least 1 by 1 even when the bitmap
  // reports no size.
  swap_->Create(std::max(1, swap_->bitmapWidth), std::max(1, swap_->bitmapHeight));
  swap_->SetId(kSwapButton);
  swap_->caption = MsgText(3111);
  swap_->Move(81, 155);
  AddChild(swap_);
  auto* cancel = NewChild<UIBasicButton>();
  cancel->Create(50, 20);
  cancel->SetText(50, MsgText(218));
  cancel->SetId(kCancelButton);
  cancel->Move(224, 155);
  AddChild(cancel);
}

ITEM_INSTANCE UISwapEquipmentWnd::SlotItem(int slot) {
  // A point outside every slot becomes an empty record, so the mouse handlers need only test the
  // index for 0.
  if (slot == swapset::kNoSlot) return ITEM_INSTANCE();
  return data_.SwapSetItem(mode_ == kCostumeSet, slot);
}

void UISwapEquipmentWnd::UpdateSwapButton() {
  // The button stays clickable while the last request cools down: the game
  // mode refuses an early swap and says how long to wait.
  const bool cooling = facts_.SwapCoolingDown();
  // Runs on each draw, so the bitmaps are set again only when the cooldown state flips.
  // coolingLook_ starts false, which matches the normal bitmaps given in OnCreate.
  if (!swap_ || cooling == coolingLook_) return;
  coolingLook_ = cooling;
  if (cooling) {
    // All three looks get the grey bitmap, so hovering or pressing does not bring the active look
    // back.
    for (int look = 0; look < 3; ++look) swap_->SetBitmapName(kArt + "btn_change2_disable.bmp", look);
  } else {
    swap_->SetBitmapName(kArt + "btn_change2_normal.bmp", 0);
    swap_->SetBitmapName(kArt + "btn_change2_over.bmp", 1);
    swap_->SetBitmapName(kArt + "btn_change2_press.bmp", 2);
  }
  swap_->captionColour = cooling ? kCoolingColour : kCaptionColour;
}

void UISwapEquipmentWnd::DrawRecord(int slot, const ITEM_INSTANCE& item, bool worn) {
  const Place place = PlaceOf(slot);
  if (worn) {
    // What the swap leaves on shows its icon greyed (and no count).
    ITEM_INSTANCE icon = item;
    icon.count = 0;
    DrawItemIconCount(1, place.iconX, place.iconY, icon, item.identified != 0, false);
  } else {
    DrawItemIcon(place.iconX, place.iconY, item, item.identified != 0);
  }
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  const int32_t colour = data_.ItemNameColour(item);
  // A negative colour means none was given and falls back to black; cast directly it would become
  // a huge unsigned value.
  const uint32_t nameColour = colour < 0 ? 0u : uint32_t(colour);
  DrawText(place.nameX, place.nameY, MakeEllipsisString(name, kNameWidth), -1, 0, 12, nameColour, false, false);
  if (item.grade > 0)
    DrawBitmap(place.iconX, place.iconY + 12,
               ui_art::Bitmap(*this, kUi + "grade_enchant\\grade_icon" + std::to_string(item.grade) + ".bmp"), true);
}

void UISwapEquipmentWnd::DrawSlots(ui::SwapFigureViews& views) {
  const bool costume = mode_ == kCostumeSet;
  // Only these four slots change the figure; ids of the other slots are ignored. A slot that is
  // skipped in the loop leaves its view at 0.
  auto view = [&views](int slot, int32_t id) {
    if (slot == 0) views.lower = id;
    if (slot == 2) views.robe = id;
    if (slot == 8) views.upper = id;
    if (slot == 9) views.middle = id;
  };
  for (int slot = 0; slot < kSlotCount; ++slot) {
    const ITEM_INSTANCE set = data_.SwapSetItem(costume, slot);
    if (set.index != 0) {
      // A set record with another count leaves the slot blank: the worn item is not shown in its
      // place.
      if (set.count != 1) continue;
      view(slot, set.lookId);
      DrawRecord(slot, set, false);
      continue;
    }
    const ITEM_INSTANCE worn = data_.SlotItem(false, costume, slot);
    if (worn.index == 0 || worn.count != 1) continue;
    // A worn item stays on only where no slot it occupies takes a set item.
    const EquipSlotSet occupied = GetEquipSlotsForLocation(worn.wearState);
    // One item can fill up to three slots. If a worn item covers 8 and 9 and the set fills only 9,
    // slot 8 is left blank too, since the swap would take the whole item off.
    bool replaced = false;
    for (int s : {occupied.first, occupied.second, occupied.third})
      if (s >= 0 && s < kSlotCount && data_.SwapSetItem(costume, s).index != 0) replaced = true;
    if (replaced) continue;
    view(slot, worn.lookId);
    DrawRecord(slot, worn, true);
  }
}

void UISwapEquipmentWnd::OnDraw() {
  UpdateSwapButton();
  FillRect(0, 0, width_, height_, 0xFFFFFF);
  DrawBitmap(0, 0,
             ui_art::Bitmap(*this, kArt + (mode_ == kCostumeSet ? "equipwin_special_change.bmp" : "equipwin_bg2_change.bmp")),
             false);
  const std::string title = MsgText(3110);
  DrawTextCentered(140, 4, title, static_cast<int>(title.size()), 0, 12, kTitleColour, false);
  ui::SwapFigureViews views;
  // Has to come before DrawFigure, because it fills the views as it draws the icons.
  DrawSlots(views);
  // At 280 by 179 the feet stand at (141, 126).
  facts_.DrawFigure(*this, views, width_ / 2 + 1, height_ - 53, created_);
  // The swap set's ammunition shows on both panels (the set has one).
  const ITEM_INSTANCE ammo = data_.SwapSetItem(false, swapset::kAmmoSlot);
  if (ammo.index != 0) {
    // At width 280 the icon starts at x 116, within the rectangle that SlotAt answers as
    // ammunition.
    DrawItemIcon(width_ / 2 - 24, 27, ammo, ammo.identified != 0);
    std::string name;
    ammo.GetDisplayName(ItemKinds(), name);
    DrawText(width_ / 2 - 24, 51, name, -1, 0, 12, 0, false, false);
  }
}

void UISwapEquipmentWnd::OnLBtnDown(int x, int y) {
  // The panel itself does not move: a press only picks up a set's item.
  const int slot = swapset::SlotAt(x, y, width_, height_);
  const ITEM_INSTANCE item = SlotItem(slot);
  if (item.index == 0 || item.count <= 0) return;
  // The drag starts whether or not Shift is held. Ammunition passes its slot number directly;
  // other items derive theirs from the locations in wearState.
  data_.BeginDrag(mode_ == kCostumeSet ? kDragCostumeSet : kDragNormalSet, item,
                  slot == swapset::kAmmoSlot ? swapset::kAmmoSlot : PrimarySlot(item.wearState));
  // Shift puts a link to the item into the line being typed.
  const ui::WindowContext* context = Context();
  if (UIWindowMgr* manager = Manager(); manager && context && context->keyboard.IsKeyDown(kShiftKey) &&
                                        (item.identified & 1) != 0)
    item_links::InsertIntoFocusedLine(*manager, item);
}

void UISwapEquipmentWnd::OnLBtnDblClk(int x, int y) {
  const ITEM_INSTANCE item = SlotItem(swapset::SlotAt(x, y, width_, height_));
  const ui::WindowContext* context = Context();
  if (item.index == 0 || item.count <= 0 || !context) return;
  // With Control the item is equipped at once, otherwise it leaves the set. The equip message
  // carries the address of a local copy, which is valid only until this method returns.
  if (context->keyboard.IsKeyDown(kControlKey))
    context->mode.SendModeMsg(GameModeMsg::EquipFromSwapSet, reinterpret_cast<intptr_t>(&item));
  else
    context->mode.SendModeMsg(GameModeMsg::RemoveSwapItem, PrimarySlot(item.wearState), mode_ == kCostumeSet ? 1 : 0);
}

void UISwapEquipmentWnd::OnRBtnDown(int x, int y) {
  const ITEM_INSTANCE item = SlotItem(swapset::SlotAt(x, y, width_, height_));
  if (item.index != 0) ShowItemDescription(*this, item);
}

void UISwapEquipmentWnd::OnMouseHover(int x, int y) {
  const ITEM_INSTANCE item = SlotItem(swapset::SlotAt(x, y, width_, height_));
  const ui::WindowContext* context = Context();
  if (item.index == 0 || !context) return;
  std::string name;
  item.GetDisplayName(ItemKinds(), name);
  const std::string options = std::to_string(item.optionCount), count = std::to_string(item.count);
  std::string text = name;
  // The values must stand in the order of the message's placeholders, since FillMessage matches
  // them by position and not by kind.
  if (item.count > 1 && item.optionCount > 0)
    text = FillMessage(MsgText(2551), {name, options, count});
  else if (item.count > 1)
    text = FillMessage(MsgText(183), {name, count});
  else if (item.optionCount > 0)
    text = FillMessage(MsgText(2600), {name, options});
  // The balloon starts at a fixed x for the right column, the middle or the left column, not at
  // the pointer.
  const int px = x >= 170 ? 175 : x >= 106 ? width_ / 2 - 20 : 6;
  // Snaps to the top of the hovered row and goes 19 pixels above it: y 80 lies 6 into the row
  // starting at 74, so the balloon is at 55.
  const int py = y - (y - swapset::kRowTop) % swapset::kRowHeight - 19;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + px, ay + py, data_.ItemNameColour(item), false, true);
}

void UISwapEquipmentWnd::OnDropObject(int x, int y, intptr_t object) {
  UIWindowMgr* manager = Manager();
  // While the exchange window is open the base class takes the drop, and neither a swap request
  // nor ClearHeldObject is sent from here.
  if (manager && manager->GetWindow(WindowId::Exchange)) return UIWindow::OnDropObject(x, y, object);
  const ui::WindowContext* context = Context();
  int32_t kind = 0, index = 0, slot = -1;
  ITEM_INSTANCE item;
  // If nothing can be read, kind stays 0 and the record empty, so DropFor asks for nothing.
  if (data_.ReadHeld(object, &kind, &index, &slot)) {
    if (kind == swapset::kFromInventory) {
      item = data_.InventoryItem(index);
    } else if (kind == swapset::kFromEquipment || kind == swapset::kFromCostume) {
      item = data_.SlotItem(false, kind == swapset::kFromCostume, slot);
    }
  }
  const swapset::DropRequest request = swapset::DropFor(kind, item, index);
  if (context) {
    if (request.kind == swapset::DropRequest::kAddToSet)
      context->mode.SendModeMsg(GameModeMsg::AddSwapItem, request.index, request.location);
    else if (request.kind == swapset::DropRequest::kSwapOne)
      context->mode.SendModeMsg(GameModeMsg::EquipFromSwapSet, reinterpret_cast<intptr_t>(&item));
    // Sent after the request and for every outcome, so a drop that asks for nothing still ends the
    // drag.
    context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
  }
}

intptr_t UISwapEquipmentWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  (void)sender, (void)a2, (void)a3, (void)a4;
  const ui::WindowContext* context = Context();
  if (message == WindowMsg::Command && a1 == kSwapButton && context) {
    // The refusal is itself the message number to print; only 0 lets the swap request go out.
    if (const int refusal = facts_.SwapRefusal())
      context->chat.PrintChatLine(MsgText(refusal), kRefusalColour);
    else
      context->mode.SendModeMsg(GameModeMsg::WearSwapSet);
  } else if (message == WindowMsg::Command && a1 == kCancelButton) {
    // The panel stays closed for the next equipment window too; the
    // equipment window hides it on its own swap command.
    data_.SetSwapPanelFlag(0);
    if (parent_) parent_->SendMsg(this, WindowMsg::Command, kSwapButton);
  } else if (message == WindowMsg::Refresh) {
    InvalidateAll();
  }
  // Every message is answered with 1, including those not handled here.
  return 1;
}
