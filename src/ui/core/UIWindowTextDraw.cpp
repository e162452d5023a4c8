// Text drawn into a window's surface: plain, aligned, shadowed, outlined,
// colour-coded, mark-up lines, wrapped paragraphs and vertical text.
#include <algorithm>
#include <climits>

#include "3dlib/text/Text.h"
#include "platform/text/CodePage.h"
#include "resource/ActRes.h"
#include "resource/SprRes.h"
#include "ui/text/LineCutterLayout.h"
#include "ui/core/UICtrlText.h"
#include "ui/core/UIMarkupWalk.h"
#include "ui/core/UIWindow.h"

namespace {

// The charset mark (three bytes) within the text, or an empty text.
std::string_view CharsetMarkOf(std::string_view text, const ui::WindowContext* context) {
  // A missing context counts as text without multi-charset support.
  int mark = FindCharsetMark(text.data(), int(text.size()), context && context->text.MultiCharset());
  // A mark cut off by the end of the text counts as none: at position 8 of a 10-byte text only two
  // of its three bytes remain. The result is a view into the text itself, not a copy, and
  // DrawVerticalText relies on that to work out the mark's position.
  if (mark < 0 || size_t(mark) + 3 > text.size()) return {};
  return text.substr(size_t(mark), 3);
}

}  // namespace

// All text drawn in this file passes through here, so the checks for a missing surface, a missing
// context and empty text stand in this one place and the callers can draw without testing first.
void UIWindow::PutText(int x, int y, std::string_view text, const ui::FontSpec& font, uint32_t colour) {
  const ui::WindowContext* context = Context();
  if (!surface_ || !context || text.empty()) return;
  context->text.DrawText(*surface_, x, y, text, font, colour);
}

void UIWindow::DrawText(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour,
                        bool bold, bool italic) {
  PutText(x, y, ui::SliceText(text, length), ui::FontSpec{face, size, bold, italic}, colour);
}

void UIWindow::DrawBuiltInText(int x, int y, std::string_view text, int size, uint32_t colour) {
  // The slice comes before the ASCII test below, so the choice of character set rests on the same
  // bytes that are drawn.
  text = ui::SliceText(text, 0);
  // ASCII reads the same in every code page and keeps the edition's face;
  // 129 is the Korean font character set, whose code page is 949.
  PutText(x, y, text, ui::FontSpec{0, size, false, false, platform::IsAscii(text) ? -1 : 129}, colour);
}

void UIWindow::DrawTextCentered(int x, int y, std::string_view text, int width, int face, int size,
                                uint32_t colour, bool bold) {
  text = ui::SliceText(text, 0);
  // A width of 0 means there is no box to centre in, and x stays the left edge. Otherwise, x 10,
  // width 100 and a text 40 wide give 10 + 60 * 0.5 = 40. A text wider than the box gets a
  // negative share and starts left of x, sticking out equally on both sides.
  if (width != 0) {
    int textWidth = GetTextWidth(text, 0, face, size, bold, false);
    x = int(float(x) + float(width - textWidth) * 0.5f);
  }
  PutText(x, y, text, ui::FontSpec{face, size, bold, false}, colour);
}

void UIWindow::DrawTextRightAligned(int x, int y, std::string_view text, int length, int face, int size,
                                    uint32_t colour, bool bold) {
  int textWidth = GetTextWidth(text, 0, face, size, bold, false);
  PutText(x - textWidth, y, ui::SliceText(text, length), ui::FontSpec{face, size, bold, false}, colour);
}

void UIWindow::DrawTextShadowed(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t shadow,
                                int face, int size, bool bold) {
  const ui::FontSpec font{face, size, bold, false};
  text = ui::SliceText(text, length);
  // The shadow goes first, one pixel right and down, so that the text proper covers it where the
  // two overlap.
  PutText(x + 1, y + 1, text, font, shadow);
  PutText(x, y, text, font, colour);
}

