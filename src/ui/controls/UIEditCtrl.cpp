/*
 * Runs a single-line text input whose text lives in two places: text_ in the control and, while
 * the control has the focus, the CLanguage input buffer, which then leads. OnSetFocus loads the
 * buffer from text_, SyncInput copies text and selection back and adjusts the scrolling, and
 * OnKillFocus does so a last time. Each draw with the focus syncs first, then paints the text with
 * its caret or selection. Map links stand in the text as short bracketed labels with a button over
 * each; UpdateNaviLinks runs at the end of the draw to move the buttons and to build sendText_,
 * where the full link codes replace the labels.
 */
#include "ui/controls/UIEditCtrl.h"

#include <algorithm>

#include "shell/ClientInfo.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/ItemDescription.h"
#include "ui/text/TagMgr.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr int kNaviLinkId = 433;
constexpr uint32_t kNaviColour = 0x9E68F0;

}  // namespace

// Null without a window context or a text input; callers test for it and fall back to the
// control's own fields.
CLanguage* UIEditCtrl::Language() const {
  const ui::WindowContext* context = Context();
  return context ? context->keyboard.TextInput() : nullptr;
}

bool UIEditCtrl::HasFocus() const {
  UIWindowMgr* m = Manager();
  return m && m->GetFocusEdit() == this;
}

std::string UIEditCtrl::InputText(const CLanguage& language) {
  std::string out;
  language.GetDisplayText(&out);
  return out;
}

size_t UIEditCtrl::NextChar(std::string_view text, size_t pos) const {
  if (CLanguage* language = Language()) return std::min(language->NextChar(text, pos), text.size());
  return CharNextInCodePage(TextCodePage(), text, pos);
}

int UIEditCtrl::Width(std::string_view text, size_t bytes) const {
  bytes = std::min(bytes, text.size());
  // OnNaviLink passes a length of 0 to measure a whole label, so an empty stretch has to be
  // answered here and not by GetTextWidth.
  if (bytes == 0) return 0;
  return GetTextWidth(text, static_cast<int>(bytes), 0, 12, false, false);
}

// --- text ---

void UIEditCtrl::TrimToMaxLength() {
  // The cut falls between characters, never inside a multi-byte one, and spaces fill the text up
  // to exactly maxLength. With maxLength 5 and three two-byte characters, cut stops at 4 and one
  // space is added. The test for next <= pos ends the loop should a step make no progress.
  if (text_.size() <= maxLength) return;
  size_t cut = 0;
  for (size_t pos = 0; pos < text_.size();) {
    const size_t next = NextChar(text_, pos);
    if (next <= pos) break;
    if (next > maxLength) break;
    cut = next;
    pos = next;
  }
  text_.resize(cut);
  text_.append(maxLength - cut, ' ');
}

void UIEditCtrl::SetText(const std::string& text) {
  text_ = text;
  TrimToMaxLength();
  CLanguage* language = Language();
  // Either branch leaves the whole text selected with the caret at its end, so a caller that wants
  // a bare caret must collapse the selection afterwards, as OnNaviLink does.
  if (HasFocus() && language) {
    language->ResetInput();
    language->ResetInput();
    language->InsertText(text);
    language->SetSelection(0, static_cast<int>(language->text.size()));
  } else {
    selectionStart_ = 0;
    caret_ = static_cast<int32_t>(text_.size());
  }
  if (parent_) parent_->Invalidate();
}

const char* UIEditCtrl::GetText() {
  // With the focus, text_ may lag behind the typing, so it is refreshed first. The returned
  // pointer belongs to text_ and holds only until that string changes.
  if (HasFocus()) SyncInput();
  return text_.c_str();
}

int UIEditCtrl::GetTextLength() const {
  CLanguage* language = Language();
  if (HasFocus() && language) return static_cast<int>(language->text.size());
  return static_cast<int>(text_.size());
}

