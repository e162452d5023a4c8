/*
 * Runs a refining attempt as a state machine over phase_: 0 waits for an item, 1 is ready, 2 plays
 * the attempt, 3 shows success and 4 to 6 the other results. PutItem asks for the item's data,
 * SetRefineInfo enters phase 1, Choose picks, and Refine sends. SetState, called from outside with
 * 2 and the result, starts the animation; an answer arriving meanwhile is kept in the pending
 * fields. When the last frame passes, Step calls ApplyResult and then enters the phase stored in
 * result_. OnProcess drives the frames, the notice and the refine button.
 */
#include "ui/refine/UIRefiningWnd.h"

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
#include "ui/refine/UIGradeEnchantWnd.h"
#include "ui/refine/UIRezaveBoxWnd.h"
#include "ui/refine/UIRezaveUpgradeBoxWnd.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kLineColour = 0xFFFF00;
// Messages of the window.
constexpr int kCancelText = 218, kRefineText = 2966, kRefusedText = 2970, kBlessingOnText = 2967,
              kBlessingShortText = 2969, kZenyShortText = 2968, kRefinedText = 498, kFailedText = 499,
              kLoweredText = 1537, kAgainZenyText = 3244, kAgainReselectText = 3242, kAgainBlessingText = 3245,
              kAgainMaterialText = 3243, kDestroyedText = 3246, kChanceWord = 2974, kSuccessTitle = 2971,
              kFailTitle = 2972, kAgainText = 3241, kChanceText = 3285, kReturnText = 2973, kOptionName = 2600;
// Milliseconds, as they are added to the clock's TickMs.
constexpr uint32_t kRedNotice = 3000, kRedAfterAttempt = 5000;
// The target slot and the slot row.
constexpr int kSlotLeft = 109, kSlotTop = 201, kSlotRight = 155, kSlotBottom = 247;
// Five positions share the row, starting at x 11, 60, 109, 158 and 207. The last also serves the
// blessing, but a fifth material takes it first.
constexpr int kRowTop = 55, kRowBottom = 107, kRowLeft = 11, kRowPitch = 49, kRowWidth = 46, kPositions = 5;
constexpr int kFrameInterval = 100;
constexpr int kNoticeX = 6, kNoticeY = 322, kNoticeWidth = 194, kNoticeHeight = 22;

std::string Art(const std::string& name) { return ui_art::Ui("refining_renewal\\" + name); }

// The warning of a material with a chance below 100: by its item id.
int WarningOf(uint32_t itemId) {
  // Both lists and the ranges below must keep matching the item ids the server offers as
  // materials; an id found nowhere gets no warning.
  static constexpr uint32_t kGone[] = {984, 985, 1010, 1011, 7619, 7620, 1000335, 1000336};
  static constexpr uint32_t kLowered[] = {6225, 6226, 6240, 6241, 6327, 6906, 6910, 6911};
  if (std::find(std::begin(kGone), std::end(kGone), itemId) != std::end(kGone) ||
      (itemId >= 1000368 && itemId <= 1000371))
    return 2988;
  if (std::find(std::begin(kLowered), std::end(kLowered), itemId) != std::end(kLowered) ||
      (itemId >= 1000331 && itemId <= 1000334))
    return 2989;
  if (itemId == 6223 || itemId == 6224) return 2990;
  // Choose takes 0 as no warning and leaves the notice alone.
  return 0;
}

bool InSlot(int x, int y) { return x >= kSlotLeft && x <= kSlotRight && y >= kSlotTop && y <= kSlotBottom; }

}  // namespace

// ---- the notice ----

void RefiningNotice::SetText(const std::string& text, uint32_t duration, bool red, uint32_t now) {
  // A text with a duration is temporary and gives way to the saved one; a text with duration 0
  // becomes the saved one. With A saved, showing B for 3000 at time 10000 puts A back at 13000.
  red_ = red;
  text_ = text;
  if (duration) {
    restoreTime_ = now + duration;
    // A hidden notice is opened just for the temporary text and remembers to hide again. A lasting
    // text does not open it.
    if (!shown_) {
      shown_ = true;
      hideAfterRestore_ = true;
    }
  } else {
    savedText_ = text;
    savedRed_ = red;
  }
}

// A running restore time is left alone. When it ends, it finds the saved text empty too, so no old
// message comes back.
void RefiningNotice::Clear() {
  text_.clear();
  savedText_.clear();
  red_ = savedRed_ = false;
}

