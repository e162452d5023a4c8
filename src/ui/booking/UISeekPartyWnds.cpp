/*
 * Builds, draws and runs two booking windows: the form that registers an advertisement and the
 * window that shows the player's own one. The form gathers job ticks, level, region and map into a
 * registration body, checks them step by step and sends the packet. The level it notes in the
 * client state's booking list is read back when the advertisement's window opens, together with
 * the tick of the registration. That window counts the elapsed time on by itself and sends a
 * cancel packet when its cancel or close button is pressed. Both take buttons and combo boxes
 * through HandleMsg and keep their place in a layout record handed in by the Layout message.
 */
#include "ui/booking/UISeekPartyWnds.h"

#include <algorithm>
#include <cstdio>

#include "script/SafeFormat.h"
#include "ui/booking/BookingFormParts.h"
#include "ui/booking/BookingWindowPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"


namespace {

constexpr int kMsgNoJob = 1768, kMsgTooManyJobs = 1769, kMsgNotDigits = 1770, kMsgLevelRange = 2601;

// The order matters to the button: the plain picture first, then the "_a" and "_b" ones.
std::vector<std::string> Looks(const std::string& stem) {
  return {ui_art::Ui(stem + ".bmp"), ui_art::Ui(stem + "_a.bmp"), ui_art::Ui(stem + "_b.bmp")};
}

// Restores the position and leaves the size alone. The record is validated before its rectangle is
// read, so the move uses the validated values. A null record leaves the window where it is.
void ApplyLayout(UIWindow& window, LayoutRecord* record) {
  if (!record) return;
  record->Validate();
  const WndInfo rect = record->Rect();
  window.Move(rect.x, rect.y);
}

// The animation sets of the own advertisement's window by type: the art's
// set name and its last frame.
struct AnimationSet {
  const char* name;
  // Frames run from 0 to this number inclusive, so a value of 5 means six pictures.
  int lastFrame;
};
// Indexed by the window's type_, which OnCreate takes as a remainder of 5. The number of sets and
// that divisor have to change together.
constexpr AnimationSet kAnimations[] = {{"walk", 5}, {"walk", 5}, {"jump", 17}, {"jump", 11}, {"wave", 11}};

}  // namespace

// --- registration (168) ---

void UISeekPartyMBWnd::OnCreate(int width, int height) {
  // The title bar's close and minimise buttons get this window's own ids, so that HandleMsg can
  // tell them apart.
  booking_ui::MakeTitle(*this, width, MsgText(1688));
  if (UIBitmapButton* close = MakeCloseButton(nullptr, width)) close->SetId(kClose);
  if (UIBitmapButton* mini = MakeMiniButton(nullptr, width)) mini->SetId(kMinimise);
  level_ = booking_ui::MakeFormTop(*this);
  level_->maxLength = 5;
  level_->toolTip = MsgText(1949);
  if (UIBitmapButton* ok = AddLookButton(*this, kOk, Looks("btn_ok"))) ok->Move(width - 93, height - 24);
  if (UIBitmapButton* cancel = AddLookButton(*this, kCancel, Looks("btn_cancel"))) cancel->Move(width - 46, height - 24);
  // The job check boxes: the roles, then one group per job category; the
  // groups share their places and only the chosen one shows.
  for (int group = 0; group < kGroups; ++group) {
    // Each group covers a run of consecutive job ids, given by its first id and its count.
    const int first = state::kBookingJobFirst[size_t(group)];
    for (int n = 0; n < state::kBookingJobCount[size_t(group)]; ++n) {
      const int16_t job = static_cast<int16_t>(first + n);
      // Eight boxes fill the left column and the rest go to the right one. Box n = 9 lands at x
      // 180 and y 99 + 25 * 1 = 124.
      const int x = n < 8 ? 54 : 180, y = 99 + 25 * (n < 8 ? n : n - 8);
      UICheckBox* box = MakeCheckBox(0, 110, 12, MsgText(state::BookingJobMessage(job)), x, y, false, nullptr);
      // Boxes of different groups lie on top of each other, so each one starts hidden and disabled
      // until SelectJobGroup shows its group.
      box->SetShow(false);
      box->disabled = 1;
      boxes_[size_t(group)][job] = box;
    }
  }
  jobGroup_ = booking_ui::MakeBox(*this, 150, 50, 68);
  region_ = booking_ui::MakeBox(*this, 100, 50, 43);
  map_ = booking_ui::MakeBox(*this, 190, 155, 43);
  std::vector<std::string> names;
  state::LoadBookingRegions(data_.Scripts(), 2, names, maps_);
  int value = 0;
  for (const std::string& name : names) region_->AddItem(name, value++);
  for (int group = 0; group < kGroups; ++group) jobGroup_->AddItem(MsgText(1755 + group), group);
  jobGroup_->SetCurSel(0);
  // group_ starts at -1, so this first call is not dropped as a repeat and shows group 0.
  SelectJobGroup(0);
}

UICheckBox* UISeekPartyMBWnd::JobBox(int16_t job) const {
  for (const auto& group : boxes_)
    if (auto found = group.find(job); found != group.end()) return found->second;
  return nullptr;
}

