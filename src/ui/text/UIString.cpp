/*
 * Shows marked-up text as small string controls, each a word, a link or an item picture, and
 * arranges them in a scrolling viewer. An AddText message drops the old elements, LayoutText cuts
 * the new text into UIString children, BreakIntoLines groups them into rows, and OnDraw places and
 * shows the rows from firstRow on. The lists elements_ and lines_ hold the same pointers, so they
 * have to be cleared together. The row height of 21 and the gap of 5 are used in both layout and
 * drawing and must agree.
 */
#include "ui/text/UIString.h"

#include <algorithm>
#include <cstdlib>

#include "script/ItemInstance.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// The result is a view into the same characters, so the text behind it has to outlive it.
std::string_view Trim(std::string_view text, std::string_view set) {
  while (!text.empty() && set.find(text.front()) != std::string_view::npos) text.remove_prefix(1);
  while (!text.empty() && set.find(text.back()) != std::string_view::npos) text.remove_suffix(1);
  return text;
}

int HexPair(std::string_view text, size_t at) {
  // Fewer than two characters left count as 0, so a colour that is cut short gets 0 for the parts
  // it lacks.
  if (at + 2 > text.size()) return 0;
  return int(std::strtol(std::string(text.substr(at, 2)).c_str(), nullptr, 16));
}

bool IsHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// "^" and six hexadecimal digits at pos.
bool IsColourCode(std::string_view text, size_t pos) {
  // The length is tested first, so the loop below cannot read past the end.
  if (pos + 7 > text.size() || text[pos] != '^') return false;
  for (size_t i = 1; i < 7; ++i)
    if (!IsHex(text[pos + i])) return false;
  return true;
}

size_t NextColourCode(std::string_view text, size_t pos) {
  for (; pos < text.size(); ++pos)
    if (IsColourCode(text, pos)) return pos;
  return std::string_view::npos;
}

}  // namespace

// --- the string control ---

void UIString::ParseMarkup(std::string_view text, StringMarkup* m) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  // Text that does not begin with a tag is shown as it is, less its leading blanks, and the other
  // fields keep their values.
  if (text.empty() || text.front() != '<') {
    m->shown = std::string(text);
    return;
  }
  // Without a ">" the attributes are still read, up to the end of the text, but nothing is shown.
  const size_t close = text.find('>');
  const std::string_view inside = text.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
  if (close == std::string_view::npos) {
    m->shown.clear();
  } else {
    const std::string_view rest = text.substr(close + 1);
    // Only the text up to the next "<" is shown.
    m->shown = std::string(rest.substr(0, rest.find('<')));
  }
  size_t pos = 0;
  while (pos < inside.size()) {
    const size_t eq = inside.find('=', pos);
    if (eq == std::string_view::npos) break;
    // The name is whatever lies between the end of the last value and the next "=". An unknown
    // name takes no value; the search just goes on behind its "=".
    const std::string_view name = Trim(inside.substr(pos, eq - pos), " \t");
    if (name.empty()) break;
    const bool quoted = name == "image" || name == "link" || name == "font";
    const bool blankDelimited = name == "color" || name == "size";
    std::string value;
    bool last = false;
    pos = eq + 1;
    if (quoted || blankDelimited) {
      // A value lies between two marks: quotes for image, link and font, blanks for color and
      // size. In 'image="501" color= FF0000' the quotes enclose 501; color then finds the blank
      // after its "=" but no second one, so the rest, FF0000, is its value and the loop ends.
      const char mark = quoted ? '"' : ' ';
      const size_t first = inside.find(mark, eq + 1);
      const size_t second = first == std::string_view::npos ? first : inside.find(mark, first + 1);
      if (first == std::string_view::npos) {
        value = std::string(inside.substr(eq + 1));
        last = true;
      } else if (second == std::string_view::npos) {
        value = std::string(inside.substr(first + 1));
        last = true;
      } else {
        value = std::string(inside.substr(first + 1, second - first - 1));
        // A closing quote is stepped over, otherwise it would become part of the next name. A
        // closing blank may stay, because Trim removes it from that name.
        pos = quoted ? second + 1 : second;
      }
      value = std::string(Trim(value, quoted ? " \t\"" : " \t"));
    }
    if (name == "image") {
      m->image = value;
    } else if (name == "color") {
      m->red = HexPair(value, 0);
      m->green = HexPair(value, 2);
      m->blue = HexPair(value, 4);
    } else if (name == "link") {
      m->link = value;
      // A link sets its own colour, so the order of the attributes counts: a color after the link
      // replaces this one, a color before it is lost.
      m->red = 10;
      m->green = 10;
      m->blue = 255;
    } else if (name == "font") {
      m->font = value;
    } else if (name == "size") {
      m->size = std::atoi(value.c_str());
    }
    if (last) break;
  }
}

