// The window manager's render pass: the wallpaper, every shown top-level
// window as one quad tinted by its alpha, and the login mode's notice art.
#include <algorithm>
#include <cstdio>

#include "3dlib/Surface.h"
#include "3dlib/text/DC.h"
#include "resource/BitmapRes.h"
#include "shell/ClientInfo.h"
#include "shell/Mouse.h"
#include "ui/manager/UIWindowMgr.h"

namespace {

// Draws the shown windows one by one in ForEachWindow's order, marking each stage with a
// breadcrumb number. The wallpaper lives in one surface that the first picture creates, later
// pictures refill and RenderWallpaper centres. The notice art is hit-tested, dragged and drawn in
// a single call, with its offsets kept between frames in artOffsets_. The login footer reads the
// tape position stored there, so it follows the latest DrawGameGradeNotice.
constexpr const char* kSourceName = "uiwindowmgr";

}  // namespace

void UIWindowMgr::Render() {
  ui::ScreenRenderer& screen = context_.screen;
  auto Breadcrumb = [&screen](int step) { screen.SetBreadcrumb(step, kSourceName); };
  ForEachWindow(false, [&](UIWindow* w) {
    if (!w->IsShown()) return;
    Breadcrumb(1);
    // The vending-shop title boards repaint every frame.
    if (w->GetId() == 189) w->Invalidate();
    Breadcrumb(2);
    // The window renders itself first, so that the surface or texture drawn further down holds its
    // current content.
    w->Render(false);
    Breadcrumb(3);
    WindowFillRect fill;
    WindowRect overlay;
    // A fill rectangle takes precedence: DrawOverlay is not called for a window that has both.
    if (w->GetFillRect(&fill)) {
      screen.DrawSolidRect(fill.x, fill.y, fill.width, fill.height, fill.argb);
      Breadcrumb(31);
    } else if (w->GetOverlayRect(&overlay)) {
      w->DrawOverlay();
      Breadcrumb(32);
    }
    auto* parts = dynamic_cast<WindowDrawParts*>(w);
    Breadcrumb(4);
    if (parts) parts->DrawBeforeScreen();
    Breadcrumb(5);
    // A true result from DrawComposite means the window has drawn itself. The plain quad is then
    // skipped, and UpdateAlpha is not called here either.
    if (!parts || !parts->DrawComposite()) {
      uint32_t colour = w->UpdateAlpha();
      // A window with render primitives is drawn from its texture only; without a texture it gets
      // no quad, even if it has a surface.
      if (w->HasRenderPrimitives()) {
        if (w->Texture()) screen.DrawTexture(w->Texture(), w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight(), colour);
      } else if (w->GetSurface()) {
        screen.DrawSurface(*w->GetSurface(), w->GetX(), w->GetY(), w->GetWidth(), w->GetHeight(), colour);
      }
    }
    Breadcrumb(7);
    w->FlushSpriteQuads();
    Breadcrumb(8);
    Breadcrumb(9);
    // The windows with cooldown overlays send their queued quads here, above
    // their own quads.
    if (parts) parts->DrawAfterQuads();
    Breadcrumb(10);
    w->PostRender();
  });
  Breadcrumb(11);
}

// Null frees the wallpaper. If the surface can't be created, wallpaper_ stays null, nothing is
// drawn, and the next call tries again.
void UIWindowMgr::SetWallpaper(const CBitmapRes* bitmap) {
  if (!bitmap) {
    FreeWallpaper();
    return;
  }
  if (!wallpaper_) {
    wallpaper_ = context_.screen.CreateWallpaperSurface(bitmap->GetWidth(), bitmap->GetHeight());
    if (!wallpaper_) return;
  }
  // The surface keeps the size of the first picture: a later, larger one is
  // cut to it (rows stay the picture's width apart).
  if (!bitmap->GetPixels()) return;
  // With a first picture of 800x600 and a later one of 1024x768, 800x600 pixels are copied from
  // rows 1024 apart. A smaller picture overwrites the top left part only.
  int width = std::min(bitmap->GetWidth(), int(wallpaper_->GetWidth()));
  int height = std::min(bitmap->GetHeight(), int(wallpaper_->GetHeight()));
  if (width > 0 && height > 0)
    wallpaper_->CopyFromMemory(0, 0, width, height, bitmap->GetPixels(), false, bitmap->GetWidth());
}

void UIWindowMgr::FreeWallpaper() {
  if (wallpaper_) context_.screen.DestroySurface(wallpaper_);
  wallpaper_ = nullptr;
}

void UIWindowMgr::RenderWallpaper() {
  // Reset before the wallpaper test, so it happens even when there is no wallpaper to draw.
  refreshPassDone_ = false;
  if (!wallpaper_) return;
  ui::ScreenRenderer& screen = context_.screen;
  // Centres the manager's area on the renderer's: 800x600 on 1024x768 starts at 112, 84.
  int x = (screen.Width() - screenWidth_) / 2, y = (screen.Height() - screenHeight_) / 2;
  wallpaper_->DrawImage2(x, y, screenWidth_, screenHeight_);
}

