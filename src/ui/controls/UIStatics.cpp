/*
 * The small controls that windows are built from: labels, pictures, check boxes, radio buttons,
 * tab strips, a resize handle and a picture that follows an actor. Each keeps its own state and
 * repaints from it, and the interactive ones report to their parent by message. Labels and
 * pictures pass mouse events to the parent in its coordinates, so they do not block clicks meant
 * for it. Selecting by message or by the quiet setter changes a control without a report back,
 * which lets an owner set it from its own handler. Text setters measure with the current font, so
 * the font must be set first.
 */
#include "ui/controls/UIStatics.h"

#include <algorithm>
#include <cstdio>

#include "math/Math3d.h"
#include "platform/text/CodePage.h"
#include "resource/BitmapRes.h"
#include "shell/ClientInfo.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

using ui_art::kKeyColour;

namespace {

const std::string kFolder = ui_art::kUiFolder;

// Missing art counts as size 0, so a label beside it is still laid out, starting 3 pixels from the
// left.
int BitmapWidth(const CBitmapRes* b) { return b ? b->GetWidth() : 0; }
int BitmapHeight(const CBitmapRes* b) { return b ? b->GetHeight() : 0; }

}  // namespace

// --- UIStaticText ---

int UIStaticText::WidthDefaultFace(const std::string& text) const {
  // Face 0 is measured here, while painting uses fontFace; WidthOwnFace measures the face that is
  // drawn.
  return GetTextWidth(text, 0, 0, fontSize, bold, italic);
}

int UIStaticText::WidthOwnFace(const std::string& text) const {
  return GetTextWidth(text, 0, fontFace, fontSize, bold, italic);
}

// Resets any earlier shortening, and with it the hover tip. The other setters call this first and
// shorten afterwards, since the reverse order would restore the full text.
void UIStaticText::SetText(const std::string& text, bool outlined) {
  text_ = text;
  fullText_ = text;
  outline = outlined ? 1 : 0;
  cut_ = 0;
  Invalidate();
}

void UIStaticText::SetTextColor(int r, int g, int b) {
  red = r, green = g, blue = b;
  Invalidate();
}

// Neither repaints nor measures again: text that was already fitted keeps its cut until it is set
// anew.
void UIStaticText::SetFont(int face, int size, bool b, bool i) {
  fontFace = face;
  fontSize = size;
  bold = b;
  italic = i;
}

void UIStaticText::SetNumber(int number) {
  // The longest int, -2147483648, takes 11 characters and the terminator, so 16 bytes suffice.
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%d", number);
  text_ = fullText_ = buffer;
  cut_ = 0;
  Invalidate();
}

// Removes characters from the end until the rest plus "..." fits the width. The full text is kept
// for the hover tip. Before the control has a surface the text stays whole.
void UIStaticText::SetFitText(const std::string& text) {
  fullText_ = text;
  cut_ = 0;
  text_ = text;
  if (surface_ && WidthOwnFace(text) > width_) {
    cut_ = 1;
    std::string copy = text;
    for (;;) {
      // Ends the loop when nothing more can be removed, even if the dots alone are too wide for
      // the control.
      if (copy.size() < 2) {
        text_ = copy + "...";
        break;
      }
      const size_t n = copy.size();
      // Two high bytes at the end are taken as one double-byte character and go together, so that
      // no half character is left: 41 B0 A1 becomes 41.
      const bool pair = uint8_t(copy[n - 1]) >= 0x80 && uint8_t(copy[n - 2]) >= 0x80;
      copy.resize(n - (pair ? 2 : 1));
      text_ = copy + "...";
      if (WidthOwnFace(text_) <= width_) break;
    }
  }
  Invalidate();
}

