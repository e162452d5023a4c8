/*
 * Scans a source tree as text and returns fault strings for each rule, an empty list when the rule
 * holds. Comments, and for some rules literals, are blanked first with line numbers kept; regular
 * expressions then pick out includes, class definitions, file access and packet ids. A file's path
 * gives its folder, which is looked up in the layering table. A second path reads nm's listing of
 * a built archive, keeps the program's writable data and goes back to the sources to tell const
 * declarations from mutable ones.
 */
#include "LayeringChecks.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "LayeringRules.h"

namespace layering {

namespace {

// The cast matters: std::isalnum is undefined for a negative char, which a byte outside ASCII can
// be.
bool IdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Entry i is line i + 1 of the text, which the callers rely on when they report. A newline at the
// very end adds no empty entry: "a\nb\n" gives two lines.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string Where(const fs::path& srcRoot, const fs::path& file, int line) {
  return fs::relative(file, srcRoot).string() + ":" + std::to_string(line);
}

// The table's folders.
std::set<std::string> KnownFolders() {
  std::set<std::string> folders;
  for (const auto& [folder, deps] : kAllowed) folders.insert(folder);
  return folders;
}

// The file an include names, searched the way the compiler does (the including
// file's folder, then src/); nullopt for a header from elsewhere (the system's,
// a library's, a generated one).
std::optional<fs::path> ResolveInclude(const fs::path& srcRoot, const fs::path& includer, const std::string& name) {
  for (const fs::path& base : {includer.parent_path(), srcRoot}) {
    const fs::path candidate = (base / name).lexically_normal();
    // The overload with an error code makes a missing or unreadable candidate count as no file,
    // where the other one could throw in the middle of a scan.
    std::error_code error;
    if (fs::is_regular_file(candidate, error)) return candidate;
  }
  return std::nullopt;
}

// An empty name marks an include that cannot be followed. The layering, owner and foreign header
// rules pass over it, and MacroIncludeFaults reports it.
struct Include {
  int line;
  std::string name;     // the header named (empty: a macro that names none here)
  bool angled = false;  // <name>
  std::string macro;    // the macro it was named through, if any
};

// The #include lines of a file (commented-out ones left out), quoted or angled,
// and those made through a macro: a macro the file itself #defines as a
// header name stands for that name; any other is left with no name.
std::vector<Include> IncludesOf(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*([<"])([^>"]+)[>"])re");
  static const std::regex throughMacro(R"re(^\s*#\s*include\s+([A-Za-z_]\w*))re");
  static const std::regex define(R"re(^\s*#\s*define\s+([A-Za-z_]\w*)\s+([<"])([^>"]+)[>"])re");
  std::vector<Include> found;
  // Literals are kept here, since a quoted header name is itself one; blanking them would leave
  // the include pattern nothing to read.
  const std::vector<std::string> lines = Lines(Blank(ReadAll(file), false));
  // Filled in a pass of its own before the includes are read, so the place of the #define does not
  // matter and the last one for a name wins. With #define H "a/b.h", the line #include H yields
  // the name a/b.h and the macro H.
  std::map<std::string, std::pair<std::string, bool>> defined;
  for (const std::string& line : lines) {
    std::smatch m;
    if (line.find("define") != std::string::npos && std::regex_search(line, m, define))
      defined[m[1].str()] = {m[3].str(), m[2].str() == "<"};
  }
  for (size_t i = 0; i < lines.size(); ++i) {
    // A cheap test first, so the regular expressions run on few lines.
    if (lines[i].find("include") == std::string::npos) continue;
    const int number = static_cast<int>(i + 1);
    std::smatch m;
    if (std::regex_search(lines[i], m, include)) {
      found.push_back({number, m[2].str(), m[1].str() == "<", ""});
    } else if (std::regex_search(lines[i], m, throughMacro)) {
      const auto it = defined.find(m[1].str());
      if (it != defined.end()) found.push_back({number, it->second.first, it->second.second, m[1].str()});
      else found.push_back({number, "", false, m[1].str()});
    }
  }
  return found;
}

// Works on the text of the path and resolves no symbolic links. Paths compared with each other
// must both pass through here, or lexically_relative gives a wrong answer.
fs::path Normal(const fs::path& path) { return fs::absolute(path).lexically_normal(); }

// The innermost template argument lists taken out until none is left.
std::string WithoutTemplateArguments(std::string text) {
  // Matches a list with no list inside it, so nested ones go from the inside out: "std::map<int,
  // std::vector<int>> x" becomes "std::map<int, std::vector> x", then "std::map x". The loop stops
  // when a pass changes nothing, which also ends it on a lone '<'.
  static const std::regex arguments(R"(<[^<>]*>)");
  for (std::string previous; previous != text;) {
    previous = text;
    text = std::regex_replace(text, arguments, "");
  }
  return text;
}

// The declaration that ends at `end` of a line, back to the end of the
// statement before it (a ';', '{' or '}' outside braces), over at most a few lines.
std::string DeclarationBefore(const std::vector<std::string>& lines, size_t lineIndex, size_t end) {
  // Starts with the part of the line before the name, then up to six earlier lines are put in
  // front, so a type written over several lines is still seen whole.
  std::string text = lines[lineIndex].substr(0, end);
  size_t first = lineIndex;
  while (first > 0 && lineIndex - first < 6) text = lines[--first] + "\n" + text;
  // A '}' is stepped over when an earlier declarator's braces end there
  // ("const int a{1}, b", "x = [] { ... }(), y"); any other ends a block before.
  auto continues = [&](size_t close) {
    const size_t next = text.find_first_not_of(" \t\n", close + 1);
    return next != std::string::npos && (text[next] == ',' || text[next] == '(' || text[next] == ')');
  };
  // The walk goes backwards, so a '}' enters a brace pair and a '{' leaves it. A '{' at depth 0
  // has no partner behind it: it opens the block that holds the declaration, and the declaration
  // starts after it.
  int depth = 0;
  for (size_t i = text.size(); i-- > 0;) {
    const char c = text[i];
    if (c == '}') {
      if (depth == 0 && !continues(i)) return text.substr(i + 1);
      ++depth;
    } else if (c == '{') {
      if (depth == 0) return text.substr(i + 1);
      --depth;
    } else if (c == ';' && depth == 0) {
      return text.substr(i + 1);
    }
  }
  // No boundary within the joined lines: the text is returned whole, and may then begin in the
  // middle of something earlier.
  return text;
}

}  // namespace