void UIWindow::DrawTextDoubled(int x, int y, std::string_view text, uint32_t first, uint32_t second, int length,
                               int face, int size) {
  const ui::FontSpec font{face, size, false, false};
  text = ui::SliceText(text, length);
  PutText(x, y, text, font, first);
  // The second copy lies one pixel to the left and over the first, so the first colour remains
  // visible mainly as a thin rim on the right of the strokes.
  PutText(x - 1, y, text, font, second);
}

void UIWindow::DrawTextOpaque(int x, int y, std::string_view text, int length, int face, int size, uint32_t colour,
                              uint32_t background) {
  text = ui::SliceText(text, length);
  int width = 0, height = 0;
  GetTextExtent(&width, &height, text, 0, face, size, false, false);
  // The fill has the measured size of the text and must precede it, or it would cover the letters.
  FillRect(x, y, width, height, background);
  PutText(x, y, text, ui::FontSpec{face, size, false, false}, colour);
}

void UIWindow::DrawTextOutlined(int x, int y, std::string_view text, int length, uint32_t colour, uint32_t outline,
                                int face, int size, bool bold, bool italic) {
  const ui::FontSpec font{face, size, bold, italic};
  text = ui::SliceText(text, length);
  int width = 0, height = 0;
  // The extent serves only the background fill, so it is measured just once, and only in opaque
  // mode.
  if (opaqueText) GetTextExtent(&width, &height, text, 0, face, size, bold, italic);
  // In opaque mode every copy paints its own background, as text output does.
  auto put = [&](int px, int py, uint32_t c) {
    if (opaqueText) FillRect(px, py, width, height, textBackgroundColour);
    PutText(px, py, text, font, c);
  };
  put(x - 1, y, outline);
  put(x + 1, y, outline);
  put(x, y - 1, outline);
  put(x, y + 1, outline);
  // The body is drawn last, over the middle of the four copies that were shifted by one pixel
  // each; drawn earlier, the outline would run across it.
  put(x, y, colour);
}

void UIWindow::DrawTextOutlinedCentered(int x, int y, std::string_view text, int width, int length,
                                        uint32_t colour, uint32_t outline, int face, int size, bool bold) {
  int textWidth = GetTextWidth(text, 0, face, size, bold, false);
  int left = int(float(width - textWidth) * 0.5f + float(x));
  bool opaque = opaqueText;
  // Opaque mode is set aside during the call, because DrawTextOutlined would otherwise fill a
  // background rectangle before each of its five copies. The saved value is put back afterwards,
  // so later drawing in this window keeps its setting.
  opaqueText = false;
  DrawTextOutlined(left, y, text, length, colour, outline, face, size, bold, false);
  opaqueText = opaque;
}

void UIWindow::DrawTextOutlinedRightAligned(int x, int y, std::string_view text, int length, uint32_t colour,
                                            uint32_t outline, int face, int size, bool bold) {
  int textWidth = GetTextWidth(text, 0, face, size, bold, false);
  bool opaque = opaqueText;
  opaqueText = false;
  DrawTextOutlined(x - textWidth, y, text, length, colour, outline, face, size, bold, false);
  opaqueText = opaque;
}

void UIWindow::DrawTextOutlinedShifted(int x, int y, std::string_view text, int length, uint32_t colour,
                                       uint32_t outline, int face, int size, bool bold) {
  // The shift to the right is the height of the text, not its width: with a height of 12, a call
  // with x 100 draws at 112.
  int shift = GetTextHeight(text, length, face, size, bold, false);
  bool opaque = opaqueText;
  opaqueText = false;
  DrawTextOutlined(x + shift, y, text, length, colour, outline, face, size, bold, false);
  opaqueText = opaque;
}