// True means the shown text changed and the window must redraw. A restoreTime_ of 0 means nothing
// is running, and the signed difference keeps the comparison right when the clock wraps.
bool RefiningNotice::Process(uint32_t now) {
  if (restoreTime_ == 0 || static_cast<int32_t>(now - restoreTime_) < 0) return false;
  restoreTime_ = 0;
  if (hideAfterRestore_) {
    shown_ = false;
    hideAfterRestore_ = false;
  }
  text_ = savedText_;
  red_ = savedRed_;
  return true;
}

// ---- the buttons ----

void UIRefiningButton::SetEnable(bool enable) {
  UIButton::SetEnable(enable);
  // Gives back the mouse capture, so that a button disabled while pressed does not go on holding
  // the mouse. The return button is exempt.
  if (!enable && kind_ != Kind::kReturn)
    if (UIWindowMgr* manager = Manager()) manager->ReleaseCapture();
}

// Gives the greyed look without disabling the button through SetEnable. The flag is set last, and
// OnDraw reads it to choose colours and to leave out the cost.
void UIRefiningButton::ShowDisabled() {
  SetEnable(true);
  disabled = 1;
}

void UIRefiningButton::SetSuccessLook(bool success) {
  successLook = success;
  // Any kind other than kAgain gets the return pictures, so this is not meant for the refine
  // button. Look 1 repeats the normal picture.
  const std::string stem = kind_ == Kind::kAgain ? "bt_refining_again_" : "bt_refining_return_";
  const std::string look = success ? "success" : "fail";
  SetBitmapName(Art(stem + look + "_normal.bmp"), 0);
  SetBitmapName(Art(stem + look + "_normal.bmp"), 1);
  SetBitmapName(Art(stem + look + "_press.bmp"), 2);
  Invalidate();
}

void UIRefiningButton::OnDraw() {
  UIBitmapButton::OnDraw();
  // A pressed button moves its texts down by one pixel to follow the picture.
  const int down = GetState() == 2 ? 1 : 0;
  const int w = GetWidth();
  switch (kind_) {
    case Kind::kRefine:
      DrawTextCentered(0, 11 + down, MsgText(kRefineText), w, 0, 12, disabled ? 0x94644A : 0x3E1B12, true);
      if (!disabled) DrawTextRightAligned(83, 28 + down, std::to_string(cost), -1, 0, 12, 0xFFFFFF, true);
      break;
    case Kind::kAgain: {
      // The success colour goes before the disabled one, so after a success a disabled button
      // still has the success colour.
      const uint32_t colour = successLook ? 0x0E1C1F : disabled ? 0x6F4333 : 0x3E1B12;
      // With no further attempt possible, chance and cost are left out and the word moves from 9
      // to 14 in height.
      if (disabled) {
        DrawTextCentered(0, 14 + down, MsgText(kAgainText), w, 0, 12, colour, true);
        break;
      }
      DrawTextCentered(0, 9 + down, MsgText(kAgainText), w, 0, 12, colour, true);
      DrawTextCentered(0, 22 + down, FormatDataText(MsgText(kChanceText), "d", int{chance}), w, 0, 11, 0, false);
      DrawTextCentered(0, 38 + down, std::to_string(cost), w, 0, 11, 0xFFFFFF, true);
      break;
    }
    case Kind::kReturn:
      DrawTextCentered(0, 14 + down, MsgText(kReturnText), w, 0, 12, successLook ? 0x0E1C1F : 0x3E1B12, true);
      break;
  }
}

// ---- the window ----

uint32_t UIRefiningWnd::Now() const {
  const ui::WindowContext* context = Context();
  return context ? context->clock.TickMs() : 0;
}

// Without a context the player counts as holding nothing, so Choose and the blessing refuse
// instead of going on.
int32_t UIRefiningWnd::Held(uint32_t itemId) const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Items().inventory.FindById(static_cast<int32_t>(itemId)).count : 0;
}

int32_t UIRefiningWnd::Zeny() const {
  const ui::WindowContext* context = Context();
  return context ? context->state.Status().money : 0;
}

void UIRefiningWnd::Send(const std::vector<uint8_t>& packet) {
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
}

void UIRefiningWnd::Sound(const char* name) {
  if (const ui::WindowContext* context = Context()) context->sound.PlayWave(name);
}

// A duration of 0 makes the message the lasting one that returns after temporary notices.
void UIRefiningWnd::Notify(int message, uint32_t duration, bool red) {
  notice_.SetText(MsgText(message), duration, red, Now());
  Invalidate();
}

std::string UIRefiningWnd::NameOf(const ITEM_INSTANCE& item) {
  std::string name = MakeItemDisplayText(item, false, false).text;
  // The name is cut to 259 bytes before the option count is added, so the count is never what gets
  // lost.
  if (name.size() > 259) name.resize(259);
  if (item.identified && item.optionCount > 0)
    name = FormatDataText(MsgText(kOptionName), "sd", name.c_str(), static_cast<int>(item.optionCount));
  return name;
}