// Overwrites with spaces instead of cutting, so the result has the length and the newlines of the
// input. An offset or a line number found in the blanked text therefore holds in the original as
// well.
std::string Blank(const std::string& text, bool alsoLiterals) {
  std::string out = text;
  const size_t n = text.size();
  // Stops at the end of the text, so a caller may pass an end that lies beyond it.
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to && k < n; ++k)
      if (out[k] != '\n') out[k] = ' ';
  };
  size_t i = 0;
  while (i < n) {
    const char c = text[i];
    if (c == '/' && i + 1 < n && text[i + 1] == '/') {
      // The newline is left out of the comment, and the scan goes on from it.
      size_t end = text.find('\n', i);
      if (end == std::string::npos) end = n;
      blank(i, end);
      i = end;
    } else if (c == '/' && i + 1 < n && text[i + 1] == '*') {
      size_t end = text.find("*/", i + 2);
      // An unterminated comment runs to the end of the text.
      end = end == std::string::npos ? n : end + 2;
      blank(i, end);
      i = end;
    } else if (c == '"') {
      size_t start = i;
      while (start > 0 && IdentifierChar(text[start - 1])) --start;
      // Letters right before the quote may be an encoding or raw prefix. Anything not in the list
      // of raw prefixes falls through to the ordinary literal, where backslashes escape.
      const std::string prefix = text.substr(start, i - start);
      size_t end;
      if (prefix == "R" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR") {
        const size_t open = text.find('(', i + 1);
        if (open == std::string::npos) return out;
        // In R"re(...)re" the delimiter is re, so the literal ends at )re" and quotes or
        // backslashes before that mean nothing. The end is then set to the closing quote itself,
        // the last character of the match.
        const std::string close = ")" + text.substr(i + 1, open - i - 1) + "\"";
        end = text.find(close, open + 1);
        end = end == std::string::npos ? n : end + close.size() - 1;
      } else {
        // A backslash skips the character after it, so \" does not end the literal. That jump can
        // pass the end of the text, hence the clamp below. A newline ends an unterminated literal,
        // which keeps one stray quote from swallowing the rest of the file.
        end = i + 1;
        while (end < n && text[end] != '"' && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
        end = std::min(end, n);
      }
      // The quotes stay in place, so a blanked literal can still be recognised as one.
      if (alsoLiterals) blank(i + 1, end);
      i = end + 1;
    } else if (c == '\'') {
      // A digit separator (1'000) or a character literal.
      size_t start = i;
      while (start > 0 && (IdentifierChar(text[start - 1]) || text[start - 1] == '\'' || text[start - 1] == '.'))
        --start;
      // The walk back from the quote in 1'000 reaches the digit 1, so this is a number and the
      // quote alone is skipped. For u'a' it reaches the letter u, and the quote opens a character
      // literal.
      if (start < i && std::isdigit(static_cast<unsigned char>(text[start]))) {
        ++i;
        continue;
      }
      size_t end = i + 1;
      while (end < n && text[end] != '\'' && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
      end = std::min(end, n);
      if (alsoLiterals) blank(i + 1, end);
      i = end + 1;
    } else {
      ++i;
    }
  }
  return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty text and no
// error, the same as an empty file.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Sorted because a directory is walked in no promised order, and the faults should come out in the
// same order on each run. A root that does not exist throws.
std::vector<fs::path> SourceFiles(const fs::path& srcRoot) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(srcRoot)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".cpp" || ext == ".h" || ext == ".hpp" || ext == ".inc") files.push_back(Normal(entry.path()));
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string FolderOf(const fs::path& srcRoot, const fs::path& file) {
  const fs::path relative = Normal(file).lexically_relative(Normal(srcRoot));
  auto it = relative.begin();
  // A file that lies directly in src/ has one path component and belongs to the root layer.
  if (it == relative.end() || std::next(it) == relative.end()) return kRoot;
  const std::string path = relative.generic_string();
  // Sub-libraries are tried before the first path component, otherwise their files would count as
  // the parent folder's. The added slash keeps a folder a/b from claiming a/bc/x.h.
  for (const auto& [library, folder] : kSubLibraries)
    if (path.rfind(folder + "/", 0) == 0) return library;
  return it->string();
}

// Holds the layering table against the CMake files in both directions, so neither can change
// alone, and then checks that the table itself has no cycle.
std::vector<std::string> TableFaults(const fs::path& project) {
  std::vector<std::string> faults;
  const fs::path srcRoot = project / "src";
  const std::regex module(R"(tirnavel_module\((\w+)\s+DEPS([^)]*)\))");
  std::set<std::string> seen;
  std::vector<fs::path> folders;
  for (const auto& entry : fs::directory_iterator(srcRoot))
    if (entry.is_directory()) folders.push_back(entry.path());
  for (const auto& [library, folder] : kSubLibraries) folders.push_back(srcRoot / folder);
  for (const fs::path& folderPath : folders) {
    const fs::path cmake = folderPath / "CMakeLists.txt";
    // Skipped without a fault here, but the folder is then absent from the seen set, and the
    // comparison after the loop reports it if the table lists it.
    if (!fs::exists(cmake)) continue;
    const std::string text = ReadAll(cmake);
    std::smatch m;
    if (!std::regex_search(text, m, module)) {
      faults.push_back(cmake.string() + ": no tirnavel_module(... DEPS ...)");
      continue;
    }
    const std::string folder = m[1];
    seen.insert(folder);
    std::set<std::string> deps;
    // Words that start with tv_ count, without that prefix: tv_core becomes core. Other libraries
    // in the DEPS list are ignored.
    std::istringstream words(m[2].str());
    for (std::string word; words >> word;)
      if (word.rfind("tv_", 0) == 0) deps.insert(word.substr(3));
    auto it = kAllowed.find(folder);
    if (it == kAllowed.end()) {
      faults.push_back("folder " + folder + " is missing from the layering table");
      continue;
    }
    // Pending edges are added to the expected set, so CMake has to list them too. The sets must be
    // equal: a dependency missing from CMake is as much a fault as an extra one.
    std::set<std::string> expected = it->second;
    for (const auto& [pendingFrom, pendingTo] : kPendingEdges)
      if (pendingFrom == folder) expected.insert(pendingTo);
    if (deps != expected) faults.push_back("the tv_* DEPS of src/" + folder + "/CMakeLists.txt differ from the table");
  }
  if (seen != KnownFolders()) faults.push_back("the folders with a CMakeLists.txt differ from the table's");

  // Every folder is built (TIRNAVEL_FOLDERS), the program links the client
  // layer, and the table lets the client layer use every other folder.
  const std::string top = ReadAll(project / "CMakeLists.txt");
  std::smatch m;
  if (!std::regex_search(top, m, std::regex(R"(set\(TIRNAVEL_FOLDERS([^)]*)\))"))) {
    faults.push_back("the top CMakeLists.txt sets no TIRNAVEL_FOLDERS");
  } else {
    std::set<std::string> built;
    std::istringstream words(m[1].str());
    for (std::string word; words >> word;) built.insert(word);
    // A sub-library is built by its parent folder's CMakeLists.txt.
    for (const auto& [library, folder] : kSubLibraries)
      if (built.count(folder.substr(0, folder.find('/'))) &&
          ReadAll(srcRoot / folder.substr(0, folder.find('/')) / "CMakeLists.txt").find("add_subdirectory(" + folder.substr(folder.find('/') + 1) + ")") != std::string::npos)
        built.insert(library);
    if (built != KnownFolders()) faults.push_back("TIRNAVEL_FOLDERS differs from the table's folders");
  }
  // The root layer must be allowed exactly the other folders, so a new folder has to be added to
  // its entry as well. The at() call throws when the table has no root entry.
  std::set<std::string> others = KnownFolders();
  others.erase(kRoot);
  if (kAllowed.at(kRoot) != others) faults.push_back("the " + kRoot + " layer may not use every other folder");
  if (!std::regex_search(top, std::regex(R"(target_link_libraries\(tirnavel PRIVATE tv_)" + kRoot + R"(\))")))
    faults.push_back("the program does not link tv_" + kRoot);

  // Depth-first search for a cycle.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::function<bool(const std::string&)> cyclic = [&](const std::string& folder) {
    // Meeting a folder that is still on the path closes a cycle: for a -> b -> a, the second visit
    // to a finds state 1. State 2 means that what lies below the folder was searched without
    // finding one, so shared dependencies are walked once.
    if (state[folder] == 1) return true;
    if (state[folder] == 2) return false;
    state[folder] = 1;
    auto it = kAllowed.find(folder);
    if (it != kAllowed.end())
      for (const std::string& dep : it->second)
        if (cyclic(dep)) return true;
    // Set after the dependencies are done. Setting it before them would make a way back to this
    // folder look finished and hide the cycle.
    state[folder] = 2;
    return false;
  };
  for (const auto& [folder, deps] : kAllowed)
    if (cyclic(folder)) faults.push_back("cycle through " + folder);
  return faults;
}

