// The tag-text viewer and its scrolling base.
#include "ui/controls/UITagTextViewer.h"

#include <algorithm>
#include <cstdlib>

#include "script/ItemInstance.h"
#include "ui/manager/ItemDescription.h"
#include "ui/text/LineCutter.h"
#include "ui/controls/UITextButton.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

// A number field: its decimal value, 0 when it is none.
int32_t Number(const std::vector<std::string>& fields, size_t n) {
  // Callers may ask for fields the link does not have. Digits followed by other text still count,
  // so "12a" reads as 12.
  if (n >= fields.size()) return 0;
  return static_cast<int32_t>(std::strtol(fields[n].c_str(), nullptr, 10));
}

}  // namespace

namespace TagTextViewer {

UIScroll::~UIScroll() = default;

void UIScroll::OnCreate(int width, int height) {
  bar_ = NewChild<UIScrollBar>();
  // The bar takes the last 13 pixels of the width. Rebuild leaves out the same 13 when it works
  // out the text width, so the two numbers belong together.
  bar_->Create(width - 13, 0, 1, height);
  AddChild(bar_);
  bar_->SetShow(false);
  UpdateScroll();
}

void UIScroll::SetScrollBarArt(const std::string& thumb, const std::string& track, const std::string& up,
                               const std::string& down) {
  // The bar exists only after OnCreate, and art set before that is dropped, not remembered.
  if (!bar_) return;
  bar_->namedArt = 1;
  bar_->thumbArt = thumb;
  bar_->backgroundArt = track;
  bar_->firstArrowArt = up;
  bar_->secondArrowArt = down;
  bar_->Invalidate();
}

// Call this after any change to positions_, scrollPos_ or the height. With a height of 100 and
// content down to 250 the range is 150, so a scroll position of 170 becomes 150 and a child at
// content height 160 is moved to 10.
void UIScroll::UpdateScroll() {
  int32_t content = height_;
  for (const auto& [child, place] : positions_)
    content = std::max(content, static_cast<int32_t>(place.second + float(child->GetHeight())));
  if (bar_ && height_ < content) {
    bar_->SetShow(true);
    bar_->SetRange(content - height_, height_, content);
    // This is where an overflowing text's scroll position is held in range, which lets SendMsg add
    // its step unchecked.
    scrollPos_ = std::max(0, std::min(scrollPos_, content - height_));
    bar_->SetPos(scrollPos_);
    // Children are placed from their stored content positions, not from where they are now, so
    // repeated calls do not add up.
    for (const auto& [child, place] : positions_)
      child->Move(static_cast<int>(place.first), static_cast<int>(place.second) - scrollPos_);
  } else if (bar_) {
    bar_->SetShow(false);
  }
  Invalidate();
  if (parent_) parent_->Invalidate();
}

void UIScroll::OnWheel(int delta) {
  if (bar_ && !bar_->IsShown() && parent_) parent_->OnWheel(delta);
  SendMsg(this, delta < 0 ? WindowMsg::ScrollDown : WindowMsg::ScrollUp);
}

intptr_t UIScroll::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4) {
  int32_t step = 0;
  switch (message) {
    case WindowMsg::ScrollBy:
      step = static_cast<int32_t>(a1);
      break;
    case WindowMsg::ScrollUp:
      step = -10;
      break;
    case WindowMsg::ScrollDown:
      step = 10;
      break;
    // A line message scrolls like the matching scroll message but is also passed to the base
    // class, whose answer is returned in place of the distance.
    case WindowMsg::LineUp:
      SendMsg(this, WindowMsg::ScrollUp);
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    case WindowMsg::LineDown:
      SendMsg(this, WindowMsg::ScrollDown);
      return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
    default: return UIWindow::SendMsg(sender, message, a1, a2, a3, a4);
  }
  if (step == 0) return 0;
  const int32_t old = scrollPos_;
  scrollPos_ += step;
  UpdateScroll();
  // The answer is the distance really moved. At 145 of a range of 150, a step of 10 is cut to 5 by
  // UpdateScroll, and 5 is returned.
  return scrollPos_ - old;
}

}  // namespace TagTextViewer

