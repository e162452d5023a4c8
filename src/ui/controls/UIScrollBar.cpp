/*
 * Turns a range, page and total into thumb geometry, and mouse input into scroll requests to the
 * parent. The geometry methods build on one another: the thumb length gives the free track, the
 * free track gives the thumb offset, and HitPart, dragging and drawing all use these results, so
 * the picture and the clickable areas stay in step. A press on the thumb takes the mouse capture
 * and records the start point; OnMouseMove then asks the parent for the steps still owed, and
 * OnLBtnUp ends the drag. The OnDraw variants share ClearForDraw, Art and ThumbStart, apart from
 * one that clears the bar itself.
 */
#include "ui/controls/UIScrollBar.h"

#include <algorithm>
#include <cstdio>

#include "resource/BitmapRes.h"
#include "ui/core/ControlArt.h"
#include "ui/manager/UIWindowMgr.h"

using ui_art::kKeyColour;

namespace {

const std::string kUi = ui_art::kUiFolder;
const std::string kBasic = kUi + "basic_interface\\";
const std::string kNavi = kUi + "navigation_interface3\\";
const std::string kQuest = kUi + "UIRenewal\\questui\\";

// A bitmap that is null counts as height 0; the loops that tile by a bitmap's height test for that
// before they divide or step.
int HeightOf(const CBitmapRes* bitmap) { return bitmap ? int(bitmap->GetHeight()) : 0; }

}  // namespace

// --- geometry ---

int UIScrollBar::GetThumbLength() {
  // A 126-pixel bar with 13-pixel arrows has a track of 100; page 10 of total 40 gives a thumb of
  // 25. Total 400 would give 2, which the minimum raises to 8. A total of 0 leaves the thumb as
  // long as the track.
  int t = Length() - 2 * arrowSize;
  if (total != 0) t = t * page / total;
  if (minimumThumb && t < 8) t = 8;
  return t;
}

int UIScrollBar::GetFreeTrackLength() { return Length() - 2 * arrowSize - GetThumbLength(); }

int UIScrollBar::GetThumbPos() {
  if (range == 0) return 0;
  // The product is formed in 64 bits so that a large position cannot overflow. With a free track
  // of 75, range 30 and position 15 the offset is 75 * 15 / 30 = 37.
  return int(int64_t(GetFreeTrackLength()) * pos / range);
}

int UIScrollBar::HitPart(int x, int y) {
  if (range == 0 || x < 0 || y < 0 || x >= width_ || y >= height_) return kNone;
  if (orientation != 0 && orientation != 1) return kNone;
  const int c = orientation == 0 ? x : y;
  const int offset = GetThumbPos();
  // The tests run from the start of the bar, so each needs just its upper bound. For length 126,
  // arrows 13, offset 37 and thumb 25, the first arrow ends before 13, the thumb covers 50 to 74
  // and the second arrow starts at 113.
  if (c < arrowSize) return kFirstArrow;
  if (c < arrowSize + offset) return kTrackBefore;
  if (c < arrowSize + offset + GetThumbLength()) return kThumb;
  if (c < Length() - arrowSize) return kTrackAfter;
  return kSecondArrow;
}

// --- set-up ---

void UIScrollBar::Create(int x, int y, int newOrientation, int length) {
  orientation = newOrientation;
  int w = length, h = length;
  // The side across the axis takes the thickness; with an orientation other than 0 or 1 both sides
  // keep the length.
  if (orientation == 0) h = thickness;
  if (orientation == 1) w = thickness;
  UIWindow::Create(w, h);
  Move(x, y);
}

void UIScrollBar::CreateEx(int x, int y, int length, int newOrientation, int arrow, int thick) {
  orientation = newOrientation;
  arrowSize = arrow;
  thickness = thick;
  int w = 0, h = 0;
  if (orientation == 0) w = length, h = thickness;
  if (orientation == 1) w = thickness, h = length;
  UIWindow::Create(w, h);
  Move(x, y);
}

void UIScrollBar::SetRange(int newRange, int newPage, int newTotal) {
  range = newRange;
  page = newPage;
  total = newTotal;
  Invalidate();
  // The position is lowered without a message, so a parent that keeps its own scroll offset must
  // limit that itself.
  if (pos > range) pos = range;
}

