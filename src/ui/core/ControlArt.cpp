/*
 * Finds art, tool tips, the cursor and colour chip pixels for controls through the window's
 * context. Without a context the bitmap lookup gives null and the tip and cursor calls do nothing,
 * so callers need not test for one first.
 */
#include "ui/core/ControlArt.h"

#include "resource/BitmapRes.h"
#include "shell/ClientInfo.h"
#include "ui/core/UIWindow.h"

namespace ui_art {

std::string Ui(const std::string& name) { return std::string(kUiFolder) + name; }
std::string Basic(const std::string& name) { return Ui("basic_interface\\" + name); }

// Initialised from a literal before any code runs, so string constants built at start-up in other
// files, such as kBasic, can already read it.
const char* const kUiFolder = "유저인터페이스\\";

const CBitmapRes* Bitmap(const UIWindow& window, const std::string& name, bool uiPath) {
  const ui::WindowContext* context = window.Context();
  if (!context || name.empty()) return nullptr;
  return uiPath ? context->resources.GetUIBitmap(name) : context->resources.GetBitmap(name);
}

const CBitmapRes* OwnerBitmap(const UIWindow& window, const std::string& name) {
  return Bitmap(window, name, window.LanguageType() != 0);
}

void ShowTip(const UIWindow& window, const std::string& text, int dx, int dy) {
  const ui::WindowContext* context = window.Context();
  if (!context || text.empty()) return;
  int x = 0, y = 0;
  window.GetAbsolutePos(&x, &y);
  context->mode.ShowBalloonText(text, x + dx, y + dy, -1, false, true);
}

void SetCursor(const UIWindow& window, int action) {
  if (const ui::WindowContext* context = window.Context()) context->mode.SetCursorAction(action);
}

uint32_t ColorChipOf(const CBitmapRes* chip, int x, int y) {
  const uint32_t pixel = chip ? chip->GetPixel(x, y) : CBitmapRes::kOutsidePixel;
  // Swaps the channels and drops the alpha byte: a pixel of 0xFF112233 splits into 0x11, 0x22 and
  // 0x33 and returns 0x00332211.
  const uint32_t red = (pixel >> 16) & 0xFF, green = (pixel >> 8) & 0xFF, blue = pixel & 0xFF;
  return red | green << 8 | blue << 16;
}

uint32_t ColorChip(const UIWindow& window, int x, int y) {
  return ColorChipOf(Bitmap(window, std::string(kUiFolder) + "colorchip.bmp"), x, y);
}

}  // namespace ui_art
