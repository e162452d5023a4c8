#include "ui/text/MarkedTextLines.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "3dlib/text/Text.h"
#include "script/ItemInstance.h"
#include "ui/text/ItemNames.h"
#include "ui/core/UICtrlText.h"

namespace {

constexpr std::string_view kItemMarker = "^nItemID^";
// The longest name an item record copies out (a 260-byte buffer).
constexpr size_t kMaxNameBytes = 259;
// The item id is read from at most this many characters.
constexpr size_t kMaxIdDigits = 9;

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The start of the character before pos (at or after from).
size_t PreviousCharPos(std::string_view text, size_t from, size_t pos) {
  size_t previous = from;
  for (size_t p = from; p < pos;) {
    previous = p;
    p = std::max(p + 1, ui::NextCharPos(text, p));
  }
  return previous;
}

}  // namespace

bool IsColorCode(std::string_view text, size_t pos) {
  if (pos >= text.size() || text[pos] != '^' || text.size() - pos < 7) return false;
  for (size_t i = 1; i <= 6; ++i)
    if (!IsHexDigit(text[pos + i])) return false;
  return true;
}

bool ParseItemTag(std::string_view text, size_t pos, size_t* length, int32_t* itemId) {
  if (pos >= text.size() || text.substr(pos, kItemMarker.size()) != kItemMarker) return false;
  const size_t run = pos + kItemMarker.size();
  size_t end = run;
  while (end < text.size() && IsHexDigit(text[end])) ++end;
  // A marker holds 1 to 9 characters of id; a longer run is plain text.
  if (end == run || end - run > kMaxIdDigits) return false;
  const std::string digits(text.substr(run, end - run));
  *length = end - pos;
  *itemId = int32_t(std::atoi(digits.c_str()));
  return true;
}

void CopyCharsetMark(std::string_view text, std::vector<std::string>& lines, size_t first, bool marks,
                     bool afterColourCode) {
  if (!marks || text.empty()) return;
  const size_t at = size_t(FindCharsetMark(text.data(), int(text.size()), true));
  if (at >= text.size()) return;
  const std::string mark(text.substr(at, 3));
  for (size_t i = first + 1; i < lines.size(); ++i) {
    std::string& line = lines[i];
    line.insert(afterColourCode && IsColorCode(line, 0) ? 7 : 0, mark);
  }
}

namespace ui {

std::string ItemTableNames::DescName(int32_t itemId) {
  ITEM_INSTANCE item;
  item.SetItemId(itemId);
  std::string name;
  item.CopyDescName(tables_, name);
  if (name.size() > kMaxNameBytes) name.resize(PreviousCharPos(name, 0, kMaxNameBytes + 1));
  return name;
}

}  // namespace ui

void SplitMarkedTextIntoLines(std::string_view text, std::vector<std::string>& lines, size_t maxBytes,
                              bool breakAtReturn, ui::ItemNames* names, bool charsetMarks) {
  const size_t first = lines.size();
  const size_t w = std::max<size_t>(maxBytes, 1);
  const size_t end = text.size();
  size_t start = 0, p = 0, brk = 0, limit = w;
  auto append = [&](size_t from, size_t to) { lines.emplace_back(text.substr(from, to - from)); };
  while (p < end) {
    size_t tagLength = 0;
    int32_t itemId = 0;
    if (breakAtReturn && text[p] == '\r') {
      append(start, p);
      ++p;
      while (p < end && text[p] == '\n') ++p;
      start = brk = p;
      limit = p + w;
      continue;
    }
    if (IsColorCode(text, p)) {
      // A code takes no room and is no place to break a line.
      p += 7;
      limit += 7;
    } else if (ParseItemTag(text, p, &tagLength, &itemId)) {
      append(start, p);
      p += tagLength;
      limit += tagLength;
      start = brk = p;
      if (itemId != 0 && names) {
        std::string name = names->DescName(itemId);
        lines.push_back(std::move(name));
      }
    } else {
      p = std::max(p + 1, ui::NextCharPos(text, p));
    }
    while (p < end && (text[p] == ' ' || text[p] == ']')) {
      const char run = text[p];
      while (p < end && text[p] == run) ++p;
      brk = p;
    }
    while (p < end && text[p] == '[') {
      const size_t close = text.find(']', p);
      // A group without its "]" runs to the end of the text.
      const size_t k = (close == std::string_view::npos ? end : close + 1) - p;
      if (p + k < limit) {
        ++p;
      } else {
        // A group shorter than a line goes whole to the next line: the line
        // ends before its "[" (or at the last blank before it).
        if (k < w && p > start) limit = p;
        break;
      }
    }
    if (p >= limit || (p < end && text[p] == '\n')) {
      if (p < end && text[p] == '\n') brk = ++p;
      if (brk > start) {
        append(start, brk);
        start = brk;
      } else {
        append(start, p);
        start = brk = p;
      }
      limit = start + w;
    }
  }
  if (start < p) append(start, std::min(p, end));
  CopyCharsetMark(text, lines, first, charsetMarks, true);
}
