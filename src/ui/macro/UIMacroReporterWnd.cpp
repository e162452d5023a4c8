/*
 * Shows a list of reported characters, one row each, and sends one report per distinct account or
 * a range report around a cell. The list lives in two places: users_ is what gets reported and
 * saved, rows_ holds the controls, and AddUser, the remove command, Report and Restore keep the
 * two in step. Rows are created hidden, and OnDraw places and shows the ten from firstRow_ on.
 * Dropped rows go to pending_ and are removed in the next OnProcess. StoreLayout copies the list
 * and placement to the shared data, and the Layout message brings them back through Restore.
 */
#include "ui/macro/UIMacroReporterWnd.h"

#include <algorithm>
#include <memory>
#include <set>

#include "platform/Wiring.h"
#include "requests/macro/MacroRequests.h"
#include "state/queries/IdPredicates.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr int kMsgCharacter = 2887, kMsgRange = 2888, kTipCharacter = 2889, kTipRange = 2890, kTipRangeInput = 2891,
              kMsgAskReport = 2876;
constexpr int kDefaultWidth = 209, kDefaultHeight = 308;
constexpr int kRowX = 14, kRowY = 56, kRowStep = 22;

// Puts the number in place of the first "%d" by hand, so message text is never used as a printf
// format. With 3, "Report %d users?" becomes "Report 3 users?". Text without "%d", or with another
// '%' after it, comes back unchanged.
std::string WithNumber(const std::string& format, int value) {
  const size_t at = format.find("%d");
  if (at == std::string::npos || format.find('%', at + 2) != std::string::npos) return format;
  return format.substr(0, at) + std::to_string(value) + format.substr(at + 2);
}

}  // namespace

UIMacroReporterWnd::~UIMacroReporterWnd() = default;

// Builds the fixed controls only. The rows come later, from the Layout message or from AddUser.
void UIMacroReporterWnd::OnCreate(int width, int) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(186, kRowY, 1, 216);
  AddChild(scroll_);
  activeBox_ = NewChild<UICheckBox>();
  activeBox_->Create(42, 20);
  activeBox_->Move(157, 27);
  activeBox_->SetBitmaps(ui_art::Ui("btn_q_active_a.bmp"), ui_art::Ui("btn_q_active.bmp"));
  AddChild(activeBox_);
  activeBox_->SetId(kActiveId);
  ok_ = AddLookButton(*this, kOkId,
                      {ui_art::Ui("btn_ok.bmp"), ui_art::Ui("btn_ok_a.bmp"), ui_art::Ui("btn_ok_b.bmp"),
                       ui_art::Ui("btn_ok_c.bmp")});
  if (ok_) ok_->Move(157, 285);
  const int captions[2] = {kMsgCharacter, kMsgRange}, tips[2] = {kTipCharacter, kTipRange};
  for (int i = 0; i < 2; ++i) {
    UIRadioBtn* radio = radios_[i] = NewChild<UIRadioBtn>();
    radio->Create(50, 12);
    radio->Move(14 + 55 * i, 31);
    radio->SetText(MsgText(captions[i]));
    radio->toolTip = MsgText(tips[i]);
    // The index travels with the radio: HandleMsg takes the a2 of the radio's command as the new
    // mode_, where 1 is the range mode.
    radio->value = i;
    AddChild(radio);
    radio->SendMsg(this, WindowMsg::Select, i == mode_ ? 1 : 0);
  }
  rangeInput_ = NewChild<UIEditCtrl>();
  rangeInput_->Create(15, 14);
  const ui::WindowContext* c = Context();
  const int captionWidth = c ? c->text.TextWidth(MsgText(kMsgRange), 12) : 0;
  // The field follows the width of the range caption so that a longer translation does not run
  // under it. A 40-pixel caption puts it at x 123; without a context the width counts as 0 and x
  // is 83.
  rangeInput_->Move(captionWidth + 83, 30);
  rangeInput_->maxLength = 1;
  rangeInput_->plainBackground = 0;
  rangeInput_->SetBorderColor(125, 125, 125);
  rangeInput_->keepInput = 1;
  rangeInput_->SetText(std::to_string(range_));
  // The range can be typed only in mode 1. The radio command in HandleMsg keeps this rule when the
  // mode changes.
  rangeInput_->disabled = mode_ == 1 ? 0 : 1;
  rangeInput_->toolTip = MsgText(kTipRangeInput);
  AddChild(rangeInput_);
}

