// Chat history boxes and the links in their lines.
#include "ui/chat/UIChatHisBox.h"

#include <algorithm>

#include "network/MD5.h"
#include "platform/AtomicFile.h"
#include "script/ItemInstance.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

constexpr uint32_t kLinkColour = 0x82F2E1;
// Once the row list has grown past this, KeepLabelsWhole stops rearranging.
constexpr int kMaxRewrapRows = 23;

// Either tag alone is enough here; AddItemLinkLine then checks that both are present.
bool HasItemLinkTag(const std::string& text) {
  return text.find(kTagItemLink) != std::string::npos || text.find(kTagItemLinkEnd) != std::string::npos;
}

// The next complete item link at or after pos: its start, the code and the
// end after "</ITEML>". A closing tag with no opening tag before it is passed.
bool FindNextItemLink(const std::string& text, size_t pos, size_t* start, std::string* code, size_t* end) {
  // The sizes of the tag arrays less one leave out the terminating zero.
  const size_t openLength = sizeof(kTagItemLink) - 1, closeLength = sizeof(kTagItemLinkEnd) - 1;
  size_t from = pos;
  while (true) {
    const size_t close = text.find(kTagItemLinkEnd, from);
    if (close == std::string::npos) return false;
    // Searches backwards from the closing tag, so of two opening tags before it the nearer one
    // counts. The length test keeps the subtraction from wrapping below zero.
    const size_t open = close >= openLength ? text.rfind(kTagItemLink, close - openLength) : std::string::npos;
    // An opening tag before pos lies in text the caller has already handled, so it must not be
    // paired again.
    if (open != std::string::npos && open >= pos) {
      *start = open;
      *code = text.substr(open + openLength, close - open - openLength);
      *end = close + closeLength;
      return true;
    }
    from = close + closeLength;
  }
}

}  // namespace

UIChatHisBox::UIChatHisBox() {
  rowHeight = 14;
  rows_.reserve(240);
  rowColours_.reserve(240);
  rowNames_.reserve(240);
}

void UIChatHisBox::CreateList(int x, int y, int width, int height, int) {
  UIListBox::CreateList(x, y, width, height, 1);
  // Remembered so that ResizeBox can tell a real change of width.
  lastWidth_ = width;
}

void UIChatHisBox::SetShow(bool show) {
  shown_ = show ? 1 : 0;
  if (show) Invalidate();
}

namespace {

// Makes a bar of the kind, flagged vertical (1) or horizontal (0), at its
// place and length, as a child of the box.
template <class Bar>
UIScrollBar* MakeBar(UIWindow& box, int x, int y, int orientation, int length) {
  auto* bar = box.NewChild<Bar>();
  bar->Create(x, y, orientation, length);
  box.AddChild(bar);
  return bar;
}

}  // namespace

void UIChatHisBox::OnCreate(int width, int height) {
  // The vertical bar takes the right 13 pixels, and the horizontal one ends 13 short so that they
  // do not overlap in the corner.
  vBar_ = MakeBar<UIScrollBar2>(*this, width - 13, 0, 1, height);
  hBar_ = MakeBar<UIScrollBar2>(*this, 0, height - 13, 0, width - 13);
}

void UIChatHisBox2::OnCreate(int width, int height) {
  vBar_ = MakeBar<UIScrollBar>(*this, width - 13, 0, 1, height);
  hBar_ = MakeBar<UIScrollBar2>(*this, 0, height - 13, 0, width - 13);
}

void UIChatHisBox::Resize(int width, int height) {
  UIListBox::Resize(width, height);
  if (vScroll) {
    // A resize jumps to the last page: 100 rows with 10 on a page and no extra rows start at 90.
    firstRow = RowCount() + extraRows - RowsPerPage();
    if (vBar_) vBar_->pos = firstRow;
  } else {
    firstRow = 0;
    if (vBar_) vBar_->pos = 0;
  }
  if (vBar_) {
    vBar_->Move(width - 13, 0);
    vBar_->Invalidate();
  }
}

