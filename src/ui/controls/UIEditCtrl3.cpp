// The multi-line edit control.
#include "ui/controls/UIEditCtrl3.h"

#include <algorithm>

#include "shell/Language.h"
#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/controls/UIItemTag.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// The bytes "\r\n" stay at the end of a wrapped line, so line sizes add up to byte offsets in the
// text. Callers take 2 off the size when the break must not be drawn, highlighted or stepped over.
bool EndsWithBreak(const std::string& line) {
  return line.size() >= 2 && line[line.size() - 2] == '\r' && line.back() == '\n';
}

constexpr uint32_t kItemLinkColour = 0x82F2E1;
constexpr int kItemLinkButtonId = 459;
// Re-wrapping a line into a following one stops after this many lines.
constexpr size_t kMaxKeptLines = 4096;

// An item link of a text: where it starts and ends (after "</ITEML>") and its code.
struct ItemLinkAt {
  // The range from start up to but excluding end covers both tags; code holds just what stands
  // between them.
  size_t start = 0, end = 0;
  std::string code;
};

// Finds the first opening tag at or after from, then the closing tag behind it. An opening tag
// without a closing one counts as no link, and link is left untouched when the result is false.
// The "- 1" on each sizeof drops the terminating null of the tag array.
bool NextItemLink(const std::string& text, size_t from, ItemLinkAt* link) {
  const size_t open = text.find(kTagItemLink, from);
  if (open == std::string::npos) return false;
  const size_t codeStart = open + sizeof(kTagItemLink) - 1;
  const size_t close = text.find(kTagItemLinkEnd, codeStart);
  if (close == std::string::npos) return false;
  link->start = open;
  link->code = text.substr(codeStart, close - codeStart);
  link->end = close + sizeof(kTagItemLinkEnd) - 1;
  return true;
}

}  // namespace

UIEditCtrl3::~UIEditCtrl3() = default;

UIScrollBar* UIEditCtrl3::MakeScrollBar(int width, int height) {
  auto* bar = NewChild<UIScrollBar3>();
  bar->Create(width - ScrollBarInset(), 0, 1, height);
  return bar;
}

void UIEditCtrl3::OnCreate(int width, int height) {
  // A null bar is tolerated: Resize, ScrollLines, UsableWidth and UpdateScrollBar test for it, and
  // the text then takes the full width.
  bar_ = MakeScrollBar(width, height);
  if (bar_) AddChild(bar_);
}

void UIEditCtrl3::Resize(int width, int height) {
  UIWindow::Resize(width, height);
  if (!bar_) return;
  bar_->Move(width - ScrollBarInset(), 0);
  bar_->Resize(bar_->GetWidth(), height);
  // The scroll range here comes from the line count of the last wrap; the text is wrapped to the
  // new width at the next draw.
  UpdateScrollBar();
}

void UIEditCtrl3::OnDraw() {
  // Red goes in the low byte and blue in the third, so red 255 with green and blue 0 gives
  // 0x0000FF. The masks keep an out-of-range component from spilling into its neighbour.
  ClearDC(uint32_t(backBlue & 0xFF) << 16 | uint32_t(backGreen & 0xFF) << 8 | uint32_t(backRed & 0xFF));
  DrawTextAndCaret();
  if (parent_) parent_->Invalidate();
}

void UIEditCtrl3::OnWheel(int delta) {
  if (barNeeded_) SendMsg(bar_, WindowMsg::ScrollBy, delta < 0 ? 3 : -3);
}

// Moves the view by change lines, clamped to the text, and returns the lines really moved. With 10
// lines, 4 visible and the view at 5, a change of 3 asks for 8, is clamped to 6 and returns 1. The
// sum is 64-bit so that an extreme change cannot overflow before the clamp.
int32_t UIEditCtrl3::ScrollLines(int32_t change) {
  // Stops DrawTextAndCaret from pulling the view back to the caret; a key input or a change in the
  // caret line's length lifts this again.
  userScrolled_ = 1;
  const int32_t old = firstVisible_;
  const int64_t wanted = int64_t(firstVisible_) + change;
  firstVisible_ = static_cast<int32_t>(std::clamp<int64_t>(wanted, 0, std::max(0, lineCount_ - VisibleLines())));
  if (bar_) {
    bar_->SetPos(firstVisible_);
    bar_->Invalidate();
  }
  Invalidate();
  if (parent_) parent_->Invalidate();
  return firstVisible_ - old;
}