void UIScrollBar::Resize(int w, int h) {
  Invalidate();
  // The caller's size across the axis is ignored: Resize(20, 200) on a vertical bar of thickness
  // 13 makes it 13 x 200.
  if (orientation == 0) h = thickness;
  if (orientation == 1) w = thickness;
  UIWindow::Resize(w, h);
  OnPostCreate(w, h);
}

// --- input ---

intptr_t UIScrollBar::Notify(WindowMsg message, int argument) {
  if (!parent_) return 0;
  return parent_->SendMsg(this, message, argument, 0, 0, 0);
}

bool UIScrollBar::PassInactive(void (UIWindow::*slot)(int, int), int x, int y) {
  // True means the event is dealt with and the caller must stop, even when there is no parent to
  // receive it. The point is shifted by the bar's own position to become the parent's.
  if (range != 0) return false;
  if (parent_) (parent_->*slot)(x + x_, y + y_);
  return true;
}

bool UIScrollBar::IsClickThrough() {
  if (range != 0) return false;
  return parent_ ? parent_->IsClickThrough() : false;
}

void UIScrollBar::OnLBtnDown(int x, int y) {
  if (PassInactive(&UIWindow::OnLBtnDown, x, y)) return;
  const int before = look;
  const int part = HitPart(x, y);
  pressX = x;
  pressY = y;
  // Each press starts a new count of steps, measured from the press point just stored.
  dragDone = 0;
  if (orientation == 0 || orientation == 1) {
    const bool vertical = orientation == 1;
    const int step = vertical ? verticalStep : horizontalStep;
    const WindowMsg moveMsg = vertical ? WindowMsg::ScrollBy : WindowMsg::ScrollHorizontallyBy;
    switch (part) {
      case kFirstArrow: Notify(moveMsg, -step); break;
      case kTrackBefore:
        Notify(vertical ? WindowMsg::ScrollUp : WindowMsg::ScrollLeft, 0);
        break;
      case kThumb:
        if (UIWindowMgr* m = Manager()) m->SetCapture(this);
        look = 6;
        break;
      case kTrackAfter:
        Notify(vertical ? WindowMsg::ScrollDown : WindowMsg::ScrollRight, 0);
        break;
      case kSecondArrow: Notify(moveMsg, step); break;
      default: break;
    }
  }
  if (look != before) Invalidate();
}

void UIScrollBar::OnLBtnDblClk(int x, int y) {
  // Read before OnLBtnDown, because the parent may change the range while it handles that press.
  // An active bar treats the double click as another press; an inactive one passes both events on.
  const bool inactive = range == 0;
  OnLBtnDown(x, y);
  if (inactive && parent_) parent_->OnLBtnDblClk(x + x_, y + y_);
}

void UIScrollBar::OnMouseMove(int x, int y) {
  if (PassInactive(&UIWindow::OnMouseMove, x, y)) return;
  // A thumb that fills the track cannot be dragged. This return also keeps the free track, the
  // divisor further down, from being 0.
  if (Length() - 2 * arrowSize == GetThumbLength()) return;
  const int part = HitPart(x, y);
  const int next = part == kFirstArrow ? 1 : part == kThumb ? 3 : part == kSecondArrow ? 2 : 0;
  if (next != look) {
    look = next;
    Invalidate();
  }
  UIWindowMgr* m = Manager();
  if (!m || m->GetCapture() != this || !parent_) return;
  if (orientation != 0 && orientation != 1) return;
  const int free = GetFreeTrackLength();
  const int moved = orientation == 1 ? y - pressY : x - pressX;
  // Steps are counted from the press point, not from the last move: 10 pixels with range 30 and a
  // free track of 75 give 310 / 75 = 4. The parent is asked for the difference to dragDone, which
  // grows by the steps it reports as moved. If it stops at an end after 3, the missing step is
  // asked for again on the next move, so the parent's answer must be exact.
  const int n = int(int64_t(moved) * (range + 1) / free);
  if (n != dragDone)
    dragDone += int(Notify(orientation == 1 ? WindowMsg::ScrollBy : WindowMsg::ScrollHorizontallyBy, n - dragDone));
}

