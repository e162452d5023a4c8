/*
 * Takes one grade-enchant attempt from an empty window through an offer and a shown result back to
 * empty. A dropped item causes only a request; SetGradeInfo, called from outside with the offer,
 * moves phase_ from 0 to 1. The rows and booster buttons then edit selected_ and boosterCount_,
 * and Start sends them. SetState with state 2 begins the result display, which OnProcess ends with
 * a chat line and Reset. waiting_ holds back a second attempt from Start's request until the next
 * offer or Reset. The timers and the start button's look depend on OnProcess being called
 * regularly.
 */
#include "ui/refine/UIGradeEnchantWnd.h"

#include <algorithm>
#include <cstdio>

#include "requests/refine/RefineRequests.h"
#include "platform/Clock.h"
#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kLineColour = 0xFFFF00;
constexpr int kCloseText = 1299, kResetBoosterText = 3831, kNoBoosterText = 3823, kStepCountText = 3976,
              kAmountText = 3553;
// The result lines by result code 0 to 4.
constexpr int kResultTexts[] = {3702, 3703, 3704, 3705, 3706};
// The item slot and the material rows.
constexpr int kSlotLeft = 53, kSlotTop = 114, kSlotRight = 99, kSlotBottom = 160;
// Both ends of a row count as inside. The rows cover y 102 to 139, 142 to 179 and 182 to 219, so
// the two pixels between rows belong to none.
constexpr int kRowLeft = 158, kRowRight = 393, kRowTop = 102, kRowPitch = 40, kRowHeight = 37, kRows = 3;

std::string Art(const std::string& name) { return ui_art::Ui("grade_enchant\\" + name); }

bool InSlot(int x, int y) { return x >= kSlotLeft && x <= kSlotRight && y >= kSlotTop && y <= kSlotBottom; }

// The order of the looks matters, as their positions are the look numbers: OnProcess sets look 3
// for the disabled start picture and look 0 for the normal one.
UIBitmapButton* LookButton(UIWindow& parent, int id, const std::vector<std::string>& looks, int x, int y) {
  std::vector<std::string> names;
  for (const std::string& look : looks) names.push_back(Art(look));
  UIBitmapButton* button = AddLookButton(parent, id, names);
  button->Move(x, y);
  return button;
}

}  // namespace

void UIGradeEnchantUpButton::OnMouseHover(int x, int y) {
  UIBitmapButton::OnMouseHover(x, y);
  const ui::WindowContext* context = Context();
  // A count of 0 means there is no offer with a booster step, so there is nothing to tell.
  // SetGradeInfo fills countPerStep and SetHint switches hintOn.
  if (countPerStep == 0 || !hintOn || !context) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(FormatDataText(MsgText(kStepCountText), "d", countPerStep), ax, ay - 20, -1, false, false);
}

// The button exists only after OnCreate, so a state change before that leaves the hint untouched.
void UIGradeEnchantWnd::SetHint(bool on) {
  if (up_) up_->hintOn = on;
}

// Without a context the time stands at 0. Timers taken from it are 0 too, so no interval in
// OnProcess runs out.
uint32_t UIGradeEnchantWnd::Now() const {
  const ui::WindowContext* context = Context();
  return context ? context->clock.TickMs() : 0;
}

// The count comes from the one record FindById gives for the id, and a window without a context
// counts as holding nothing.
int32_t UIGradeEnchantWnd::Held(uint32_t itemId) const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Items().inventory.FindById(static_cast<int32_t>(itemId)).count : 0;
}

int UIGradeEnchantWnd::BoosterSteps() const {
  // A booster whose step counts no items adds no steps.
  return booster_.countPerStep > 0 ? boosterCount_ / booster_.countPerStep : 0;
}