void UITagTextViewer::OnDraw() {
  ClearDC(background);
  if (background == 0x00FF00FF && parent_) parent_->Invalidate();
}

intptr_t UITagTextViewer::SendMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                  intptr_t a4) {
  if (message == WindowMsg::AddText) {
    // A null text is ignored but still counts as handled.
    if (a1) AddLine(reinterpret_cast<const char*>(a1));
    return 0;
  }
  if (message == WindowMsg::LinkClicked) {
    // The message goes on to the base class even after the link has been carried out.
    if (auto* link = dynamic_cast<UITextButton*>(sender); link && !link->linkFields.empty())
      OnLinkClicked(static_cast<int>(a1), link->linkFields);
  }
  return UIScroll::SendMsg(sender, message, a1, a2, a3, a4);
}

// Only the laid-out pieces are removed. The bar is not in positions_ and stays, hidden by
// UpdateScroll because nothing overflows any more.
void UITagTextViewer::Clear() {
  for (auto& [child, place] : positions_) RemoveChild(child, true);
  positions_.clear();
  scrollPos_ = 0;
  UpdateScroll();
  lines.clear();
}

void UITagTextViewer::AddLine(const std::string& text) {
  lines.push_back(text);
  Rebuild();
}

// In a viewer 100 high with 80 of old text, new content of 150 gives min(50, 80) = 50, the end of
// the text. Content of 300 gives min(200, 80) = 80, the top of the new part.
void UITagTextViewer::AddLineInView(const std::string& text) {
  // The lines before keep their places: the new text starts below them.
  const int before = GetContentHeight();
  AddLine(text);
  const int end = GetContentHeight() - height_;
  if (end > 0) SendMsg(this, WindowMsg::ScrollBy, std::min(end, before) - scrollPos_);
}

// Lays out everything again from the joined text, so each added line costs a full pass. Afterwards
// lines holds one entry: "a" and "b" become "a\nb", and its size is not the number of texts added.
void UITagTextViewer::Rebuild() {
  std::string joined;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i) joined += '\n';
    joined += lines[i];
  }
  // The texts must be joined before this call, which empties lines and sets the scroll position
  // back to 0.
  Clear();
  lines.push_back(joined);
  // A width of 0 is replaced once and then kept, so a later resize does not change where lines
  // break.
  if (textWidth == 0) textWidth = width_ - leftMargin - 13;
  CCreateLineInfo cutter(this, joined.c_str(), textWidth, lineSpacing,
                         LineCutter::TextStyle{textColour, fontSize, fontFlags}, (outline & 0xFF) != 0, outlineColour,
                         hAlign);
  const int32_t total = cutter.GetTotalHeight();
  int32_t y0 = std::max(0, topMargin);
  // Alignment applies only when the text fits. With a height of 100, a total of 40 and a top
  // margin of 4, vAlign 5 starts the text at 56, 4 at 30 and 3 at the margin.
  if (topMargin + total < height_) {
    if (vAlign == 5) y0 = height_ - total - topMargin;
    if (vAlign == 4) y0 = static_cast<int32_t>(float(height_ - total) * 0.5f);
  }
  for (std::vector<UIWindow*>& line : cutter.GetLines())
    for (UIWindow* child : line) {
      child->Move(leftMargin + child->GetX(), child->GetY() + y0);
      AddChild(child);
      // Recorded after the move, so the stored position includes the margins and is free of any
      // scrolling.
      positions_[child] = {float(child->GetX()), float(child->GetY())};
    }
  UpdateScroll();
}

// One number serves both directions: 0 to 2 set the horizontal and 3 to 5 the vertical alignment,
// and others are ignored. Text already laid out keeps its place until the next Rebuild.
void UITagTextViewer::SetAlign(int kind) {
  if (kind >= 0 && kind <= 2) hAlign = static_cast<uint8_t>(kind);
  if (kind >= 3 && kind <= 5) vAlign = static_cast<uint8_t>(kind);
}

