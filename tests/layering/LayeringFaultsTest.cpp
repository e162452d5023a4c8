// Each rule of the layering check reports a fault planted for it: a small
// project tree in a temporary folder, lines of code, or a made-up symbol list
// of a library, with the clean cases beside the faulty ones.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "LayeringChecks.h"
#include "LayeringRules.h"

namespace fs = std::filesystem;

namespace {

// Joins the faults one per line, for the message streamed after an assertion, so that a failing
// test prints what the rule really reported. An empty list gives an empty string.
std::string Listed(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

// The "file:line" (or "file") in front of each fault.
std::set<std::string> Places(const std::vector<std::string>& faults) {
  // Cuts at the first colon followed by a space, so the colon before the line number survives:
  // "ui/Bar.h:3: what" gives "ui/Bar.h:3", and a fault without a line gives just its file. Text
  // without that separator is kept whole, since find returns npos. Being a set, the result drops
  // order and merges faults that share a place; a test that cares how many there are must check
  // the vector's size as well.
  std::set<std::string> places;
  for (const std::string& f : faults) places.insert(f.substr(0, f.find(": ")));
  return places;
}

// Gives each test its own project tree on disk. A test plants files with Write, runs a rule over
// root (the table rule) or Src() (the rules over sources), and compares the places reported. The
// paths in the faults are relative to src/.
class PlantedTree : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name makes a leftover folder easy to attribute, and the random number keeps two
    // runs of the same test, at once or one after the other, from sharing a tree.
    root = fs::temp_directory_path() /
           ("tirnavel-layering-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
            std::to_string(std::random_device{}()));
    fs::create_directories(root / "src");
  }
  void TearDown() override {
    // The error_code overload reports failure through its argument instead of throwing, so a tree
    // that cannot be removed does not fail a test that has already given its verdict.
    std::error_code error;
    fs::remove_all(root, error);
  }
  // Takes a path relative to root, so sources need the "src/" prefix here although the faults
  // leave it out. Missing parent folders are created. A second write to the same path replaces the
  // file, which the table test relies on to alter a single CMakeLists.txt.
  void Write(const std::string& relative, const std::string& text) const {
    const fs::path path = root / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps each "\n" as one byte on every platform. The stream is a temporary, so it
    // is flushed and closed at the end of this statement, before a rule can read the file.
    std::ofstream(path, std::ios::binary) << text;
  }
  fs::path Src() const { return root / "src"; }
  // A project whose CMake files say what the table says.
  void WriteMatchingProject() const {
    // Derived from the real table rather than written out by hand, so a change to the layering
    // does not need a matching change here. The names gathered here become the folder list of the
    // top CMakeLists.txt.
    std::string folders;
    for (const auto& [folder, deps] : layering::kAllowed) {
      folders += " " + folder;
      std::string line = "tirnavel_module(" + folder + " DEPS";
      for (const std::string& dep : deps) line += " tv_" + dep;
      // The PkgConfig entry is a dependency without the tv_ prefix. The rule compares the tv_*
      // ones, so this entry must not count as a difference from the table.
      Write("src/" + folder + "/CMakeLists.txt", line + " PkgConfig::JPEGTURBO)\n");
    }
    // The top file needs both halves to satisfy the rule: the list naming every folder of the
    // table, and the program linked against the library of the client layer.
    Write("CMakeLists.txt", "set(TIRNAVEL_FOLDERS" + folders + ")\nadd_executable(tirnavel src/main.cpp)\n" +
                                "target_link_libraries(tirnavel PRIVATE tv_" + layering::kRoot + ")\n");
  }

  // Set anew by SetUp before each test body and deleted with all its contents by TearDown, so
  // nothing outside the tree may be planted under it.
  fs::path root;
};

}  // namespace

