/*
 * Keeps forbidden words in lower case and compares them byte by byte with a lowered copy of the
 * text. The walk moves by whole characters of the active code page, so a match cannot begin on a
 * trail byte. IsClean stops at the first hit, while FilterCopy carries on and builds the starred
 * text that both FilterText forms hand back.
 */
#include "script/MannerFilter.h"

#include <cstring>

#include "platform/text/CodePage.h"
#include "script/ScriptHost.h"
#include "script/TextTable.h"

namespace {

// Both tags are in lower case because they are searched for in lowered text.
constexpr std::string_view kOpenLink = "<iteml>";
constexpr std::string_view kCloseLink = "</iteml>";

// When an item link opens at p and closes later, the position after the closing tag.
const char* SkipItemLink(const char* p, const char* end) {
  // In "<iteml>ab</iteml>x" the closing tag is found at 9, and 9 + 8 gives 17, the position of
  // "x". A link that never closes is checked like ordinary text.
  std::string_view rest(p, end - p);
  if (rest.substr(0, kOpenLink.size()) != kOpenLink) return p;
  size_t close = rest.find(kCloseLink, kOpenLink.size());
  if (close == std::string_view::npos) return p;
  return p + close + kCloseLink.size();
}

// Counts characters rather than bytes, so a double-byte character adds one and later becomes one
// star.
size_t CharCount(std::string_view text) {
  size_t count = 0;
  for (const char *p = text.data(), *end = p + text.size(); p < end; p += script::CharLength(p, end)) ++count;
  return count;
}

}  // namespace

// Trail bytes can have the values of 'A' to 'Z', so only characters of length 1 are changed. The
// length stays the same.
void MakeLowerDbcs(char* text, size_t length) {
  char* end = text + length;
  for (char* p = text; p < end;) {
    size_t n = script::CharLength(p, end);
    if (n == 1 && *p >= 'A' && *p <= 'Z') *p = static_cast<char>(*p - 'A' + 'a');
    p += n;
  }
}

std::string LowerDbcs(std::string_view text) {
  std::string copy(text);
  MakeLowerDbcs(copy.data(), copy.size());
  return copy;
}

bool CMannerFilter::Load(CFileMgr* files, script::LanguageServices* language, std::string_view fileName) {
  // A load replaces the list (the text tables are reloaded when the language
  // changes). The words are copied out, so the file's buffer lives only for the load.
  words_.clear();
  CCommonObject reader;
  std::vector<char*> fields;
  bool ok = reader.LoadTextTable(files, language, fields, fileName, 1);
  AddWords(fields);
  return ok;
}

void CMannerFilter::AddWords(const std::vector<char*>& fields) {
  for (char* field : fields) {
    if (!field) continue;
    std::string_view word(field);
    // An empty word would match at every position with length 0, which MatchAt's callers read as
    // no match, and so hide the words after it.
    if (word.find_first_not_of(" \t") == std::string_view::npos) continue;
    if (word.size() > kMaxWordLength) continue;
    words_.push_back(LowerDbcs(word));
  }
}

// The first match in list order wins, not the longest: with "bad" listed before "badge", the text
// "badge" gives 3 and is filtered to "***ge".
size_t CMannerFilter::MatchAt(const char* p, const char* end) const {
  size_t remaining = static_cast<size_t>(end - p);
  for (const std::string& word : words_)
    if (word.size() <= remaining && std::memcmp(p, word.data(), word.size()) == 0) return word.size();
  return 0;
}

bool CMannerFilter::IsClean(std::string_view text) const {
  if (words_.empty()) return true;
  std::string lower = LowerDbcs(text);
  const char* end = lower.data() + lower.size();
  for (const char* p = lower.data(); p < end;) {
    p = SkipItemLink(p, end);
    if (p >= end) break;
    if (MatchAt(p, end)) return false;
    p += script::CharLength(p, end);
  }
  return true;
}

// Walks the unchanged lowered copy while the stars go into result. A double-byte character shrinks
// to one byte there, so offsets in the two drift apart and each word is searched for again in
// result.
std::string CMannerFilter::FilterCopy(std::string_view text) const {
  std::string result(text);
  if (words_.empty()) return result;
  const std::string work = LowerDbcs(text);
  const char* end = work.data() + work.size();
  int codePage = platform::GetActiveCodePage();
  bool lowered = false;
  for (const char* p = work.data(); p < end;) {
    p = SkipItemLink(p, end);
    if (p >= end) break;
    size_t matched = MatchAt(p, end);
    if (!matched) {
      p += script::CharLength(p, end);
      continue;
    }
    std::string_view word(p, matched);
    size_t chars = CharCount(word);
    // The search needs result in lower case too, so one hit lowers the whole text: "Say BAD"
    // becomes "say ***". A text without a hit keeps its case.
    if (!lowered) {
      MakeLowerDbcs(result.data(), result.size());
      lowered = true;
    }
    // Searching in UTF-16 keeps a match from starting in the middle of a double-byte character.
    // The conversion is repeated for each hit because result has changed.
    std::u16string wideText = platform::MultiByteToUtf16(codePage, result);
    std::u16string wideWord = platform::MultiByteToUtf16(codePage, word);
    size_t at = wideWord.empty() ? std::u16string::npos : wideText.find(wideWord);
    if (at == std::u16string::npos) {
      p += script::CharLength(p, end);
      continue;
    }
    std::u16string replaced = wideText.substr(0, at) + std::u16string(chars, u'*') +
                              wideText.substr(at + wideWord.size());
    std::string back = platform::Utf16ToMultiByte(codePage, replaced);
    // A conversion that comes back longer is dropped, which keeps the result within the size of
    // the caller's buffer.
    if (back.size() <= result.size()) result = std::move(back);
    for (size_t i = 0; i < chars && p < end; ++i) p += script::CharLength(p, end);
  }
  return result;
}

void CMannerFilter::FilterText(std::string& text) const { text = FilterCopy(text); }

void CMannerFilter::FilterText(char* buffer) const {
  if (!buffer) return;
  size_t length = std::strlen(buffer);
  std::string result = FilterCopy(std::string_view(buffer, length));
  // The result is never longer than the text: each replaced character becomes one byte.
  if (result.size() <= length) std::memcpy(buffer, result.c_str(), result.size() + 1);
}