void UIScrollBar::OnLBtnUp(int x, int y) {
  if (PassInactive(&UIWindow::OnLBtnUp, x, y)) return;
  UIWindowMgr* m = Manager();
  if (m && m->GetCapture() == this) m->ReleaseCapture();
}

void UIScrollBar::OnRBtnUp(int x, int y) { PassInactive(&UIWindow::OnRBtnUp, x, y); }

void UIScrollBar::OnWheel(int delta) {
  if (parent_) parent_->OnWheel(delta);
}

void UIScrollBar::OnSetCursor(int x, int y) {
  if (range != 0)
    ui_art::SetCursor(*this, 2);
  else
    UIWindow::OnSetCursor(x, y);
}

// --- drawing ---

const CBitmapRes* UIScrollBar::Art(const std::string& name, bool uiPath) const {
  return ui_art::Bitmap(*this, name, uiPath);
}

bool UIScrollBar::ClearForDraw(uint32_t colour) {
  // The clear comes before the range test, so a bar that becomes inactive loses its old picture.
  ClearDC(colour);
  return range != 0;
}

void UIScrollBar::DrawVerticalThumb(const CBitmapRes* top, const CBitmapRes* mid, const CBitmapRes* bottom) {
  const int o = ThumbStart();
  const int t = GetThumbLength();
  DrawBitmap(0, o, top, true);
  // The end pieces take 4 pixels each. A thumb of 25 at 50 gets middles at 54 to 70 and its bottom
  // at 71; the last middle may run into the bottom piece, which is therefore drawn last.
  for (int y = o + 4; y < o + t - 4; y += 4) DrawBitmap(0, y, mid, true);
  DrawBitmap(0, o + t - 4, bottom, true);
}

void UIScrollBar::OnDraw() {
  if (!ClearForDraw(kKeyColour)) return;
  const int a = arrowSize;
  if (namedArt && orientation == 1) {
    char name[300];
    DrawBitmap(0, 0, Art(backgroundArt), false);
    // The look number is part of the file name, so every look an arrow can take needs its own
    // bitmap.
    std::snprintf(name, sizeof name, "%s_%d.tga", firstArrowArt.c_str(), look);
    DrawBitmap(0, 1, Art(name), false);
    std::snprintf(name, sizeof name, "%s_%d.tga", secondArrowArt.c_str(), look);
    const CBitmapRes* second = Art(name);
    DrawBitmap(0, height_ - HeightOf(second), second, false);
    const int o = ThumbStart();
    const int t = GetThumbLength();
    DrawBitmap(0, o, Art(thumbArt + "_down.tga"), false);
    const CBitmapRes* mid = Art(thumbArt + "_mid.tga");
    for (int y = o + 4; y < o + t - 4; y += 4) DrawBitmap(0, y, mid, false);
    DrawBitmap(0, o + t - 4, Art(thumbArt + "_up.tga"), false);
    return;
  }
  if (orientation != 0 && orientation != 1) return;
  const bool vertical = orientation == 1;
  const int along = vertical ? height_ : width_;
  // The pieces along the axis: at p on the axis, 0 across it.
  auto put = [&](int p, const CBitmapRes* bitmap, bool keyed, int across = 0) {
    if (vertical)
      DrawBitmap(across, p, bitmap, keyed);
    else
      DrawBitmap(p, across, bitmap, keyed);
  };
  const std::string set = vertical ? "scroll0" : "scroll1";
  put(1, Art(kUi + set + (vertical ? "up.bmp" : "left.bmp")), false);
  const CBitmapRes* mid = Art(kUi + set + "mid.bmp");
  const int span = along - a - 14;
  // Rounds up so that no gap stays at the end. For length 126 and arrow 13 the span is 99, giving
  // 8 pieces from 13 to 104, spaced 13 apart.
  const int n = span / 13 + (span % 13 != 0 ? 1 : 0);
  for (int i = 0; i < n; ++i) put(a + 13 * i, mid, false);
  put(along - a - 13, mid, false);
  // Wipes what the middle pieces left in the second arrow's place; otherwise the track would show
  // through the keyed pixels of the arrow drawn next.
  if (vertical)
    FillRect(0, height_ - a, width_, 13, kKeyColour);
  else
    FillRect(width_ - a, 0, 13, height_, kKeyColour);
  put(along - a - 1, Art(kUi + set + (vertical ? "down.bmp" : "right.bmp")), true);
  const int o = ThumbStart();
  const int t = GetThumbLength();
  put(o, Art(kUi + set + (vertical ? "bar_up.bmp" : "bar_left.bmp")), true);
  const CBitmapRes* thumbMid = Art(kUi + set + "bar_mid.bmp");
  for (int p = o + 4; p < o + t - 4; p += 4) put(p, thumbMid, true);
  put(o + t - 4, Art(kUi + set + (vertical ? "bar_down.bmp" : "bar_right.bmp")), true);
}

