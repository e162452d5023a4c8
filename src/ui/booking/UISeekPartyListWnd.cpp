/*
 * Lists party advertisements, searches for them by level, map and job, and opens a whisper to the
 * advertiser of a chosen row. The rows live in the client's PartyBookingList, which is fetched
 * through data_ at each use; the window itself keeps just top_, selected_ and the form's choices.
 * Combo choices arrive as ChooseListRow and set the indices that Search turns into ids for the
 * request. Buttons and double clicks arrive as Command and lead to Search or ActOnSelected. The
 * form helpers shared by the booking windows, the help window and the registration of the window
 * classes are here too.
 */
#include "ui/booking/UISeekPartyListWnd.h"

#include <algorithm>
#include <iterator>

#include "script/SafeFormat.h"
#include "ui/booking/BookingFormParts.h"
#include "ui/booking/BookingRequests.h"
#include "ui/booking/BookingWindowPorts.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/controls/UITextButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kRowFrame = 0xCECECE, kRowSelected = 0xEF9C73, kWhite = 0xFFFFFF;
constexpr int kMsgTitle = 1689, kMsgAnyJob = 1766, kMsgSearching = 1765, kMsgNotDigits = 1770,
              kMsgLevelRange = 2601;

}  // namespace

namespace booking_ui {

UIComboBoxDefWnd* MakeBox(UIWindow& parent, int width, int x, int y) {
  auto* box = parent.NewChild<UIComboBoxDefWnd>();
  box->listHeight = 80;
  box->frameRed = box->frameGreen = box->frameBlue = 100;
  box->fillRed = box->fillGreen = box->fillBlue = 232;
  box->Create(width, 18);
  box->Move(x, y);
  parent.AddChild(box);
  return box;
}

// The outlined captions and the level edit both booking forms start with.
UIEditCtrl* MakeFormTop(UIWindow& window) {
  int y = 23;
  for (const char* caption : {"LEVEL", "MAP", "JOB"}) {
    auto* text = window.NewChild<UIStaticText>();
    text->Create(40, 14);
    text->Move(10, y);
    text->SetText(caption, true);
    window.AddChild(text);
    // Gives the captions y = 23, 45 and 70. In the list window the map and job boxes stand at 43
    // and 68, two pixels above their captions.
    y += y == 23 ? 22 : 25;
  }
  auto* edit = window.NewChild<UIEditCtrl>();
  edit->Create(40, 16);
  edit->Move(50, 20);
  edit->SetBackColor(232, 232, 232);
  edit->SetBorderColor(100, 100, 100);
  edit->SetTextColor(0, 0, 0, -1);
  window.AddChild(edit);
  return edit;
}

UIStaticText* MakeTitle(UIWindow& window, int width, const std::string& text) {
  auto* title = window.NewChild<UIStaticText>();
  title->Create(width - 32, 15);
  title->Move(16, 2);
  window.AddChild(title);
  title->SetFitText(text);
  return title;
}

void ShowBox(UIWindow& window, const std::string& text) {
  if (UIWindowMgr* m = window.Manager()) m->ShowMessageBox(text, 0, true, false, 0, "메시지", 280, 120, 0);
}

}  // namespace booking_ui

// May return null, so callers test the result before they use it.
state::PartyBookingList* UISeekPartyListWnd::List() const { return data_.List(); }

size_t UISeekPartyListWnd::RowCount() const {
  const state::PartyBookingList* list = List();
  return list ? list->rows.size() : 0;
}

void UISeekPartyListWnd::Box(const std::string& text) { booking_ui::ShowBox(*this, text); }