intptr_t UIEditCtrl3::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand: {
      const ui::WindowContext* context = Context();
      const bool shift = context && context->keyboard.IsKeyDown(16);
      // In submit mode a plain Enter goes to the base class and Shift+Enter inserts a line break;
      // outside submit mode both insert a break.
      if (submitMode && !shift) {
        UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
      } else if (CLanguage* language = Language()) {
        language->InsertText("\r\n");
      }
      return 0;
    }
    case WindowMsg::ScrollBy:
      return ScrollLines(static_cast<int32_t>(a1));
    case WindowMsg::ScrollUp:
      // A page is one line short of the visible height, so one line stays in view as a guide: with
      // 5 visible lines the view moves by 4.
      return ScrollLines(1 - VisibleLines());
    case WindowMsg::ScrollDown:
      return ScrollLines(VisibleLines() - 1);
    case WindowMsg::LineUp:
      MoveUp();
      return 0;
    case WindowMsg::LineDown:
      MoveDown();
      return 0;
    case WindowMsg::KeyInput:
      userScrolled_ = 0;
      OnEditKey(static_cast<uint32_t>(a1));
      return 3;
    default: return UIEditCtrl2::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIEditCtrl3::SetText(const std::string& text) {
  text_ = text;
  // Trimming comes before the text is handed to the language object, so the buffer and text_ start
  // out equal and the caret set below fits both.
  TrimToMaxLength();
  CLanguage* language = Language();
  if (HasFocus() && language) {
    language->ResetInput();
    language->InsertText(text_);
  }
  selectionStart_ = 0;
  caret_ = static_cast<int32_t>(text_.size());
  if (HasFocus() && language) language->SetSelection(0, caret_);
  // Links left as written (they name no known item) are not looked at again.
  if (!showingLinks_ &&
      (text.find(kTagItemLink) != std::string::npos || text.find(kTagItemLinkEnd) != std::string::npos))
    ShowItemLinks(text);
  if (parent_) parent_->Invalidate();
}

// The name is shortened to half the control's width, and the angle brackets are what
// KeepLabelsTogether looks for when a wrap splits a label.
std::string UIEditCtrl3::ItemLabel(const std::string& name) {
  return "<" + MakeEllipsisString(name, width_ / 2) + ">";
}

