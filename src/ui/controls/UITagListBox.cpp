/*
 * Turns marked-up text into list rows with a link button over each link's display text. The
 * functions in tag_list do the parsing and layout without touching any window: found tags are
 * replaced by display text, and the result is cut into rows that keep each link whole. The list
 * adds those rows and creates a button per link, storing the index of its row in linkValue. Scroll
 * messages first move the list and then the buttons, so both must go through SendMsg. A clicked
 * button reports back to the list, which starts the navigation or shows the item.
 */
#include "ui/controls/UITagListBox.h"

#include <algorithm>
#include <cstdlib>

#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/text/ItemNames.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace tag_list {

namespace {

// The array index is what FoundTag::prototype holds, while the kind becomes the button's id and
// selects the action on a click.
constexpr TagPrototype kPrototypes[3] = {
    {433, "<NAVI>", "</NAVI>"}, {459, "<ITEM>", "</ITEM>"}, {496, "<ITEML>", "</ITEML>"}};

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A colour code is a caret and six hex digits, seven bytes in all, such as ^FF0000. A code cut
// short by the end of the text does not count and is treated as ordinary characters.
bool IsColourCodeAt(std::string_view text, size_t pos) {
  if (pos + 7 > text.size() || text[pos] != '^') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!IsHex(text[pos + i])) return false;
  return true;
}

bool IsCharsetCodeAt(std::string_view text, size_t pos) {
  return pos + 3 <= text.size() && text[pos] == '|' && IsHex(text[pos + 1]) && IsHex(text[pos + 2]);
}

// A byte of 0x81 or more is taken as the first half of a two-byte character. When it is the last
// byte of the text it counts as one, so a caller stepping by this length never runs past the end.
size_t CharLength(std::string_view text, size_t pos) {
  return static_cast<unsigned char>(text[pos]) >= 0x81 && pos + 1 < text.size() ? 2 : 1;
}

// The text between two markers inside a tag text (npos-safe).
bool Between(std::string_view text, std::string_view open, std::string_view close, std::string* out) {
  const size_t a = text.find(open);
  if (a == std::string_view::npos) return false;
  // The search for the closing marker starts behind the opening one, so a stray closing marker
  // earlier in the text is not matched. The output is untouched when either marker is missing.
  const size_t b = text.find(close, a + open.size());
  if (b == std::string_view::npos) return false;
  *out = std::string(text.substr(a + open.size(), b - a - open.size()));
  return true;
}

}  // namespace

// An index outside 0 to 2 yields the nearest entry instead of reading outside the table.
const TagPrototype& Prototype(int index) { return kPrototypes[std::clamp(index, 0, 2)]; }

// Each prototype is searched over the whole text on its own, so tags of one kind never overlap,
// but a tag of another kind nested inside is reported as well. ParseTags drops those.
std::vector<FoundTag> FindTags(std::string_view text) {
  std::vector<FoundTag> found;
  for (int p = 0; p < 3; ++p) {
    const std::string_view open = kPrototypes[p].open, close = kPrototypes[p].close;
    size_t pos = 0;
    while ((pos = text.find(open, pos)) != std::string_view::npos) {
      const size_t end = text.find(close, pos + open.size());
      // No closing marker follows this point, so later opening markers of this kind cannot be
      // complete either.
      if (end == std::string_view::npos) break;
      found.push_back({p, pos, std::string(text.substr(pos, end + close.size() - pos))});
      pos = end + close.size();
    }
  }
  // The results are grouped by prototype up to here. ParseTags walks the text from left to right
  // and needs them in order of position.
  std::stable_sort(found.begin(), found.end(),
                   [](const FoundTag& a, const FoundTag& b) { return a.position < b.position; });
  return found;
}

// Splits a tag into what is shown and what the link acts on. An ITEML tag shows the item's name in
// angle brackets and keeps its whole body as data. The other two show the text before the INFO
// marker and keep the text inside it.
std::pair<std::string, std::string> MakeTagText(const FoundTag& tag, const ItemNameFn& itemName) {
  const TagPrototype& proto = Prototype(tag.prototype);
  const std::string_view text = tag.text;
  std::string body;
  if (!Between(text, proto.open, proto.close, &body)) return {};
  if (proto.kind == 496) {
    const int32_t id = CTagMgr::GetItemLinkId(body);
    return {"<" + (itemName ? itemName(id) : std::to_string(id)) + ">", body};
  }
  const size_t info = body.find("<INFO>");
  std::string data;
  if (info == std::string::npos || !Between(body, "<INFO>", "</INFO>", &data)) return {};
  return {body.substr(0, info), data};
}

