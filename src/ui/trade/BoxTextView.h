#pragma once
// The look the small boxes share (the waiting box, the buy/sell choice, the
// request boxes): the message-box picture under a text view at (10, 22) of
// the window's width - 20 by height - 55, on the skin's colour-chip cell
// (2, 2), whose texts wrap at 38 bytes.
#include <string>

class UIBitmapButton;
class UIFrameWnd;
class UITextViewer;
class UIWindow;

namespace ui::box {

constexpr int kWrapBytes = 38;
// The wrap code that adds each row unchanged after wrapping at 38 bytes.
constexpr int kWrapKeepRows = 138;

UITextViewer* MakeTextView(UIFrameWnd& window);
// Adds a text (wrapped at rowBytes) to the view; a null view takes nothing.
void AddText(UITextViewer* view, const std::string& text, int rowBytes = kWrapBytes);
// Empties the view and gives it one text.
void SetText(UITextViewer* view, const std::string& text, int rowBytes = kWrapBytes);
// A button of the boxes' art: stem, stem "_a" (over), stem "_b" (pressed),
// sized to its picture.
UIBitmapButton* MakeButton(UIFrameWnd& window, int id, const std::string& stem, int x, int y);
// Draws the message-box picture at (0, 0).
void DrawBoxPicture(UIWindow& window);

}  // namespace ui::box
