// The text services of windows: colour codes and bold marks, link tags,
// measuring in the window fonts, cutting texts into lines and shortening them.
#include <algorithm>
#include <cstring>

#include "3dlib/text/Text.h"
#include "shell/ClientInfo.h"
#include "shell/Helpers.h"
#include "ui/chat/UINewChatWnd.h"
#include "ui/text/LineCutterLayout.h"
#include "ui/text/TagMgr.h"
#include "ui/core/UICtrlText.h"
#include "ui/core/UIMarkupWalk.h"
#include "ui/core/UIWindow.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/manager/WindowId.h"

namespace {

constexpr std::string_view kInfo = "<INFO>";
constexpr std::string_view kInfoEnd = "</INFO>";

bool IsHex(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // Other characters count as 0, which lets ParseColorCode read malformed codes without failing.
  return 0;
}

// A colour code under the strict rule at pos.
bool IsStrictCode(std::string_view text, size_t pos) {
  // The position is checked first, so the subtraction cannot wrap round. Seven bytes are the caret
  // and six digits.
  if (pos >= text.size() || text[pos] != '^' || text.size() - pos < 7) return false;
  for (size_t i = 1; i <= 6; ++i)
    if (!IsHex(text[pos + i])) return false;
  return true;
}

}  // namespace

// --- colour codes ---

size_t UIWindow::FindNextColorCode(std::string_view text, size_t pos) {
  while (pos < text.size()) {
    if (IsStrictCode(text, pos)) return pos;
    // Steps by whole characters, so that a later byte of a multi-byte character is not mistaken
    // for a caret.
    pos = ui::NextCharPos(text, pos);
  }
  // The text's length, not npos, stands for no code found; RemoveColorCodes uses it directly as
  // the end of its last piece.
  return text.size();
}

// Looser than IsStrictCode: any leading caret is taken as a code, with missing or non-hex digits
// read as 0. "^FF8000x" gives red 255, green 128 and blue 0, stored as 0x0080FF, and returns "x".
// A text without a caret comes back whole and leaves colour untouched.
std::string_view UIWindow::ParseColorCode(std::string_view text, uint32_t* colour) {
  if (text.empty() || text[0] != '^') return text;
  int digits[6] = {};
  for (size_t i = 0; i < 6 && i + 1 < text.size(); ++i) digits[i] = HexValue(text[i + 1]);
  uint32_t red = uint32_t(digits[0] * 16 + digits[1]);
  uint32_t green = uint32_t(digits[2] * 16 + digits[3]);
  uint32_t blue = uint32_t(digits[4] * 16 + digits[5]);
  if (colour) *colour = red | green << 8 | blue << 16;
  return text.substr(std::min<size_t>(7, text.size()));
}

std::string UIWindow::RemoveColorCodes(std::string_view text) {
  std::string out;
  size_t p = 0;
  while (p < text.size()) {
    size_t code = FindNextColorCode(text, p);
    out.append(text.substr(p, code - p));
    if (code >= text.size()) break;
    // Seven bytes can be skipped without a check because FindNextColorCode only returns complete
    // codes.
    p = code + 7;
  }
  return out;
}

// --- tags ---

std::string UIWindow::StripTagPair(std::string_view text, std::string_view open, std::string_view close) {
  // Copies everything except the markers themselves, so the content of a pair survives. Each
  // opening marker is matched with the first closing one after it; a closing marker with no opener
  // before it stays in the text.
  std::string out;
  size_t p = 0;
  for (;;) {
    size_t o = text.find(open, p);
    if (o == std::string_view::npos) {
      out.append(text.substr(p));
      return out;
    }
    out.append(text.substr(p, o - p));
    size_t start = o + open.size();
    size_t c = text.find(close, start);
    if (c == std::string_view::npos) {  // an unclosed tag: the rest is its content
      out.append(text.substr(start));
      return out;
    }
    out.append(text.substr(start, c - start));
    p = c + close.size();
  }
}

std::string UIWindow::StripInfoTags(std::string_view text) { return StripTagPair(text, kInfo, kInfoEnd); }
std::string UIWindow::StripItemTags(std::string_view text) { return StripTagPair(text, kTagItem, kTagItemEnd); }
std::string UIWindow::StripNaviTags(std::string_view text) { return StripTagPair(text, kTagNavi, kTagNaviEnd); }
std::string UIWindow::StripQuestTags(std::string_view text) { return StripTagPair(text, kTagQuest, kTagQuestEnd); }
std::string UIWindow::StripTipboxTags(std::string_view text) {
  return StripTagPair(text, kTagTipBox, kTagTipBoxEnd);
}
std::string UIWindow::StripUrlTags(std::string_view text) { return StripTagPair(text, kTagUrl, kTagUrlEnd); }

