#include "shell/Helpers.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>

#include "platform/input/Clipboard.h"
#include "platform/text/CodePage.h"
#include "platform/FileLinks.h"
#include "platform/FileSystem.h"
#include "shell/ErrorBox.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Digits of a magnitude with a comma between groups of three.
std::string GroupDigits(uint64_t magnitude, bool negative) {
  std::string digits = std::to_string(magnitude);
  std::string out;
  out.reserve(digits.size() + digits.size() / 3 + 1);
  if (negative) out.push_back('-');
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i != 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
    out.push_back(digits[i]);
  }
  return out;
}

std::string GroupSigned(int64_t value) {
  const bool negative = value < 0;
  const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  return GroupDigits(magnitude, negative);
}

// Empties a folder; removes it too when removeSelf. Symbolic links inside are
// removed as links. False when the folder cannot be listed.
bool EmptyFolder(const std::string& folder, int depth, bool removeSelf) {
  const bool listable = platform::IsDirectory(folder);
  if (listable) {
    for (const platform::DirEntry& e : platform::ListDirectory(folder, "*.*")) {
      std::string full = folder + "\\" + e.name;
      if (platform::IsSymbolicLink(full)) {
        platform::RemoveFile(full);
        continue;
      }
      platform::MakeWritable(full);
      if (e.isDirectory)
        EmptyFolder(full, depth + 1, true);
      else
        platform::RemoveFile(full);
    }
  }
  if (removeSelf) platform::RemoveDirectory(folder);
  return listable;
}

constexpr const char kGuidFormat[] = "%08X-%04hX-%04hX-%02hhX%02hhX-%02hhX%02hhX%02hhX%02hhX%02hhX%02hhX";
constexpr const char kGuidFormatBraces[] = "{%08X-%04hX-%04hX-%02hhX%02hhX-%02hhX%02hhX%02hhX%02hhX%02hhX%02hhX}";
constexpr const char kGuidScan[] = "%8X-%4hX-%4hX-%2hhX%2hhX-%2hhX%2hhX%2hhX%2hhX%2hhX%2hhX";
constexpr const char kGuidScanBraces[] = "{%8X-%4hX-%4hX-%2hhX%2hhX-%2hhX%2hhX%2hhX%2hhX%2hhX%2hhX}";

int ScanGuid(const std::string& text, GUID& g, bool braces) {
  unsigned int d1 = 0;
  unsigned short d2 = 0, d3 = 0;
  unsigned char d4[8] = {};
  int n = std::sscanf(text.c_str(), braces ? kGuidScanBraces : kGuidScan, &d1, &d2, &d3, &d4[0], &d4[1], &d4[2],
                      &d4[3], &d4[4], &d4[5], &d4[6], &d4[7]);
  if (n == 11) {
    g.Data1 = d1;
    g.Data2 = d2;
    g.Data3 = d3;
    std::memcpy(g.Data4, d4, 8);
  }
  return n;
}

}  // namespace

// --- Text formatting ------------------------------------------------------

std::string& FormatString(std::string& out, const char* format, ...) {
  char buffer[4096];
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  if (n < 0) buffer[0] = '\0';
  out = buffer;
  return out;
}

char* FormatIntComma(int value, char* buffer) {
  std::string text = GroupSigned(value);
  std::memcpy(buffer, text.c_str(), text.size() + 1);  // at most 15 bytes with the NUL
  return buffer;
}

char* FormatInt64Comma(int64_t value, char* buffer, size_t bufferSize) {
  if (!buffer || bufferSize == 0) return buffer;
  std::string text = GroupSigned(value);
  if (text.size() + 1 > bufferSize) {
    buffer[0] = '\0';
    return buffer;
  }
  std::memcpy(buffer, text.c_str(), text.size() + 1);
  return buffer;
}

int ParseCommaNumber(const char* text) {
  if (!text) return 0;
  if (std::strlen(text) <= 3) return std::atoi(text);
  std::string digits;
  for (const char* p = text; *p; ++p)
    if (*p != ',' && *p != '-') digits.push_back(*p);
  if (digits.size() > 9) digits.resize(9);
  return std::atoi(digits.c_str());
}