// The table is indexed by phase, from 0 to 6. An unknown phase has no frames, so OnProcess never
// steps it.
int UIRefiningWnd::FrameCount(int state) {
  static constexpr int kFrames[] = {4, 3, 14, 17, 20, 20, 20};
  return state >= 0 && state < 7 ? kFrames[state] : 0;
}

std::string UIRefiningWnd::Background() const {
  char name[64];
  switch (phase_) {
    case 0: std::snprintf(name, sizeof name, "bg_refining_wait_%02d.bmp", frame_); break;
    // The variant depends here on whether the item can take blessings at all, but during the
    // attempt on whether they were switched on.
    case 1: std::snprintf(name, sizeof name, "bg_refining%s_ready_%02d.bmp", blessingsNeeded_ > 0 ? "A" : "B", frame_); break;
    case 2:
      // The variants differ up to frame 8. From frame 9 both use the same pictures, as in
      // bg_refining_process_09.bmp.
      if (frame_ <= 8)
        std::snprintf(name, sizeof name, "bg_refining%s_process_%02d.bmp", blessingOn_ ? "A" : "B", frame_);
      else
        std::snprintf(name, sizeof name, "bg_refining_process_%02d.bmp", frame_);
      break;
    case 3: std::snprintf(name, sizeof name, "bg_refining_success_%02d.bmp", frame_); break;
    // Phases 4, 5 and 6 share the failure pictures; their chat lines and the text under the target
    // tell them apart.
    default: std::snprintf(name, sizeof name, "bg_refining_fail_%02d.bmp", frame_); break;
  }
  return name;
}

void UIRefiningWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  auto* cancel = NewChild<UIBasicButton>();
  cancel->Create(56, 20);
  cancel->SetText(56, MsgText(kCancelText));
  cancel->SetId(kCancelId);
  cancel->Move(204, 322);
  AddChild(cancel);

  refine_ = NewChild<UIRefiningButton>(UIRefiningButton::Kind::kRefine);
  // The pictures must be set before Create, which takes the button's size from them; 1 is the
  // least size when a picture is missing.
  refine_->SetBitmapName(Art("bt_refining_normal.bmp"), 0);
  refine_->SetBitmapName(Art("bt_refining_normal.bmp"), 1);
  refine_->SetBitmapName(Art("bt_refining_press.bmp"), 2);
  refine_->SetBitmapName(Art("bt_refining_disable.bmp"), 3);
  refine_->Create(std::max(1, refine_->bitmapWidth), std::max(1, refine_->bitmapHeight));
  refine_->SetId(kRefineId);
  refine_->Move(84, 262);
  AddChild(refine_);
  // Greyed until OnProcess finds a target and a chosen material.
  refine_->ShowDisabled();

  return_ = NewChild<UIRefiningButton>(UIRefiningButton::Kind::kReturn);
  return_->SetSuccessLook(true);
  return_->Create(std::max(1, return_->bitmapWidth), std::max(1, return_->bitmapHeight));
  return_->SetId(kReturnId);
  return_->Move(20, 267);
  AddChild(return_);
  // Return and Again belong to the result phases, so they start hidden; SetState hides them again
  // for phases 0 to 2.
  return_->SetShow(false);

  again_ = NewChild<UIRefiningButton>(UIRefiningButton::Kind::kAgain);
  again_->SetSuccessLook(false);
  again_->Create(std::max(1, again_->bitmapWidth), std::max(1, again_->bitmapHeight));
  again_->SetId(kAgainId);
  again_->Move(142, 267);
  AddChild(again_);
  again_->SetShow(false);
  frameTimer_ = Now();
}

void UIRefiningWnd::SetState(int state, int result) {
  // Step passes result_ itself as the state. It arrives by value, so overwriting result_ on the
  // next line does no harm.
  phase_ = state;
  result_ = result;
  frameTimer_ = Now();
  frame_ = 0;
  // Phases 0 and 1 have no result, whatever the caller passes. Phase 2 keeps it, because Step
  // needs it when the animation ends.
  if (state <= 1) result_ = kNoResult;
  if (state <= 2) {
    if (refine_) refine_->ShowDisabled();
    if (return_) return_->SetShow(false);
    if (again_) again_->SetShow(false);
  }
  const ui::WindowContext* context = Context();
  // Phase 3 prints the success line, 4 and 6 the failure line and 5 the lowered line. Phases 0 to
  // 2 give 0 and print nothing.
  const int line = state == 3 ? kRefinedText : state == 4 || state == 6 ? kFailedText : state == 5 ? kLoweredText : 0;
  if (line && context) context->chat.PrintChatLine(MsgText(line), kLineColour);
  Invalidate();
}

