#pragma once
// The item tips of the Rezave boxes' slots and rows: a stack's name as a
// balloon at a point of a window, and its description in the item window.
#include <cstdint>
#include <string>

#include "script/ItemInstance.h"
#include "ui/core/UIWindow.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/ItemDescription.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace refine_tips {

// The item description window (12) shows a copy of the item.
inline void ShowDescription(UIWindow& from, const ITEM_INSTANCE& item) {
  ShowItemDescription(from, item);
}

// A white balloon at a point of the window (nothing for an empty text).
inline void ShowBalloon(const UIWindow& from, const std::string& text, int x, int y) {
  const ui::WindowContext* context = from.Context();
  if (!context || text.empty()) return;
  int ax = 0, ay = 0;
  from.GetAbsolutePos(&ax, &ay);
  context->mode.ShowBalloonText(text, ax + x, ay + y, -1, false, false);
}

}  // namespace refine_tips