void UIChatHisBox::ResizeBox(int width, int height, bool rebreak) {
  // Before a width has been recorded, the window's present width stands in for it.
  const int old = lastWidth_ ? lastWidth_ : width_;
  lastWidth_ = width;
  Resize(width, height);
  // Line breaks depend on the width alone, so a change of height keeps the rows as they are.
  if (width != old && rebreak) Rebuild();
}

void UIChatHisBox::ClearItems() {
  UIListBox::ClearItems();
  // Colours and names run parallel to the rows by index, so they must be emptied together with
  // them.
  rowColours_.clear();
  rowNames_.clear();
}

void UIChatHisBox::DeleteLinkButtons() {
  // The buttons leave the box before the groups are cleared, since the groups hold the pointers
  // needed to find them.
  for (auto& group : itemGroups_)
    for (UIItemTagButton* button : group) RemoveChild(button, true);
  for (auto& group : mapGroups_)
    for (UINaviLinkButton* button : group) RemoveChild(button, true);
  itemGroups_.clear();
  mapGroups_.clear();
}

void UIChatHisBox::ClearAll() {
  // The stored lines are the unbroken source of the rows. ClearItems leaves them for Rebuild, so
  // emptying the box for good has to drop them here.
  storedLines_.clear();
  storedColours_.clear();
  storedNames_.clear();
  ClearItems();
  DeleteLinkButtons();
}

const char* UIChatHisBox::GetRowName(int row) const {
  if (row < 0 || size_t(row) >= rowNames_.size() || rowNames_[size_t(row)].empty()) return nullptr;
  // Points into rowNames_, so it is valid only until the rows change.
  return rowNames_[size_t(row)].c_str();
}

bool UIChatHisBox::AtBottom() const {
  // A box that does not scroll counts as being at the bottom, so it follows the text from the
  // moment its first overflow appears.
  return vScroll == 0 || firstRow == RowCount() + extraRows - RowsPerPage();
}

// The caller must take wasAtBottom before adding rows: with 50 rows, 10 a page and firstRow 40, a
// new row moves the bottom to 41 and a later test would say no.
void UIChatHisBox::FollowBottom(bool wasAtBottom) {
  if (!vScroll || !wasAtBottom) return;
  firstRow = RowCount() + extraRows - RowsPerPage();
  if (vBar_) {
    vBar_->pos = firstRow;
    vBar_->Invalidate();
  }
}

void UIChatHisBox::AddText(const std::string& text, uint32_t colour, const char* name) {
  // Text with links stays in one piece, because breaking it here could cut through the markup;
  // AddLinkRows breaks it after the links have become labels.
  if (CTagMgr::HasLinkTag(text)) {
    AddLine(text, colour, name);
    return;
  }
  std::vector<std::string> pieces;
  const int w = vBar_ ? width_ - 16 : width_;
  WrapColorTextToLines(text, pieces, w);
  // An empty text still takes one row.
  if (pieces.empty()) pieces.emplace_back();
  for (const std::string& piece : pieces) AddLine(piece, colour, name);
}

void UIChatHisBox::AddLine(const std::string& text, uint32_t colour, const char* name) {
  // Kind 4 selects colour-aware wrapping for link lines, in contrast to the kind 3 of
  // AddPlainLine.
  AddRow(text, colour, name, true, 4, true);
}

void UIChatHisBox::AddRow(const std::string& text, uint32_t colour, const char* name, bool withName, int kind,
                          bool follow) {
  // Read before rows are dropped or added, as both move the bottom.
  const bool wasAtBottom = AtBottom();
  if (RowCount() >= lineLimit) {
    // At a limit of 200 the oldest 100 rows go. The buttons are lowered by the same half before
    // the drop, because DropOldestRowsHalf works out its own half from the row count; a different
    // order would leave them on the wrong lines.
    const int h = RowCount() / 2;
    AgeMapLinkButtons(h);
    AgeItemLinkButtons(h);
    DropOldestRowsHalf();
  }
  // The name and colour pushed here belong to the first row of the text; AddLinkRows adds those
  // for any further rows.
  if (withName) rowNames_.emplace_back(name ? name : "");
  rowColours_.push_back(colour);
  if (HasItemLinkTag(text))
    AddItemLinkLine(text, colour, kind);
  else if (CTagMgr::HasLinkTag(text))
    AddMapLinkLine(text, colour, kind);
  else
    UIListBox::AddItem(text);
  if (follow) FollowBottom(wasAtBottom);
  Invalidate();
}