void UIString::SetText(int width, int height, const std::string& text) {
  Create(width, height);
  // A lone line feed becomes a small element that keeps the character as its text; the viewer
  // recognises it by that and ends the line there.
  if (text == "\n") {
    Resize(5, 5);
    markup_.shown.assign(1, '\n');
    return;
  }
  ParseMarkup(text, &markup_);
  int w = 0, h = 0;
  GetTextExtent(&w, &h, markup_.shown, -1, 0, 12, false, false);
  // A picture element is 24 high and has 24 more in width for the icon; OnDraw starts the text at
  // that same 24. Other elements are at least 1 by 1, even when the text is empty.
  if (HasPicture())
    Resize(w + 24, 24);
  else
    Resize(std::max(w, 1), std::max(h, 1));
}

void UIString::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  if (markup_.shown.empty()) return;
  // The drawing calls get a pointer to this copy, so colour codes in the text do not change the
  // element's own colour.
  uint32_t colour = Colour();
  if (HasPicture()) {
    const ui::WindowContext* context = Context();
    if (!context) return;
    std::string path;
    context->state.GetItemBmpPath(markup_.image, path, false);
    const CBitmapRes* icon = path.empty() ? nullptr : ui_art::Bitmap(*this, path, false);
    if (!icon) return;  // no icon: nothing at all
    DrawBitmap(0, 0, icon, true);
    // The last colour code of the text gives the starting colour.
    for (size_t at = NextColourCode(markup_.shown, 0); at != std::string::npos; at = NextColourCode(markup_.shown, at + 1))
      ParseColorCode(std::string_view(markup_.shown).substr(at), &colour);
    DrawColorCodedText(24, 7, markup_.shown, -1, &colour, 0, 12, false);
    return;
  }
  DrawColorCodedText(0, 0, markup_.shown, -1, &colour, 0, 12, false);
}

void UIString::OnSetCursor(int x, int y) {
  (void)x; (void)y;
  // The same two cases that OnLBtnUp reacts to.
  if (!markup_.link.empty() || HasPicture()) ui_art::SetCursor(*this, 2);
}

void UIString::OnLBtnUp(int x, int y) {
  (void)x; (void)y;
  UIWindowMgr* manager = Manager();
  if (!manager) return;
  // A link goes before a picture when an element has both.
  if (!markup_.link.empty()) {
    UIWindow* display = manager->MakeWindow(WindowId::MonsterDisplay);
    if (!display) return;
    // The message carries a bare pointer to the characters of this element's link, which stays
    // valid only while the element lives and its link is unchanged.
    display->SendMsg(nullptr, WindowMsg::ShowIllustration, reinterpret_cast<intptr_t>(markup_.link.c_str()), 1);
    // With the quest window present the display is placed relative to this element: quest at 200,
    // parent at 10 and element at 30 give 340 as its x. Otherwise it stays where it was made.
    if (UIWindow* quest = manager->GetWindow(WindowId::RenewQuest)) {
      const int px = parent_ ? parent_->GetX() : 0, py = parent_ ? parent_->GetY() : 0;
      display->Move(quest->GetX() + px + x_ + 100, quest->GetY() + py + y_ - 60);
    }
  } else if (HasPicture()) {
    ITEM_INSTANCE item;
    // The image text is the item id in decimal digits; text without a leading number gives id 0.
    item.SetItemId(std::atoi(markup_.image.c_str()));
    ShowItemDescription(*manager, this, item);
  }
}

// --- the extended text viewer ---

UITextViewEX::~UITextViewEX() = default;

void UITextViewEX::CreateList(int x, int y, int width, int height, int transparentFlag) {
  UIListBox::CreateList(x, y, width, height, transparentFlag);
  // Has to equal the step from row to row in OnDraw, because ScrollLines and SendMsg divide the
  // height by it to get the rows of a page.
  rowHeight = 21;
}

