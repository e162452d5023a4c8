/*
 * Shows three check boxes that read their state from the options when the window is created and
 * write it back as soon as one is clicked. The boxes share one command id, so HandleMsg finds the
 * option by comparing the sender with boxes_. A layout record, once received, supplies the
 * position and takes the rectangle back in StoreLayout.
 */
#include <algorithm>

#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowLayouts.h"
#include "ui/manager/WindowParts.h"
#include "ui/messenger/UIMessengerGroupWnd.h"

namespace {

// The boxes top to bottom: their text and their place.
struct OptionBox {
  int message, y;
};
constexpr OptionBox kBoxes[3] = {{361, 21}, {359, 37}, {362, 53}};

}  // namespace

void UIFriendOptionWnd::OnCreate(int width, int height) {
  (void)height;
  for (size_t i = 0; i < boxes_.size(); ++i) {
    const char* text = MsgText(kBoxes[i].message);
    // The clickable width is the text plus 12, but at most the window's width less 15: in a 213
    // wide window a 100 pixel text gives 112, and a 250 pixel text is held to 198.
    const int boxWidth = std::min(GetTextWidth(text, 0, 0, 12, false, false) + 12, width - 15);
    boxes_[i] = MakeCheckBox(kCheck, boxWidth, 12, text, 6, kBoxes[i].y, options_.Get(int(i)) != 0, nullptr);
  }
  MakeCloseButton("Alt+I", width);
}

void UIFriendOptionWnd::OnDraw() {
  const int top = DrawTitleBar(false, MsgText(355));
  DrawBodyBack(top);
  const int bar = height_ - DrawButtonBar(0);
  FillRect(0, bar, width_, 1, 0xC0C0C0);
}

// The record keeps the window's place and size; its rule accepts only
// 280 x 120, so the 213 x 90 window opens at the record's default each time.
void UIFriendOptionWnd::StoreLayout() {
  if (layout_) layout_->SetRect(x_, y_, width_, height_);
}

intptr_t UIFriendOptionWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                      intptr_t a4) {
  switch (message) {
    case WindowMsg::Command:
      if (a1 == kClose) {
        if (UIWindowMgr* manager = Manager()) manager->DeleteWindow(kWindowId);
      } else if (a1 == kCheck) {
        // The box's place in the array is also its option number, so kBoxes and the options must
        // keep the same order.
        for (size_t i = 0; i < boxes_.size(); ++i)
          if (sender && sender == boxes_[i]) options_.Set(int(i), a2 ? 1 : 0);
      }
      return 0;
    case WindowMsg::Layout:
      layout_ = reinterpret_cast<LayoutRecord*>(a1);
      if (layout_) {
        // Validated before the position is read, so that the move uses values that passed the
        // record's rules.
        layout_->Validate();
        Move(layout_->Get("X"), layout_->Get("Y"));
      }
      return 0;
    default:
      return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
  }
}

// Both pointers are dereferenced when a window is made, so by then they must be set, and they must
// outlive the windows.
void RegisterMessengerWindows(WindowRegistry& registry, ui::MessengerFacts* facts, UIFriendOptionWnd::Options* options) {
  registry.RegisterClass("UIMessengerGroupWnd", [facts](int) -> UIWindow* { return new UIMessengerGroupWnd(*facts); });
  registry.RegisterClass("UIFriendOptionWnd", [options](int) -> UIWindow* { return new UIFriendOptionWnd(*options); });
}