void UISeekPartyListWnd::OnCreate(int width, int height) {
  titleText_ = MsgText(kMsgTitle);
  title_ = booking_ui::MakeTitle(*this, width, titleText_);
  // The close button shares its id with the OK button, so either one stores the alarm setting
  // before the window goes.
  if (UIBitmapButton* close = MakeCloseButton(nullptr, width)) close->SetId(kOk);
  if (UIBitmapButton* mini = MakeMiniButton(nullptr, width)) mini->SetId(kMinimise);
  level_ = booking_ui::MakeFormTop(*this);
  auto* chat = NewChild<UIStaticText>();
  chat->Create(60, 14);
  chat->Move(100, height - 20);
  chat->SetText(MsgText(1834), false);
  AddChild(chat);
  const std::pair<int, int> columns[] = {{1697, 33}, {407, 106}, {408, 220}, {1698, 365}};
  for (const auto& [message, x] : columns) {
    auto* caption = NewChild<UIStaticText>();
    caption->Create(50, 20);
    caption->Move(x, 104);
    caption->SetText(MsgText(message), false);
    AddChild(caption);
  }
  scroll_ = NewChild<UIScrollBar>();
  scroll_->Create(515, kRowsTop, 1, 200);
  AddChild(scroll_);
  jobGroup_ = booking_ui::MakeBox(*this, 150, 50, 68);
  job_ = booking_ui::MakeBox(*this, 200, 220, 68);
  region_ = booking_ui::MakeBox(*this, 150, 50, 43);
  map_ = booking_ui::MakeBox(*this, 200, 220, 43);
  const state::PartyBookingList* list = List();
  // The box starts from the list's alarmOn, and kOk writes it back, so the setting outlives the
  // window.
  alarm_ = MakeCheckBox(0, 100, 12, MsgText(1694), 430, 43, list && list->alarmOn, nullptr);
  const auto looks = [](const std::string& stem) {
    return std::vector<std::string>{ui_art::Ui(stem + ".bmp"), ui_art::Ui(stem + "_a.bmp"), ui_art::Ui(stem + "_b.bmp")};
  };
  if (UIBitmapButton* ok = AddLookButton(*this, kOk, looks("btn_ok"))) ok->Move(width - 45, height - 24);
  if (UIBitmapButton* find = AddLookButton(*this, kFind, looks("btn_find"))) find->Move(480, 37);
  if (UIBitmapButton* help = AddLookButton(*this, kHelp, looks("battle_field\\btn_help"))) help->Move(width - 110, height - 24);
  const std::string whisper = ui_art::Basic("direct_chat.bmp");
  if (UIBitmapButton* chatButton = AddLookButton(*this, kWhisper, {whisper, whisper, whisper}))
    chatButton->Move(70, height - 24);
  auto* recruit = NewChild<UITextButton>();
  recruit->SetText(MsgText(1763), 0xEFB700, 0, 12, false, false);
  recruit->SetId(kRecruit);
  recruit->SetToolTip(MsgText(1764));
  recruit->Move(10, height - 22);
  AddChild(recruit);
  top_ = 0;
  selected_ = -1;
  // The fill calls use the combo boxes without a null check, so they come after the boxes are
  // made.
  LoadMapList();
  BuildJobLists();
  UpdateScrollBar();
}

// maps_ is keyed by region from 1 while the combo rows count from 0, so row 0 goes with key 1. The
// ChooseListRow case adds the same 1.
void UISeekPartyListWnd::LoadMapList() {
  std::vector<std::string> names;
  state::LoadBookingRegions(data_.Scripts(), 1, names, maps_);
  region_->ClearItems();
  int value = 0;
  for (const std::string& name : names) region_->AddItem(name, value++);
  region_->SetCurSel(0);
  regionIndex_ = 0;
  FillMapCombo(1);
}

// A region without maps leaves the combo empty. mapIndex_ goes back to 0 with the selection, so an
// index from the former region cannot reach a search.
void UISeekPartyListWnd::FillMapCombo(int region) {
  map_->ClearItems();
  if (auto found = maps_.find(region); found != maps_.end())
    for (const state::BookingMap& map : found->second) map_->AddItem(map.name, static_cast<int32_t>(map.colour));
  map_->SetCurSel(0);
  mapIndex_ = 0;
  Invalidate();
}

// jobNames_[0] holds just the "any job" entry, and category c sits at c + 1, matching the rows of
// the group combo. The names follow the job ids from kBookingJobFirst upwards, which lets Search
// work out an id from the row alone.
void UISeekPartyListWnd::BuildJobLists() {
  jobNames_.assign(1 + state::kBookingJobCategories, {});
  jobGroup_->ClearItems();
  jobGroup_->AddItem(MsgText(kMsgAnyJob), 0);
  jobNames_[0].push_back(MsgText(kMsgAnyJob));
  for (int category = 0; category < state::kBookingJobCategories; ++category) {
    jobGroup_->AddItem(MsgText(1755 + category), category + 1);
    const int first = state::kBookingJobFirst[size_t(category)];
    for (int n = 0; n < state::kBookingJobCount[size_t(category)]; ++n)
      jobNames_[size_t(category + 1)].push_back(MsgText(state::BookingJobMessage(first + n)));
  }
  jobGroup_->SetCurSel(0);
  category_ = -1;
  FillJobCombo(0);
}