// Replaces decodable links by labels, wraps the result to learn which line shows each label,
// creates a button for each label found, and stores the label text through SetText. It works from
// the text as passed in, not the trimmed text_, so the length limit applies to the short labels
// rather than to the long link codes.
void UIEditCtrl3::ShowItemLinks(const std::string& text) {
  // The labels in place of the links that name known items.
  struct Shown {
    // The label may be shortened with an ellipsis; name keeps the full display name for the
    // tooltip.
    std::string label;
    ITEM_INSTANCE item;
    std::string name;
  };
  std::vector<Shown> shown;
  std::string labels;
  size_t pos = 0;
  ItemLinkAt link;
  while (NextItemLink(text, pos, &link)) {
    labels.append(text, pos, link.start - pos);
    std::vector<int32_t> fields;
    Shown entry;
    if (DecodeItemLinkFields(link.code, fields) && MakeItemFromLinkFields(ItemKinds(), fields, entry.item)) {
      entry.item.GetDisplayName(ItemKinds(), entry.name);
      entry.label = ItemLabel(entry.name);
      labels += entry.label;
      shown.push_back(std::move(entry));
    } else {
      labels.append(text, link.start, link.end - link.start);  // not a link: kept as written
    }
    pos = link.end;
  }
  labels.append(text, pos, std::string::npos);
  CLanguage* language = Language();
  const std::string tag = language ? language->GetCharsetTag(0) : std::string();
  // The charset tag goes in front just as in DrawTextAndCaret, so the line numbers given to the
  // buttons match the drawn lines.
  Wrap(tag + labels);
  const uint32_t wasNeeded = barNeeded_;
  UpdateScrollBar();
  // The scroll bar narrows the usable width, so if it has just appeared or gone the first wrap is
  // out of date and the labels may sit on other lines.
  if (barNeeded_ != wasNeeded) Wrap(tag + labels);
  // One button per label, on the line that shows it.
  std::vector<UIItemTagButton*> group;
  size_t next = 0;
  for (size_t i = 0; i < lines_.size() && next < shown.size(); ++i) {
    size_t at = 0;
    while (next < shown.size()) {
      // Labels are looked for in text order, and at moves past each hit, so two items with the
      // same label on one line get separate buttons at separate positions.
      const size_t found = lines_[i].find(shown[next].label, at);
      if (found == std::string::npos) break;
      auto* button = NewChild<UIItemTagButton>();
      button->item.Assign(shown[next].item);
      button->item.name = shown[next].item.name;
      button->SetToolTip(shown[next].name.c_str());
      button->SetText(shown[next].label, kItemLinkColour, 0, 12, false, false);
      button->SetId(kItemLinkButtonId);
      button->FitText(GetTextWidth(shown[next].label, 0, 0, 12, false, false) + 1, button->GetHeight());
      button->line = static_cast<int32_t>(i);
      button->lineX = found ? GetTextWidth(lines_[i].substr(0, found), 0, 0, 12, false, false) : 0;
      // The button waits outside the control until DrawTextAndCaret moves it to its line.
      button->Move(-100, -100);
      AddChild(button);
      group.push_back(button);
      at = found + shown[next].label.size();
      ++next;
    }
  }
  itemGroups_.push_back(std::move(group));
  // The labels can still contain links that could not be decoded. Without this flag the nested
  // SetText would find them and call back here without end. The class-qualified call also bypasses
  // an override in a derived class.
  showingLinks_ = true;
  UIEditCtrl3::SetText(labels);
  showingLinks_ = false;
}

void UIEditCtrl3::RemoveItemLinkButtons() {
  for (std::vector<UIItemTagButton*>& group : itemGroups_)
    for (UIItemTagButton* button : group) RemoveChild(button, true);
  // The groups hold plain pointers that the next draw would follow, so they are emptied together
  // with the removal of the buttons.
  itemGroups_.clear();
}

void UIEditCtrl3::SetItemLinkColor(uint32_t colour) {
  for (std::vector<UIItemTagButton*>& group : itemGroups_)
    for (UIItemTagButton* button : group) {
      button->textColour = button->normalColour = button->overColour = colour;
      button->Invalidate();
    }
}

// Cuts text_ to at most maxLength bytes at a character boundary, then pads it to exactly that
// length. With a limit of 5 and three two-byte characters, cut stops at 4 and one blank is added.
// Text within the limit is left alone, without padding.
void UIEditCtrl3::TrimToMaxLength() {
  if (text_.size() <= maxLength) return;
  size_t cut = 0;
  for (size_t pos = 0; pos < text_.size();) {
    const size_t next = NextChar(text_, pos);
    // A character step that does not advance ends the loop, which would otherwise never finish.
    if (next <= pos || next > maxLength) break;
    cut = next;
    pos = next;
  }
  text_.resize(cut);
  // The focused buffer never holds more than the limit.
  if (CLanguage* language = HasFocus() ? Language() : nullptr) {
    language->ResetInput();
    language->InsertText(text_);
  }
  // The blanks are added after the buffer was refilled, so this refill does not contain them. cut
  // never exceeds maxLength, so the unsigned subtraction cannot wrap around.
  text_.append(maxLength - cut, ' ');
}

// Text starts 3 pixels in. Without a bar another 3 are kept free on the right; with one, its width
// is taken off instead. A control 200 wide with a bar of 13 gives 184, without the bar 194.
int UIEditCtrl3::UsableWidth() const {
  return barNeeded_ && bar_ ? width_ - bar_->GetWidth() - 3 : width_ - 6;
}

// Rebuilds lines_ and breaks_, which run in parallel: breaks_[i] tells whether line i ends in a
// hard break. The result depends on barNeeded_ as it stands at the call. In submit mode lineCount_
// is one more than lines_.size(), so use lines_.size() for indexing and lineCount_ for scrolling.
void UIEditCtrl3::Wrap(const std::string& display) {
  lines_.clear();
  breaks_.clear();
  WrapTextToLines(display, lines_, breaks_, UsableWidth());
  KeepLabelsTogether();
  lineCount_ = static_cast<int32_t>(lines_.size()) + (submitMode ? 1 : 0);
}

