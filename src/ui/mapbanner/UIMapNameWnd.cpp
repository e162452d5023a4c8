/*
 * Fits the map's name to the window's width and draws it in two stages: DrawOverlay lays the
 * translucent backdrop on the screen, and OnDraw puts the picture and the text into the window. An
 * AddText message makes Refresh ask the facts again; drawing itself uses the strings stored last.
 */
#include "ui/mapbanner/UIMapNameWnd.h"

#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowParts.h"

namespace {

constexpr uint32_t kBackdrop = 0x66000000;
constexpr uint32_t kNameColour = 0x3AEFFF;  // RGB (255, 239, 58)

}  // namespace

void UIMapNameWnd::Refresh() {
  full_.clear();
  if (!facts_.GameRunning()) return;
  const std::string name = facts_.CurrentMapName();
  full_ = name;
  // The 14 pixels leave 7 free on either side of the centred name. full_ stays filled only when
  // the name was cut, and OnMouseHover takes an empty full_ as no tip to show.
  shown_ = MakeEllipsisString(name, width_ - 14);
  if (shown_ == full_) full_.clear();
}

bool UIMapNameWnd::GetOverlayRect(WindowRect* out) {
  if (out) *out = WindowRect{x_, y_, x_ + width_, y_ + height_};
  return true;
}

void UIMapNameWnd::DrawOverlay() {
  const ui::WindowContext* context = Context();
  if (!context) return;
  int x = 0, y = 0;
  GetAbsolutePos(&x, &y);
  const int w = width_, h = height_;
  // The edges leave the four corner pixels free, which rounds the backdrop.
  context->screen.DrawSolidRect(x + 1, y + 1, w - 2, h - 2, kBackdrop);
  // No strip overlaps the inner rectangle or another strip: pixels covered twice would show the
  // translucent colour darker.
  context->screen.DrawSolidRect(x + 2, y, w - 4, 1, kBackdrop);
  context->screen.DrawSolidRect(x + 2, y + h - 1, w - 4, 1, kBackdrop);
  context->screen.DrawSolidRect(x, y + 2, 1, h - 4, kBackdrop);
  context->screen.DrawSolidRect(x + w - 1, y + 2, 1, h - 4, kBackdrop);
}

void UIMapNameWnd::OnDraw() {
  // A game folder without the picture shows the name on the backdrop alone.
  const std::string picture = ui_art::Ui("UIRenewal\\mapname\\bg_fieldname.bmp");
  const ui::WindowContext* context = Context();
  if (context && context->resources.Exists(picture))
    if (const CBitmapRes* art = ui_art::Bitmap(*this, picture)) DrawBitmap(0, 0, art, false);
  const int x = int((width_ - GetTextWidth(shown_, int(shown_.size()), 0, 12, false, false)) * 0.5);
  // The black copy one pixel right and down is the shadow, so it has to be drawn before the name.
  DrawText(x + 1, 8, shown_, int(shown_.size()), 0, 12, 0, false, false);
  DrawText(x, 7, shown_, int(shown_.size()), 0, 12, kNameColour, false, false);
}

void UIMapNameWnd::OnMouseHover(int, int) {
  if (!full_.empty()) ui_art::ShowTip(*this, full_, -6, -4);
}

intptr_t UIMapNameWnd::HandleMsg(UIWindow* sender, WindowMsg message, intptr_t a1, intptr_t a2, intptr_t a3,
                                 intptr_t a4) {
  if (message == WindowMsg::AddText) Refresh();
  return UIFrameWnd::HandleMsg(sender, message, a1, a2, a3, a4);
}

void RegisterMapNameWindow(WindowRegistry& registry, ui::MapNameFacts* facts) {
  // The lambda keeps this pointer and each window a reference, so the facts must outlive both.
  if (!facts) return;
  registry.RegisterClass("UIMapNameWnd", [facts](int) -> UIWindow* { return new UIMapNameWnd(*facts); });
}
