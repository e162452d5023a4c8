#pragma once
// The rules of the layering, each one a function over a source tree (the
// project's, or a small one a test plants a fault in) that returns what breaks
// it, one line per fault ("file:line: what").
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace layering {

namespace fs = std::filesystem;

// The text with its comments (and, with alsoLiterals, its string and character
// literals) blanked; line breaks stay where they were.
std::string Blank(const std::string& text, bool alsoLiterals);

std::string ReadAll(const fs::path& path);

// The .cpp, .h, .hpp and .inc files under a folder, sorted.
std::vector<fs::path> SourceFiles(const fs::path& srcRoot);

// The table's folder of a file under srcRoot: "3dlib" for src/3dlib/dx9/Device9Gl.cpp;
// the client layer for src/main.cpp, the one file directly under src/.
std::string FolderOf(const fs::path& srcRoot, const fs::path& file);

// The table equals the tv_* DEPS of each folder's CMakeLists.txt (under
// project/src), the top CMakeLists.txt builds every folder of the table and
// links the program against the client layer, and the table has no cycle.
std::vector<std::string> TableFaults(const fs::path& project);

// Every #include, quoted or angled, plain or relative ("../state/X.h"), that
// lands in src/ lands in the including file's folder or in one the table lets
// it use; none climbs out of src/.
std::vector<std::string> IncludeFaults(const fs::path& srcRoot);

// Platform headers (SDL, GL, AL, POSIX, FreeType, ...) are included in
// src/platform only, the Lua headers in src/script only.
std::vector<std::string> HeaderOwnerFaults(const fs::path& srcRoot);

// Includes made through a macro that the file does not #define as a header
// name (outside src/platform, whose libraries name their headers so): such an
// include escapes every other rule. Those it defines are checked as written.
std::vector<std::string> MacroIncludeFaults(const fs::path& srcRoot);

// The C and C++ standard library's headers.
bool IsStandardHeader(std::string_view header);

// Includes, outside src/platform, of a header that is neither the project's
// own nor a standard one, unless the allow-list (header name prefix -> the
// folders that may include it) lets the folder use it. The prefixes that let
// an include through are added to *used.
std::vector<std::string> ForeignHeaderFaults(const fs::path& srcRoot,
                                             const std::map<std::string, std::set<std::string>>& allowed,
                                             std::set<std::string>* used = nullptr);

// Forward declarations ("class CGameMode;") of a class that is defined only
// in folders the declaring file's folder may not use (a class of a higher
// layer, or of a sibling), unless the pair (file under src/, class) is
// pending. The pending pairs met are added to *seen.
std::vector<std::string> ForwardDeclarationFaults(const fs::path& srcRoot,
                                                  const std::set<std::pair<std::string, std::string>>& pending,
                                                  std::set<std::pair<std::string, std::string>>* seen = nullptr);

// True when a line of code (comments and literals blanked) opens, names or
// changes files or the environment directly: the C and C++ file streams,
// std::filesystem, getenv and its kin, rename and remove of files, popen and
// system.
bool UsesFilesOrEnvironmentDirectly(const std::string& code);
// Such uses outside src/platform.
std::vector<std::string> DirectAccessFaults(const fs::path& srcRoot);

// Literal packet ids (four hex digits: a writer's U16(0x0363), a request
// builder made with one) written outside the outgoing requests
// (src/requests) and the network layer. The stored incoming packets
// (file under src/ -> ids) are let through, unless a request writes the same
// id (a packet the client sends is not an incoming one); a listed id its file
// no longer writes is a fault too.
std::vector<std::string> PacketIdWriteFaults(const fs::path& srcRoot,
                                             const std::map<std::string, std::set<uint16_t>>& storedIncoming);

// A data symbol of a built library, as nm lists it.
struct DataSymbol {
  std::string library;
  std::string name;     // demangled
  std::string kind;     // OBJECT, TLS, ...
  std::string section;  // .bss, .data.rel.local, .rodata, ...
  std::string file;     // the declaration's file (from the debug information); empty when unknown
  int line = 0;
  std::string object;   // the archive member that defines it ("Foo.cpp.o")
};

// The data symbols (objects and thread storage) of
// `nm --format=sysv --line-numbers --demangle --defined-only`.
std::vector<DataSymbol> ParseSymbols(const std::string& nmOutput, const std::string& library);

// The symbols of an archive, read with the given nm.
std::vector<DataSymbol> ReadSymbols(const std::string& nm, const fs::path& archive, const std::string& library);

// True for a symbol in writable memory (.data, .bss and their kin, thread
// storage; not the relocated read-only data) that the program declared itself
// (not a guard variable, a type's record, a personality reference, a
// sanitizer's or coverage counter, or a standard library template's own).
bool IsProgramWritableData(const DataSymbol& symbol);

// The variable's own name in a demangled symbol ("kSp" for
// "CGameMode::RunSlashCommand(int, std::string const*)::kSp").
std::string VariableName(const std::string& demangled);

// Whether the declaration of `name` at that line of a (blanked) text makes
// the object itself const (const or constexpr, not only what a pointer points
// at). nullopt when the name is not on that line.
std::optional<bool> DeclaredConst(const std::string& blankedText, int line, const std::string& name);

// The lines (1-based) of a (blanked) text that declare the variable of a
// demangled symbol: a function's static with `static` (or `thread_local`), any
// other outside every function and class body. A build with line tables only
// records no declaration line for variables of internal linkage; their
// sources are searched for these instead.
std::vector<int> DeclarationLines(const std::string& blankedText, const std::string& demangled);

// The process-wide mutable variables among the symbols: writable data the
// program declared, not const at its declaration (read from `readSource`),
// and not on the allow-list. An allow-list entry that matches no symbol is a
// fault too. A symbol without a declaration line is looked up in the sources
// that `sourcesOf` names for its archive member.
using SourceReader = std::function<std::optional<std::string>(const std::string& file)>;
using SourceFinder = std::function<std::vector<std::string>(const std::string& object)>;
std::vector<std::string> MutableGlobalFaults(const std::vector<DataSymbol>& symbols,
                                             const std::map<std::string, std::string>& allowed,
                                             const SourceReader& readSource, const SourceFinder& sourcesOf = {});

}  // namespace layering
