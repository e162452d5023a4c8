#pragma once
// Small pieces the shop windows share: the caption label, chat lines, the end
// of a drag, a window's refresh, money drawn in its colour, text widths.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "ui/core/UIFrameWnd.h"

class UIBasicButton;
class UIStaticText;

namespace ui::vending_kit {

UIStaticText* Caption(UIFrameWnd& frame, int width, const char* text);
// A plain button of the width with a caption (and a tool tip when given), added as a child.
UIBasicButton* CaptionButton(UIWindow& parent, int id, int width, const char* caption, const char* tip = nullptr);
// The chat window comes up and takes the line.
void ChatLine(UIWindow& window, const std::string& text, uint32_t colour);
// Mode message 18: the held object is let go.
void EndDrag(UIWindow& window);
// Whether the trade window with another player is open (drops on the shop
// windows then only end the drag).
bool TradeOpen(const UIWindow& window);
// Message 23 to the window of the id when it is open.
void RefreshWindow(UIWindow& window, int id);
// An amount with thousands commas in its money colour (doubled with the outline when it has one).
void DrawMoney(UIWindow& window, int x, int y, int64_t amount);
int TextWidth(const UIWindow& window, const std::string& text, int size);
// The balloon over a grid cell with an item's text in its name colour.
void CellBalloon(UIWindow& window, int x, int y, const std::string& text, int32_t colour);

// A window's replay state: the begin tag, a 4-byte field per (tag, value),
// the end tag; each field is its tag, a 32-bit length and its bytes.
std::vector<uint8_t> ReplayState(uint16_t begin, uint16_t end,
                                 std::initializer_list<std::pair<uint16_t, uint32_t>> values = {});
// A replayed state (message 123: bytes, length) that starts with one of the
// begin tags: its whole fields go to take, in order, until take answers false.
void PlayReplayState(intptr_t bytes, intptr_t length, std::initializer_list<uint16_t> begins,
                     const std::function<bool(uint16_t tag, const uint8_t* data, size_t size)>& take);
// The first four bytes of a field as a little-endian value (0 past a shorter field).
uint32_t ReplayWord(const uint8_t* data, size_t size);

}  // namespace ui::vending_kit
