/*
 * Creates, updates and paints the narrow scroll bar of a list. MakeFor adds it hidden; the list
 * then calls Follow whenever its content or offset changes, and OnDraw works from the range, page,
 * total and position stored there.
 */
#include "ui/refine/UIRezaveScrollBar.h"

#include <algorithm>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"

namespace {

std::string RezaveArt(const std::string& name) { return ui_art::Ui("rezave\\" + name); }

int HeightOf(const CBitmapRes* bitmap) { return bitmap ? static_cast<int>(bitmap->GetHeight()) : 0; }

// Pieces from top to bottom over [from, to): the top piece, middle pieces
// repeated, the bottom piece ending at `to`.
void DrawPieces(UIWindow& w, int from, int to, const CBitmapRes* top, const CBitmapRes* mid, const CBitmapRes* bottom) {
  w.DrawBitmap(0, from, top, true);
  // The bottom piece is drawn last and covers any overrun of the middle ones. From 0 to 100 with
  // heights 5, 10 and 8, the last middle piece covers 85 to 95 and the bottom starts at 92.
  const int bottomAt = to - HeightOf(bottom);
  const int step = HeightOf(mid);
  // A missing or empty middle picture has height 0 and would loop forever.
  if (step > 0)
    for (int y = from + HeightOf(top); y < bottomAt; y += step) w.DrawBitmap(0, y, mid, true);
  w.DrawBitmap(0, bottomAt, bottom, true);
}

}  // namespace

UIRezaveScrollBar* UIRezaveScrollBar::MakeFor(UIWindow& list, int width, int height) {
  auto* bar = list.NewChild<UIRezaveScrollBar>();
  bar->Create(width - kWidth, 0, 1, height - kListBarHeight);
  bar->SetShow(false);
  list.AddChild(bar);
  return bar;
}

void UIRezaveScrollBar::Follow(int content, int view, int scroll) {
  const bool overhang = content > view;
  SetRange(overhang ? content - view : 0, view, content);
  SetPos(overhang ? scroll : 0);
  SetShow(overhang);
  Invalidate();
}

void UIRezaveScrollBar::OnDraw() {
  ClearDC(0xFFFF00FF);
  if (range != 0 && orientation == 1) {
    const CBitmapRes* top = ui_art::Bitmap(*this, RezaveArt("scrollbar_bg_top.bmp"));
    const CBitmapRes* bottom = ui_art::Bitmap(*this, RezaveArt("scrollbar_bg_btm.bmp"));
    DrawPieces(*this, 0, height_, top, ui_art::Bitmap(*this, RezaveArt("scrollbar_bg_mid.bmp")), bottom);
    const char* state = look == 3 ? "over" : look == 6 ? "press" : look == 0 ? "out" : nullptr;
    const int track = height_ - HeightOf(top) - HeightOf(bottom);
    if (state && total > 0 && track > 0) {
      // With a track of 181, page 204 and total 307, the thumb is 120 long. At the last position,
      // 103, it starts 60 into the track and ends at 180, still inside.
      const int length = std::max(track * page / total, 1);
      const int start = HeightOf(top) + track * pos / total;
      const std::string stem = std::string("scrollbar_thumb_") + state;
      DrawPieces(*this, start, start + length, ui_art::Bitmap(*this, RezaveArt(stem + "_top.bmp")),
                 ui_art::Bitmap(*this, RezaveArt(stem + "_mid.bmp")), ui_art::Bitmap(*this, RezaveArt(stem + "_btm.bmp")));
    }
  }
  if (parent_) parent_->Invalidate();
}