void UIEditCtrl::SelectAll() {
  CLanguage* language = Language();
  if (HasFocus() && language) {
    language->SetSelection(0, static_cast<int>(language->text.size()));
  } else {
    selectionStart_ = 0;
    caret_ = static_cast<int32_t>(text_.size());
  }
}

void UIEditCtrl::SetCaretPos(int position) {
  const int at = std::clamp(position, 0, static_cast<int>(text_.size()));
  caret_ = selectionStart_ = at;
  // The buffer has to be told as well, since the next SyncInput overwrites caret_ and
  // selectionStart_ with its selection.
  if (CLanguage* language = Language(); language && HasFocus()) language->SetSelection(at, at);
}

void UIEditCtrl::MoveCaretToEnd() {
  CLanguage* language = Language();
  if (HasFocus() && language) {
    const int n = static_cast<int>(language->text.size());
    language->SetSelection(n, n);
  } else {
    caret_ = selectionStart_ = static_cast<int32_t>(text_.size());
  }
}

void UIEditCtrl::SetBackColor(int red, int green, int blue) {
  backRed = red, backGreen = green, backBlue = blue;
  Invalidate();
}

void UIEditCtrl::SetBorderColor(int red, int green, int blue) {
  borderRed = uint32_t(red), borderGreen = uint32_t(green), borderBlue = uint32_t(blue);
}

void UIEditCtrl::SetTextColor(int red, int green, int blue, int32_t second) {
  // Red sits in the low byte and blue in the third: (255, 128, 0) becomes 0x0080FF. A second
  // colour of -1 makes DrawLine draw the text once, in a single colour.
  textColour = uint32_t(blue & 0xFF) << 16 | uint32_t(green & 0xFF) << 8 | uint32_t(red & 0xFF);
  secondTextColour = second;
  Invalidate();
}

bool UIEditCtrl::TextHasItemLink(std::string_view text) {
  // One tag is enough, so text holding only half of a link also counts.
  return text.find("<ITEML>") != std::string_view::npos || text.find("</ITEML>") != std::string_view::npos;
}

bool UIEditCtrl::TextHasNaviLink(std::string_view text) {
  return text.find("<NAVIL>") != std::string_view::npos || text.find("</NAVIL>") != std::string_view::npos;
}

void UIEditCtrl::SyncInput() {
  CLanguage* language = Language();
  if (!language) return;
  // The old caret tells below which way the caret moved, and with it which scrolling rule applies.
  const int32_t oldCaret = caret_;
  text_ = InputText(*language);
  language->GetSelection(&selectionStart_, &caret_);
  TrimToMaxLength();
  const int32_t length = static_cast<int32_t>(text_.size());
  bool clamped = false;
  // Trimming can leave the caret or anchor beyond the text; both are pulled back, and the buffer's
  // selection is set to match.
  if (caret_ > length || selectionStart_ > length) {
    caret_ = std::min(caret_, length);
    selectionStart_ = std::min(selectionStart_, length);
    language->SetSelection(selectionStart_, caret_);
    clamped = true;
  }
  if (caret_ == 0) {
    scrollOffset_ = 0;
    return;
  }
  const int w = width_;
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  if (std::abs(caret - anchor) >= length) scrollOffset_ = 0;
  if (caret_ > oldCaret || clamped) {
    // The caret would pass the right edge. The loop looks for the longest tail of the text that
    // fits, and n is its length in bytes. With 30 bytes, a fitting tail of 20, the caret going
    // from 29 to 30 and an offset of 9, both candidates give 10. Taking the smaller one scrolls no
    // further than the caret moved.
    if (3 - Width(text_, scrollOffset_) + Width(text_, caret_) > w - 7) {
      size_t p = text_.empty() ? 0 : NextChar(text_, 0);
      while (p < text_.size() && Width(std::string_view(text_).substr(p), text_.size() - p) + 3 > w - 7)
        p = std::max(p + 1, NextChar(text_, p));
      const uint32_t n = static_cast<uint32_t>(text_.size() - std::min(p, text_.size()));
      scrollOffset_ = std::min(uint32_t(caret_) - n, scrollOffset_ + uint32_t(caret_ - oldCaret));
    }
  } else if (caret_ < oldCaret) {
    // Moving left scrolls only when the caret lies before the first visible byte, and then by the
    // distance it moved: offset 10 with the caret going from 12 to 9 gives 7. The sum is signed
    // because it can fall below 0 before it is clamped.
    int64_t offset = scrollOffset_;
    if (Width(text_, caret_) + 3 < w - 7 && offset > caret_) offset += caret_ - oldCaret;
    scrollOffset_ = static_cast<uint32_t>(std::max<int64_t>(offset, 0));
  }
}