TEST_F(PlantedTree, TableRuleCatchesDependenciesTheTableDoesNotHave) {
  WriteMatchingProject();
  // The matching project has to pass first. Otherwise the one fault expected below could come from
  // the generated files instead of the dependency planted afterwards.
  EXPECT_TRUE(layering::TableFaults(root).empty()) << Listed(layering::TableFaults(root));
  // The state library links the windows above it.
  std::string state = "tirnavel_module(state DEPS";
  // Starts from the dependencies the table gives state, so that tv_ui is the sole difference. The
  // planted fault depends on the table not letting state use ui; at() throws if state has no
  // entry.
  for (const std::string& dep : layering::kAllowed.at("state")) state += " tv_" + dep;
  Write("src/state/CMakeLists.txt", state + " tv_ui)\n");
  const std::vector<std::string> faults = layering::TableFaults(root);
  // An ASSERT, because the next line reads faults[0]. Exactly one fault is right even though ui
  // may itself depend on state: cycles are looked for in the table, which is unchanged, not in the
  // CMake files.
  ASSERT_EQ(faults.size(), 1u) << Listed(faults);
  EXPECT_NE(faults[0].find("src/state/CMakeLists.txt"), std::string::npos) << faults[0];
}

TEST_F(PlantedTree, IncludeRuleResolvesAngledAndRelativeIncludes) {
  // The headers the includes below are meant to land on are really planted, one for each kind of
  // target: a higher folder, the file's own folder, directly under src/, and outside src/.
  Write("src/ui/Window.h", "#pragma once\n");
  Write("src/state/Own.h", "#pragma once\n");
  Write("src/Client.h", "#pragma once\n");
  Write("tests/Helper.h", "#pragma once\n");
  // Faults: an angled include, relative ones from two depths, a header of
  // the client layer (directly under src/) by its plain name, and a header
  // outside src/.
  Write("src/state/Angled.cpp", "#include <vector>\n#include <ui/Window.h>\n");
  Write("src/state/Relative.cpp", "#include \"Own.h\"\n#include \"../ui/Window.h\"\n");
  // A file in a subfolder still belongs to state. From src/state/deep, "../Own.h" is
  // src/state/Own.h and allowed, while "../../ui/Window.h" reaches src/ui.
  Write("src/state/deep/Relative.cpp", "#include \"../Own.h\"\n#include \"../../ui/Window.h\"\n");
  Write("src/state/TopHeader.cpp", "#include \"Client.h\"\n");
  // From src/state, two steps up leave src/ altogether and land in tests/. That is a fault
  // whatever the table says, since no folder may climb out.
  Write("src/state/Outside.cpp", "#include \"../../tests/Helper.h\"\n");
  // Clean: the same headers from a folder the table lets use them, and
  // includes that are commented out.
  Write("src/ui/Uses.cpp", "#include <state/Own.h>\n#include \"../state/Own.h\"\n#include \"Window.h\"\n");
  // A file directly under src/ counts as the client layer, which may use its own header as well as
  // those of ui and state.
  Write("src/Client.cpp", "#include \"Client.h\"\n#include \"ui/Window.h\"\n#include <state/Own.h>\n");
  Write("src/state/Commented.cpp", "// #include \"ui/Window.h\"\n/* #include <ui/Window.h>\n */\n");
  const std::vector<std::string> faults = layering::IncludeFaults(Src());
  // Comparing whole sets checks both directions at once: each planted fault is found at its exact
  // line, and the clean files contribute nothing.
  EXPECT_EQ(Places(faults), (std::set<std::string>{"state/Angled.cpp:2", "state/Relative.cpp:2",
                                                   "state/deep/Relative.cpp:2", "state/TopHeader.cpp:1",
                                                   "state/Outside.cpp:1"}))
      << Listed(faults);
}

TEST_F(PlantedTree, IncludeRuleCatchesAFolderMissingFromTheTable) {
  // The file has no include at all, so the fault can come only from its folder being unknown to
  // the table. A new folder is therefore noticed before it includes anything.
  Write("src/gadgets/Gadget.cpp", "int x;\n");
  const std::vector<std::string> faults = layering::IncludeFaults(Src());
  ASSERT_EQ(faults.size(), 1u) << Listed(faults);
  EXPECT_NE(faults[0].find("gadgets is not in the layering table"), std::string::npos) << faults[0];
}

