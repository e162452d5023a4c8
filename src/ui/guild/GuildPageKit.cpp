/*
 * Gives list pages their shared parts, which work on the frame passed in. GuildRowScroll moves its
 * first row by message and leaves the clamping to Update. GuildOkButton runs on the caller's
 * clock: Pressed starts the pause and Process, which has to be called repeatedly, ends it. The
 * label and drop-down helpers keep no state of their own.
 */
#include "ui/guild/GuildPageKit.h"

#include <algorithm>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIComboBox.h"
#include "ui/controls/UIScrollBar.h"
#include "ui/controls/UIStatics.h"
#include "ui/core/ControlArt.h"
#include "ui/guild/UIGuildWnd.h"
#include "ui/manager/UIWindowMgr.h"

namespace ui::guild {

namespace {
// Coordinate that parks a control outside the frame instead of hiding it.
constexpr int kOff = -200;
}

void GuildRowScroll::Make(UIGuildWnd& frame, int x, int y, int length, int rows) {
  visibleRows = rows;
  bar = frame.NewChild<UIScrollBar>();
  bar->Create(x, y, 1, length);
  frame.AddChild(bar);
}

void GuildRowScroll::Update(int count) {
  if (!bar) return;
  const int range = std::max(count - visibleRows, 0);
  scrollable = range > 0;
  if (scrollable) {
    bar->SetRange(range, visibleRows, count);
    firstRow = std::clamp(firstRow, 0, count - visibleRows);
    bar->SetPos(firstRow);
  } else {
    firstRow = 0;
    bar->SetRange(0, visibleRows, count);
  }
  bar->Invalidate();
}

std::optional<intptr_t> GuildRowScroll::OnMessage(UIGuildWnd& frame, WindowMsg message, intptr_t a1, int count) {
  const int old = firstRow;
  switch (message) {
    case WindowMsg::ScrollBy:
      firstRow += static_cast<int>(a1);
      break;
    case WindowMsg::ScrollUp:
      firstRow -= visibleRows - 1;
      break;
    case WindowMsg::ScrollDown:
      firstRow += visibleRows - 1;
      break;
    default: return std::nullopt;
  }
  // Clamps before the comparison, so the answer is the real move; 0 still means the message was
  // handled, unlike nullopt.
  Update(count);
  if (firstRow != old) frame.Invalidate();
  return firstRow - old;
}

void GuildRowScroll::OnWheel(UIGuildWnd& frame, int delta) {
  if (!scrollable) return;
  const int rows = std::min(visibleRows - 1, 3);
  // Goes through the frame's message handling rather than changing firstRow here, where the row
  // count is not known.
  frame.SendMsg(&frame, WindowMsg::ScrollBy, delta < 0 ? rows : -rows);
}

void GuildOkButton::Make(UIGuildWnd& frame) {
  button_ = AddLookButton(frame, kId,
                             {ui_art::Ui("btn_ok.bmp"), ui_art::Ui("btn_ok_a.bmp"), ui_art::Ui("btn_ok_b.bmp"),
                              ui_art::Ui("btn_ok_dis.bmp")});
  frame.firstDefaultId = kId;
}

void GuildOkButton::Place(UIGuildWnd& frame, bool show) {
  if (!button_) return;
  if (show) button_->Move(frame.GetWidth() - 61, frame.GetHeight() - 23);
  else button_->Move(kOff, kOff);
}

void GuildOkButton::Pressed(uint32_t now) {
  // 0 marks no pause, so a press at tick 0 is stored as 1.
  pressTime_ = now == 0 ? 1 : now;
  if (button_) {
    button_->disabled = 1;
    button_->Invalidate();
  }
}

void GuildOkButton::Process(uint32_t now) {
  // The unsigned difference stays right when the clock wraps: pressed at 0xFFFFFF00, a now of
  // 0x100 gives 512, past the pause. At exactly 400 the button is still disabled.
  if (pressTime_ == 0 || now - pressTime_ <= kPauseMs) return;
  pressTime_ = 0;
  if (button_) {
    button_->disabled = 0;
    button_->Invalidate();
  }
}

UIStaticText* AddRowLabel(UIGuildWnd& frame, int width) {
  auto* label = frame.NewChild<UIStaticText>();
  label->Create(width, 15);
  label->Move(kOff, kOff);
  frame.AddChild(label);
  return label;
}

void ShowRowLabel(UIStaticText* label, const std::string& text, int x, int y) {
  if (!label) return;
  if (label->FullText() != text) label->SetFitTextWide(text);
  label->Move(x, y);
}

UIWindow* OpenDropDown(UIGuildWnd& frame, const std::vector<std::string>& texts, int width, int height, int x, int y) {
  UIWindowMgr* m = frame.Manager();
  if (!m) return nullptr;
  if (m->GetWindow(UIComboBoxWnd::kWindowId)) m->DeleteWindow(UIComboBoxWnd::kWindowId);
  auto* list = dynamic_cast<UIComboBoxWnd*>(m->MakeWindow(UIComboBoxWnd::kWindowId));
  if (!list) return nullptr;
  for (const std::string& text : texts)
    list->SendMsg(&frame, WindowMsg::AddRow, reinterpret_cast<intptr_t>(text.c_str()));
  list->SendMsg(&frame, WindowMsg::SelectRow, 0);
  list->Resize(width, height);
  list->SetOwner(&frame);
  // The list is placed on the screen, not in the frame: a frame at (100, 50) and a point (20, 30)
  // give (121, 81).
  list->Move(frame.GetX() + x + 1, frame.GetY() + y + 1);
  return list;
}

}  // namespace ui::guild