// Only whole steps add to the chance. With a base of 40, 5 items per step, 3 per step and 10
// boosters chosen, there are 2 steps and the result is 40 + 6 = 46. The sum is made in 64 bits, so
// a large product is capped at 100 instead of overflowing.
int UIGradeEnchantWnd::GetChance() const {
  if (!HasTarget()) return 0;
  int64_t chance = baseChance_;
  if (boosterCount_ > 0) chance += int64_t{BoosterSteps()} * booster_.chancePerStep;
  return static_cast<int>(std::min<int64_t>(chance, 100));
}

int UIGradeEnchantWnd::GetSelectedCost() const {
  return HasTarget() && ValidSelection() ? materials_[size_t(selected_)].cost : 0;
}

// Both close buttons lead to Close through their ids in HandleMsg.
void UIGradeEnchantWnd::OnCreate(int, int) {
  if (UIBitmapButton* close = MakeCloseButton("", 0)) {
    close->SetId(kCloseId);
    close->Move(384, 20);
  }
  auto* close = NewChild<UIBasicButton>();
  close->Create(42, 20);
  close->SetText(42, MsgText(kCloseText));
  close->SetId(kCloseButtonId);
  close->Move(345, 299);
  AddChild(close);
  start_ = LookButton(*this, kStartId,
                      {"btn_start.bmp", "btn_start_over.bmp", "btn_start_press.bmp", "btn_start_disable.bmp"}, 35, 291);
  // Built by hand because it is the subclass with the balloon. The bitmaps come before Create,
  // which takes its size from them, and a missing picture still gives at least 1 x 1.
  up_ = NewChild<UIGradeEnchantUpButton>();
  up_->SetBitmapName(Art("btn_chance_up.bmp"), 0);
  up_->SetBitmapName(Art("btn_chance_up_over.bmp"), 1);
  up_->SetBitmapName(Art("btn_chance_up_pick.bmp"), 2);
  up_->Create(std::max(up_->bitmapWidth, 1), std::max(up_->bitmapHeight, 1));
  up_->SetId(kUpId);
  up_->Move(158, 225);
  AddChild(up_);
  LookButton(*this, kDownId, {"btn_chance_down.bmp", "btn_chance_down_over.bmp", "btn_chance_down_pick.bmp"},
                     158, 240);
  // Starting the timers at the present time keeps the first OnProcess from counting all the
  // earlier clock time as elapsed.
  frameTimer_ = wheelTimer_ = Now();
}

// An offer replaces the whole previous choice, so row and booster start afresh. It is dropped
// while a result is shown, for index -1 and when the inventory has no item at that index; the
// window then keeps what it had.
void UIGradeEnchantWnd::SetGradeInfo(const state::GradeOffer& offer) {
  const ui::WindowContext* context = Context();
  if (!context || phase_ == 2 || offer.index == -1) return;
  const ITEM_INSTANCE item = context->state.Items().inventory.Get(offer.index);
  if (item.index == 0) return;
  // The target is a copy of the inventory record, so later changes of the inventory do not show in
  // it until the next offer.
  target_ = item;
  booster_ = offer.booster;
  materials_ = offer.materials;
  selected_ = -1;
  boosterCount_ = 0;
  baseChance_ = offer.baseChance;
  phase_ = 1;
  result_ = -1;
  frameTimer_ = Now();
  frame_ = 1;
  SetHint(true);
  if (up_) up_->countPerStep = booster_.countPerStep;
  // The offer answers the open request, so Start may send again.
  waiting_ = false;
  Invalidate();
}

// Leaves waiting_ as it is: during a result the start button stays refused until Reset clears the
// flag.
void UIGradeEnchantWnd::SetState(int state, int result) {
  phase_ = state;
  result_ = result;
  frameTimer_ = Now();
  frame_ = 1;
  SetHint(state == 1 || state == 2);
  // OnProcess measures the display time from here, so the stamp must be taken on entering state 2.
  if (state == 2) resultTime_ = Now();
  Invalidate();
}