// Draws one character below another in two passes: the first finds the widest character, which
// sets the column's width, and the second centres each character in that column and moves down by
// its measured height.
void UIWindow::DrawVerticalText(int x, int y, std::string_view text, int length, int face, int size,
                                uint32_t colour) {
  text = ui::SliceText(text, length);
  int widest = 0;
  for (size_t p = 0; p < text.size();) {
    size_t next = ui::NextCharPos(text, p);
    widest = std::max(widest, GetTextWidth(text.substr(p, next - p), 0, face, size, false, false));
    p = next;
  }
  std::string_view mark = CharsetMarkOf(text, Context());
  // Drawing starts behind the charset mark, so its three bytes do not appear as characters of the
  // column.
  size_t p = mark.empty() ? 0 : size_t(mark.data() - text.data()) + 3;
  const ui::FontSpec font{face, size, false, false};
  while (p < text.size()) {
    size_t next = ui::NextCharPos(text, p);
    std::string_view character = text.substr(p, next - p);
    int width = 0, height = 0;
    GetTextExtent(&width, &height, character, 0, face, size, false, false);
    // With a widest character of 12 pixels, one of 6 is moved right by 3. The division drops an
    // odd pixel, so the spare one falls on the right.
    PutText(x + (widest - width) / 2, y, character, font, colour);
    y += height;
    p = next;
  }
}

// Splits the text at its colour codes and draws the pieces from left to right, each in the colour
// last read. That colour is written through the pointer, so a caller who passes the same variable
// again continues the next text in the colour where this one ended.
void UIWindow::DrawColourSegments(int x, int y, std::string_view text, int length, uint32_t* colour,
                                  const ui::FontSpec& font, ColourSegments style, uint32_t outline,
                                  bool honourOpaque) {
  text = ui::SliceText(text, length);
  uint32_t fallback = 0;
  // A caller who passes no colour gets black as the start, and the codes then change only this
  // local value.
  if (!colour) colour = &fallback;
  const std::string_view mark = CharsetMarkOf(text, Context());
  const bool opaque = honourOpaque && opaqueText;
  size_t p = 0;
  while (p < text.size()) {
    // Two codes in a row leave an empty segment between them, which draws nothing; the next pass
    // reads the second code, and so the last one counts.
    if (FindNextColorCode(text, p) == p) {
      ParseColorCode(text.substr(p), colour);
      p += 7;
    }
    size_t end = FindNextColorCode(text, p);
    std::string_view segment = text.substr(p, end - p);
    if (!segment.empty()) {
      // The mark occurs in one place of the whole text, but each segment is drawn by a call of its
      // own, so it is put in front of each one. The width is taken from the segment without this
      // added mark.
      std::string drawn(mark);
      drawn.append(segment);
      int width = 0, height = 0;
      GetTextExtent(&width, &height, segment, 0, font.face, font.size, font.bold, font.italic);
      if (opaque) FillRect(x, y, width, height, textBackgroundColour);
      if (style == ColourSegments::kShadow) {
        PutText(x + 1, y + 1, drawn, font, 0x000000);
      } else if (style == ColourSegments::kOutline) {
        PutText(x - 1, y, drawn, font, outline);
        PutText(x + 1, y, drawn, font, outline);
        PutText(x, y - 1, drawn, font, outline);
        PutText(x, y + 1, drawn, font, outline);
      }
      PutText(x, y, drawn, font, *colour);
      x += width;
    }
    p = end;
  }
}

void UIWindow::DrawColorCodedText(int x, int y, std::string_view text, int length, uint32_t* colour, int face,
                                  int size, bool shadow) {
  DrawColourSegments(x, y, text, length, colour, ui::FontSpec{face, size, false, false},
                     shadow ? ColourSegments::kShadow : ColourSegments::kPlain, 0, true);
}

void UIWindow::DrawColorCodedTextEx(int x, int y, std::string_view text, int length, uint32_t* colour, int face,
                                    int size, bool bold, bool italic, bool shadow) {
  DrawColourSegments(x, y, text, length, colour, ui::FontSpec{face, size, bold, italic},
                     shadow ? ColourSegments::kShadow : ColourSegments::kPlain, 0, true);
}