int UITagTextViewer::GetContentHeight() const {
  float best = 0.0f;
  for (const auto& [child, place] : positions_) best = std::max(best, place.second + float(child->GetHeight()));
  return static_cast<int>(best);
}

// Measures from the top of the lowest piece and allows one line of the font below it. At font size
// 12, a lowest top of 40 gives 57, and an empty viewer gives 20. The answer tells whether the
// height changed.
bool UITagTextViewer::FitHeight(int minimum) {
  int h = fontSize + 8;
  if (!positions_.empty()) {
    float top = 0.0f;
    for (const auto& [child, place] : positions_) top = std::max(top, place.second);
    h = std::max(h, static_cast<int>(top) + fontSize + 5);
  }
  const int wanted = std::max(minimum, h);
  if (wanted == height_) return false;
  Resize(width_, wanted);
  UpdateScroll();
  return true;
}

void UITagTextViewer::OnLinkClicked(int kind, const std::vector<std::string>& fields) {
  // The links act through the window manager's actions.
  UIWindowMgr* manager = Manager();
  // Without a manager the actions are null, which OpenTextLink and OpenNaviLink check before using
  // them.
  OpenTextLink(*this, manager ? manager->linkActions : nullptr, kind, fields);
}

void OpenTextLink(UIWindow& from, TagLinkActions* actions, int kind, const std::vector<std::string>& fields) {
  UIWindowMgr* manager = from.Manager();
  switch (kind) {
    case 432:
      // Only web addresses leave the program, through the desktop's browser.
      if (!fields.empty() && !fields[0].empty() && actions && actions->openWebPage) actions->openWebPage(fields[0]);
      break;
    case 459: {
      if (!manager || fields.empty()) break;
      ITEM_INSTANCE item;
      item.identified = 1;
      item.type = Number(fields, 1);
      item.itemIdText = fields[0];
      ShowItemDescription(*manager, &from, item);
      break;
    }
    case 512:
      if (!manager || fields.empty()) break;
      if (UIWindow* tipbox = manager->MakeWindow(WindowId::Tipbox); tipbox && actions && actions->showTip)
        actions->showTip(tipbox, Number(fields, 0));
      break;
    case 534:
      if (actions && actions->openLinkWindow) actions->openLinkWindow(6, Number(fields, 0));
      break;
    case 433: OpenNaviLink(actions, fields); break;
    default: break;
  }
}

// A link of up to three fields is a target with a position, and the other arguments are fixed.
// Longer links supply their own, with absent fields read as 0.
void OpenNaviLink(TagLinkActions* actions, const std::vector<std::string>& fields) {
  if (!actions || fields.empty()) return;
  const std::string& target = fields[0];
  const int x = Number(fields, 1), y = Number(fields, 2);
  if (fields.size() <= 3) {
    if (actions->startNavigation) actions->startNavigation(target, 2, 5, false, x, y, 1002);
    return;
  }
  const int kind = Number(fields, 3);
  int number = Number(fields, 4);
  // Tested before the digits are split, since a negative number is a marker here and not a set of
  // flags.
  if (number == -222) {
    if (actions->setSearchTarget) actions->setSearchTarget("$$DB " + target, kind, 0);
    return;
  }
  // The use flags are the three decimal digits of the number.
  int flags = 0;
  // For 110 this sets 1 and leaves 10, the tens digit adds 2 and the units digit nothing, which
  // makes 3.
  if (number >= 100) flags = 1, number -= 100;
  if (number / 10 % 10 >= 1) flags += 2;
  if (number % 10 >= 1) flags += 4;
  // Field 5 is inverted: 0 or a missing field turns the switch on.
  if (actions->startNavigation)
    actions->startNavigation(target, kind, flags, Number(fields, 5) == 0, x, y, Number(fields, 6));
}
