#include "shell/text/ThaiWordBreaker.h"

#include <algorithm>
#include <vector>

#include "shell/text/FileSource.h"
#include "shell/text/ThaiClasses.h"

using namespace thaiclass;

namespace {
constexpr uint8_t kRepetitionMark = 0xE6;
constexpr uint8_t kNoMarksAfter = 0xEC;
}  // namespace

CThaiWordBreaker::CThaiWordBreaker(FileSource* files) : classes(ThaiCharClasses()), files_(files) {}

bool CThaiWordBreaker::Load() {
  lexicon_ = std::make_unique<CThaiLexicon>();
  if (files_) {
    if (auto file = files_->ReadFile(kLexiconName)) lexicon_->LoadFromBytes(*file);
  }
  classes = ThaiCharClasses();
  return lexicon_ != nullptr;
}

int CThaiWordBreaker::LongestMatch(std::string_view text, size_t pos) const {
  if (pos >= text.size() || text[pos] == '\0') return 1000;
  if (!lexicon_) return 0;
  CThaiLexicon::WalkResult r = lexicon_->Walk(text.substr(pos));
  return r.exhausted ? r.consumed : r.longest;
}

bool CThaiWordBreaker::MustJoin(uint8_t p, uint8_t n, int mode) const {
  const int32_t P = classes[p];
  const int32_t N = classes[n];
  if (p == 0xDD) return true;
  if ((P & kThai) && (N & (kCombining | kFollowingVowel))) return true;
  if (N & kSpace) return true;
  if (P & kSpace) return false;
  if (mode & kNarrowRuns) {
    const int32_t separators = kPunctuation | kOpening | kClosing | kQuestion;
    bool ps = (P & separators) != 0, ns = (N & separators) != 0;
    if (ps != ns) return false;
    if ((P & kLeadingVowel) && (N & kThai)) return true;
    if (ps && ns) return true;
    return (P & kLatinOrDigit) && (N & kLatinOrDigit);
  }
  if ((N & kOpening) && !(P & kOpening)) return false;
  if (N & (kClosing | kQuestion)) return true;
  if (P & kOpening) return true;
  if ((P & kLeadingVowel) && (N & kThai)) return true;
  if ((P & kPunctuation) && (N & (kDigit | kLatinOrDigit))) return true;
  return (N & kPunctuation) != 0;
}

bool CThaiWordBreaker::IsThaiAt(std::string_view text, size_t pos) const {
  uint8_t b = static_cast<uint8_t>(text[pos]);
  if (classes[b] & kThai) return true;
  // A full stop right after a byte of the upper half belongs to the Thai text.
  return b == '.' && pos > 0 && static_cast<uint8_t>(text[pos - 1]) >= 0x80;
}

size_t CThaiWordBreaker::SingleCharacter(std::string_view text, size_t pos) const {
  uint8_t b = static_cast<uint8_t>(text[pos]);
  size_t end = pos + 1;
  if (classes[b] & kThai) {
    while (end < text.size() && end - pos < kMaxSegment) {
      uint8_t next = static_cast<uint8_t>(text[end]);
      if (next == kNoMarksAfter || !(classes[next] & (kCombining | kFollowingVowel))) break;
      ++end;
    }
  } else if (b == '\r' && end < text.size() && text[end] == '\n') {
    ++end;
  }
  return end - pos;
}