TEST_F(PlantedTree, HeaderOwnerRuleCatchesPlatformAndLuaHeadersElsewhere) {
  Write("src/ui/Sdl.cpp", "#include \"SDL2/SDL.h\"\n#include <lua.h>\n#include <unistd.h>\n#include <vector>\n");
  // The same headers in the folders that own them: SDL and POSIX in platform, Lua in script, again
  // in both quoting styles.
  Write("src/platform/Sdl.cpp", "#include <SDL2/SDL.h>\n#include <unistd.h>\n");
  Write("src/script/Lua.cpp", "#include <lua.h>\n#include \"lauxlib.h\"\n");
  const std::vector<std::string> faults = layering::HeaderOwnerFaults(Src());
  EXPECT_EQ(Places(faults), (std::set<std::string>{"ui/Sdl.cpp:1", "ui/Sdl.cpp:2", "ui/Sdl.cpp:3"}))
      << Listed(faults);
}

TEST_F(PlantedTree, MacroIncludesAreResolvedAndChecked) {
  Write("src/ui/Window.h", "#pragma once\n");
  // A macro defined in the file stands for its header: the upward include
  // behind it is caught by the include rule, a platform header behind one by
  // the owner rule; a macro the file does not define cannot be checked.
  Write("src/state/Hidden.cpp", "#define WINDOW_H \"ui/Window.h\"\n#include WINDOW_H\n");
  // The blanks between the hash and the word include are legal C++, so the rule has to accept them
  // too.
  Write("src/state/Sdl.cpp", "#define SDL_HEADER <SDL2/SDL.h>\n#  include SDL_HEADER\n");
  Write("src/state/Unknown.cpp", "#include SOMEWHERE_H\n");
  // Clean: a defined macro naming an allowed header, a commented-out macro
  // include, and the platform's library macros.
  Write("src/state/Own.h", "#pragma once\n");
  Write("src/state/Fine.cpp", "#define OWN \"state/Own.h\"\n#include OWN\n// #include ELSEWHERE_H\n");
  // FT_FREETYPE_H is not defined in the file itself, which elsewhere would be a fault like the one
  // in Unknown.cpp. The exemption for src/platform lets it through.
  Write("src/platform/Font.cpp", "#include <ft2build.h>\n#include FT_FREETYPE_H\n");
  EXPECT_EQ(Places(layering::IncludeFaults(Src())), (std::set<std::string>{"state/Hidden.cpp:2"}));
  EXPECT_EQ(Places(layering::HeaderOwnerFaults(Src())), (std::set<std::string>{"state/Sdl.cpp:2"}));
  const std::vector<std::string> faults = layering::MacroIncludeFaults(Src());
  EXPECT_EQ(Places(faults), (std::set<std::string>{"state/Unknown.cpp:1"})) << Listed(faults);
}

TEST_F(PlantedTree, ForeignHeaderRuleAllowsStandardProjectAndListedHeadersOnly) {
  Write("src/state/Own.h", "#pragma once\n");
  // Faults: a library's header, angled or quoted, in a folder it is not
  // listed for, and one that is listed for no folder at all.
  Write("src/ui/Zip.cpp", "#include <vector>\n#include <zlib.h>\n#include \"zlib.h\"\n#include <fmt/format.h>\n");
  // Clean: standard headers of C and C++, the project's own (angled too),
  // a listed header in its folder, and anything in src/platform.
  Write("src/state/Zip.cpp",
        "#include <cstdint>\n#include <stdio.h>\n#include <string_view>\n#include <state/Own.h>\n#include <zlib.h>\n");
  Write("src/platform/Zip.cpp", "#include <zlib.h>\n#include <fmt/format.h>\n");
  // The allow-list maps a header to the folders that may include it. Being listed for state does
  // not help ui, so both zlib includes there are faults, while fmt has no entry at all.
  const std::map<std::string, std::set<std::string>> allowed = {{"zlib.h", {"state"}}, {"png.h", {"resource"}}};
  std::set<std::string> used;
  const std::vector<std::string> faults = layering::ForeignHeaderFaults(Src(), allowed, &used);
  EXPECT_EQ(Places(faults), (std::set<std::string>{"ui/Zip.cpp:2", "ui/Zip.cpp:3", "ui/Zip.cpp:4"})) << Listed(faults);
  // Only entries that let an include through are recorded. Nothing here includes png.h, so it
  // stays out of the set, and a caller can tell which entries are still needed.
  EXPECT_EQ(used, std::set<std::string>{"zlib.h"});
  for (const char* header : {"vector", "cstdint", "stdio.h", "string_view", "csetjmp"})
    EXPECT_TRUE(layering::IsStandardHeader(header)) << header;
  // The last name shows that a header must match as a whole: "vector.h" is not standard although
  // "vector" is.
  for (const char* header : {"zlib.h", "SDL.h", "unistd.h", "fmt/format.h", "vector.h"})
    EXPECT_FALSE(layering::IsStandardHeader(header)) << header;
}