int UIChatHisBox::RowTextX(const std::string& text, int x) const {
  const UIWindowMgr* manager = Manager();
  if (!manager || !manager->RightToLeft()) return x;
  // x is 3 for the shadow and 2 for the text: 18 and 19 from the right.
  return width_ - GetTextWidth(text, -1, 0, 12, false, false) - (x == 3 ? 18 : 19);
}

// Keeps a line for later rebuilding without showing it. At the limit the older half is dropped and
// the rows are rebuilt to match; the new line is pushed after that, so it gets no row here.
void UIChatHisBox::StoreLine(const std::string& text, uint32_t colour, const std::string& name) {
  if (storedLines_.size() >= size_t(std::max(lineLimit, 1))) {
    const auto h = static_cast<ptrdiff_t>(storedLines_.size() / 2);
    storedLines_.erase(storedLines_.begin(), storedLines_.begin() + h);
    storedColours_.erase(storedColours_.begin(), storedColours_.begin() + h);
    storedNames_.erase(storedNames_.begin(), storedNames_.begin() + h);
    Rebuild();
  }
  storedLines_.push_back(text);
  storedColours_.push_back(colour);
  storedNames_.push_back(name);
}

void UIChatHisBox::Rebuild() {
  // Rows and buttons are made again from the stored lines, so a row that was added without
  // StoreLine does not come back.
  ClearItems();
  DeleteLinkButtons();
  for (size_t i = 0; i < storedLines_.size(); ++i) {
    if (storedLines_[i].find(kTagItemLink) != std::string::npos)
      AddLine(storedLines_[i], storedColours_[i], storedNames_[i].c_str());
    else
      AddText(storedLines_[i], storedColours_[i], storedNames_[i].c_str());
  }
  UpdateScrollBar();
}

void UIChatHisBox::CopyLinesFrom(const UIChatHisBox& other) {
  // Copying a box to itself would change nothing, so the rebuild is saved.
  if (&other == this) return;
  // The lines are copied rather than the rows, because the other box may have another width;
  // Rebuild breaks them for this one.
  storedLines_ = other.storedLines_;
  storedColours_ = other.storedColours_;
  storedNames_ = other.storedNames_;
  Rebuild();
}

// Names appear inside link labels, whose width affects the line breaks, so all lines are decoded
// and broken again whichever name has arrived.
void UIChatHisBox::RefreshMakerNames(const std::string&) { Rebuild(); }

void UIChatHisBox::DropOldestRowsHalf() {
  const auto h = static_cast<ptrdiff_t>(RowCount() / 2);
  rows_.erase(rows_.begin(), rows_.begin() + h);
  // Colours and names may be fewer than the rows, since AddPlainLine stores no name; the minimum
  // keeps the erase inside each array.
  rowColours_.erase(rowColours_.begin(), rowColours_.begin() + std::min<ptrdiff_t>(h, ptrdiff_t(rowColours_.size())));
  rowNames_.erase(rowNames_.begin(), rowNames_.begin() + std::min<ptrdiff_t>(h, ptrdiff_t(rowNames_.size())));
  // The rows in view stay in view, and the bar's thumb with them.
  firstRow = std::max(0, firstRow - int(h));
  if (vBar_) vBar_->pos = firstRow;
  UpdateScrollBar();
}

