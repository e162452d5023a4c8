#pragma once
// Text rendering on FreeType and fontconfig in place of the system's font
// mapper. A font is asked for by a face name, a height under the system's
// rules (negative: em height in pixels; positive: cell height, ascent plus
// descent; 0: a default), a weight, italic, a font character set and whether
// its glyphs are antialiased. The face names the game uses ("굴림", "Gulim",
// "돋움", "Arial", "Tahoma", "MS Gothic", "SimSun" ...) map to installed fonts
// that cover the script of the character set, Korean first; a name that maps to
// nothing gives the default face of the character set. Characters the face
// lacks are drawn with a fallback face that has them, as the system's font
// linking does.
//
// Fonts are private to the main thread, like the drawing code that uses them.
// Glyphs are rendered once per font and kept while they are used: a font keeps
// at most kMaxKeptGlyphs glyphs of kMaxKeptGlyphBytes pixel bytes in all, the
// least recently used going first.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Font character sets, numbered as the system numbers them.
enum FontCharset : int {
  kAnsiCharset = 0,
  kDefaultCharset = 1,  // the character set of the active code page
  kSymbolCharset = 2,
  kShiftJisCharset = 128,
  kHangulCharset = 129,
  kJohabCharset = 130,
  kGb2312Charset = 134,
  kBig5Charset = 136,
  kGreekCharset = 161,
  kTurkishCharset = 162,
  kVietnameseCharset = 163,
  kHebrewCharset = 177,
  kArabicCharset = 178,
  kBalticCharset = 186,
  kRussianCharset = 204,
  kThaiCharset = 222,
  kEastEuropeCharset = 238,
  kOemCharset = 255,
};

constexpr int kFontWeightNormal = 400;
constexpr int kFontWeightBold = 700;

struct FontRequest {
  std::string family;  // UTF-8; empty: the default face of the character set
  int height = 0;      // < 0: em height; > 0: cell height; 0: default
  int weight = kFontWeightNormal;
  bool italic = false;
  int charset = kDefaultCharset;
  bool antialias = false;  // false: one-bit glyphs
};

struct FontMetrics {
  int height = 0;   // ascent + descent
  int ascent = 0;   // from the top of the cell to the baseline
  int descent = 0;
  int internalLeading = 0;  // height - em
  int emPixels = 0;
  int averageCharWidth = 0;
};

struct TextSize {
  int cx = 0;
  int cy = 0;
};

// The widths of one character: a is the space before its ink, b the width of
// the ink, c the space after it (a + b + c is the advance).
struct GlyphAbc {
  int a = 0;
  int b = 0;
  int c = 0;
};

// A block of 32-bit pixels, rows top to bottom.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;  // pixels per row
};

class Font {
 public:
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  const FontMetrics& GetMetrics() const;
  // The family of the face that draws (UTF-8), and where it came from (a file
  // path, or "memory:" and the name a private font was loaded under).
  const std::string& GetFaceFamily() const;
  const std::string& GetFaceSource() const;
  bool IsSyntheticBold() const;
  bool IsSyntheticItalic() const;
  bool IsAntialiased() const;

  // Width (sum of advances) and cell height of a text.
  TextSize Measure(std::u16string_view text);
  GlyphAbc GetAbcWidths(char32_t ch);
  // Whether the font's own face has the character (no fallback).
  bool HasGlyph(char32_t ch);

  // Draws the text with the top of its cell at y, clipped to the target. Pixels
  // the glyphs cover get the colour (0x00RRGGBB) with alpha 0, the way the
  // system's text output leaves 32-bit bitmaps; antialiased edges mix the
  // colour into the pixel. With an opaque background the cell of the text is
  // first filled with 'background' (also alpha 0). Returns the width drawn.
  int Draw(const PixelTarget& target, int x, int y, std::u16string_view text, uint32_t colour,
           bool opaqueBackground = false, uint32_t background = 0);

  // Glyphs rendered so far (each character once per font while it is kept).
  size_t GetRenderedGlyphCount() const;
  // The glyphs kept for drawing again, and the bytes of their pixels.
  static constexpr size_t kMaxKeptGlyphs = 2048;
  static constexpr size_t kMaxKeptGlyphBytes = size_t(4) << 20;
  size_t GetKeptGlyphCount() const;
  size_t GetKeptGlyphBytes() const;

  struct Impl;

 private:
  friend std::unique_ptr<Font> CreateFont(const FontRequest& request);
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

// Takes the font answers kept in answerFile (a name of the user folder, as
// the game's own files are named; empty: none) when the system's font
// configuration is as it was when they were kept, and reads that
// configuration now when it is not (the first font made reads it otherwise).
// Once per process.
void PrepareFonts(const std::string& answerFile);

// Keeps what the font configuration answered in this run in the file
// PrepareFonts was given, when it told anything the file did not hold; false
// when the file could not be written, or the answers not kept (a setting too
// long for the file).
bool KeepFontAnswers();

// A font for the request; null only when no usable font is installed at all.
std::unique_ptr<Font> CreateFont(const FontRequest& request);

// Whether a face of that name is available for the character set: a private
// font of that family, an installed family that covers the character set, or a
// known system face name whose substitute is installed and covers it.
bool IsFontFamilyAvailable(std::string_view family, int charset);

// The installed family that a known system face name stands for (the first
// substitute installed), or the name itself when it is installed; nullopt when
// neither.
std::optional<std::string> ResolveFamilyName(std::string_view family, int charset);

// The family name of the first face in a font file on disk (UTF-8).
std::optional<std::string> GetFontFileFamilyName(const std::string& diskPath);

// Fonts added for this process only. A file can be added several times; each
// add counts and each remove takes one count back. Returns the number of faces
// the file holds, 0 when it is not a font.
int AddPrivateFontFile(const std::string& diskPath);
bool RemovePrivateFontFile(const std::string& diskPath);

enum class PrivateFontResult {
  Added,
  NameExists,   // a private font of that family name is already loaded
  InvalidData,  // not a TrueType or OpenType font
};
// Adds a font held in memory under the given family name (UTF-8); 'id' gets a
// reference (not 0) that RemovePrivateFont takes.
PrivateFontResult AddPrivateFontMemory(std::vector<uint8_t> data, const std::string& family, uint32_t* id);
bool RemovePrivateFont(uint32_t id);

// The character set of a code page (949 gives 129 ...); 0 for unknown ones.
int CharsetOfCodePage(int codePage);

}  // namespace platform