TEST_F(PlantedTree, ForwardDeclarationRuleCrossesTheLayerTable) {
  Write("src/mode/GameMode.h", "#pragma once\nclass CGameMode : public CMode {\n public:\n  void Run();\n};\n");
  Write("src/world/Actor.h", "#pragma once\nstruct CGameActor {\n  int id;\n};\n");
  // Declares the primary template and defines only a specialization. That definition has to count
  // for state; otherwise the sole definition of Record would be the one in ui, and the
  // declarations in state would be reported as upward.
  Write("src/state/Record.h", "#pragma once\ntemplate <class T>\nstruct Record;\ntemplate <>\nstruct Record<int> {};\n");
  Write("src/ui/Record.h", "#pragma once\nstruct Record {};\n");
  // Faults: upward declarations, alone on a line, in a namespace, after a
  // statement, of a template.
  Write("src/ui/Bar.h",
        "#pragma once\n#include <vector>\nclass CGameMode;\nnamespace ui { struct CGameActor; }\n");
  Write("src/state/Upward.h", "#pragma once\nint x; class CGameMode;\ntemplate <class T> class CGameActor;\n");
  // Clean: a class of a layer below or of the file's own, a library's type,
  // friends and enums that only look alike, comments, and a pending one.
  Write("src/mode/Down.h",
        "#pragma once\nstruct CGameActor;\nclass CGameMode;\nstruct SDL_Window;\nclass Record;\n");
  Write("src/ui/Friend.h",
        "#pragma once\nclass W {\n  friend class CGameMode;\n};\nenum class CGameActor;\n// class CGameMode;\n"
        "/* struct CGameActor; */\n");
  // Record is defined in ui, which state may not use, but also in state. A class is a fault only
  // when all its definitions lie out of reach, so this one is clean.
  Write("src/state/Uses.h", "#pragma once\nstruct Record;\n");
  Write("src/ui/Pending.h", "#pragma once\nclass CGameMode;\n");
  std::set<std::pair<std::string, std::string>> seen;
  const std::vector<std::string> faults =
      layering::ForwardDeclarationFaults(Src(), {{"ui/Pending.h", "CGameMode"}, {"ui/Gone.h", "CGameMode"}}, &seen);
  EXPECT_EQ(Places(faults), (std::set<std::string>{"ui/Bar.h:3", "ui/Bar.h:4", "state/Upward.h:2", "state/Upward.h:3"}))
      << Listed(faults);
  // Comparing seen with the pending list is how a caller finds exceptions that have outlived their
  // declaration.
  EXPECT_EQ(seen, (std::set<std::pair<std::string, std::string>>{{"ui/Pending.h", "CGameMode"}}));
}