void UITextViewEX::RemoveElements() {
  for (UIString* element : elements_) RemoveChild(element, true);
  elements_.clear();
  // The lines point at the elements just removed, so they must go as well.
  lines_.clear();
}

void UITextViewEX::ClearItems() {
  RemoveElements();
  UIListBox::ClearItems();
  Invalidate();
}

void UITextViewEX::UpdateScrollBar() {
  if (!vBar_) return;
  const int m = int(lines_.size());
  const int page = RowsPerPage();
  // Counts are in layout lines, not elements. When all of them fit there is no range; otherwise 30
  // lines with a page of 10 and 2 extra rows give a range of 22.
  if (m - page <= 0) {
    vScroll = 0;
    vBar_->range = 0;
  } else {
    vScroll = 1;
    vBar_->range = m - page + extraRows;
  }
  vBar_->total = m;
  vBar_->page = page;
  if (vBar_->pos > vBar_->range) vBar_->pos = vBar_->range;
  vBar_->Invalidate();
}

// The size of 100 by 100 is provisional, as SetText fits the element to its text. It starts
// hidden, and OnDraw shows it once its row is reached.
UIString* UITextViewEX::MakeElement(const std::string& text) {
  auto* element = NewChild<UIString>();
  element->SetText(100, 100, text);
  element->SetShow(false);
  AddChild(element);
  elements_.push_back(element);
  return element;
}

// Makes one element per word. The joined flag goes to the first word made and is 0 from then on;
// it is returned so that a call that made no word hands it on to the next piece.
int UITextViewEX::AddWords(std::string_view text, int joined, int red, int green, int blue) {
  text = Trim(text, " \t");
  std::string word;
  const auto flush = [&] {
    if (word.empty()) return;
    if (word.find('\r') == std::string::npos) {
      UIString* element = MakeElement(word);
      element->joined = joined;
      joined = 0;
      element->SetColor(red, green, blue);
    }
    word.clear();
  };
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      flush();
    } else if (c == '\n') {
      // The word before the line feed has to become an element first, or the order would be lost:
      // "a b\nc" gives a, b, the line feed and c.
      flush();
      MakeElement("\n");
    } else {
      word += c;
    }
  }
  flush();
  return joined;
}

void UITextViewEX::LayoutText(const std::string& text) {
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t lt = text.find('<', pos);
    std::string_view segment = std::string_view(text).substr(pos, lt == std::string::npos ? std::string::npos : lt - pos);
    // Text that follows a tag without a blank is joined to it, so that for example a comma stands
    // directly behind a link.
    int joined = segment.empty() || !IsBlank(segment.front()) ? 1 : 0;
    segment = Trim(segment, " \t");
    size_t cur = 0;
    // Colour codes work in pairs: the first colours the text up to the second, and the second only
    // ends it, its own digits unused. "a^ff0000b^000000c" gives a in black, b in 255, 0, 0 and c
    // in black again.
    for (size_t open = NextColourCode(segment, 0); open != std::string_view::npos;
         open = NextColourCode(segment, cur)) {
      joined = AddWords(segment.substr(cur, open - cur), joined, 0, 0, 0);
      const size_t close = NextColourCode(segment, open + 7);
      const std::string_view span =
          segment.substr(open + 7, close == std::string_view::npos ? std::string_view::npos : close - open - 7);
      joined = AddWords(span, joined, HexPair(segment, open + 1), HexPair(segment, open + 3), HexPair(segment, open + 5));
      cur = close == std::string_view::npos ? segment.size() : close + 7;
    }
    AddWords(segment.substr(cur), joined, 0, 0, 0);
    if (lt == std::string::npos) break;
    // The end mark is six characters long, hence the 6 added below. The element gets everything
    // from "<" up to the mark, and UIString::ParseMarkup takes it apart.
    const size_t end = text.find("<\\end>", lt);
    if (end == std::string::npos) {
      // No end mark: the rest is one element and the layout ends here.
      MakeElement(text.substr(lt));
      break;
    }
    MakeElement(text.substr(lt, end - lt));
    pos = end + 6;
  }
  // Both ways out of the loop come here, so an empty text also gets its lines and scroll bar set
  // anew.
  BreakIntoLines();
}

