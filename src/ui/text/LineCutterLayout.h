#pragma once
// The layout half of the line cutter: one marked-up text (link tags, message
// references, font tags "<FONT SIZE=.. COLOR=..>", "<B>", "<I>" and their
// closing forms, colour codes and the item-name marker "^nItemID^") becomes
// lines of pieces, each a run of text in one font and colour or a link with
// its display text and link fields, placed for a given line width. The window
// half (CCreateLineInfo, LineCutter.h) turns the pieces into child windows.
//
// The text may come from the network: scanning never reads past it, every
// malformed tag shows as text or is dropped, and cutting advances by at least
// one character per piece.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class MsgStringTable;

namespace ui {
class ItemNames;
}

namespace LineCutter {

// Measures a text in face 0 with a size, bold and italic flag.
class Measurer {
 public:
  virtual ~Measurer() = default;
  virtual void Measure(std::string_view text, int size, bool bold, bool italic, int* width, int* height) = 0;
};

// Colour (0x00BBGGRR), font size and flags (default bold in the low byte,
// default italic in the next byte).
struct TextStyle {
  uint32_t colour = 0;
  int32_t fontSize = 12;
  uint16_t flags = 0;
};

struct Segment {
  std::string text;
  uint32_t colour = 0;
  int32_t fontSize = 12;
  uint8_t bold = 0;
  uint8_t italic = 0;
  int32_t kind = 578;  // 578 plain text, else a link kind
};

// One child of a line: a text piece or a link button.
struct Piece {
  bool isLink = false;
  std::string text;  // the piece's text, or the link's display text (colour codes removed)
  uint32_t colour = 0;
  uint32_t hoverColour = 0;  // links: the colour under the mouse
  int32_t fontSize = 12;
  uint8_t bold = 0;
  uint8_t italic = 0;
  int32_t kind = 578;
  std::vector<std::string> fields;  // link fields
  int32_t x = 0, y = 0, width = 0, height = 0;
};

using Line = std::vector<Piece>;

class Layout {
 public:
  // measurer null: every text measures 0 x 0.
  // outline: every piece is two pixels wider and its height the font size + 2
  // (the cutter draws the outline in its own colour).
  Layout(Measurer* measurer, std::string_view text, int width, int lineSpacing, TextStyle style, bool outline,
         uint8_t alignment);

  // Where item-name markers find their names (none: a marker shows nothing).
  void SetItemNames(ui::ItemNames* names) { itemNames_ = names; }
  // The message table "<MSG>" references read (none: an empty table's texts).
  void SetMsgStrings(const MsgStringTable* texts) { msgStrings_ = texts; }
  // Unescapes the stored text, scans it, breaks it into lines and aligns them.
  void Run();

  const std::vector<Segment>& GetSegments() const { return segments_; }
  const std::vector<Line>& GetLines() const { return lines_; }
  int32_t GetTotalHeight() const { return totalHeight_; }

  // The steps of Run.
  void ScanMarkup();
  void BreakLines();
  void AlignLines();

 private:
  struct FontEntry {
    int32_t fontSize;
    uint32_t colour;
  };

  void Measure(std::string_view text, const Segment& attributes, int* width, int* height);
  int TextWidth(std::string_view text, const Segment& attributes);
  void OpenSegment(int32_t kind);
  void AppendToLast(std::string_view bytes);
  bool ApplyFontTag(std::string_view content);
  size_t FitPrefix(std::string_view text, const Segment& attributes, int limit);
  void PlaceText(std::string_view text, const Segment& attributes);
  void PlaceLink(const Segment& segment);
  void AddToCurrentLine(Piece piece);
  Piece MakeTextPiece(std::string_view text, const Segment& attributes);
  Piece MakeLinkPiece(std::string_view display, const Segment& attributes, const std::vector<std::string>& fields);

  Measurer* measurer_;
  ui::ItemNames* itemNames_ = nullptr;
  const MsgStringTable* msgStrings_ = nullptr;
  int32_t width_;
  int32_t lineSpacing_;
  int32_t boldCount_;
  int32_t italicCount_;
  int32_t defaultSize_;
  int32_t currentSize_;
  uint32_t defaultColour_;
  uint32_t currentColour_;
  uint8_t outline_;
  uint8_t alignment_;
  std::vector<FontEntry> fontStack_;
  uint8_t attributesChanged_ = 1;
  std::string text_;
  std::vector<Segment> segments_;
  std::vector<Line> lines_;
  int32_t totalHeight_ = 0;
  int32_t x_ = 0;
};

// The numeric colour-code rule: "^" followed by six characters that read as
// one base-16 number consuming all six. True with the colour (0x00BBGGRR).
bool ReadNumericColourCode(std::string_view text, size_t pos, uint32_t* colour);
// The text without its colour codes ("^" and six hexadecimal digits).
std::string RemoveStrictColourCodes(std::string_view text);

}  // namespace LineCutter