// Shortens in UTF-16 units instead of bytes, so a double-byte character goes whole even when its
// second byte is in the ASCII range.
void UIStaticText::SetFitTextWide(const std::string& text) {
  fullText_ = text;
  cut_ = 0;
  text_ = text;
  auto width = [&](const std::string& t) { return GetTextWidth(t, 0, fontFace, fontSize, false, italic); };
  if (surface_ && width(text) > width_) {
    cut_ = 1;
    const int codePage = TextCodePage();
    std::u16string wide = platform::MultiByteToUtf16(codePage, text);
    for (;;) {
      if (wide.size() < 2) {
        text_ = platform::Utf16ToMultiByte(codePage, wide) + "...";
        break;
      }
      wide.pop_back();
      text_ = platform::Utf16ToMultiByte(codePage, wide) + "...";
      if (width(text_) <= width_) break;
    }
  }
  Invalidate();
}

// An outline needs 2 more pixels of width. This test uses face 0 and SetFitText measures the
// label's own face, so the text may still stay whole after the second measure.
void UIStaticText::SetTextCut(const std::string& text, bool outlined) {
  SetText(text, outlined);
  if (width_ < WidthDefaultFace(text) + (outlined ? 2 : 0)) SetFitText(text);
}

// The control shrinks to its text but does not grow. At width 100, a text of 60 makes it 60 wide,
// and a later text of 80 is then cut to 60.
void UIStaticText::SetTextAutoSize(const std::string& text, bool outlined) {
  SetText(text, outlined);
  const int w = WidthDefaultFace(text);
  if (width_ < w)
    SetFitText(text);
  else
    Resize(w, height_);
}

// Follows the text in both directions, so nothing is shortened here.
void UIStaticText::SetTextResize(const std::string& text, bool outlined) {
  SetText(text, outlined);
  Resize(WidthDefaultFace(text) + (outlined ? 2 : 0), height_);
}

// Measures the face that is drawn and adds the 2 pixels whether or not there is an outline; the
// outline setting stays as it was.
void UIStaticText::SetTextFitWidth(const std::string& text) {
  SetText(text, outline != 0);
  Resize(WidthOwnFace(text) + 2, height_);
}

void UIStaticText::OnDraw() {
  ClearDC(background);
  // Shadow and outline come first so that the coloured text lies on top of them.
  if (shadow) DrawText(1, 1, text_, 0, fontFace, fontSize, 0xFFFFFF, false, false);
  if (outline) {
    DrawText(-1, 0, text_, 0, fontFace, fontSize, outlineColour, false, false);
    DrawText(1, 0, text_, 0, fontFace, fontSize, outlineColour, false, false);
    DrawText(0, 1, text_, 0, fontFace, fontSize, outlineColour, false, false);
  }
  DrawText(0, 0, text_, 0, fontFace, fontSize, TextColour(), bold, italic);
}

void UIStaticText::PassToParent(void (UIWindow::*slot)(int, int), int x, int y) {
  // The point is moved into the parent's space: (3, 4) in a label at (10, 20) reaches the parent
  // as (13, 24). The call through the member pointer is virtual, so the parent's override runs.
  if (parent_) (parent_->*slot)(x + x_, y + y_);
}

void UIStaticText::OnLBtnDown(int x, int y) { PassToParent(&UIWindow::OnLBtnDown, x, y); }
void UIStaticText::OnLBtnDblClk(int x, int y) { PassToParent(&UIWindow::OnLBtnDblClk, x, y); }
void UIStaticText::OnLBtnUp(int x, int y) { PassToParent(&UIWindow::OnLBtnUp, x, y); }
void UIStaticText::OnSetCursor(int x, int y) { PassToParent(&UIWindow::OnSetCursor, x, y); }
void UIStaticText::OnRBtnDown(int x, int y) { PassToParent(&UIWindow::OnRBtnDown, x, y); }
void UIStaticText::OnRBtnUp(int x, int y) { PassToParent(&UIWindow::OnRBtnUp, x, y); }
void UIStaticText::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}
void UIStaticText::OnMouseMove(int x, int y) {
  // The tip of a shortened text thus also appears on a plain move, before the parent handles the
  // event.
  OnMouseHover(x, y);
  PassToParent(&UIWindow::OnMouseMove, x, y);
}
void UIStaticText::OnMouseHover(int, int) {
  if (cut_) ui_art::ShowTip(*this, fullText_, -6, -4);
}

// --- UIStaticText2 and 3 ---