void UISeekPartyListWnd::FillJobCombo(int category) {
  // Choosing the same category again keeps the job already picked. Category 0 is refilled each
  // time.
  if (category == category_ && category != 0) return;
  if (category < 0 || category >= static_cast<int>(jobNames_.size())) return;
  job_->ClearItems();
  int value = 0;
  for (const std::string& name : jobNames_[size_t(category)]) job_->AddItem(name, value++);
  job_->SetCurSel(0);
  category_ = category;
  // jobIndex_ counts from 1, so this is the first row; Search takes the 1 off again.
  jobIndex_ = 1;
  Invalidate();
}

void UISeekPartyListWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(false, "");
  if (!minimised_) {
    FillRect(0, 17, width_, height_ - 38, ui_art::ColorChip(*this, 2, 2));
    const state::PartyBookingList* list = List();
    if (list && !list->rows.empty()) {
      const CBitmapRes* more = ui_art::Bitmap(*this, ui_art::Basic("more_info.bmp"));
      int index = 0, shown = 0;
      for (auto it = list->rows.begin(); it != list->rows.end() && shown < kRowsShown; ++it, ++index) {
        // Rows above top_ are stepped over but still counted, because index must stay comparable
        // with selected_, which counts from the start of the list.
        if (index < top_) continue;
        const int y = 125 + kRowHeight * shown;
        const bool last = std::next(it) == list->rows.end();
        const state::PartyBookingRow& row = it->second;
        // The frame is a filled box with a white one laid inside it, one pixel in at the left,
        // right and top. For the last row of the list the white is 38 high and leaves a bottom
        // line; for the others it is 39 and covers that line. A "more" row is never shown as
        // selected.
        FillRect(20, y - 1, 510, 40, !row.more && index == selected_ ? kRowSelected : kRowFrame);
        FillRect(21, y, 508, last ? 38 : 39, kWhite);
        if (row.more) {
          if (more) DrawBitmap(22, y + 1, more, true);
        } else {
          DrawText(22, y + 2, row.time, 0, 0, 12, 0, false, false);
          DrawText(76, y + 2, GetEllipsisText(row.name.c_str(), 130, 0, 12, false), 0, 0, 12, 0, false, false);
          DrawText(215, y + 2, row.levelRange, 0, 0, 12, 0, false, false);
          DrawText(280, y + 2, row.map, 0, 0, 12, 0, false, false);
          DrawText(22, y + 22, row.jobs, 0, 0, 12, 0, false, false);
        }
        ++shown;
      }
    }
  }
  // The rows belong to the client state and can change between draws, so the scroll range is
  // worked out again here.
  UpdateScrollBar();
  DrawButtonBar(2);
}

// Returns the row's index in the whole list, not on the screen: with top_ at 5, a point two row
// heights below kRowsTop gives 7. Points outside the row area or past the last row give -1.
int UISeekPartyListWnd::GetEntryAt(int x, int y) {
  if (x < 20 || x > width_ - 20 || y < kRowsTop || y > height_ - 30) return -1;
  const int index = top_ + (y - kRowsTop) / kRowHeight;
  return index < static_cast<int>(RowCount()) ? index : -1;
}

void UISeekPartyListWnd::UpdateScrollBar() {
  const int pages = static_cast<int>(RowCount());
  const int max = std::max(0, pages - kRowsShown);
  scrolling_ = max != 0;
  if (!scroll_) return;
  if (scrolling_) {
    scroll_->SetRange(max, kRowsShown, pages);
    // Inside this branch there are more rows than fit, so the upper bound is at least 1 and the
    // clamp's range is valid. This is also what pulls top_ back after the list has shrunk or
    // Scroll has gone too far.
    top_ = std::clamp(top_, 0, pages - kRowsShown);
    scroll_->SetPos(top_);
  } else {
    scroll_->SetRange(0, kRowsShown, pages);
    top_ = 0;
  }
}

void UISeekPartyListWnd::OnLBtnDown(int x, int y) {
  if (y < kRowsTop) return UIFrameWnd::OnLBtnDown(x, y);
  // A click below the last row gives -1 and so clears the selection. Clicks above the rows go to
  // the frame's own handling.
  const int entry = GetEntryAt(x, y);
  if (entry != selected_) {
    selected_ = entry;
    Invalidate();
  }
}

void UISeekPartyListWnd::OnLBtnDblClk(int x, int y) {
  if (y < kRowsTop) return;
  selected_ = GetEntryAt(x, y);
  Invalidate();
  SendMsg(this, WindowMsg::Command, kWhisper);
}

void UISeekPartyListWnd::OnWheel(int delta) {
  if (!scrolling_) return;
  const int step = std::min(kRowsShown - 1, 3);
  // A negative delta moves down the list. The step is three rows, or fewer where the view is so
  // small that a whole screen would be skipped.
  SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? step : -step);
}

