#pragma once
// Text measuring and drawing into drawing contexts. Texts are 8-bit strings in
// the code page of the client's language; they become UTF-16 only here. A text
// may carry charset marks, "|" and two hex digits (the font character set),
// that switch the character set (and with it the code page and the font) for
// the bytes after them; marks are honoured only while the language layer's
// multi-charset flag is on, and are neither drawn nor measured.
#include <cstdint>
#include <string>

#include "3dlib/text/DC.h"
#include "3dlib/text/FontCache.h"

// The short-lived text scope: borrows a drawing context's device context,
// takes a font description and measures or draws with the font the cache
// gives for it. On construction the background mode becomes transparent; on
// destruction the device context gets its font back.
class DcScope {
 public:
  // The fonts come from the cache (the render system's for the client's text).
  DcScope(CDC* dc, FontCache& cache);
  ~DcScope();
  DcScope(const DcScope&) = delete;
  DcScope& operator=(const DcScope&) = delete;

  // Face 0 is the language's default face (which may raise the height).
  void SetFont(int face, int height, bool bold, bool italic);
  // The text that follows is in the code page of this font character set,
  // not in the face's own (set after SetFont).
  void SetCharset(int charset) { charset_ = charset; }
  void SetTextColor(uint32_t colour);
  void SetBkColor(uint32_t colour);
  void SetBkMode(int mode);
  // Width and cell height of the first 'length' bytes of the text.
  void GetTextExtent(const char* text, int length, platform::TextSize* size);
  // Draws the text with its top-left at (x, y). A default face whose height
  // the language raised has a cell taller than the line the window laid out
  // for the height it asked; the cell is drawn centred on that line (lifted
  // by half the raise, the odd row going up into the cell's empty leading),
  // so that descenders stay inside a control of the asked height plus two.
  void TextOut(int x, int y, const char* text, int length);
  // The rows TextOut lifts the text by (0 unless the language raised the height).
  int GetLift() const { return lift_; }

  int GetFace() const { return face_; }
  int GetHeight() const { return height_; }
  int GetCharset() const { return charset_; }
  bool IsBold() const { return bold_ != 0; }

 private:
  // Converts a run into wide_ and selects its font; false when there is
  // nothing to measure or draw.
  bool PrepareRun(const char* text, int length, int charset);
  platform::TextSize MeasurePrepared();
  platform::TextSize MeasureRun(const char* text, int length, int charset);
  template <typename F>
  void ForEachRun(const char* text, int length, F&& f);

  DcCanvas* canvas_ = nullptr;
  FontHandle previousFont_ = nullptr;
  CDC* dc_ = nullptr;
  FontCache* cache_ = nullptr;
  int face_ = 0;
  int height_ = 12;
  int lift_ = 0;
  int charset_ = 129;
  uint8_t bold_ = 0;
  uint8_t italic_ = 0;
  std::u16string wide_;
};

// Index of the first charset mark within the first 'length' bytes, or
// 'length' (always 'length' while the multi-charset flag is off).
int FindCharsetMark(const char* text, int length, bool multiCharset);
// True when the flag is on and the text starts with a charset mark.
bool IsCharsetMark(const char* text, bool multiCharset);
// True when the text starts with "^" and six hex digits, all before 'end'.
bool IsColourCode(const char* text, const char* end);
int IsHexDigit(uint8_t c);
// The character set of the mark at 'mark'.
int MarkCharset(const char* mark);

// The face and height SetFont gives face 0 for the current language and
// service (and user language).
void DefaultFaceOfLanguage(const TextLanguage& language, int height, int* face, int* adjustedHeight);
