/*
 * Shows a paged list that the facts object owns and the window reads by index. Choosing a group,
 * searching or a change of the data makes the facts build a new list, whose length goes into
 * shown_; SetPage then works out the page count from it, and Invalidate asks for the redraw. Since
 * page_ and shown_ say which rows are on view, ClearPageMarks has to run before either changes, or
 * the wrong rows lose their highlight. OnDraw only reads this state.
 */
#include "ui/reputation/UIReputeWnd.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>

#include "shell/Helpers.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIEditCtrl.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

const std::string kArt = "Reputation\\";

// The size is read from the button itself, so the bitmaps have to be set before Create. The id is
// what HandleMsg later compares with the control number of a Command.
UIBitmapButton* ArtButton(UIReputeWnd& w, const std::string& normal, const std::string& over,
                          const std::string& pressed, int id, int x, int y) {
  auto* button = w.NewChild<UIBitmapButton>();
  button->SetBitmapName(ui_art::Ui(kArt + normal), 0);
  button->SetBitmapName(ui_art::Ui(kArt + over), 1);
  button->SetBitmapName(ui_art::Ui(kArt + pressed), 2);
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  w.AddChild(button);
  return button;
}

}  // namespace

// Splits a point value into whole thousands and a remainder. A point of -2500 with maxNegative
// 5000 gives 5 empty lights, 2 full lights, a rest of 500 and a bar of 149 pixels (149.5 cut
// down). The full lights are not capped at the maximum, and a maximum below zero counts as 0.
UIReputeWnd::Gauge UIReputeWnd::GaugeOf(const ui::ReputeRow& row) {
  Gauge g;
  g.negative = row.point < 0;
  // The magnitude as unsigned: the most negative point has no signed opposite.
  const uint64_t magnitude = g.negative ? 0 - uint64_t(row.point) : uint64_t(row.point);
  const int64_t maximum = g.negative ? row.maxNegative : row.maxPositive;
  const uint64_t maxMagnitude = maximum < 0 ? 0 : uint64_t(maximum);
  g.emptyLights = int64_t(maxMagnitude / 1000);
  g.fullLights = int64_t(magnitude / 1000);
  g.rest = int64_t(magnitude % 1000);
  // The rest is at most 999, so the bar ends at 298 pixels and starts again from 0 at the next
  // full thousand.
  g.barWidth = int(float(g.rest) / 1000.0f * 299.0f);
  return g;
}

void UIReputeWnd::OnCreate(int, int) {
  MakeBaseButton();
  MakeCloseButton("");
  groups_ = NewChild<UIComboBoxDefWnd>();
  groups_->listHeight = 160;
  groups_->Create(122, 18);
  groups_->Move(8, 25);
  groups_->fillRed = groups_->fillGreen = groups_->fillBlue = 239;
  groups_->frameRed = groups_->frameGreen = groups_->frameBlue = 99;
  AddChild(groups_);
  search_ = NewChild<UIEditCtrl>();
  search_->Create(200, 18);
  search_->Move(136, 25);
  search_->maxLength = 20;
  search_->SetBackColor(239, 239, 239);
  search_->SetBorderColor(99, 99, 99);
  AddChild(search_);
  UIBitmapButton* searchButton =
      ArtButton(*this, "btn_search.bmp", "btn_search_over.bmp", "btn_search_press.bmp", kSearch, 336, 25);
  searchButton->caption = MsgText(3777);
  previous_ = ArtButton(*this, "arrow_prev.bmp", "arrow_prev.bmp", "arrow_prev.bmp", kPrevious, 567, 402);
  previous_->SetToolTip(MsgText(1053));
  // Both arrows start disabled; the SetPage call at the end of this method switches them on where
  // there is a page to go to.
  previous_->SetEnable(false);
  next_ = ArtButton(*this, "arrow_next.bmp", "arrow_next.bmp", "arrow_next.bmp", kNext, 623, 402);
  next_->SetToolTip(MsgText(1054));
  next_->SetEnable(false);
  auto* close = NewChild<UIBasicButton>();
  close->SetText(42, MsgText(3045));
  close->Move(589, 425);
  close->SetId(kClose);
  AddChild(close);
  // The entry for all groups must be row 0 with this exact text: ShowGroup recognises it by the
  // text, and the TabChanged branch maps the text to row 0.
  groups_->AddItem(MsgText(3829), 0);
  for (const std::string& name : facts_.GroupNames()) groups_->AddItem(name, 0);
  groups_->SetCurSel(0);
  shown_ = facts_.ShowAll();
  SetPage(1);
}

