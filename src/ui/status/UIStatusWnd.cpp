/*
 * Shows the character's stats and turns clicks on the small arrows into raise requests. OnDraw
 * reads the numbers from the client state on each draw, while the arrows are made once in OnCreate
 * and only moved afterwards: PlaceButtons puts each on its row or parks it out of sight. HandleMsg
 * routes control ids to the raise, minimise, expand and close steps. Three members tie the size
 * together: height_ is the present height, fullHeight_ the one a minimised window returns to, and
 * expanded_ selects the trait half.
 */
#include "ui/status/UIStatusWnd.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "state/ClientState.h"
#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/SnapMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"

namespace {

const std::string kUi = ui_art::kUiFolder;
const std::string kArrow = kUi + "basic_interface\\arw_right.bmp";
const std::string kStatFolder = kUi + "statuswnd\\";
// An arrow that may not be used is parked at (-100, -100), outside the window, rather than
// destroyed.
constexpr int kHidden = -100;
// StatusParam key of the points that gate the trait arrows; the six trait values use keys 219 to
// 224.
constexpr int kTraitPoints = 231;
constexpr uint32_t kBlack = 0;

// Only the top left corner is kept; OnMouseHover gives every spot the same size.
struct HotSpot {
  int x, y, message;
};

// The message numbers do not follow the rows (3118, 3124, 3120 in the middle column), so they are
// listed instead of computed.
constexpr HotSpot kBaseSpots[] = {
    {6, 25, 3112},  {6, 41, 3113},  {6, 57, 3114},   {6, 73, 3115},   {6, 89, 3116},   {6, 105, 3117},
    {108, 24, 3118}, {108, 40, 3124}, {108, 56, 3120}, {108, 72, 3121}, {108, 88, 3123}, {108, 104, 3122},
    {194, 24, 3119}, {194, 40, 3125}, {194, 56, 3126}, {194, 72, 3127},
};
constexpr HotSpot kTraitSpots[] = {
    {6, 146, 3614},  {6, 162, 3615},  {6, 178, 3616},   {6, 194, 3617},   {6, 210, 3618}, {6, 226, 3619},
    {108, 145, 3620}, {108, 161, 3621}, {108, 177, 3624}, {108, 193, 3625}, {108, 209, 3626},
    {194, 145, 3622}, {194, 161, 3623},
};

std::string Number(int64_t value) { return std::to_string(value); }
std::string Pair(int32_t a, int32_t b) { return std::to_string(a) + " + " + std::to_string(b); }

// States 0 and 1 share one picture, so the look changes only in state 2.
void SetLooks(UIBitmapButton* button, const std::string& normal, const std::string& pressed) {
  button->SetBitmapName(normal, 0);
  button->SetBitmapName(normal, 1);
  button->SetBitmapName(pressed, 2);
}

}  // namespace

void UIStatusWnd::OnCreate(int width, int height) {
  (void)height;
  MakeBaseButton();
  MakeCloseButton("Alt+A", width);
  MakeMiniButton("Ctrl+A", width);
  for (int i = 0; i < 6; ++i) {
    // Each pass makes the base and the trait arrow of row i. Ids run on from the first one, which
    // lets HandleMsg get the row back by subtraction.
    for (auto [list, id, y0] : {std::tuple{raise_, kFirstRaise, 24}, std::tuple{traitRaise_, kFirstTraitRaise, 145}}) {
      auto* button = NewChild<UIBitmapButton>();
      SetLooks(button, kArrow, kArrow);
      // The size comes from the loaded picture, so SetLooks has to run before this.
      button->Create(button->bitmapWidth, button->bitmapHeight);
      button->Move(78, y0 + 16 * i);
      button->SetId(id + i);
      AddChild(button);
      list[i] = button;
    }
  }
  expand_ = NewChild<UIBmpTextButton>();
  SetLooks(expand_, kStatFolder + "expand_on_normal.bmp", kStatFolder + "expand_on_press.bmp");
  expand_->Create(expand_->bitmapWidth, expand_->bitmapHeight);
  expand_->text = MsgText(3613);
  for (int key = 0; key < 3; ++key) expand_->AddCaptionLayout(key, 12, kBlack, true, false, 16, 3);
  expand_->Move(2, 121);
  expand_->SetId(kExpand);
  AddChild(expand_);
  fullHeight_ = height_;
}