// Adjusts the wrapped lines in two passes. Text only moves between neighbouring lines or into an
// inserted one, because the draw and caret code find byte offsets by summing line sizes.
void UIEditCtrl3::KeepLabelsTogether() {
  // Every line is wrapped again 6 pixels narrower; what overflows goes to
  // the front of the following line (or, after a hard break, becomes a line
  // of its own that takes the break).
  const int narrower = UsableWidth() - 6;
  std::vector<std::string> pieces;
  std::vector<bool> pieceBreaks;
  // A line that received overflow, or was inserted, is wrapped in its turn on the next round. The
  // size limit ends the loop should insertions keep adding lines.
  for (size_t i = 0; i < lines_.size() && lines_.size() < kMaxKeptLines; ++i) {
    pieces.clear();
    pieceBreaks.clear();
    WrapTextToLines(lines_[i], pieces, pieceBreaks, narrower);
    // When not even the first character fits, the first piece may be empty; moving the rest on
    // would leave an empty line and repeat the same problem on the next one.
    if (pieces.size() < 2 || pieces[0].empty()) continue;
    std::string overflow;
    for (size_t k = 1; k < pieces.size(); ++k) overflow += pieces[k];
    lines_[i] = pieces[0];
    if (!breaks_[i] && i + 1 < lines_.size()) {
      lines_[i + 1] = overflow + lines_[i + 1];
    } else {
      lines_.insert(lines_.begin() + std::ptrdiff_t(i + 1), overflow);
      // The new line inherits the hard break, since it now holds the end of the paragraph, and
      // line i becomes a soft wrap. Both vectors must grow at the same index to stay parallel.
      breaks_.insert(breaks_.begin() + std::ptrdiff_t(i + 1), bool(breaks_[i]));
      breaks_[i] = false;
    }
  }
  // A label in angle brackets that the wrap split moves whole to the next line.
  for (size_t i = 0; i + 1 < lines_.size(); ++i) {
    if (breaks_[i]) continue;
    const size_t open = lines_[i].rfind('<');
    const size_t close = lines_[i].rfind('>');
    // A last '<' with no '>' after it marks an open label. "buy <Red" followed by " Cap> now"
    // becomes "buy " and "<Red Cap> now".
    if (open == std::string::npos || (close != std::string::npos && close > open)) continue;
    // Without a '>' on the next line the bracket is ordinary text. A label that already starts its
    // line stays, because moving it would leave the line empty.
    if (lines_[i + 1].find('>') == std::string::npos || open == 0) continue;
    lines_[i + 1] = lines_[i].substr(open) + lines_[i + 1];
    lines_[i].resize(open);
  }
}

// Wraps into the caller's vector and leaves lines_ alone. KeepLabelsTogether is not applied, so
// the lines can differ from the ones drawn.
void UIEditCtrl3::WrapText(const std::string& text, std::vector<std::string>& out) {
  std::vector<bool> breaks;
  WrapTextToLines(text, out, breaks, UsableWidth());
}

// Wraps again as a side effect, replacing lines_, breaks_ and lineCount_. The extra line that
// submit mode adds to lineCount_ is not part of the height.
int UIEditCtrl3::GetTextHeight() {
  CLanguage* language = Language();
  Wrap((language ? language->GetCharsetTag(0) : std::string()) + text_);
  return static_cast<int>(lines_.size()) * lineHeight_;
}

// Joins the line copies that drawing leaves in copies_, where map-link labels are already replaced
// by their codes. The copies are used up: a second call returns an empty string until the control
// has been drawn again.
std::string UIEditCtrl3::TakeSendText() {
  std::string out;
  for (const std::string& line : copies_) out += line;
  copies_.clear();
  return out;
}