// Clamps the wanted page to the list. An empty list still has one page, and 17 rows give (17 - 1)
// / 8 + 1 = 3. The upper limit is applied before the lower one, so 0 or a negative number ends on
// page 1. It does not ask for a redraw; callers do that themselves.
void UIReputeWnd::SetPage(int n) {
  pageCount_ = shown_ == 0 ? 1 : int((shown_ - 1) / kRowsPerPage + 1);
  n = std::min(n, pageCount_);
  page_ = n < 2 ? 1 : n;
  if (previous_) previous_->SetEnable(n > 1);
  if (next_) next_->SetEnable(page_ < pageCount_);
}

void UIReputeWnd::ClearPageMarks() {
  for (int i = 0; i < kRowsPerPage; ++i) {
    const size_t index = size_t(i + kRowsPerPage * (page_ - 1));
    // The last page may be partly filled, so an index past the list is skipped rather than passed
    // to the facts.
    if (index < shown_) facts_.ClearNew(index);
  }
}

// Replaces the list but leaves page_ and the page count as they were, so SetPage has to follow.
// The total is summed over the whole group, not just the page on view.
void UIReputeWnd::ShowGroup(const std::string& name) {
  if (name == MsgText(3829)) {
    shown_ = facts_.ShowAll();
    groupView_ = false;
    return;
  }
  shown_ = facts_.ShowGroup(name);
  groupView_ = true;
  groupTotal_ = 0;
  for (size_t i = 0; i < shown_; ++i) groupTotal_ += facts_.Row(i).point;
}

void UIReputeWnd::Search() {
  const std::string text = search_ ? search_->GetText() : "";
  if (text.empty()) {
    // With nothing typed the window returns to the selected group: HandleMsg answers this message
    // by reloading that group and going to page 1.
    SendMsg(groups_, WindowMsg::ChooseListRow);
    return;
  }
  ClearPageMarks();
  shown_ = facts_.ShowSearch(text);
  SetPage(1);
  Invalidate();
}