// Unlike StripTagPair, this drops the content along with the markers.
std::string UIWindow::RemoveInfoSections(std::string_view text) {
  std::string out;
  size_t p = 0;
  for (;;) {
    size_t o = text.find(kInfo, p);
    if (o == std::string_view::npos) {
      out.append(text.substr(p));
      return out;
    }
    out.append(text.substr(p, o - p));
    size_t c = text.find(kInfoEnd, o + kInfo.size());
    if (c == std::string_view::npos) return out;  // an unclosed section runs to the end
    p = c + kInfoEnd.size();
  }
}

// Appends one entry per link to out, without clearing it. Positions count bytes of the text
// without this kind of marker and without info sections: with "Go " before a link showing "Town"
// and " now " before the next, they are 3 and 12. Markers of other kinds are counted, so a caller
// that removes them for display needs to do so first.
void UIWindow::CollectTaggedLinks(std::string_view text, std::string_view open, std::string_view close,
                                  std::vector<TaggedLinkInfo>& out) {
  if (open.empty() || close.empty()) return;
  size_t o = text.find(open);
  if (o == std::string_view::npos) return;
  int32_t counter = int32_t(RemoveInfoSections(text.substr(0, o)).size());
  while (o != std::string_view::npos) {
    size_t start = o + open.size();
    size_t c = text.find(close, start);
    std::string_view content = c == std::string_view::npos ? text.substr(start) : text.substr(start, c - start);
    TaggedLinkInfo link;
    link.position = counter;
    size_t info = content.find(kInfo);
    if (info == std::string_view::npos) {
      link.display.assign(content);
    } else {
      // The display text ends where the info section starts; what follows that section inside the
      // link is not shown.
      link.display.assign(content.substr(0, info));
      size_t from = start + info + kInfo.size();
      size_t end = text.find(kInfoEnd, from);
      link.info.assign(end == std::string_view::npos ? text.substr(from) : text.substr(from, end - from));
    }
    // Must come before the push, which moves the display string away.
    counter += int32_t(link.display.size());
    out.push_back(std::move(link));
    if (c == std::string_view::npos) return;  // an unclosed link ends the text
    size_t after = c + close.size();
    o = text.find(open, after);
    std::string_view between =
        o == std::string_view::npos ? text.substr(after) : text.substr(after, o - after);
    counter += int32_t(RemoveInfoSections(between).size());
  }
}

void UIWindow::CollectNaviLinks(std::string_view text, std::vector<TaggedLinkInfo>& out) {
  CollectTaggedLinks(text, kTagNavi, kTagNaviEnd, out);
}
void UIWindow::CollectTipboxLinks(std::string_view text, std::vector<TaggedLinkInfo>& out) {
  CollectTaggedLinks(text, kTagTipBox, kTagTipBoxEnd, out);
}
void UIWindow::CollectUrlLinks(std::string_view text, std::vector<TaggedLinkInfo>& out) {
  CollectTaggedLinks(text, kTagUrl, kTagUrlEnd, out);
}

// --- measuring ---

void UIWindow::GetTextExtent(int* width, int* height, std::string_view text, int length, int face, int size,
                             bool bold, bool italic) const {
  *width = *height = 0;
  // Both results are already zero here, so an empty slice or a window without a context measures 0
  // by 0.
  text = ui::SliceText(text, length);
  const ui::WindowContext* context = Context();
  if (text.empty() || !context) return;
  context->text.MeasureText(text, ui::FontSpec{face, size, bold, italic}, width, height);
}

int UIWindow::GetTextWidth(std::string_view text, int length, int face, int size, bool bold, bool italic) const {
  int width = 0, height = 0;
  GetTextExtent(&width, &height, text, length, face, size, bold, italic);
  return width;
}

int UIWindow::GetStringWidth(const std::string& text, int length) const {
  return GetTextWidth(text, length, 0, 12, false, false);
}

int UIWindow::GetTextHeight(std::string_view text, int length, int face, int size, bool bold, bool italic) const {
  int width = 0, height = 0;
  GetTextExtent(&width, &height, text, length, face, size, bold, italic);
  return height;
}

