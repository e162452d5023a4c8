/*
 * Two single-slot controls share one path: a drop arrives as an opaque object value, the shared
 * facts interface turns it into a drag record, and an acceptable record replaces what the slot
 * holds. Either way the drop ends by telling the game mode to let go of the held object. Painting,
 * tips and right clicks read that stored item or skill afterwards and look up art, names and costs
 * afresh, so nothing drawn is cached here. The item slot reads the inventory through the window
 * context, while the skill slot depends on the facts for its records. Registration hands the same
 * facts pointer to each slot the factory makes.
 */
#include "ui/controls/UISlotControls.h"

#include <cstdio>
#include <initializer_list>
#include <string_view>
#include <variant>

#include "state/ClientState.h"
#include "state/SpritePaths.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "ui/manager/WindowId.h"

namespace {

const std::string kUi = "유저인터페이스\\";
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;
constexpr int kCountFontSize = 11;

// Fills a message-table format with values in order: %s takes a text, %d a
// number, %% is a percent sign. A format whose conversions do not match the
// values (in kind, in number, or any other conversion) comes back as it stands.
using SlotArg = std::variant<int64_t, std::string_view>;
// The text values are only viewed, so they must live until the call returns. For example "%s: %d"
// with "Potion" and 5 gives "Potion: 5", while the same format with "Potion" alone is returned
// unchanged.
std::string FillFormat(std::string_view format, std::initializer_list<SlotArg> args) {
  std::string out;
  auto next = args.begin();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    // A percent sign at the very end has no conversion letter after it, and reading one would run
    // past the format.
    if (i + 1 >= format.size()) return std::string(format);
    const char kind = format[++i];
    if (kind == '%') {
      out += '%';
      continue;
    }
    if (next == args.end()) return std::string(format);
    if (kind == 's' && std::holds_alternative<std::string_view>(*next)) {
      out += std::get<std::string_view>(*next);
    } else if (kind == 'd' && std::holds_alternative<int64_t>(*next)) {
      out += std::to_string(std::get<int64_t>(*next));
    } else {
      return std::string(format);
    }
    ++next;
  }
  // Values left over count as a mismatch too, so a half-filled text is not shown.
  return next == args.end() ? out : std::string(format);
}

// The owner window whole, or the control alone without one.
void RedrawWhole(UIWindow& control) {
  UIWindow* root = control.GetRootWindow();
  if (root && root != &control) root->InvalidateAll();
  else control.Invalidate();
}

// Both drop handlers call this last, outside their acceptance test, so a refused drop also
// releases the held object.
void EndDrag(const UIWindow& control) {
  if (const ui::WindowContext* c = control.Context()) c->mode.SendModeMsg(GameModeMsg::ClearHeldObject, 0, 0, 0, 0);
}

// White at the four neighbours, then black on top: a number readable on any icon.
void DrawOutlinedNumber(UIWindow& w, int x, int y, const std::string& text, std::initializer_list<std::pair<int, int>> white,
                        std::pair<int, int> black) {
  // The black copy must come last, because the white copies overlap its strokes.
  for (const auto& [dx, dy] : white) w.DrawText(x + dx, y + dy, text, 0, 0, kCountFontSize, kWhite, false, false);
  w.DrawText(x + black.first, y + black.second, text, 0, 0, kCountFontSize, kBlack, false, false);
}

}  // namespace

namespace ui {

// The three groups split types 0 to 19 without overlap. Type 18 passes filters -1, 18 and 21 but
// fails 22 and 23. The values 21 to 23 are taken by the groups, so they cannot select a single
// type of that number.
bool ItemTypePasses(int32_t filter, int32_t type) {
  auto in = [type](std::initializer_list<int32_t> types) {
    for (int32_t t : types)
      if (t == type) return true;
    return false;
  };
  switch (filter) {
    case -1: return true;
    case 21: return in({0, 1, 2, 18});
    case 22: return in({4, 5, 8, 9, 11, 12, 13, 14, 15});
    case 23: return in({3, 6, 7, 10, 16, 17, 19});
    default: return type == filter;
  }
}

}  // namespace ui

// ---- UIBasicItemCtrl ----

void UIBasicItemCtrl::Create(int32_t acceptedSource) {
  // The source starts at 0, and a drop from source 0 is refused, so a slot made through the base
  // Create takes no drops.
  acceptedSource_ = acceptedSource;
  UIWindow::Create(36, 32);
}

void UIBasicItemCtrl::RedrawOwner() { RedrawWhole(*this); }