namespace {

// Lowers the row of each button of the groups by h; a group with a button
// above the first row goes whole (its buttons share a row). Only buttons of
// the kind id count (0: all).
template <typename Button>
void AgeGroups(UIWindow& box, std::vector<std::vector<Button*>>& groups, int h, int kind) {
  std::erase_if(groups, [&](std::vector<Button*>& group) {
    bool gone = false;
    for (Button* button : group) {
      if (kind && button->GetId() != kind) continue;
      button->line -= h;
      gone = gone || button->line < 0;
    }
    if (!gone) return false;
    // Removed from the box before erase_if drops the group, the last holder of these pointers
    // here.
    for (Button* button : group) box.RemoveChild(button, true);
    return true;
  });
}

// Buttons outside the rows shown go out of the box; those of the row drawn
// move over their labels.
template <typename Button>
void PlaceGroups(std::vector<std::vector<Button*>>& groups, int row, int first, int end, int rowHeight, int kind) {
  for (auto& group : groups)
    for (Button* button : group) {
      if (kind && button->GetId() != kind) continue;
      if (button->line < first || button->line >= end)
        button->Move(-100, -100);
      else if (button->line == row)
        button->Move(button->lineX + 1, (row - first) * rowHeight + 2);
    }
}

}  // namespace

void UIChatHisBox::AgeItemLinkButtons(int h) { AgeGroups(*this, itemGroups_, h, 0); }

// Only buttons with the map link id are lowered, the same filter PlaceMapLinkButtons uses.
void UIChatHisBox::AgeMapLinkButtons(int h) { AgeGroups(*this, mapGroups_, h, kLinkNavi); }

// --- drawing and input ---

int UIChatHisBox::LastShownRow() const { return std::min(RowCount(), RowsPerPage() + firstRow - extraRows); }

void UIChatHisBox::DrawRows(bool shadow) {
  const int end = LastShownRow();
  // firstRow can be below zero when the rows do not fill a page, so drawing starts at row 0 at the
  // earliest.
  for (int row = std::max(firstRow, 0); row < end; ++row) {
    const int s = row - firstRow;
    const std::string& text = rows_[size_t(row)];
    const uint32_t colour = size_t(row) < rowColours_.size() ? rowColours_[size_t(row)] : 0;
    // The shadow is drawn first, one pixel right and down, so that the text covers it.
    if (shadow) DrawText(RowTextX(text, 3), s * rowHeight + 4, text, 0, 0, 12, 0, false, false);
    DrawText(RowTextX(text, 2), s * rowHeight + 3, text, 0, 0, 12, colour, false, false);
    // Buttons are moved during drawing, which is how they follow scrolling; a draw routine that
    // left this out would leave them at their old places.
    PlaceMapLinkButtons(row);
    PlaceItemLinkButtons(row);
  }
}

void UIChatHisBox::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (parent_ && x_ >= 0 && y_ >= 0) parent_->SendMsg(this, WindowMsg::ChatHistoryResized, 0, 0, 0, 0);
  DrawRows(true);
}

void UIChatHisBox::OnLBtnDown(int x, int y) { selected = HitRow(x, y); }

void UIChatHisBox::OnLBtnDblClk(int, int) {
  // Uses the row chosen by the press before it; -1 means that none was hit.
  if (selected == -1) return;
  const char* name = GetRowName(selected);
  // The name travels as a pointer into rowNames_, so the receiver must finish with it or copy it
  // before the rows change.
  if (name && parent_) parent_->SendMsg(this, WindowMsg::Command, 342, reinterpret_cast<intptr_t>(name));
}

void UIChatHisBox::PlaceItemLinkButtons(int row) {
  PlaceGroups(itemGroups_, row, firstRow, LastShownRow(), rowHeight, 0);
}

void UIChatHisBox::PlaceMapLinkButtons(int row) {
  PlaceGroups(mapGroups_, row, firstRow, LastShownRow(), rowHeight, kLinkNavi);
}

// --- links in chat lines ---

void UIChatHisBox::AwaitMakerName(const ITEM_INSTANCE& item, const std::string& label) {
  const char* placeholder = MsgText(581);
  // Goes on only when the label contains the placeholder text, which means the maker's name is not
  // known yet.
  if (!placeholder || !*placeholder || label.find(placeholder) == std::string::npos) return;
  UIWindowMgr* m = Manager();
  if (!m || !m->awaitMakerName) return;
  // The id is split over two card fields, low 16 bits first: 1 and 2 give 1 + 2 * 65536 = 131073.
  m->awaitMakerName(static_cast<uint32_t>(item.cards[2]) + (static_cast<uint32_t>(item.cards[3]) << 16));
}