void UIWindowMgr::DrawGameGradeNotice(const CMouse& mouse) {
  ui::ScreenRenderer& screen = context_.screen;
  // The art is laid out in quarters of the width and thirds of the height; at 800x600 both units
  // are 200.
  const int16_t q = int16_t(screenWidth_ / 4), t = int16_t(screenHeight_ / 3);
  const double fq = q, ft = t;
  const std::string ui = "유저인터페이스\\";
  CTexture* grade = screen.GetTexture(ui + "T_GameGrade.tga");
  if (grade) {
    gradeWidth_ = int32_t(grade->GetWidth());
    gradeHeight_ = int32_t(grade->GetHeight());
  }
  // Zero means not placed yet. With a width of 800 and art 100 wide, the first position is 690, 10
  // from the right edge.
  if (gradeX_ == 0) gradeX_ = screenWidth_ - gradeWidth_ - 10;
  if (gradeY_ == 0) gradeY_ = 10;
  int16_t& dx1 = artOffsets_[0];
  int16_t& dy1 = artOffsets_[1];
  int16_t& dx5 = artOffsets_[2];
  int16_t& dy5 = artOffsets_[3];
  int16_t& dy4 = artOffsets_[4];
  int16_t& tapeTop = artOffsets_[5];
  int16_t& dx2 = artOffsets_[6];
  int16_t& dy2 = artOffsets_[7];
  const double mx = mouse.x, my = mouse.y;
  const int language = context_.text.LanguageType();
  if (mouse.leftState == CMouse::kPressed && !capture_) {
    // The tests below are not exclusive, so the last match wins: the tape (4) beats 5, then 1, 2
    // and 3. The choice is kept while the button is held, so a fast drag doesn't lose its piece.
    artSelected_ = 0;
    if (gradeX_ < mx && mx < gradeX_ + gradeWidth_ && gradeY_ < my && my < gradeY_ + gradeHeight_) artSelected_ = 3;
    if (3.3 * fq + dx2 < mx && mx < 3.9 * fq + dx2 && 2.4 * ft + dy2 < my && my < 2.8 * ft + dy2) artSelected_ = 2;
    if (0.1 * fq + dx1 < mx && mx < 1.8 * fq + dx1 && 0.3 * ft + dy1 < my && my < 1.2 * ft + dy1) artSelected_ = 1;
    if (language != 0 && gradeNoticeOption > 0 && 2.2 * fq + dx5 < mx && mx < 3.5 * fq + dx5 && dy5 < my &&
        my < dy5 + 3.0 * ft)
      artSelected_ = 5;
    // Only the height is tested, so the tape can be grabbed across the whole width; at 800x600 its
    // band starts out at 540 to 600.
    if (2.7 * ft + dy4 < my && my < 3.0 * ft + dy4) artSelected_ = 4;
  } else if (mouse.leftState == CMouse::kHeld && !capture_) {
    switch (artSelected_) {
      case 1: dx1 = int16_t(dx1 + mouse.dx), dy1 = int16_t(dy1 + mouse.dy); break;
      case 2: dx2 = int16_t(dx2 + mouse.dx), dy2 = int16_t(dy2 + mouse.dy); break;
      case 3: gradeX_ += mouse.dx, gradeY_ += mouse.dy; break;
      case 4:
        // The tape can go down from its starting place but not above it.
        if (dy4 + mouse.dy >= 0) dy4 = int16_t(dy4 + mouse.dy);
        break;
      case 5:
        if (language != 0 || dx5 + mouse.dx >= 0) dx5 = int16_t(dx5 + mouse.dx);
        break;
      default: break;
    }
  }
  const uint32_t white = 0xFFFFFFFFu;
  screen.DrawTextureStretched(screen.GetTexture(ui + "t_login.jpg"), 0, 0, screenWidth_, screenHeight_, white);
  int top = int(2.5 * ft + dy4), bottom = int(3.0 * ft + dy4);
  for (int k = 1; k <= 4; ++k) {
    char name[64];
    std::snprintf(name, sizeof name, "T_테입%d.tga", k);
    screen.DrawTextureStretched(screen.GetTexture(ui + name), (k - 1) * q, top, k * q, bottom, white);
    // Kept for DrawLoginFooterText, which decides by this value whether the footer shows.
    tapeTop = int16_t(top);
  }
  screen.DrawTextureStretched(grade, gradeX_, gradeY_, gradeX_ + gradeWidth_, gradeY_ + gradeHeight_, white);
  const int rowY = int(0.1 * ft + dy1);
  for (int image = 1; image <= 4; ++image) {
    int column = (image - 1) % 2, row = (image - 1) / 2;
    int columnX = dx1 + column * q;
    int left = int(0.05 * fq + columnX);
    int y = rowY + row * t;
    // The images form two columns and two rows, the second row half as high. At 800x600 without
    // offsets, image 3 lands at 10, 220 and is 100 high.
    int height = image <= 2 ? t : int(0.5 * ft + y) - y;
    char name[64];
    std::snprintf(name, sizeof name, "T_R%d.tga", image);
    screen.DrawTextureStretched(screen.GetTexture(ui + name), left, y, left + q, y + height, white);
  }
}

void UIWindowMgr::DrawLoginFooterText() {
  // The footer appears once the tape's top is within 80 pixels of the bottom: at a height of 600
  // the tape starts at 500 and must be dragged to 520.
  if (artOffsets_[5] + 80 < screenHeight_) return;
  static constexpr const char* kFooter = "XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX-XXXXXXX";
  ui::ScreenRenderer& screen = context_.screen;
  int x = screenWidth_ - screen.MeasureScreenText(kFooter) - 100, y = screenHeight_ - 20;
  // Four copies in colour 0, each shifted by one pixel, form an outline; the white text must come
  // last to lie on top.
  for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) screen.DrawScreenText(x + ox, y + oy, kFooter, 0);
  screen.DrawScreenText(x, y, kFooter, 0xFFFFFF);
}