// Checks the includes that resolve to a file on disk; headers from elsewhere are left to the owner
// and foreign header rules.
std::vector<std::string> IncludeFaults(const fs::path& srcRootIn) {
  const fs::path srcRoot = Normal(srcRootIn);
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    const std::string from = FolderOf(srcRoot, file);
    auto allowed = kAllowed.find(from);
    if (allowed == kAllowed.end()) {
      faults.push_back(Where(srcRoot, file, 1) + ": the folder " + from + " is not in the layering table");
      continue;
    }
    for (const Include& include : IncludesOf(file)) {
      if (include.name.empty()) continue;
      const std::optional<fs::path> target = ResolveInclude(srcRoot, file, include.name);
      if (!target) continue;
      const fs::path relative = target->lexically_relative(srcRoot);
      // An include such as "../../tests/x.h" can resolve to a real file beside src/, whose
      // relative path then starts with "..". It has to be caught before FolderOf, which would take
      // ".." for a folder name.
      if (relative.empty() || *relative.begin() == "..") {
        faults.push_back(Where(srcRoot, file, include.line) + ": " + include.name + " lies outside src/");
        continue;
      }
      const std::string to = FolderOf(srcRoot, *target);
      // Three ways to pass: the same folder, an edge in the table, or an edge listed as pending.
      if (to == from || allowed->second.count(to) || kPendingEdges.count({from, to})) continue;
      faults.push_back(Where(srcRoot, file, include.line) + ": " + from + " -> " + to + " (" + include.name + ")");
    }
  }
  return faults;
}

// Ties the platform and Lua headers to the one folder that may include them.
std::vector<std::string> HeaderOwnerFaults(const fs::path& srcRootIn) {
  const fs::path srcRoot = Normal(srcRootIn);
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    const std::string from = FolderOf(srcRoot, file);
    const std::string name = fs::relative(file, srcRoot).string();
    // A pending entry excuses the whole file, not one include in it.
    if (kPendingHeaders.count(name)) continue;
    for (const Include& include : IncludesOf(file)) {
      // Resolving comes before the name test, so a project header that shares its name with a
      // platform or Lua header is not mistaken for one.
      if (include.name.empty() || ResolveInclude(srcRoot, file, include.name)) continue;  // one of the project's own
      std::string owner;
      if (IsPlatformHeader(include.name)) owner = "platform";
      else if (IsLuaHeader(include.name)) owner = "script";
      else continue;
      if (from == owner) continue;
      faults.push_back(Where(srcRoot, file, include.line) + ": " + include.name + " belongs to src/" + owner);
    }
  }
  return faults;
}

// Covers what the other include rules skip: a macro with no header #defined in the same file. The
// platform folder is exempt.
std::vector<std::string> MacroIncludeFaults(const fs::path& srcRootIn) {
  const fs::path srcRoot = Normal(srcRootIn);
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    if (FolderOf(srcRoot, file) == "platform") continue;
    for (const Include& include : IncludesOf(file))
      if (include.name.empty())
        faults.push_back(Where(srcRoot, file, include.line) + ": #include " + include.macro +
                         ": a macro that names no header in this file; the include cannot be checked");
  }
  return faults;
}