// --- focus and mouse ---

void UIEditCtrl::OnSetFocus() {
  CLanguage* language = Language();
  if (!language) return;
  language->ResetInput();
  language->ResetInput();
  language->InsertText(text_);
  // The buffer serves whichever edit has the focus, so the mask is set on every focus change, to
  // false as well as to true.
  language->SetMasked(passwordChar != 0);
  SelectAll();
}

void UIEditCtrl::OnKillFocus() {
  // The next edit to gain the focus resets the buffer, so what was typed here must be copied out
  // before that.
  SyncInput();
  Invalidate();
}

void UIEditCtrl::OnLBtnDown(int, int) {
  if (disabled) return;
  if (UIWindowMgr* m = Manager()) m->SetFocusEdit(this);
}

void UIEditCtrl::OnMouseHover(int x, int y) {
  if (disabled) return;
  OnMouseMove(x, y);
  ui_art::ShowTip(*this, toolTip, 10, -20);
}

// --- messages ---

intptr_t UIEditCtrl::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  switch (message) {
    case WindowMsg::DefaultCommand: {
      // The serial and the manager are held in locals because the base call may destroy this
      // control; afterwards only the pointer is compared until the lookup has confirmed that the
      // control still exists.
      const uint32_t serial = serial_;
      UIWindowMgr* m = Manager();
      UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
      // The parent may have closed its window while it took the line.
      if (m && m->FindWindowBySerial(serial) != this) return 0;
      // The line empties with the input buffer; a parent that took the focus
      // away while it read the line keeps what it wrote into the control.
      if (!keepInput) {
        CLanguage* language = Language();
        if (HasFocus() && language) language->ResetInput();
        Invalidate();
      }
      return 0;
    }
    case WindowMsg::LinkClicked:
      if (a3) OnItemLink(a3, a4);
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    case WindowMsg::InsertMapLink:
      if (a1) OnNaviLink(reinterpret_cast<const char*>(a1));
      return 0;
    default:
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
}

void UIEditCtrl::OnItemLink(intptr_t itemValue, intptr_t flag) {
  UIWindowMgr* m = Manager();
  auto* item = reinterpret_cast<const ITEM_INSTANCE*>(itemValue);
  if (!m || !item) return;
  ShowItemDescription(*m, this, *item);
  // The comparison with the worn item appears only while the ItemCollection window exists,
  // comparison is switched on and the flag is 0.
  if (!m->GetWindow(WindowId::ItemCollection) || m->itemComparison == 0 || flag != 0) return;
  const ITEM_INSTANCE* worn = m->Context().state.GetWornItemAtLocation(item);
  if (!worn) return;
  if (UIWindow* compare = m->MakeWindow(WindowId::ItemCollectionComparison))
    compare->SendMsg(this, WindowMsg::ShowItem, reinterpret_cast<intptr_t>(worn), 1);
  else
    m->DeleteWindow(WindowId::ItemCollectionComparison);
}

// --- map links ---

std::string UIEditCtrl::NaviLabel(std::string_view code) {
  // The label is not stored but worked out again from the code and width_ whenever a link is
  // searched for in the text. A change of width can therefore alter the label that is looked for.
  return "<" + MakeEllipsisString(CTagMgr::FormatNaviLink(code, false), width_ / 2) + ">";
}

