/*
 * Stateless helpers that build small labelled controls, draw money and balloon text, pass messages
 * on, and pack or unpack replay states. Those that need the window manager or the game mode take
 * it from the window passed in, and do nothing (TradeOpen answers false) when the window has none.
 * ReplayState writes a tagged byte block, PlayReplayState hands the fields of such a block to a
 * callback, and ReplayWord turns one field back into a number.
 */
#include "ui/vending/VendingWndKit.h"

#include <algorithm>

#include "platform/ByteWriter.h"
#include "shell/GameModeMsg.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIStatics.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"
#include "ui/npc/UINpcTalkWnds.h"
#include "ui/vending/VendingRules.h"

namespace ui::vending_kit {

UIStaticText* Caption(UIFrameWnd& frame, int width, const char* text) {
  auto* label = frame.NewChild<UIStaticText>();
  label->Create(width, 15);
  label->SetText(text ? text : "", false);
  label->Move(16, 2);
  frame.AddChild(label);
  return label;
}

UIBasicButton* CaptionButton(UIWindow& parent, int id, int width, const char* caption, const char* tip) {
  auto* button = parent.NewChild<UIBasicButton>();
  button->Create(width, 20);
  button->SetText(width, caption ? caption : "");
  button->SetId(id);
  if (tip) button->SetToolTip(tip);
  parent.AddChild(button);
  return button;
}

void ChatLine(UIWindow& window, const std::string& text, uint32_t colour) {
  if (UIWindowMgr* m = window.Manager()) {
    m->SendMsg(WindowMgrMsg::RaiseChat);
    m->ChatLine(text.c_str(), colour);
  }
}

void EndDrag(UIWindow& window) {
  if (const ui::WindowContext* context = window.Context()) context->mode.SendModeMsg(GameModeMsg::ClearHeldObject);
}

bool TradeOpen(const UIWindow& window) {
  UIWindowMgr* m = window.Manager();
  return m && m->GetWindow(WindowId::Exchange);
}

void RefreshWindow(UIWindow& window, int id) {
  if (UIWindowMgr* m = window.Manager())
    if (UIWindow* target = m->GetWindow(id)) target->SendMsg(&window, WindowMsg::Rebuild);
}

void DrawMoney(UIWindow& window, int x, int y, int64_t amount) {
  const std::string text = ui::vending::Comma(amount);
  const MoneyColors colours = UIWindow::GetMoneyColor(amount);
  // A negative outline means the colour has none. The sign is tested before the cast, since as an
  // unsigned value it would become a huge colour.
  if (colours.outline >= 0)
    window.DrawTextDoubled(x, y, text, colours.text, static_cast<uint32_t>(colours.outline), -1, 0, 12);
  else
    window.DrawText(x, y, text, -1, 0, 12, colours.text, false, false);
}

int TextWidth(const UIWindow& window, const std::string& text, int size) {
  return window.GetTextWidth(text, -1, 0, size, false, false);
}

void CellBalloon(UIWindow& window, int x, int y, const std::string& text, int32_t colour) {
  const ui::WindowContext* context = window.Context();
  if (!context) return;
  int ax = 0, ay = 0;
  window.GetAbsolutePos(&ax, &ay);
  // Integer division snaps the pointer to its 32-pixel cell, so the balloon stays put while the
  // mouse moves within one: x 100 gives column 1 and ax + 72, y 60 gives row 1 and ay + 33.
  context->mode.ShowBalloonText(text, ax + 40 + 32 * ((x - 40) / 32), ay + 1 + 32 * ((y - 17) / 32), colour, false,
                                false);
}

std::vector<uint8_t> ReplayState(uint16_t begin, uint16_t end,
                                 std::initializer_list<std::pair<uint16_t, uint32_t>> values) {
  std::vector<uint8_t> out;
  platform::ByteWriter w(out);
  w.U16(begin);
  // The begin and end tags carry a length of 0, so they take 6 bytes each and a value takes 10:
  // one value makes a 22-byte state.
  w.U32(0);
  for (const auto& [tag, value] : values) {
    w.U16(tag);
    w.U32(4);
    w.U32(value);
  }
  w.U16(end);
  w.U32(0);
  return out;
}

void PlayReplayState(intptr_t bytes, intptr_t length, std::initializer_list<uint16_t> begins,
                     const std::function<bool(uint16_t, const uint8_t*, size_t)>& take) {
  const auto* data = reinterpret_cast<const uint8_t*>(bytes);
  // Six bytes is one bare field header: a 16-bit tag and a 32-bit length.
  if (!data || length < 6) return;
  const uint16_t first = uint16_t(data[0] | data[1] << 8);
  if (std::find(begins.begin(), begins.end(), first) == begins.end()) return;
  // The callback's return does not end the walk, so this flag keeps take from being called again
  // after its first false.
  bool going = true;
  // No end tag: the walk runs until take stops it or the fields run out.
  WalkReplayBlocks(data, size_t(length), first, 0, [&](uint16_t tag, const uint8_t* field, size_t size) {
    if (going) going = take(tag, field, size);
  });
}

uint32_t ReplayWord(const uint8_t* data, size_t size) {
  if (!data || size < 4) return 0;
  return uint32_t(data[0]) | uint32_t(data[1]) << 8 | uint32_t(data[2]) << 16 | uint32_t(data[3]) << 24;
}

}  // namespace ui::vending_kit