void UISeekPartyMBWnd::SelectJobGroup(int group) {
  // The chosen group again, or a number outside the table, changes nothing.
  if (group == group_ || group < 0 || group >= kGroups) return;
  if (group_ >= 0)
    for (auto& boxes : boxes_)
      for (auto& [job, box] : boxes) box->SetShow(false), box->disabled = 1;
  // Showing comes after the hiding pass, which covers the boxes of every group. Ticks are left as
  // they are, so a hidden group keeps its choices.
  for (auto& [job, box] : boxes_[size_t(group)]) box->SetShow(true), box->disabled = 0;
  group_ = group;
  Invalidate();
}

void UISeekPartyMBWnd::FillMapCombo(int region) {
  map_->ClearItems();
  // A region without maps leaves the combo box empty. The map's colour travels as the item's
  // value.
  if (auto found = maps_.find(region); found != maps_.end())
    for (const state::BookingMap& map : found->second) map_->AddItem(map.name, static_cast<int32_t>(map.colour));
  map_->SetCurSel(0);
  // The old index belonged to the previous region's list, so it goes back to the first row with
  // the combo box.
  mapIndex_ = 0;
}

void UISeekPartyMBWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(false, "");
  // When minimised the window is 17 high, which would make the height of this fill negative (17 -
  // 38 = -21).
  if (!minimised_) {
    FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
    FillRect(50, 95, 260, 198, 0x000000);
    FillRect(51, 96, 258, 196, 0xF0F0F0);
  }
  DrawButtonBar(2);
}

void UISeekPartyMBWnd::Register() {
  // Ticks are gathered from all groups, hidden ones included, so one advertisement can mix jobs of
  // several groups.
  std::vector<int16_t> checked;
  for (const auto& group : boxes_)
    for (const auto& [job, box] : group)
      if (box->GetState() != 0) checked.push_back(job);
  // The count is checked against zero and against the slots of the body before anything is sent. A
  // refusal shows a message box and leaves the form open.
  const int count = booking_ui::CollectJobs(checked, body_.jobs);
  if (count == 0) return booking_ui::ShowBox(*this, MsgText(kMsgNoJob));
  if (count > state::kBookingJobSlots)
    return booking_ui::ShowBox(*this, FormatDataText(MsgText(kMsgTooManyJobs), "d", count));
  const int maximum = data_.MaxBaseLevel();
  int16_t level = 0;
  // A missing edit field is treated like an empty text. The level must lie between 1 and the
  // client's maximum base level.
  const booking_ui::LevelCheck check = booking_ui::CheckLevel(level_ ? level_->GetText() : "", 1, maximum, level);
  if (check == booking_ui::LevelCheck::kNotDigits) return booking_ui::ShowBox(*this, MsgText(kMsgNotDigits));
  state::PartyBookingList* list = data_.List();
  if (list) list->registeredLevel = level;
  if (check == booking_ui::LevelCheck::kOutOfRange)
    return booking_ui::ShowBox(*this, FormatDataText(MsgText(kMsgLevelRange), "d", maximum));
  body_.level = level;
  // The region goes in the high byte, counted from 1, and the map row in the low byte. Region row
  // 2 with map row 5 gives 3 << 8 | 5 = 773.
  body_.mapId = static_cast<uint16_t>((regionIndex_ + 1) << 8 | (mapIndex_ & 0xFF));
  UIWindowMgr* m = Manager();
  if (m && m->GetWindow(WindowId::SeekParty)) {
    m->DeleteWindow(WindowId::SeekParty);
    return;
  }
  const std::vector<uint8_t> packet = booking_ui::RegisterPacket(body_);
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
}

void UISeekPartyMBWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UISeekPartyMBWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (static_cast<int>(a1)) {
        case kOk: Register(); return 0;
        case kCancel:
        case kClose:
          // The job list window is closed along with the form.
          if (UIWindowMgr* m = Manager()) {
            m->DeleteWindow(WindowId::SeekPartyMessageBox);
            m->DeleteWindow(WindowId::JobList);
          }
          return 0;
        case kMinimise:
          // The full height is noted only on the way down. Noting it on the way up would store the
          // minimised 17 and the window could not grow back.
          if (!minimised_) savedHeight_ = height_;
          Resize(width_, minimised_ ? savedHeight_ : 17);
          minimised_ = !minimised_;
          Invalidate();
          return 0;
        default: break;
      }
      break;
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      ApplyLayout(*this, layout_);
      return 0;
    case WindowMsg::ChooseListRow:
      // The three combo boxes send the same message, so the sender decides which choice changed.
      if (sender == region_) {
        regionIndex_ = static_cast<int16_t>(a1);
        // The map lists are keyed from 2, the number given to LoadBookingRegions, so region row 0
        // reads key 2.
        FillMapCombo(regionIndex_ + 2);
      } else if (sender == map_) {
        mapIndex_ = static_cast<int16_t>(a1);
      } else if (sender == jobGroup_) {
        SelectJobGroup(static_cast<int>(a1));
      }
      Invalidate();
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- the own advertisement (164) ---