// Saves placement, the active flag and the users. The mode and the range are not saved, so a newly
// made window starts again with mode 0 and range 1.
void UIMacroReporterWnd::StoreLayout() {
  MacroReporterLayout& saved = data_.Saved();
  saved.width = width_, saved.height = height_, saved.x = x_, saved.y = y_;
  saved.active = active_;
  saved.users = users_;
}

// Rebuilds the window from a saved layout. It works on a copy, since the placement may have to be
// replaced, while the active flag and the users are taken over in either case.
void UIMacroReporterWnd::Restore(const MacroReporterLayout& given) {
  MacroReporterLayout layout = given;
  UIWindowMgr* m = Manager();
  const int sw = m ? m->ScreenWidth() : 640, sh = m ? m->ScreenHeight() : 480;
  // The saved place is used only if the whole window fits on the present screen and x and y are
  // above 0, so an all-zero layout also gets the default. On a 1024 by 768 screen the default is x
  // 765 and y 230.
  if (!(layout.x > 0 && layout.y > 0 && layout.x <= sw - layout.width && layout.y <= sh - layout.height)) {
    layout.width = kDefaultWidth, layout.height = kDefaultHeight;
    layout.x = sw - 259, layout.y = (sh - kDefaultHeight) / 2;
  }
  Resize(layout.width, layout.height);
  Move(layout.x, layout.y);
  active_ = layout.active;
  if (activeBox_) activeBox_->SetCheckQuiet(active_);
  // The old rows are removed at once here, not through pending_, and before users_ is replaced, so
  // that AddRow does not take a leftover row for one of the new users.
  for (auto& [remove, name] : rows_) {
    RemoveChild(remove, true);
    RemoveChild(name, true);
  }
  rows_.clear();
  users_ = layout.users;
  for (const MacroReportUser& user : users_) AddRow(user.accountId, user.name);
  UpdateScroll();
}

// Ignores ids that data_ cannot find and actors whose displayed job is not a player's. A repeated
// id adds nothing: users_ is checked here and AddRow checks the rows itself.
void UIMacroReporterWnd::AddUser(uint32_t accountId) {
  const std::optional<MacroReporterData::Actor> actor = data_.FindActor(accountId);
  if (!actor || !IsPcJobId(actor->displayJob)) return;
  const bool listed = std::any_of(users_.begin(), users_.end(),
                                  [accountId](const MacroReportUser& u) { return u.accountId == accountId; });
  if (!listed) users_.push_back({actor->name, accountId, static_cast<int16_t>(actor->displayJob)});
  AddRow(accountId, actor->name);
  UpdateScroll();
}

