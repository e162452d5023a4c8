/*
 * Draws text as clickable buttons and reports mouse actions to the parent window, which decides
 * what a link or node does. In the text buttons the caption keeps the full text while shownText is
 * what is drawn, perhaps shortened, so fitting can always start again from the caption. The plain
 * link button sends its id and link value, the tree-style buttons send their node, and the
 * navigation button acts by itself. Setting a text and fitting the button to it are separate
 * steps, in that order.
 */
#include "ui/controls/UITextButton.h"

#include "ui/core/ControlArt.h"
#include "ui/text/TagMgr.h"
#include "ui/overlay/UIBalloons.h"
#include "ui/manager/UIWindowMgr.h"

using ui_art::kKeyColour;

// --- UITextButton ---

int UITextButton::Face() const { return FontKindFace(fontKind); }

// Measures the full caption, not the shortened text, with the font settings that OnDraw uses.
int UITextButton::TextWidth() const { return GetTextWidth(caption, 0, Face(), fontSize, bold != 0, false); }

void UITextButton::SetText(const std::string& text, uint32_t colour, int kind, int size, bool isBold,
                           bool isUnderlined) {
  caption = shownText = text;
  // The hover colour equals the normal one after this, so a different overColour has to be set
  // after each SetText.
  textColour = normalColour = overColour = colour;
  fontKind = kind;
  fontSize = size;
  bold = isBold ? 1 : 0;
  underline = isUnderlined ? 1 : 0;
  // A rough size from the byte count, without measuring: ten bytes at size 12 give 60 + 12 = 72,
  // and bold adds 4. FitText or FitToCaption replaces it with the measured width.
  const int w = int(int64_t(fontSize) * int64_t(text.size()) / 2) + (bold ? 4 : 0) + 12;
  const int h = fontSize + 2;
  Resize(w, h);
  OnCreate(w, h);
  OnPostCreate(w, h);
}

// The given height is used only when the text has to be shortened. A caption that fits takes its
// measured width and a height from the font size.
void UITextButton::FitText(int maxWidth, int height) {
  if (caption.empty()) return;
  shownText = caption;
  const int w = TextWidth() + 2;
  Resize(w, fontSize + 2);
  if (maxWidth < w) {
    const char* cut = GetEllipsisText(caption.c_str(), maxWidth, Face(), fontSize, bold != 0);
    shownText = cut ? cut : "";
    Resize(maxWidth, height);
  }
}

void UITextButton::FitToCaption() {
  if (caption.empty()) return;
  shownText = caption;
  Resize(TextWidth() + 2, fontSize + 2);
}

// Works from the present position as the corner of the area, so a second call shifts the button
// again. At x 10, a button 40 wide in an area of 100 moves to 10 + 30 = 40.
void UITextButton::CenterIn(int width, int height) {
  Move(int(x_ + (width - width_) * 0.5), int(y_ + (height - height_) * 0.5));
}

void UITextButton::OnDraw() {
  ClearDC(kKeyColour);
  if (parent_) parent_->Invalidate();
  if (bold)
    DrawTextOutlined(1, 1, shownText, 0, textColour, outlineColour, Face(), fontSize, true, false);
  else
    DrawText(1, 1, shownText, 0, Face(), fontSize, textColour, false, false);
  // Uses the current text colour, so the line changes colour together with the text under the
  // pointer.
  if (underline) FillRect(0, height_ - 1, width_, 1, textColour);
}

void UITextButton::OnMouseMove(int x, int y) {
  if (disabled) return;
  const int before = state_;
  if (Inside(x, y)) {
    textColour = overColour;
    UIWindowMgr* m = Manager();
    // State 2 means the pointer is inside while this button holds the capture, and 1 means it is
    // merely inside.
    state_ = m && m->GetCapture() == this ? 2 : 1;
  } else {
    textColour = normalColour;
    state_ = 0;
  }
  if (state_ != before) Invalidate();
}

void UITextButton::Release(WindowMsg message, int x, int y) { ReleaseToParent(message, x, y, linkValue); }

void UITextButton::OnLBtnUp(int x, int y) { Release(WindowMsg::LinkClicked, x, y); }

void UITextButton::OnRBtnDown(int, int) {
  if (disabled) return;
  if (parent_) parent_->SendMsg(this, WindowMsg::LinkRightClicked, id_, linkValue);
  Invalidate();
}

void UITextButton::OnRBtnUp(int x, int y) { Release(WindowMsg::LinkRightClicked, x, y); }

void UITextButton::OnMouseHover(int x, int y) {
  // The parent expects its own coordinates, so the button's position is added.
  if (parent_) parent_->OnMouseHover(x + x_, y + y_);
  UIButton::OnMouseHover(x, y);
}

void UITextButton::OnWheel(int delta) {
  // Passed on so that the window holding the link still scrolls while the pointer is over the
  // link.
  if (parent_) parent_->OnWheel(delta);
}

// --- UINaviLinkButton ---

void UINaviLinkButton::OnLBtnDown(int, int) { OpenLink(); }

// The text ends in two base-62 digits for x and two for y, right before the closing tag. For the
// name geffen followed by 1a2b, x is decoded from 1a, y from 2b, and the name is what stands
// before them. An empty name opens nothing.
void UINaviLinkButton::OpenLink() {
  const size_t close = linkText.find("</NAVIL>");
  // The four coordinate digits stand before the closing tag; a shorter text has none.
  if (close == std::string::npos || close < 4) return;
  const std::string_view text(linkText);
  const int32_t x = CTagMgr::DecodeBase62(text.substr(close - 4, 2));
  const int32_t y = CTagMgr::DecodeBase62(text.substr(close - 2, 2));
  std::string name = linkText.substr(0, close - 4);
  if (name.find("<NAVIL>") != std::string::npos) name.erase(0, 7);
  if (name.empty()) return;
  if (const ui::WindowContext* context = Context()) context->mode.SetNaviMapTarget(name, x, y);
}