// Drops the target and every choice made for it. It serves both the end of a result and a double
// click on the slot, and it sends nothing to the server.
void UIGradeEnchantWnd::Reset() {
  waiting_ = false;
  frame_ = wheelFrame_ = 1;
  target_ = ITEM_INSTANCE();
  selected_ = -1;
  materials_.clear();
  booster_ = state::GradeBooster();
  boosterCount_ = 0;
  protection_ = false;
  baseChance_ = 0;
  resultTime_ = 0;
  phase_ = 0;
  result_ = -1;
  frameTimer_ = Now();
  SetHint(false);
  Invalidate();
}

// Changes nothing in the window itself; the target appears when SetGradeInfo brings the offer. An
// empty index or an unidentified item sends no request.
void UIGradeEnchantWnd::PutItem(int index) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  const ITEM_INSTANCE item = context->state.Items().inventory.Get(index);
  if (item.index == 0 || !item.identified) return;
  const requests::Packet packet = requests::RequestGradeEnchantPut(static_cast<uint16_t>(index));
  context->commands.Send(packet.data(), packet.size());
}

// Gives 0 to 2, or -1 outside the rows. For y 141 it gives -1, as row 0 ends at 139 and row 1
// starts at 142. The row may lie past the offered materials, so callers that index materials_
// check its size first.
int UIGradeEnchantWnd::RowAt(int x, int y) {
  if (x < kRowLeft || x > kRowRight) return -1;
  for (int r = 0; r < kRows; ++r)
    if (y >= kRowTop + kRowPitch * r && y <= kRowTop + kRowHeight + kRowPitch * r) return r;
  return -1;
}

void UIGradeEnchantWnd::Choose(int row) {
  // Returning here keeps the boosters already added when the same row is clicked again.
  if (row == selected_) return;
  // The message only informs. Whatever is answered, the count falls back to 0 below, because it
  // belonged to the previous row.
  if (boosterCount_ > 0)
    if (UIWindowMgr* m = Manager()) m->ShowMessageBox(MsgText(kResetBoosterText), 0, true, false, 0, "메시지", 280, 120, 0);
  selected_ = row;
  boosterCount_ = 0;
  protection_ = false;
  Invalidate();
}

// Adds one whole step if the limit and the player's stock allow it. With 5 per step, 3 steps at
// most and 10 chosen, the next count is 15: 10 is below the limit of 15, and the player must hold
// 15. At 15 a further click changes nothing.
void UIGradeEnchantWnd::Up() {
  const int64_t next = int64_t{boosterCount_} + booster_.countPerStep;
  if (booster_.itemId > 0 && booster_.countPerStep > 0 &&
      boosterCount_ < int64_t{booster_.maxSteps} * booster_.countPerStep && Held(uint32_t(booster_.itemId)) >= next)
    boosterCount_ = static_cast<int>(next);
  Invalidate();
}

void UIGradeEnchantWnd::Down() {
  if (booster_.itemId >= 1 && boosterCount_ > 0) boosterCount_ = std::max(0, boosterCount_ - booster_.countPerStep);
  Invalidate();
}

// Shared by Start and by the button's look in OnProcess, so the picture and the action follow the
// same conditions. A base chance of 0 refuses even with boosters added. Without a context money
// counts as 0.
bool UIGradeEnchantWnd::StartRefused() const {
  if (waiting_ || !HasTarget() || !ValidSelection() || baseChance_ == 0) return true;
  const state::GradeMaterial& m = materials_[size_t(selected_)];
  const ui::WindowContext* context = Context();
  const int64_t zeny = context ? context->state.Status().money : 0;
  return Held(m.itemId) < m.amount || zeny < m.cost;
}

