/*
 * Shows the learned or upgradable skills of one of two companion kinds, picked by kind_, as a
 * scrolling list with use, raise and use-level buttons. Rebuild copies the entries out of the
 * shared skill data into skills_, then settles the scroll range and last the row buttons, since
 * each step relies on the one before. Drawing, clicks and buttons turn a visible row into an entry
 * through firstRow_ and SkillAt. Input mostly becomes messages the window sends to itself, so
 * HandleMsg is where commands, scrolling, resizing and the stored layout are carried out.
 */
#include "ui/skills/UISkillListWnd.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/CornerGrip.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/MenuPlacement.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

using state::SkillEntry;

namespace {

// Row buttons that don't apply are moved to this x, left of the window, instead of being hidden or
// deleted.
constexpr int kParked = -200;
constexpr int kRowHeight = 32;

using ui_art::Ui;
using ui_art::Basic;

// The button starts parked, so it stays out of sight until the caller or UpdateRowButtons gives it
// a place.
UIBitmapButton* ArtButton(UIFrameWnd& frame, int id, const std::string& normal, const std::string& over,
                          const std::string& pressed) {
  UIBitmapButton* button = AddLookButton(frame, id, {normal, over, pressed});
  button->Move(kParked, kParked);
  return button;
}

// Tells whether an id lies in the ranges of the owner's kind; an owner other than Homunculus gets
// the two upper ranges. It gates each write of a use level in this window.
bool IsCompanionId(state::SkillOwner owner, int32_t id) {
  if (owner == state::SkillOwner::Homunculus) return id >= 8000 && id <= 8060;
  return (id >= 8200 && id <= 8241) || (id >= 8400 && id <= 8457);
}

}  // namespace

// Cuts a wanted height down to 120 plus whole rows of 32, within 120 to 280: 200 gives 120 + 32 *
// 2 = 184. At 280 the list has (280 - 38) / 32 = 7 rows, which is the number of row buttons
// UpdateRowButtons handles.
int CompanionListHeight(int wanted) {
  if (wanted < 120) return 120;
  return std::min(280, 120 + kRowHeight * ((wanted - 120) / kRowHeight));
}

int UISkillListWnd::OwnId() const { return kind_ == 0 ? WindowId::HomunculusSkillList : WindowId::MercenarySkillList; }

// A mode other than 0 counts as 1. The list is rebuilt at once because owner, skills and points
// all follow from kind_.
void UISkillListWnd::SetModeField(int32_t mode) {
  kind_ = mode == 0 ? 0 : 1;
  Rebuild();
}

void UISkillListWnd::OnCreate(int width, int height) {
  grip_ = AddCornerGrip(*this, width, height, 3);
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(width - 15, 14, 1, height - 38);
  AddChild(scroll_);
  use_ = ArtButton(*this, kUse, Ui("btn_use.bmp"), Ui("btn_use_a.bmp"), Ui("btn_use_b.bmp"));
  use_->Move(width - 107, height - 24);
  close_ = ArtButton(*this, kClose, Ui("btn_close.bmp"), Ui("btn_close_a.bmp"), Ui("btn_close_b.bmp"));
  close_->Move(width - 61, height - 24);
  // Must be set before the Rebuild below, which uses it for the scroll range and the row buttons.
  rows_ = (height - 38) / kRowHeight;
  MakeBaseButton();
  MakeCloseButton("Alt+S");
  // A button's id is its base plus the visible row, not the skill's index; HandleMsg adds
  // firstRow_ to find the skill.
  for (size_t k = 0; k < raise_.size(); ++k) {
    raise_[k] = ArtButton(*this, kRaise + int(k), Basic("skill_up_a.bmp"), Basic("skill_up_b.bmp"), Basic("skill_up_c.bmp"));
    lower_[k] = ArtButton(*this, kLower + int(k), Basic("arw_left.bmp"), Basic("arw_left.bmp"), Basic("arw_left.bmp"));
    higher_[k] = ArtButton(*this, kHigher + int(k), Basic("arw_right.bmp"), Basic("arw_right.bmp"), Basic("arw_right.bmp"));
  }
  Rebuild();
}