void UIEditCtrl3::UpdateScrollBar() {
  const int32_t v = VisibleLines(), t = lineCount_;
  int32_t c = t - v;
  // One line too many does not bring up the bar while the view is at the top: 6 lines with 5
  // visible need no bar, 7 do.
  if (c == 1 && firstVisible_ == 0) c = 0;
  // Set even when there is no bar object. UsableWidth reads it, so a change here takes effect at
  // the next wrap.
  barNeeded_ = c > 0 ? 1 : 0;
  if (!bar_) return;
  if (c < 1) {
    bar_->SetRange(0, v, t);
    firstVisible_ = 0;
  } else {
    bar_->SetRange(c, v, t);
    bar_->SetPos(firstVisible_);
  }
  bar_->Invalidate();
}

// Takes the input back, wraps the text, draws the visible lines with selection and link buttons,
// then locates the caret and scrolls to it. It also records the caret's column, pixel position and
// neighbouring lines, which MoveUp, MoveDown and OnEditKey use for the next key. A scroll decided
// here shows at the next draw, because f was read beforehand.
void UIEditCtrl3::DrawTextAndCaret() {
  const bool focused = HasFocus();
  CLanguage* language = Language();
  if (focused) SyncInput();
  // Wrapped lines never scroll sideways: the single-line scroll offset that
  // the input sync keeps would push every line off the control.
  scrollOffset_ = 0;
  const int x0 = 3;
  const std::string tag = language ? language->GetCharsetTag(0) : std::string();
  // The map-link labels are checked first: a label with a bracket gone goes whole.
  UpdateNaviLinks(tag + text_);
  Wrap(tag + text_);
  if (lines_.empty()) {
    const ui::WindowContext* context = Context();
    const uint32_t now = context ? NowMs() : 0;
    if ((now / 500) % 2 == 0 && !CaretSuppressed()) DrawText(1, 0, "|", 0, 0, 12, textColour, false, false);
    UpdateScrollBar();
    return;
  }
  const int32_t v = VisibleLines();
  const int32_t f = firstVisible_;
  const int32_t last = std::min<int32_t>(static_cast<int32_t>(lines_.size()), f + v);
  size_t lineStart = 0;
  // lineStart is the byte offset of the first visible line within tag plus text; the lines above
  // the view are summed to reach it.
  for (int32_t i = 0; i < f && i < static_cast<int32_t>(lines_.size()); ++i) lineStart += lines_[size_t(i)].size();
  int s0 = 0, s1 = 0;
  if (focused && language) {
    language->GetSelectionRange(&s0, &s1);
    // The language object counts from the start of the text, while the wrapped lines begin with
    // the charset tag, so both ends are shifted by its length.
    s0 += static_cast<int>(tag.size());
    s1 += static_cast<int>(tag.size());
  }
  // Map-link buttons learn their line again from the lines drawn.
  for (UIWindow* button : naviButtons_)
    if (auto* navi = dynamic_cast<UINaviLinkButton*>(button)) navi->line = -1;
  for (int32_t i = f; i < last; ++i) {
    const std::string& line = lines_[size_t(i)];
    const int y = (i - f) * lineHeight_;
    const size_t visibleEnd = lineStart + line.size() - (breaks_[size_t(i)] && EndsWithBreak(line) ? 2 : 0);
    if (focused && s0 < s1) {
      // The part of the selection on this line: for a line covering bytes 10 to 20 and a selection
      // from 15 to 25, bytes 15 to 20 are highlighted.
      const size_t from = std::max<size_t>(size_t(s0), lineStart), to = std::min<size_t>(size_t(s1), visibleEnd);
      if (from < to) {
        int hx = x0 + Width(line, from - lineStart);
        int hw = Width(line, to - lineStart) - Width(line, from - lineStart);
        if (hx < 3) hw -= 3 - hx, hx = 3;
        hw = std::min(hw, width_ - hx);
        if (hw > 0) FillRect(hx, y, hw, 14, ui_art::ColorChip(*this, 6, 2));
      }
    }
    const int lowered = (id_ == 486 || id_ == 499) ? 1 : 0;
    DrawText(x0, y + lowered, std::string_view(line).substr(0, visibleEnd - lineStart), 0, 0, 12, textColour, false,
             false);
    // copies_ is indexed by line number in the whole text, not by row on screen. The entry must
    // exist before UpdateLineNaviLinks writes to it.
    if (copies_.size() <= size_t(i)) copies_.resize(size_t(i) + 1);
    copies_[size_t(i)] = line;
    UpdateLineNaviLinks(size_t(i), x0, y);
    lineStart += line.size();
  }
  // Link buttons of lines out of view wait off the control.
  for (UIWindow* button : naviButtons_)
    if (auto* navi = dynamic_cast<UINaviLinkButton*>(button); navi && (navi->line < f || navi->line >= last))
      navi->Move(-1000, -1000);
  for (std::vector<UIItemTagButton*>& group : itemGroups_)
    for (UIItemTagButton* button : group) {
      if (button->line < f || button->line >= last)
        button->Move(-100, -100);
      else
        button->Move(button->lineX + x0 - 1, (button->line - f) * lineHeight_);
    }
  // The caret's line.
  int32_t rest = static_cast<int32_t>(tag.size()) + caret_;
  int32_t caretLine = static_cast<int32_t>(lines_.size()) - 1;
  int32_t column = 0;
  bool found = false;
  for (size_t i = 0; i < lines_.size(); ++i) {
    const int32_t length = static_cast<int32_t>(lines_[i].size());
    // A position on the border of two lines belongs to the start of the later one unless
    // endOfLineCaret_ is set. With lines of 5 and 4 bytes and rest 5, the caret is at column 0 of
    // the second line, or with the flag at column 5 of the first.
    if (rest - length < 0 || (rest - length == 0 && endOfLineCaret_)) {
      caretLine = static_cast<int32_t>(i);
      column = rest;
      found = true;
      break;
    }
    rest -= length;
  }
  // The caret stands at the end of the whole text: rest is down to 0 there, which gives the size
  // of the last line.
  if (!found) column = static_cast<int32_t>(lines_.back().size()) + rest;
  textTop_ = caretLine;
  const std::string& caretText = lines_[size_t(caretLine)];
  bool atNextLineStart = false;
  if (focused) {
    // Behind a hard break the caret is shown at the start of the row below, even if no wrapped
    // line exists there yet.
    if (column == static_cast<int32_t>(caretText.size()) && breaks_[size_t(caretLine)] && EndsWithBreak(caretText)) {
      atNextLineStart = true;
    }
    // A different length means the text was edited or the caret went to another line, so the view
    // follows the caret again after a manual scroll.
    if (static_cast<int32_t>(caretText.size()) != caretLineLength_) userScrolled_ = 0;
    caretLineLength_ = static_cast<int32_t>(caretText.size());
    caretColumn_ = atNextLineStart ? 0 : column;
    bytesAfterCaret_ = static_cast<int32_t>(caretText.size()) - column;
    caretX_ = atNextLineStart ? 0 : Width(caretText, size_t(column));
    if (language && !language->compositionText.empty() && !atNextLineStart) {
      size_t caretLineStart = 0;
      for (int32_t i = 0; i < caretLine; ++i) caretLineStart += lines_[size_t(i)].size();
      PlaceComposition(caretText, caretLineStart, tag.size());
    }
    const int drawLine = caretLine - f + (atNextLineStart ? 1 : 0);
    // The caret blinks 500 ms on, 500 ms off, as on a single line.
    const uint32_t now = Context() ? NowMs() : 0;
    if ((now / 500) % 2 == 0 && !CaretSuppressed())
      DrawText(x0 + caretX_ - 2, drawLine * lineHeight_, "|", 0, 0, 12, textColour, false, false);
    if (!userScrolled_) {
      const int32_t shown = caretLine + (atNextLineStart ? 1 : 0);
      if (lastUp_) {
        if (caretLine < f) firstVisible_ = std::min(shown, std::max(0, lineCount_ - v));
      } else if (lastDown_) {
        if (shown > f + v - 1) firstVisible_ = shown < v ? 0 : shown - v + 1;
      } else {
        firstVisible_ = lineCount_ > v ? lineCount_ - v + (atNextLineStart ? 1 : 0) : caretLine;
        if (submitMode && firstVisible_ > 0) --firstVisible_;
      }
      firstVisible_ = std::clamp(firstVisible_, 0, std::max(0, lineCount_ - v + 1));
    }
    // From here on caretLine can equal the number of lines, so users of textTop_ must check it
    // before indexing.
    if (atNextLineStart) textTop_ = ++caretLine;
  }
  // The lines above and below the caret's line for Up and Down.
  const int32_t count = static_cast<int32_t>(lines_.size());
  lineAbove_.reset();
  lineBelow_.reset();
  if (count > 1 && caretLine > 0 && caretLine <= count)
    lineAbove_ = lines_[size_t(caretLine - 1)];
  else if ((count == 1 || caretLine == 0) && breaks_[0])
    lineAbove_ = lines_[0];
  if (count > 1 && caretLine < count - 1)
    lineBelow_ = lines_[size_t(caretLine + 1)];
  else if (count == 1 && breaks_[0])
    lineBelow_ = lines_[0];
  UpdateScrollBar();
}

