#pragma once
// The forbidden-word list of "manner.txt": a test whether a text holds a
// forbidden word, and a filter that stars such words out. Words inside item
// links ("<ITEML>" ... "</ITEML>") are left alone.
#include <string>
#include <string_view>
#include <vector>

class CFileMgr;
namespace script {
class LanguageServices;
}

class CMannerFilter {
 public:
  // Longest word kept; longer lines of the file are refused.
  static constexpr size_t kMaxWordLength = 263;

  // Reads the list (in place of the words held) through the file manager given
  // (loose files only without), under its localised name when the language
  // services have a language object.
  bool Load(CFileMgr* files, script::LanguageServices* language, std::string_view fileName);
  // Adds the words of a mode-1 field list (as Load does after reading the file).
  void AddWords(const std::vector<char*>& fields);
  bool IsClean(std::string_view text) const;
  bool ContainsBadWord(std::string_view text) const { return !IsClean(text); }
  // Filters a NUL-terminated buffer in place (the result is never longer).
  void FilterText(char* buffer) const;
  void FilterText(std::string& text) const;
  size_t WordCount() const { return words_.size(); }

 private:
  // The length of the first word that matches at p (0 when none).
  size_t MatchAt(const char* p, const char* end) const;
  std::string FilterCopy(std::string_view text) const;

  std::vector<std::string> words_;
};

// Lower-cases the ASCII letters of a text, skipping the trail byte of each
// double-byte character of the active code page.
void MakeLowerDbcs(char* text, size_t length);
std::string LowerDbcs(std::string_view text);