// Adds the controls of one row unless the account already has one. It does not touch users_, which
// lets Restore call it while walking that list.
void UIMacroReporterWnd::AddRow(uint32_t accountId, const std::string& name) {
  for (const auto& row : rows_)
    if (static_cast<uint32_t>(row.first->value) == accountId) return;
  UIBitmapButton* remove =
      AddLookButton(*this, kRemoveId,
                    {ui_art::Ui("basic_interface\\que_close_on.bmp"), ui_art::Ui("basic_interface\\que_close_off.bmp"),
                     ui_art::Ui("basic_interface\\que_close_off.bmp")});
  // The account id is the row's key, kept in the button's signed value. An id of 3000000000 is
  // stored as -1294967296, and casting back to uint32_t gives the same id, so comparisons must
  // cast first.
  remove->value = static_cast<int32_t>(accountId);
  auto* label = NewChild<UITextButton>();
  label->Create(142, 15);
  AddChild(label);
  label->SetText("", 0x2D2D2D, 0, 13, true, false);
  label->SetText(name, 0x2D2D2D, 0, 13, true, false);
  label->FitText(142, 17);
  label->toolTip = name;
  // The label carries the account id as its control id; ToggleUserInfo looks the user up by that
  // number.
  label->SetId(static_cast<int32_t>(accountId));
  // A new row has no position yet, so it stays hidden and disabled until OnDraw places it.
  for (UIButton* control : {static_cast<UIButton*>(remove), static_cast<UIButton*>(label)}) {
    control->SetShow(false);
    control->disabled = 1;
  }
  rows_.push_back({remove, label});
}

// Takes a row out of the list but leaves its controls alive. The remove button can be the sender
// of the command being handled, and HandleMsg still passes that sender to the base class
// afterwards, so removing it here would leave a dangling pointer. An index past the end is
// ignored.
void UIMacroReporterWnd::DropRow(size_t row) {
  if (row >= rows_.size()) return;
  for (UIButton* control : {static_cast<UIButton*>(rows_[row].first), static_cast<UIButton*>(rows_[row].second)}) {
    control->disabled = 1;
    control->SetShow(false);
    pending_.push_back(control);
  }
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
}

// Must follow every change of rows_ or firstRow_, as it brings firstRow_ back into range. With 13
// rows and 10 visible, extra is 3 and firstRow_ is held to 0-3; with 10 rows or fewer it is 0.
void UIMacroReporterWnd::UpdateScroll() {
  if (rows_.empty() || !scroll_) {
    firstRow_ = 0;
    return;
  }
  const int count = static_cast<int>(rows_.size());
  const int extra = count - kVisibleRows;
  scrolling_ = extra > 0;
  if (!scrolling_) {
    firstRow_ = 0;
    scroll_->SetRange(0, kVisibleRows, count);
  } else {
    scroll_->SetRange(extra, kVisibleRows, count);
    firstRow_ = std::clamp(firstRow_, 0, extra);
    scroll_->SetPos(firstRow_);
  }
  scroll_->Invalidate();
  Invalidate();
}

// Asks first, then sends one packet per distinct account and empties the list. Any reply but OK or
// Yes leaves the list as it was.
void UIMacroReporterWnd::Report() {
  std::vector<uint32_t> ids;
  for (const MacroReportUser& user : users_)
    if (std::find(ids.begin(), ids.end(), user.accountId) == ids.end()) ids.push_back(user.accountId);
  const std::string question = WithNumber(MsgText(kMsgAskReport), static_cast<int>(ids.size()));
  UIWindowMgr* m = Manager();
  if (!m) return;
  const int reply = m->ShowMessageBox(question, 1, true, false, 0, "메시지", 280, 120, 0);
  if (reply != kAnswerOk && reply != kAnswerYes) return;
  if (const ui::WindowContext* c = Context()) {
    for (uint32_t id : ids) {
      const requests::Packet packet = requests::RequestMacroReportAccount(id);
      c->commands.Send(packet.data(), packet.size());
    }
  }
  // The users go first, then the rows from the last to the first, so each erase moves no other
  // row.
  users_.clear();
  while (!rows_.empty()) DropRow(rows_.size() - 1);
  UpdateScroll();
}

// Sends the cell and the current range. The coordinates are cut to 16 bits; range_ stays within
// 0-5 and fits its byte.
void UIMacroReporterWnd::SendRangeReport(int cellX, int cellY) {
  const ui::WindowContext* c = Context();
  if (!c) return;
  const requests::Packet packet = requests::RequestMacroRangeReport(
      static_cast<uint16_t>(cellX), static_cast<uint16_t>(cellY), static_cast<uint8_t>(range_));
  c->commands.Send(packet.data(), packet.size());
}