// Puts out the title highlight once it is older than kHighlightMs. It runs ahead of hover and
// message handling, so those see the current state.
void UISkillListWnd::AgeHighlight() {
  ui::SkillTreeData::Highlight& h = data_.highlight;
  const uint32_t now = NowMs();
  // A clock reading before the start also ends the highlight; the unsigned subtraction would
  // otherwise wrap to a huge age.
  if (h.on && (now < h.since || now - h.since > kHighlightMs)) {
    h.on = false;
    Invalidate();
  }
}

void UISkillListWnd::Rebuild() {
  const state::SkillOwner owner = Owner();
  skills_.clear();
  for (const SkillEntry& s : data_.CompanionSkills(owner)) {
    // An entry at level 0 is listed only while it can be upgraded.
    if (!s.Valid() || !(s.upgradable || s.level > 0)) continue;
    skills_.push_back(s);
    if (s.level > 0 && IsCompanionId(owner, s.skillId) && data_.IsLevelUseSkill(s.skillId)) {
      const int32_t chosen = data_.CompanionUseLevel(owner, s.skillId);
      // A use level outside 1 to the learned level is reset to the learned one: with level 5, a
      // stored 0 or 7 becomes 5.
      if (chosen < 1 || chosen > s.level) data_.SetCompanionUseLevel(owner, s.skillId, s.level);
    }
  }
  ui::SkillTreeData::Highlight& h = data_.highlight;
  // A changed number of listed skills lights the title, except the first time, when everSet is
  // still false. A skill that merely gains a level leaves the count, and so the highlight, alone.
  if (skills_.size() != h.listedLast) {
    h.listedLast = skills_.size();
    if (h.everSet) h.on = true;
    h.everSet = true;
    h.since = NowMs();
  }
  // The selection is a position, not a skill id, so after a rebuild it may rest on another skill;
  // it is dropped only when it lies past the end.
  if (selected_ >= int(skills_.size())) selected_ = -1;
  Invalidate();
  UpdateScroll();
  UpdateRowButtons();
}

// Returns null for a position outside the list, which lets callers pass -1 or an empty row
// unchecked. The pointer goes into skills_ and is dead after the next Rebuild.
const SkillEntry* UISkillListWnd::SkillAt(int position) const {
  return position >= 0 && size_t(position) < skills_.size() ? &skills_[size_t(position)] : nullptr;
}

// Brings firstRow_ back into range, so callers may change it freely and then call this. Ten skills
// in five rows allow first rows 0 to 5; a list that fits goes back to 0.
void UISkillListWnd::UpdateScroll() {
  const int total = int(skills_.size());
  scrollable_ = total > rows_;
  if (scrollable_) {
    firstRow_ = std::clamp(firstRow_, 0, total - rows_);
    if (scroll_) {
      scroll_->SetRange(total - rows_, rows_, total);
      scroll_->SetPos(firstRow_);
    }
  } else {
    firstRow_ = 0;
    if (scroll_) scroll_->SetRange(0, rows_, total);
  }
}

// Places the buttons for the rows now in view and parks the rest. It has to run after each change
// of firstRow_, rows_, the skills or the points, or a button would stand beside the wrong skill.
void UISkillListWnd::UpdateRowButtons() {
  const int32_t points = data_.CompanionSkillPoints(Owner());
  for (int i = 0; i < 7; ++i) {
    const int y = 34 + kRowHeight * i;
    const SkillEntry* s = i < rows_ ? SkillAt(firstRow_ + i) : nullptr;
    if (raise_[size_t(i)]) {
      // The raise button needs both a free point and an upgradable skill; the arrows below need a
      // learned skill whose use level can be chosen.
      if (s && points > 0 && s->upgradable) raise_[size_t(i)]->Move(78, y - 13);
      else raise_[size_t(i)]->Move(kParked, y - 17);
    }
    const bool arrows = s && s->level > 0 && data_.IsLevelUseSkill(s->skillId);
    if (lower_[size_t(i)]) lower_[size_t(i)]->Move(arrows ? 112 : kParked, y);
    if (higher_[size_t(i)]) higher_[size_t(i)]->Move(arrows ? 192 : kParked, y);
  }
}