// Returns the rows really moved, after UpdateScrollBar has clamped top_: from 2, a request for -3
// stops at 0 and returns -2.
int UISeekPartyListWnd::Scroll(int rows) {
  const int before = top_;
  top_ += rows;
  UpdateScrollBar();
  if (top_ != before) Invalidate();
  return top_ - before;
}

bool UISeekPartyListWnd::AlarmChecked() const { return alarm_ && alarm_->GetState() != 0; }

void UISeekPartyListWnd::PlayAlarm() {
  if (AlarmChecked()) data_.PlayAlarm();
}

// Starts a new search, or with nextPage continues the last one. The level is checked first, so a
// bad entry brings up a message box and leaves the rows, title and last search as they were. An
// empty level text counts as 0.
void UISeekPartyListWnd::Search(bool nextPage) {
  state::PartyBookingList* list = List();
  if (!list) return;
  int16_t level = 0;
  switch (booking_ui::CheckLevel(level_ ? level_->GetText() : "", 0, data_.MaxBaseLevel(), level)) {
    case booking_ui::LevelCheck::kNotDigits: return Box(MsgText(kMsgNotDigits));
    case booking_ui::LevelCheck::kOutOfRange:
      return Box(FormatDataText(MsgText(kMsgLevelRange), "d", data_.MaxBaseLevel()));
    case booking_ui::LevelCheck::kOk: break;
  }
  // The region goes into the high byte and the map into the low one: region 2 with map 3 gives
  // 0x0203, or 515. Region row 0 gives 0 whatever map is chosen.
  const uint16_t mapId = regionIndex_ == 0 ? 0 : static_cast<uint16_t>(regionIndex_ << 8 | (mapIndex_ & 0xFF));
  // Group row 0 gives -1. Otherwise row n of the job combo has jobIndex_ n + 1, so the third job
  // of a category gets its first id plus 2.
  const int16_t job = category_ <= 0 ? int16_t(-1)
                                     : static_cast<int16_t>(state::kBookingJobFirst[size_t(category_ - 1)] + jobIndex_ - 1);
  uint32_t after = 0;
  if (!nextPage) {
    // Pressing find again with the same values sends nothing and keeps the rows shown.
    if (level == lastSearch_.level && mapId == lastSearch_.mapId && job == lastSearch_.job) return;
    list->ClearRows();
    // Both are positions in the list just cleared and would point at unrelated rows once results
    // arrive.
    top_ = 0;
    selected_ = -1;
  } else {
    if (!list->hasMore) {
      // With nothing further to ask for, the rows already held back are moved into the list and no
      // request is sent.
      list->MovePendingRows();
      Invalidate();
      return;
    }
    // Tells the request where the rows received so far end.
    after = list->lastIndex;
  }
  const std::vector<uint8_t> packet = booking_ui::SearchPacket(level, mapId, job, after);
  if (const ui::WindowContext* context = Context()) context->commands.Send(packet.data(), packet.size());
  // Kept for the comparison above, which is why a refused entry never gets this far.
  lastSearch_ = {level, mapId, job};
  std::string title = MsgText(kMsgSearching);
  if (level > 0) title += " Level: " + std::to_string(level);
  if (regionIndex_ > 0) title += " Map: " + region_->GetText() + " " + map_->GetText();
  if (category_ > 0) title += " Job: " + job_->GetText();
  titleText_ = title;
  if (title_) title_->SetFitText(title);
  list->SetLastSearch(level, mapId, job);
  Invalidate();
}

// Acts on the row by its kind: a "more" row fetches further rows, an advertisement opens a whisper
// to its owner. A selection scrolled off above the view is ignored.
void UISeekPartyListWnd::ActOnSelected() {
  const state::PartyBookingList* list = List();
  if (selected_ < 0 || !list || list->rows.empty() || selected_ < top_) return;
  if (selected_ >= static_cast<int>(list->rows.size())) return;
  const auto it = std::next(list->rows.begin(), selected_);
  if (it->second.more) {
    // The key is copied and the list fetched again afterwards, because the search sent next may
    // change the rows and it must not be relied on after that.
    const uint32_t key = it->first;
    SendMsg(this, WindowMsg::Command, kMore);
    if (state::PartyBookingList* changing = List()) changing->EraseRow(key);
    selected_ = -1;
    Invalidate();
    return;
  }
  const std::string name = it->second.whisperName;
  // The player's own advertisement opens no whisper.
  if (name != data_.CharName())
    if (UIWindowMgr* m = Manager()) m->OpenWhisper(name.c_str());
}