namespace {

// The text sits at (x0 + 1, 1), so the outline copies around it start at x0 and row 0 and are not
// cut at the left or top. This is why the setters reserve 2 pixels for an outline.
void DrawFramedLabel(UIWindow& w, const UIStaticText& l, const std::string& text, int x0, uint32_t colour) {
  w.ClearDC(l.background);
  if (l.shadow) w.DrawText(x0 + 2, 2, text, 0, l.fontFace, l.fontSize, 0xFFFFFF, l.bold, l.italic);
  if (l.outline)
    for (auto [dx, dy] : {std::pair{0, 1}, {1, 0}, {2, 1}, {1, 2}})
      w.DrawText(x0 + dx, dy, text, 0, l.fontFace, l.fontSize, l.outlineColour, l.bold, l.italic);
  w.DrawText(x0 + 1, 1, text, 0, l.fontFace, l.fontSize, colour, l.bold, l.italic);
}

}  // namespace

void UIStaticText2::OnDraw() { DrawFramedLabel(*this, *this, text_, 0, TextColour()); }

void UIStaticText2::SetTextAutoSize2(const std::string& text, bool outlined) {
  SetText(text, outlined);
  const int w = WidthDefaultFace(text) + (outlined ? 2 : 0);
  if (width_ < w)
    SetFitText(text);
  else
    Resize(w, height_);
}

void UIStaticText3::OnDraw() { DrawFramedLabel(*this, *this, text_, xOffset, TextColour()); }

void UIStaticText3::SetTextCentered(const std::string& text, bool outlined) {
  SetText(text, outlined);
  // Cleared first so that a shortened text starts at the left edge and not at the offset of an
  // earlier text. With width 100 and a text of 61, the offset below becomes 19.
  xOffset = 0;
  const int w = WidthDefaultFace(text) + (outlined ? 2 : 0);
  if (width_ < w)
    SetFitText(text);
  else
    xOffset = static_cast<int>((width_ - w) * 0.5);
}

namespace {

// A control of the art's size: its drawing surface follows, so the art is not
// cut to the size the control was made at.
void FitToArt(UIWindow& control, const CBitmapRes& bitmap) {
  // An equal size is left alone, which spares a needless resize.
  if (control.GetWidth() != bitmap.GetWidth() || control.GetHeight() != bitmap.GetHeight())
    control.Resize(bitmap.GetWidth(), bitmap.GetHeight());
}

}  // namespace

// --- UIStaticBitmap ---

void UIStaticBitmap::SetBitmap(const std::string& name) {
  // The name is kept even if the art is not found; the size then stays as it was.
  bitmapName = name;
  if (const CBitmapRes* bitmap = ui_art::OwnerBitmap(*this, name)) FitToArt(*this, *bitmap);
}

void UIStaticBitmap::OnDraw() {
  if (bitmapName.empty()) return;
  // State 0 shows the picture and state 1 blanks it. Other values leave the surface untouched.
  if (state_ == 0)
    DrawBitmap(0, 0, ui_art::OwnerBitmap(*this, bitmapName), false);
  else if (state_ == 1)
    ClearDC(kKeyColour);
}

void UIStaticBitmap::PassToParent(void (UIWindow::*slot)(int, int), int x, int y) {
  if (parent_) (parent_->*slot)(x + x_, y + y_);
}

void UIStaticBitmap::OnLBtnDown(int x, int y) { PassToParent(&UIWindow::OnLBtnDown, x, y); }
void UIStaticBitmap::OnLBtnDblClk(int x, int y) { PassToParent(&UIWindow::OnLBtnDblClk, x, y); }
void UIStaticBitmap::OnLBtnUp(int x, int y) { PassToParent(&UIWindow::OnLBtnUp, x, y); }
void UIStaticBitmap::OnSetCursor(int x, int y) { PassToParent(&UIWindow::OnSetCursor, x, y); }
void UIStaticBitmap::OnRBtnDown(int x, int y) { PassToParent(&UIWindow::OnRBtnDown, x, y); }
void UIStaticBitmap::OnRBtnUp(int x, int y) { PassToParent(&UIWindow::OnRBtnUp, x, y); }
void UIStaticBitmap::OnMouseMove(int x, int y) { PassToParent(&UIWindow::OnMouseMove, x, y); }
void UIStaticBitmap::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}
void UIStaticBitmap::OnMouseHover(int x, int y) {
  if (passHover && parent_) parent_->OnMouseHover(x, y);
  ui_art::ShowTip(*this, toolTip, toolTipX, toolTipY);
}

