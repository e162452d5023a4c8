/*
 * Shows the guild's positions with their titles, rights and pay rates, and lets a master edit them
 * in place. The values live in positions_, a copy of the record's list, and a small set of row
 * controls is reused for whichever positions are scrolled into view. A control's Command message
 * leads to one of the Changed methods, which updates the copy and puts the whole position into
 * pending_ through Edited. SendEdits then moves the collected changes into the record and signals
 * the game mode. DrawRow writes the copy's values back into the controls.
 */
#include "ui/guild/UIGuildPositionPage.h"

#include <algorithm>
#include <cstdlib>

#include "script/SafeFormat.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIEditVariants.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UICtrlText.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

namespace {

constexpr int kOff = -200;
constexpr uint32_t kBlack = 0;
constexpr int kHeaderMsgs[6] = {510, 511, 512, 513, 2499, 514};
// Left edges of the three right columns, indexed like RightOf: invite, expel, extra.
constexpr int kRightX[3] = {160, 221, 282};

// Accepts null, since a page has either the master's controls or the plain labels.
template <typename Control>
void Hide(Control* control) {
  if (control) control->Move(kOff, kOff);
}

// The field starts outside the window and is moved into place by DrawRow when its row has a
// position.
UIEditCtrlVarId* AddEdit(UIGuildWnd& frame, int id, int width, uint32_t maxBytes) {
  auto* edit = frame.NewChild<UIEditCtrlVarId>();
  edit->Create(width, 16);
  edit->Move(kOff, kOff);
  edit->maxLength = maxBytes;
  edit->SetBackColor(242, 242, 242);
  edit->SetId(id);
  frame.AddChild(edit);
  return edit;
}

// The row of a control among a column's controls (0 when it is not there).
template <typename Control, size_t N>
int RowOf(const std::array<Control*, N>& column, const UIWindow* sender) {
  for (size_t i = 0; i < N; ++i)
    if (column[i] && column[i] == sender) return int(i);
  return 0;
}

// Returns a reference so that RightChanged can assign through it. Numbers other than 0 and 1 mean
// extraRight.
bool& RightOf(state::GuildPosition& position, int right) {
  return right == 0 ? position.canInvite : right == 1 ? position.canExpel : position.extraRight;
}
bool RightValue(const state::GuildPosition& position, int right) {
  return right == 0 ? position.canInvite : right == 1 ? position.canExpel : position.extraRight;
}

}  // namespace

// Cuts at the length CutAtCharBoundary gives for kTitleBytes, so a character of several bytes is
// not split.
std::string LimitTitle(const std::string& text) {
  return text.substr(0, ui::CutAtCharBoundary(text, kTitleBytes));
}

// Out-of-range numbers are clamped and reported through refused, which may be null: "-5" gives 0
// and true. Text without a leading number reads as 0 and is not refused, and "12x" reads as 12.
int32_t PayRateOf(const std::string& text, bool* refused) {
  const long value = std::strtol(text.c_str(), nullptr, 10);
  const bool outside = value < 0 || value > kMaxPayRate;
  if (refused) *refused = outside;
  return static_cast<int32_t>(std::clamp<long>(value, 0, kMaxPayRate));
}

std::unique_ptr<GuildTabPage> MakePositionPage(GuildWindowData& data) {
  return std::make_unique<UIGuildPositionPage>(data);
}

// Sums the earlier widths plus one separator pixel each, so column 2 starts at width 0 + width 1 +
// 2. There is no bounds check: column may not exceed the number of widths.
int UIGuildPositionPage::ColumnStart(int column) {
  int start = 0;
  for (int i = 0; i < column; ++i) start += kColumnWidths[size_t(i)] + 1;
  return start;
}

void UIGuildPositionPage::OnCreate(UIGuildWnd& frame) {
  const state::GuildRecord& guild = data_.Guild();
  positions_ = guild.positions;
  // Page 0 is requested too while the record has no master's name.
  if (guild.masterName.empty()) frame.RequestPage(0);
  frame.RequestPage(2);
  scroll_.Make(frame, frame.GetWidth() - 15, 41, frame.GetHeight() - 70, kRows);
  // A master gets check boxes and edit fields, others get labels. DrawRow chooses its way of
  // drawing by which of them exist.
  if (guild.isMaster) {
    for (auto& column : rightBoxes_)
      for (UICheckBox*& box : column) box = frame.MakeCheckBox(kRightBox, 12, 12, "", kOff, kOff, false, nullptr);
    for (UIEditCtrlVarId*& edit : titleEdits_) edit = AddEdit(frame, kTitleEdit, 96, kTitleEditChars);
    for (UIEditCtrlVarId*& edit : rateEdits_) edit = AddEdit(frame, kRateEdit, 26, 2);
  } else {
    for (UIStaticText*& text : titleTexts_) text = AddRowLabel(frame, 96);
    for (UIStaticText*& text : rateTexts_) text = AddRowLabel(frame, 26);
  }
  ok_.Make(frame);
  PlaceOk(frame);
  scroll_.Update(int(positions_.size()));
}

void UIGuildPositionPage::OnProcess(UIGuildWnd& frame) {
  (void)frame;
  ok_.Process(data_.Now());
}