int UIWindow::GetVerticalTextHeight(std::string_view text, int length, int face, int size, bool bold) const {
  text = ui::SliceText(text, length);
  const ui::WindowContext* context = Context();
  int mark = FindCharsetMark(text.data(), int(text.size()), context && context->text.MultiCharset());
  // When a charset mark is found, measuring starts after its three bytes, so the mark adds no
  // height.
  size_t p = mark < int(text.size()) ? size_t(mark) + 3 : 0;
  int sum = 0;
  // Characters stand one below the other, so their separate heights are added up.
  while (p < text.size()) {
    size_t next = ui::NextCharPos(text, p);
    sum += GetTextHeight(text.substr(p, next - p), 0, face, size, bold, false);
    p = next;
  }
  return sum;
}

int UIWindow::GetMarkupTextWidth(const std::string& text, int face, int size, bool bold) const {
  int sum = 0;
  // Each character is measured in the weight in force at its place, since bold marks can change it
  // within the line.
  ui::WalkMarkupLine(text, bold, 0, true, [&](std::string_view character, bool current, uint32_t) {
    sum += GetTextWidth(character, 0, face, size, current, false);
    return true;
  });
  return sum;
}

UIWindow* UIWindow::FindNextFocusableChild(UIWindow* child) const {
  auto it = std::find(children_.begin(), children_.end(), child);
  // A null child, one that is not in the list or one that cannot take focus gives null. The search
  // does not wrap round: after the last child the answer is null as well.
  if (!child || it == children_.end() || !child->CanTakeFocus()) return nullptr;
  for (++it; it != children_.end(); ++it)
    if ((*it)->CanTakeFocus()) return *it;
  return nullptr;
}

// --- line breaking ---

std::vector<int> UIWindow::SplitTextByWidth(const std::string& text, std::vector<std::string>& lines, int width,
                                            int face, int size, bool bold) const {
  lines.clear();
  std::vector<int> widths;
  std::string line;
  int lineWidth = 0;
  // True while nothing has been added since the last break. It keeps a closing newline from adding
  // an empty line: "ab" with a newline gives one line, while two newlines between "a" and "b" give
  // "a", an empty line and "b".
  bool afterBreak = true;
  auto close = [&] {
    lines.push_back(line);
    widths.push_back(lineWidth);
    line.clear();
    lineWidth = 0;
  };
  size_t p = 0;
  while (p < text.size()) {
    // A break is either a real newline or a backslash followed by n, hence the step of one or two
    // bytes.
    if (text[p] == '\n' || ui::StartsWithAt(text, p, "\\n")) {
      close();
      p += text[p] == '\n' ? 1 : 2;
      afterBreak = true;
      continue;
    }
    size_t next = ui::NextCharPos(text, p);
    int w = GetTextWidth(std::string_view(text).substr(p, next - p), 0, face, size, bold, false);
    // Breaks fall between characters, not words. With a width of 20 and characters of 8, the third
    // would reach 24, so it starts the next line.
    if (lineWidth + w > width) close();
    line.append(text, p, next - p);
    lineWidth += w;
    afterBreak = false;
    p = next;
  }
  if (!afterBreak) lines.push_back(line);
  return widths;
}

std::vector<int> UIWindow::SplitMarkupTextByWidth(const std::string& text, std::vector<std::string>& lines,
                                                  int width, int face, int size, bool bold) const {
  // Without a usable width the text's own width is the limit, so only explicit breaks split it.
  if (width < 1) width = GetMarkupTextWidth(text, face, size, bold);
  lines.clear();
  std::vector<int> widths;
  std::string line;
  std::string colourInForce;  // the six characters of the last code seen
  int lineWidth = 0;
  bool current = bold;
  bool afterBreak = true;
  auto close = [&](bool carryColour) {
    lines.push_back(line);
    widths.push_back(lineWidth);
    line.clear();
    lineWidth = 0;
    // The new line repeats the last colour code, so it can be drawn on its own: "^FF0000ab" cut
    // after the a gives "^FF0000a" and "^FF0000b". The repeated code adds nothing to lineWidth.
    if (carryColour && !colourInForce.empty()) line = "^" + colourInForce;
  };
  uint32_t colour = 0;
  size_t p = 0;
  while (p < text.size()) {
    // Tested before colour codes, so a lower-case b after the caret means bold and is not read as
    // a digit. Marks and codes are copied into the line but add no width.
    if (ui::StartsWithAt(text, p, "^b")) {
      line.append("^b");
      current = true;
      p += 2;
      afterBreak = false;
    } else if (ui::StartsWithAt(text, p, "^/b")) {
      line.append("^/b");
      // Returns to the weight the caller asked for, which may itself be bold.
      current = bold;
      p += 3;
      afterBreak = false;
    } else if (LineCutter::ReadNumericColourCode(text, p, &colour)) {
      line.append(text, p, 7);
      colourInForce = text.substr(p + 1, 6);
      p += 7;
      afterBreak = false;
    } else if (text[p] == '\n') {
      close(true);
      ++p;
      afterBreak = true;
    } else if (ui::StartsWithAt(text, p, "\\n")) {
      // The written-out break does not carry the colour over, while a real newline and a width
      // break do.
      close(false);
      p += 2;
      afterBreak = true;
    } else {
      size_t next = ui::NextCharPos(text, p);
      int w = GetTextWidth(std::string_view(text).substr(p, next - p), 0, face, size, current, false);
      if (lineWidth + w > width) close(true);
      line.append(text, p, next - p);
      lineWidth += w;
      afterBreak = false;
      p = next;
    }
  }
  if (!afterBreak) lines.push_back(line);
  return widths;
}