// --- UICheckBox ---

void UICheckBox::SetBitmaps(const std::string& checked, const std::string& unchecked) {
  checkedName = checked;
  uncheckedName = unchecked;
  // The checked art sets the size. Unchecked art of another height is centred when drawn.
  if (const CBitmapRes* bitmap = ui_art::Bitmap(*this, checked)) FitToArt(*this, *bitmap);
  ui_art::Bitmap(*this, unchecked);
}

void UICheckBox::SetBitmapsAndText(const std::string& checked, const std::string& unchecked, const char* text) {
  checkedName = checked;
  uncheckedName = unchecked;
  label = text ? text : "";
  FitToText();
}

void UICheckBox::FitToText() {
  if (label.empty()) return;
  const CBitmapRes* bitmap = ui_art::Bitmap(*this, state_ == 1 ? checkedName : uncheckedName);
  // The gap of 3 must match the label's x in OnDraw. A box 13 wide with a label of 50 needs 66.
  const int w = GetTextWidth(label, 0, 0, 12, false, false) + BitmapWidth(bitmap) + 3;
  // The box is at least as high as its label's line, so that a face whose
  // cell is taller than the box keeps its descenders.
  const int h = std::max(height_, GetTextHeight(label, 0, 0, fontSize, false, false));
  if (w != width_ || h != height_) Resize(w, h);
}

// A disabled box ignores changes from code as well as clicks. The message goes out after the state
// is stored, so a parent that reads the box in its handler sees the new value.
void UICheckBox::Apply(int state, bool notify) {
  if (disabled) return;
  state_ = state;
  Invalidate();
  GetRootWindow()->Invalidate();
  if (notify && parent_) parent_->SendMsg(this, WindowMsg::Command, id_, state_);
}

void UICheckBox::SetCheck(int state) { Apply(state, true); }
void UICheckBox::SetCheckQuiet(int state) { Apply(state, false); }

void UICheckBox::OnDraw() {
  if (checkedName.empty() || uncheckedName.empty()) return;
  if (disabled) {
    ClearDC(kKeyColour);
    return;
  }
  if (noDraw) return;
  const CBitmapRes* bitmap = ui_art::Bitmap(*this, state_ == 1 ? checkedName : uncheckedName);
  // Centres the box vertically: height 16 and art 11 high give y = 2.
  DrawBitmap(0, (height_ - BitmapHeight(bitmap)) / 2, bitmap, false);
  if (!label.empty()) DrawText(BitmapWidth(bitmap) + 3, 0, label, 0, 0, fontSize, labelColour, false, false);
}

void UICheckBox::OnLBtnDown(int, int) {
  const ui::WindowContext* context = Context();
  // Clicks are ignored while a replay plays back; SetCheck and SetCheckQuiet still work then.
  if (disabled || (context && context->replay.IsPlayingBack())) return;
  // Toggles between 0 and 1, so the setters must be given only these two values.
  state_ = 1 - state_;
  Invalidate();
  GetRootWindow()->Invalidate();
  if (!parent_) return;
  // Both messages go to the parent held here, even if the first handler changes parent_. The box
  // itself must survive that handler, because its group fields are read afterwards.
  UIWindow* parent = parent_;
  parent->SendMsg(this, WindowMsg::Command, id_, state_);
  if (groupFlag) parent->SendMsg(this, WindowMsg::GroupValue, groupValue);
}

void UICheckBox::OnMouseHover(int x, int y) {
  if (disabled) return;
  OnMouseMove(x, y);
  if (toolTip.empty()) return;
  // The unchecked tip is used only when the box is not checked and such a tip is set; toolTip
  // itself must be set for either to show.
  const std::string& tip = state_ == 1 || uncheckedToolTip.empty() ? toolTip : uncheckedToolTip;
  ui_art::ShowTip(*this, tip, 0, -20);
}