TEST(LayeringRules, DirectFileAndEnvironmentAccessIsRecognised) {
  // Each line here must be recognised by itself, with or without std:: or a leading ::, whether it
  // includes a header, declares a stream, calls a function or names environ.
  for (const char* line : {"#include <fstream>", "#include <filesystem>", "  std::ifstream in(path, std::ios::binary);",
                           "std::ofstream out(name);", "  std::fstream file;", "namespace fs = std::filesystem;",
                           "  if (std::filesystem::is_regular_file(name, error)) return;",
                           "  FILE* f = fopen(name, \"rb\");", "if (std::FILE* f = std::fopen(p.c_str(), \"ab\")) {",
                           "  freopen(\"log\", \"w\", stderr);", "  const char* v = std::getenv(\"HOME\");",
                           "  if (secure_getenv(\"X\")) {", "  setenv(\"A\", \"1\", 1);", "  ::unsetenv(\"A\");",
                           "  putenv(buffer);", "  std::rename(a.c_str(), b.c_str());", "  ::rename(from, to);", "  std::remove(path.c_str());",
                           "  FILE* p = popen(\"ls\", \"r\");", "  std::system(\"ls\");", "extern char** environ;",
                           "  std::basic_filebuf<char> buffer;"})
    EXPECT_TRUE(layering::UsesFilesOrEnvironmentDirectly(line)) << line;
  // Lookalikes that must pass: the std::remove algorithm with its iterators and value, as opposed
  // to removal of a path; member functions, objects and initialisers named remove, rename or
  // system; the platform's own wrappers; and fprintf, which opens nothing.
  for (const char* line : {"  items.erase(std::remove(items.begin(), items.end(), x), items.end());",
                           "  effects.remove(effect);", "  owner->remove(nullptr);",
                           "  platform::RenameFile(from, to);", "  platform::EnvironmentVariable(\"TIRNAVEL_RENDER\");",
                           "#include \"platform/FileSystem.h\"", "  RenderSystem& system = objects.system;",
                           "  system.Init();", "  renderSystem_->Reset();", "  std::fprintf(stderr, \"x\\n\");",
                           "  bool IsRegularFile(std::string_view name);",
                           "      : slots(p), rename(p), secondPassword(p) {}", "  rename.Register(router);"})
    EXPECT_FALSE(layering::UsesFilesOrEnvironmentDirectly(line)) << line;
}

TEST_F(PlantedTree, DirectAccessRuleSkipsThePlatformCommentsAndLiterals) {
  const std::string code =
      "// std::getenv(\"HOME\") in a comment\n"
      "/* fopen(\n  \"x\") */\n"
      "void F() { Show(\"fopen(name) failed\"); Show(R\"(getenv(\")\"); }\n"
      "int kMany = 1'000'000; const char* v = getenv(\"X\");\n";
  Write("src/ui/Access.cpp", code);
  // The identical text in src/platform yields no fault, which shows that the folder, not the code,
  // makes the difference.
  Write("src/platform/Access.cpp", code);
  const std::vector<std::string> faults = layering::DirectAccessFaults(Src());
  EXPECT_EQ(Places(faults), (std::set<std::string>{"ui/Access.cpp:5"})) << Listed(faults);
}

TEST_F(PlantedTree, PacketIdRuleLetsOnlyRequestsAndListedIncomingPacketsWriteIds) {
  // These ids are allowed where they stand, and they also form the set that stored incoming
  // packets are checked against. 0x0970 is written here as an argument of an Entry, not through
  // U16, and must still be counted as a request's id.
  Write("src/requests/items/ItemRequests.cpp",
        "Packet RequestDropItem(uint16_t i, uint16_t n) { return PacketBuilder(0x0363).U16(i).U16(n).Fixed(); }\n"
        "const RequestEntry kItems[] = {Entry<&RequestBareAnswer<0x01B0>>(0x0970, \"Answer\")};\n");
  Write("src/network/Keys.cpp", "void Key(ByteWriter& out) { out.U16(0x0A76); }\n");
  Write("src/ui/Drop.cpp",
        "// out.U16(0x0363); in a comment\n"
        "void Log() { Say(\"U16(0x0363)\"); }\n"
        "void Drop(ByteWriter& out) { out.U16(0x0363); out.U16(0xFF); }\n"
        "Packet Chat() { return VariablePacket(0x00F3).Variable(); }\n");
  Write("src/replay/Images.cpp",
        "void Item(ByteWriter& out) { out.U16(0x009D); }\n"
        "void Answer(ByteWriter& out) { out.U16(0x0970); }\n"
        "void Unit(ByteWriter& out) { out.U16(0x011F); }\n");
  // Three listed ids with three outcomes: 0x009D is written in the file and passes, 0x0970 is also
  // written by a request and so cannot be excused, and 0x01C9 is no longer written. 0x011F is
  // written but not listed.
  const std::map<std::string, std::set<uint16_t>> stored = {{"replay/Images.cpp", {0x009D, 0x0970, 0x01C9}}};
  const std::vector<std::string> faults = layering::PacketIdWriteFaults(Src(), stored);
  // The window's write and request builder, the unlisted image; the listed id
  // a request writes, the listed id no longer written.
  EXPECT_EQ(Places(faults), (std::set<std::string>{"ui/Drop.cpp:3", "ui/Drop.cpp:4", "replay/Images.cpp:3",
                                                    "replay/Images.cpp"}))
      << Listed(faults);
  // Five faults share four places: the ones for 0x0970 and 0x01C9 both name the file without a
  // line, and the set above merges them. The count and the two texts below keep them apart.
  EXPECT_EQ(faults.size(), 5u) << Listed(faults);
  EXPECT_NE(Listed(faults).find("0x0970 is an id the requests write"), std::string::npos) << Listed(faults);
  EXPECT_NE(Listed(faults).find("0x01C9 is listed as a stored incoming packet but not written"), std::string::npos)
      << Listed(faults);
}