uint32_t UISeekPartyWnd::Now() const { return data_.Tick(); }

void UISeekPartyWnd::OnCreate(int width, int height) {
  state::PartyBookingList* list = data_.List();
  // Open on leaving a map, the window comes back on the next one.
  if (list) list->ownWindowOpen = 1;
  const int level = list ? list->registeredLevel : 0;
  const int maximum = data_.MaxBaseLevel();
  char text[160];
  // The span shown reaches 15 levels up, capped at the maximum. With a maximum of 99, level 50
  // gives 50~65 and level 90 gives 90~99.
  std::snprintf(text, sizeof text, "%s - %d~%d", MsgText(1754), level, std::min(maximum, level + 15));
  title_ = text;
  booking_ui::MakeTitle(*this, width, title_);
  // The close button shares the id of the cancel button, so closing from the title bar also asks
  // the server to cancel the advertisement.
  if (UIBitmapButton* close = MakeCloseButton(nullptr, width)) close->SetId(kCancel);
  if (UIBitmapButton* mini = MakeMiniButton(nullptr, width)) mini->SetId(kMinimise);
  cancel_ = AddLookButton(*this, kCancel, Looks("btn_cancel"));
  if (cancel_) cancel_->Move(width - 46, height - 24);
  rewrite_ = AddLookButton(*this, kRewrite, Looks("btn_rewrite"));
  if (rewrite_) rewrite_->Move(width - 92, height - 24);
  const uint32_t now = Now();
  // The tick picks one of the five animations, which then stays for the life of the window.
  type_ = static_cast<int>(now % 5);
  frame_ = 1;
  // Counting starts from the registration and not from the opening of the window, so a reopened
  // window goes on with the right time. Without a booking list it starts at zero.
  elapsedMs_ = list ? now - list->registrationTick : 0;
  lastStep_ = now;
}

void UISeekPartyWnd::OnProcess() {
  const uint32_t now = Now();
  // The unsigned difference stays correct when the tick counter wraps past its largest value.
  if (now - lastStep_ <= kStepMs) return;
  // After the last frame of the set the animation returns to frame 0.
  frame_ = frame_ >= kAnimations[type_].lastFrame ? 0 : frame_ + 1;
  elapsedMs_ += kStepMs;
  lastStep_ = now;
  Invalidate();
}

std::string UISeekPartyWnd::ElapsedText() const {
  const uint32_t seconds = elapsedMs_ / 1000;
  char text[32];
  // 3725000 ms are 3725 seconds, drawn as 01:02:05.
  std::snprintf(text, sizeof text, "%02u:%02u:%02u", (seconds / 3600) % 60, (seconds / 60) % 60, seconds % 60);
  return text;
}

void UISeekPartyWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(false, "");
  FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
  if (!minimised_) {
    char name[160];
    // Type 2 at frame 7 reads type_02\seekparty_jump_02_7.bmp, so the set name and the frame limit
    // must fit the pictures on disk.
    std::snprintf(name, sizeof name, "basic_interface\\seekparty\\type_0%d\\seekparty_%s_0%d_%d.bmp", type_,
                  kAnimations[type_].name, type_, frame_);
    if (const CBitmapRes* picture = ui_art::Bitmap(*this, ui_art::Ui(name))) DrawBitmap(1, 18, picture, true);
  }
  DrawButtonBar(2);
  // The time is drawn outside the minimised check, so it stays readable on the button bar of the
  // small window.
  DrawText(10, height_ - 20, ElapsedText(), 0, 0, 12, 0, false, false);
}

void UISeekPartyWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UISeekPartyWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                   intptr_t a4) {
  if (message == WindowMsg::Layout) {
    layout_ = reinterpret_cast<LayoutRecord*>(a1);
    ApplyLayout(*this, layout_);
    return 0;
  }
  if (message == WindowMsg::Command) {
    UIWindowMgr* m = Manager();
    switch (static_cast<int>(a1)) {
      case kCancel: {
        // The window closes when the server answers the cancellation.
        const std::vector<uint8_t> packet = booking_ui::CancelPacket();
        if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
        if (m) m->DeleteWindow(WindowId::JobList);
        return 0;
      }
      case kMinimise:
        if (!minimised_) savedHeight_ = height_;
        // Unlike the form, this window shrinks to 44, which leaves room for the title bar and the
        // button bar with its time and buttons.
        Resize(width_, minimised_ ? savedHeight_ : 44);
        minimised_ = !minimised_;
        // The buttons hang on the bottom edge, so they are placed again after each change of
        // height.
        if (cancel_) cancel_->Move(width_ - 46, height_ - 24);
        if (rewrite_) rewrite_->Move(width_ - 92, height_ - 24);
        Invalidate();
        return 0;
      case kRewrite:
        // The list opens (once); an open one shows the advertised jobs afresh.
        if (!m) return 0;
        m->MakeWindow(WindowId::JobList);
        if (UIWindow* jobs = m->GetWindow(WindowId::JobList)) jobs->SendMsg(this, WindowMsg::Rebuild);
        return 0;
      default: break;
    }
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
