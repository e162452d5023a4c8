/*
 * Looks up an item by name, then adds or deletes a time-limited entry for it through requests to
 * the server. Search sends the name; an Answer of kind 0 brings the item number and enables the
 * two buttons, after which Add and Delete send that number. Answers of kind 1 and 2 report on the
 * requests and set the buttons and fields for the next step. Messages go to a log in the lower
 * part of the window, and input that is refused with a message also has its field selected.
 */
#include "ui/notice/UIAccountLimitedToolWnd.h"

#include <cstdlib>
#include <cstring>

#include "requests/notice/NoticeRequests.h"
#include "shell/GameModeMsg.h"
#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"
#include "platform/WallClock.h"

namespace {

// Search sends names of up to 49 bytes and drops longer ones without a message.
constexpr size_t kNameField = 50;

struct EditPlace {
  int x, y, width;
};
// One place for each edit, in the order of the edit indices; a new field needs its entry at the
// matching position.
constexpr EditPlace kPlaces[UIAccountLimitedToolWnd::kEdits] = {
    {90, 25, 200}, {90, 77, 60},   {90, 99, 35},   {135, 99, 35},  {240, 99, 35}, {285, 99, 35},  {90, 121, 35},
    {135, 121, 35}, {240, 121, 35}, {285, 121, 35}, {90, 151, 80}, {240, 151, 35}, {285, 151, 35}};

// Month, day, hour and minute ranges of the start and end fields.
constexpr int kLow[4] = {1, 1, 0, 0}, kHigh[4] = {12, 31, 23, 59};

// Builds the four picture names of a button from one stem: "btn_search" gives btn_search.bmp and
// the same name with _a, _b and _c.
UIBitmapButton* LookButton(UIWindow& window, int id, const std::string& stem) {
  const std::string base = ui_art::Ui(stem);
  return AddLookButton(window, id, {base + ".bmp", base + "_a.bmp", base + "_b.bmp", base + "_c.bmp"});
}

}  // namespace

void UIAccountLimitedToolWnd::OnCreate(int width, int height) {
  MakeCloseButton("");
  for (int i = 0; i < kEdits; ++i) {
    auto* edit = NewChild<UIEditCtrl>();
    edit->Create(kPlaces[i].width, 17);
    edit->Move(kPlaces[i].x, kPlaces[i].y);
    edit->maxLength = 24;
    edit->SetBackColor(242, 242, 242);
    AddChild(edit);
    edits_[size_t(i)] = edit;
  }
  edits_[kName]->plainBackground = 0;
  // Needs all edits in place, since SetLocked uses them without a null check.
  SetLocked(true);
  number_ = NewChild<UIStaticText>();
  number_->Create(200, 17);
  number_->Move(90, 47);
  number_->SetTextColor(0x96, 0x96, 0x96);
  AddChild(number_);
  search_ = LookButton(*this, kSearch, "btn_search");
  search_->Move(width - 70, 22);
  add_ = LookButton(*this, kAdd, "btn_AddItem");
  add_->Move(15, 184);
  delete_ = LookButton(*this, kDelete, "btn_deleteItem");
  delete_->Move(260, 184);
  // Both buttons wait for a search answer, because until then there is no item number to send.
  add_->disabled = 1;
  delete_->disabled = 1;
  firstDefaultId = kAdd;
  viewer_ = NewChild<UITextViewer>();
  // The add button starts at 184, so the list begins 5 pixels below it, and its height ends it 10
  // pixels above the window's bottom. A button 20 high gives a top of 209 and a height of height -
  // 219.
  const int top = add_->GetHeight() + 189;
  viewer_->CreateList(10, top, width - 20, height - add_->GetHeight() - 199, 0);
  viewer_->background = 0xFF969696;
  AddChild(viewer_);
}

void UIAccountLimitedToolWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  DrawTitleBar(false, MsgText(3650));
  DrawBodyBack(17);
  const std::pair<int, int> labels[] = {{28, 3651}, {50, 3652}, {80, 3653}, {102, 3654}, {124, 3655}, {154, 3916}};
  for (const auto& [y, message] : labels) DrawText(5, y, MsgText(message), 0, 0, 12, 0, false, false);
  // The start and end rows share one layout, so their separators are drawn in one loop; the rental
  // row below has a day but no month.
  for (int y : {102, 124}) {
    DrawText(127, y, "/", 0, 0, 12, 0, false, false);
    DrawText(172, y, "(MM/DD)", 0, 0, 12, 0, false, false);
    DrawText(278, y, ":", 0, 0, 12, 0, false, false);
    DrawText(322, y, "(HH:MM)", 0, 0, 12, 0, false, false);
  }
  DrawText(172, 154, "(DD)", 0, 0, 12, 0, false, false);
  DrawText(278, 154, ":", 0, 0, 12, 0, false, false);
  DrawText(322, 154, "(HH:MM)", 0, 0, 12, 0, false, false);
  for (int y : {70, 144, 174}) FillRect(3, y, width_ - 6, 2, 0x99938A);  // RGB (138, 147, 153)
}

bool UIAccountLimitedToolWnd::AddEnabled() const { return add_ && !add_->IsDisabled(); }
bool UIAccountLimitedToolWnd::DeleteEnabled() const { return delete_ && !delete_->IsDisabled(); }

// Keeps the line in log_ even while there is no viewer. Scrolling by the full row count is enough
// to reach the end from any position.
void UIAccountLimitedToolWnd::Log(const std::string& line) {
  log_.push_back(line);
  if (!viewer_) return;
  viewer_->SendMsg(this, WindowMsg::AddText, intptr_t(line.c_str()));
  viewer_->SendMsg(this, WindowMsg::ScrollBy, viewer_->RowCount());
}

// Logs the reason and selects the field's text, so that typing replaces the refused value.
void UIAccountLimitedToolWnd::Refuse(int message, int edit) {
  Log(MsgText(message));
  if (UIEditCtrl* e = edits_[size_t(edit)]) e->SelectAll();
}

// Shades each field from kCount on, 212 when locked and 242 when not. The name field is left out
// and keeps its look.
void UIAccountLimitedToolWnd::SetLocked(bool locked) {
  locked_ = locked;
  for (int i = kCount; i < kEdits; ++i) {
    UIEditCtrl* edit = edits_[size_t(i)];
    edit->plainBackground = 1;
    const int shade = locked ? 242 - 30 : 242;
    edit->SetBackColor(shade, shade, shade);
    edit->Invalidate();
  }
}

// atoi gives 0 for an empty field or one that does not start with a number, so a caller that must
// tell empty from 0 has to look at the text itself.
int UIAccountLimitedToolWnd::Number(int edit) { return std::atoi(edits_[size_t(edit)]->GetText()); }

// Takes the year from today and gives seconds since the epoch for a time in the local zone. mktime
// works out daylight saving for that date because of the -1, and carries days past a month's end
// over: April 31 becomes May 1.
int64_t UIAccountLimitedToolWnd::LocalTime(const std::tm& today, int month, int day, int hour, int minute) {
  std::tm t = today;
  t.tm_mon = month - 1;
  t.tm_mday = day;
  t.tm_hour = hour;
  t.tm_min = minute;
  t.tm_sec = 0;
  t.tm_isdst = -1;
  return int64_t(std::mktime(&t));
}

void UIAccountLimitedToolWnd::Search() {
  const std::string name = edits_[kName]->GetText();
  if (name.empty()) return Refuse(2512, kName);
  if (name.size() >= kNameField) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  const requests::Packet packet = requests::RequestAccountLimitSearch(name);
  context->commands.Send(packet.data(), packet.size());
}

