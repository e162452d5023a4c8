#include "platform/ime/FcitxPanel.h"

#include <algorithm>

namespace platform {
namespace {

bool ContinuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }

std::string Utf8Of(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// The character an X key symbol types (0: none): Latin-1 symbols are their
// own characters, Unicode symbols carry theirs.
char32_t SymbolCharacter(uint32_t keyval) {
  if ((keyval >= 0x20 && keyval <= 0x7E) || (keyval >= 0xA0 && keyval <= 0xFF)) return keyval;
  if ((keyval & 0xFF000000u) == 0x01000000u) {
    const char32_t c = keyval & 0x00FFFFFFu;
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (c >= 0x20 && c <= 0x10FFFF && !surrogate && c != 0x7F) return c;
  }
  return 0;
}

}  // namespace

void FcitxPanel::Preedit(const std::vector<std::string>& segments, int32_t cursorBytes) {
  std::string text;
  for (const std::string& s : segments) text += s;
  const size_t end = cursorBytes < 0 ? text.size() : std::min(text.size(), static_cast<size_t>(cursorBytes));
  int cursor = 0;
  for (size_t i = 0; i < end; ++i)
    if (!ContinuationByte(static_cast<unsigned char>(text[i]))) ++cursor;
  // A cursor inside a character stands before it.
  if (end < text.size() && end > 0 && ContinuationByte(static_cast<unsigned char>(text[end]))) --cursor;
  if (events_.preedit) events_.preedit(text, text.empty() ? 0 : cursor);
}

void FcitxPanel::Page(const std::vector<std::string>& candidates, int32_t index, bool hasPrevious) {
  if (candidates.empty()) {
    const bool wasOpen = !pages_.empty();
    pages_.clear();
    page_ = 0;
    if (wasOpen && events_.lookup) events_.lookup({}, 0, 0, false);
    return;
  }
  index_ = index >= 0 && index < static_cast<int32_t>(candidates.size()) ? index : 0;
  const auto seen = std::find(pages_.begin(), pages_.end(), candidates);
  if (seen != pages_.end() && (hasPrevious || seen == pages_.begin())) {
    // Turned back to a page seen before, or a new selection on this one.
    page_ = static_cast<size_t>(seen - pages_.begin());
  } else if (!hasPrevious || pages_.empty()) {
    // A list's first page (or the first one seen of it).
    pages_.assign(1, candidates);
    page_ = 0;
  } else {
    // The page after the one shown: what followed it before is not known.
    pages_.resize(page_ + 1);
    pages_.push_back(candidates);
    ++page_;
  }
  TellLookup();
}

void FcitxPanel::TellLookup() const {
  if (!events_.lookup) return;
  std::vector<std::string> list;
  int selection = 0;
  for (size_t p = 0; p < pages_.size(); ++p) {
    if (p == page_) selection = static_cast<int>(list.size()) + index_;
    list.insert(list.end(), pages_[p].begin(), pages_[p].end());
  }
  events_.lookup(list, selection, static_cast<int>(pages_.front().size()), true);
}

void FcitxPanel::Commit(const std::string& utf8) {
  if (events_.commit) events_.commit(utf8);
}

void FcitxPanel::Forward(uint32_t keyval, uint32_t state, bool release) {
  // A key with Control or Alt is a command, not a character.
  if (release || (state & (kImeControlMask | kImeAltMask))) return;
  if (const char32_t c = SymbolCharacter(keyval)) Commit(Utf8Of(c));
}

}  // namespace platform
