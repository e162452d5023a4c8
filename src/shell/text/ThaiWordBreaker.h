#pragma once
// Cuts a Thai text (code page 874) into segments - words of the lexicon, runs
// of Latin letters or digits, punctuation - so that a line can be wrapped
// between them. The lexicon is the game folder's "..\ftwrk.lex".
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "shell/text/ThaiLexicon.h"

class FileSource;

class CThaiWordBreaker {
 public:
  static constexpr const char* kLexiconName = "..\\ftwrk.lex";
  // The mode bit that chooses the narrow runs (word runs of letters and digits
  // only, separator runs with punctuation).
  static constexpr int kNarrowRuns = 0x4;
  // Longest segment (a length is one byte) and most word lengths tried at a place.
  static constexpr size_t kMaxSegment = 255;
  static constexpr size_t kMaxCandidates = 99;

  // files may be null: there is then no lexicon file to read.
  explicit CThaiWordBreaker(FileSource* files);

  // Makes a new lexicon and reads the lexicon file into it. True whenever a
  // lexicon object exists (also when the file is missing or damaged: it then
  // has no packed data).
  bool Load();
  const CThaiLexicon* Lexicon() const { return lexicon_.get(); }

  // The length of the longest word starting at pos (or the bytes matched when
  // a node list has no continuation); 1000 at the end of the text or a 0 byte.
  int LongestMatch(std::string_view text, size_t pos) const;
  // Whether the bytes p and n must stay in one segment.
  bool MustJoin(uint8_t p, uint8_t n, int mode) const;
  // Writes the segment lengths (one byte each) and a closing 0 into out and
  // returns the number of segments: at most out.size() - 1 of them. The text
  // ends at its first 0 byte. 0 without a lexicon or without room.
  size_t Break(std::string_view text, std::span<uint8_t> out, int mode);

  std::array<int32_t, 256> classes{};

 private:
  size_t FindSegment(std::string_view text, size_t pos, int mode) const;
  size_t ThaiSegment(std::string_view text, size_t pos) const;
  size_t SingleCharacter(std::string_view text, size_t pos) const;
  bool IsThaiAt(std::string_view text, size_t pos) const;

  FileSource* files_;
  std::unique_ptr<CThaiLexicon> lexicon_;
};