// Searches line i for each map link's label, moves the matching button over it and puts the link
// code into the line's copy for sending. A button whose label is not on this line keeps its state,
// so the caller can run through all visible lines and park the rest.
void UIEditCtrl3::UpdateLineNaviLinks(size_t i, int x0, int y) {
  const std::string& line = lines_[i];
  for (UIWindow* button : naviButtons_) {
    auto* navi = dynamic_cast<UINaviLinkButton*>(button);
    if (!navi) continue;
    const std::string label = NaviLabel(navi->linkText);
    const size_t at = line.find(label);
    if (at == std::string::npos) continue;
    navi->line = static_cast<int32_t>(i);
    navi->Move(x0 + (at ? Width(line, at) : 0) - 1, y);
    // The copy of the line sends the link's code in place of its label.
    copies_[i] = line.substr(0, at) + navi->linkText + line.substr(at + label.size());
  }
}

void UIEditCtrl3::PlaceComposition(const std::string& caretText, size_t lineStart, size_t tagSize) {
  CLanguage* language = Language();
  if (!language) return;
  int s0 = 0, s1 = 0;
  language->GetSelectionRange(&s0, &s1);
  // The end of the selection plus the composition, within the caret's line
  // (a hard break at its end left out).
  const size_t visible = caretText.size() - (EndsWithBreak(caretText) ? 2 : 0);
  const size_t wanted = tagSize + size_t(std::max(s1, 0)) + language->compositionText.size();
  // Converts the end of the composition to an offset in this line: tag 4, selection end 10 and
  // composition 2 make 16, which is byte 4 of a line starting at 12.
  const size_t inLine = wanted > lineStart ? std::min(wanted - lineStart, visible) : 0;
  const int e = Width(caretText, inLine);
  // The caret goes 2 pixels past the composition, or 4 past its old place if the composition ends
  // less than 2 pixels to its right. From 40, an end at 64 gives 66 and an end at 41 gives 44.
  caretX_ = e - caretX_ >= 2 ? e + 2 : caretX_ + 4;
  caretColumn_ += 2;
  PlaceImeWindows(caretX_, e);
}