bool IsStandardHeader(std::string_view header) {
  // The views point into string literals, which live as long as the program, so the static set
  // cannot dangle. Matching is exact: "sys/stat.h" is not standard here and needs src/platform or
  // an allow-list entry.
  static const std::set<std::string_view> kStandard = {
      // C++
      "algorithm", "any", "array", "atomic", "barrier", "bit", "bitset", "cassert", "ccomplex", "cctype", "cerrno",
      "cfenv", "cfloat", "charconv", "chrono", "cinttypes", "ciso646", "climits", "clocale", "cmath", "codecvt",
      "compare", "complex", "concepts", "condition_variable", "coroutine", "csetjmp", "csignal", "cstdalign",
      "cstdarg", "cstdbool", "cstddef", "cstdint", "cstdio", "cstdlib", "cstring", "ctgmath", "ctime", "cuchar",
      "cwchar", "cwctype", "deque", "exception", "execution", "expected", "filesystem", "format", "forward_list",
      "fstream", "functional", "future", "initializer_list", "iomanip", "ios", "iosfwd", "iostream", "istream",
      "iterator", "latch", "limits", "list", "locale", "map", "memory", "memory_resource", "mutex", "new", "numbers",
      "numeric", "optional", "ostream", "print", "queue", "random", "ranges", "ratio", "regex", "scoped_allocator",
      "semaphore", "set", "shared_mutex", "source_location", "span", "sstream", "stack", "stacktrace", "stdexcept",
      "stop_token", "streambuf", "string", "string_view", "syncstream", "system_error", "thread", "tuple",
      "type_traits", "typeindex", "typeinfo", "unordered_map", "unordered_set", "utility", "valarray", "variant",
      "vector", "version",
      // C
      "assert.h", "complex.h", "ctype.h", "errno.h", "fenv.h", "float.h", "inttypes.h", "iso646.h", "limits.h",
      "locale.h", "math.h", "setjmp.h", "signal.h", "stdalign.h", "stdarg.h", "stdatomic.h", "stdbool.h",
      "stddef.h", "stdint.h", "stdio.h", "stdlib.h", "stdnoreturn.h", "string.h", "tgmath.h", "threads.h", "time.h",
      "uchar.h", "wchar.h", "wctype.h"};
  return kStandard.count(header) > 0;
}

// The keys of the allowed map are prefixes of header names, each with the folders that may use
// them. The used set, which may be null, collects the prefixes that excused an include, so the
// caller can find entries nobody needs.
std::vector<std::string> ForeignHeaderFaults(const fs::path& srcRootIn,
                                             const std::map<std::string, std::set<std::string>>& allowed,
                                             std::set<std::string>* used) {
  const fs::path srcRoot = Normal(srcRootIn);
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    const std::string from = FolderOf(srcRoot, file);
    if (from == "platform") continue;
    for (const Include& include : IncludesOf(file)) {
      if (include.name.empty() || IsStandardHeader(include.name)) continue;
      if (ResolveInclude(srcRoot, file, include.name)) continue;  // one of the project's own
      bool listed = false;
      // Goes on after a match, so each prefix that fits is marked as used and not just the first.
      for (const auto& [prefix, folders] : allowed)
        if (StartsWith(include.name, prefix) && folders.count(from)) {
          listed = true;
          if (used) used->insert(prefix);
        }
      if (listed) continue;
      faults.push_back(Where(srcRoot, file, include.line) + ": " + include.name +
                       " is no standard header: a library's header belongs to src/platform or to the allow-list");
    }
  }
  return faults;
}

namespace {

// The classes, structs and unions a (blanked) text defines, each with its
// line; the forward declarations it makes likewise.
struct NamedAt {
  std::string name;
  int line;
};

int LineAt(const std::string& text, size_t offset) {
  return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(offset), '\n'));
}

// The position is taken from the group and not from the whole match. A match for a forward
// declaration may begin with the newline or ';' before it, and would then give an earlier line.
std::vector<NamedAt> Matches(const std::string& text, const std::regex& pattern, int group) {
  std::vector<NamedAt> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
    found.push_back({(*it)[group].str(), LineAt(text, static_cast<size_t>(it->position(group)))});
  return found;
}

std::vector<NamedAt> DefinitionsIn(const std::string& blanked) {
  // "class X {", "struct X final : Base {", "class [[nodiscard]] X {", a
  // specialisation "struct X<int> {"; not "enum class X {" (the word before
  // is "enum").
  static const std::regex definition(
      R"((^|[^\w])(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?(?:alignas\s*\([^)]*\)\s*)?([A-Za-z_]\w*)\s*)"
      R"((?:<[^;{}]*>\s*)?(?:final\s*)?[:{])");
  static const std::regex enumBefore(R"(\benum\s*$)");
  std::vector<NamedAt> found;
  for (auto it = std::sregex_iterator(blanked.begin(), blanked.end(), definition); it != std::sregex_iterator(); ++it) {
    const size_t at = static_cast<size_t>(it->position(2));
    // Looks back over at most 16 characters, enough for "enum" and some spaces. The comparison
    // keeps the unsigned subtraction from wrapping near the start of the text.
    const size_t from = at > 16 ? at - 16 : 0;
    if (std::regex_search(blanked.substr(from, at - from), enumBefore)) continue;
    found.push_back({(*it)[3].str(), LineAt(blanked, at)});
  }
  return found;
}

std::vector<NamedAt> ForwardDeclarationsIn(const std::string& blanked) {
  // "class X;" or "template <class T> struct X;" at the start of a
  // declaration (not "friend class X;", "enum class X;").
  static const std::regex declaration(
      R"((^|[;{}\n])\s*(?:template\s*<[^<>;{}]*>\s*)?(?:class|struct|union)\s+([A-Za-z_]\w*)\s*;)");
  return Matches(blanked, declaration, 2);
}

}  // namespace