void UISeekPartyListWnd::StoreLayout() {
  // Does nothing until a Layout message has handed over a record.
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UISeekPartyListWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                       intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      switch (static_cast<int>(a1)) {
        case kOk:
          if (state::PartyBookingList* list = List()) list->alarmOn = AlarmChecked() ? 1 : 0;
          if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::SeekPartyList);
          return 0;
        case kMinimise:
          if (!minimised_) {
            // The height is saved before the window shrinks to its 17 pixel title bar, so the same
            // button can bring it back. OnDraw leaves out the body while minimised_ is set.
            savedHeight_ = height_;
            Resize(width_, 17);
          } else {
            Resize(width_, savedHeight_);
          }
          minimised_ = !minimised_;
          Invalidate();
          return 0;
        case kRedraw: Invalidate(); return 0;
        case kHelp:
          if (UIWindowMgr* m = Manager()) m->MakeWindow(WindowId::PartyBookingHelp);
          return 0;
        case kFind: Search(false); return 0;
        case kMore: Search(true); return 0;
        case kWhisper: ActOnSelected(); return 0;
        default: break;
      }
      break;
    case WindowMsg::ScrollBy:
      return Scroll(static_cast<int>(a1));
    case WindowMsg::ScrollUp:
      // Pages by one row less than fits, so one row of the former view stays in sight.
      return Scroll(-(kRowsShown - 1));
    case WindowMsg::ScrollDown:
      return Scroll(kRowsShown - 1);
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        // The record is validated before its rectangle is read. Just the position is taken from
        // it; the size stays as created.
        layout_->Validate();
        const WndInfo rect = layout_->Rect();
        Move(rect.x, rect.y);
      }
      return 0;
    case WindowMsg::ChooseListRow:
      // The four combos send the same message, so the sender decides which index changes. A new
      // region or job group also refills the combo beside it.
      if (sender == region_) {
        regionIndex_ = static_cast<int>(a1);
        FillMapCombo(regionIndex_ + 1);
      } else if (sender == map_) {
        mapIndex_ = static_cast<int>(a1);
      } else if (sender == jobGroup_) {
        FillJobCombo(static_cast<int>(a1));
      } else if (sender == job_) {
        jobIndex_ = static_cast<int>(a1) + 1;
      }
      return 0;
    case WindowMsg::LinkClicked:
      // The recruit button opens the registration window or closes it.
      if (a1 == kRecruit)
        if (UIWindowMgr* m = Manager(); m && !m->DeleteWindow(WindowId::SeekPartyMessageBox))
          m->MakeWindow(WindowId::SeekPartyMessageBox);
      return 0;
    default: break;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

// --- help (173) ---

void UIPartyBookingHelpWnd::OnCreate(int width, int height) {
  MakeBaseButton();
  if (UIBitmapButton* close = MakeCloseButton(nullptr, width)) close->SetId(196);
  viewer_ = NewChild<UITextViewer>();
  viewer_->Create(width - 20, height - 35);
  viewer_->Move(10, 25);
  AddChild(viewer_);
  const std::string text = data_.HelpText();
  // The text is given 16 less than the viewer's width to wrap in.
  if (!text.empty()) viewer_->AddText(text, width - 20 - 16, false, true);
}

void UIPartyBookingHelpWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  DrawTitleBar(false, MsgText(1716));
  DrawBodyBack(17);
}

intptr_t UIPartyBookingHelpWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                          intptr_t a4) {
  // Commands end here, and the only one acted on is 196, the id given to the close button in
  // OnCreate.
  if (message == WindowMsg::Command) {
    if (a1 == 196)
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(WindowId::PartyBookingHelp);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

#include "ui/booking/UISeekPartyWnds.h"

// The four windows share one data object. It is dereferenced when a window is made and not before,
// so it must be non-null by then and outlive the windows.
void RegisterBookingWindows(WindowRegistry& registry, BookingWindowData* data) {
  registry.RegisterClass("UISeekPartyListWnd", [data](int) -> UIWindow* { return new UISeekPartyListWnd(*data); });
  registry.RegisterClass("UIPartyBookingHelpWnd", [data](int) -> UIWindow* { return new UIPartyBookingHelpWnd(*data); });
  registry.RegisterClass("UISeekPartyMBWnd", [data](int) -> UIWindow* { return new UISeekPartyMBWnd(*data); });
  registry.RegisterClass("UISeekPartyWnd", [data](int) -> UIWindow* { return new UISeekPartyWnd(*data); });
}