// Adds to both lists without clearing them, one flag per line, true where a carriage return ended
// it. The line keeps its break characters, so the new lines joined together give the text back. A
// newline without a carriage return before it is no break here. Text that measures less than 1
// adds nothing.
void UIWindow::WrapTextToLines(std::string_view text, std::vector<std::string>& lines, std::vector<bool>& breaks,
                               int width) const {
  if (text.empty() || GetTextWidth(text, 0, 0, 12, false, false) < 1) return;
  size_t start = 0;
  while (start < text.size()) {
    size_t p = start, end = text.size();
    int run = 0;
    bool hard = false;
    while (p < text.size()) {
      if (text[p] == '\r') {
        end = p + 1;
        if (end < text.size() && text[end] == '\n') ++end;
        hard = true;
        break;
      }
      size_t next = ui::NextCharPos(text, p);
      run += GetTextWidth(text.substr(p, next - p), 0, 0, 12, false, false);
      if (run > width) {
        end = p;
        break;
      }
      p = next;
    }
    // A character wider than the whole line stands alone on its line.
    if (end == start) end = ui::NextCharPos(text, start);
    lines.emplace_back(text.substr(start, end - start));
    breaks.push_back(hard);
    start = end;
  }
}

// Appends to lines. Unlike WrapTextToLines it drops the break characters and accepts a lone
// newline as a break. It stops after 1001 passes, and a pass takes at most 1001 characters.
void UIWindow::WrapColorTextToLines(std::string_view text, std::vector<std::string>& lines, int width) const {
  if (text.empty() || GetTextWidth(text, 0, 0, 12, false, false) <= 0) return;
  const int codeWidth = GetTextWidth("^000000", 0, 0, 12, false, false);
  size_t start = 0;
  for (int pass = 0; pass < 1001 && start < text.size(); ++pass) {
    size_t p = start, end = text.size(), nextStart = text.size();
    int run = 0, characters = 0;
    bool hard = false;
    while (p < text.size()) {
      if (characters >= 1001) {
        end = nextStart = p;
        break;
      }
      char c = text[p];
      if (c == '\r' || c == '\n') {
        end = p;
        nextStart = p + 1;
        if (c == '\r' && nextStart < text.size() && text[nextStart] == '\n') ++nextStart;
        hard = true;
        break;
      }
      if (c == '^' && text.size() - p >= 7) {
        uint32_t colour = 0;
        ParseColorCode(text.substr(p), &colour);
        // The code's width is taken off in advance because its seven characters are still measured
        // one by one below, which brings run back to about where it was. ParseColorCode also gives
        // 0 for unreadable digits, so black has to be recognised by its text.
        if (colour != 0 || text.substr(p, 7) == "^000000") run -= codeWidth;
      }
      if (c == '[') {
        size_t close = text.find(']', p + 1);
        if (close != std::string_view::npos) {
          int group = GetTextWidth(text.substr(p, close - p + 1), 0, 0, 12, false, false);
          // A bracketed group moves to the next line whole if it does not fit here but would fit
          // on a line alone. A wider group is cut like ordinary text.
          if (run + group > width && group <= width) {
            end = nextStart = p;
            break;
          }
        }
      }
      size_t next = ui::NextCharPos(text, p);
      run += GetTextWidth(text.substr(p, next - p), 0, 0, 12, false, false);
      if (run > width) {
        end = nextStart = p;
        break;
      }
      p = next;
      ++characters;
    }
    if (nextStart == start) return;  // a first character wider than the line: no progress
    std::string line(text.substr(start, end - start));
    // A blank line becomes one space, so that it is not dropped by the next test.
    if (hard && line.empty()) line = " ";
    if (!line.empty()) lines.push_back(std::move(line));
    start = nextStart;
  }
}