// Returns how many bytes of line lie before the character boundary nearest to caretX_. With
// characters 10 pixels wide and the caret at 24 it returns two characters, at 25 three. It stops
// before a hard break, and a line shorter than caretX_ gives its full visible length.
int32_t UIEditCtrl3::WalkTowardsCaret(const std::string& line) const {
  int32_t walked = 0;
  int x = 0;
  for (size_t pos = 0; pos < line.size();) {
    if (line[pos] == '\r' && pos + 1 < line.size() && line[pos + 1] == '\n') break;
    const size_t next = NextChar(line, pos);
    if (next <= pos) break;
    const int nx = x + Width(line.substr(pos), next - pos);
    if (nx > caretX_) {
      // The nearer of the two boundaries; the later one on a tie.
      if (nx - caretX_ <= caretX_ - x) walked = static_cast<int32_t>(next);
      return walked;
    }
    x = nx;
    walked = static_cast<int32_t>(next);
    pos = next;
  }
  return walked;
}

// Turns one line up into a distance to the left in the input buffer, using what the last draw
// recorded.
void UIEditCtrl3::MoveUp() {
  endOfLineCaret_ = 0;
  CLanguage* language = Language();
  if (!language || !lineAbove_) return;
  if (lines_.size() <= 1 && !(lines_.size() == 1 && breaks_[0])) return;
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  // If the last move was Down and the caret has not moved since, the same distance is used again,
  // so Up returns to exactly where Down began. Otherwise it is worked out anew.
  if (rememberedMove_ == 0 || caret != caretAtMove_ || lastUp_) {
    const int32_t walked = caretColumn_ == 0 ? 0 : WalkTowardsCaret(*lineAbove_);
    // The way back to the start of this line plus the part of the line above behind the target: 10
    // bytes above, column 3 and target 4 give 9.
    rememberedMove_ = static_cast<int32_t>(lineAbove_->size()) + caretColumn_ - walked;
  }
  language->MoveCaretLeft(rememberedMove_);
  lastUp_ = 1;
  lastDown_ = 0;
  // If the move lands at the very end of the line above, this keeps the caret there instead of at
  // the start of the next line.
  endOfLineCaret_ = 1;
  language->GetSelection(&anchor, &caretAtMove_);
}