void UICheckBox::OnSetCursor(int, int) {
  if (!disabled) ui_art::SetCursor(*this, 2);
}

// --- UIRadioBtn ---

void UIRadioBtn::SetText(const std::string& text) {
  label = text;
  // As high as the label's line (a face whose cell is taller than the
  // button keeps its descenders).
  if (height_ > 0 && !label.empty()) {
    // The height only grows. A button that has no height yet is left alone.
    const int h = GetTextHeight(label, 0, 0, fontSize, false, false);
    if (h > height_) Resize(width_, h);
  }
  Invalidate();
}

void UIRadioBtn::OnDraw() {
  const uint32_t colour = enabled ? labelColour : 0xB5B5B5;
  // Unless both art names are set, the stock art is used with the label at a fixed x of 13. The
  // variant changes only the selected picture.
  if (selectedName.empty() || unselectedName.empty()) {
    ClearDC(kKeyColour);
    const char* name = !state_ ? "radiobtn_off.bmp" : variant ? "radiobtn_on1.bmp" : "radiobtn_on.bmp";
    DrawBitmap(0, 0, ui_art::Bitmap(*this, kFolder + name), false);
    DrawText(13, 0, label, 0, 0, fontSize, colour, false, false);
    return;
  }
  const CBitmapRes* bitmap = ui_art::Bitmap(*this, state_ ? selectedName : unselectedName);
  DrawBitmap(0, static_cast<int>((height_ - BitmapHeight(bitmap)) * 0.5), bitmap, true);
  const int labelHeight = GetTextHeight(label, 0, 0, fontSize, false, false);
  DrawText(BitmapWidth(bitmap) + 3, static_cast<int>((height_ - labelHeight) * 0.5), label, 0, 0, fontSize, colour,
           false, false);
}

void UIRadioBtn::OnLBtnDown(int, int) {
  // The button does not select itself. It reports its value, and its state changes when a Select
  // message arrives, which leaves it to the owner to keep one choice per group.
  if (parent_ && enabled) parent_->SendMsg(this, WindowMsg::Command, id_, value);
}

void UIRadioBtn::OnMouseHover(int x, int y) {
  OnMouseMove(x, y);
  ui_art::ShowTip(*this, toolTip, 10, -20);
}

intptr_t UIRadioBtn::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::Select) {
    state_ = static_cast<int32_t>(a1);
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- UITab ---

void UITab::OnDraw() {
  static const char* const kKinds[] = {"tab_itm_%02d.bmp", "tab_cmd_%02d.bmp", "tab_que_%02d.bmp",
                                       "tab_item_%02d.bmp"};
  // Guards the table index; an unknown kind paints nothing.
  if (artKind < 0 || artKind > 3) return;
  char name[40];
  // File numbers start at 1: kind 1 with tab 0 gives "tab_cmd_01.bmp".
  std::snprintf(name, sizeof name, kKinds[artKind], state_ + 1);
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kFolder + "basic_interface\\" + name), false);
}

void UITab::OnLBtnDown(int, int y) {
  if (!parent_ || tabCount <= 0) return;
  // Each tab is at least one pixel high; a strip lower than its tab count takes no clicks.
  const int tabHeight = height_ / tabCount;
  if (tabHeight <= 0) return;
  // Rounding can leave spare pixels at the bottom, which belong to the last tab. With height 90
  // and 4 tabs each is 22 high, and y = 89 gives 4, clamped to 3.
  const int tab = std::clamp(y / tabHeight, 0, tabCount - 1);
  // A click on the current tab sends no message.
  if (tab == state_) return;
  state_ = tab;
  Invalidate();
  parent_->SendMsg(this, WindowMsg::TabChanged, tab);
}