// Back to an empty window without telling the server. SetState comes last and redraws with the
// fields already cleared.
void UIRefiningWnd::Reset() {
  waiting_ = false;
  target_ = ITEM_INSTANCE();
  targetName_.clear();
  selected_ = -1;
  materials_.clear();
  blessingOn_ = false;
  blessingsNeeded_ = 0;
  notice_.Clear();
  if (refine_) refine_->cost = 0;
  SetState(0, kNoResult);
}

void UIRefiningWnd::SetRefineInfo(int index, int blessingsNeeded, const std::vector<state::RefineMaterial>& materials) {
  const ui::WindowContext* context = Context();
  if (!context) return;
  // Before an attempt the answer is taken at once and any earlier choice is dropped. A refusal,
  // meaning index -1 or no materials, gives a notice and leaves the present target in place.
  if (phase_ <= 1) {
    if (index == -1 || materials.empty()) return Notify(kRefusedText, kRedNotice, true);
    const ITEM_INSTANCE item = context->state.Items().inventory.Get(index);
    if (item.index == 0) return;
    target_ = item;
    targetName_ = NameOf(item);
    materials_ = materials;
    // The old position means nothing in the new list, so the player must choose again.
    selected_ = -1;
    blessingsNeeded_ = blessingsNeeded;
    blessingOn_ = false;
    notice_.Clear();
    SetState(1, kNoResult);
    waiting_ = false;
    return;
  }
  // During an attempt only an answer for the target is kept, for when the
  // animation ends.
  if (index == -1 || index != target_.index) return;
  const ITEM_INSTANCE item = context->state.Items().inventory.Get(index);
  // An item no longer in the inventory is kept as an empty record with an empty name, which leaves
  // the window without a target once ApplyResult takes it over.
  pendingTarget_ = item;
  pendingName_ = item.index ? NameOf(item) : std::string();
  pendingMaterials_ = materials;
  pendingBlessings_ = blessingsNeeded;
}

// Only asks the server; the target is set when SetRefineInfo gets the answer. An unidentified item
// is refused here with a notice and without a request.
void UIRefiningWnd::PutItem(int index) {
  const ui::WindowContext* context = Context();
  if (!context || phase_ > 1) return;
  if (context->state.IsInSwapSets(index)) {
    context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
    return;
  }
  const ITEM_INSTANCE item = context->state.Items().inventory.Get(index);
  if (item.index == 0) return;
  if (!item.identified) return Notify(kRefusedText, kRedNotice, true);
  Send(requests::RequestRefineInfo(static_cast<uint16_t>(index)));
}

// Position p covers 47 pixels from 11 + 49 * p, both ends included. So x 57 is position 0, x 58
// and 59 are none, and x 60 is position 1.
int UIRefiningWnd::SlotAt(int x, int y) {
  if (y < kRowTop || y > kRowBottom) return -1;
  for (int p = 0; p < kPositions; ++p)
    if (x >= kRowLeft + kRowPitch * p && x <= kRowLeft + kRowWidth + kRowPitch * p) return p;
  return -1;
}

// Handles a click in the slot row: a material becomes the selection, while the last position, if
// no material is there, switches the blessing on or off.
void UIRefiningWnd::Choose(int x, int y) {
  const int p = SlotAt(x, y);
  if (p < 0) return;
  if (p < static_cast<int>(materials_.size())) {
    const state::RefineMaterial& m = materials_[size_t(p)];
    // A material the player has run out of cannot be chosen, and the earlier selection stays.
    if (Held(m.itemId) <= 0) return;
    selected_ = p;
    // OnProcess sets the cost only when it enables the button, so changing to another material
    // must update it here.
    refine_->cost = static_cast<int32_t>(m.cost);
    // The warning is for an attempt that can fail without a blessing. It has no duration, so it
    // stays until other text replaces it or the notice is cleared.
    if (m.chance < 100 && !blessingOn_)
      if (const int warning = WarningOf(m.itemId)) Notify(warning, 0, false);
  } else if (p == kPositions - 1 && blessingsNeeded_ > 0) {
    if (Held(kBlessingItem) < blessingsNeeded_) return Notify(kBlessingShortText, kRedNotice, true);
    blessingOn_ = !blessingOn_;
    if (blessingOn_)
      Notify(kBlessingOnText, 0, false);
    else
      notice_.Clear();
  }
  Invalidate();
}