void UIGradeEnchantWnd::Start() {
  if (StartRefused()) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  // Without boosters the player must confirm. A missing window manager counts as a no, so nothing
  // is sent unasked.
  if (boosterCount_ <= 0 && !protection_) {
    UIWindowMgr* m = Manager();
    const int answer = m ? m->ShowMessageBox(MsgText(kNoBoosterText), 2, true, false, 0, "메시지", 280, 120, 0) : kAnswerNo;
    if (answer == kAnswerNo) return;
  }
  // Set before sending, so that StartRefused turns down another click while the answer is on its
  // way.
  waiting_ = true;
  // The request carries the number of steps, not of items: 15 boosters at 5 per step go out as 3.
  const requests::Packet packet = requests::RequestGradeEnchantStart(
      static_cast<uint16_t>(target_.index), selected_, boosterCount_ > 0, BoosterSteps(), protection_);
  context->commands.Send(packet.data(), packet.size());
}

// The server is told first, since the window must not be used once the manager has been asked to
// delete it.
void UIGradeEnchantWnd::Close() {
  if (const ui::WindowContext* context = Context()) {
    const requests::Packet packet = requests::RequestGradeEnchantClose();
    context->commands.Send(packet.data(), packet.size());
  }
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

std::vector<int> UIGradeEnchantWnd::BuildWarnings() const {
  std::vector<int> out;
  if (phase_ != 1) return out;
  // With no chance at all this one message replaces the others, as nothing the player adds would
  // let Start through.
  if (baseChance_ == 0) return {3821};
  const state::GradeMaterial* m = ValidSelection() ? &materials_[size_t(selected_)] : nullptr;
  if (m && !m->breakable) out.push_back(3822);
  if (!m) out.push_back(3707);
  if (m && Held(m->itemId) < m->amount) out.push_back(3708);
  const ui::WindowContext* context = Context();
  if (context) {
    const CClientState& s = context->state;
    // Without a selection the cost is 0, so the money warning waits until a row is chosen.
    if (int64_t{s.Status().money} < GetSelectedCost()) out.push_back(3709);
    // Heavy means more than 70 percent of the maximum: of 2000, a weight of 1500 warns and 1300
    // does not. Worn items count as entries too, so with 10 extra places the warning starts at 110
    // entries in all.
    const bool heavy = double(s.Status().weight) > 0.7 * double(s.Status().weightMax);
    const int entries = s.Items().inventory.Count() + s.CountEquipItems() + s.CountSpecialEquipItems();
    if (heavy || entries >= 100 + s.Items().extraInventorySize) out.push_back(3710);
  }
  // Message 3822 stands either for a material that is not breakable or for a breakable one whose
  // chance has reached 100, so it cannot appear twice. OnDraw shows only the first three messages,
  // which makes the order a priority.
  if (m && m->breakable) out.push_back(GetChance() >= 100 ? 3822 : 3712);
  if (m && m->downgrade > 0) out.push_back(3713);
  return out;
}

void UIGradeEnchantWnd::OnProcess() {
  const uint32_t now = Now();
  // The signed difference stays right when the millisecond clock wraps: from 0xFFFFFFF0 to 0x100
  // it gives 272.
  if (static_cast<int32_t>(now - frameTimer_) > 200) {
    // Frames start at 1 and count is one past the last, so a result runs through 1 to 4 and the
    // other phases through 1 to 5.
    const int count = phase_ == 2 ? 5 : 6;
    frame_ = frame_ + 1 >= count ? 1 : frame_ + 1;
    frameTimer_ = now;
    Invalidate();
  }
  // The wheel goes 1, 2, 3, 1 on its own timer in every phase, though OnDraw shows its frame only
  // in phase 2.
  if (static_cast<int32_t>(now - wheelTimer_) > 100) {
    wheelFrame_ = wheelFrame_ % 3 + 1;
    wheelTimer_ = now;
    Invalidate();
  }
  // The result code indexes kResultTexts, so a code outside 0 to 4 prints no line. Reset follows
  // either way, or the window would stay in phase 2 and ignore new offers.
  if (phase_ == 2 && static_cast<int32_t>(now - resultTime_) >= static_cast<int32_t>(kResultShownMs)) {
    const ui::WindowContext* context = Context();
    if (result_ >= 0 && result_ <= 4 && context)
      context->chat.PrintChatLine(MsgText(kResultTexts[result_]), kLineColour);
    Reset();
  }
  if (start_) {
    if (StartRefused()) {
      start_->disabled = 1;
      start_->SetLook(3);
    } else if (start_->disabled) {
      start_->disabled = 0;
      start_->SetLook(0);
    }
  }
}

// The drop goes through HandleMsg, where the phase and swap set checks are. The held object is
// cleared even when the drop is not accepted, so it does not stay on the cursor.
void UIGradeEnchantWnd::OnDropObject(int x, int y, intptr_t object) {
  int32_t kind = 0, index = 0;
  if (data_.ReadHeld(object, &kind, &index) && kind == 1 && InSlot(x, y)) SendMsg(this, WindowMsg::PutItem, index);
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UIGradeEnchantWnd::OnLBtnDown(int x, int y) {
  if (y < 38 && x > 141) return UIFrameWnd::OnLBtnDown(x, y);
  // The grab area starts at (64, 125), the point where OnDraw places the target's icon.
  if (phase_ == 1 && HasTarget() && x >= 64 && x <= 110 && y >= 125 && y <= 171) data_.BeginDrag(kDragKind, target_);
}

void UIGradeEnchantWnd::OnLBtnDblClk(int x, int y) {
  if (HasTarget() && InSlot(x, y)) Reset();
}

void UIGradeEnchantWnd::OnMouseHover(int x, int y) { hovered_ = RowAt(x, y); }

void UIGradeEnchantWnd::OnLBtnUp(int x, int y) {
  if (y < 80 && x > 141) return UIFrameWnd::OnLBtnUp(x, y);
  const int row = RowAt(x, y);
  if (row >= 0 && row < static_cast<int>(materials_.size())) Choose(row);
}

void UIGradeEnchantWnd::OnRBtnUp(int x, int y) {
  if (y <= 79 && x > 141) return UIFrameWnd::OnRBtnUp(x, y);
  const ui::WindowContext* context = Context();
  if (!context) return;
  const auto& inventory = context->state.Items().inventory;
  // The player's own record of a material or of the booster item.
  const auto describeHeld = [&](uint32_t itemId) {
    // The description needs a real record, so a material the player does not hold shows nothing.
    const ITEM_INSTANCE held = inventory.FindById(static_cast<int32_t>(itemId));
    if (held.index != 0) ShowItemDescription(*this, held);
  };
  if (phase_ == 1) {
    const int row = RowAt(x, y);
    if (row >= 0 && row < static_cast<int>(materials_.size())) return describeHeld(materials_[size_t(row)].itemId);
    if (booster_.itemId > 0 && x >= 195 && x <= 219 && y >= 228 && y <= 252)
      return describeHeld(static_cast<uint32_t>(booster_.itemId));
  }
  if (HasTarget() && InSlot(x, y)) ShowItemDescription(*this, target_);
}

intptr_t UIGradeEnchantWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  if (message == WindowMsg::PutItem && phase_ <= 1) {
    const ui::WindowContext* context = Context();
    // An item that belongs to a swap set is refused before any request, and -1 tells the sender
    // so.
    if (context && context->state.IsInSwapSets(static_cast<int32_t>(a1))) {
      context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
      return -1;
    }
    PutItem(static_cast<int>(a1));
  } else if (message == WindowMsg::Command) {
    switch (a1) {
      case kStartId: Start(); break;
      case kCloseButtonId:
      // Returns at once, because the window may be gone after Close and the base handler must not
      // run on it.
      case kCloseId: Close(); return 0;
      case kUpId: Up(); break;
      case kDownId: Down(); break;
      default: break;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIGradeEnchantWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, Art("bg_grade_enchant.bmp")), true);
  for (int r = 0; r < kRows; ++r)
    DrawBitmap(kRowLeft, kRowTop + kRowPitch * r, ui_art::Bitmap(*this, Art("btn_material.bmp")), true);
  const auto caution = [this](int y, int message, uint32_t colour) {
    DrawBitmap(152, y, ui_art::Bitmap(*this, Art("caution.bmp")), true);
    DrawText(166, y, MsgText(message), 228, 0, 11, colour, true, false);
  };
  char text[64];
  if (phase_ == 0) {
    caution(46, 3870, 0x0A0ADC);
    caution(62, 3871, 0x5AEB00);
    caution(78, 3872, 0x5AEB00);
  } else {
    DrawBitmap(192, 225, ui_art::Bitmap(*this, Art("btn_unbroken.bmp")), true);
    std::snprintf(text, sizeof text, "bg_gradeitem%d.bmp", frame_);
    DrawBitmap(24, 54, ui_art::Bitmap(*this, Art(text)), true);
    // The highlights go under the icons and texts, so they are drawn first. The selected row keeps
    // its own picture while the mouse is over it.
    if (hovered_ >= 0 && hovered_ != selected_)
      DrawBitmap(kRowLeft, kRowTop + kRowPitch * hovered_, ui_art::Bitmap(*this, Art("btn_material_over.bmp")), true);
    if (selected_ >= 0)
      DrawBitmap(kRowLeft, kRowTop + kRowPitch * selected_, ui_art::Bitmap(*this, Art("btn_material_pick.bmp")), true);
    for (size_t i = 0; i < materials_.size() && i < size_t(kRows); ++i) {
      const int y = kRowPitch * static_cast<int>(i);
      DrawItemIconByName(170, 109 + y, std::to_string(materials_[i].itemId), true);
      const std::string name = data_.DescName(materials_[i].itemId);
      DrawText(203, 118 + y, FormatDataText(MsgText(kAmountText), "sd", name.c_str(), materials_[i].amount), 180, 0, 11,
               0, false, false);
    }
    if (booster_.itemId > 0) {
      DrawItemIconByName(195, 228, std::to_string(booster_.itemId), true);
      const std::string name = data_.DescName(uint32_t(booster_.itemId));
      DrawText(228, 237, FormatDataText(MsgText(kAmountText), "sd", name.c_str(), boosterCount_), 160, 0, 11, 0xFFFFFF,
               true, false);
    }
    const std::vector<int> warnings = BuildWarnings();
    // The lines stand at y 46, 62 and 78, the same places as the hints of phase 0.
    for (size_t i = 0; i < warnings.size() && i < 3; ++i)
      caution(46 + 16 * static_cast<int>(i), warnings[i], warnings[i] == 3822 ? 0x5AEB00 : 0x0A0ADC);
    DrawTextRightAligned(307, 303, std::to_string(GetSelectedCost()), -1, 0, 16, 0, true);
  }
  std::snprintf(text, sizeof text, "gradewheel%d.bmp", phase_ == 2 ? wheelFrame_ : 1);
  DrawBitmap(56, 268, ui_art::Bitmap(*this, Art(text)), true);
  if (HasTarget()) {
    DrawItemIcon(64, 125, target_, true);
    if (target_.grade > 0) {
      std::snprintf(text, sizeof text, "grade_icon%d.bmp", int{target_.grade});
      DrawBitmap(64, 137, ui_art::Bitmap(*this, Art(text)), true);
    }
  }
  if (phase_ >= 1) {
    std::snprintf(text, sizeof text, "%d%%", GetChance());
    DrawTextCentered(39, 88, text, 74, 29, 28, 0xFFFFFF, true);
  }
}

// Each window keeps a reference to data, so the pointer must not be null when a window is made and
// must outlive all of them.
void RegisterGradeEnchantWindow(WindowRegistry& registry, RefineWindowData* data) {
  registry.RegisterClass("UIGradeEnchantWnd", [data](int) -> UIWindow* { return new UIGradeEnchantWnd(*data); });
}