TEST(LayeringRules, VariableNamesComeOutOfDemangledSymbols) {
  // The name follows the last "::", with an ABI tag such as "[abi:cxx11]" removed, and a symbol
  // without "::" is its own name. Parameter lists, the anonymous namespace and lambda markers hold
  // colons, blanks and brackets that must not confuse the search.
  const std::map<std::string, std::string> cases = {
      {"CGameMode::RunSlashCommand(int, std::__cxx11::basic_string<char> const*)::kSp", "kSp"},
      {"CSkinMgr::kBasicSkin[abi:cxx11]", "kBasicSkin"},
      {"(anonymous namespace)::kBlank", "kBlank"},
      {"Foo::Bar()::{lambda(int)#1}::operator()(int) const::count", "count"},
      {"g_counter", "g_counter"}};
  for (const auto& [symbol, name] : cases) EXPECT_EQ(layering::VariableName(symbol), name) << symbol;
}

// A library's made-up symbol list over a made-up source: the writable
// variables that are not const where they are declared are found, and what the
// compiler makes is left out.
TEST(LayeringRules, MutableGlobalRuleReadsTheSymbolsAndTheirDeclarations) {
  const std::string source =
      "#include \"ui/Globals.h\"\n"                                                          // 1
      "\n"                                                                                   // 2
      "namespace {\n"                                                                        // 3
      "int g_counter = 0;\n"                                                                 // 4
      "const std::string kName = \"x\";\n"                                                   // 5
      "const char* kLooks[3] = {\"a\", \"b\", \"c\"};\n"                                     // 6
      "const char* const kFixed[3] = {\"a\", \"b\", \"c\"};\n"                               // 7
      "thread_local int t_depth;\n"                                                          // 8
      "static const std::vector<std::pair<int, int>>\n"                                      // 9
      "    kTable = {{1, 2}};\n"                                                             // 10
      "}  // namespace\n"                                                                    // 11
      "int Next() {\n"                                                                       // 12
      "  static int calls = 0;\n"                                                            // 13
      "  static const std::regex kPattern(\"x\");\n"                                         // 14
      "  return ++calls;\n"                                                                  // 15
      "}\n"                                                                                  // 16
      "std::function<void(int)> Hooks::onExit = nullptr;\n"                                  // 17
      "Registry& Shared() { static Registry& shared = *new Registry; return shared; }\n"     // 18
      "int Kept() { static int kept = 0; return kept++; }\n"                                 // 19
      "const Options& Defaults() { static const Options& defaults = Make(); return defaults; }\n"  // 20
      "int Both() {\n"                                                                       // 21
      "  static const std::string kA = \"a\", kB = \"b\";\n"                                 // 22
      "  static int count = 0, total = 0;\n"                                                 // 23
      "  return ++count + ++total;\n"                                                        // 24
      "}\n";                                                                                 // 25
  const std::string file = "/fake/src/ui/Globals.cpp";
  // A build with line tables only names no declaration line for a variable
  // of internal linkage: the source of its archive member is searched instead.
  for (const bool withLines : {true, false}) {
    SCOPED_TRACE(withLines ? "with declaration lines" : "without declaration lines");
    auto row = [&](const std::string& name, const char* type, const std::string& section, int line) {
      std::string text = name + "|0000000000000000|   b  |            " + type + "|0000000000000008|     |" + section;
      if (line && withLines) text += "\t" + file + ":" + std::to_string(line);
      return text + "\n";
    };
    // The member name in the heading's brackets becomes the object of the symbols after it, which
    // is what leads to their source when a row has no line.
    const std::string nm =
        "\n\nSymbols from libtv_ui.a[Globals.cpp.o]:\n\n"
        "Name                  Value           Class        Type         Size             Line  Section\n\n" +
        row("(anonymous namespace)::g_counter", "OBJECT", ".bss", 4) +
        row("(anonymous namespace)::kName[abi:cxx11]", "OBJECT", ".bss", 5) +
        row("(anonymous namespace)::kLooks", "OBJECT", ".data.rel.local", 6) +
        row("(anonymous namespace)::kFixed", "OBJECT", ".data.rel.ro.local", 7) +
        row("(anonymous namespace)::t_depth", "   TLS", ".tbss", 8) +
        row("(anonymous namespace)::kTable", "OBJECT", ".bss", 10) +
        row("Next()::calls", "OBJECT", ".bss", 13) + row("Next()::kPattern", "OBJECT", ".bss", 14) +
        row("guard variable for Next()::kPattern", "OBJECT", ".bss", 14) +
        row("Hooks::onExit", "OBJECT", ".bss", 17) + row("Shared()::shared", "OBJECT", ".bss", 18) +
        row("Kept()::kept", "OBJECT", ".bss", 19) + row("Defaults()::defaults", "OBJECT", ".bss", 20) +
        row("Both()::kB[abi:cxx11]", "OBJECT", ".bss", 22) + row("Both()::total", "OBJECT", ".bss", 23) +
        row("std::__detail::_AnyMatcher<std::__cxx11::regex_traits<char>, false, false, false>::operator()(char) "
            "const::__nul",
            "OBJECT", ".bss._ZZNKSt8__detail11_AnyMatcher", 0) +
        row("typeinfo for Hooks", "OBJECT", ".data.rel.ro", 0) +
        row("DW.ref.__gxx_personality_v0", "OBJECT", ".data.rel.local.DW.ref.__gxx_personality_v0", 0) +
        row("__gcov0.Next", "OBJECT", ".bss", 0) + row("g_lost", "OBJECT", ".bss", 0) +
        "Next()|0000000000000000|   T  |              FUNC|0000000000000010|     |.text\t/fake/src/ui/Globals.cpp:12\n";
    const std::vector<layering::DataSymbol> symbols = layering::ParseSymbols(nm, "ui");
    // Twenty data rows are listed; the function row at the end is dropped for its type. Guards,
    // type records and the like still count here, because they are filtered out later, when
    // writable data is judged.
    ASSERT_EQ(symbols.size(), 20u);
    // The first entry excuses a variable that exists. The second matches no symbol and must come
    // back as a fault itself, so that the list cannot outlive its variables.
    const std::map<std::string, std::string> allowed = {{"Kept()::kept", "a counter kept for the test"},
                                                        {"Gone()::x", "a variable that no longer exists"}};
    const std::vector<std::string> faults = layering::MutableGlobalFaults(
        symbols, allowed,
        [&](const std::string& name) -> std::optional<std::string> {
          if (name == file) return source;
          return std::nullopt;
        },
        [&](const std::string& object) {
          // Leads from the archive member to the source to search. g_lost takes this way in both
          // runs, and since the text never declares it, it cannot be shown to be const and stays a
          // fault.
          return object == "Globals.cpp.o" ? std::vector<std::string>{file} : std::vector<std::string>{};
        });
    std::set<std::string> named;
    for (const char* name : {"g_counter", "kLooks", "t_depth", "Next()::calls", "Hooks::onExit", "Shared()::shared",
                             "Both()::total", "g_lost", "Gone()::x"})
      for (const std::string& fault : faults)
        if (fault.find(name) != std::string::npos) named.insert(name);
    // Every expected name must turn up in some fault. kLooks is among them because its const
    // covers the characters, not the pointers in the array, and shared because it refers to an
    // object that can change; defaults refers to a const one and is left out.
    EXPECT_EQ(named.size(), 9u) << Listed(faults);
    // The total rules out extra reports, such as the allowed kept, the const kB in a list of two
    // declarators, or kFixed in relocated read-only data. Both runs must agree, with declaration
    // lines or without.
    EXPECT_EQ(faults.size(), 9u) << Listed(faults);
  }
}