void UIBasicItemCtrl::OnDropObject(int, int, intptr_t object) {
  ui::DragRecord drag;
  const ui::WindowContext* c = Context();
  // The record is read only after ReadDragRecord has succeeded; the tests after it rely on that
  // order.
  if (c && facts_ && facts_->ReadDragRecord(object, &drag) && drag.source != 0 && !drag.skill &&
      drag.source == acceptedSource_) {
    // Only an inventory entry that passes the filters takes the slot; any
    // other drop leaves what the slot held.
    const ITEM_INSTANCE dropped = c->state.Items().inventory.Get(drag.id);
    // One shared bit is enough for the location: mask 0x22 accepts location 0x02 and refuses 0x10.
    // The value -1 is tested apart, so that an item with no location bits passes as well.
    const bool fits = ui::ItemTypePasses(typeFilter, dropped.type) &&
                      (locationMask == -1 || (dropped.location & locationMask) != 0);
    if (fits && dropped.index != 0) {
      item_.Assign(dropped);
      RedrawOwner();
    }
  }
  EndDrag(*this);
}

void UIBasicItemCtrl::SetItemById(int32_t itemId, bool identified) {
  if (const ui::WindowContext* c = Context()) item_.Assign(c->state.Items().inventory.FindById(itemId, false));
  else item_.Assign(ITEM_INSTANCE());
  // This has to follow Assign, which would otherwise bring in the inventory entry's own flag. The
  // caller's value wins.
  item_.identified = identified ? 1 : 0;
  // Index 0 marks an item that is not in the inventory. Keeping its id lets the slot still show
  // the icon and name, with the no_item background and without a count.
  if (item_.index == 0) item_.SetItemId(itemId);
  Invalidate();
}

// Unlike SetItemById there is no id to fall back on, so the slot holds just what the inventory
// returns for the index.
void UIBasicItemCtrl::SetItemByIndex(int32_t index, bool identified) {
  if (const ui::WindowContext* c = Context()) item_.Assign(c->state.Items().inventory.Get(index));
  else item_.Assign(ITEM_INSTANCE());
  item_.identified = identified ? 1 : 0;
  Invalidate();
}

void UIBasicItemCtrl::DrawBackground(int x, int y) {
  const bool missing = item_.GetItemId() > 0 && item_.index == 0;
  const std::string name = missing ? kUi + "ExMacro\\no_item.bmp" : kUi + "basic_interface\\itemwin_mid.bmp";
  if (const CBitmapRes* b = ui_art::Bitmap(*this, name)) DrawBitmap(x, y, b, false);
}

void UIBasicItemCtrl::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBackground(0, 0);
  DrawItem(4, 0, false);
}

// An icon that cannot be found does not stop the count from being drawn. The small form puts a
// plain black count at the lower right; the normal form outlines it.
void UIBasicItemCtrl::DrawItem(int x, int y, bool small) {
  const ui::WindowContext* c = Context();
  if (!c || item_.GetItemId() <= 0) return;
  std::string path;
  c->state.GetItemBmpPath(std::to_string(item_.GetItemId()), path, item_.identified != 0);
  if (const CBitmapRes* icon = path.empty() ? nullptr : ui_art::Bitmap(*this, path)) DrawBitmap(x, y, icon, true);
  if (item_.index == 0 || item_.count == 0) return;
  const std::string count = std::to_string(item_.count);
  if (small) {
    DrawText(x + 16, y + 20, count, 0, 0, kCountFontSize, kBlack, false, false);
    return;
  }
  // Counts of up to three digits start further right, and longer ones need the whole width. From
  // OnDraw, where x is 4, the black text of 25 starts at 18 and that of 1000 at 4.
  if (item_.count < 1000) x += 14;
  DrawOutlinedNumber(*this, x, y, count, {{1, 15}, {-1, 15}, {0, 16}, {0, 14}}, {0, 15});
}

void UIBasicItemCtrl::OnLBtnDblClk(int, int) {
  item_.Assign(ITEM_INSTANCE());
  RedrawOwner();
}

void UIBasicItemCtrl::OnMouseHover(int, int) {
  std::string text;
  if (item_.GetItemId() > 0) {
    item_.GetDisplayName(ItemKinds(), text);
    // An item known only by its id keeps the bare name, as it has no count to report. The format
    // arguments view the old text while FillFormat builds a separate string, so assigning the
    // result back to it is sound.
    if (item_.index != 0)
      text = item_.optionCount != 0 ? FillFormat(MsgText(2551), {text, int64_t(item_.optionCount), int64_t(item_.count)})
                                    : FillFormat(MsgText(183), {text, int64_t(item_.count)});
  } else {
    text = emptyTip;
  }
  ui_art::ShowTip(*this, text, 0, 0);
}