void UISkillListWnd::ResizeTo(int width, int height) {
  // 280 and whole cells of 32 from it, the difference cut towards 280.
  width = std::clamp(width, 232, 320);
  // Division rounds towards zero, so the clamped range gives just three widths: 232 becomes 248,
  // 260 becomes 280 and 320 becomes 312.
  width = 280 + (width - 280) / kRowHeight * kRowHeight;
  height = CompanionListHeight(height);
  if (width != width_ || height != height_) {
    Resize(width, height);
    rows_ = (height - 38) / kRowHeight;
    if (grip_) grip_->Move(width - 15, height - 15);
    if (use_) use_->Move(width - 107, height - 24);
    if (close_) close_->Move(width - 61, height - 24);
    if (scroll_) {
      scroll_->Move(width - 15, 14);
      scroll_->Resize(scroll_->GetWidth(), height - 38);
    }
    // The new rows_ can leave firstRow_ too far down, so the scroll is settled before the buttons
    // are placed.
    UpdateScroll();
    UpdateRowButtons();
  }
  // The snapped windows see the size the drag left, changed or not.
  if (UIWindowMgr* m = Manager()) m->GetWindowSnapInfo(this);
}

void UISkillListWnd::StoreLayout() {
  // The record arrives with the Layout message; until then there is nowhere to store the place.
  if (!layout_) return;
  layout_->SetRect(x_, y_, width_, height_);
}

// Gives a list position, or -1 left of the icons, in the title or below the last row. It doesn't
// check the list's length; SkillAt does that. With firstRow_ 3, y 85 is row (85 - 17) / 32 = 2 and
// so position 5.
int UISkillListWnd::IndexAtPoint(int x, int y) const {
  if (x < 40 || y < 17) return -1;
  const int row = (y - 17) / kRowHeight;
  if (row >= rows_) return -1;
  return firstRow_ + row;
}

void UISkillListWnd::OnLBtnDown(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  const int index = IndexAtPoint(x, y);
  if (index != selected_) {
    selected_ = index;
    Invalidate();
  }
  const SkillEntry* s = SkillAt(index);
  // A drag starts only on the icon, and only for a learned skill with a target type other than 0.
  // It carries the chosen use level along.
  if (x >= 40 && x <= 71 && s && s->level > 0 && s->targetType != 0)
    data_.BeginDrag(*s, data_.CompanionUseLevel(Owner(), s->skillId));
}

void UISkillListWnd::OnLBtnDblClk(int x, int y) {
  if (y <= 16) {
    UIFrameWnd::OnLBtnDown(x, y);
    return;
  }
  // Works on selected_, not on the point, so it relies on the press before it having selected the
  // row.
  SendMsg(this, WindowMsg::Command, kUse);
}

void UISkillListWnd::OnRBtnDown(int x, int y) {
  const int index = IndexAtPoint(x, y);
  if (index != selected_) {
    selected_ = index;
    Invalidate();
  }
}

// The menu is for the row that OnRBtnDown selected.
void UISkillListWnd::OnRBtnUp(int, int) { SendMsg(this, WindowMsg::OpenMenu); }

// A name cut short in its row is shown whole in a balloon over the row.
void UISkillListWnd::OnMouseHover(int x, int y) {
  AgeHighlight();
  const int index = IndexAtPoint(x, y);
  const SkillEntry* s = SkillAt(index);
  const ui::WindowContext* context = Context();
  if (!s || !context || x <= 112) return;
  const std::string name = data_.SkillName(s->skillId);
  // The same width limit as in OnDraw, where the name is shortened; the two must change together
  // or balloons would appear for names shown whole.
  if (GetTextWidth(name, 0, 0, 12, false, false) <= width_ - 132) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(name, ax + 104, ay + 17 + kRowHeight * (index - firstRow_), int32_t(0xFFFFFFFF), false,
                                false);
}