// Closes the pop-up if one is open, whichever name was clicked, so showing another user takes a
// second click. An account no longer in users_ does nothing.
void UIMacroReporterWnd::ToggleUserInfo(uint32_t accountId) {
  auto user = std::find_if(users_.begin(), users_.end(),
                           [accountId](const MacroReportUser& u) { return u.accountId == accountId; });
  UIWindowMgr* m = Manager();
  if (user == users_.end() || !m) return;
  if (m->GetWindow(kUserInfoId)) {
    m->DeleteWindow(kUserInfoId);
    return;
  }
  int row = 0;
  for (size_t i = 0; i < rows_.size(); ++i)
    if (static_cast<uint32_t>(rows_[i].first->value) == accountId) row = static_cast<int>(i);
  auto* info = dynamic_cast<UIMacroUserInfoWnd*>(m->MakeWindow(kUserInfoId));
  if (!info) return;
  // Places the pop-up by the row's position on screen, not in the list. With firstRow_ 2, row 4 is
  // the third visible one and the pop-up goes 78 + 22 * 2 = 122 pixels below the window's top.
  info->Move(x_ + 15, y_ + 78 + kRowStep * (row - firstRow_));
  info->name = user->name;
  info->jobName = data_.JobName(user->job);
  info->Invalidate();
}

intptr_t UIMacroReporterWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand:
      if (sender && sender == rangeInput_) {
        const std::string text = rangeInput_->GetText();
        // Accepts exactly one digit and caps it at kMaxRange: "7" gives 5. Other text leaves
        // range_ alone, and the field is then rewritten with the value in force.
        if (text.size() == 1 && text[0] >= '0' && text[0] <= '9') range_ = std::min(text[0] - '0', kMaxRange);
        rangeInput_->SetText(std::to_string(range_));
      }
      break;
    case WindowMsg::Command:
      if (a1 == kCloseId) {
        if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
        return 0;
      }
      if (a1 == kRemoveId) {
        // For this command a2 is read as the account id that AddRow put in the button's value. The
        // user is erased by id, the row by its button.
        const uint32_t id = static_cast<uint32_t>(a2);
        users_.erase(std::remove_if(users_.begin(), users_.end(),
                                    [id](const MacroReportUser& u) { return u.accountId == id; }),
                     users_.end());
        for (size_t i = 0; i < rows_.size(); ++i)
          if (rows_[i].first == sender) DropRow(i);
        UpdateScroll();
      } else if (a1 == kActiveId) {
        active_ = a2 ? 1 : 0;
        // Only the target and the start time of the fade are set here: 128 when active, 255
        // otherwise.
        targetAlpha_ = active_ ? 128 : 255;
        fadeStart_ = NowMs();
      } else if (a1 == kRadioId) {
        mode_ = static_cast<int>(a2);
        // Both radios are cleared before the sender is marked, which keeps exactly one selected.
        for (UIRadioBtn* radio : radios_)
          if (radio) radio->SendMsg(this, WindowMsg::Select, 0);
        if (sender) sender->SendMsg(this, WindowMsg::Select, 1);
        if (rangeInput_) rangeInput_->disabled = sender && sender == radios_[1] ? 0 : 1;
      } else if (a1 == kOkId) {
        Report();
      }
      break;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown: {
      // The page commands move by 9 rows, one less than is visible, so one row stays in view as a
      // reference.
      const int by = message == WindowMsg::ScrollBy
                         ? static_cast<int>(a1)
                         : (message == WindowMsg::ScrollUp ? -(kVisibleRows - 1) : kVisibleRows - 1);
      const int before = firstRow_;
      firstRow_ += by;
      UpdateScroll();
      if (firstRow_ < 0) firstRow_ = 0;
      // UpdateScroll may have clamped the move away. Only a real change of the first row is
      // answered with 1; otherwise the message goes on to the frame.
      if (firstRow_ != before) return 1;
      break;
    }
    case WindowMsg::Layout:
      Restore(data_.Saved());
      return 0;
    case WindowMsg::LinkClicked:
      ToggleUserInfo(static_cast<uint32_t>(a1));
      break;
    default:
      break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// Removes the controls DropRow put aside, now that the message that dropped them is over. The
