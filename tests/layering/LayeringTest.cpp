// The layers of the source tree go one way. Every folder under src/ may include
// from the folders below it only, as the table here says; the table must equal
// the tv_* DEPS of each folder's CMakeLists.txt. Platform headers (SDL, GL, AL,
// POSIX, FreeType, fontconfig, libav, iconv, libunwind) belong to src/platform
// and the Lua headers to src/script; so do files and the environment, reached
// only through src/platform. No library but the platform's holds process-wide
// mutable variables (read from the built libraries' symbols).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "LayeringArchives.h"
#include "LayeringChecks.h"
#include "LayeringRules.h"

namespace fs = std::filesystem;
using layering::FolderOf;
using layering::ReadAll;
using layering::SourceFiles;

namespace {

const fs::path kProject = fs::path(TIRNAVEL_SOURCE_DIR);
const fs::path kSourceRoot = kProject / "src";

std::string Listed(const std::vector<std::string>& faults) {
  std::string all;
  for (const std::string& f : faults) all += f + "\n";
  return all;
}

}  // namespace

// The table and the build agree, and the table has no cycle.
TEST(Layering, TableEqualsTheBuildDependencies) {
  const std::vector<std::string> faults = layering::TableFaults(kProject);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Every include of a file under src/ (quoted, angled or relative) lands in
// the includer's folder or in one the table lets it use.
TEST(Layering, IncludesFollowTheTable) {
  const std::vector<std::string> faults = layering::IncludeFaults(kSourceRoot);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Platform headers stay in src/platform, the Lua headers in src/script.
TEST(Layering, PlatformAndLuaHeadersStayInTheirFolders) {
  const std::vector<std::string> faults = layering::HeaderOwnerFaults(kSourceRoot);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// An include made through a macro names its header in the same file, so that
// the rules above check it.
TEST(Layering, IncludesThroughMacrosAreChecked) {
  const std::vector<std::string> faults = layering::MacroIncludeFaults(kSourceRoot);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// A library's header outside src/platform is one its folder is allowed, and
// every entry of the allow-list is still used.
TEST(Layering, LibraryHeadersOutsideThePlatformAreAllowListed) {
  std::set<std::string> used;
  std::vector<std::string> faults =
      layering::ForeignHeaderFaults(kSourceRoot, layering::kAllowedForeignHeaders, &used);
  for (const auto& [prefix, folders] : layering::kAllowedForeignHeaders)
    if (!used.count(prefix)) faults.push_back("allow-listed " + prefix + " is included nowhere: take it off the list");
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// No file declares ahead a class of a folder it may not use (a class of a
// higher layer) but those pending, and a pending one that is gone leaves the list.
TEST(Layering, NoForwardDeclarationsOfClassesAbove) {
  std::set<std::pair<std::string, std::string>> seen;
  std::vector<std::string> faults =
      layering::ForwardDeclarationFaults(kSourceRoot, layering::kPendingForwardDeclarations, &seen);
  for (const auto& [file, name] : layering::kPendingForwardDeclarations)
    if (!seen.count({file, name})) faults.push_back(file + ": " + name + " is no longer declared ahead: take it off the pending list");
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Files and the environment are reached through src/platform (its path
// resolver, file functions and environment accessor) only.
TEST(Layering, FilesAndEnvironmentOnlyThroughThePlatform) {
  const std::vector<std::string> faults = layering::DirectAccessFaults(kSourceRoot);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// Every outgoing packet is written by a request function in src/requests;
// the only other literal packet ids are the stored incoming packets listed.
TEST(Layering, PacketIdsAreWrittenOnlyByTheRequests) {
  const std::vector<std::string> faults = layering::PacketIdWriteFaults(kSourceRoot, layering::kStoredIncomingPackets);
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

// The built libraries, all but the platform's, hold no writable variable of
// their own that is not const where it is declared, but those allow-listed.
TEST(Layering, NoMutableGlobalsOutsideThePlatformLibrary) {
  // Every folder of the table with sources has its archive read (the build
  // lists them), the platform's aside.
  std::vector<std::pair<std::string, std::string>> archives;
  std::set<std::string> listed;
  for (const auto& [folder, archive] : layering::kArchives) {
    listed.insert(folder);
    if (std::string(folder) != "platform") archives.emplace_back(folder, archive);
  }
  std::set<std::string> withSources;
  for (const fs::path& file : SourceFiles(kSourceRoot))
    if (file.extension() == ".cpp") withSources.insert(FolderOf(kSourceRoot, file));
  for (const auto& [folder, deps] : layering::kAllowed)
    EXPECT_EQ(listed.count(folder), withSources.count(folder)) << folder;
  std::vector<std::vector<layering::DataSymbol>> perArchive(archives.size());
  std::vector<std::thread> readers;
  for (size_t i = 0; i < archives.size(); ++i)
    readers.emplace_back([&, i] {
      perArchive[i] = layering::ReadSymbols(layering::kNm, archives[i].second, archives[i].first);
    });
  for (std::thread& t : readers) t.join();
  std::vector<layering::DataSymbol> symbols;
  bool lines = false;
  for (size_t i = 0; i < archives.size(); ++i) {
    EXPECT_FALSE(perArchive[i].empty()) << "no data symbols read from " << archives[i].second;
    for (layering::DataSymbol& symbol : perArchive[i]) {
      lines = lines || !symbol.file.empty();
      symbols.push_back(std::move(symbol));
    }
  }
  if (!lines) GTEST_SKIP() << "the libraries carry no debug information: const variables cannot be told apart";
  // The sources of an archive member (".../Foo.cpp.o"): the sources of that name.
  std::map<std::string, std::vector<std::string>> sourcesNamed;
  for (const fs::path& file : SourceFiles(kSourceRoot))
    if (file.extension() == ".cpp") sourcesNamed[file.filename().string() + ".o"].push_back(file.string());
  std::error_code error;
  for (auto it = fs::recursive_directory_iterator(fs::path(TIRNAVEL_BINARY_DIR) / "src", error);
       !error && it != fs::recursive_directory_iterator(); it.increment(error))
    if (it->path().extension() == ".cpp" && it->path().parent_path().filename() == "generated")
      sourcesNamed[it->path().filename().string() + ".o"].push_back(it->path().string());
  const std::vector<std::string> faults = layering::MutableGlobalFaults(
      symbols, layering::kAllowedGlobals,
      [](const std::string& file) {
        std::optional<std::string> text;
        std::error_code error;
        // An object a compiler cache made in another checkout of the same
        // sources names that checkout's path, whose file may differ from this
        // one's: read this checkout's file first (a generated source in its
        // build folder, or a source of its tree), the named path last.
        const size_t src = file.rfind("/src/");
        if (src != std::string::npos) {
          for (const fs::path& root : {fs::path(TIRNAVEL_BINARY_DIR), kProject}) {
            const fs::path here = root / file.substr(src + 1);
            if (fs::is_regular_file(here, error)) return text = ReadAll(here.string());
          }
        }
        if (fs::is_regular_file(file, error)) return text = ReadAll(file);
        return text;
      },
      [&](const std::string& object) {
        auto named = sourcesNamed.find(fs::path(object).filename().string());
        return named == sourcesNamed.end() ? std::vector<std::string>{} : named->second;
      });
  EXPECT_TRUE(faults.empty()) << Listed(faults);
}

namespace {

// The line without its string literals and its line comment (message texts and
// comments may name a getter).
std::string CodeOf(const std::string& line) {
  static const std::regex literal(R"("(?:[^"\\]|\\.)*")");
  std::string code = std::regex_replace(line, literal, "\"\"");
  const size_t comment = code.find("//");
  if (comment != std::string::npos) code.resize(comment);
  return code;
}

bool CallsProcessWideGetter(const std::string& line) {
  static const std::regex getter(R"(\b(?:Get|Create|Destroy|Peek|Free)?Instance\s*\()");
  // The render side's objects and the client state are handed down by their
  // owner; these getters are gone and stay gone.
  static const std::regex removed(
      R"((?:^|[^.>:\w])(?:GetRenderSystem|GetRenderer|SetRenderer|GetTextureCache|GetModelTextureStore|)"
      R"(GetDisplaySettings|InstallRenderLayer|)"
      R"(GetClientState|CreateClientState|DestroyClientState|SetFrameEndHook)\s*\()");
  // The render side's former slots: their owners hold them as members now.
  static const std::regex removedSlots(
      R"((?:^|[^.>:\w])(?:GetDirectDrawDeviceSettings|GetProgramSettingsKey|SetProgramSettingsKey|GetTextureSink|)"
      R"(GetModelTextureCache|SetModelTextureCache|GetRenderTextureSink|RunPendingTextureUploads|GetDcRenderBridge|)"
      R"(SetDcRenderBridge|GetDirectDrawDeviceList|SetModelVideoClipHook|SetDebugTraceSink|)"
      R"(SetRendererQueries|QueryPlayerInState3|QueryWorldBackgroundFlag|QueryWorldProperty19|QueryEffectsOption|)"
      R"(SetScreenshotSources|ScreenshotCounter|GetFontCache)\s*\()");
  // The fonts' platform backend belongs to the font cache, the device makers
  // to the render system (or to whoever makes a device).
  static const std::regex removedMakers(
      R"((?:^|[^.>:\w])(?:gfx[79]::)?(?:GetPlatformFontBackend|SetSystemFactory|gfx7::SetFactory)\s*\()");
  // A member of that name (the view's SetRenderer) is declared, not called.
  static const std::regex member(R"(\bvoid\s+SetRenderer\s*\()");
  // The run's edition settings (with their parsed file) are handed down by
  // the client that owns them: the global record, its document and its free
  // getters are gone (the text layer's GetLanguageType members are declared,
  // not free).
  static const std::regex edition(
      R"(\bg_clientInfo\b|(?:^|[^.>:\w])(?:GetLanguageType|GetServerType|XMLDocument)\s*\(\s*\))");
  static const std::regex editionMember(R"(\bint(?:32_t)?\s+GetLanguageType\s*\()");
  // The client state is handed its services by its owner, and hands its name
  // tables to its path builder; their process-wide slots are gone.
  static const std::regex stateSlots(
      R"(\bstate::(?:Set)?(?:Windows|Game|Schedules|Replay|Network|Managers|Startup)\s*\(|)"
      R"(\bCUIResourceMgr::(?:Set|Get)NameSource\s*\()");
  // The connection's hooks, the cipher keys, the seed constants and the bad
  // emblems belong to their objects, and the whisper count to the client state.
  static const std::regex removedLoose(
      R"((?:^|[^.>:\w])(?:(?:Set|Get)ConnectionHooks|(?:Set|Get)LoginCipherKeys|(?:Set|Get)SequenceSeedConstants|)"
      R"((?:Set|Get)EmblemRegistry)\s*\(|\bWhisperCounter\b)");
  // The shell's process-wide objects are owned by the client and handed down.
  static const std::regex removedShellObjects(
      R"(\b(?:g_fileMgr|g_startup|g_handOver|g_setupValues)\b|)"
      R"((?:^|[^.>:\w])(?:GetLanguage|GetLanguageObject|SetLanguage|ResetLanguageObjects|BindLanguageObjects)\s*\()");
  // Error boxes go through the route their holder is handed (the shell owns
  // the run's); the process-wide route and its free functions are gone.
  static const std::regex removedErrorBoxRoute(
      R"((?:^|[^.>:\w])(?:ShowErrorBox|ShowErrorBoxStr|ShowErrorNumber)\s*\(|\bScopedErrorBoxRoute\b)");
  // The script layer's tables belong to the client's records and managers, and
  // its ports are handed to the objects that use them.
  static const std::regex removedScriptTables(
      R"((?:^|[^.>:\w])(?:MannerFilter|MannerObject|SetPacketSender|GetTextLanguage|SetTextLanguage)\s*\(|)"
      R"(\bscript::(?:Connection|SetPacketSender)\s*\(|\bScopedTextLanguage\b)");
  // The item tables belong to the client state (item records name themselves
  // through the tables handed to them), and the item-information loader fills
  // the manager it runs for: the process-wide tables and their getters are gone.
  static const std::regex removedItemTables(
      R"((?:^|[^.>:\w])(?:LoadItemTables|GetItemDesc|GetCardNameEntry|IsCardId|IsBookItem|GetMetalProcessLines|)"
      R"(GetItemMoveInfo|FindItemIdsByName|GetItemTable|ReadItemMoveInfo|ItemObject)\s*\(|)"
      R"(\bg_(?:items|cards|books|metal|moves|loadTarget)\b)");
  const std::string code = CodeOf(line);
  if (std::regex_search(code, removedItemTables)) return true;
  // The message table is one object of the client state, handed to its
  // readers; its free functions and setters are gone (the table's and the
  // actors' members of those names are declared, not called).
  static const std::regex removedMsgTable(
      R"((?:^|[^.>:\w])(?:GetMsgString|GetMsgStringRaw|LoadMsgStringTable|ResetMsgStringTable|UnscrambleTableText|)"
      R"(IsSpecialCharacterId|SetTableTextSubstitution|SetSpecialCharacterIds|MsgObject)\s*\(|)"
      R"(\bscript::(?:SetTableTextSubstitution|SetSpecialCharacterIds|ResetMsgStringTable)\b)");
  static const std::regex msgTableMember(
      R"(\b(?:bool|void)\s+(?:IsSpecialCharacterId|SetTableTextSubstitution|SetSpecialCharacterIds)\s*\()");
  if (std::regex_search(code, removedMsgTable) && !std::regex_search(code, msgTableMember)) return true;
  // The queries' services, the plain-name buffer, the modifier source, the
  // remembered device error, the world's light sink, the pump's main window,
  // the frame clock's counter switch and the schedule ids belong to their
  // owners (the client state, the language object, the device, the world
  // resource, the main window, the frame clock, the time scheduler).
  static const std::regex looseGlobals(
      R"(\bstate::(?:Set)?Queries\s*\(|\bg_(?:default)?[qQ]ueries\b|\bg_plainName\b|\bg_modifierSource\b|)"
      R"((?:^|[^.>:\w])(?:SetModifierSource|SetMainWindow|SinkMutex)\s*\(|\bg_rememberedError\b|\bg_mainWindow\b|)"
      R"(\bDeviceDX9::(?:Set)?RememberedError\s*\(|\bC3dWorldRes::SetLightSink\s*\(|)"
      R"(\bCConfigMgr::SetCounterAvailable\s*\(|\bstatic\s+inline\s+bool\s+counterAvailable_|)"
      R"(\bCSchedulerIDAlocator::(?:NextId|LastId)\s*\(|\bstatic\s+Guid\s+guids\b|\bstatic\s+bool\s+said\b)");
  if (std::regex_search(code, looseGlobals)) return true;
  return std::regex_search(code, removedErrorBoxRoute) || std::regex_search(code, removedScriptTables) ||
         std::regex_search(code, getter) || (std::regex_search(code, removed) && !std::regex_search(code, member)) ||
         (std::regex_search(code, edition) && !std::regex_search(code, editionMember)) ||
         std::regex_search(code, stateSlots) || std::regex_search(code, removedLoose) ||
         std::regex_search(code, removedShellObjects) || std::regex_search(code, removedSlots) ||
         std::regex_search(code, removedMakers);
}

}  // namespace

// No process-wide getter outside src/platform but those still listed, and a
// listed file that no longer has one leaves the list.
TEST(Layering, NoProcessWideGettersOutsideThePendingList) {
  // The files are read by several threads (the patterns are many); each keeps
  // its own findings, gathered in file order afterwards.
  std::vector<fs::path> files;
  for (const fs::path& file : SourceFiles(kSourceRoot))
    if (FolderOf(kSourceRoot, file) != "platform") files.push_back(file);
  struct Findings {
    std::vector<std::string> faults;
    std::set<std::string> holders;
  };
  std::vector<Findings> perFile(files.size());
  std::atomic<size_t> next{0};
  auto scan = [&] {
    for (size_t i = next++; i < files.size(); i = next++) {
      const std::string name = fs::relative(files[i], kSourceRoot).string();
      std::istringstream lines(ReadAll(files[i]));
      int number = 0;
      for (std::string line; std::getline(lines, line);) {
        ++number;
        if (!CallsProcessWideGetter(line)) continue;
        perFile[i].holders.insert(name);
        if (!layering::kPendingInstanceFiles.count(name))
          perFile[i].faults.push_back(name + ":" + std::to_string(number) +
                                      ": a process-wide getter; hand the object down");
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned t = 1; t < std::max(2u, std::thread::hardware_concurrency()); ++t) threads.emplace_back(scan);
  scan();
  for (std::thread& t : threads) t.join();
  std::vector<std::string> faults;
  std::set<std::string> holders;
  for (Findings& found : perFile) {
    faults.insert(faults.end(), found.faults.begin(), found.faults.end());
    holders.insert(found.holders.begin(), found.holders.end());
  }
  for (const std::string& name : layering::kPendingInstanceFiles)
    if (!holders.count(name)) faults.push_back(name + " has no getter left: take it off the pending list");
  EXPECT_TRUE(faults.empty()) << [&] {
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    return all;
  }();
}

// The checks themselves: a made-up edge and made-up headers are caught.
TEST(Layering, RulesCatchWhatTheyShould) {
  EXPECT_FALSE(layering::kAllowed.at("platform").count("shell"));
  EXPECT_FALSE(layering::kAllowed.at("resource").count("3dlib"));
  EXPECT_FALSE(layering::kAllowed.at("state").count("ui"));
  EXPECT_FALSE(layering::kAllowed.at("shell").count("resource"));
  for (const auto& [folder, deps] : layering::kAllowed)
    EXPECT_FALSE(deps.count(layering::kRoot)) << folder << " may not use the root";
  for (const char* header : {"SDL2/SDL.h", "SDL.h", "GL/gl.h", "EGL/egl.h", "AL/al.h", "unistd.h", "sys/mman.h",
                             "ft2build.h", "fontconfig/fontconfig.h", "libavcodec/avcodec.h", "pthread.h",
                             "netinet/in.h", "iconv.h", "libunwind.h", "gtk/gtk.h", "gdk/gdkx.h", "glib.h",
                             "glib-object.h", "webkit2/webkit2.h", "libsoup/soup.h"})
    EXPECT_TRUE(layering::IsPlatformHeader(header)) << header;
  for (const char* header : {"vector", "cstdint", "zlib.h", "png.h", "turbojpeg.h", "fmt/format.h", "csignal"})
    EXPECT_FALSE(layering::IsPlatformHeader(header)) << header;
  for (const char* header : {"lua.h", "lauxlib.h", "lualib.h", "lua5.1/lua.hpp", "lua.hpp"})
    EXPECT_TRUE(layering::IsLuaHeader(header)) << header;
  for (const char* line : {"  SetConnectionHooks(hooks);", "CAES aes(16, 16, GetLoginCipherKeys());",
                           "EmblemRegistry& r = GetEmblemRegistry();", "++WhisperCounter;"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  connection.SetHooks(hooks);", "resources_.SetEmblems(&registry);",
                           "if (whisperCount_ < kWhisperCounterMax) ++whisperCount_;"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  CResMgr& mgr = CResMgr::GetInstance();", "static T* PeekInstance() {",
                           "if (!CUIResourceMgr::CreateInstance()) return;", "  return Instance ();",
                           "  if (g_clientInfo.languageType == 0) Draw();", "  row_ = GetLanguageType();",
                           "  f.serverType = GetServerType();", "  XMLDocument().Reset();",
                           "  state::Windows().RefreshWindows();", "state::SetManagers(&managers);",
                           "CUIResourceMgr::SetNameSource(names.get());",
                           "  g_fileMgr.AddPak(name);", "  GetLanguage()->OnKeyDown(key, lParam);",
                           "  if (!g_startup.replay) return;", "      ShowErrorBox(\"data corrupt\");",
                           "ShowErrorNumber(-17);", "  ScopedErrorBoxRoute route({hook, &queue});",
                           "  MannerFilter().FilterText(text);",
                           "  script::Connection().Send(packet, sizeof packet);", "  script::SetPacketSender(&sender);",
                           "  if (GetTextLanguage().IsMultiCharset()) return;", "  ScopedTextLanguage installed{&language};"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"CLuaInstance::CLuaInstance() { Reopen(); }", "Report(\"CTagMgr::CreateInstance()\");",
                           "// made by GetInstance()", "int instances = GetInstanceCount;",
                           "  int GetLanguageType() const override { return languageType; }",
                           "  switch (language.GetLanguageType()) {", "  int serverType = info.serverType;",
                           "  ports_.Windows().RefreshWindows();", "const std::list<UIWindow*>& Windows() const {",
                           "paths_->SetNameSource(names_.get());",
                           "CLuaInstance::CLuaInstance(CFileMgr* files) : files_(files) { Reopen(); }",
                           "  ErrorBoxes().Show(\"data corrupt\");", "env.ErrorBoxes().Show(\"No ServerType !!\");",
                           "  return ErrorBoxRoute::Or(errorBoxes_).ShowNumber(-17);",
                           "  state_.m_mannerFilter.FilterText(text);", "  CMannerFilter filter;",
                           "  network_.Connection().Send(packet.size(), packet.data());",
                           "  const bool multiCharset = cache_->Language().IsMultiCharset();"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  // The render side's former slots, and members of the owners that hold them now.
  for (const char* line : {"  GetTextureSink().CreateTexture(1, 1, 0, pixels);", "if (auto* b = GetDcRenderBridge()) {",
                           "  DirectDrawDeviceSettings& dd = GetDirectDrawDeviceSettings();"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  DcScope s(dc, &GetFontCache());", "previous_ = gfx9::SetSystemFactory(maker);",
                           "  gfx7::SetFactory(previous_);", "  return GetPlatformFontBackend().CreateFont(r);"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  rs.Makers().system9 = maker;", "  DcScope s(dc, objects.fonts);",
                           "  fakes.shell.mainWindow.SetFactory(nullptr);"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  manager->Textures().CreateTexture(1, 1, 0, pixels);", "  system.DirectDrawDevice();",
                           "  cache_.SetVideoOpener(opener);"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  // The item tables' former process-wide names, and the owner's object in their place.
  for (const char* line : {"  const ITEM_DESC& desc = GetItemDesc(id);", "  LoadItemTables(Files(), info);",
                           "if (IsCardId(cards[0])) return true;", "  ItemTable& table = GetItemTable();",
                           "  g_loadTarget = this;", "  g_items.clear();", "  ReadItemMoveInfo(bytes);"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  const ITEM_DESC& desc = tables.Desc(id);", "  m_itemTables.Load(Files(), info);",
                           "if (tables.IsCard(cards[0])) return true;", "  ItemTable& table = tables_.Items();",
                           "  if (CItemInfoMgr* target = TableTarget<CItemInfoMgr>(L)) {"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  // The message table's former free functions, and its readers now.
  for (const char* line : {"  const char* text = GetMsgString(581);", "  LoadMsgStringTable(Files());",
                           "  if (IsSpecialCharacterId(gid)) return;", "(a ? GetMsgStringRaw(0) : \"\")",
                           "  script::SetSpecialCharacterIds(&ids);", "  UnscrambleTableText(line);"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  const char* text = MsgText(581);", "  msgStrings_.Load(Files());",
                           "  if (Client() && Client()->IsSpecialCharacterId(gid)) return;",
                           "  bool IsSpecialCharacterId(unsigned int characterId) const;",
                           "  void SetSpecialCharacterIds(const unsigned int (*ids)[5]);", "  texts_.Unscramble(line);",
                           "bool MsgStringTable::IsSpecialCharacterId(unsigned int characterId) const {"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
  // Loose process-wide variables that went to their owners.
  for (const char* line : {"  state::QueryServices& q = state::Queries();", "previous_ = state::SetQueries(this);",
                           "  return g_plainName;", "  previousSource_ = SetModifierSource(HeldSource);",
                           "  DeviceDX9::SetRememberedError(kOk);", "  C3dWorldRes::SetLightSink(previousSink_);",
                           "  SetMainWindow(window_.get());", "  CConfigMgr::SetCounterAvailable(false);",
                           "  keepAliveId_ = CSchedulerIDAlocator::NextId();", "  static Guid guids[16];",
                           "    static bool said = false;"})
    EXPECT_TRUE(CallsProcessWideGetter(line)) << line;
  for (const char* line : {"  state::QueryServices& q = ports_.Queries();", "  renderer_->SetQueries(&queries_);",
                           "  void SetQueries(const RendererQueries* queries) { queries_ = queries; }",
                           "  l.SetModifierReader(Held());", "  if (code != RememberedError()) SetRememberedError(code);",
                           "  prototype.SetLightSink(RecordingSink());", "  mgr->SetCounterAvailable(false);",
                           "  keepAliveId_ = game_.scheduler->NextScheduleId();"})
    EXPECT_FALSE(CallsProcessWideGetter(line)) << line;
}