intptr_t UIReputeWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                intptr_t a4) {
  // A DefaultCommand from another window with a1 of 0 is treated as a press of the search button.
  if (message == WindowMsg::Command || (message == WindowMsg::DefaultCommand && sender && sender != this && a1 == 0)) {
    const int control = message == WindowMsg::DefaultCommand ? kSearch : int(a1);
    if (control == kClose) {
      ClearPageMarks();
      if (UIWindowMgr* m = Manager()) m->DeleteWindow(kWindowId);
      // Returns at once so that nothing below touches the window after it was given to
      // DeleteWindow.
      return 0;
    }
    if (control == kPrevious || control == kNext) {
      ClearPageMarks();
      SetPage(page_ + (control == kNext ? 1 : -1));
      Invalidate();
    } else if (control == kSearch) {
      Search();
    }
  } else if (message == WindowMsg::TabChanged && a1) {
    // a1 carries a pointer to a null-terminated text, which is copied before use; a null one was
    // already ruled out by the condition.
    const std::string text = reinterpret_cast<const char*>(a1);
    if (!groups_) return 0;
    int row = -1;
    if (text == MsgText(3829)) row = 0;
    // Row 0 is the entry for all groups, so the search starts at 1. It stops at the first match,
    // and an unknown name leaves the selection as it is.
    for (int i = 1; row < 0 && groups_->List() && i < groups_->List()->RowCount(); ++i)
      if (groups_->List()->RowText(i) == text) row = i;
    if (row < 0) return 0;
    groups_->SetCurSel(row);
    SendMsg(groups_, WindowMsg::ChooseListRow);
  } else if (message == WindowMsg::ChooseListRow && sender == groups_ && groups_) {
    const std::string text = groups_->GetText();
    if (!text.empty()) {
      // The search box is emptied because a later ReputeChanged prefers its text to the group and
      // would bring the old search back.
      if (search_) search_->SetText("");
      ClearPageMarks();
      ShowGroup(text);
      SetPage(1);
      Invalidate();
    }
  } else if (message == WindowMsg::ReputeChanged) {
    const std::string text = search_ ? search_->GetText() : "";
    const std::string group = groups_ ? groups_->GetText() : "";
    if (!text.empty()) {
      shown_ = facts_.ShowSearch(text);
    } else if (!group.empty()) {
      ShowGroup(group);
    } else {
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
    }
    // Keeps the player's page when the data changes, but lets SetPage clamp it: on page 3 of 17
    // rows, a list that shrinks to 9 rows ends on page 2. The highlights stay, since the player
    // has not left the page.
    SetPage(page_);
    Invalidate();
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void UIReputeWnd::OnDraw() {
  ClearDC(0xFFFFFFFF);
  const int a = DrawTitleBar(false, MsgText(3827));
  const int b = DrawButtonBar(2, 0, 1);
  DrawBox(0, a - 1, width_, height_ - b - a + 2, 0xC6C6C6);
  DrawBox(0, a, width_, 1, 0);
  auto bitmap = [this](const std::string& name, int x, int y, bool keyed) {
    if (const CBitmapRes* art = ui_art::Bitmap(*this, ui_art::Ui(name))) DrawBitmap(x, y, art, keyed);
  };
  if (facts_.Loading()) {
    DrawRoundBox(225, 155, 190, 140, 0xCE9484);
    FillRoundBox(226, 156, 188, 138, 0xFFE7DE);
    FillRoundBox(231, 161, 178, 128, 0xFFFFFF);
    bitmap("basic_interface\\notice_duruzu.bmp", 288, 182, true);
    DrawTextCentered(225, 260, MsgText(3830), 190, 0, 15, 0xC89482, true);
    return;
  }
  // Rows fill left to right, then down: i = 5 lands at x = 316, y = 172. The index only grows, so
  // the first one past the list ends the loop.
  for (int i = 0; i < kRowsPerPage; ++i) {
    const size_t index = size_t(i + kRowsPerPage * (page_ - 1));
    if (index >= shown_) break;
    const ui::ReputeRow row = facts_.Row(index);
    const int x = 316 * (i % 2), y = 86 * (i / 2);
    bitmap(kArt + (row.isNew ? "bg_highlight.bmp" : "bg_info.bmp"), x + 7, y + 50, false);
    DrawText(x + 12, y + 56, row.name, int(row.name.size()), 0, 12, 0, true, false);
    const Gauge g = GaugeOf(row);
    // A light a thousand points, running on past the slot; those that would
    // start past the window's right edge are not drawn (a point in the
    // millions would otherwise draw for ever).
    const int64_t room = std::max(0, (width_ - x - kLightLeft + kLightStep - 1) / kLightStep);
    // The empty lights go down first and the full ones over them from the same left edge, so this
    // order matters. With points beyond the maximum, the full lights run on past the empty ones.
    for (int64_t j = 0; j < std::min(g.emptyLights, room); ++j)
      bitmap(kArt + "light_empty.bmp", x + kLightLeft + kLightStep * int(j), y + 72, true);
    for (int64_t j = 0; j < std::min(g.fullLights, room); ++j)
      bitmap(kArt + (g.negative ? "light_red.bmp" : "light_blue.bmp"), x + kLightLeft + kLightStep * int(j), y + 72,
             true);
    FillRect(x + 12, y + 100, g.barWidth, 6, g.negative ? 0xFF : 0xCD9279);
    std::string text;
    // The rest is between 0 and 999, so the cast to unsigned loses nothing.
    FormatString(text, MsgText(3828), unsigned(g.rest));
    DrawTextRightAligned(x + 311, y + 114, text, int(text.size()), 0, 12, 0, true);
  }
  if (groupView_) {
    FillRect(375, 26, 256, 16, 0xEFEFEF);
    DrawBox(374, 25, 258, 18, 0x636363);
    DrawText(377, 29, "GROUP :", 7, 0, 12, 0, true, false);
    // The longest 64-bit value takes 20 characters with its sign; " P" and the terminator make 23,
    // which fits.
    char total[32];
    std::snprintf(total, sizeof total, "%" PRId64 " P", groupTotal_);
    DrawTextRightAligned(627, 29, total, int(std::string_view(total).size()), 0, 12, 0, true);
    bitmap(kArt + (groupTotal_ == 0 ? "light_empty.bmp" : groupTotal_ < 0 ? "light_red.bmp" : "light_blue.bmp"), 439, 28,
           true);
  }
  // The slash is centred in a 49-pixel field and the numbers are set against its two edges. If w
  // is 9, the page number ends at 594 and the page count starts at 603, however many digits each
  // has.
  const int w = GetTextWidth(" / ", 3, 0, 12, true, false);
  DrawTextCentered(574, 402, " / ", 49, 0, 12, 0, true);
  const std::string page = std::to_string(page_), count = std::to_string(pageCount_);
  DrawTextRightAligned(int((49 - w) / 2.0 + 574), 402, page, int(page.size()), 0, 12, 0, true);
  DrawText(int((49 + w) / 2.0 + 574), 402, count, int(count.size()), 0, 12, 0, true, false);
}

void RegisterReputeWindow(WindowRegistry& registry, ui::ReputeFacts* facts) {
  // Without facts the class is not registered at all. Otherwise each window keeps a reference to
  // them, so they must outlive it.
  if (!facts) return;
  registry.RegisterClass("UIReputeWnd", [facts](int) -> UIWindow* { return new UIReputeWnd(*facts); });
}