void UISkillListWnd::OnWheel(int delta) {
  if (!scrollable_) return;
  // One to three rows, and fewer than are visible where possible, so that a row stays in view:
  // three rows give a step of 2, seven give 3.
  const int step = std::max(1, std::min(rows_ - 1, 3));
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

void UISkillListWnd::Use(const SkillEntry& skill) {
  if (skill.level <= 0) return;
  data_.UseSkill(skill, data_.CompanionUseLevel(Owner(), skill.skillId));
}

void UISkillListWnd::OpenMenu() {
  UIWindowMgr* m = Manager();
  if (!m) return;
  // The old menu goes first, even when no skill is selected, so a right click on an empty row just
  // closes it.
  if (m->GetWindow(WindowId::Menu)) m->DeleteWindow(WindowId::Menu);
  const SkillEntry* s = SkillAt(selected_);
  if (!s) return;
  UIWindow* menu = m->MakeWindow(WindowId::Menu);
  if (!menu) return;
  menu->SendMsg(this, WindowMsg::AddRow, reinterpret_cast<intptr_t>(MsgText(322)));
  // Names this window as the menu's target; the choice is handled under MenuCommand.
  menu->SendMsg(this, WindowMsg::SetTarget, OwnId());
  menu->SendMsg(this, WindowMsg::FitMenu);
  MoveToMousePoint(*m, *menu);
}

intptr_t UISkillListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  AgeHighlight();
  const state::SkillOwner owner = Owner();
  switch (message) {
    case WindowMsg::Command: {
      const int id = int(a1);
      if (id == kUse) {
        const SkillEntry* s = SkillAt(selected_);
        // Skills that are not learned or have an SP cost of 0 are not used from here. The rest go
        // through the UseSkill message, which finds the skill by id.
        if (s && s->level > 0 && s->spCost != 0) SendMsg(this, WindowMsg::UseSkill, s->skillId);
      } else if (id == kClose) {
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(OwnId());
      } else if (id >= kRaise && id < kRaise + 7) {
        if (data_.CompanionSkillPoints(owner) <= 0) return 0;
        const SkillEntry* s = SkillAt(firstRow_ + id - kRaise);
        if (!s) return 0;
        ui::SkillTreeData::Highlight& h = data_.highlight;
        // While the highlight is on, only the skill raised last can be raised again; others wait
        // until AgeHighlight puts it out.
        if (h.on && s->skillId != h.raisedLast) return 0;
        h.raisedLast = s->skillId;
        // Only asks the game mode for the raise; the level shown here changes when the list is
        // rebuilt from the skill data.
        if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::RaiseSkill, s->skillId);
      } else if ((id >= kLower && id < kLower + 7) || (id >= kHigher && id < kHigher + 7)) {
        // Works only while the kLower ids lie below kHigher.
        const bool lower = id < kHigher;
        const SkillEntry* s = SkillAt(firstRow_ + id - (lower ? kLower : kHigher));
        if (!s || !IsCompanionId(owner, s->skillId)) return 0;
        const int32_t present = data_.CompanionUseLevel(owner, s->skillId);
        // Steps by one and stays within 1 and the learned level: at level 5, right from 5 gives 6
        // and is cut back to 5, and left from 1 stays at 1.
        int32_t level = lower ? (present < 2 ? 1 : present - 1) : (present < 0 ? 1 : present + 1);
        level = std::min(level, s->level);
        if (kind_ == 0) data_.SetInstantVar(8, 1);
        data_.SetCompanionUseLevel(owner, s->skillId, level);
        Invalidate();
      }
      return 0;
    }
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      const int before = firstRow_;
      // A page is one row less than the view, so one row carries over.
      firstRow_ += message == WindowMsg::ScrollBy ? int(a1) : message == WindowMsg::ScrollUp ? -(rows_ - 1) : rows_ - 1;
      UpdateScroll();
      UpdateRowButtons();
      Invalidate();
      // Answers how far the list really moved after the clamp. Ten skills in five rows at first
      // row 4: a page down asks for 8, ends at 5 and returns 1.
      return firstRow_ - before;
    }
    case WindowMsg::Resize:
      // The same 3 that the corner grip was created with.
      if (a1 == 3) ResizeTo(int(a2), int(a3));
      return 0;
    case WindowMsg::Rebuild:
      Rebuild();
      return 0;
    case WindowMsg::Layout: {
      // The pointer is kept for StoreLayout, so the record has to outlive its use by this window.
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!layout_) return 0;
      const int screenW = Context() ? Context()->screen.Width() : 800;
      const int screenH = Context() ? Context()->screen.Height() : 600;
      const int x = layout_->Get("X"), y = layout_->Get("Y"), w = layout_->Get("W"), h = layout_->Get("H");
      // A stored place that is too small or not wholly on the screen is replaced by the default
      // one. ResizeTo still fits the result to whole rows: the default height 240 becomes 216,
      // with five rows.
      if (w < 280 || h < 120 || x < 0 || y < 0 || x + w > screenW || y + h > screenH)
        layout_->Set("X", 360), layout_->Set("Y", 200), layout_->Set("W", 280), layout_->Set("H", 240);
      Move(layout_->Get("X"), layout_->Get("Y"));
      ResizeTo(layout_->Get("W"), layout_->Get("H"));
      return 0;
    }
    case WindowMsg::MenuCommand: {
      const SkillEntry* s = SkillAt(selected_);
      UIWindowMgr* m = Manager();
      // Only the menu's first row has a meaning, and the selection may have gone since the menu
      // opened.
      if (!s || !m || a1 != 0) return 0;
      if (UIWindow* describe = m->MakeWindow(WindowId::SkillDescribe))
        describe->SendMsg(this, WindowMsg::DescribeSkill, s->skillId);
      return 0;
    }
    case WindowMsg::OpenMenu:
      OpenMenu();
      return 0;
    case WindowMsg::UseSkill:
      for (const SkillEntry& s : skills_)
        if (s.skillId == int32_t(a1)) Use(s);
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