void UnescapeString(std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      char replaced = next == 'r' ? '\r' : next == 'n' ? '\n' : next == '"' ? '"' : '\0';
      if (replaced) {
        out.push_back(replaced);
        ++i;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  text = std::move(out);
}

void MakeLowerDbcs(std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      ++i;  // the second byte of a double-byte character stays
    } else if (c >= 'A' && c <= 'Z') {
      text[i] = static_cast<char>(c - 'A' + 'a');
    }
  }
}

void MakeLowerDbcs(char* text) {
  if (!text) return;
  for (char* p = text; *p; ++p) {
    unsigned char c = static_cast<unsigned char>(*p);
    if (c >= 0x80) {
      if (!p[1]) break;
      ++p;
    } else if (c >= 'A' && c <= 'Z') {
      *p = static_cast<char>(c - 'A' + 'a');
    }
  }
}

const char* FindLastChar(const char* text, char c) { return text ? std::strrchr(text, c) : nullptr; }

std::string BytesToHexList(std::string_view text) {
  std::string out;
  char item[8];
  for (size_t i = 0; i < text.size(); ++i) {
    if (i) out += ", ";
    std::snprintf(item, sizeof item, "0x%02x", static_cast<unsigned char>(text[i]));
    out += item;
  }
  return out;
}

// --- Files and folders ----------------------------------------------------

namespace {
std::vector<std::string> ListNames(std::string_view folder, std::string_view pattern) {
  std::string full = std::string(folder) + std::string(pattern);
  size_t split = full.find_last_of("\\/");
  std::string dir = split == std::string::npos ? "." : full.substr(0, split);
  std::string pat = split == std::string::npos ? full : full.substr(split + 1);
  if (dir.empty()) dir = "/";
  std::vector<std::string> names;
  for (const platform::DirEntry& e : platform::ListDirectory(dir, pat)) names.push_back(e.name);
  return names;
}
}  // namespace

void GetFileList(std::list<std::string>& out, std::string_view folder, std::string_view pattern) {
  for (std::string& n : ListNames(folder, pattern)) out.push_back(std::move(n));
}

void GetFileListVector(std::vector<std::string>& out, std::string_view folder, std::string_view pattern) {
  for (std::string& n : ListNames(folder, pattern)) out.push_back(std::move(n));
}

void RemoveFolderTree(std::string_view folder) {
  std::string path(folder);
  while (path.size() > 1 && IsSeparator(path.back())) path.pop_back();
  if (path.empty() || platform::IsSymbolicLink(path)) return;
  EmptyFolder(path, 0, true);
}

void MakeDirectories(std::string_view path) {
  for (size_t i = 1; i <= path.size(); ++i) {
    if (i != path.size() && !IsSeparator(path[i])) continue;
    std::string_view prefix = path.substr(0, i);
    if (prefix.empty() || IsSeparator(prefix.back()) || (prefix.size() == 2 && prefix[1] == ':')) continue;
    if (!platform::FileExists(prefix)) platform::MakeDirectory(prefix);
  }
}

std::string MakeUniqueFileName(std::string_view path) {
  const size_t split = path.find_last_of("\\/");
  const std::string folder(split == std::string_view::npos ? std::string_view() : path.substr(0, split + 1));
  const std::string_view file = split == std::string_view::npos ? path : path.substr(split + 1);
  const size_t dot = file.rfind('.');
  const std::string name(dot == std::string_view::npos ? file : file.substr(0, dot));
  const std::string ext(dot == std::string_view::npos ? std::string_view() : file.substr(dot));
  if (!folder.empty()) MakeDirectories(folder);
  std::string candidate(path);
  for (int counter = 1; platform::FileExists(candidate) && counter > 0; ++counter)
    FormatString(candidate, "%s%s(%d)%s", folder.c_str(), name.c_str(), counter, ext.c_str());
  return candidate;
}