// Positions in the placed tags count bytes of the returned display text, not of the source. For
// "Go ", a NAVI tag with the name Inn and the data a,1,2, then "!", the result is "Go Inn!" and
// the tag spans 3 to 6, the end being exclusive. A malformed tag adds nothing to the display, so
// its source text disappears.
std::string ParseTags(std::string_view text, const ItemNameFn& itemName, std::vector<PlacedTag>* tags) {
  const std::vector<FoundTag> found = FindTags(text);
  if (found.empty()) return std::string(text);
  std::string display;
  size_t from = 0;
  for (const FoundTag& tag : found) {
    if (tag.position < from) continue;  // overlaps an earlier tag: stays text of it
    display.append(text.substr(from, tag.position - from));
    auto [shown, data] = MakeTagText(tag, itemName);
    PlacedTag placed{Prototype(tag.prototype).kind, display.size(), display.size() + shown.size(), shown, data};
    // The start and end were taken from the display's length before this append, so the two lines
    // cannot change places.
    display += shown;
    if (tags) tags->push_back(std::move(placed));
    from = tag.position + tag.text.size();
  }
  display.append(text.substr(from));
  return display;
}

size_t FindLineEnd(std::string_view text, size_t start, int width) {
  size_t pos = start;
  int count = 0;
  while (pos < text.size()) {
    // A row holds one character at least, however narrow it is.
    if (count >= width && count > 0) return pos;
    if (text[pos] == '\n') return pos + 1;
    // The width test above comes first, so a code standing right at the boundary begins the next
    // row instead of ending this one.
    if (IsColourCodeAt(text, pos)) {
      pos += 7;
      continue;
    }
    if (IsCharsetCodeAt(text, pos)) {
      pos += 3;
      continue;
    }
    const size_t length = CharLength(text, pos);
    pos += length;
    // Two-byte characters count as two, and the width is tested only between characters. With a
    // width of 3, two such characters fill a row of 4 bytes, because after the first the count is
    // still 2.
    count += int(length);
  }
  return text.size();
}

// Each pass moves end beyond start, which is what ends the loop. With a width of 35 and a link
// spanning 30 to 40, the row is cut at 30 and the link opens the next row.
std::vector<std::string> LayoutRows(std::string_view display, const std::vector<PlacedTag>& tags, int width,
                                    std::vector<size_t>* rowStarts) {
  std::vector<std::string> rows;
  size_t start = 0;
  while (start < display.size()) {
    size_t end = FindLineEnd(display, start, width);
    for (const PlacedTag& tag : tags)
      if (tag.start < end && end < tag.end) {
        // A link that starts the row and is wider than the row stays whole.
        end = tag.start > start ? tag.start : tag.end;
        break;
      }
    std::string row(display.substr(start, end - start));
    if (!row.empty() && row.back() == '\n') row.pop_back();
    rows.push_back(std::move(row));
    // The line feed is dropped from the row but still counts in the offsets, so row starts cannot
    // be rebuilt by adding up row lengths. They are handed out for placing the buttons.
    if (rowStarts) rowStarts->push_back(start);
    start = end;
  }
  return rows;
}

// Reads hundreds, tens and units as three switches worth 1, 2 and 4. For 110 the first step gives
// 1 and leaves 10, the second adds 2 and leaves 0, so the result is 3.
int NaviFlags(int v) {
  int flags = 0;
  if (v > 99) {
    flags = 1;
    v -= 100;
  }
  if (v > 9) {
    flags += 2;
    v -= 10;
  }
  if (v >= 1) flags += 4;
  return flags;
}

}  // namespace tag_list

// --- the button ---

void UITagButton::OnLBtnUp(int x, int y) {
  if (disabled) return;
  UIWindowMgr* manager = Manager();
  const ui::WindowContext* context = Context();
  if (!manager || !context) return;
  // Without key 16 held, a release counts as a click only if this button has the mouse capture and
  // the pointer is still inside it.
  if (!context->keyboard.IsKeyDown(16)) {
    if (manager->GetCapture() != this) return;
    if (Inside(x, y)) {
      SetLook(1);
      if (parent_) parent_->SendMsg(this, WindowMsg::LinkClicked, id_, linkValue, 0, 0);
    } else {
      SetLook(0);
    }
    Invalidate();
    // The parent has just handled the click and may have changed the capture, so ownership is
    // tested again before it is released.
    if (manager->GetCapture() == this) manager->ReleaseCapture();
    return;
  }
  // With the key held, the item goes to the focused edit field instead. The message carries the
  // address of this button's own item, which is valid only as long as the button is.
  if (UIWindow* focus = manager->GetFocusEdit(); focus && item.identified)
    focus->SendMsg(nullptr, WindowMsg::ShowItemTag, reinterpret_cast<intptr_t>(&item));
}