int UIGuildPositionPage::RowAt(int frameWidth, int x, int y) const {
  // The lower limit counts kRows + 1 rows because the header occupies the first one.
  if (x < 4 || x > frameWidth - 14 || y < 65 || y >= kRowHeight * (kRows + 1) + 46) return -1;
  // Gives an index into positions_, not a screen row: with firstRow 2, a point in the top row
  // means position 2.
  const int index = scroll_.firstRow + (y - 65) / kRowHeight;
  return index < int(positions_.size()) ? index : -1;
}

void UIGuildPositionPage::OnLBtnDown(UIGuildWnd& frame, int x, int y) { OnRBtnDown(frame, x, y); }

void UIGuildPositionPage::OnRBtnDown(UIGuildWnd& frame, int x, int y) {
  const int row = RowAt(frame.GetWidth(), x, y);
  // A point outside the rows gives -1 and clears the selection. Repeating the same choice causes
  // no invalidation.
  if (row == selectedRow_) return;
  selectedRow_ = row;
  frame.Invalidate();
}

void UIGuildPositionPage::OnInvalidate(UIGuildWnd& frame) {
  // Every invalidation takes the keyboard from an edit field, which then
  // reports its text: a value is taken as soon as the user clicks elsewhere.
  // Only the page's own fields give the keyboard up: the chat line keeps it.
  if (drawing_) return;
  UIWindowMgr* m = frame.Manager();
  UIWindow* focus = m ? m->GetFocusEdit() : nullptr;
  if (!focus) return;
  const auto own = [focus](const auto& column) { return std::find(column.begin(), column.end(), focus) != column.end(); };
  // A non-null focus implies a manager, so m needs no second test.
  if (own(titleEdits_) || own(rateEdits_)) m->SetFocusEdit(nullptr);
}

void UIGuildPositionPage::PlaceOk(UIGuildWnd& frame) {
  ok_.Place(frame, data_.Guild().isMaster && !pending_.empty());
  frame.InvalidateAll();
}

// Returns null for a row below the last position. The pointer goes into positions_ and ends when
// Refresh replaces that list.
state::GuildPosition* UIGuildPositionPage::PositionInRow(int row) {
  const size_t index = size_t(scroll_.firstRow + row);
  return index < positions_.size() ? &positions_[index] : nullptr;
}

// Stores the complete position under its id, so changing the title and then the rate leaves one
// entry holding both new values.
void UIGuildPositionPage::Edited(UIGuildWnd& frame, const state::GuildPosition& position) {
  pending_[position.positionId] = position;
  PlaceOk(frame);
}

void UIGuildPositionPage::RightChanged(UIGuildWnd& frame, UIWindow* sender, intptr_t checked) {
  for (int right = 0; right < 3; ++right) {
    const auto& column = rightBoxes_[size_t(right)];
    // The column is searched before RowOf is asked, because RowOf also answers 0 for a control it
    // does not find.
    if (std::find(column.begin(), column.end(), sender) == column.end()) continue;
    if (state::GuildPosition* position = PositionInRow(RowOf(column, sender))) {
      RightOf(*position, right) = checked != 0;
      Edited(frame, *position);
    }
    return;
  }
}

void UIGuildPositionPage::TitleChanged(UIGuildWnd& frame, UIWindow* sender) {
  const int row = RowOf(titleEdits_, sender);
  state::GuildPosition* position = PositionInRow(row);
  // A row without a position, or without its field, has nothing to take the text.
  if (!position || !titleEdits_[size_t(row)]) return;
  const char* text = titleEdits_[size_t(row)]->GetText();
  position->title = text ? text : "";
  Edited(frame, *position);
}

void UIGuildPositionPage::RateChanged(UIGuildWnd& frame, UIWindow* sender) {
  const int row = RowOf(rateEdits_, sender);
  state::GuildPosition* position = PositionInRow(row);
  if (!position || !rateEdits_[size_t(row)]) return;
  const char* text = rateEdits_[size_t(row)]->GetText();
  bool refused = false;
  position->payRate = PayRateOf(text ? text : "", &refused);
  // The clamped rate is kept and sent like a valid one; the chat line tells the player the limit.
  // On the next draw DrawRow finds the field's text different from the stored rate and writes the
  // clamped number into it.
  if (refused)
    if (UIWindowMgr* m = frame.Manager())
      m->ChatLine(FormatDataText(frame.MsgText(3486), "d", kMaxPayRate).c_str(), 255);
  Edited(frame, *position);
}

void UIGuildPositionPage::SendEdits(UIGuildWnd& frame) {
  // During the button's pause the changes stay in pending_.
  if (pending_.empty() || ok_.Paused()) return;
  // The message carries no data, so the record must hold the edits before it is sent and before
  // pending_ is cleared.
  data_.Guild().pendingPositionInfos = pending_;
  frame.ModeMsg(static_cast<int>(GameModeMsg::SendGuildTitles));
  pending_.clear();
  // pending_ is empty now, so OK is taken away until the next edit.
  ok_.Place(frame, false);
  ok_.Pressed(data_.Now());
  frame.InvalidateAll();
}