void UITextViewEX::AddLayoutLine(size_t first, size_t end) {
  lines_.emplace_back(elements_.begin() + std::ptrdiff_t(first), elements_.begin() + std::ptrdiff_t(end));
}

void UITextViewEX::BreakIntoLines() {
  int x = 0;
  size_t start = 0;
  for (size_t i = 0; i < elements_.size(); ++i) {
    UIString* e = elements_[i];
    x += e->GetWidth() + 5;
    const bool lineFeed = e->Text().find('\n') != std::string::npos;
    // An element that does not fit starts the next line, with 15 kept free at the right. In a
    // width of 200 three words of 60 reach 65, 130 and 195; 195 + 15 is more than 200, so the
    // third one wraps.
    if (width_ < x + 15 || lineFeed) {
      AddLayoutLine(start, i);
      // A line feed becomes the first element of the line after it, where it takes no width. Two
      // in a row therefore leave a line holding just one, which shows as a blank row.
      start = i;
      x = lineFeed ? 0 : e->GetWidth() + 5;
    }
  }
  // The last line has no break after it. It is added even when it is empty, so an empty text has
  // one line.
  AddLayoutLine(start, elements_.size());
  UpdateScrollBar();
}

void UITextViewEX::OnDraw() {
  ClearForDraw(transparent != 0);
  // New text may have fewer lines than the old scroll position, so the index is limited before it
  // is used.
  const int first = std::clamp(firstRow, 0, int(lines_.size()));
  for (int i = 0; i < first; ++i)
    for (UIString* e : lines_[size_t(i)]) e->SetShow(false);
  int y = 7;
  for (size_t i = size_t(first); i < lines_.size(); ++i, y += 21) {
    int x = 0;
    for (UIString* e : lines_[i]) {
      if (e->Text() == "\n") {
        e->SetShow(false);
        continue;
      }
      e->SetShow(true);
      // Takes back the gap of 5 left by the element before. At the start of a row there is none,
      // so x stays at 0.
      if (e->joined) x = std::max(0, x - 5);
      // A picture draws its text 7 below its own top, so it is placed 7 higher to bring that text
      // level with its neighbours.
      e->Move(x, e->HasPicture() ? y - 7 : y);
      x += e->GetWidth() + 5;
    }
  }
  UpdateScrollBar();
}

int UITextViewEX::ScrollLines(int newFirst) {
  const int page = rowHeight > 0 ? height_ / rowHeight : 0;
  const int most = std::max(0, int(lines_.size()) + extraRows - page);
  newFirst = std::clamp(newFirst, 0, most);
  // Returns the rows really moved, negative for upwards: from row 3 a request for 10 rows up ends
  // at 0 and gives -3.
  const int moved = newFirst - firstRow;
  firstRow = newFirst;
  if (vBar_) {
    vBar_->SetPos(firstRow);
    vBar_->Invalidate();
  }
  Invalidate();
  // A transparent list does not cover what lies behind it, so the parent is drawn again too.
  if (transparent && parent_) parent_->Invalidate();
  return moved;
}

intptr_t UITextViewEX::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  const int page = rowHeight > 0 ? height_ / rowHeight : 0;
  switch (message) {
    case WindowMsg::ScrollBy:
      return ScrollLines(firstRow + int(a1));
    case WindowMsg::ScrollUp:
      // One row less than a page, so that one row of the old view stays visible: with 10 rows it
      // moves by 9.
      return ScrollLines(firstRow - (page - 1));
    case WindowMsg::ScrollDown:
      return ScrollLines(firstRow + (page - 1));
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      // Goes through SendMsg and so ends in ScrollLines like the other moves, but only while
      // UpdateScrollBar has found more lines than fit.
      if (vScroll) SendMsg(vBar_, WindowMsg::ScrollBy, message == WindowMsg::LineUp ? -1 : 1);
      return 0;
    case WindowMsg::AddText:
      // Replaces the whole content instead of adding to it. The text comes as a pointer to a
      // zero-terminated string, and null counts as empty.
      RemoveElements();
      LayoutText(a1 ? reinterpret_cast<const char*>(a1) : "");
      Invalidate();
      return 0;
    default:
      return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
  }
}
