/*
 * Shows a message-table text, wrapped and scrollable, in a framed window. SetupRecord brings the
 * text's number to the frame, which hands the text to the scroll box, and that builds a fresh text
 * control sized to the wrapped lines. Mouse presses on the text or the box are passed up from
 * parent to parent, while the wheel goes up from the text and is used by the scroll box.
 */
#include "ui/notice/UINoteWnd.h"

#include <algorithm>
#include <vector>

#include "ui/controls/UIButton.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

// Used both for the frame's inner area and for the scroll box's background, so the box shows no
// edge against the frame.
constexpr uint32_t kPaper = 0xF7F7F7;  // RGB (247, 247, 247)
constexpr uint32_t kRim = 0xC8C8C8;    // RGB (200, 200, 200)

}  // namespace

// ---- the wrapped text ----

void UIStaticTextLF::SetText(const std::string& text) {
  text_ = text;
  std::vector<std::string> lines;
  // Wraps to the current width, so the control must have been created at its final width before
  // this call.
  SplitTextByWidth(text_, lines, width_, face, size, false);
  // An empty text still counts as one line, which keeps the height above zero. Three lines of size
  // 12 with a gap of 2 give 3 * 12 + 2 * 2 = 40.
  const int count = std::max<int>(1, int(lines.size()));
  Resize(width_, count * size + (count - 1) * lineGap);
  Invalidate();
}

void UIStaticTextLF::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  // Wraps again with the values SetText measured by; after a change of size or lineGap, SetText
  // must run again or the height no longer fits the lines.
  DrawWrappedText(0, 0, text_, width_, lineGap, 0, face, size, colour, false);
}

void UIStaticTextLF::OnLBtnDown(int x, int y) {
  if (UIWindow* parent = GetParent()) parent->OnLBtnDown(x, y);
}

void UIStaticTextLF::OnLBtnUp(int x, int y) {
  if (UIWindow* parent = GetParent()) parent->OnLBtnUp(x, y);
}

void UIStaticTextLF::OnWheel(int delta) {
  if (UIWindow* parent = GetParent()) parent->OnWheel(delta);
}

// ---- the scroll box ----

void UINoteScroll::OnDraw() { ClearDC(kPaper); }

void UINoteScroll::OnLBtnDown(int x, int y) {
  if (UIWindow* parent = GetParent()) parent->OnLBtnDown(x + 23, y + 27);
}

void UINoteScroll::OnLBtnUp(int x, int y) {
  if (UIWindow* parent = GetParent()) parent->OnLBtnUp(x + 23, y + 27);
}

void UINoteScroll::OnWheel(int delta) {
  // A step of 12 is one line at the default text size with no gap; a negative delta moves by +12,
  // a positive one by -12.
  if (VerticalNeeded()) SendMsg(this, WindowMsg::ScrollBy, delta < 0 ? 12 : -12);
}

void UINoteScroll::SetNoteText(const std::string& text) {
  // The old control is taken out before text_ is overwritten, as this pointer is how the box finds
  // it. On the first call there is none.
  if (text_) RemoveContent(text_, true);
  text_ = new UIStaticTextLF();
  // The scroll bar's width is left free beside the text. The height of 12 is provisional, as
  // SetText sets the real one before the control becomes the contents.
  text_->Create(width_ - kBarSize, 12);
  text_->Move(0, 0);
  text_->SetText(text);
  SetContents(text_);
  if (UIScrollBar* bar = HorizontalBar()) bar->SetShow(false);
  if (UIScrollBar* bar = VerticalBar()) bar->SetShow(false);
  Invalidate();
}

// ---- the frame ----

void UINoteWnd::OnCreate(int width, int height) {
  auto* close = NewChild<UIBasicButton>();
  close->SetText(60, MsgText(3045));
  close->Move(width - 68, height - 26);
  close->SetId(kClose);
  AddChild(close);
  // In a 300 by 200 window the box is 265 by 141 and ends at y 157, above the close button at y
  // 174.
  scroll_ = new UINoteScroll(width - 35, height - 59);
  scroll_->Move(16, 16);
  AddChild(scroll_);
}

void UINoteWnd::OnDraw() {
  ClearDC(ui_art::kKeyColour);
  FillRoundBox(0, 0, width_, height_, 0xFFFFFF);
  DrawRoundBox(2, 2, width_ - 4, height_ - 4, kRim);
  FillRect(8, 8, width_ - 16, height_ - 38, kPaper);
}

intptr_t UINoteWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  if (message == WindowMsg::Command && a1 == kClose) {
    if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
  } else if (message == WindowMsg::SetupRecord && scroll_) {
    scroll_->SetNoteText(MsgText(int(a1)));
    Invalidate();
  }
  return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
}

void RegisterNoteWindow(WindowRegistry& registry) {
  registry.RegisterClass("UINoteWnd", [](int) -> UIWindow* { return new UINoteWnd(); });
}