std::string UIChatHisBox::MakeLinkLabel(const std::string& name) {
  // A name may take at most half the box. ShowItemLinks and MakeItemLinkButtons both build labels
  // here, and they must agree to the letter, because a button finds its place by searching the row
  // for its label.
  return "<" + MakeEllipsisString(name, width_ / 2) + ">";
}

std::string UIChatHisBox::ShowItemLinks(const std::string& text) {
  if (text.find(kTagItemLink) == std::string::npos) return text;
  std::string out;
  size_t pos = 0, start = 0, end = 0;
  std::string code;
  while (FindNextItemLink(text, pos, &start, &code, &end)) {
    // Copies the text between the last link and this one, then the label in place of the link.
    out.append(text, pos, start - pos);
    std::string name;
    if (DecodeItemLinkName(ItemKinds(), code, name))
      out += MakeLinkLabel(name);
    else
      out.append(text, start, end - start);  // a link that does not decode stays as it is
    pos = end;
  }
  out.append(text, pos, std::string::npos);
  return out;
}

void UIChatHisBox::WrapLinkText(int kind, std::vector<std::string>& lines, const std::string& text) {
  lines.clear();
  // Kind 3 breaks plain text at a width 8 pixels narrower than the colour-aware wrapping of the
  // other kinds.
  if (kind == 3) {
    std::vector<bool> breaks;
    WrapTextToLines(text, lines, breaks, width_ - 24);
  } else {
    WrapColorTextToLines(text, lines, width_ - 16);
  }
}

void UIChatHisBox::KeepLabelsWhole(std::vector<std::string>& lines, int kind) {
  std::vector<std::string> pieces;
  for (size_t i = 0; i < lines.size() && lines.size() <= size_t(kMaxRewrapRows); ++i) {
    // Breaks the row again, because text moved down from the row above may have made it too wide;
    // what does not fit moves on to the next row, which is added if there is none.
    WrapLinkText(kind, pieces, lines[i]);
    if (pieces.size() > 1) {
      std::string rest;
      for (size_t p = 1; p < pieces.size(); ++p) rest += pieces[p];
      lines[i] = pieces[0];
      if (i + 1 < lines.size())
        lines[i + 1].insert(0, rest);
      else
        lines.push_back(rest);
    }
    // A label cut at the row's end moves whole to the next row.
    const size_t open = lines[i].rfind('<');
    const size_t close = lines[i].rfind('>');
    if (open != std::string::npos && (close == std::string::npos || close < open) && open > 0 &&
        i + 1 < lines.size() && lines[i + 1].find('>') != std::string::npos) {
      // Rows "Bob sells <Red Po" and "tion> now" become "Bob sells " and "<Red Potion> now". A
      // label that already starts its row is not moved, since the row would be left empty and the
      // label would gain no room.
      lines[i + 1].insert(0, lines[i].substr(open));
      lines[i].erase(open);
    }
  }
}

void UIChatHisBox::AddItemLinkLine(const std::string& text, uint32_t colour, int kind) {
  // Without both tags there can be no complete link, so the text is shown as a plain row.
  if (text.find(kTagItemLink) == std::string::npos || text.find(kTagItemLinkEnd) == std::string::npos) {
    UIListBox::AddItem(text);
    return;
  }
  AddLinkRows(ShowItemLinks(text), text, colour, kind, &UIChatHisBox::MakeItemLinkButtons);
}

void UIChatHisBox::AddMapLinkLine(const std::string& text, uint32_t colour, int kind) {
  if (!CTagMgr::HasLinkTag(text)) {
    UIListBox::AddItem(text);
    return;
  }
  AddLinkRows(CTagMgr::ShowNaviLink(text), text, colour, kind, &UIChatHisBox::MakeMapLinkButtons);
}