// --- shortening ---

const char* UIWindow::GetEllipsisText(const char* text, int width, int face, int size, bool bold) {
  if (!text) return nullptr;
  std::string_view t(text);
  if (GetTextWidth(t, 0, face, size, bold, false) <= width) return text;
  // Room is set aside for the dots first: with a width of 50, dots of 9 and characters of 8, the
  // limit is 41 and five characters stay.
  const int limit = width - GetTextWidth("...", 0, face, size, bold, false);
  int sum = 0;
  size_t p = 0;
  while (p < t.size()) {
    size_t next = ui::NextCharPos(t, p);
    int w = GetTextWidth(t.substr(p, next - p), 0, face, size, bold, false);
    if (sum + w > limit) break;
    sum += w;
    p = next;
  }
  // If not even one character fits beside the dots, the text comes back uncut.
  if (p == 0) return text;
  ellipsisBuffer_.assign(t.substr(0, p));
  ellipsisBuffer_.append("...");
  return ellipsisBuffer_.c_str();
}

// Shortens before it first measures, so callers check beforehand that the text is too wide. Each
// round measures the whole candidate with its dots. Once fewer than two wide characters are left,
// the result is returned whatever its width.
std::string UIWindow::ShortenToWidth(const std::string& text, int width, const ui::FontSpec& font) const {
  const int codePage = TextCodePage();
  std::u16string wide = MultiByteToBstr(codePage, text);
  for (;;) {
    if (wide.size() < 2) return WideToMultiByte(codePage, wide) + "...";
    size_t n = wide.size();
    bool pair = (wide[n - 1] & 0xFF) >= 0x80 && (wide[n - 2] & 0xFF) >= 0x80;
    wide.resize(n - (pair ? 2 : 1));
    std::string candidate = WideToMultiByte(codePage, wide) + "...";
    if (GetTextWidth(candidate, 0, font.face, font.size, font.bold, false) <= width) return candidate;
  }
}

std::string UIWindow::MakeEllipsisString(const std::string& text, int width) {
  // A window without a surface is first resized to this width and a height of 15, so the call can
  // change the window and not just measure.
  if (!surface_) Resize(width, 15);
  if (GetTextWidth(text, 0, 0, 12, false, false) <= width) return text;
  return ShortenToWidth(text, width, ui::FontSpec{});
}

// Reduces the text to what is shown before measuring, so markers take up no width. Link pairs lose
// only their markers, info sections their content too. Without a chat window the decoding step is
// skipped and the text goes on as it is.
std::string UIWindow::MakeShortDisplayText(int width, const std::string& text, int face, int size, bool bold) const {
  std::string display = StripUrlTags(text);
  display = StripTagPair(display, kTagNavi, kTagNaviEnd);
  display = StripTagPair(display, kTagTipBox, kTagTipBoxEnd);
  display = StripTagPair(display, kTagItem, kTagItemEnd);
  display = RemoveInfoSections(display);
  // Item links read as the chat shows them (only while there is a chat window).
  if (UIWindowMgr* manager = Manager())
    if (auto* chat = dynamic_cast<UINewChatWnd*>(manager->GetWindow(WindowId::Chat)))
      display = chat->DecodeLinkText(display);
  display = CTagMgr::ShowNaviLink(display);
  display = StripTagPair(display, kTagQuest, kTagQuestEnd);
  if (GetTextWidth(display, 0, face, size, bold, false) <= width) return display;
  return ShortenToWidth(display, width, ui::FontSpec{face, size, bold, false});
}

// The limit is in bytes, and the cut falls on a character boundary so no multi-byte character is
// split. A negative count, a text that fits or a cut at 0 returns the caller's pointer; otherwise
// the result lives in cutBuffer_ until the next cut. That buffer is separate from the one
// GetEllipsisText uses.
const char* UIWindow::CutTextToBytes(const char* text, int count) {
  if (!text) return nullptr;
  std::string_view t(text);
  if (count < 0 || t.size() <= size_t(count)) return text;
  size_t cut = ui::CutAtCharBoundary(t, size_t(count));
  if (cut == 0) return text;
  cutBuffer_.assign(t.substr(0, cut));
  return cutBuffer_.c_str();
}