void UIEditCtrl3::MoveDown() {
  endOfLineCaret_ = 0;
  CLanguage* language = Language();
  if (!language) return;
  const int32_t count = static_cast<int32_t>(lines_.size());
  const bool several = count > 1 && textTop_ < count - 1;
  // One line ending in a hard break still has an empty row below it; Down goes there by passing
  // the bytes left behind the caret.
  const bool single = count == 1 && breaks_[0] && bytesAfterCaret_ > 0;
  if (!several && !single) return;
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  if (rememberedMove_ == 0 || caret != caretAtMove_ || lastDown_) {
    lastUp_ = 0;
    const int32_t walked = several && lineBelow_ ? WalkTowardsCaret(*lineBelow_) : 0;
    // The rest of this line, including its break, plus the way into the line below: 6 bytes left
    // and a target of 4 give 10.
    rememberedMove_ = walked + bytesAfterCaret_;
  }
  language->MoveCaretRight(rememberedMove_);
  lastDown_ = 1;
  lastUp_ = 0;
  language->GetSelection(&anchor, &caretAtMove_);
}

// Handles editing keys using the caret data of the last draw. Other keys end a run of Up and Down,
// so the remembered distance is dropped first.
void UIEditCtrl3::OnEditKey(uint32_t key) {
  rememberedMove_ = 0;
  caretAtMove_ = 0;
  CLanguage* language = Language();
  if (!language) return;
  const bool focused = HasFocus();
  const bool lineAboveBreaks = lineAbove_ && EndsWithBreak(*lineAbove_);
  switch (key) {
    case 8:
      // The character 8 that follows takes the other byte of the break.
      if (focused && caretColumn_ == 0 && lineAboveBreaks) language->OnChar(8, 0);
      break;
    case 35:
      if (focused) {
        // textTop_ can lie one past the last line when the caret stands behind a final break,
        // hence the limit on the index.
        const std::string& line = lines_.empty() ? std::string() : lines_[size_t(std::min<int32_t>(
                                                                       textTop_, int32_t(lines_.size()) - 1))];
        // End stops in front of the hard break: a line of 8 bytes including its break, with the
        // caret at column 2, moves 4.
        int32_t move = caretLineLength_ - caretColumn_ - (EndsWithBreak(line) ? 2 : 0);
        language->MoveCaretRight(std::max(0, move));
        endOfLineCaret_ = 1;
      }
      break;
    case 36:
      if (focused) language->MoveCaretLeft(caretColumn_);
      break;
    case 37:
      language->OnKeyDown(37, 0);
      // At the start of a line after a hard break, one step left would stop between '\r' and '\n';
      // the second step crosses the whole break.
      if (caretColumn_ == 0 && lineAboveBreaks) language->OnKeyDown(37, 0);
      break;
    case 39: {
      language->OnKeyDown(39, 0);
      // Two bytes left on a line that ends in a break means the caret is right in front of it, so
      // a second step is needed to pass both bytes.
      if (bytesAfterCaret_ == 2 && textTop_ < int32_t(lines_.size()) && EndsWithBreak(lines_[size_t(textTop_)]))
        language->OnKeyDown(39, 0);
      break;
    }
    case 45:
    case 46:
    case 'C':
    case 'V':
    case 'X': language->OnKeyDown(key, 0); break;
    default: break;
  }
}