// --- UITVTextButton ---

int UITVTextButton::Face() const { return FontKindFace(fontKind); }

void UITVTextButton::Tell(WindowMsg message, intptr_t a2, intptr_t a3) {
  if (parent_) parent_->SendMsg(this, message, node, a2, a3);
}

// The size stays as it was, so a fitting call is needed when the new text has another length.
void UITVTextButton::SetText(const std::string& text) {
  caption = shownText = text;
  Invalidate();
}

void UITVTextButton::FitToCaption() {
  if (caption.empty()) return;
  shownText = caption;
  // A frame takes one pixel on each side. OnDraw moves the text in by one to match.
  const int extra = framed ? 2 : 0;
  Resize(GetTextWidth(caption, 0, Face(), fontSize, bold != 0, false) + 2 + extra, fontSize + 2 + extra);
}

// Narrowing shortens the text, while widening takes the measured caption width and not the width
// asked for. Going from 100 to 60 without a frame cuts the text to 58, and 62 - 2 leaves a button
// 60 wide.
void UITVTextButton::FitToWidth(int width, int height) {
  if (width == width_ || caption.empty()) return;
  shownText = caption;
  int w = 0;
  if (width < width_) {
    const char* cut = GetEllipsisText(caption.c_str(), width - 2, Face(), fontSize, bold != 0);
    shownText = cut ? cut : "";
    w = width + 2;
  } else {
    w = GetTextWidth(caption, 0, Face(), fontSize, bold != 0, false) + 4;
  }
  if (!framed) w -= 2;
  Resize(w, height);
}

void UITVTextButton::OnDraw() {
  ClearDC(kKeyColour);
  if (parent_) parent_->Invalidate();
  // Frame and fill both depend on background. The fill stays one pixel inside a frame so as not to
  // paint over it.
  if (background) {
    if (framed) DrawRoundBox(0, 0, width_, height_, frameColour);
    if (fill) {
      if (framed)
        FillRect(1, 1, width_ - 2, height_ - 2, fillColour);
      else
        FillRect(0, 1, width_, height_ - 2, fillColour);
    }
  }
  const int x = framed ? 2 : 1;
  const uint32_t colour = highlight ? highlightColour : textColour;
  if (bold)
    DrawTextOutlined(x, 2, shownText, 0, colour, outlineColour, Face(), fontSize, true, false);
  else
    DrawText(x, 2, shownText, 0, Face(), fontSize, colour, false, false);
}

void UITVTextButton::OnLBtnDown(int, int) {
  if (disabled) return;
  state_ = 2;
  Invalidate();
  // Set before the parent is told, and kept until the release, where it separates a click from a
  // drop.
  pressedHere = 1;
  Tell(WindowMsg::NodeChosen);
}

void UITVTextButton::OnLBtnUp(int x, int y) {
  if (disabled) return;
  // A release without a press on this button means that something was dragged here from elsewhere,
  // so it is reported as a drop.
  if (pressedHere)
    Tell(WindowMsg::LinkClicked, x, y);
  else
    Tell(WindowMsg::NodeDropped);
  pressedHere = 0;
  Invalidate();
}

void UITVTextButton::OnLBtnDblClk(int x, int y) {
  if (disabled) return;
  state_ = 1;
  Tell(WindowMsg::NodeSelected, x, y);
  Invalidate();
}

void UITVTextButton::OnMouseMove(int x, int y) {
  if (disabled) return;
  if (Inside(x, y)) {
    if (state_ != 1) {
      state_ = 1;
      // Not announced while a press that began here is still held, so moving back in during a drag
      // does not count as a new visit.
      if (!pressedHere) Tell(WindowMsg::NodeCursor);
    }
  } else if (state_ != 0) {
    state_ = 0;
    Invalidate();
    // Leaving removes the highlight and background, so whoever shows them must set them again on
    // the next visit.
    background = 0;
    highlight = 0;
  }
}

void UITVTextButton::OnRBtnDown(int x, int y) {
  if (disabled) return;
  Tell(WindowMsg::LinkRightClicked, x, y);
  Invalidate();
}

void UITVTextButton::OnRBtnUp(int x, int y) {
  if (disabled) return;
  Tell(WindowMsg::LinkRightClicked, x, y);
  Invalidate();
}

void UITVTextButton::OnSetCursor(int, int) { ui_art::SetCursor(*this, 0); }

// --- UITVBitmapButton ---

void UITVBitmapButton::Release(WindowMsg message, int x, int y) {
  UIWindowMgr* m = Manager();
  // A release counts only when this button holds the capture, so one that began elsewhere is
  // ignored.
  if (disabled || !m || m->GetCapture() != this) return;
  if (Inside(x, y)) {
    state_ = 1;
    if (parent_) parent_->SendMsg(this, message, node);
  } else {
    state_ = 0;
  }
  Invalidate();
  // The parent's handler may have moved the capture, so it is given up only if still held here.
  if (m->GetCapture() == this) m->ReleaseCapture();
}

void UITVBitmapButton::OnLBtnUp(int x, int y) { Release(WindowMsg::IconClicked, x, y); }

void UITVBitmapButton::OnRBtnDown(int, int) {
  if (disabled) return;
  if (parent_) parent_->SendMsg(this, WindowMsg::RadioChosen, node);
  Invalidate();
}

void UITVBitmapButton::OnRBtnUp(int x, int y) { Release(WindowMsg::IconRightClicked, x, y); }