// Also serves the Again button, so it works in the result phases with the material ApplyResult
// left selected.
void UIRefiningWnd::Refine() {
  if (waiting_ || !HasTarget() || !ValidSelection()) return;
  const state::RefineMaterial& m = materials_[size_t(selected_)];
  // Both sides are widened to 64 bits, so the comparison does not depend on the signedness of the
  // two types.
  if (static_cast<int64_t>(Zeny()) < static_cast<int64_t>(m.cost)) return Notify(kZenyShortText, kRedNotice, true);
  // Blocks repeated clicks. ApplyResult, Reset or a fresh answer in phase 0 or 1 lifts it.
  waiting_ = true;
  Send(requests::RequestRefine(static_cast<uint16_t>(target_.index), static_cast<uint32_t>(m.itemId), blessingOn_));
}

void UIRefiningWnd::Return() {
  notice_.Clear();
  selected_ = -1;
  blessingOn_ = false;
  // In phase 4 the target is destroyed, so there is nothing to go back to. Otherwise the window
  // becomes ready again with the target and materials ApplyResult took over, and the player
  // chooses anew.
  if (phase_ == 4) return Reset();
  SetState(1, kNoResult);
}

// Takes over the answer kept during the animation and decides whether Again is possible. Several
// checks may disable it, and each later notice replaces the earlier one, so the order of the
// checks is the priority of the messages. The pending fields must hold the answer for this attempt
// by now.
void UIRefiningWnd::ApplyResult() {
  const uint32_t now = Now();
  const auto disableAgain = [this] { again_->ShowDisabled(); };
  notice_.Clear();
  // Must come before the checks below, as HasTarget looks at target_ and an empty record means the
  // item is gone.
  target_ = pendingTarget_;
  targetName_ = pendingName_;
  refine_->SetShow(false);
  return_->SetEnable(true);
  again_->SetEnable(true);
  // result_ is still the outcome here, because Step calls this before SetState overwrites it.
  const bool success = result_ == 3;
  return_->SetSuccessLook(success);
  again_->SetSuccessLook(success);
  if (result_ == 4) disableAgain();

  // The id is read from the old list while selected_ still refers to it; its place is then looked
  // up in the new one. If it is missing, found stays at the list's size, which ValidSelection
  // rejects.
  const uint32_t selectedId = ValidSelection() ? materials_[size_t(selected_)].itemId : 0;
  size_t found = pendingMaterials_.size();
  for (size_t i = 0; i < pendingMaterials_.size(); ++i)
    if (pendingMaterials_[i].itemId == selectedId) {
      found = i;
      break;
    }

  const uint32_t cost = HasTarget() && ValidSelection() ? materials_[size_t(selected_)].cost : 0;
  if (static_cast<int64_t>(Zeny()) < static_cast<int64_t>(cost)) {
    notice_.SetText(MsgText(kAgainZenyText), kRedAfterAttempt, true, now);
    disableAgain();
  } else {
    again_->cost = static_cast<int32_t>(cost);
  }

  blessingsNeeded_ = pendingBlessings_;
  if (blessingOn_) {
    // The item may need no blessings after the attempt. The choice is then switched off and the
    // player has to go back and select again.
    if (blessingsNeeded_ == 0) {
      blessingOn_ = false;
      notice_.SetText(MsgText(kAgainReselectText), kRedAfterAttempt, true, now);
      disableAgain();
    } else {
      notice_.SetText(MsgText(kBlessingOnText), 0, false, now);
      if (Held(kBlessingItem) < blessingsNeeded_) {
        blessingOn_ = false;
        notice_.SetText(MsgText(kAgainBlessingText), kRedAfterAttempt, true, now);
        disableAgain();
      }
    }
  }

  if (pendingMaterials_.empty()) {
    materials_.clear();
    selected_ = -1;
    notice_.SetText(MsgText(kRefusedText), kRedAfterAttempt, true, now);
    disableAgain();
  } else {
    // The lists count as the same when their sizes agree and each old id occurs in the new one;
    // the order does not matter.
    bool same = pendingMaterials_.size() == materials_.size();
    for (const state::RefineMaterial& m : materials_)
      same = same && std::any_of(pendingMaterials_.begin(), pendingMaterials_.end(),
                                 [&m](const state::RefineMaterial& p) { return p.itemId == m.itemId; });
    materials_ = pendingMaterials_;
    again_->chance = 0;
    if (!same) {
      selected_ = -1;
      notice_.SetText(MsgText(kAgainReselectText), kRedAfterAttempt, true, now);
      disableAgain();
    } else if (ValidSelection()) {
      // Follows the material to its new place. If B was chosen in the list A, B and the new list
      // is B, A, the selection moves from 1 to 0.
      selected_ = static_cast<int>(found);
      if (ValidSelection()) {
        // The chance shown is that of the material Again will use, at its
        // place in the new list.
        again_->chance = HasTarget() ? materials_[size_t(selected_)].chance : 0;
        const uint32_t id = materials_[size_t(selected_)].itemId;
        again_->toolTip = data_.DescName(id);
        // The attempt may have used up the last one, and then Again has nothing to work with.
        if (Held(id) <= 0) {
          notice_.SetText(MsgText(kAgainMaterialText), kRedAfterAttempt, true, now);
          disableAgain();
        }
      }
    }
  }
  waiting_ = false;
  Invalidate();
}

