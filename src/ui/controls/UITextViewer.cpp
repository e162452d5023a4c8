// The text viewer.
#include "ui/controls/UITextViewer.h"

#include <algorithm>

#include "ui/chat/UINewChatWnd.h"
#include "ui/core/ControlArt.h"
#include "ui/text/MarkedTextLines.h"
#include "ui/text/TagMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

using Prepare = std::string (*)(std::string_view);

// The place of the chat window's link decoding in a list of steps; without a
// chat window the text goes on unchanged.
std::string ChatDecoding(std::string_view text) { return std::string(text); }

// Runs the steps in list order, each on the result of the one before. ChatDecoding serves only as
// a marker: it is recognised by its address and replaced by the chat window's member function,
// which could not stand in a list of plain function pointers.
std::string Strip(std::string text, const std::vector<Prepare>& steps, UINewChatWnd* chat) {
  for (Prepare step : steps) text = step == ChatDecoding && chat ? chat->DecodeLinkText(text) : step(text);
  return text;
}

// Null when there is no manager, no chat window or a window of another type under that id; Strip
// then uses the plain ChatDecoding.
UINewChatWnd* ChatWindow(UIWindowMgr* manager) {
  return manager ? dynamic_cast<UINewChatWnd*>(manager->GetWindow(WindowId::Chat)) : nullptr;
}

std::string ShowNavi(std::string_view text) { return CTagMgr::ShowNaviLink(text); }

// The pieces of a tip label: the first may reach firstLimit bytes, the others
// 32; a piece ends after its last run of blanks before the limit, at a line
// feed (left out), or where the limit cuts a word without blanks.
std::vector<std::string> CutTipLabel(const std::string& label, int firstLimit) {
  std::vector<std::string> pieces;
  // A limit below 1 would turn into a huge size_t, so it is raised to 1.
  size_t start = 0, limit = size_t(std::max(firstLimit, 1));
  while (start < label.size()) {
    // blankEnd stays npos until this piece has a run of blanks, so a break is never taken from an
    // earlier piece.
    size_t i = start, cut = label.size(), next = label.size(), blankEnd = std::string::npos;
    while (i < label.size()) {
      if (label[i] == '\n') {
        cut = i;
        next = i + 1;
        break;
      }
      // A byte from 0x80 up counts as the first of a two-byte character, so a cut never falls
      // between the two; as the last byte of the label it counts alone.
      const size_t step = uint8_t(label[i]) >= 0x80 && i + 1 < label.size() ? 2 : 1;
      if (i + step - start > limit) {
        // With "Blue Box" and limit 6 the "o" at index 6 would make 7 bytes, so the cut goes back
        // to 5 and the pieces are "Blue " and "Box". When even the first character is over the
        // limit (two bytes against 1) it is taken whole, since an empty piece here would repeat
        // the loop forever.
        cut = blankEnd != std::string::npos ? blankEnd : (i == start ? i + step : i);
        next = cut;
        break;
      }
      i += step;
      if (label[i - 1] == ' ') {
        while (i < label.size() && label[i] == ' ' && i + 1 - start <= limit) ++i;
        blankEnd = i;
      }
    }
    pieces.push_back(label.substr(start, cut - start));
    start = next;
    limit = 32;
  }
  return pieces;
}

}  // namespace

// What differs between the kinds of link: the tags around it, the control id its button reports,
// the colours and the clean-up steps. The steps leave the tags of the link's own kind in place,
// because CollectTaggedLinks searches for them afterwards.
struct UITextViewer::LinkKind {
  const char* open;
  const char* close;
  int id;
  uint32_t colour;
  uint32_t overColour;
  std::vector<Prepare> prepare;  // after the colour codes are gone
};

UITextViewer::UITextViewer() {
  rowHeight = 18;
  Invalidate();
}

void UITextViewer::OnCreate(int width, int height) {
  UIListBox::OnCreate(width, height);
  // The top byte is forced to FF for clearing the view; OnDraw masks it off again where it needs
  // the bare colour for an outline.
  background = ui_art::ColorChip(*this, 18, 2) | 0xFF000000u;
}