size_t CThaiWordBreaker::ThaiSegment(std::string_view text, size_t pos) const {
  // Every length at which a word of the lexicon ends and no combining mark follows.
  std::vector<int> lengths;
  if (lexicon_) {
    lexicon_->Walk(text.substr(pos), [&](int n) {
      if (lengths.size() >= kMaxCandidates || static_cast<size_t>(n) > kMaxSegment) return;
      size_t after = pos + static_cast<size_t>(n);
      if (after < text.size() && (classes[static_cast<uint8_t>(text[after])] & kCombining)) return;
      lengths.push_back(n);
    });
  }
  int chosen = 0;
  if (lengths.size() > 1) {
    // The cut that lets the longest word follow: from the longest length down,
    // l + m must grow; on a tie the candidate whose larger part is not greater wins.
    int bestScore = 0, bestLarger = 0;
    for (auto it = lengths.rbegin(); it != lengths.rend(); ++it) {
      int l = *it;
      int m = LongestMatch(text, pos + static_cast<size_t>(l));
      int score = l + m;
      int larger = std::max(l, m);
      if (chosen == 0 || score > bestScore || (score == bestScore && larger <= bestLarger)) {
        chosen = l;
        bestScore = l + (m < 2 ? 1 : m);
        bestLarger = larger;
      }
    }
  } else if (lengths.size() == 1) {
    chosen = lengths[0];
    if (LongestMatch(text, pos + static_cast<size_t>(chosen)) == 0) {
      // No word after it: an earlier cut whose word reaches past it.
      for (int j = 1; j < chosen; ++j) {
        if (j + LongestMatch(text, pos + static_cast<size_t>(j)) > chosen) {
          chosen = j;
          break;
        }
      }
    }
  }
  if (chosen <= 1) return SingleCharacter(text, pos);
  return static_cast<size_t>(chosen);
}

size_t CThaiWordBreaker::FindSegment(std::string_view text, size_t pos, int mode) const {
  if (IsThaiAt(text, pos)) return ThaiSegment(text, pos);
  const int32_t wordRun = (mode & kNarrowRuns) ? kLatinOrDigit : (kPunctuation | kLatinOrDigit);
  const int32_t separatorRun =
      (mode & kNarrowRuns) ? (kPunctuation | kOpening | kClosing | kQuestion) : (kOpening | kClosing | kQuestion);
  const uint8_t b = static_cast<uint8_t>(text[pos]);
  const int32_t c = classes[b];
  size_t end = pos + 1;
  auto run = [&](int32_t runClass) {
    while (end < text.size() && end - pos < kMaxSegment && !IsThaiAt(text, end) &&
           (classes[static_cast<uint8_t>(text[end])] & runClass))
      ++end;
  };
  if (b < 32) {
    if (b == '\r' && end < text.size() && text[end] == '\n') ++end;
  } else if (c & kOpening) {
    run(kOpening);
  } else if (c & kClosing) {
    run(kClosing);
  } else if (c & wordRun) {
    run(wordRun);
  } else if (c & separatorRun) {
    run(separatorRun);
  } else if ((c & kSpace) && end < text.size() && static_cast<uint8_t>(text[end]) == kRepetitionMark && pos > 0 &&
             (classes[static_cast<uint8_t>(text[pos - 1])] & kThai)) {
    ++end;
  }
  // Spaces after a segment belong to it.
  while (end < text.size() && end - pos < kMaxSegment && (classes[static_cast<uint8_t>(text[end])] & kSpace)) ++end;
  return end - pos;
}

size_t CThaiWordBreaker::Break(std::string_view text, std::span<uint8_t> out, int mode) {
  if (!lexicon_ || !lexicon_->HasData()) Load();
  if (!lexicon_ || !lexicon_->HasData() || out.empty()) return 0;
  size_t nul = text.find('\0');
  if (nul != std::string_view::npos) text = text.substr(0, nul);
  const size_t maxSegments = out.size() - 1;
  std::vector<size_t> segments;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t length = FindSegment(text, pos, mode);
    bool join = false;
    if (!segments.empty()) {
      const uint8_t p = static_cast<uint8_t>(text[pos - 1]);
      const uint8_t f = static_cast<uint8_t>(text[pos]);
      const int32_t P = classes[p], F = classes[f];
      if (MustJoin(p, f, mode)) {
        join = true;
      } else if ((P & F) == 0) {
        join = false;
      } else if (length == 1 && !(F & kOpening) &&
                 !((F & kLeadingVowel) && pos + 1 < text.size() &&
                   (classes[static_cast<uint8_t>(text[pos + 1])] & kThai))) {
        join = true;
      } else {
        join = segments.back() == 1;
      }
      // A length is one byte: a segment that would grow past it starts anew.
      if (join && segments.back() + length > kMaxSegment) join = false;
    }
    if (join) {
      segments.back() += length;
    } else {
      if (segments.size() == maxSegments) break;
      segments.push_back(length);
    }
    pos += length;
  }
  for (size_t i = 0; i < segments.size(); ++i) out[i] = static_cast<uint8_t>(segments[i]);
  out[segments.size()] = 0;
  return segments.size();
}