// Moves the animation on by one frame, and at the end of a phase loops, holds or goes over to the
// result.
void UIRefiningWnd::Step() {
  ++frame_;
  if (phase_ == 2) {
    // The two sounds belong to certain pictures of the attempt, so changing the frames means
    // changing these numbers too.
    if (frame_ == 7) Sound("effect\\refine\\bs_refine_1.wav");
    if (frame_ == 12) Sound("effect\\refine\\bs_refine_2.wav");
  }
  const int count = FrameCount(phase_);
  if (frame_ >= count) {
    switch (phase_) {
      // Phase 0 repeats frames 0 to 3 and phase 1 holds its last frame, 2. Success repeats frames
      // 13 to 16, and the failure phases repeat 18 and 19.
      case 0: frame_ = 0; break;
      case 1: frame_ = count - 1; break;
      case 2:
        Sound(result_ == 3 ? "effect\\refine\\bs_refine_success.wav" : "effect\\refine\\bs_refine_failed.wav");
        // ApplyResult reads result_ and the old selection, so it must run before SetState. The
        // return skips the timer below, which SetState has already restarted.
        ApplyResult();
        return SetState(result_, kNoResult);
      case 3: frame_ = 13; break;
      default: frame_ = 18; break;
    }
  }
  frameTimer_ = Now();
  Invalidate();
}

void UIRefiningWnd::OnProcess() {
  if (notice_.Process(Now())) Invalidate();
  // This is where the refine button becomes usable: SetState greys it on entering phases 0 to 2,
  // and it is released once a target and a material are there in phase 1.
  if (phase_ == 1 && refine_ && refine_->disabled && HasTarget() && ValidSelection()) {
    refine_->disabled = 0;
    refine_->cost = static_cast<int32_t>(materials_[size_t(selected_)].cost);
    refine_->Invalidate();
  }
  // The looping states run on; the ready state stops on its last frame.
  const bool runs = phase_ == 1 ? frame_ < FrameCount(1) - 1 : frame_ < FrameCount(phase_);
  // At most one frame per call, so after a delay the animation runs on from where it was and no
  // sound frame or the final step is skipped.
  if (runs && static_cast<int32_t>(Now() - frameTimer_) > kFrameInterval) Step();
}