void UIEditCtrl::OnNaviLink(const std::string& t) {
  bool oldLink = false, oldFound = false;
  std::string prefix, after;
  // The loop walks a copy because it erases from naviButtons_. Existing links are removed first,
  // and the text on both sides of the first label found is kept so that a new label can take its
  // place.
  for (UIWindow* button : std::vector<UIWindow*>(naviButtons_)) {
    if (button->GetId() != kNaviLinkId) continue;
    auto* navi = dynamic_cast<UINaviLinkButton*>(button);
    const std::string label = NaviLabel(navi ? navi->linkText : std::string());
    const size_t at = text_.find(label);
    if (at != std::string::npos && !oldFound) {
      oldFound = true;
      prefix = text_.substr(0, at);
      after = text_.substr(at + label.size());
    }
    std::erase(naviButtons_, button);
    RemoveChild(button, true);
    oldLink = true;
  }
  if (!TextHasNaviLink(t)) {
    SetText(t);
    return;
  }
  const std::string code = CTagMgr::ExtractNaviLink(t);
  const std::string label = NaviLabel(code);
  std::string replaced = t;
  if (const size_t at = replaced.find(code); at != std::string::npos && !code.empty())
    replaced.replace(at, code.size(), label);
  const std::string candidate = text_ + replaced;
  if (candidate.size() > maxLength) return;
  std::string text = text_;
  // Without an old link the new text is appended. Otherwise only the label is swapped: "go <A>
  // now" with a new label "<B>" becomes "go <B> now".
  if (!oldLink)
    text = candidate;
  else if (oldFound)
    text = prefix + label + after;
  SetText(text);
  // SetText has selected everything; the selection is collapsed so that the next key does not
  // replace the text.
  const int end = static_cast<int>(text_.size());
  caret_ = selectionStart_ = end;
  if (CLanguage* language = Language(); language && HasFocus()) language->SetSelection(end, end);
  auto* button = NewChild<UINaviLinkButton>();
  button->SetText(label, kNaviColour, 0, 12, false, false);
  // The text holds only the label, so the button carries the full code that UpdateNaviLinks puts
  // into sendText_.
  button->linkText = code;
  button->Create(GetTextWidth(label, 0, 0, 12, false, false), 14);
  button->SetId(kNaviLinkId);
  AddChild(button);
  naviButtons_.push_back(button);
}