// Needs two passes: a class may be defined in a file that sorts after the one declaring it ahead,
// so the definitions of the whole tree are gathered before a declaration is judged.
std::vector<std::string> ForwardDeclarationFaults(const fs::path& srcRootIn,
                                                  const std::set<std::pair<std::string, std::string>>& pending,
                                                  std::set<std::pair<std::string, std::string>>* seen) {
  const fs::path srcRoot = Normal(srcRootIn);
  const std::vector<fs::path> files = SourceFiles(srcRoot);
  std::vector<std::string> blanked;
  // One name can be defined in several folders. A declaration passes if one of them can be
  // reached, since the text does not tell which is meant.
  std::map<std::string, std::set<std::string>> definedIn;  // class -> folders
  for (const fs::path& file : files) {
    // Kept in the order of the files, so index i below finds the text without reading it again.
    // Literals are blanked, so a class written inside a string is not counted.
    blanked.push_back(Blank(ReadAll(file), true));
    for (const NamedAt& def : DefinitionsIn(blanked.back())) definedIn[def.name].insert(FolderOf(srcRoot, file));
  }
  std::vector<std::string> faults;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::string from = FolderOf(srcRoot, files[i]);
    const auto allowed = kAllowed.find(from);
    if (allowed == kAllowed.end()) continue;  // the include rule names the folder
    const std::string name = fs::relative(files[i], srcRoot).generic_string();
    for (const NamedAt& declared : ForwardDeclarationsIn(blanked[i])) {
      const auto defs = definedIn.find(declared.name);
      if (defs == definedIn.end()) continue;  // a library's type, or one never defined
      bool reachable = false;
      for (const std::string& folder : defs->second)
        reachable = reachable || folder == from || allowed->second.count(folder) || kPendingEdges.count({from, folder});
      if (reachable) continue;
      // Asked after the reachability test, so an entry is marked as seen just while it still
      // excuses something. One that has become needless stays unmarked for the caller to find.
      if (pending.count({name, declared.name})) {
        if (seen) seen->insert({name, declared.name});
        continue;
      }
      std::string owners;
      for (const std::string& folder : defs->second) owners += (owners.empty() ? "" : ", ") + folder;
      faults.push_back(Where(srcRoot, files[i], declared.line) + ": class " + declared.name +
                       " is declared ahead here but lives in " + owners + ", which " + from + " may not use");
    }
  }
  return faults;
}

// Takes blanked code, since a word in a comment or a message would match as well.
bool UsesFilesOrEnvironmentDirectly(const std::string& code) {
  // A quick search that spares most lines the regular expressions. A name added to the patterns
  // below must contain one of these words, or it is not reached: unsetenv passes through "setenv",
  // fopen64 through "fopen".
  static const char* const kWords[] = {"fstream", "filesystem", "filebuf", "fopen", "freopen", "fdopen", "tmpfile",
                                       "tmpnam",  "getenv",     "setenv",  "putenv", "clearenv", "environ", "rename",
                                       "remove",  "popen",      "system"};
  if (std::none_of(std::begin(kWords), std::end(kWords),
                   [&](const char* word) { return code.find(word) != std::string::npos; }))
    return false;
  // The C++ file streams and file system library (their headers too).
  static const std::regex streams(R"(\b(?:basic_)?[io]?fstream\b|\b(?:basic_)?filebuf\b|\bfilesystem\b)");
  // The C library's files, environment and programs, called unqualified or
  // from std:: (the names that are common words, from std:: or :: only).
  static const std::regex calls(
      R"((?:^|[^.>:\w])(?:std::|::)?(?:fopen|fopen64|freopen|fdopen|tmpfile|tmpnam|getenv|secure_getenv|setenv|)"
      R"(unsetenv|putenv|clearenv|popen)\s*\(|(?:\bstd::|(?:^|[^.>:\w])::)(?:rename|system)\s*\(|\benviron\b)");
  // remove() of a file (one argument), not the algorithm.
  static const std::regex removeFile(R"((?:\bstd::|(?:^|[^.>:\w])::)remove\s*\((?:[^,()]|\([^()]*\))*\))");
  // The argument count tells the two removes apart: std::remove(path) matches, while
  // std::remove(v.begin(), v.end(), x) has commas outside inner parentheses and does not. A member
  // call such as list.remove(x) lacks the std:: or :: and passes too.
  return std::regex_search(code, streams) || std::regex_search(code, calls) || std::regex_search(code, removeFile);
}

std::vector<std::string> DirectAccessFaults(const fs::path& srcRootIn) {
  const fs::path srcRoot = Normal(srcRootIn);
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    if (FolderOf(srcRoot, file) == "platform") continue;
    // Literals are blanked along with comments, but <fstream> in an include is no literal and is
    // still seen.
    const std::vector<std::string> lines = Lines(Blank(ReadAll(file), true));
    for (size_t i = 0; i < lines.size(); ++i)
      if (UsesFilesOrEnvironmentDirectly(lines[i]))
        faults.push_back(Where(srcRoot, file, static_cast<int>(i + 1)) +
                         ": files or the environment used directly; go through src/platform");
  }
  return faults;
}