int DeleteFolderTree(const char* path, int depth, bool fileFlag) {
  if (!path) return -1;
  if (fileFlag) {
    platform::RemoveFile(path);
    return 0;
  }
  std::string folder(path);
  if (folder.size() < 4) return -1;
  for (const char* pattern : {"\\*.*", "/*.*"}) {
    if (folder.size() > 4 && folder.compare(folder.size() - 4, 4, pattern) == 0) {
      folder.resize(folder.size() - 4);
      break;
    }
  }
  if (platform::IsSymbolicLink(folder)) {
    if (depth >= 1) platform::RemoveFile(folder);
    return 0;
  }
  return EmptyFolder(folder, depth, depth >= 1) ? 0 : -1;
}

bool CopyTextToClipboard(std::string_view text) {
  if (text.empty()) return false;
  return platform::SetClipboardText(text);
}

// --- Code pages -----------------------------------------------------------

std::u16string MultiByteToBstr(int codePage, std::string_view text) {
  return platform::MultiByteToUtf16(codePage, text);
}

std::string WideToMultiByte(int codePage, std::u16string_view text) {
  return platform::Utf16ToMultiByte(codePage, text);
}

std::string CodePageToUtf8(std::string_view text, int codePage) { return platform::CodePageToUtf8(text, codePage); }

std::string Utf8ToCodePage(std::string_view text, int codePage) { return platform::Utf8ToCodePage(text, codePage); }

// --- GUID texts -----------------------------------------------------------

bool operator==(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 && std::memcmp(a.Data4, b.Data4, 8) == 0;
}

int GuidToText(char* buffer, size_t size, const GUID& g, bool braces) {
  return std::snprintf(buffer, size, braces ? kGuidFormatBraces : kGuidFormat, static_cast<unsigned>(g.Data1),
                       static_cast<unsigned short>(g.Data2), static_cast<unsigned short>(g.Data3), g.Data4[0],
                       g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
}

void GuidToString(std::string& out, const GUID& guid, bool braces) {
  char buffer[40];
  GuidToText(buffer, sizeof buffer, guid, braces);
  out = buffer;
}

int TextToGuid(const char* text, size_t length, GUID* out, bool braces) {
  if (!text || !out) return -1;
  std::string copy(text, strnlen(text, length));
  GUID g;
  int n = ScanGuid(copy, g, braces);
  if (n == EOF) return -1;
  if (n != 11) return 0;
  *out = g;
  return 1;
}

GUID& StringToGuid(GUID& out, const std::string& text, bool braces) {
  GUID g;
  out = ScanGuid(text, g, braces) == 11 ? g : GUID{};
  return out;
}

// --- Lines and words ------------------------------------------------------

void CTokenizer::Split(std::string_view line) {
  tokens_.clear();
  auto isSpace = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
  };
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSpace(line[i])) ++i;
    if (i >= line.size()) break;
    std::string word;
    while (i < line.size() && !isSpace(line[i])) {
      if (line[i] == '/' && i + 1 < line.size() && line[i + 1] == '/') return;  // a comment ends the line
      if (word.size() < kMaxWord) word.push_back(line[i]);
      ++i;
    }
    tokens_.push_back(std::move(word));
  }
}

bool CTokenizer::ReadLine(std::istream& in) {
  char buffer[kMaxWord + 1];
  in.getline(buffer, sizeof buffer);
  const std::streamsize got = in.gcount();
  if (in.fail() && !in.eof() && got == static_cast<std::streamsize>(kMaxWord)) {
    in.clear();  // a longer line: its rest comes with the next call
  } else if (got == 0 && in.fail()) {
    tokens_.clear();
    return false;
  }
  Split(buffer);
  return true;
}

const std::string& CTokenizer::operator[](int index) const {
  static const std::string kEmpty;
  if (index >= 0 && index < static_cast<int>(tokens_.size())) return tokens_[index];
  const ErrorBoxRoute& errorBoxes = ErrorBoxRoute::Or(errorBoxes_);
  errorBoxes.Show("Error in CTokenizer :: operator []");
  for (const std::string& token : tokens_) errorBoxes.Show(token.c_str());
  return kEmpty;
}
