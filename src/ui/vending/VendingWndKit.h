#pragma once
// Small pieces the shop windows share: the caption label, chat lines, the end
// of a drag, a window's refresh, money drawn in its colour, text widths.
#include <cstdint>
#include <string>

#include "ui/core/UIFrameWnd.h"

class UIStaticText;

namespace ui::vending_kit {

UIStaticText* Caption(UIFrameWnd& frame, int width, const char* text);
// The chat window comes up and takes the line.
void ChatLine(UIWindow& window, const std::string& text, uint32_t colour);
// Mode message 18: the held object is let go.
void EndDrag(UIWindow& window);
// Message 23 to the window of the id when it is open.
void RefreshWindow(UIWindow& window, int id);
// An amount with thousands commas in its money colour (doubled with the outline when it has one).
void DrawMoney(UIWindow& window, int x, int y, int64_t amount);
int TextWidth(const UIWindow& window, const std::string& text, int size);
// The balloon over a grid cell with an item's text in its name colour.
void CellBalloon(UIWindow& window, int x, int y, const std::string& text, int32_t colour);

}  // namespace ui::vending_kit
