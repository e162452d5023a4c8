/*
 * Splits 8-bit text at charset marks and measures or draws each run with a font from the cache.
 * SetFont fixes the face, height and starting character set; GetTextExtent and TextOut then both
 * walk the text through ForEachRun. For each run PrepareRun leaves the decoded text in wide_ and
 * its font selected on the canvas, and MeasurePrepared reads that state, so it must follow a
 * successful PrepareRun. Without a canvas PrepareRun refuses every run, so nothing is measured or
 * drawn.
 */
#include "3dlib/text/Text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "3dlib/text/TextLanguage.h"
#include "platform/text/FontText.h"

namespace {

constexpr int kTurkish = 31;

// Gives 0 to 15, or -1 for a byte that is no hex digit; IsHexDigit relies on the sign.
int HexValue(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length test comes first, so no byte past 'available' is read.
bool StartsWithMark(const char* text, size_t available) {
  return available >= 3 && text[0] == '|' && IsHexDigit(uint8_t(text[1])) && IsHexDigit(uint8_t(text[2]));
}

}  // namespace

int IsHexDigit(uint8_t c) { return HexValue(c) >= 0 ? 1 : 0; }

// Needs a mark that was checked before, since HexValue's -1 would enter the sum unnoticed. For
// "|81" it gives 8 * 16 + 1 = 129.
int MarkCharset(const char* mark) { return HexValue(uint8_t(mark[1])) * 16 + HexValue(uint8_t(mark[2])); }

int FindCharsetMark(const char* text, int length, bool multiCharset) {
  if (!multiCharset || !text || length <= 0) return length;
  // The text may end at a NUL before 'length'.
  int limit = int(strnlen(text, size_t(length)));
  // A mark takes three bytes, so with limit 5 the last start tried is 2; below 3 the loop does not
  // run.
  for (int i = 0; i < limit - 2; ++i)
    if (StartsWithMark(text + i, size_t(limit - i))) return i;
  // Gives 'length' even when a NUL ended the search sooner, so that callers can test for "no mark"
  // by comparing with the length they passed.
  return length;
}

bool IsCharsetMark(const char* text, bool multiCharset) {
  return multiCharset && text && StartsWithMark(text, strnlen(text, 3));
}

bool IsColourCode(const char* text, const char* end) {
  if (!text || !end || end - text < 7 || text[0] != '^') return false;
  for (int i = 1; i <= 6; ++i)
    if (!IsHexDigit(uint8_t(text[i]))) return false;
  return true;
}

void DefaultFaceOfLanguage(const TextLanguage& language, int height, int* face, int* adjustedHeight) {
  int service = language.GetServiceType();
  bool turkish = language.GetUserLanguage() == kTurkish;
  int f = 0, raise = 0;
  // The service type matters only for language types 1 and 6, the user language only in some of
  // their branches. Type 6 with service 18, Turkish and height 12 gives face 6 and height 15.
  switch (language.GetLanguageType()) {
    case 0: f = 0; break;
    case 1:
      if (service == 6) {
        f = 8, raise = 2;
      } else if (service == 14) {
        f = 9, raise = 3;
      } else if (turkish) {
        f = 6, raise = 3;
      } else {
        f = 1, raise = 3;
      }
      break;
    case 2: f = 2; break;
    case 3: f = 3; break;
    case 4: f = 4; break;
    case 5: f = 5, raise = 3; break;
    case 6:
      if (service == 12) {
        f = 7, raise = 1;
      } else if (service == 18) {
        if (turkish) {
          f = 6, raise = 3;
        } else {
          f = 7, raise = 1;
        }
      } else {
        f = 7, raise = 3;
      }
      break;
    case 7: f = 10, raise = 3; break;
    case 11: f = 11, raise = 3; break;
    default: f = 0; break;
  }
  *face = f;
  *adjustedHeight = height + raise;
}

DcScope::DcScope(CDC* dc, FontCache& cache) : dc_(dc), cache_(&cache) {
  // When no canvas is had, canvas_ is set to null, the one thing the other methods test before
  // drawing.
  if (dc_ && dc_->GetDC(canvas_) && canvas_) {
    previousFont_ = canvas_->GetCurrentFont();
    canvas_->SetBkMode(kDcTransparent);
  } else {
    canvas_ = nullptr;
  }
}

DcScope::~DcScope() {
  if (canvas_ && dc_) {
    // The old font goes back before the release, while the canvas may still be used.
    canvas_->SelectFont(previousFont_);
    dc_->ReleaseDC(canvas_);
  }
}

void DcScope::SetFont(int face, int height, bool bold, bool italic) {
  const TextLanguage& language = cache_->Language();
  lift_ = 0;
  if (face == 0) {
    // The asked height is kept because the next call overwrites 'height'. The lift is half the
    // raise, rounded up: a raise of 3 lifts by 2, a raise of 1 or 2 by 1.
    const int asked = height;
    DefaultFaceOfLanguage(language, asked, &face, &height);
    lift_ = std::max(0, (height - asked + 1) / 2);
  }
  face_ = face;
  height_ = height;
  // Only the character set falls back to that of face 0 here; face_ keeps the face asked for.
  if (language.GetLanguageType() == 0 && face >= 20)
    charset_ = FontCharsetOfFace(0);
  else
    charset_ = FontCharsetOfFace(face);
  bold_ = bold;
  italic_ = italic;
}

void DcScope::SetTextColor(uint32_t colour) {
  if (canvas_) canvas_->SetTextColor(colour);
}

void DcScope::SetBkColor(uint32_t colour) {
  if (canvas_) canvas_->SetBkColor(colour);
}

void DcScope::SetBkMode(int mode) {
  if (canvas_) canvas_->SetBkMode(mode);
}

bool DcScope::PrepareRun(const char* text, int length, int charset) {
  if (!text || length < 1 || !canvas_) return false;
  // The code page and the font come from the same charset, so the decoded characters match the
  // font that shows them. wide_ is overwritten by each run.
  platform::DecodeTextForFont(cache_->Language().CharsetToCodePage(charset), std::string_view(text, size_t(length)),
                              wide_);
  canvas_->SelectFont(cache_->GetFont(face_, height_, charset, bold_, italic_));
  return true;
}

platform::TextSize DcScope::MeasurePrepared() {
  platform::TextSize size = canvas_->GetTextExtent(wide_);
  if (italic_) {
    // The ink of each character, without the overhang after it.
    size.cx = 0;
    // Only the width is summed anew; the height stays as GetTextExtent gave it. A glyph with a =
    // 1, b = 6, c = 2 adds 7.
    for (char16_t ch : wide_) {
      platform::GlyphAbc abc = canvas_->GetCharAbcWidths(ch);
      size.cx += abc.a + abc.b;
    }
  }
  return size;
}

platform::TextSize DcScope::MeasureRun(const char* text, int length, int charset) {
  if (!PrepareRun(text, length, charset)) return {};
  return MeasurePrepared();
}

// Cuts a text into runs of one character set: an unmarked beginning in the
// scope's character set, then one run after each mark up to the next mark. A
// mark with nothing after it ends the text.
template <typename F>
void DcScope::ForEachRun(const char* text, int length, F&& f) {
  if (!text || length < 1) return;
  const bool multiCharset = cache_->Language().IsMultiCharset();
  // "ab|81cd" with length 7 has its mark at 2: "ab" goes out in charset_, then "cd" in 129.
  int mark = FindCharsetMark(text, length, multiCharset);
  if (mark >= length) {
    f(text, length, charset_);
    return;
  }
  if (mark > 0) f(text, mark, charset_);
  int pos = mark;
  while (pos < length) {
    int charset = MarkCharset(text + pos);
    int start = pos + 3;
    if (start >= length) break;
    // Two marks in a row make next equal to start; the empty run is passed on and PrepareRun turns
    // it down.
    int next = start + FindCharsetMark(text + start, length - start, multiCharset);
    f(text + start, next - start, charset);
    pos = next;
  }
}

void DcScope::GetTextExtent(const char* text, int length, platform::TextSize* size) {
  platform::TextSize total;
  ForEachRun(text, length, [&](const char* run, int n, int charset) {
    platform::TextSize part = MeasureRun(run, n, charset);
    total.cx += part.cx;
    total.cy = std::max(total.cy, part.cy);
  });
  if (size) *size = total;
}

void DcScope::TextOut(int x, int y, const char* text, int length) {
  ForEachRun(text, length, [&](const char* run, int n, int charset) {
    if (!PrepareRun(run, n, charset)) return;
    canvas_->TextOut(x, y - lift_, wide_);
    // Moves x for the next run by the same measure GetTextExtent adds up, so drawn and measured
    // widths agree. It relies on the font and wide_ still being those of this run.
    x += MeasurePrepared().cx;
  });
}