// Breaks the shown text into rows and lets makeButtons match each row against the original markup.
// The working copy in marked shrinks from the front as links get their buttons, so each row
// carries on where the one before stopped.
void UIChatHisBox::AddLinkRows(const std::string& shown, const std::string& text, uint32_t colour, int kind,
                               std::string (UIChatHisBox::*makeButtons)(const std::string&, std::string&)) {
  std::vector<std::string> lines;
  WrapLinkText(kind, lines, shown);
  KeepLabelsWhole(lines, kind);
  if (lines.empty()) lines.emplace_back();
  std::string marked = text;
  for (size_t k = 0; k < lines.size(); ++k) {
    // Runs before the row is added, because the buttons take RowCount() as their line, which is
    // the index this row is about to get.
    const std::string row = (this->*makeButtons)(lines[k], marked);
    // AddRow has already pushed the colour and name of the first row.
    if (k > 0) {
      rowColours_.push_back(colour);
      rowNames_.emplace_back();
    }
    UIListBox::AddItem(row);
  }
}

std::string UIChatHisBox::MakeItemLinkButtons(const std::string& row, std::string& marked) {
  // The row shows the labels in place of the links: each link of the
  // marked-up text, in order, gets a button over its label while the label
  // lies in this row; the rest waits for the next row.
  std::vector<UIItemTagButton*> group;
  size_t at = 0, consumed = 0, start = 0, end = 0;
  std::string code;
  while (FindNextItemLink(marked, consumed, &start, &code, &end)) {
    std::vector<int32_t> fields;
    ITEM_INSTANCE item;
    if (!DecodeItemLinkFields(code, fields) || !MakeItemFromLinkFields(ItemKinds(), fields, item)) {
      // An undecodable link is shown as it is written: no button.
      const size_t found = row.find(marked.substr(start, end - start), at);
      // The written link may be broken over two rows; it then stays in marked for the next one.
      if (found == std::string::npos) break;
      at = found + (end - start);
      consumed = end;
      continue;
    }
    std::string name;
    item.GetDisplayName(ItemKinds(), name);
    const std::string label = MakeLinkLabel(name);
    // Searching from behind the last label gives two links to the same item a button each.
    const size_t found = row.find(label, at);
    if (found == std::string::npos) break;  // the label starts the next row
    auto* button = NewChild<UIItemTagButton>();
    button->item.Assign(item);
    button->item.name = item.name;
    button->SetText(label, kLinkColour, 0, 12, false, false);
    button->SetToolTip(name.c_str());
    button->overColour = kLinkColour;
    button->SetId(kLinkItem);
    button->FitText(GetTextWidth(label, 0, 0, 12, false, false) + 1, button->GetHeight());
    AwaitMakerName(item, label);
    button->line = RowCount();
    // A label at the start of the row has offset 0 and is not measured, because a length of 0
    // stands for the whole text, as in the label measurement above.
    button->lineX = (found ? GetTextWidth(row, int(found), 0, 12, false, false) : 0) - hOffset;
    // Stays out of sight until drawing reaches its row.
    button->Move(-100, -100);
    AddChild(button);
    group.push_back(button);
    at = found + label.size();
    consumed = end;
  }
  // Removes the links dealt with, including those shown as written; a link still waiting for its
  // label remains for the next row.
  marked.erase(0, consumed);
  itemGroups_.push_back(std::move(group));
  return row;
}

std::string UIChatHisBox::MakeMapLinkButtons(const std::string& row, std::string& marked) {
  std::vector<UINaviLinkButton*> group;
  size_t at = 0;
  while (true) {
    // The search can start at the front each time, because every link that got a button is cut off
    // marked; at alone remembers the place in the row.
    const size_t open = marked.find(kTagNaviLink);
    if (open == std::string::npos) break;
    const size_t close = marked.find(kTagNaviLinkEnd, open);
    if (close == std::string::npos) break;
    const std::string link = marked.substr(open, close + sizeof(kTagNaviLinkEnd) - 1 - open);
    const std::string shown = CTagMgr::FormatNaviLink(link, false);
    const std::string label = "<" + MakeEllipsisString(shown, width_ / 2) + ">";
    const size_t found = row.find(label, at);
    if (found == std::string::npos) break;
    auto* button = NewChild<UINaviLinkButton>();
    button->linkText = link;
    button->SetText(label, kLinkColour, 0, 12, false, false);
    // An uncut label is exactly two characters longer than its text, for the angle brackets.
    // Anything shorter was cut, and the tooltip then shows the whole text.
    if (label.size() < shown.size() + 2) button->SetToolTip(shown.c_str());
    button->overColour = kLinkColour;
    button->SetId(kLinkNavi);
    button->FitText(GetTextWidth(label, 0, 0, 12, false, false) + 1, button->GetHeight());
    button->line = RowCount();
    button->lineX = (found ? GetTextWidth(row, int(found), 0, 12, false, false) : 0) - hOffset;
    button->Move(-100, -100);
    AddChild(button);
    group.push_back(button);
    at = found + label.size();
    // Also cuts the plain text in front of the link.
    marked.erase(0, open + link.size());
  }
  if (!group.empty()) mapGroups_.push_back(std::move(group));
  return row;
}

