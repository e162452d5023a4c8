/*
 * Draws a list of the guild record as a scrolling grid and lets the player highlight a row.
 * UIGuildListPage holds the behaviour and reads its measures from a static Spec, while a derived
 * page supplies Count and Cells. Clicks and drawing share scroll_.firstRow and the same row
 * height, so a change to the grid's geometry must be made in both HitRow and OnDraw.
 */
#include "ui/guild/UIGuildListPages.h"

#include <iterator>

#include "shell/GameModeMsg.h"
#include "state/ClientState.h"
#include "state/guild/GuildRecord.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"

namespace ui::guild {

// OnDraw indexes the headers by column, so there must be at least as many headers as widths.
const UIGuildListPage::Spec UIGuildBanishedPage::kSpec{4, 4, 11, {82, 292}, {407, 462}, 19 + 69, true, {78, 288}};
const UIGuildListPage::Spec UIGuildRankingPage::kSpec{
    6, 5, 12, {151, 82, 70, 70}, {517, 518, 519, 520}, 69, false, {78}};

void UIGuildListPage::OnCreate(UIGuildWnd& frame) {
  const state::GuildRecord& guild = frame.Data().Guild();
  if (guild.masterName.empty()) frame.ModeMsg(static_cast<int>(GameModeMsg::GuildPage), 0);
  frame.RequestPage(spec_.page);
  scroll_.Make(frame, frame.GetWidth() - 15, 63, frame.GetHeight() - 87, spec_.visibleRows);
  scroll_.Update(Count(guild));
  // One set of labels per visible row, not per list entry; OnDraw refills them as the list
  // scrolls.
  labels_.assign(size_t(spec_.visibleRows), {});
  for (std::vector<UIStaticText*>& row : labels_)
    for (int width : spec_.labelWidths) row.push_back(AddRowLabel(frame, width));
}

// With 11 visible rows the grid accepts y 65 to 273. At firstRow 3, y 103 gives 3 + 38 / 19 = 5,
// or -1 if the list has five entries or fewer.
int UIGuildListPage::HitRow(int x, int y, int width, int count) const {
  if (x < 4 || x > width - 14 || y < 65 || y >= kRowHeight * (spec_.visibleRows + 1) + 46) return -1;
  const int index = scroll_.firstRow + (y - 65) / kRowHeight;
  return index < count ? index : -1;
}

void UIGuildListPage::OnDraw(UIGuildWnd& frame) {
  const int w = frame.GetWidth();
  frame.FillRect(4, 45, w - 22, frame.GetHeight() - spec_.frameHeightLess, ui_art::ColorChip(frame, 14, 6));
  const uint32_t cell = ui_art::ColorChip(frame, 2, 2);
  int start = 0;
  for (size_t c = 0; c < spec_.widths.size(); ++c) {
    for (int r = 0; r < kGridRows; ++r) frame.FillRect(5 + start, kRowHeight * r + 46, spec_.widths[c], 18, cell);
    frame.DrawText(8 + start, 49, frame.MsgText(spec_.headers[c]), -1, 0, 12, 0, false, false);
    // Columns stand one pixel apart, so widths 82 and 292 start at x 5 and 88.
    start += spec_.widths[c] + 1;
  }
  // All labels are moved out of view first; otherwise rows past the end of a shortened list would
  // keep showing their old text.
  for (const std::vector<UIStaticText*>& row : labels_)
    for (UIStaticText* label : row) label->Move(-200, -200);
  const int count = Count(frame.Data().Guild());
  for (int r = 0; r < spec_.visibleRows && scroll_.firstRow + r < count; ++r) {
    const int index = scroll_.firstRow + r;
    // selectedRow_ is a list index, so the highlight scrolls along with its entry.
    if (index == selectedRow_) frame.FillRect(5, kRowHeight * r + 65, w - 24, 18, ui_art::ColorChip(frame, 6, 2));
    const std::vector<Cell> cells = Cells(frame, index);
    for (size_t c = 0; c < cells.size(); ++c) {
      const int y = kRowHeight * r + 68;
      if (size_t(r) < labels_.size() && c < labels_[size_t(r)].size())
        ShowRowLabel(labels_[size_t(r)][c], cells[c].text, cells[c].x, y);
      else
        frame.DrawText(cells[c].x, y, cells[c].text, -1, 0, 12, 0, false, false);
    }
  }
}

// A click outside the rows yields -1 and so clears the highlight; clicking the same row again
// costs no redraw.
void UIGuildListPage::OnLBtnDown(UIGuildWnd& frame, int x, int y) {
  const int row = HitRow(x, y, frame.GetWidth(), Count(frame.Data().Guild()));
  if (row == selectedRow_) return;
  selectedRow_ = row;
  frame.Invalidate();
}

void UIGuildListPage::OnWheel(UIGuildWnd& frame, int delta) { scroll_.OnWheel(frame, delta); }

std::optional<intptr_t> UIGuildListPage::OnMessage(UIGuildWnd& frame, UIWindow*, WindowMsg message, intptr_t a1,
                                                   intptr_t) {
  const int count = Count(frame.Data().Guild());
  switch (message) {
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown:
      return scroll_.OnMessage(frame, message, a1, count);
    case WindowMsg::Refresh:
      // The frame redraws; the bar follows the list first.
      if (spec_.scrollOnRefresh) scroll_.Update(count);
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

int UIGuildBanishedPage::Count(const state::GuildRecord& guild) const {
  return static_cast<int>(guild.expelledMembers.size());
}

std::vector<UIGuildListPage::Cell> UIGuildBanishedPage::Cells(const UIGuildWnd& frame, int index) const {
  const auto& list = frame.Data().Guild().expelledMembers;
  if (index < 0 || index >= static_cast<int>(list.size())) return {};
  const state::ExpelledMember& member = *std::next(list.begin(), index);
  // Cut to the longest shown, never inside a double-byte character.
  size_t end = 0;
  // A byte from 0x81 up counts as the first of two. After 258 bytes a single-byte character still
  // fits, making 259, but a double one would reach 260 and is left out. A lead byte that ends the
  // text is dropped too.
  while (end < member.reason.size()) {
    const size_t next = end + (static_cast<uint8_t>(member.reason[end]) >= 0x81 ? 2 : 1);
    if (next > kReasonChars || next > member.reason.size()) break;
    end = next;
  }
  std::string reason = member.reason.substr(0, end);
  // The filter is given the shortened copy, so the record keeps its own text.
  if (const ui::WindowContext* context = frame.Context())
    if (context->state.m_mannerFilter.ContainsBadWord(reason)) context->state.m_mannerFilter.FilterText(reason);
  // The second x is the first plus its column and the gap: 8 + 82 + 1 = 91.
  return {{8, CutNamelessMarker(member.name)}, {91, reason}};
}

std::unique_ptr<GuildTabPage> MakeBanishedPage(GuildWindowData&) { return std::make_unique<UIGuildBanishedPage>(); }
std::unique_ptr<GuildTabPage> MakeRankingPage(GuildWindowData&) { return std::make_unique<UIGuildRankingPage>(); }

}  // namespace ui::guild