void UIEditCtrl::UpdateNaviLinks(const std::string& display) {
  if (std::none_of(naviButtons_.begin(), naviButtons_.end(), [](UIWindow* b) { return b->GetId() == kNaviLinkId; }))
    return;
  UIWindowMgr* m = Manager();
  CLanguage* language = HasFocus() ? Language() : nullptr;
  // The mail editor owns the links while it is open and its editor lacks the focus.
  UIWindow* mail = m ? m->GetWindow(WindowId::QydexCompose) : nullptr;
  const bool editing = language && (!mail || HasAncestor(mail));
  sendText_.clear();
  // work is the part of text_ not yet copied into sendText_; it shrinks past each label that is
  // found.
  std::string work = text_;
  for (UIWindow* button : std::vector<UIWindow*>(naviButtons_)) {
    auto* navi = dynamic_cast<UINaviLinkButton*>(button);
    if (!navi) continue;
    const std::string label = NaviLabel(navi->linkText);
    // Searching without the brackets still finds a label that has just lost one of them. When even
    // the inner text is gone, the button goes too.
    const std::string inner = label.substr(1, label.size() - 2);
    const size_t e = text_.find(inner);
    auto drop = [&] {
      std::erase(naviButtons_, button);
      RemoveChild(button, true);
    };
    if (e == std::string::npos) {
      drop();
      continue;
    }
    const bool open = e > 0 && text_[e - 1] == '<';
    const bool close = e + inner.size() < text_.size() && text_[e + inner.size()] == '>';
    if (open != close && editing) {
      int anchor = 0, caret = 0;
      language->GetSelection(&anchor, &caret);
      // The caret must stand where the missing bracket was. Backspacing the end of "<Town>" leaves
      // "<Town" with the caret at 5, which is e 1 plus 4, so bytes 0 to 5 are removed.
      const bool cutting = (!close && size_t(caret) == e + inner.size()) || (!open && size_t(caret) == e);
      if (cutting) {
        // A bracket of the label was just deleted: the rest of the label goes too.
        const size_t from = open ? e - 1 : e;
        const size_t to = close ? e + inner.size() + 1 : e + inner.size();
        std::string text = text_.substr(0, from) + text_.substr(to);
        language->ResetInput();
        language->InsertText(text);
        drop();
        text_ = InputText(*language);
        return;
      }
    }
    const size_t p = work.find(label);
    if (p == std::string::npos) continue;
    // Turns a position in work into one in text_. In "<A> to <B>" the second label is found at 4
    // in the remaining 7 of 10 bytes, so 10 - 7 + 4 = 7.
    const size_t absolute = text_.size() - work.size() + p;
    sendText_ += work.substr(0, p) + navi->linkText;
    work = work.substr(p + label.size());
    // A label that starts at or before the scroll offset has its button moved off to x 1000; any
    // other button is placed by the width of the visible text before it.
    if (scrollOffset_ != 0 && scrollOffset_ >= absolute) {
      button->Move(1000, textTop_ - 1);
    } else {
      const std::string_view shown = std::string_view(display).substr(std::min<size_t>(scrollOffset_, display.size()));
      button->Move(2 + Width(shown, absolute - scrollOffset_), textTop_ - 1);
    }
    if (editing) {
      int anchor = 0, c = 0;
      language->GetSelection(&anchor, &c);
      const int k = static_cast<int>(inner.size());
      const int start = static_cast<int>(absolute);
      // The caret may not rest inside a label, so it jumps to the far edge. With start 3 and an
      // inner length of 4, a caret at 4 goes to 9 and one at 8 goes back to 3, which lets the
      // arrow keys step over the link from either side.
      if (start < c && c < start + k + 2) {
        const int to = c < start + k / 2 + 1 ? start + k + 2 : start;
        language->SetSelection(to, to);
      }
    }
  }
  sendText_ += work;
}

// --- drawing ---

void UIEditCtrl::OnDraw() {
  // Components outside 0..255 (a window may give 272) are taken at the
  // nearest end of the range.
  auto lower = [&](int v) { return uint32_t(std::clamp(disabled && v > 30 ? v - 30 : v, 0, 255)); };
  const uint32_t back = lower(backBlue) << 16 | lower(backGreen) << 8 | lower(backRed);
  textTop_ = 0;
  if (plainBackground) {
    ClearDC(back);
  } else {
    FillRectRaw(WindowRect{0, 0, width_, height_}, (borderBlue & 0xFF) << 16 | (borderGreen & 0xFF) << 8 | (borderRed & 0xFF));
    FillRectRaw(WindowRect{1, 1, width_ - 1, height_ - 1}, back);
  }
  // Set before the text is drawn, because the text, the caret bar and the link buttons all take
  // their height from it.
  textTop_ = textTopOffset + 2;
  DrawTextAndCaret();
}

void UIEditCtrl::DrawLine(int x, std::string_view text) {
  if (secondTextColour == -1)
    DrawText(x, textTop_, text, 0, 0, 12, textColour, false, false);
  else
    DrawTextDoubled(x, textTop_, text, textColour, uint32_t(secondTextColour), 0, 0, 12);
}