// Collects the ids written under requests/, reports those written elsewhere unless they are listed
// as stored incoming ones, and at the end checks that list itself. Files under network/ are left
// out.
std::vector<std::string> PacketIdWriteFaults(const fs::path& srcRootIn,
                                             const std::map<std::string, std::set<uint16_t>>& storedIncoming) {
  const fs::path srcRoot = Normal(srcRootIn);
  // Takes exactly four hexadecimal digits, as in U16(0x0A1B), so the value fits a uint16_t and the
  // cast in idsOf loses nothing.
  static const std::regex write(R"(\b(?:U16|PacketBuilder|VariablePacket)\s*\(\s*0[xX]([0-9A-Fa-f]{4})\s*\))");
  static const std::regex listed(R"(\bEntry\s*<[^;]*?>\s*\(\s*0[xX]([0-9A-Fa-f]{4})\b)");
  auto idsOf = [](const std::string& line, const std::regex& pattern) {
    std::vector<uint16_t> ids;
    for (std::sregex_iterator m(line.begin(), line.end(), pattern), end; m != end; ++m)
      ids.push_back(static_cast<uint16_t>(std::stoul((*m)[1].str(), nullptr, 16)));
    return ids;
  };
  auto hex = [](uint16_t id) {
    // Six characters for 0x and four digits, plus the terminating zero, make seven.
    char text[8];
    std::snprintf(text, sizeof text, "0x%04X", id);
    return std::string(text);
  };
  std::set<uint16_t> requestIds;
  std::map<std::string, std::set<uint16_t>> stored;
  std::vector<std::string> faults;
  for (const fs::path& file : SourceFiles(srcRoot)) {
    const std::string name = fs::relative(file, srcRoot).generic_string();
    const bool requests = name.starts_with("requests/");
    if (name.starts_with("network/")) continue;
    const std::vector<std::string> lines = Lines(Blank(ReadAll(file), true));
    for (size_t i = 0; i < lines.size(); ++i) {
      for (uint16_t id : idsOf(lines[i], write)) {
        if (requests) {
          // Kept for the check after the loop, not compared here: the set is complete once the
          // last file has been read.
          requestIds.insert(id);
        } else if (auto it = storedIncoming.find(name); it != storedIncoming.end() && it->second.count(id)) {
          stored[name].insert(id);
        } else {
          faults.push_back(Where(srcRoot, file, static_cast<int>(i + 1)) + ": packet id " + hex(id) +
                           " written outside src/requests; send it through a request function there");
        }
      }
      if (requests)
        for (uint16_t id : idsOf(lines[i], listed)) requestIds.insert(id);
    }
  }
  // A listed id must still be written in its file, or the entry is stale, and must not be one that
  // the requests write too.
  for (const auto& [name, ids] : storedIncoming)
    for (uint16_t id : ids) {
      if (!stored[name].count(id))
        faults.push_back(name + ": " + hex(id) + " is listed as a stored incoming packet but not written there");
      else if (requestIds.count(id))
        faults.push_back(name + ": " + hex(id) + " is an id the requests write: a packet the client sends is not " +
                         "a stored incoming one");
    }
  return faults;
}

std::vector<DataSymbol> ParseSymbols(const std::string& nmOutput, const std::string& library) {
  // name|value|class|type|size|line|section[\tfile:line]
  static const std::regex row(
      R"(^(.*?)\s*\|([0-9a-fA-F]*)\|\s*(\S?)\s*\|\s*([^|]*?)\s*\|([0-9a-fA-F]*)\|[^|]*\|\s*([^\t]*?)\s*(?:\t(.*):(\d+))?\s*$)");
  static const std::regex member(R"(^Symbols from .*\[(.*)\]:\s*$)");
  std::vector<DataSymbol> symbols;
  std::istringstream in(nmOutput);
  // An archive's listing names each member once, above its rows, so the name is carried along:
  // after "Symbols from libx.a[b.o]:" the rows belong to b.o until the next such line.
  std::string object;
  for (std::string line; std::getline(in, line);) {
    std::smatch from;
    if (std::regex_match(line, from, member)) object = from[1];
    // Leaves functions and untyped symbols out before the costly row pattern is tried.
    if (line.find("OBJECT|") == std::string::npos && line.find("TLS|") == std::string::npos) continue;
    std::smatch m;
    if (!std::regex_match(line, m, row)) continue;
    DataSymbol symbol;
    symbol.library = library;
    symbol.name = m[1];
    symbol.kind = m[4];
    symbol.section = m[6];
    symbol.object = object;
    // The source place is there when nm found line information. Otherwise the file stays empty,
    // and MutableGlobalFaults searches the member's sources.
    if (m[7].matched) {
      symbol.file = m[7];
      symbol.line = std::stoi(m[8]);
    }
    symbols.push_back(std::move(symbol));
  }
  return symbols;
}

// A command that cannot start, or that prints nothing, gives an empty list and no error. The
// caller has to tell that from an archive without data.
std::vector<DataSymbol> ReadSymbols(const std::string& nm, const fs::path& archive, const std::string& library) {
  const std::string command = "'" + nm + "' --format=sysv --line-numbers --demangle --defined-only '" +
                              archive.string() + "' 2>/dev/null";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[1 << 16];
    // Appends by the count read, since fread puts no terminating zero in the buffer.
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
    pclose(pipe);
  }
  return ParseSymbols(output, library);
}

// Judges by the section the symbol lies in, then by its name, and says nothing about const: a
// const object built at run time also lies in writable memory. MutableGlobalFaults settles that
// from the source.
bool IsProgramWritableData(const DataSymbol& symbol) {
  if (symbol.kind != "OBJECT" && symbol.kind != "TLS") return false;
  const std::string& s = symbol.section;
  auto starts = [](const std::string& text, std::string_view prefix) { return text.rfind(prefix, 0) == 0; };
  // Data in .data.rel.ro is made read-only once the loader has filled in its addresses, so it is
  // taken out of the .data prefix. *COM* holds uninitialised common symbols, which end up in
  // writable memory.
  const bool writable = starts(s, ".bss") || starts(s, ".tbss") || starts(s, ".tdata") || s == "*COM*" ||
                        (starts(s, ".data") && !starts(s, ".data.rel.ro"));
  if (!writable) return false;
  // What the compiler, the sanitizers, the coverage counters and the standard
  // library's templates make.
  for (std::string_view made : {"guard variable for ", "typeinfo for ", "typeinfo name for ", "vtable for ", "VTT for ",
                                "construction vtable for ", "DW.ref.", "__", ".", "_GLOBAL_", "std::", "__gnu_cxx::"})
    if (starts(symbol.name, made)) return false;
  return true;
}

std::string VariableName(const std::string& demangled) {
  static const std::regex abiTag(R"(\[abi:[^\]]*\])");
  // The tags go first, so a name ending in [abi:cxx11] matches the plain name written in the
  // source.
  const std::string name = std::regex_replace(demangled, abiTag, "");
  // A "::" counts only outside brackets. In "(anonymous namespace)::Load(a::B)::count" the one in
  // the parameter list is passed over, and the last one outside leaves "count". A name without
  // "::" is returned whole.
  int depth = 0;
  size_t last = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (c == '(' || c == '<' || c == '{' || c == '[') ++depth;
    else if (c == ')' || c == '>' || c == '}' || c == ']') --depth;
    else if (depth == 0 && c == ':' && i + 1 < name.size() && name[i + 1] == ':') last = ++i + 1;
  }
  return name.substr(last);
}

