/*
 * Shows how attack and defence would change if a given item replaced the worn one. A CompareItem
 * message sums the worn items, stores the new item's values and location, and has Recompute find
 * the item to be replaced and work out the results that OnDraw paints. Refresh repeats the sums
 * with the stored comparison, so a change of equipment is picked up without naming the item again.
 */
#include "ui/status/UIItemParamChangeDisplayWnd.h"

#include "ui/manager/WindowLayouts.h"

namespace {
// With red in the low byte, a rise is drawn in red and a fall in blue.
constexpr uint32_t kBlack = 0, kUp = 0x0000FF, kSame = 0x505050, kDown = 0xFF0000;
}

void UIItemParamChangeDisplayWnd::OnCreate(int width, int height) {
  (void)width;
  (void)height;
  // Nothing is compared yet, so the compared location is 0, no worn item matches it, and the
  // values before and after come out equal.
  SendMsg(this, WindowMsg::Refresh);
}

// Adds up the worn items, counting each location once. An item with location 34 that is listed
// twice is added the first time; the second time 34 & 34 is not zero, so it is skipped.
void UIItemParamChangeDisplayWnd::SumWornValues() {
  attackNow_ = defenceNow_ = 0;
  uint32_t counted = 0;
  for (const ui::WornItem& worn : data_.WornItems()) {
    const ui::ItemParams item = data_.ItemDescription(worn.itemId);
    if ((item.location & counted) == 0 && item.twoValues) {
      attackNow_ += item.attack;
      defenceNow_ += item.defence;
    }
    // Marked even for an item without the two values, so a later entry at the same location is not
    // counted either.
    counted |= item.location;
  }
}

// Looks at where an item is actually worn, not at the location in its description. The first match
// ends the search; if it lacks the two values, or nothing matches, the replaced values stay 0.
void UIItemParamChangeDisplayWnd::FindWornItem() {
  replaced_[0] = replaced_[1] = 0;
  for (const ui::WornItem& worn : data_.WornItems()) {
    if ((worn.equipLocation & comparedLocation_) == 0) continue;
    const ui::ItemParams item = data_.ItemDescription(worn.itemId);
    if (item.twoValues) replaced_[0] = item.attack, replaced_[1] = item.defence;
    return;
  }
}

void UIItemParamChangeDisplayWnd::Recompute() {
  FindWornItem();
  // The sums must be current before this runs. With 100 now, 30 from the replaced item and 45 from
  // the compared one, the result is 45 + 100 - 30 = 115.
  attackAfter_ = compared_[0] + attackNow_ - replaced_[0];
  defenceAfter_ = compared_[1] + defenceNow_ - replaced_[1];
  Invalidate();
}

void UIItemParamChangeDisplayWnd::DrawArrow(int x0, int32_t now, int32_t after) {
  if (after > now) {
    FillTriangle(x0 + 4, 11, x0, 19, x0 + 8, 19, kUp);
  } else if (after == now) {
    // Two triangles sharing a diagonal make a flat bar, 8 wide and 4 high, for an unchanged value.
    FillTriangle(x0, 13, x0 + 8, 13, x0, 17, kSame);
    FillTriangle(x0 + 8, 13, x0 + 8, 17, x0, 17, kSame);
  } else {
    FillTriangle(x0, 11, x0 + 8, 11, x0 + 4, 19, kDown);
  }
}

void UIItemParamChangeDisplayWnd::OnDraw() {
  DrawSysBox(0, 0, width_, height_);
  DrawText(20, 10, MsgText(269), -1, 0, 12, kBlack, false, false);
  DrawText(70, 10, std::to_string(attackNow_), -1, 0, 12, kBlack, false, false);
  DrawArrow(90, attackNow_, attackAfter_);
  DrawText(110, 10, std::to_string(attackAfter_), -1, 0, 12, kBlack, false, false);
  DrawText(152, 10, MsgText(270), -1, 0, 12, kBlack, false, false);
  DrawText(202, 10, std::to_string(defenceNow_), -1, 0, 12, kBlack, false, false);
  DrawArrow(222, defenceNow_, defenceAfter_);
  DrawText(242, 10, std::to_string(defenceAfter_), -1, 0, 12, kBlack, false, false);
}

void UIItemParamChangeDisplayWnd::StoreLayout() {
  if (!record_) return;
  record_->Set("X", x_);
  record_->Set("Y", y_);
  record_->Set("W", width_);
  record_->Set("H", height_);
}

intptr_t UIItemParamChangeDisplayWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2,
                                                intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::Layout:
      // Kept for StoreLayout, so the record must outlive its use here; null turns storing off.
      // Only the position is taken back from it.
      record_ = reinterpret_cast<LayoutRecord*>(a1);
      if (record_) {
        record_->Validate();
        Move(record_->Get("X"), record_->Get("Y"));
      }
      return 0;
    case WindowMsg::CompareItem: {
      SumWornValues();
      const char* id = reinterpret_cast<const char*>(a1);
      // The second value (a flag of the sender) changes nothing here.
      itemId_ = id ? id : "";
      const ui::ItemParams item = data_.ItemDescription(itemId_);
      if (item.twoValues) compared_[0] = item.attack, compared_[1] = item.defence;
      comparedLocation_ = item.location;
      Recompute();
      return 0;
    }
    case WindowMsg::Refresh:
      SumWornValues();
      Recompute();
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}