// Checks the fields in order and stops at the first bad one, so nothing is sent until all checks
// have passed.
void UIAccountLimitedToolWnd::Add() {
  if (Number(kCount) <= 0) return Refuse(2508, kCount);
  for (int i = kStartMonth; i <= kEndMinute; ++i) {
    // Tested apart from the range, because an empty field reads as 0, which is a valid hour and
    // minute.
    if (std::strlen(edits_[size_t(i)]->GetText()) == 0) return Refuse(2509, i);
    // The eight indices from kStartMonth to kEndMinute must be consecutive, with month, day, hour
    // and minute repeating. The seventh field has offset 6, and 6 % 4 = 2 checks it as an hour, 0
    // to 23.
    const int field = (i - kStartMonth) % 4, value = Number(i);
    if (value < kLow[field] || value > kHigh[field]) return Refuse(2510, i);
  }
  if (Number(kRentalDays) > 14) return Refuse(3917, kRentalDays);
  const std::time_t now = static_cast<std::time_t>(platform::GetWallSeconds());
  std::tm today{};
  localtime_r(&now, &today);
  const int64_t start = LocalTime(today, Number(kStartMonth), Number(kStartDay), Number(kStartHour),
                                  Number(kStartMinute));
  const int64_t end = LocalTime(today, Number(kEndMonth), Number(kEndDay), Number(kEndHour), Number(kEndMinute));
  // An empty or zero day becomes 15, one above the highest day that may be typed. The value is a
  // day of the current month: 7 means the 7th, not seven days from now.
  const int rentalDays = Number(kRentalDays) == 0 ? 15 : Number(kRentalDays);
  const int64_t rental =
      LocalTime(today, today.tm_mon + 1, rentalDays, Number(kRentalHours), Number(kRentalMinutes));
  const ui::WindowContext* context = Context();
  if (!context) return;
  const requests::Packet packet =
      requests::RequestAccountLimitAdd(uint32_t(std::atoi(number_->Text().c_str())), uint32_t(Number(kCount)),
                                       uint32_t(start), uint32_t(end), uint32_t(rental));
  context->commands.Send(packet.data(), packet.size());
}

// Kind 0 answers a search with the item number, kind 1 an add and kind 2 a delete. A kind 1 value
// other than 0, 1 and 3 changes nothing.
void UIAccountLimitedToolWnd::Answer(int kind, int value) {
  if (kind == 0) {
    number_->SetText(std::to_string(value), false);
    add_->disabled = 0;
    delete_->disabled = 0;
    SetLocked(false);
  } else if (kind == 1 && value == 0) {
    std::string line;
    // The line is put together from the edits as they stand now, so it shows what was typed,
    // including any change made since the request was sent.
    FormatString(line, MsgText(3660), edits_[kName]->GetText(), Number(kCount), Number(kStartMonth),
                 Number(kStartDay), Number(kStartHour), Number(kStartMinute), Number(kEndMonth), Number(kEndDay),
                 Number(kEndHour), Number(kEndMinute));
    Log(line);
    Log(MsgText(2515));
    delete_->disabled = 0;
    SetLocked(true);
  } else if (kind == 1 && (value == 1 || value == 3)) {
    Log(MsgText(2516));
    add_->disabled = 1;
    delete_->disabled = 1;
  } else if (kind == 2 && value == 1) {
    Log(MsgText(2518));
  } else if (kind == 2) {
    std::string line;
    // The name goes into the log line before the fields are emptied below.
    FormatString(line, MsgText(2519), edits_[kName]->GetText());
    Log(line);
    edits_[kName]->SetText("");
    number_->SetText("", false);
    for (int i = kCount; i < kEdits; ++i) edits_[size_t(i)]->SetText("");
    SetLocked(true);
    add_->disabled = 1;
    delete_->disabled = 1;
    InvalidateAll();
  }
}

intptr_t UIAccountLimitedToolWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                            intptr_t a4) {
  const ui::WindowContext* context = Context();
  if (message == WindowMsg::Answer) {
    Answer(int(a1), int(a2));
    return 0;
  }
  // Messages other than Answer and Command go to the base class; these two end here.
  if (message != WindowMsg::Command) return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  switch (a1) {
    case kClose:
      // The server closes the tool when it has taken the request.
      if (context) context->mode.SendModeMsg(GameModeMsg::CloseAccountLimitedTool);
      break;
    case kSearch: Search(); break;
    case kAdd:
      // The state is tested here as well, so a command that arrives while the button is disabled
      // sends nothing. The same holds for kDelete.
      if (AddEnabled()) Add();
      break;
    case kDelete:
      if (context && DeleteEnabled()) {
        const requests::Packet packet =
            requests::RequestAccountLimitDelete(uint32_t(std::atoi(number_->Text().c_str())));
        context->commands.Send(packet.data(), packet.size());
      }
      break;
    default: break;
  }
  return 0;
}

void RegisterAccountLimitedToolWindow(WindowRegistry& registry) {
  registry.RegisterClass("UIAccountLimitedToolWnd", [](int) -> UIWindow* { return new UIAccountLimitedToolWnd(); });
}