// Yields no value when the line is out of range or does not hold the name as a whole word, true
// when the variable cannot change, and false when it can. Expects blanked text, so that a "const"
// in a comment does not count.
std::optional<bool> DeclaredConst(const std::string& blankedText, int line, const std::string& name) {
  const std::vector<std::string> lines = Lines(blankedText);
  if (line < 1 || static_cast<size_t>(line) > lines.size() || name.empty()) return std::nullopt;
  const std::string& text = lines[static_cast<size_t>(line - 1)];
  size_t at = 0;
  for (;; at += name.size()) {
    at = text.find(name, at);
    if (at == std::string::npos) return std::nullopt;
    // For the name "count", the match inside "recount" is refused and the search goes on behind
    // it.
    const bool wordStart = at == 0 || !IdentifierChar(text[at - 1]);
    const bool wordEnd = at + name.size() == text.size() || !IdentifierChar(text[at + name.size()]);
    if (wordStart && wordEnd) break;
  }
  // Template arguments are dropped because a const in them says nothing about the variable:
  // std::vector<const int*> v can still grow.
  const std::string declaration =
      WithoutTemplateArguments(DeclarationBefore(lines, static_cast<size_t>(line - 1), at));
  static const std::regex constexprWord(R"(\bconstexpr\b)");
  static const std::regex constWord(R"(\bconst\b)");
  if (std::regex_search(declaration, constexprWord)) return true;
  // A pointer or a reference is const when what it reaches is const, and a
  // pointer when it is const itself too.
  const size_t firstDeclarator = declaration.find_first_of("*&");
  if (firstDeclarator == std::string::npos) return std::regex_search(declaration, constWord);
  // "char* const p" fails here: the pointer is fixed, but what it reaches can be changed.
  if (!std::regex_search(declaration.substr(0, firstDeclarator), constWord)) return false;
  const size_t lastDeclarator = declaration.find_last_of("*&");
  if (declaration[lastDeclarator] == '&') return true;
  // What follows the last '*' belongs to the variable itself: "const char* p" can be pointed
  // elsewhere and gives false, "const char* const p" gives true.
  return std::regex_search(declaration.substr(lastDeclarator + 1), constWord);
}

// Finds the lines that seem to declare the variable, for symbols that came without a line. It
// judges by the text around the name and may return several lines; DeclaredConst then decides on
// each.
std::vector<int> DeclarationLines(const std::string& blankedText, const std::string& demangled) {
  static const std::regex anonymous(R"(\(anonymous namespace\))");
  // Parentheses left after the anonymous namespace is taken out are a function's parameter list,
  // as in "Load(int)::count", so the variable is a static inside a function.
  const bool local = std::regex_replace(demangled, anonymous, "").find('(') != std::string::npos;
  const std::string name = VariableName(demangled);
  const std::vector<std::string> lines = Lines(blankedText);
  std::vector<int> found;
  if (name.empty()) return found;
  // Whether each line starts outside every block but a namespace's.
  std::vector<bool> namespaceScope(lines.size(), true);
  static const std::regex opensNamespace(R"((\bnamespace\b[^;{}]*|\bextern\s*""\s*)$)");
  // One entry per open brace. A line is at namespace scope when no entry is false, so a single
  // class or function around it is enough to rule it out.
  std::vector<bool> blocks;  // true for a namespace's
  std::string statement;
  for (size_t l = 0; l < lines.size(); ++l) {
    // Taken before the line's own braces are read, so it describes where the line starts.
    namespaceScope[l] = std::find(blocks.begin(), blocks.end(), false) == blocks.end();
    for (const char c : lines[l] + "\n") {
      if (c == '{') {
        blocks.push_back(std::regex_search(statement, opensNamespace));
        statement.clear();
      } else if (c == '}') {
        // An unmatched '}' is ignored, since popping an empty vector is undefined.
        if (!blocks.empty()) blocks.pop_back();
        statement.clear();
      } else if (c == ';') {
        statement.clear();
      } else {
        statement += c;
      }
    }
  }
  static const std::regex directive(R"((^|\n)[ \t]*#[^\n]*)");
  static const std::regex staticWord(R"(\b(static|thread_local)\b)");
  static const std::regex notADeclaration(R"([=(),.!?+\-/%^|~\[]|\b(return|case|throw|else|delete|new|sizeof)\s*$)");
  for (size_t l = 0; l < lines.size(); ++l) {
    // A variable that is not local to a function is looked for at namespace scope, which leaves
    // out locals and members of the same name.
    if (!local && !namespaceScope[l]) continue;
    const std::string& text = lines[l];
    for (size_t at = text.find(name); at != std::string::npos; at = text.find(name, at + name.size())) {
      if ((at > 0 && IdentifierChar(text[at - 1])) ||
          (at + name.size() < text.size() && IdentifierChar(text[at + name.size()])))
        continue;
      // What follows the name starts an initialiser or ends the declaration,
      const size_t next = text.find_first_not_of(" \t", at + name.size());
      // "count;", "count = 0" and "count[4]" pass, as does a name at the end of its line.
      // "count.size()" or "count + 1" is a use.
      if (next != std::string::npos && std::string_view("={;[(,").find(text[next]) == std::string_view::npos) continue;
      // and what comes before it (a class's name may qualify it) is a type.
      size_t start = at;
      // In "int Foo::count = 0;" the start moves back over "Foo::", leaving "int" as the text to
      // judge. Without this the qualifier would be taken for part of the type.
      while (start >= 2 && text.compare(start - 2, 2, "::") == 0) {
        start -= 2;
        while (start > 0 && IdentifierChar(text[start - 1])) --start;
      }
      std::string declaration = WithoutTemplateArguments(DeclarationBefore(lines, l, start));
      // A directive ends in no ';', so the ones above a declaration are still in front of it. Each
      // turn cuts the text behind the one found, until none is left.
      for (std::smatch m; std::regex_search(declaration, m, directive);)
        declaration = declaration.substr(static_cast<size_t>(m.position(0) + m.length(0)));
      // A later declarator of a list ("const std::string kA = x, kB") has
      // the first one's type: the text before the first declarator's name.
      int depth = 0;
      for (size_t i = 0; i < declaration.size(); ++i) {
        const char c = declaration[i];
        if (c == '(' || c == '[' || c == '{') ++depth;
        else if (c == ')' || c == ']' || c == '}') --depth;
        else if (c == ',' && depth == 0) {
          std::string first = declaration.substr(0, i);
          // For kB in "const std::string kA = x, kB" the text before the comma is cut at '=', then
          // the spaces and the name kA are taken off its end, which leaves "const std::string".
          const size_t initialiser = first.find_first_of("=({[");
          if (initialiser != std::string::npos) first.resize(initialiser);
          auto drop = [&](auto which) {
            while (!first.empty() && which(first.back())) first.pop_back();
          };
          drop([](char k) { return std::isspace(static_cast<unsigned char>(k)) != 0; });
          drop([](char k) { return IdentifierChar(k); });
          declaration = first;
          break;
        }
      }
      const size_t last = declaration.find_last_not_of(" \t\n");
      // Nothing before the name means no type: "count = 3;" is an assignment.
      if (last == std::string::npos) continue;
      const char end = declaration[last];
      if (!IdentifierChar(end) && end != '*' && end != '&' && end != '>') continue;
      // An operator or a bracket, or a word such as return right before the name, makes it an
      // expression: "return count;" would otherwise read as a type and a name.
      if (std::regex_search(declaration, notADeclaration)) continue;
      // Inside functions the text must say static or thread_local, or ordinary locals with the
      // same name would be reported.
      if (local && !std::regex_search(declaration, staticWord)) continue;
      found.push_back(static_cast<int>(l + 1));
      // One entry per line is enough, since DeclaredConst takes a line and a name.
      break;
    }
  }
  return found;
}