void UIEditCtrl::DrawSelection(int x, int width) {
  // Clips at the left text margin: x -10 with width 30 becomes x 3 with width 17. The right side
  // is cut at the control's edge.
  if (x < 3) {
    width -= 3 - x;
    x = 3;
  }
  if (x < width_ && width > 0) FillRect(x, 0, std::min(width, width_ - x), height_, ui_art::ColorChip(*this, 6, 2));
}

bool UIEditCtrl::CaretSuppressed() {
  UIWindowMgr* m = Manager();
  if (!m) return false;
  UIWindow* chat = m->GetWindow(WindowId::Chat);
  auto* parts = dynamic_cast<ChatWindowParts*>(chat);
  return parts && parts->IsInputLine(this) && m->chatInput == 0;
}

void UIEditCtrl::PlaceImeWindows(int x1, int x2) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  const ui::WindowContext& context = m->Context();
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  for (auto [id, at] : {std::pair{51, x1}, std::pair{85, x2}}) {
    UIWindow* w = m->NamedWindow(id);
    if (!w) continue;
    // The windows go 6 pixels below the control, or 6 above it when they would leave the screen.
    // With ay 560, height 18, a window 40 high and a screen of 600, y is 584, which does not fit,
    // and becomes 514, ending at 554.
    int x = ax + at, y = ay + height_ + 6;
    if (x + w->GetWidth() > context.screen.Width()) x = context.screen.Width() - w->GetWidth();
    if (y + w->GetHeight() > context.screen.Height()) y = y - height_ - w->GetHeight() - 12;
    w->Move(x, y);
  }
}

void UIEditCtrl::DrawTextAndCaret() {
  int origin = 3;
  if (!fixedOrigin && scrollOffset_ != 0) origin = 3 - Width(text_, scrollOffset_);
  CLanguage* language = HasFocus() ? Language() : nullptr;
  std::string display;
  if (!language) {
    // Without the focus the whole line is drawn at the origin: a text wider
    // than the control ends at its edge.
    display = passwordChar ? std::string(text_.size(), char(passwordChar)) : text_;
    DrawLine(origin, display);
    if (fixedOrigin && parent_) parent_->Invalidate();
    UpdateNaviLinks(display);
    return;
  }
  SyncInput();
  // Worked out again because SyncInput may just have changed scrollOffset_.
  if (!fixedOrigin) origin = scrollOffset_ != 0 ? 3 - Width(text_, scrollOffset_) : 3;
  size_t b = 0, e = 0;
  const size_t low = size_t(std::min(selectionStart_, caret_)), high = size_t(std::max(selectionStart_, caret_));
  if (passwordChar) {
    display.assign(text_.size(), char(passwordChar));
    b = low;
    e = high;
  } else {
    // The selection counts bytes of text_, so both ends shift by the tag in front of it. The end
    // also takes in the composition: low and high 4 with 2 composed bytes and no tag give 4 and 6.
    const std::string tag = language->GetCharsetTag(0);
    display = tag + text_;
    b = tag.size() + low;
    e = tag.size() + high + language->compositionText.size();
  }
  const int x1 = Width(display, b), x2 = Width(display, e);
  int anchor = 0, caret = 0;
  language->GetSelection(&anchor, &caret);
  const bool blinkOn = (NowMs() / 500) % 2 == 0;
  // Three cases follow: a bare caret, a composition at the caret, and a selection. In the last two
  // the bar is painted before the line, or it would cover the text.
  if (anchor == caret && language->compositionText.empty()) {
    DrawLine(origin, display);
    if (blinkOn && !CaretSuppressed()) DrawText(x1 + origin - 2, textTop_, "|", 0, 0, 12, textColour, false, false);
    if (fixedOrigin && parent_) parent_->Invalidate();
  } else if (anchor == caret) {
    PlaceImeWindows(x1, x2);
    if (blinkOn) DrawSelection(x1 + origin, std::max(x2 - x1, 2));
    DrawLine(origin, display);
  } else {
    DrawSelection(x1 + origin, x2 - x1);
    DrawLine(origin, display);
  }
  UpdateNaviLinks(display);
}