intptr_t UITab::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  // Sends no TabChanged, so an owner can set the tab from its own handler without being called
  // again.
  if (message == WindowMsg::Select) {
    state_ = static_cast<int32_t>(a1);
    Invalidate();
    return 0;
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

// --- UIResizer ---

void UIResizer::SetBitmap(const std::string& name) {
  bitmapName = name;
  if (const CBitmapRes* bitmap = ui_art::OwnerBitmap(*this, name)) FitToArt(*this, *bitmap);
}

void UIResizer::OnDraw() {
  if (!bitmapName.empty()) {
    DrawBitmap(0, 0, ui_art::OwnerBitmap(*this, bitmapName), false);
    return;
  }
  ClearDC(fillColour);
  FillRectRaw(WindowRect{0, 0, width_, 2}, lineColour);
}

// The mouse capture itself is the drag state, so a drag ends whenever the capture goes elsewhere.
bool UIResizer::Holds() const {
  UIWindowMgr* m = Manager();
  return m && m->GetCapture() == this;
}

void UIResizer::OnLBtnDown(int x, int y) {
  UIWindowMgr* m = Manager();
  if (!m) return;
  m->SetCapture(this);
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The press point is kept in absolute coordinates because the handle may move with the parent's
  // edge during the drag.
  pressX_ = ax + x;
  pressY_ = ay + y;
  parentWidth_ = parent_ ? parent_->GetWidth() : 0;
  parentHeight_ = parent_ ? parent_->GetHeight() : 0;
}

void UIResizer::OnMouseMove(int x, int y) {
  if (!Holds()) return;
  int ax = 0, ay = 0;
  GetAbsolutePos(&ax, &ay);
  // The offset is taken from the press and applied to the size at the press, so steps do not add
  // up errors. With a press at 300, the pointer at 330 and a parent 200 wide, direction 1 asks for
  // 230 and direction 0 for 170.
  const int dx = ax + x - pressX_, dy = ay + y - pressY_;
  int w = parentWidth_, h = parentHeight_;
  switch (direction) {
    case 0: w -= dx; break;
    case 1: w += dx; break;
    case 2: h -= dy; break;
    case 3: h += dy; break;
    case 4: w -= dx, h -= dy; break;
    case 5: w += dx, h -= dy; break;
    case 6: w -= dx, h += dy; break;
    case 7: w += dx, h += dy; break;
    default: break;
  }
  // This is a request: the handle resizes nothing itself. The sizes are not limited here and can
  // fall to zero or below, so the parent's handler has to bound them.
  if (parent_) parent_->SendMsg(this, WindowMsg::Resize, direction, w, h);
}

void UIResizer::OnLBtnUp(int, int) {
  if (!Holds()) return;
  // Snapping waits for the end of the drag. Holds has already shown that the manager exists.
  if (parent_) parent_->SnapToEdges();
  Manager()->ReleaseCapture();
}

void UIResizer::OnSetCursor(int x, int y) {
  const bool inside = x >= 0 && x < width_ && y >= 0 && y < height_;
  // During a drag the pointer can leave the strip, and the resize cursor stays.
  ui_art::SetCursor(*this, Holds() || inside ? 2 : 0);
}

// --- UIWordDisplayWnd ---

void UIWordDisplayWnd::OnDraw() {
  DrawBitmap(0, 0, ui_art::Bitmap(*this, kFolder + "전장적표시.bmp"), true);
}

void UIWordDisplayWnd::OnProcess() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  int sx = 0, sy = 0;
  float scale = 1.0f;
  // Without a screen point for the actor the picture stays where it was.
  if (!context->mode.ActorScreenPoint(actorId, &sx, &sy, &scale)) return;
  // An unchanged screen point needs no move, which saves work on each pass.
  if (sx == lastX_ && sy == lastY_) return;
  lastX_ = sx;
  lastY_ = sy;
  // The offsets are given for a 640 x 480 screen and grow with the real one: 1280 x 960 gives 10
  // and 200. At scale 0.5, the point (600, 500) then puts the picture at (595, 400). Multiplying
  // before dividing keeps the integer result from falling to 0.
  const int w = context->screen.Width() * 5 / 640, h = context->screen.Height() * 100 / 480;
  Move(ScreenPixel(float(sx) - float(w) * scale), ScreenPixel(float(sy) - float(h) * scale));
}

intptr_t UIWordDisplayWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                     intptr_t a4) {
  if (message == WindowMsg::SetupRecord) {
    actorId = static_cast<uint32_t>(a1);
    return 0;
  }
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}