// --- the list ---

UITagListBox::UITagListBox() { rowHeight = 18; }

void UITagListBox::OnCreate(int width, int height) {
  UIListBox::OnCreate(width, height);
  const uint32_t chip = ui_art::ColorChip(*this, 18, 2);
  b0 = int(chip & 0xFF);
  b1 = int((chip >> 8) & 0xFF);
  b2 = int((chip >> 16) & 0xFF);
}

void UITagListBox::SetBackColor(uint32_t colour) {
  b0 = int(colour & 0xFF);
  b1 = int((colour >> 8) & 0xFF);
  b2 = int((colour >> 16) & 0xFF);
  Invalidate();
}

std::string UITagListBox::GetItemName(int32_t itemId) {
  UIWindowMgr* manager = Manager();
  if (manager && manager->itemNames) return manager->itemNames->DescName(itemId);
  return std::to_string(itemId);
}

void UITagListBox::ClearItems() {
  UIListBox::ClearItems();
  // The buttons refer to rows by index, so they have to go together with the rows.
  for (UITagButton* button : buttons_) RemoveChild(button, true);
  buttons_.clear();
  Invalidate();
}

// Rows are added in one of three ways, and only the last one turns tags into buttons. The outlined
// setting belongs to the whole list, so the latest call also decides how earlier rows are drawn.
void UITagListBox::AddText(const std::string& text, int width, bool scrollBar, bool wrap) {
  // The value 138 selects this branch and is not used as a measure.
  if (width == 138) {
    std::vector<std::string> lines;
    SplitTextIntoLines(text, lines, 38, TextCodePage(), SIZE_MAX, TextCharsetMarks());
    for (const std::string& row : lines) UIListBox::AddItem(row);
    outlined = 1;
  } else if (wrap) {
    int w = width_ - 4;
    // Keeps the wrapped text clear of the scroll bar.
    if (scrollBar && vBar_) w -= vBar_->GetWidth() + 2;
    std::vector<std::string> lines;
    WrapColorTextToLines(text, lines, w);
    for (const std::string& line : lines) UIListBox::AddItem(line);
    outlined = 0;
  } else {
    std::vector<tag_list::PlacedTag> tags;
    const std::string display =
        tag_list::ParseTags(text, [this](int32_t id) { return GetItemName(id); }, &tags);
    std::vector<size_t> starts;
    // Must be read before the rows are added: it turns row numbers within this text into row
    // numbers of the list.
    const size_t firstRow = rows_.size();
    // The width counts bytes here, as FindLineEnd does, and 0 stands for 35.
    const std::vector<std::string> rows = tag_list::LayoutRows(display, tags, width ? width : 35, &starts);
    for (const std::string& row : rows) UIListBox::AddItem(row);
    for (const tag_list::PlacedTag& tag : tags) MakeTagButton(tag, rows, starts, firstRow);
    // Scrolling by nothing still runs RepositionTagButtons, which brings the new buttons from
    // their parking place to their rows.
    SendMsg(vBar_, WindowMsg::ScrollBy, 0);
    outlined = 0;
  }
  Invalidate();
}

// The parameter firstRow is the list index of this text's first row and hides the member of the
// same name, which is the first row in view.
void UITagListBox::MakeTagButton(const tag_list::PlacedTag& tag, const std::vector<std::string>& rows,
                                 const std::vector<size_t>& starts, size_t firstRow) {
  if (tag.display.empty()) return;
  auto* button = NewChild<UITagButton>();
  button->Create(1, 1);
  button->SetText(tag.display, 0xF4934A, 0, 12, false, true);
  button->FitText(GetTextWidth(tag.display, -1, 0, 12, false, false) + 1, 14);
  // SetText gives all three colours the same value, so the hover colour has to be set after it.
  button->overColour = 0xFF7864;
  button->SetId(tag.kind);
  SetupTagButton(button, tag);
  int x = 2;
  size_t row = 0;
  bool found = false;
  // The row whose span holds the tag's start.
  for (size_t r = 0; r < rows.size(); ++r)
    if (starts[r] <= tag.start) {
      row = r;
      found = true;
    }
  if (found) {
    const size_t offset = std::min(tag.start - starts[row], rows[row].size());
    // Colour codes take up no room on screen and are removed before measuring. The button draws
    // its text one pixel in, so an x of 2 lines up with row text drawn at 3.
    x = GetTextWidth(RemoveColorCodes(rows[row].substr(0, offset)), -1, 0, 12, false, false) + 2;
  }
  // The link value holds the index of the row the button lies in.
  button->linkValue = found ? int32_t(firstRow + row) : 0;
  // Parked above the list until RepositionTagButtons gives it a height.
  button->Move(x, -100);
  AddChild(button);
  buttons_.push_back(button);
}