void UIWindow::DrawColorCodedTextOutlined(int x, int y, std::string_view text, int length, uint32_t* colour,
                                          uint32_t outline, int face, int size, bool bold) {
  DrawColourSegments(x, y, text, length, colour, ui::FontSpec{face, size, bold, false}, ColourSegments::kOutline,
                     outline, false);
}

// Lays the colour segments out from the right edge towards the left, in the order they have in the
// text. Like DrawColourSegments, it leaves the last colour read in the caller's variable.
void UIWindow::DrawColorCodedTextRtl(int right, int y, std::string_view text, int length, uint32_t* colour, int face,
                                     int size) {
  text = ui::SliceText(text, length);
  uint32_t fallback = 0;
  if (!colour) colour = &fallback;
  const ui::FontSpec font{face, size, false, false};
  std::string joined;
  size_t p = 0;
  bool first = true;
  // The first pass reads no code, since the text may begin without one. If it does begin with a
  // code, that pass finds an empty segment, stays at position 0, and the second pass reads the
  // code.
  while (p < text.size() || first) {
    if (!first) {
      ParseColorCode(text.substr(p), colour);
      p += 7;
    }
    first = false;
    size_t end = FindNextColorCode(text, p);
    std::string_view segment = text.substr(p, end - p);
    joined.append(segment);
    // The joined text includes the current segment, so its width gives this segment's left edge.
    // Segments 30 and 20 wide start at right - 30 and right - 50.
    if (!segment.empty()) PutText(right - GetTextWidth(joined, 0, face, size, false, false), y, segment, font, *colour);
    p = end;
    if (p >= text.size()) break;
  }
}

void UIWindow::DrawMarkupLine(int x, int y, const std::string& text, int clip, int alignment, int face, int size,
                              uint32_t colour, bool bold) {
  const int total = GetMarkupTextWidth(text, face, size, bold);
  // This must come before the centring below: with a clip of 0 the line then counts as exactly as
  // wide as its box and starts at x.
  if (clip == 0) clip = total;
  // Alignment 2 takes x as the right edge, 6 centres the line within the clip width, and other
  // values leave x as the left edge.
  if (alignment == 2) x -= total;
  if (alignment == 6) x = int(float(clip - total) * 0.5f + float(x));
  int advance = 0;
  ui::WalkMarkupLine(text, bold, colour, false, [&](std::string_view character, bool current, uint32_t shade) {
    const int width = GetTextWidth(character, 0, face, size, current, false);
    PutText(x + advance, y, character, ui::FontSpec{face, size, current, false}, shade);
    advance += width;
    // The test follows the drawing, so the character that crosses the clip width still appears
    // whole. With a clip of 50 and characters 20 wide, three are drawn, and the advance of 60 then
    // ends the walk.
    return advance <= clip;
  });
}

// Works like DrawMarkupLine on text without mark-up, one character at a time, with an optional
// outline. A clip of 0 is not replaced by the text's width here, so drawing ends after the first
// character that has a width.
void UIWindow::DrawClippedLine(int x, int y, const std::string& text, int clip, int alignment, uint32_t colour,
                               uint32_t outline, int face, int size, bool bold, int outlineFlag) {
  const int total = GetTextWidth(text, 0, face, size, bold, false);
  if (alignment == 2) x -= total;
  if (alignment == 6) x = int(float(clip - total) * 0.5f + float(x));
  const ui::FontSpec font{face, size, bold, false};
  int advance = 0;
  size_t p = 0;
  while (p < text.size()) {
    size_t next = ui::NextCharPos(text, p);
    std::string_view character = std::string_view(text).substr(p, next - p);
    int width = GetTextWidth(character, 0, face, size, bold, false);
    // The outline is laid around each character just before its body, so it can touch the body of
    // the character before it.
    if (outlineFlag == 1) {
      PutText(x + advance + 1, y, character, font, outline);
      PutText(x + advance - 1, y, character, font, outline);
      PutText(x + advance, y + 1, character, font, outline);
      PutText(x + advance, y - 1, character, font, outline);
    }
    PutText(x + advance, y, character, font, colour);
    advance += width;
    p = next;
    if (advance > clip) break;
  }
}