void UISkillListWnd::OnDraw() {
  const bool lit = data_.highlight.on;
  const CBitmapRes* left = ui_art::Bitmap(*this, Basic(lit ? "titlebar_left2.bmp" : "titlebar_left.bmp"));
  const CBitmapRes* right = ui_art::Bitmap(*this, Basic(lit ? "titlebar_right2.bmp" : "titlebar_right.bmp"));
  const CBitmapRes* mid = ui_art::Bitmap(*this, Basic(lit ? "titlebar_mid2.bmp" : "titlebar_mid.bmp"));
  // The tile count is rounded up: at width 280 the 256 pixels between the ends take 22 tiles of
  // 12. The end pieces are drawn afterwards, over any excess.
  if (mid)
    for (int i = 0; i < (width_ - 24 + 11) / 12; ++i) DrawBitmap(12 + 12 * i, 0, mid, false);
  if (left) DrawBitmap(0, 0, left, false);
  if (right) DrawBitmap(width_ - right->GetWidth(), 0, right, false);
  // A window no taller than its title has no body to draw.
  if (height_ <= 17) return;
  // The body of an item list: its edges and panels, the icon column's slot
  // backs and the panel behind the rows' texts.
  const CBitmapRes* leftEdge = ui_art::Bitmap(*this, Basic("itemwin_left.bmp"));
  const CBitmapRes* rightEdge = ui_art::Bitmap(*this, Basic("itemwin_right.bmp"));
  for (int i = 0; i < (height_ - 38 + 7) / 8; ++i) {
    DrawBitmap(0, 17 + 8 * i, leftEdge, false);
    DrawBitmap(width_ - (rightEdge ? rightEdge->GetWidth() : 0), 17 + 8 * i, rightEdge, false);
  }
  const uint32_t panel = ui_art::ColorChip(*this, 2, 2);
  FillRect(20, 17, (width_ - 60) % kRowHeight, height_ - 38, panel);
  // Fills the strip left under the last whole row: at height 216 that is 178 % 32 = 18 pixels,
  // starting at y 177.
  FillRect(20, 17 + kRowHeight * ((height_ - 38) / kRowHeight), width_ - 24, (height_ - 38) % kRowHeight, panel);
  DrawButtonBar(2);
  for (int r = 0; r < (height_ - 38) / kRowHeight; ++r) DrawItemSlotBack(40, 17 + kRowHeight * r);
  FillRect(72, 17, kRowHeight * ((width_ - 40) / kRowHeight - 1), kRowHeight * rows_, panel);
  const int caption = kind_ == 0 ? 937 : 1262;
  // The white copy, one pixel right and down, must come first so that the black caption lies over
  // it.
  DrawText(17, 4, MsgText(caption), -1, 0, 12, 0xFFFFFF, false, false);
  DrawText(16, 3, MsgText(caption), -1, 0, 12, 0x000000, false, false);
  if (kind_ == 0)
    DrawText(16, height_ - 20, FormatDataText(MsgText(284), "d", data_.CompanionSkillPoints(Owner())), -1, 0, 12, 0,
             false, false);
  const state::SkillOwner owner = Owner();
  for (int r = 0; r < rows_; ++r) {
    const SkillEntry* s = SkillAt(firstRow_ + r);
    if (!s) break;
    const int y = kRowHeight * r;
    // The bar's colour tells the selected skill's state: not learned, learned without an SP cost,
    // or learned with one.
    if (selected_ == firstRow_ + r)
      FillRect(104, y + 19, 164, 28,
               0xFF000000 | ui_art::ColorChip(*this, s->level == 0 ? 10 : s->spCost == 0 ? 14 : 6, 2));
    if (const CBitmapRes* icon = ui_art::Bitmap(*this, Ui("item\\" + s->idName + ".bmp"))) DrawBitmap(44, y + 21, icon, true);
    const char* lv = LanguageType() == 12 ? "Nv :" : "Lv :";
    if (s->level > 0) {
      const bool levelUse = data_.IsLevelUseSkill(s->skillId);
      const int32_t chosen = data_.CompanionUseLevel(owner, s->skillId);
      if (levelUse) {
        char number[16];
        DrawText(124, y + 34, lv, -1, 0, 12, 0, false, false);
        std::snprintf(number, sizeof number, "%2d", chosen);
        // A use level below the learned one stands out in another colour.
        DrawText(149, y + 34, number, -1, 0, 12, chosen < s->level ? 0xFF : 0, false, false);
        std::snprintf(number, sizeof number, "/ %2d", s->level);
        DrawText(168, y + 34, number, -1, 0, 12, 0, false, false);
      } else {
        DrawText(113, y + 34, std::string(lv) + " " + std::to_string(s->level), -1, 0, 12, 0, false, false);
      }
      std::string cost;
      if (s->targetType == 0) {
        cost = MsgText(286);
      } else {
        int32_t sp = s->spCost;
        // The cost at the chosen level replaces the entry's own, unless the lookup gives 0.
        if (levelUse && chosen <= s->level) {
          const int32_t at = data_.LevelSpAmount(*s, chosen);
          if (at != 0) sp = at;
        }
        cost = "Sp : " + std::to_string(sp);
        if (const int32_t ap = data_.LevelApAmount(*s, s->level)) cost += " , Ap : " + std::to_string(ap);
      }
      DrawText(212, y + 34, cost, -1, 0, 12, 0, false, false);
    }
    const std::string name = MakeShortDisplayText(width_ - 132, data_.SkillName(s->skillId), 0, 12, false);
    DrawText(112, y + 22, name, -1, 0, 12, s->level > 0 ? 0 : 0x787878, false, false);
  }
}

void RegisterCompanionSkillWindows(WindowRegistry& registry, ui::SkillTreeData* data) {
  // The lambda keeps the raw pointer and dereferences it for each new window, so data must be
  // non-null and outlive the registered class and its windows.
  registry.RegisterClass("UISkillListWnd", [data](int) -> UIWindow* { return new UISkillListWnd(*data); });
}