void UITagListBox::SetupTagButton(UITagButton* button, const tag_list::PlacedTag& tag) {
  if (tag.kind == 433 || tag.kind == 459) {
    for (const std::string& field : SplitAtCommas(tag.data)) button->AddField(field);
    if (tag.kind == 459) {
      button->item.SetItemId(std::atoi(button->GetField(0).c_str()));
      const std::string type = button->GetField(1);
      button->item.type = type.empty() ? 0 : std::atoi(type.c_str());
      // The button passes on only identified items, so this must be set for the link to reach an
      // edit field.
      button->item.identified = 1;
      button->item.refine = 0;
    }
  } else if (tag.kind == 496) {
    DecodeItemLinkCode(ItemKinds(), tag.data, button->item);
  }
}

// Must run after each change of firstRow. With rows 18 high and firstRow at 4, a button of row 6
// is placed at 2 * 18 + 3 = 39. Its text starts one pixel lower, level with the row text at 40.
void UITagListBox::RepositionTagButtons() {
  const int page = rowHeight > 0 ? height_ / rowHeight : 0;
  for (UITagButton* button : buttons_) {
    const int r = button->linkValue;
    if (r < firstRow || r >= firstRow + page - extraRows) {
      button->SetEnable(false);
    } else {
      button->SetEnable(true);
      button->Move(button->GetX(), (r - firstRow) * rowHeight + 3);
    }
  }
}

void UITagListBox::OnLinkClick(int kind, UITagButton* button) {
  if (!button) return;
  const ui::WindowContext* context = Context();
  if (!context) return;
  const auto field = [button](size_t n) { return button->GetField(n); };
  const auto number = [&](size_t n) { return std::atoi(field(n).c_str()); };
  if (kind == 433) {
    if (button->FieldCount() == 0) return;
    // A short link carries just a target and two numbers, and the remaining arguments are fixed.
    if (button->FieldCount() < 4) {
      context->mode.StartNavigation(field(0), 2, 5, 0, number(1), number(2), 1002);
    } else if (number(4) == -222) {
      context->mode.SetNaviSearchTarget("$$DB " + field(0), number(3), 0);
    } else {
      context->mode.StartNavigation(field(0), number(3), tag_list::NaviFlags(number(4)), number(5) == 0 ? 1 : 0,
                                    number(1), number(2), number(6));
    }
  } else if (kind == 496) {
    ShowItemDescription(*this, button->item);
  }
}

intptr_t UITagListBox::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::AddText:
      AddText(a1 ? reinterpret_cast<const char*>(a1) : "", int(a2), a3 != 0, a4 != 0);
      return 0;
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollHorizontallyBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown:
    case WindowMsg::ScrollLeft:
    case WindowMsg::ScrollRight: {
      const intptr_t answer = UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
      // The base class handles the message first, because the buttons are placed from the scroll
      // position it leaves behind.
      RepositionTagButtons();
      return answer;
    }
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      // Sent through this class's own SendMsg, so that the buttons follow the line step too.
      if (vScroll) SendMsg(vBar_, WindowMsg::ScrollBy, message == WindowMsg::LineUp ? -1 : 1);
      return 0;
    case WindowMsg::LinkClicked:
      if (auto* button = dynamic_cast<UITagButton*>(sender)) {
        OnLinkClick(int(a1), button);
        return 0;
      }
      return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
    default:
      return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UITagListBox::OnDraw() {
  ClearForDraw(transparent != 0);
  const int page = rowHeight > 0 ? height_ / rowHeight : 0;
  const int end = std::min(int(rows_.size()), firstRow + page - extraRows);
  uint32_t colour = 0;
  // A colour set in one row stays in force in the rows below. The codes of the rows scrolled out
  // above are replayed, so the first visible row starts in the right colour.
  for (int r = 0; r < firstRow && r < int(rows_.size()); ++r) {
    const std::string& row = rows_[size_t(r)];
    for (size_t at = FindNextColorCode(row, 0); at < row.size(); at = FindNextColorCode(row, at + 1))
      ParseColorCode(std::string_view(row).substr(at), &colour);
  }
  for (int r = std::max(firstRow, 0), slot = 0; r < end; ++r, ++slot) {
    const std::string& row = rows_[size_t(r)];
    if (outlined)
      DrawTextOutlined(3, slot * rowHeight + 4, row, -1, 0, 0xFFFFFF, 0, 12, false, false);
    else
      DrawColorCodedText(3, slot * rowHeight + 4, row, -1, &colour, 0, 12, false);
  }
}