int UIWindow::DrawWrappedText(int x, int y, const std::string& text, int width, int gap, int alignment, int face,
                              int size, uint32_t colour, bool bold) {
  std::vector<std::string> lines;
  SplitMarkupTextByWidth(text, lines, width, face, size, bold);
  const int clip = width != 0 ? width : GetMarkupTextWidth(text, 0, 12, false);
  int offset = 0;
  for (size_t i = 0; i < lines.size(); ++i) {
    DrawMarkupLine(x, y + offset, lines[i], clip, alignment, face, size, colour, bold);
    offset += size;
    // The gap stands only between lines, so the returned height ends with the last one: three
    // lines of size 12 with a gap of 4 give 44, and no lines give 0. The height counts the font
    // size, not measured text.
    if (i + 1 < lines.size()) offset += gap;
  }
  return offset;
}

// Finds where to place an action's origin, and at what scale, so that its clips sit centred in a
// box. It never enlarges the art, and on false the three outputs are left untouched.
bool UIWindow::FitActionToBox(const ActMotion* motion, const CSprRes* sprite, int boxWidth, int boxHeight, int* x,
                              int* y, float* scale) {
  if (!motion || !sprite || boxWidth == 0 || boxHeight == 0 || !x || !y || !scale) return false;
  const ActClip& first = motion->GetClip(0);
  if (first.spriteIndex == -1 || !sprite->GetImage(first.spriteType, first.spriteIndex)) return false;
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  // The loop visits at least clip 0, which was just found to have an image. That guarantees real
  // bounds below; otherwise the subtraction would work on the INT_MAX and INT_MIN start values.
  const size_t count = std::max<size_t>(motion->clips.size(), 1);
  for (size_t i = 0; i < count; ++i) {
    const ActClip& clip = motion->GetClip(uint32_t(i));
    const SprImage* image = clip.spriteIndex == -1 ? nullptr : sprite->GetImage(clip.spriteType, clip.spriteIndex);
    // Later clips without an image are passed over and do not widen the bounds.
    if (!image) continue;
    const int l = int(float(clip.x) * clip.zoomX);
    const int t = int(float(clip.y) * clip.zoomY);
    left = std::min(left, l);
    top = std::min(top, t);
    right = std::max(right, l + int(float(image->width) * clip.zoomX));
    bottom = std::max(bottom, t + int(float(image->height) * clip.zoomY));
  }
  const int boxW = right - left, boxH = bottom - top;
  // Only the longer side of the art is compared with the box, and a square counts as wide. Art of
  // 80 x 160 in a box of 100 x 80 goes by height and gets the scale 80 / 160 = 0.5.
  const bool byHeight = boxW < boxH;
  float s = 1.0f;
  if (byHeight && boxHeight < boxH) s = float(boxHeight) / float(boxH);
  if (!byHeight && boxWidth < boxW) s = float(boxWidth) / float(boxW);
  // The exact comparison works because s keeps its literal 1 unless a division above replaced it.
  // Unscaled art is centred on both axes: left -20 and width 40 in a box of 100 give x = 20 + 30 =
  // 50.
  if (s == 1.0f) {
    *x = -left + int(float(boxWidth - boxW) * 0.5f);
    *y = -top + int(float(boxHeight - boxH) * 0.5f);
  } else {
    *x = int(float(-left) * s);
    *y = int(float(-top) * s);
    // The scaled side already fills the box, so only the other axis is centred. In the example of
    // 80 x 160 the scaled width is 40, which adds (100 - 40) * 0.5 = 30 to x.
    if (byHeight)
      *x += int((float(boxWidth) - float(boxW) * s) * 0.5f);
    else
      *y += int((float(boxHeight) - float(boxH) * s) * 0.5f);
  }
  *scale = s;
  return true;
}