void UIScrollBar2::OnDraw() {
  if (!ClearForDraw(kKeyColour) || orientation != 1) return;
  FillRect(0, 11, 10, height_ - 21, 0x00000000);
  DrawBitmap(0, 0, Art(kBasic + "dialscr_up.bmp"), false);
  // Starts one pixel late and is one shorter, so a dark row stays visible above the thumb and its
  // end does not move.
  FillRect(0, ThumbStart() + 1, 10, GetThumbLength() - 1, 0xAFAAA5);
  DrawBitmap(0, height_ - arrowSize - 1, Art(kBasic + "dialscr_down.bmp"), false);
}

void UIScrollBar3::OnDraw() {
  if (!ClearForDraw(kKeyColour)) return;
  if (orientation == 1) {
    FillRect(0, 10, 9, height_ - 20, 0xF1F1F1);
    DrawBitmap(0, 0, Art(kBasic + "dialscr_up1.bmp"), false);
    const int t = GetThumbLength();
    // A thumb that nearly fills the track is drawn with height 0. At height 100 and arrow 9, page
    // 40 of total 80 gives 41 and a 40-pixel block, while a page equal to the total gives 82, more
    // than 80, and no block.
    FillRect(0, std::max(ThumbStart(), 9) + 1, 9, t > height_ - 20 ? 0 : t - 1, 0xE9E9E9);
    DrawBitmap(0, height_ - arrowSize, Art(kBasic + "dialscr_down1.bmp"), false);
  }
  // Set after drawing, so the first active draw still uses the minimum; later drawing, hit tests
  // and drags use the shorter thumb.
  minimumThumb = 0;
}

void UIScrollBar4::OnDraw() {
  if (!ClearForDraw(kKeyColour)) return;
  if (orientation == 0) {
    DrawBitmap(0, 0, Art(kBasic + "scrollbar.bmp"), true);
    // With no arrows the offset is the drawing position: width 112 leaves 100 free beside the
    // 12-pixel thumb, so the middle of the range draws at 50.
    DrawBitmap(GetThumbPos(), 0, Art(kBasic + "scroll_bar.bmp"), true);
  }
  minimumThumb = 0;
}

void UIScrollBar_Custom::SetArrowArt(const std::string& first, const std::string& second) {
  arrowFirst_ = first;
  arrowSecond_ = second;
  Invalidate();
}

void UIScrollBar_Custom::SetTrackArt(const std::string& top, const std::string& mid, const std::string& bottom) {
  trackTop_ = top;
  trackMid_ = mid;
  trackBottom_ = bottom;
  Invalidate();
}

void UIScrollBar_Custom::SetThumbArt(const std::string& top, const std::string& mid, const std::string& bottom) {
  thumbTop_ = top;
  thumbMid_ = mid;
  thumbBottom_ = bottom;
  Invalidate();
}