void UIRefiningWnd::OnDropObject(int x, int y, intptr_t object) {
  int32_t kind = 0, index = 0;
  // Sent as a message so that HandleMsg can refuse items of a swap set. The held object is cleared
  // below whether or not it was accepted.
  if (data_.ReadHeld(object, &kind, &index) && kind == 1 && InSlot(x, y)) SendMsg(this, WindowMsg::PutItem, index);
  if (const ui::WindowContext* context = Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

void UIRefiningWnd::OnLBtnDown(int x, int y) {
  if (y < 17) return UIFrameWnd::OnLBtnDown(x, y);
  if (phase_ == 1 && HasTarget() && InSlot(x, y)) data_.BeginDrag(kDragKind, target_);
}

void UIRefiningWnd::OnLBtnDblClk(int x, int y) {
  if (HasTarget() && InSlot(x, y)) Reset();
}

void UIRefiningWnd::OnMouseHover(int x, int y) {
  if (phase_ != 1) return;
  uint32_t itemId = 0;
  int bx = 0, by = 0;
  const bool inBox = y >= 150 && y <= 174;
  // The two boxes are where OnDraw puts the chosen material and the active blessing, 25 pixels
  // square from (81, 150) and (161, 150).
  if (inBox && x >= 81 && x <= 105 && ValidSelection()) {
    itemId = materials_[size_t(selected_)].itemId, bx = 81, by = 150;
  } else if (inBox && x >= 161 && x <= 185 && blessingOn_) {
    itemId = kBlessingItem, bx = 161, by = 150;
  } else if (const int p = SlotAt(x, y); p >= 0) {
    if (p < static_cast<int>(materials_.size())) itemId = materials_[size_t(p)].itemId;
    else if (p == kPositions - 1 && blessingsNeeded_ > 0) itemId = kBlessingItem;
    // The balloon goes 20 pixels above the slot or box, not above the mouse, so it stays still
    // while the mouse moves within one.
    bx = kRowLeft + kRowPitch * p, by = kRowTop;
  }
  if (itemId == 0) return;
  if (const ui::WindowContext* context = Context())
    context->mode.ShowBalloonText(data_.DescName(itemId), GetX() + bx, GetY() + by - 20, -1, false, false);
}

void UIRefiningWnd::OnLBtnUp(int x, int y) {
  if (y < 17) return UIFrameWnd::OnLBtnUp(x, y);
  if (phase_ == 1) Choose(x, y);
  Invalidate();
}

// In phase 1 a click on a material or blessing shows the player's own record of it, or nothing
// when none is held. In any phase a click on the slot shows the target.
void UIRefiningWnd::OnRBtnUp(int x, int y) {
  const ui::WindowContext* context = Context();
  if (y < 17 || !context) return;
  const auto& inventory = context->state.Items().inventory;
  if (phase_ == 1) {
    uint32_t itemId = 0;
    const bool inBox = y >= 150 && y <= 174;
    // The position p found in the third condition is still in scope in the last one, which uses it
    // for the blessing.
    if (inBox && x >= 81 && x <= 105 && ValidSelection()) itemId = materials_[size_t(selected_)].itemId;
    else if (inBox && x >= 161 && x <= 185 && blessingOn_) itemId = kBlessingItem;
    else if (const int p = SlotAt(x, y); p >= 0 && p < static_cast<int>(materials_.size())) itemId = materials_[size_t(p)].itemId;
    else if (p == kPositions - 1 && blessingsNeeded_ > 0) itemId = kBlessingItem;
    if (itemId) {
      const ITEM_INSTANCE held = inventory.FindById(static_cast<int32_t>(itemId));
      if (held.index != 0) ShowItemInfo(held);
      return;
    }
  }
  if (HasTarget() && InSlot(x, y)) ShowItemInfo(target_);
}

void UIRefiningWnd::ShowItemInfo(const ITEM_INSTANCE& item) {
  ShowItemDescription(*this, item);
}

void UIRefiningWnd::Close() {
  // Sent before the deletion, after which the window's members must not be touched.
  Send(requests::RequestRefineClose());
  if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
}

intptr_t UIRefiningWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::PutItem) {
    const ui::WindowContext* context = Context();
    // Checked ahead of PutItem so that the sender gets -1 for an item of a swap set.
    if (context && phase_ <= 1 && context->state.IsInSwapSets(static_cast<int32_t>(a1))) {
      context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
      return -1;
    }
    PutItem(static_cast<int>(a1));
  } else if (message == WindowMsg::Command) {
    switch (a1) {
      case kRefineId: Refine(); break;
      case kCancelId:
      // Leaves without the base handler, because Close has asked the manager to delete this
      // window.
      case kCloseId: Close(); return 0;
      case kReturnId: Return(); break;
      case kAgainId:
        // Again is a second refine command, so it passes the same checks for waiting, target,
        // material and money.
        SendMsg(this, WindowMsg::Command, kRefineId);
        break;
      default: break;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIRefiningWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawBox(0, 17, 264, 302, 0xC2C2C2);
  DrawBitmap(1, 17, ui_art::Bitmap(*this, Art(Background())), true);
  char text[64];
  if (phase_ == 1) {
    if (ValidSelection()) {
      std::snprintf(text, sizeof text, "slot_select_blue%d.bmp", selected_);
      DrawBitmap(kRowLeft + kRowPitch * selected_, kRowTop, ui_art::Bitmap(*this, Art(text)), true);
    }
    if (blessingOn_) DrawBitmap(207, kRowTop, ui_art::Bitmap(*this, Art("slot_select_red.bmp")), true);
    for (size_t i = 0; i < materials_.size() && i < size_t(kPositions); ++i) {
      const int held = Held(materials_[i].itemId);
      const int x = static_cast<int>(i) * kRowPitch;
      DrawItemIconByName(22 + x, 69, std::to_string(materials_[i].itemId), true);
      std::snprintf(text, sizeof text, "%s%d^000000/1", held <= 0 ? "^CA152E" : "", held);
      uint32_t colour = 0;
      // Measured without the colour code, which is not part of the visible text. A width of 30 in
      // the first position gives x 10 + (48 - 30) / 2 = 19.
      const int width = Context() ? Context()->text.TextWidth(std::to_string(held) + "/1", 12) : 0;
      DrawColorCodedText(10 + x + (48 - width) / 2, 107, text, -1, &colour, 0, 12, false);
    }
    if (ValidSelection()) DrawItemIconByName(81, 150, std::to_string(materials_[size_t(selected_)].itemId), true);
    if (blessingsNeeded_ > 0) {
      const int held = Held(kBlessingItem);
      DrawItemIconByName(218, 69, std::to_string(kBlessingItem), true);
      std::snprintf(text, sizeof text, "%s%d^000000/%d", held < blessingsNeeded_ ? "^CA152E" : "", held,
                    blessingsNeeded_);
      uint32_t colour = 0;
      const std::string plain = std::to_string(held) + "/" + std::to_string(blessingsNeeded_);
      const int width = Context() ? Context()->text.TextWidth(plain, 12) : 0;
      // 206 is the last position's text start, 10 + 4 * 49; the icon at 218 and the frame at 207
      // follow the same pitch.
      DrawColorCodedText(206 + (48 - width) / 2, 107, text, -1, &colour, 0, 12, false);
      if (blessingOn_) DrawItemIconByName(161, 150, std::to_string(kBlessingItem), true);
    }
  }
  if (HasTarget()) {
    DrawItemIcon(120, 212, target_, true);
    if (target_.grade > 0) {
      std::snprintf(text, sizeof text, "grade_enchant\\grade_icon%d.bmp", int{target_.grade});
      DrawBitmap(120, 224, ui_art::Bitmap(*this, ui_art::Ui(text)), true);
    }
  }
  if (phase_ == 1) DrawTextCentered(0, 246, targetName_, 264, 0, 12, 0x462117, true);
  if (phase_ == 3 || phase_ == 5 || phase_ == 6) DrawTextCentered(0, 249, targetName_, 264, 0, 12, 0x462117, true);
  if (phase_ == 4) DrawTextCentered(0, 249, MsgText(kDestroyedText), 264, 0, 12, 0x462117, true);
  // The chance stays up for frames 0 to 3 of the attempt, and the rest of the animation has no
  // title line.
  if (phase_ <= 1 || (phase_ == 2 && frame_ <= 3)) {
    const int chance = HasTarget() && ValidSelection() ? materials_[size_t(selected_)].chance : 0;
    const std::string word = MsgText(kChanceWord);
    const std::string number = std::to_string(chance) + "%";
    const ui::WindowContext* context = Context();
    // Word and number have different colours, so they are drawn apart but centred as one. With 80
    // for the whole and 56 for the word and its space, they start at x 92 and 148.
    const int whole = context ? context->text.TextWidth(word + " " + number, 12) : 0;
    const int wordWidth = context ? context->text.TextWidth(word + " ", 12) : 0;
    const int x = (264 - whole) / 2;
    DrawText(x, 31, word, -1, 0, 12, 0x422B1F, true, false);
    DrawText(x + wordWidth, 31, number, -1, 0, 12, 0xDE612A, true, false);
  } else if (phase_ == 3) {
    DrawTextCentered(0, 31, MsgText(kSuccessTitle), 264, 0, 12, 0x422B1F, true);
  } else if (phase_ >= 4) {
    DrawTextCentered(0, 31, MsgText(kFailTitle), 264, 0, 12, 0x422B1F, true);
  }
  if (!notice_.Text().empty() && notice_.Shown()) {
    // The notice's 194 x 22 strip at (6, 322): the icon, then the lines from
    // x 18, 11 pixels each, centred in the strip's height.
    DrawBitmap(kNoticeX, kNoticeY + 3, ui_art::Bitmap(*this, Art("ico_notice.bmp")), true);
    std::vector<std::string> lines;
    SplitMarkupTextByWidth(notice_.Text(), lines, kNoticeWidth - 18, 0, 11, false);
    int y = kNoticeY + (kNoticeHeight - 11 * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
      // Lines wholly outside the strip are skipped. Four lines start at y 311, so the first ends
      // at 322 and the last begins at 344; only the middle two are drawn.
      if (y + 11 > kNoticeY && y < kNoticeY + kNoticeHeight)
        DrawMarkupLine(kNoticeX + 18, y, line, kNoticeWidth - 18, 0, 0, 11, notice_.Red() ? 0x2E15CA : 0xC4281C,
                       false);
      y += 11;
    }
  }
  DrawButtonBar(2, 0, 1);
  DrawTitleBar(false, MsgText(kRefineText));
}

// Registers this window and the three related ones with the same data object, which must outlive
// every window made from it.
void RegisterRefineWindows(WindowRegistry& registry, RefineWindowData* data) {
  registry.RegisterClass("UIRefiningWnd", [data](int) -> UIWindow* { return new UIRefiningWnd(*data); });
  RegisterGradeEnchantWindow(registry, data);
  RegisterRezaveBoxWindow(registry, data);
  RegisterRezaveUpgradeBoxWindow(registry, data);
}