// --- UIChatHisBox2 ---

void UIChatHisBox2::CreateList(int x, int y, int width, int height, int) {
  // Passes 0 where UIChatHisBox passes 1, and ignores the caller's last argument just as that one
  // does.
  UIListBox::CreateList(x, y, width, height, 0);
  lastWidth_ = width;
}

void UIChatHisBox2::OnDraw() {
  ClearDC(Background());
  DrawRows(false);
}

void UIChatHisBox2::OnRBtnUp(int x, int y) {
  // The box's position is added to turn its own coordinates into the parent's.
  if (parent_) parent_->OnRBtnUp(x + x_, y + y_);
}

bool UIChatHisBox2::SaveToFile(const std::string& path) const {
  std::string bytes;
  // Writes the rows as broken for the present width, not the stored lines.
  for (const std::string& row : rows_) bytes += row + "\r\n";
  platform::AtomicFile file;
  if (!file.Begin(path)) return false;
  // An empty history skips the write and goes straight to the commit.
  if (!bytes.empty() && !file.Write(bytes.data(), bytes.size())) {
    file.Abandon();
    return false;
  }
  return file.Commit();
}

std::string UIChatHisBox2::MakeReportKey(const uint8_t digest[16]) {
  std::string key(28, '0');
  for (int i = 0; i < 4; ++i) {
    // Takes four digest bytes as one number, lowest byte first, whatever the byte order of the
    // machine.
    uint32_t v = uint32_t(digest[4 * i]) | uint32_t(digest[4 * i + 1]) << 8 | uint32_t(digest[4 * i + 2]) << 16 |
                 uint32_t(digest[4 * i + 3]) << 24;
    // Writes base 36 with the lowest digit first: 46 gives A, then 1, and the zeros already in
    // place fill the group to A100000. Seven digits suffice, as 36 to the 7th is greater than 2 to
    // the 32nd.
    for (int p = 0; v != 0 && p < 7; ++p, v /= 36) {
      const uint32_t d = v % 36;
      key[size_t(7 * i + p)] = char(d < 10 ? '0' + d : 'A' + d - 10);
    }
  }
  return key;
}

bool UIChatHisBox2::SaveReport(const std::string& path) const {
  std::string bytes;
  MD5Context md5;
  MD5Init(&md5);
  for (const std::string& row : rows_) {
    bytes += row + "\r\n";
    // The digest must take in exactly the bytes written for the rows, line ends included; the key
    // line itself is added after the digest is finished.
    MD5Update(&md5, row.data(), int32_t(row.size()));
    MD5Update(&md5, "\r\n", 2);
  }
  uint8_t digest[16];
  MD5Final(&md5, digest);
  bytes += "Key value:" + MakeReportKey(digest);
  platform::AtomicFile file;
  if (!file.Begin(path)) return false;
  if (!file.Write(bytes.data(), bytes.size())) {
    file.Abandon();
    return false;
  }
  return file.Commit();
}

// --- the slim box ---

void UIChatHisBox3::OnCreate(int width, int height) {
  auto* vertical = NewChild<UIScrollBar3>();
  vertical->CreateEx(width - 10, 0, height, 1, 9, vertical->thickness);
  AddChild(vertical);
  auto* horizontal = NewChild<UIScrollBar3>();
  horizontal->CreateEx(0, height - 10, width - 10, 0, 9, horizontal->thickness);
  AddChild(horizontal);
  // The shared scrolling code of UIChatHisBox reaches the bars through these two members.
  vBar_ = vertical;
  hBar_ = horizontal;
}