// A value of three digits and more pushes its bonus right, past its last
// digit, in whatever face draws the digits.
int UIStatusWnd::BonusColumn(const std::string& value) const {
  // The digits start at column 36 and the bonus never starts left of 54. Digits 24 pixels wide
  // give 36 + 24 + 1 = 61; digits 15 wide give 52, which is raised to 54.
  return std::max(54, 36 + GetTextWidth(value, int(value.size()), 1, 14, false, false) + 1);
}

void UIStatusWnd::OnDraw() {
  DrawTitleBar(true, MsgText(105));
  // A minimised window is exactly as high as its title bar, so nothing below it is drawn.
  if (height_ <= kTitleHeight) return;
  DrawBitmap(0, kTitleHeight,
             ui_art::Bitmap(*this, kStatFolder + (expanded_ ? "w_ex_statwin_bg.bmp" : "w_statwin_bg.bmp")), false);
  const CClientState* state = Context() ? &Context()->state : nullptr;
  if (!state) return;
  const auto& s = state->Status();
  using R = state::StatusRecord;
  for (int i = 0; i < 6; ++i) {
    const int y = 23 + 16 * i;
    DrawText(36, y, Number(s.stat[i]), -1, 1, 14, kBlack, false, false);
    if (const int32_t bonus = s.statBonus[i]) {
      // A negative number brings its own sign, so only a positive one needs the plus: 5 gives
      // "+5", -3 gives "-3".
      const std::string text = (bonus > 0 ? "+" : "") + Number(bonus);
      // Two digits leave room at the fixed column 49. From 100 up the bonus moves right, in a
      // smaller face set 2 pixels lower.
      if (s.stat[i] < 100) DrawText(49, y, text, -1, 1, 14, kBlack, false, false);
      else DrawText(BonusColumn(Number(s.stat[i])), y + 2, text, -1, 1, 12, kBlack, false, false);
    }
    DrawTextRightAligned(101, y, Number(s.statCost[i]), -1, 1, 14, kBlack, false);
  }
  const auto* c = s.combatValues;
  DrawTextRightAligned(189, 22, Pair(c[R::kAtk], c[R::kAtkBonus]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 38, Pair(c[R::kMatkMin], c[R::kMatkMax]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 54, Number(c[R::kHit]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 70, Number(c[R::kCritical]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 22, Pair(c[R::kDef], c[R::kDefBonus]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 38, Pair(c[R::kMdef], c[R::kMdefBonus]), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 54, Pair(c[R::kFlee], c[R::kFleeBonus]), -1, 1, 14, kBlack, false);
  // The delay is turned into a figure that grows as the delay shrinks: 500 shows as (2000 - 500) /
  // 10 = 150.
  DrawTextRightAligned(275, 70, Number(AttackSpeed(c[R::kAttackDelay])), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 86, Number(s.statusPoints), -1, 1, 14, kBlack, false);
  const std::string guild = data_.GuildName();
  if (!guild.empty()) DrawTextRightAligned(275, 102, guild, -1, 0, 12, kBlack, false);
  if (!expanded_) return;
  for (int i = 0; i < 6; ++i) {
    const int y = 144 + 16 * i;
    DrawText(36, y, Number(s.StatusParam(219 + i)), -1, 1, 14, kBlack, false, false);
    DrawTextRightAligned(101, y, Number(TraitCost(i)), -1, 1, 14, kBlack, false);
    const int32_t bonus = s.traitBonus[i];
    // Unlike the base bonuses, a trait bonus below 0 is not drawn.
    if (bonus > 0) {
      if (s.StatusParam(219 + i) > 99)
        DrawText(BonusColumn(Number(s.StatusParam(219 + i))), y + 2, "+" + Number(bonus), -1, 1, 12, kBlack, false,
                 false);
      else DrawText(49, y, "+" + Number(bonus), -1, 1, 14, kBlack, false, false);
    }
  }
  // Used for keys 227 and 228, where a value such as -3 is shown as 0.
  const auto nonNegative = [&s](int key) { return s.StatusParam(key) < 0 ? 0 : s.StatusParam(key); };
  DrawTextRightAligned(189, 143, Number(s.StatusParam(225)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 159, Number(s.StatusParam(226)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 175, Number(s.StatusParam(229)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(189, 191, Number(s.StatusParam(230)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 143, Number(nonNegative(227)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 159, Number(nonNegative(228)), -1, 1, 14, kBlack, false);
  DrawTextRightAligned(275, 207, Number(s.StatusParam(kTraitPoints)), -1, 1, 14, kBlack, false);
}

// Without a context the cost is 0, which PlaceButtons and RaiseTrait both take as "cannot be
// raised". The index is not checked; callers pass 0 to 5.
int64_t UIStatusWnd::TraitCost(int trait) const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Status().extStatCost[trait] : 0;
}

void UIStatusWnd::PlaceButtons() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const auto& s = context->state.Status();
  for (int i = 0; i < 6; ++i) {
    // A cost of 0 marks a stat that cannot be raised, so it must be tested apart from the points:
    // 0 points would otherwise cover it.
    const bool shown = s.statCost[i] != 0 && s.statusPoints >= s.statCost[i];
    if (raise_[i]) raise_[i]->Move(shown ? 78 : kHidden, shown ? 24 + 16 * i : kHidden);
  }
  const bool traitPoints = s.StatusParam(kTraitPoints) >= 1;
  for (int i = 0; i < 6; ++i) {
    const bool shown = traitPoints && TraitCost(i) != 0;
    if (traitRaise_[i]) traitRaise_[i]->Move(shown ? 78 : kHidden, shown ? 145 + 16 * i : kHidden);
  }
  Invalidate();
}

void UIStatusWnd::RefreshLayout() {
  // When the saved layout was refused, the full height is read again from the record. A minimised
  // window stays minimised and uses the new height when it is next restored.
  if (record_ && !record_->Validate()) {
    fullHeight_ = record_->Get("ORGHEIGHT");
    if (height_ != kTitleHeight) Resize(width_, fullHeight_);
  }
  SendMsg(this, WindowMsg::PlaceButtons);
}

void UIStatusWnd::ToggleMinimise() {
  const int before = height_;
  if (height_ == kTitleHeight) {
    Resize(width_, fullHeight_);
  } else {
    // Must be stored before the resize, which overwrites height_ with the title height.
    fullHeight_ = height_;
    Resize(width_, kTitleHeight);
  }
  if (UIWindowMgr* manager = Manager()) {
    manager->GetWindowSnapInfo(this);
    manager->BringToTop(this);
    // The snap manager gets the signed change: shrinking from 141 to 17 reports -124.
    if (height_ != before) manager->SnapMgr().OnWindowResized(this, 0, height_ - before, kSnapBelow);
  }
}

void UIStatusWnd::ToggleExpand() {
  expanded_ = expanded_ ? 0 : 1;
  // Sets a full height whatever the present one is, so expanding a minimised window also restores
  // it.
  Resize(kWidth, expanded_ ? kExpandedHeight : kCollapsedHeight);
  if (expand_) {
    const std::string stem = kStatFolder + (expanded_ ? "expand_off" : "expand_on");
    SetLooks(expand_, stem + "_normal.bmp", stem + "_press.bmp");
  }
  fullHeight_ = height_;
  Invalidate();
}

void UIStatusWnd::Raise(int stat) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const auto& s = context->state.Status();
  // Checks the points again at the moment of the click, since the arrow was placed from an earlier
  // state.
  if (s.statusPoints < s.statCost[stat]) return;
  // Stats are numbered from 13 in the request, so row 2 is sent as 15.
  context->mode.SendModeMsg(GameModeMsg::RaiseStatus, 13 + stat, 1);
  SendMsg(this, WindowMsg::PlaceButtons);
}

void UIStatusWnd::RaiseTrait(int trait) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  if (context->state.Status().StatusParam(kTraitPoints) <= 0 || TraitCost(trait) <= 0) return;
  // The request uses the same key that OnDraw reads the trait from: row 2 is 221. The arrows are
  // not placed again here, as Raise does.
  context->mode.SendModeMsg(GameModeMsg::RaiseTrait, 219 + trait, 1);
}

void UIStatusWnd::OnLBtnDown(int x, int y) {
  if (y < kTitleHeight) UIFrameWnd::OnLBtnDown(x, y);
}

void UIStatusWnd::OnLBtnDblClk(int x, int y) {
  (void)x;
  if (y <= 16) ToggleMinimise();
}

void UIStatusWnd::OnMouseHover(int x, int y) {
  // Both edges count, so a spot covers 81 x 13 pixels: (50, 30) hits the spot at (6, 25), as 50 is
  // within 6 to 86 and 30 within 25 to 37.
  const auto hit = [&](const HotSpot& s) { return s.x <= x && x <= s.x + 80 && s.y <= y && y <= s.y + 12; };
  const HotSpot* found = nullptr;
  for (const HotSpot& s : kBaseSpots)
    if (!found && hit(s)) found = &s;
  if (expanded_)
    for (const HotSpot& s : kTraitSpots)
      if (!found && hit(s)) found = &s;
  if (!found) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The balloon hangs on the spot, not on the pointer, so it stays put while the mouse moves
  // within one spot.
  context->mode.ShowBalloonText(MsgText(found->message), ax + found->x - 16, ay + found->y - 13, -1, true, true);
}

void UIStatusWnd::StoreLayout() {
  if (!record_) return;
  record_->Set("X", x_);
  record_->Set("Y", y_);
  record_->Set("W", width_);
  // This is the present height, 17 when minimised; ORGHEIGHT holds the height to return to.
  record_->Set("H", height_);
  record_->Set("ORGHEIGHT", fullHeight_);
  record_->Set("EXPANDED", expanded_ ? 1 : 0);
}

intptr_t UIStatusWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  switch (message) {
    case WindowMsg::Layout: {
      // The record is kept by address, not copied, and RefreshLayout and StoreLayout use it later,
      // so it must stay alive as long as they may run.
      record_ = reinterpret_cast<LayoutRecord*>(a1);
      if (!record_) return 0;
      record_->Validate();
      fullHeight_ = record_->Get("ORGHEIGHT");
      if (record_->Get("H") != fullHeight_) ToggleMinimise();
      SendMsg(this, WindowMsg::PlaceButtons);
      Move(record_->Get("X"), record_->Get("Y"));
      // The expand toggle leaves the window in the kept expand state at full height.
      expanded_ = record_->Get("EXPANDED") != 0 ? 0 : 1;
      // A stored 1 became 0 on the line above and turns back to 1 here. Going through the toggle
      // also sets the matching size and button pictures.
      ToggleExpand();
      return 0;
    }
    case WindowMsg::PlaceButtons:
      PlaceButtons();
      return 0;
    case WindowMsg::Command:
      break;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
  // Only Command gets this far, with the control's id in a1; id 203 raises stat 3 and id 548
  // raises trait 2.
  const int id = static_cast<int>(a1);
  if (id == kClose) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
  } else if (id == kMinimise) {
    ToggleMinimise();
  } else if (id >= kFirstRaise && id < kFirstRaise + 6) {
    Raise(id - kFirstRaise);
  } else if (id >= kFirstTraitRaise && id < kFirstTraitRaise + 6) {
    RaiseTrait(id - kFirstTraitRaise);
  } else if (id == kExpand) {
    ToggleExpand();
  }
  return 0;
}