// Reports the writable variables that are neither const in the source nor on the allow-list, and
// the allow-list entries that match no symbol any more. Sources are reached through the two
// callbacks; sourcesOf may be empty, and symbols without a line are then reported as such.
std::vector<std::string> MutableGlobalFaults(const std::vector<DataSymbol>& symbols,
                                             const std::map<std::string, std::string>& allowed,
                                             const SourceReader& readSource, const SourceFinder& sourcesOf) {
  std::vector<std::string> faults;
  std::set<std::string> allowedSeen;
  std::set<std::string> reported;
  // Keeps failed reads too, as an empty optional, so a file is asked for once however many symbols
  // it holds.
  std::map<std::string, std::optional<std::string>> texts;
  // Returns a reference into the map, which stays valid because inserting into a std::map moves no
  // elements.
  auto blankedText = [&](const std::string& file) -> const std::optional<std::string>& {
    auto text = texts.find(file);
    if (text == texts.end()) {
      std::optional<std::string> source = readSource(file);
      if (source) source = Blank(*source, true);
      text = texts.emplace(file, std::move(source)).first;
    }
    return text->second;
  };
  for (const DataSymbol& listed : symbols) {
    if (!IsProgramWritableData(listed)) continue;
    // Compared with the full demangled name, namespaces included, not with the short name used in
    // the source search.
    if (allowed.count(listed.name)) {
      allowedSeen.insert(listed.name);
      continue;
    }
    DataSymbol symbol = listed;
    std::string fault;
    if (symbol.file.empty() && !symbol.object.empty() && sourcesOf) {
      // Every declaration of the name in the member's sources: a mutable one
      // is the fault, and a name const wherever it is declared is none.
      const std::vector<std::string> files = sourcesOf(symbol.object);
      bool declared = false;
      for (const std::string& file : files) {
        const std::optional<std::string>& text = blankedText(file);
        if (!text) continue;
        for (const int line : DeclarationLines(*text, symbol.name)) {
          const std::optional<bool> isConst = DeclaredConst(*text, line, VariableName(symbol.name));
          // The first const declaration is kept as the place for now, later const ones are passed
          // over, and a mutable one takes its place. A name that is const in one file and mutable
          // in another is thus judged by the mutable declaration.
          if (!isConst || (declared && *isConst)) continue;
          symbol.file = file;
          symbol.line = line;
          declared = true;
          if (!*isConst) break;
        }
      }
      if (!declared)
        fault = ": " + symbol.name + " (" + symbol.section + ") has no declaration line, and " + symbol.object +
                "'s sources declare none";
    }
    const std::string where = symbol.file.empty() ? symbol.library
                                                  : fs::path(symbol.file).lexically_normal().string() + ":" +
                                                        std::to_string(symbol.line);
    // The search has already said what is wrong, so there is no declaration left to judge.
    if (!fault.empty()) {
    } else if (symbol.file.empty()) {
      fault = ": " + symbol.name + " (" + symbol.section + ") has no declaration line (build with debug information)";
    } else {
      const std::optional<std::string>& text = blankedText(symbol.file);
      if (!text) {
        fault = ": " + symbol.name + ": its source cannot be read";
      } else {
        // Symbols placed by nm and those placed by the search meet here and are judged by the same
        // test.
        const std::optional<bool> isConst = DeclaredConst(*text, symbol.line, VariableName(symbol.name));
        if (!isConst) fault = ": " + symbol.name + ": its declaration is not on that line";
        else if (!*isConst)
          fault = ": " + symbol.name + " (" + symbol.library + ", " + symbol.section +
                  ") is process-wide mutable state: give it to its owner, or allow-list it with a reason";
      }
    }
    // A static in a header turns up once for every object that includes it, with the same place
    // and text, and is reported once per library.
    if (!fault.empty() && reported.insert(where + fault).second) faults.push_back(where + fault);
  }
  // An entry that no writable symbol matched is a fault as well, which keeps the list from
  // outliving the variables it excuses.
  for (const auto& [name, reason] : allowed)
    if (!allowedSeen.count(name)) faults.push_back("allow-listed " + name + " is gone: take it off the list");
  return faults;
}

}  // namespace layering