void UIScrollBar_Custom::OnDraw() {
  if (!ClearForDraw(kKeyColour) || orientation != 1) return;
  const int h = height_;
  const CBitmapRes* top = Art(trackTop_, false);
  const CBitmapRes* mid = Art(trackMid_, false);
  DrawBitmap(0, 0, top, false);
  const int b = HeightOf(top);
  const int m = HeightOf(mid);
  // A middle piece without height would never fill the track.
  if (m > 0) {
    for (int i = 0; i < (h - b) / m; ++i) DrawBitmap(0, b + i * m, mid, false);
    // The bottom piece is used when whole middles leave a rest, and it is aligned to the bar's
    // end. Height 100, top 10 and middle 20 give four middles and a rest of 10.
    if ((h - b) % m != 0) {
      const CBitmapRes* bottom = Art(trackBottom_, false);
      DrawBitmap(0, h - HeightOf(bottom), bottom, false);
    }
  }
  DrawBitmap(0, 0, Art(arrowFirst_, false), true);
  const CBitmapRes* second = Art(arrowSecond_, false);
  DrawBitmap(0, h - HeightOf(second), second, true);
  const int o = ThumbStart();
  const int t = GetThumbLength();
  const CBitmapRes* thumbTop = Art(thumbTop_, false);
  const CBitmapRes* thumbMid = Art(thumbMid_, false);
  const CBitmapRes* thumbBottom = Art(thumbBottom_, false);
  DrawBitmap(0, o, thumbTop, true);
  const int s = HeightOf(thumbTop);
  const int m2 = HeightOf(thumbMid);
  if (m2 > 0)
    for (int i = 0; i < (t - s) / m2; ++i) DrawBitmap(0, o + s + i * m2, thumbMid, true);
  // Aligned to the thumb's end, so it covers the rest that the whole middle pieces leave.
  DrawBitmap(0, o + t - HeightOf(thumbBottom), thumbBottom, true);
}

void UIScrollBar_Navi::OnDraw() {
  if (!ClearForDraw(kKeyColour)) return;
  if (orientation == 1) {
    const int a = arrowSize;
    const CBitmapRes* track = Art(kNavi + "Navi_scroll_mid.bmp");
    const int span = height_ - 2 * a;
    // Rounds up, and skips the division when the arrow size is 0. Height 100 with arrow 7 leaves
    // 86, so 13 pieces are drawn, the last at 91; the lower arrow, drawn afterwards at 93, covers
    // the overlap.
    const int n = a > 0 ? span / a + (span % a > 0 ? 1 : 0) : 0;
    for (int i = 1; i <= n; ++i) DrawBitmap(0, a * i, track, false);
    DrawBitmap(0, 0, Art(kNavi + "Navi_scroll_up.bmp"), false);
    DrawBitmap(0, height_ - a, Art(kNavi + "Navi_scroll_down.bmp"), false);
    const int o = ThumbStart();
    const int t = GetThumbLength();
    const CBitmapRes* up = Art(kNavi + "Navi_bar_up.bmp", false);
    const CBitmapRes* down = Art(kNavi + "Navi_bar_down.bmp", false);
    DrawBitmap(0, o, up, true);
    const int u = HeightOf(up);
    // A missing piece (no height) would never step forward.
    if (const int step = HeightOf(down); step > 0)
      for (int y = o + u; y < o + u + t; y += step) DrawBitmap(0, y, down, true);
    DrawBitmap(0, o + u + t, Art(kNavi + "Navi_bar_mid.bmp", false), true);
  }
  minimumThumb = 0;
  if (parent_) parent_->Invalidate();
}

void UIDakkQuestScrollBar::OnDraw() {
  // Does not use ClearForDraw: the cleared colour left around the inset white fill is the frame,
  // and it has to appear before the range is tested.
  ClearDC(0xFFD9C8B8);
  FillRect(1, 1, width_ - 2, height_ - 2, 0xFFFFFFFF);
  if (range == 0) return;
  DrawBitmap(0, 0, Art(kQuest + "btn_scroll_arrow_up.bmp"), true);
  DrawBitmap(0, height_ - arrowSize, Art(kQuest + "btn_scroll_arrow_down.bmp"), true);
  DrawVerticalThumb(Art(kQuest + "btn_scroll_thumb_up.bmp"), Art(kQuest + "btn_scroll_thumb_mid.bmp"),
                    Art(kQuest + "btn_scroll_thumb_down.bmp"));
}
