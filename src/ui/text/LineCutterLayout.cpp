/*
 * Turns a marked-up 8-bit text into positioned lines of text and link pieces. Run unescapes the
 * text, ScanMarkup cuts it into segments that each carry the colour, size, bold and italic in
 * force at that point, BreakLines measures the segments and spreads them over lines, and
 * AlignLines gives the pieces their coordinates. The steps hand over through segments_ and lines_,
 * so their order is fixed. While scanning, attributesChanged_ decides whether the next character
 * starts a new segment; while breaking, x_ holds the width used on the current line.
 */
#include "ui/text/LineCutterLayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "shell/Helpers.h"
#include "ui/text/ItemNames.h"
#include "ui/text/TagMgr.h"
#include "ui/core/UICtrlText.h"

namespace LineCutter {

namespace {

constexpr char kItemNameMarker[] = "^nItemID^";
// Font sizes asked by FONT tags are kept to this; texts from the network must
// not ask the font layer for glyphs of any size they like.
constexpr int32_t kMaxTagFontSize = 255;

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool StartsWith(std::string_view text, size_t pos, std::string_view what) {
  return pos <= text.size() && text.size() - pos >= what.size() && text.compare(pos, what.size(), what) == 0;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
    if (x != y) return false;
  }
  return true;
}

size_t FindNoCase(std::string_view text, std::string_view what) {
  if (what.size() > text.size()) return std::string_view::npos;
  for (size_t i = 0; i + what.size() <= text.size(); ++i)
    if (EqualsNoCase(text.substr(i, what.size()), what)) return i;
  return std::string_view::npos;
}

// Swaps the red and blue bytes: the text form FF8000 becomes 0x0080FF.
uint32_t RgbToColorRef(uint32_t rgb) { return ((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16); }

// "%*[^=]=%d" on the text: the number after the first '=' (at least one
// character must stand before it); false when there is none.
bool ScanNumberAfterEquals(std::string_view text, int32_t* value) {
  size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  // Copied because strtoll needs a terminated string, which a view does not promise.
  std::string rest(text.substr(eq + 1));
  const char* start = rest.c_str();
  char* end = nullptr;
  long long v = std::strtoll(start, &end, 10);
  if (end == start) return false;
  *value = static_cast<int32_t>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
  return true;
}

// "%*[^=]=%6s": up to six non-blank characters after the first '=' (blanks
// before them skipped).
bool ScanWordAfterEquals(std::string_view text, std::string* word) {
  size_t eq = text.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  size_t p = eq + 1;
  while (p < text.size() && (text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
  size_t start = p;
  while (p < text.size() && p - start < 6 && !(text[p] == ' ' || (text[p] >= '\t' && text[p] <= '\r'))) ++p;
  if (p == start) return false;
  word->assign(text.substr(start, p - start));
  return true;
}

// The kinds that become link buttons. They need an info block with fields; PlaceLink drops a link
// without one.
bool IsInfoLinkKind(int32_t kind) {
  return kind == kLinkUrl || kind == kLinkNavi || kind == kLinkItem || kind == kLinkTipBox || kind == kLinkQuest;
}

}  // namespace

// Looser than RemoveStrictColourCodes, since strtol also takes a leading blank, a sign or "0x" as
// long as all six characters are used: "^0x12FF" reads as 0012FF and gives 0xFF1200. The mask
// keeps a negative number within 24 bits.
bool ReadNumericColourCode(std::string_view text, size_t pos, uint32_t* colour) {
  if (pos >= text.size() || text[pos] != '^') return false;
  if (text.size() - pos - 1 < 6) return false;
  char copy[7] = {};
  std::memcpy(copy, text.data() + pos + 1, 6);
  char* end = nullptr;
  long v = std::strtol(copy, &end, 16);
  if (end != copy + 6) return false;
  *colour = RgbToColorRef(static_cast<uint32_t>(v) & 0xFFFFFF);
  return true;
}

std::string RemoveStrictColourCodes(std::string_view text) {
  std::string out;
  size_t p = 0;
  while (p < text.size()) {
    if (text[p] == '^' && text.size() - p >= 7 && std::all_of(text.begin() + p + 1, text.begin() + p + 7, IsHex)) {
      p += 7;
      continue;
    }
    // Steps by whole characters, so a later byte of a multi-byte character is not tested as the
    // start of a code.
    size_t next = ui::NextCharPos(text, p);
    out.append(text.substr(p, next - p));
    p = next;
  }
  return out;
}

// A default bold or italic counts as one open tag, so a "</B>" in the text can switch it off.
// Flags of 0x0100 start with italic only.
Layout::Layout(Measurer* measurer, std::string_view text, int width, int lineSpacing, TextStyle style, bool outline,
               uint8_t alignment)
    : measurer_(measurer),
      width_(width),
      lineSpacing_(lineSpacing),
      boldCount_((style.flags & 0xFF) ? 1 : 0),
      italicCount_((style.flags >> 8) ? 1 : 0),
      defaultSize_(style.fontSize),
      currentSize_(style.fontSize),
      defaultColour_(style.colour),
      currentColour_(style.colour),
      outline_(outline ? 1 : 0),
      alignment_(alignment),
      text_(text) {}

void Layout::Run() {
  segments_.clear();
  lines_.clear();
  fontStack_.clear();
  attributesChanged_ = 1;
  // Unescaped before the scan, so markup that appears through unescaping is still recognised.
  UnescapeString(text_);
  ScanMarkup();
  BreakLines();
  AlignLines();
}

void Layout::Measure(std::string_view text, const Segment& a, int* width, int* height) {
  *width = *height = 0;
  if (measurer_ && !text.empty()) measurer_->Measure(text, a.fontSize, a.bold != 0, a.italic != 0, width, height);
}

int Layout::TextWidth(std::string_view text, const Segment& a) {
  int w, h;
  Measure(text, a, &w, &h);
  return w;
}

// Takes a snapshot of the current attributes and clears attributesChanged_. A caller whose segment
// must stay closed to the text after it sets the flag again afterwards.
void Layout::OpenSegment(int32_t kind) {
  Segment s;
  s.colour = currentColour_;
  s.fontSize = currentSize_;
  s.bold = boldCount_ > 0 ? 1 : 0;
  s.italic = italicCount_ > 0 ? 1 : 0;
  s.kind = kind;
  segments_.push_back(std::move(s));
  attributesChanged_ = 0;
}

void Layout::AppendToLast(std::string_view bytes) {
  if (segments_.empty()) OpenSegment(kLinkNone);
  segments_.back().text.append(bytes);
}

// True means the tag is used up and shows nothing, even a FONT tag with no usable attribute. False
// leaves the "<" to be shown as an ordinary character.
bool Layout::ApplyFontTag(std::string_view content) {
  if (content.size() >= 4 && EqualsNoCase(content.substr(0, 4), "FONT")) {
    bool sizeFound = false, colourRead = false;
    size_t at = FindNoCase(content, "SIZE");
    if (at != std::string_view::npos) {
      // Set before the number is read: an unusable size keeps the old one but still pushes an
      // entry, so the closing tag pops this entry and not an outer one.
      sizeFound = true;
      int32_t size = 0;
      if (ScanNumberAfterEquals(content.substr(at), &size) && size > 0) currentSize_ = std::min(size, kMaxTagFontSize);
    }
    at = FindNoCase(content, "COLOR");
    if (at != std::string_view::npos) {
      std::string word;
      // Six hexadecimal digits must follow directly: "COLOR=#FF0000" yields the word "#FF000" and
      // is refused.
      if (ScanWordAfterEquals(content.substr(at), &word) && word.size() == 6 && std::all_of(word.begin(), word.end(), IsHex)) {
        currentColour_ = RgbToColorRef(static_cast<uint32_t>(std::strtoul(word.c_str(), nullptr, 16)));
        colourRead = true;
      }
    }
    if (sizeFound || colourRead) {
      // Each entry holds both values, so closing a tag restores both. With default size 12,
      // SIZE=20 and then a nested COLOR push (20, default) and (20, new); the first "</FONT>" goes
      // back to (20, default), the second to the defaults.
      fontStack_.push_back({currentSize_, currentColour_});
      attributesChanged_ = 1;
    }
    return true;
  }
  if (EqualsNoCase(content, "/FONT")) {
    if (!fontStack_.empty()) fontStack_.pop_back();
    if (fontStack_.empty()) {
      currentSize_ = defaultSize_;
      currentColour_ = defaultColour_;
    } else {
      currentSize_ = fontStack_.back().fontSize;
      currentColour_ = fontStack_.back().colour;
    }
    attributesChanged_ = 1;
    return true;
  }
  if (EqualsNoCase(content, "B") || EqualsNoCase(content, "I")) {
    // Tags nest by count: in "<B><B>x</B>y</B>" the y is still bold, and only the change between 0
    // and 1 needs a new segment.
    int32_t& count = (content[0] == 'B' || content[0] == 'b') ? boldCount_ : italicCount_;
    if (count++ == 0) attributesChanged_ = 1;
    return true;
  }
  if (EqualsNoCase(content, "/B") || EqualsNoCase(content, "/I")) {
    int32_t& count = (content[1] == 'B' || content[1] == 'b') ? boldCount_ : italicCount_;
    if (--count == 0) attributesChanged_ = 1;
    return true;
  }
  return false;
}

void Layout::ScanMarkup() {
  static const int32_t kLinkOrder[] = {kLinkUrl,      kLinkItem, kLinkItemLink, kLinkNavi,
                                       kLinkNaviLink, kLinkMsg,  kLinkQuest,    kLinkTipBox};
  const std::string_view text = text_;
  size_t p = 0;
  while (p < text.size()) {
    // 1. Colour code.
    uint32_t colour;
    if (ReadNumericColourCode(text, p, &colour)) {
      // The default changes too, so closing the outermost FONT tag returns to this colour and not
      // to the one from the style.
      currentColour_ = defaultColour_ = colour;
      attributesChanged_ = 1;
      p += 7;
      continue;
    }
    // 2. Item name.
    if (StartsWith(text, p, kItemNameMarker)) {
      size_t runStart = p + std::strlen(kItemNameMarker);
      size_t runEnd = runStart;
      while (runEnd < text.size() && IsHex(text[runEnd])) ++runEnd;
      if (runEnd > runStart) {
        // The whole hexadecimal run is consumed but only its leading decimal digits form the id:
        // "501FF" gives item 501 and the "FF" is not shown. A run starting with a letter gives id
        // 0.
        size_t digits = runStart;
        while (digits < runEnd && text[digits] >= '0' && text[digits] <= '9') ++digits;
        long long id = 0;
        // Stops once the id passes INT32_MAX, so a very long run of digits cannot overflow; the
        // value is then held to INT32_MAX for the lookup.
        for (size_t i = runStart; i < digits && id <= INT32_MAX; ++i) id = id * 10 + (text[i] - '0');
        std::string name;
        if (itemNames_) name = itemNames_->DescName(static_cast<int32_t>(std::min<long long>(id, INT32_MAX)));
        name.resize(ui::CutAtCharBoundary(name, 259));  // the 260-byte name buffer
        OpenSegment(kLinkNone);
        segments_.back().text = name;
        attributesChanged_ = 1;
        p = runEnd;
        continue;
      }
    }
    // 3. Link.
    if (text[p] == '<') {
      bool linked = false;
      for (int32_t kind : kLinkOrder) {
        std::string_view open = LinkOpenTag(kind);
        if (!StartsWith(text, p, open)) continue;
        std::string_view close = LinkCloseTag(kind);
        size_t end = text.find(close, p + open.size());
        // An opening tag without its closing tag is no link of this kind. If no other kind fits,
        // it goes on to the font tag test and then shows as text.
        if (end == std::string_view::npos) continue;
        end += close.size();
        OpenSegment(kind);
        // The tags stay in the segment; PlaceLink takes them apart later.
        segments_.back().text.assign(text.substr(p, end - p));
        attributesChanged_ = 1;
        p = end;
        linked = true;
        break;
      }
      if (linked) continue;
      // 4. Font tag.
      size_t gt = text.find('>', p + 1);
      if (gt != std::string_view::npos && ApplyFontTag(text.substr(p + 1, gt - p - 1))) {
        p = gt + 1;
        continue;
      }
    }
    // 5. Plain character.
    char c = text[p];
    // Dropped, so "\r\n" makes one line break.
    if (c == '\r') {
      ++p;
      continue;
    }
    if (c == '\n') {
      OpenSegment(kLinkNone);
      segments_.back().text = "\n";
      attributesChanged_ = 1;
      ++p;
      continue;
    }
    if (c == ' ') {
      // BreakLines shows nothing of a segment that holds a newline, so a blank right after one
      // needs its own segment or it would be lost.
      if (p > 0 && text[p - 1] == '\n') OpenSegment(kLinkNone);
      AppendToLast(" ");
      // Ends the word: "one two" becomes the segments "one " and "two", which BreakLines can put
      // on different lines. Further blanks still join the word before them.
      attributesChanged_ = 1;
      ++p;
      continue;
    }
    size_t next = ui::NextCharPos(text, p);
    if (attributesChanged_) OpenSegment(kLinkNone);
    AppendToLast(text.substr(p, next - p));
    p = next;
  }
}

void Layout::AddToCurrentLine(Piece piece) {
  if (lines_.empty()) lines_.emplace_back();
  lines_.back().push_back(std::move(piece));
}

Piece Layout::MakeTextPiece(std::string_view text, const Segment& a) {
  Piece piece;
  piece.text.assign(text);
  piece.colour = a.colour;
  piece.fontSize = a.fontSize;
  piece.bold = a.bold;
  piece.italic = a.italic;
  piece.kind = kLinkNone;
  Measure(text, a, &piece.width, &piece.height);
  if (outline_) {
    // Room for the outline: a text measured 40 wide in size 12 becomes 42 x 14.
    piece.width += 2;
    piece.height = a.fontSize + 2;
  }
  return piece;
}

Piece Layout::MakeLinkPiece(std::string_view display, const Segment& a, const std::vector<std::string>& fields) {
  Piece piece;
  piece.isLink = true;
  piece.text.assign(display);
  piece.colour = a.kind == kLinkUrl ? 0xE6A300 : 0xF4934A;
  piece.hoverColour = a.kind == kLinkUrl ? 0xEFB700 : 0xFF7864;
  piece.fontSize = a.fontSize;
  piece.kind = a.kind;
  piece.fields = fields;
  Segment plain = a;
  // Links are measured without bold and italic, whatever tags are open around them.
  plain.bold = plain.italic = 0;
  Measure(display, plain, &piece.width, &piece.height);
  piece.width += 1;
  return piece;
}

// Returns how many bytes fit, adding up the widths of single characters: three of width 10 in a
// limit of 25 give the first two. The result is 0 when not even the first fits, so callers that
// loop must advance by themselves.
size_t Layout::FitPrefix(std::string_view text, const Segment& a, int limit) {
  int sum = 0;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t next = ui::NextCharPos(text, pos);
    int w = TextWidth(text.substr(pos, next - pos), a);
    if (sum + w > limit) break;
    sum += w;
    pos = next;
  }
  return pos;
}

void Layout::PlaceText(std::string_view text, const Segment& a) {
  if (text.empty()) return;
  int w = TextWidth(text, a);
  // Only a text wider than a whole line is cut. With width 100 and x_ at 70, a text of 250 first
  // fills the 30 left over, then continues on new lines of up to 100 each.
  if (w > width_) {
    size_t n = FitPrefix(text, a, width_ - x_);
    if (n > 0) {
      Piece piece = MakeTextPiece(text.substr(0, n), a);
      x_ += piece.width;
      AddToCurrentLine(std::move(piece));
    }
    std::string_view rest = text.substr(n);
    while (!rest.empty()) {
      size_t take = TextWidth(rest, a) < width_ ? rest.size() : FitPrefix(rest, a, width_);
      if (take == 0) take = ui::NextCharPos(rest, 0);  // a character wider than the line still advances
      Piece piece = MakeTextPiece(rest.substr(0, take), a);
      lines_.emplace_back();
      x_ = piece.width;
      AddToCurrentLine(std::move(piece));
      rest = rest.substr(take);
    }
    return;
  }
  Piece piece = MakeTextPiece(text, a);
  // Here w is at most width_, so a text at the start of a line never wraps and leaves no empty
  // line behind.
  if (x_ + w > width_) {
    lines_.emplace_back();
    x_ = 0;
  }
  x_ += piece.width;
  AddToCurrentLine(std::move(piece));
}

// Expects the opening tag, display text, info block and closing tag in that order. A link that
// lacks one of them, its display text or its fields is dropped without a piece.
void Layout::PlaceLink(const Segment& segment) {
  std::string_view text = segment.text;
  std::string_view open = LinkOpenTag(segment.kind);
  std::string_view close = LinkCloseTag(segment.kind);
  if (!StartsWith(text, 0, open)) return;
  size_t info = text.find(kTagInfo, open.size());
  if (info == std::string_view::npos) return;
  size_t infoEnd = text.find(kTagInfoEnd, info + std::strlen(kTagInfo));
  if (infoEnd == std::string_view::npos) return;
  if (text.find(close, infoEnd + std::strlen(kTagInfoEnd)) == std::string_view::npos) return;

  std::string display = RemoveStrictColourCodes(text.substr(open.size(), info - open.size()));
  size_t dataStart = info + std::strlen(kTagInfo);
  std::string_view data = text.substr(dataStart, infoEnd - dataStart);
  std::vector<std::string> fields;
  if (!data.empty()) {
    size_t start = 0;
    for (;;) {
      // Empty fields are kept, so positions stay stable: "a,,b" gives three fields, the middle one
      // empty.
      size_t comma = data.find(',', start);
      fields.emplace_back(data.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  if (display.empty() || fields.empty()) return;

  Segment plain = segment;
  plain.bold = plain.italic = 0;
  int w = TextWidth(display, plain);
  // Unlike PlaceText, an overlong link does not use the rest of the current line but starts on a
  // new one. Each part carries all the fields, so each works as the same link.
  if (w > width_) {
    std::string_view rest = display;
    while (!rest.empty()) {
      size_t take = TextWidth(rest, plain) < width_ ? rest.size() : FitPrefix(rest, plain, width_);
      if (take == 0) take = ui::NextCharPos(rest, 0);
      Piece piece = MakeLinkPiece(rest.substr(0, take), segment, fields);
      lines_.emplace_back();
      x_ = piece.width;
      AddToCurrentLine(std::move(piece));
      rest = rest.substr(take);
    }
    return;
  }
  Piece piece = MakeLinkPiece(display, segment, fields);
  if (x_ + w > width_) {
    lines_.emplace_back();
    x_ = 0;
  }
  x_ += piece.width;
  AddToCurrentLine(std::move(piece));
}

void Layout::BreakLines() {
  x_ = 0;
  lines_.clear();
  for (const Segment& segment : segments_) {
    if (segment.kind == kLinkNone) {
      if (segment.text.find('\n') != std::string::npos) {
        // A line that gets no pieces has height 0 in AlignLines and takes up only the line
        // spacing.
        lines_.emplace_back();
        x_ = 0;
      } else {
        PlaceText(segment.text, segment);
      }
    } else if (IsInfoLinkKind(segment.kind)) {
      PlaceLink(segment);
    } else if (segment.kind == kLinkMsg) {
      // The expanded message is placed as plain text in the segment's attributes; it is not
      // scanned for markup again.
      PlaceText(CTagMgr::ExpandMsgTags(segment.text, msgStrings_), segment);
    }
    // Player item and map links (and any other kind) show nothing.
  }
}

void Layout::AlignLines() {
  int32_t top = 0;
  int32_t lastTop = 0, lastHeight = 0;
  for (Line& line : lines_) {
    int32_t h = 0, sum = 0;
    // Height and total width must be known before any piece of the line can be placed.
    for (const Piece& piece : line) {
      h = std::max(h, piece.height);
      sum += piece.width;
    }
    int32_t x = 0;
    // With width 100 and pieces adding up to 60, alignment 1 starts at 40 and 2 at 20; other
    // values start at 0.
    if (alignment_ == 1) x = width_ - sum;
    if (alignment_ == 2) x = std::max(0, (width_ - sum) / 2);
    for (Piece& piece : line) {
      // Pieces share their bottom edge: next to one of height 20, a piece of height 12 sits 8
      // lower.
      piece.y = top + h - piece.height;
      piece.x = x;
      x += piece.width;
    }
    lastTop = top;
    lastHeight = h;
    top += h + lineSpacing_;
  }
  // Leaves out the spacing after the last line: two lines of 14 with spacing 2 give 16 + 14 = 30.
  totalHeight_ = lines_.empty() ? -lineSpacing_ : lastTop + lastHeight;
}

}  // namespace LineCutter