void UIChatHisBox3::Resize(int width, int height) {
  // Goes past UIChatHisBox::Resize, so a change of size does not jump to the last page here.
  UIWindow::Resize(width, height);
  if (vBar_) {
    vBar_->Resize(9, height);
    vBar_->Move(width - 10, 0);
  }
  if (hBar_) {
    hBar_->Resize(width - 10, 9);
    hBar_->Move(0, height - 10);
  }
  UpdateScrollBar();
}

void UIChatHisBox3::OnDraw() {
  if (transparent) {
    ClearDC(ui_art::kKeyColour);
    // The parent shows through the key colour, so it has to be redrawn as well.
    if (parent_) parent_->Invalidate();
  } else {
    ClearDC(Background());
  }
  const int end = LastShownRow();
  for (int row = std::max(firstRow, 0); row < end; ++row) {
    const int s = row - firstRow;
    const uint32_t colour = size_t(row) < rowColours_.size() ? rowColours_[size_t(row)] : 0;
    // Draws by itself instead of through DrawRows because the font size can vary here and the text
    // keeps its left edge in right-to-left mode.
    DrawText(2, s * rowHeight + 3, rows_[size_t(row)], 0, 0, fontSize, colour, false, false);
    PlaceMapLinkButtons(row);
    PlaceItemLinkButtons(row);
  }
}

void UIChatHisBox3::AddPlainLine(const std::string& text, uint32_t colour) {
  // The line gets no name and is broken only if it contains links; the view follows it only with
  // autoScroll on and the box already at the bottom.
  AddRow(text, colour, nullptr, false, 3, autoScroll != 0);
}

// --- member list ---

void UIMemberListBox::OnDraw() {
  ClearDC(Background());
  const int end = LastShownRow();
  for (int row = std::max(firstRow, 0); row < end; ++row) {
    const int s = row - firstRow;
    if (row == selected) FillRect(0, s * rowHeight + 1, width_, rowHeight, 0xC8C832);
    // A row without a stored colour is drawn with 0, which is black.
    const uint32_t colour = size_t(row) < rowColours_.size() ? rowColours_[size_t(row)] : 0;
    DrawText(2, s * rowHeight + 3, ShownName(rows_[size_t(row)]), 0, 0, 12, colour, false, false);
  }
}

// A name wider than the list is cut with "..." (the hover shows it whole),
// as wide as the room beside the scroll bar.
std::string UIMemberListBox::ShownName(const std::string& name) {
  // In a list 100 wide the room is 96, or 81 when vScroll is 1.
  const int room = width_ - 15 * vScroll - 4;
  if (GetTextWidth(name, -1, 0, 12, false, false) <= room) return name;
  const char* cut = GetEllipsisText(name.c_str(), room, 0, 12, false);
  return cut ? cut : "";
}

void UIMemberListBox::OnLBtnDown(int x, int y) {
  selected = HitRow(x, y);
  Invalidate();
}

// The right press selects the row first, so the menu opened on release finds it selected.
void UIMemberListBox::OnRBtnDown(int x, int y) { OnLBtnDown(x, y); }

void UIMemberListBox::OnRBtnUp(int, int) {
  if (parent_) parent_->SendMsg(nullptr, WindowMsg::OpenMenu, 0, 0, 0, 0);
}

void UIMemberListBox::OnMouseHover(int x, int y) {
  (void)x;
  const int row = firstRow + y / rowHeight;
  // Below the last row there is no text to show.
  if (row < firstRow || row >= LastShownRow()) return;
  const std::string& text = rows_[size_t(row)];
  if (GetTextWidth(text, -1, 0, 12, false, false) <= width_ - 15 * vScroll) return;
  // Snaps to the top of the row, so y 33 with a row height of 14 becomes 28; GetAbsolutePos then
  // converts the point in place.
  int ax = -4, ay = y - y % rowHeight;
  GetAbsolutePos(&ax, &ay);
  if (const ui::WindowContext* context = Context()) context->mode.ShowBalloonText(text, ax, ay, -1, false, true);
}