std::optional<intptr_t> UIGuildPositionPage::OnMessage(UIGuildWnd& frame, UIWindow* sender, WindowMsg message,
                                                       intptr_t a1, intptr_t a2) {
  if (std::optional<intptr_t> moved = scroll_.OnMessage(frame, message, a1, int(positions_.size()))) return moved;
  switch (message) {
    case WindowMsg::Command:
      switch (a1) {
        case GuildOkButton::kId: SendEdits(frame); return 0;
        case kRightBox:
          // The first slot stands for the whole set: without it the controls were not made and the
          // command is just answered. a2 carries the new check state.
          if (rightBoxes_[0][0]) RightChanged(frame, sender, a2);
          return 0;
        case kTitleEdit:
          if (titleEdits_[0]) TitleChanged(frame, sender);
          return 0;
        case kRateEdit:
          if (rateEdits_[0]) RateChanged(frame, sender);
          return 0;
        case kCloseId: return std::nullopt;
        default: return 0;
      }
    case WindowMsg::Refresh:
      // Takes the record's list again; the count can differ, so the scroll bar is updated
      // afterwards.
      positions_ = data_.Guild().positions;
      frame.InvalidateAll();
      PlaceOk(frame);
      scroll_.Update(int(positions_.size()));
      return 0;
    default: return std::nullopt;
  }
}

void UIGuildPositionPage::DrawRow(UIGuildWnd& frame, const state::GuildPosition& position, int row) {
  const int y = kRowHeight * row + 68;
  // Compares list indexes, so the highlight moves with its position when the table scrolls.
  if (scroll_.firstRow + row == selectedRow_)
    frame.FillRect(5, y - 3, frame.GetWidth() - 24, 18, ui_art::ColorChip(frame, 6, 2));
  frame.DrawText(8, y, std::to_string(position.ranking), 0, 0, 12, kBlack, false, false);
  const size_t r = size_t(row);
  const std::string rate = std::to_string(position.payRate);
  if (UIEditCtrlVarId* title = titleEdits_[r]) {
    const char* shown = title->GetText();
    // Written only when it differs, as happens when scrolling brings another position into this
    // row.
    if (!shown || position.title != shown) title->SetText(position.title);
    title->Move(59, y - 2);
  } else {
    ShowRowLabel(titleTexts_[r], position.title, 59, y - 2);
  }
  for (int right = 0; right < 3; ++right) {
    const bool set = RightValue(position, right);
    if (UICheckBox* box = rightBoxes_[size_t(right)][r]) {
      // The same rule for the box: it is touched only when its state and the stored right
      // disagree.
      if ((box->GetState() != 0) != set) box->SetCheckQuiet(set ? 1 : 0);
      box->Move(kRightX[right], y);
    } else {
      frame.DrawBitmap(kRightX[right], y, ui_art::Bitmap(frame, ui_art::Ui(set ? "checkbox_1.bmp" : "checkbox_0.bmp")),
                       true);
    }
  }
  if (UIEditCtrlVarId* edit = rateEdits_[r]) {
    const char* shown = edit->GetText();
    if (!shown || rate != shown) edit->SetText(rate);
    edit->Move(343, y - 2);
    // Drawn beside the field so that its text stays a bare number for PayRateOf; the label below
    // includes the sign.
    frame.DrawText(373, y, "%", 0, 0, 12, kBlack, false, false);
  } else {
    ShowRowLabel(rateTexts_[r], rate + " %", 343, y - 2);
  }
}

void UIGuildPositionPage::OnDraw(UIGuildWnd& frame) {
  // Must be reset at the end of the method: a return in between would leave it set, and
  // OnInvalidate would then stop taking values from the fields.
  drawing_ = true;
  // Parks the controls of every row; DrawRow moves back those with a position, so rows past the
  // end of the list show none.
  for (size_t r = 0; r < size_t(kRows); ++r) {
    for (auto& column : rightBoxes_) Hide(column[r]);
    Hide(titleEdits_[r]), Hide(rateEdits_[r]), Hide(titleTexts_[r]), Hide(rateTexts_[r]);
  }
  const int w = frame.GetWidth(), h = frame.GetHeight();
  frame.FillRect(4, 45, w - 22, h - 19 - 69, ui_art::ColorChip(frame, 14, 6));
  const uint32_t cell = ui_art::ColorChip(frame, 2, 2);
  // One row more than kRows, as row 0 of the grid is the header.
  for (int r = 0; r <= kRows; ++r)
    for (int i = 0; i < int(kColumnWidths.size()); ++i)
      frame.FillRect(5 + ColumnStart(i), kRowHeight * r + 46, kColumnWidths[size_t(i)], 18, cell);
  for (int i = 0; i < int(kColumnWidths.size()); ++i)
    frame.DrawText(8 + ColumnStart(i), 49, frame.MsgText(kHeaderMsgs[i]), 0, 0, 12, kBlack, false, false);
  for (int r = 0; r < kRows; ++r)
    if (const state::GuildPosition* position = PositionInRow(r)) DrawRow(frame, *position, r);
  drawing_ = false;
}

}  // namespace ui::guild