// A backslash before another letter, or at the end of the text, stays as it is. Backslashes have
// no escape of their own: of two before an "n", the first stays and the second makes the line
// feed.
std::string UITextViewer::UnescapeLineBreaks(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == 'r')) {
      out += text[i + 1] == 'n' ? '\n' : '\r';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Adds the rows first and the link buttons after them, since the buttons find their place by
// looking through the rows just added. The written line breaks (backslash "n") are only turned
// into real ones in a text with link tags.
void UITextViewer::AddText(const std::string& text, int rowBytes, bool flag, bool pixelWrap) {
  std::vector<std::string> lines;
  // 138 is a mode and not a width: rows of 38, no link buttons, and a black outlined look. That
  // look belongs to the whole viewer, so the next text added in the ordinary way also changes how
  // these rows are drawn.
  if (rowBytes == 138) {
    SplitTextIntoLines(text, lines, 38, TextCodePage(), SIZE_MAX, TextCharsetMarks());
    for (const std::string& line : lines) AddItem(line);
    outlinedBlack = 1;
    Invalidate();
    return;
  }
  // 0 stands for the default of 35 bytes; a negative count becomes 1.
  const size_t width = rowBytes ? size_t(std::max(rowBytes, 1)) : 35;
  UIWindowMgr* manager = Manager();
  // Adds the rows of a text and returns their number, which MakeLinks needs as k to know where
  // this text begins in the list.
  auto rows = [&](const std::string& shown) {
    lines.clear();
    if (pixelWrap) {
      int w = width_ - 4;
      if (flag && vBar_) w -= vBar_->GetWidth() + 2;
      WrapColorTextToLines(shown, lines, w);
    } else {
      // Rows of at most that many bytes; a face wider than the one the count
      // was made for takes fewer, so that no row runs past the view (each row
      // is drawn at x 3, the scroll bar covering the right edge once the rows
      // fill the view).
      for (size_t bytes = width;;) {
        lines.clear();
        SplitMarkedTextIntoLines(shown, lines, bytes, flag, manager ? manager->itemNames : nullptr,
                                 TextCharsetMarks());
        // The rows already in the list count too, as they can be what brings the scroll bar up.
        const bool bar = vBar_ && int(size_t(RowCount()) + lines.size()) * rowHeight > height_;
        const int room = width_ - 5 - (bar ? vBar_->GetWidth() : 0);
        // The rows' ink (blanks at a row's end draw nothing) against the
        // room; an overflow tries the bytes that would fit at its width.
        bool overflow = false;
        size_t fitting = bytes;
        for (const std::string& line : lines) {
          std::string plain = RemoveColorCodes(line);
          // For a row of blanks only, find_last_not_of gives npos, and npos + 1 is 0, so the whole
          // row is erased and its width does not count.
          plain.erase(plain.find_last_not_of(' ') + 1);
          const int w = GetTextWidth(plain, 0, 0, 12, false, false);
          if (w <= room || w <= 0) continue;
          overflow = true;
          // A row of 40 bytes that measures 250 against a room of 200 suggests 40 * 200 / 250 = 32
          // bytes; the smallest suggestion of the rows wins.
          fitting = std::min(fitting, plain.size() * size_t(std::max(room, 1)) / size_t(w));
        }
        if (!overflow || bytes <= 8) break;
        // Taking at least one byte off each time makes the loop end; at 8 bytes it stops even if a
        // row is still too wide.
        bytes = std::max<size_t>(8, std::min(bytes - 1, fitting));
      }
    }
    for (const std::string& line : lines) AddItem(line);
    return int(lines.size());
  };
  if (!ContainsLinkTag(text)) {
    rows(text);
  } else {
    // Two versions are needed: the rows show the text without tags, while MakeLinks has to read
    // the tags from the unescaped one.
    const std::string unescaped = UnescapeLineBreaks(text);
    const std::string shown = Strip(unescaped,
                                    {StripUrlTags, StripNaviTags, StripTipboxTags, StripItemTags, RemoveInfoSections,
                                     ChatDecoding, ShowNavi, StripQuestTags},
                                    ChatWindow(manager));
    const int k = rows(shown);
    static const LinkKind kinds[] = {
        {kTagItem, kTagItemEnd, kLinkItem, 0xF4934A, 0xFF7864,
         {StripUrlTags, StripNaviTags, ChatDecoding, ShowNavi, StripTipboxTags}},
        {kTagUrl, kTagUrlEnd, kLinkUrl, 0xE6A300, 0xEFB700,
         {StripNaviTags, StripItemTags, ChatDecoding, StripTipboxTags, ShowNavi, StripQuestTags}},
        {kTagNavi, kTagNaviEnd, kLinkNavi, 0xF4934A, 0xFF7864,
         {StripUrlTags, StripItemTags, ChatDecoding, StripTipboxTags, ShowNavi, StripQuestTags}},
        {kTagTipBox, kTagTipBoxEnd, kLinkTipBox, 0xF4934A, 0xFF7864,
         {StripUrlTags, StripNaviTags, StripItemTags, StripQuestTags, ChatDecoding, ShowNavi}},
        {kTagQuest, kTagQuestEnd, kLinkQuest, 0xF4934A, 0xFF7864,
         {StripUrlTags, StripNaviTags, ChatDecoding, ShowNavi, StripTipboxTags}},
    };
    // Each kind goes over the whole text again, and its positions are looked up in the same last k
    // rows.
    for (const LinkKind& kind : kinds) MakeLinks(unescaped, k, kind);
  }
  outlinedBlack = 0;
  Invalidate();
}

UITextButton* UITextViewer::MakeButton(const std::string& label, const LinkKind& kind, const std::string& info) {
  auto* button = NewChild<UITextButton>();
  button->SetText(label, kind.colour, 0, 12, false, true);
  // SetText has sized the button by byte count; this sets it to the measured label. The spare
  // pixel keeps the label from being cut with "...".
  button->FitText(GetTextWidth(label, 0, 0, 12, false, false) + 1, button->GetHeight());
  button->overColour = kind.overColour;
  button->SetId(kind.id);
  button->linkFields = SplitAtCommas(info);
  return button;
}

void UITextViewer::MakeLinks(const std::string& text, int k, const LinkKind& kind) {
  // Colour codes go first because LocateTextPosition counts positions without them.
  const std::string plain = Strip(RemoveColorCodes(text), kind.prepare, ChatWindow(Manager()));
  std::vector<TaggedLinkInfo> links;
  CollectTaggedLinks(plain, kind.open, kind.close, links);
  const size_t made = buttons_.size();
  for (const TaggedLinkInfo& link : links) {
    // Tip labels in tip-box mode are cut into pieces of at most 32 bytes.
    std::vector<std::string> pieces;
    if (kind.id == kLinkTipBox && tipBoxMode == 1)
      pieces = CutTipLabel(link.display, link.position < 32 ? 32 - link.position : 1);
    else
      pieces.push_back(link.display);
    for (size_t p = 0; p < pieces.size(); ++p) {
      UITextButton* button = MakeButton(pieces[p], kind, link.info);
      int row = 0, x = 0;
      if (p == 0) {
        LocateTextPosition(link.position, k, &row, &x);
      } else {
        int firstRow = 0;
        // Later pieces take the rows below the one the link starts on, each from the left edge.
        LocateTextPosition(link.position, k, &firstRow, &x);
        row = firstRow + int(p);
        x = 2;
      }
      // The row is kept in linkValue, where PlaceButtons reads it. The y of -100 holds the button
      // out of view until then.
      button->linkValue = row;
      button->Move(x, -100);
      AddChild(button);
      buttons_.push_back(button);
    }
  }
  // Scrolling by 0 goes through SendMsg, which ends in PlaceButtons and so puts the new buttons on
  // their rows.
  if (buttons_.size() > made) SendMsg(this, WindowMsg::ScrollBy, 0);
}

// Adds up the lengths of the last k rows until the position falls inside one. With rows of 10 and
// 12 bytes, position 13 is the second row, 3 bytes in, and x is the width of those 3 bytes plus 2.
void UITextViewer::LocateTextPosition(int position, int k, int* row, int* x) const {
  *row = 0;
  *x = 0;
  const int n = RowCount();
  int sum = 0;
  for (int r = std::max(n - k, 0); r < n; ++r) {
    const std::string plain = RemoveColorCodes(rows_[size_t(r)]);
    const int length = int(plain.size());
    if (position >= sum && position < sum + length) {
      *row = r;
      *x = GetTextWidth(plain, position - sum, 0, 12, false, false) + 2;
      // At the start of a row the count passed above is 0, which measures the whole row, so x has
      // to be set by hand.
      if (position == sum) *x = 2;
      return;
    }
    sum += length;
  }
}

// oldOffset is the horizontal offset from before the scroll: x is shifted by the change, while y
// is worked out afresh from the row.
void UITextViewer::PlaceButtons(int oldOffset) {
  const int page = RowsPerPage();
  for (UITextButton* button : buttons_) {
    const int r = button->linkValue;
    if (r < firstRow || r >= firstRow + page - extraRows) {
      button->SetEnable(false);
      continue;
    }
    button->SetEnable(true);
    // Row 5 with first row 3 and 18 pixels a row lies at y = 2 * 18 + 3 = 39.
    button->Move(button->GetX() + oldOffset - hOffset, (r - firstRow) * rowHeight + 3);
  }
}

intptr_t UITextViewer::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                               intptr_t a4) {
  switch (message) {
    case WindowMsg::ScrollBy:
    case WindowMsg::ScrollHorizontallyBy:
    case WindowMsg::ScrollUp:
    case WindowMsg::ScrollDown:
    case WindowMsg::ScrollLeft:
    case WindowMsg::ScrollRight: {
      // Has to be read before the base class scrolls, or PlaceButtons would see no change.
      const int old = hOffset;
      UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
      PlaceButtons(old);
      return 0;
    }
    case WindowMsg::LineUp:
    case WindowMsg::LineDown:
      // Sent to itself as ScrollBy, so that the buttons move along with the rows.
      if (vScroll) SendMsg(this, WindowMsg::ScrollBy, message == WindowMsg::LineUp ? -1 : 1);
      return 0;
    case WindowMsg::AddText:
      // a1 has to point to a zero-terminated text, as a string is built from it; null adds
      // nothing.
      if (a1) AddText(reinterpret_cast<const char*>(a1), int(a2), a3 != 0, a4 != 0);
      return 0;
    case WindowMsg::LinkClicked: {
      auto* button = dynamic_cast<UITextButton*>(sender);
      if (!button) return 0;
      UIWindowMgr* manager = Manager();
      OpenTextLink(*this, manager ? manager->linkActions : nullptr, int(a1), button->linkFields);
      return 0;
    }
    default: return UIListBox::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UITextViewer::ClearItems() {
  UIListBox::ClearItems();
  // buttons_ holds plain pointers to children, so it is emptied together with their removal;
  // PlaceButtons would otherwise go on using them.
  for (UITextButton* button : buttons_) RemoveChild(button, true);
  buttons_.clear();
  Invalidate();
}

void UITextViewer::OnDraw() {
  if (transparent) {
    ClearDC(ui_art::kKeyColour);
    if (parent_) parent_->Invalidate();
  } else {
    ClearDC(background);
  }
  // Keeps the division below from dividing by zero.
  const int divisor = rowHeight - extraRows == 0 ? 1 : rowHeight - extraRows;
  const int end = std::min(RowCount(), firstRow + height_ / divisor);
  uint32_t colour = 0;
  // The first row shown starts in the colour the rows above it left.
  for (int r = 0; r < std::min(firstRow, RowCount()); ++r) {
    std::string_view row = rows_[size_t(r)];
    // The codes are replayed in order without drawing, so the last one before the first visible
    // row decides. The drawing calls below get the same variable by address, which carries the
    // colour from row to row.
    for (size_t at = FindNextColorCode(row, 0); at < row.size(); at = FindNextColorCode(row, at + 1))
      ParseColorCode(row.substr(at), &colour);
  }
  for (int r = std::max(firstRow, 0); r < end; ++r) {
    const int y = (r - firstRow) * rowHeight + 4;
    const std::string& row = rows_[size_t(r)];
    // outlinedBlack goes before outline, and its rows are drawn without the running colour.
    if (outlinedBlack) {
      DrawTextOutlined(3, y, row, 0, 0, 0xFFFFFF, 0, 12, false, false);
    } else if (outline) {
      DrawColorCodedTextOutlined(3, y, row, 0, &colour, background & 0xFFFFFF, 0, 12, bold != 0);
    } else {
      DrawColorCodedText(3, y, row, 0, &colour, 0, 12, false);
    }
  }
}