// disabled flag set there is the condition, so a control without it stays queued.
void UIMacroReporterWnd::OnProcess() {
  for (auto it = pending_.begin(); it != pending_.end();) {
    auto* button = dynamic_cast<UIButton*>(*it);
    if (button && button->disabled) {
      RemoveChild(*it, true);
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  Invalidate();
}

void UIMacroReporterWnd::OnDraw() {
  // OK follows users_ at each draw, so no other code has to update it when the list changes.
  if (ok_) ok_->disabled = users_.empty() ? 1 : 0;
  FillRoundBox(0, 0, width_, height_, 0xFFFFFFFF);
  DrawTitleBar(false, "");
  DrawButtonBar(1);
  for (int k = 0; k < kVisibleRows; ++k) FillRect(kRowX, kRowY + kRowStep * k, 169, 18, 0xE6E6E6);
  // Everything is hidden first and then the visible rows are shown, so rows scrolled out of view
  // cannot be clicked. Dropped controls are no longer in rows_ and are not enabled again.
  for (auto& [remove, name] : rows_)
    for (UIButton* control : {static_cast<UIButton*>(remove), static_cast<UIButton*>(name)}) {
      control->SetShow(false);
      control->disabled = 1;
    }
  for (int k = 0; k < kVisibleRows && firstRow_ + k < static_cast<int>(rows_.size()); ++k) {
    auto& [remove, name] = rows_[static_cast<size_t>(firstRow_ + k)];
    remove->Move(15, 59 + kRowStep * k);
    name->Move(36, 57 + kRowStep * k);
    for (UIButton* control : {static_cast<UIButton*>(remove), static_cast<UIButton*>(name)}) {
      control->SetShow(true);
      control->disabled = 0;
    }
  }
}

// While active, presses below y 17 do not reach the frame's handling; those on the title strip
// still do.
void UIMacroReporterWnd::OnLBtnDown(int x, int y) {
  if (active_ && y > 17) return;
  UIFrameWnd::OnLBtnDown(x, y);
}

// Sends the step to this window's own HandleMsg with the bar as sender: three rows up for a
// positive delta, three down otherwise.
void UIMacroReporterWnd::OnWheel(int delta) {
  if (scrolling_) SendMsg(scroll_, WindowMsg::ScrollBy, delta > 0 ? -3 : 3);
}

// --- the reported user's pop-up (287) ---

void UIMacroUserInfoWnd::OnCreate(int width, int) {
  if (UIBitmapButton* close = MakeCloseButton("", width)) close->SetId(kCloseId);
}

void UIMacroUserInfoWnd::OnDraw() {
  FillRect(0, 0, width_, height_, 0xFAFAFA);
  DrawText(5, 5, name, -1, 0, 12, 0x000000, true, false);
  DrawText(5, 20, jobName, -1, 0, 12, 0x000000, false, false);
}

// The pop-up closes through the manager by its window id; other messages go to the frame.
intptr_t UIMacroUserInfoWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kCloseId) {
    if (UIWindowMgr* m = Manager()) m->DeleteWindow(UIMacroReporterWnd::kUserInfoId);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// The factory keeps the data pointer and uses it each time a window is made, and the window then
// holds a reference, so the data must outlive both.
void RegisterMacroReporterWindows(WindowRegistry& registry, MacroReporterData* data) {
  registry.RegisterClass("UIMacroReporterWnd", [data](int) -> UIWindow* {
    return new UIMacroReporterWnd(platform::Wired(data, "the macro reporter's data"));
  });
  registry.RegisterClass("UIMacroUserInfoWnd", [](int) -> UIWindow* { return new UIMacroUserInfoWnd(); });
}
