/*
 * Builds the parts that the small message-style boxes share: the text view, the way texts reach it
 * as AddText messages, three-picture buttons and the background picture. The view is measured from
 * the window's current size, so the window must have its size before MakeTextView runs.
 */
#include "ui/trade/BoxTextView.h"

#include "ui/controls/UIButton.h"
#include "ui/controls/UITextViewer.h"
#include "ui/core/ControlArt.h"
#include "ui/core/UIFrameWnd.h"

namespace ui::box {

UITextViewer* MakeTextView(UIFrameWnd& window) {
  auto* view = window.NewChild<UITextViewer>();
  view->CreateList(10, 22, window.GetWidth() - 20, window.GetHeight() - 55, 0);
  // The OR forces the top byte to FF, whatever the chip's own top byte holds.
  view->background = ui_art::ColorChip(window, 2, 2) | 0xFF000000u;
  window.AddChild(view);
  return view;
}

void AddText(UITextViewer* view, const std::string& text, int rowBytes) {
  if (view) view->SendMsg(nullptr, WindowMsg::AddText, reinterpret_cast<intptr_t>(text.c_str()), rowBytes);
}

void SetText(UITextViewer* view, const std::string& text, int rowBytes) {
  if (!view) return;
  view->ClearItems();
  AddText(view, text, rowBytes);
}

UIBitmapButton* MakeButton(UIFrameWnd& window, int id, const std::string& stem, int x, int y) {
  const std::string base = std::string(ui_art::kUiFolder) + stem;
  auto* button = window.NewChild<UIBitmapButton>();
  button->SetBitmapName(base + ".bmp", 0);
  button->SetBitmapName(base + "_a.bmp", 1);
  button->SetBitmapName(base + "_b.bmp", 2);
  // The bitmap sizes are read here, so the pictures must be named first.
  button->Create(button->bitmapWidth, button->bitmapHeight);
  button->Move(x, y);
  button->SetId(id);
  window.AddChild(button);
  return button;
}

void DrawBoxPicture(UIWindow& window) {
  window.DrawBitmap(0, 0, ui_art::Bitmap(window, std::string(ui_art::kUiFolder) + "win_msgbox.bmp"), true);
}

}  // namespace ui::box