void UIBasicItemCtrl::OnRBtnDown(int, int) {
  if (item_.GetItemId() <= 0) return;
  ShowItemDescription(*this, item_);
}

// ---- UIBasicSkillCtrl ----

bool UIBasicSkillCtrl::Record(ui::SlotSkillRecord* out) const {
  // The id -1 means an empty slot. Callers may use the record only when this returns true.
  return skillId_ != -1 && facts_ && facts_->SkillRecord(skillId_, out);
}

void UIBasicSkillCtrl::OnDropObject(int, int, intptr_t object) {
  ui::DragRecord drag;
  ui::SlotSkillRecord record;
  // The skill slot compares no accepted source: a skill from whichever non-zero source will do,
  // provided its id has a valid record.
  if (facts_ && facts_->ReadDragRecord(object, &drag) && drag.source != 0 && drag.skill &&
      facts_->SkillRecord(drag.id, &record)) {
    skillId_ = drag.id;
    useLevel_ = drag.skillLevel;
    RedrawWhole(*this);
  }
  EndDrag(*this);
}

void UIBasicSkillCtrl::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  ui::SlotSkillRecord record;
  if (!Record(&record)) {
    if (const CBitmapRes* b = ui_art::Bitmap(*this, kUi + "basic_interface\\no_skill.bmp")) DrawBitmap(0, 0, b, true);
    return;
  }
  // A use level of 0 or less means that none was chosen, and the skill's own level is shown.
  const int level = useLevel_ > 0 ? useLevel_ : record.level;
  std::string path;
  GetItemBmpPathByName(record.resourceName, path);
  if (const CBitmapRes* icon = ui_art::Bitmap(*this, path)) DrawBitmap(0, 0, icon, true);
  if (level == 0) return;
  const std::string text = std::to_string(level);
  // Aligns the number to the right edge with room for its outline. On a control 24 wide, a text 6
  // wide gives x = 18: the black copy starts at 17, the white ones at 16 to 18.
  const int x = width_ - GetTextWidth(text, 0, 0, kCountFontSize, false, false);
  DrawOutlinedNumber(*this, x, 0, text, {{0, 15}, {-2, 15}, {-1, 16}, {-1, 14}}, {-1, 15});
}

void UIBasicSkillCtrl::OnLBtnDblClk(int, int) {
  skillId_ = -1;
  RedrawWhole(*this);
}

void UIBasicSkillCtrl::OnMouseHover(int, int) {
  ui::SlotSkillRecord record;
  if (!Record(&record)) return;
  // For these two skills the tip gives the SP cost as a percentage.
  const bool percent = skillId_ == 2039 || skillId_ == 2464;
  const int level = useLevel_ > 0 ? useLevel_ : record.level;
  char text[256];
  if (record.apCost != 0)
    std::snprintf(text, sizeof text, percent ? "%s Use Lv %d (Sp : %d%%, Ap : %d)" : "%s Use Lv %d (Sp : %d, Ap : %d)",
                  record.name.c_str(), level, record.spCost, record.apCost);
  else
    std::snprintf(text, sizeof text, percent ? "%s Use Lv %d (Sp : %d%%)" : "%s Use Lv %d (Sp : %d)",
                  record.name.c_str(), level, record.spCost);
  ui_art::ShowTip(*this, text, 0, 0);
}

void UIBasicSkillCtrl::OnRBtnDown(int x, int y) {
  if (skillId_ == -1) return;
  UIWindowMgr* m = Manager();
  UIWindow* about = m ? m->MakeWindow(WindowId::SkillDescribe) : nullptr;
  if (!about) return;
  about->SendMsg(this, WindowMsg::DescribeSkill, skillId_);
  // The click is relative to the slot, so the slot's absolute position is added. A click at (5, 6)
  // in a slot at (100, 200) puts the window at (129, 206).
  int sx = 0, sy = 0;
  GetAbsolutePos(&sx, &sy);
  about->Move(sx + x + 24, sy + y);
}

void RegisterSlotControls(WindowRegistry& registry, ui::SlotControlFacts* facts) {
  // The factories capture the pointer, and each control keeps it, so the facts must outlive the
  // registry's use of them and the controls made.
  registry.RegisterClass("UIBasicItemCtrl", [facts](int) -> UIWindow* { return new UIBasicItemCtrl(facts); });
  registry.RegisterClass("UIBasicSkillCtrl", [facts](int) -> UIWindow* { return new UIBasicSkillCtrl(facts); });
}
