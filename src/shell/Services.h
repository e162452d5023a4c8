#pragma once
// What the shell asks of the rest of the client: the archive and file layer,
// the client state, the window system, the managers of every subsystem, sound,
// network and the others. Start-up, the main window, the modes and the
// client-info loader call them only through ShellServices, so that
//  - each call can be wired to its subsystem in one place (the program's
//    composition root; a call whose subsystem is not there yet is a stand-in
//    that succeeds and does nothing), and
//  - tests can record the calls and make any of them fail.
// The render system has its own seam (RenderSeam.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every manager that the start-up chain creates and the teardown destroys.
enum class Manager {
  ConfigMgr,
  ReassemblyPacketMgr,
  EZ2STREffectMgr,
  EffectMgr,
  EffectMemoryMgr,
  EntryQueueMgr,
  TimeScheduler,
  UIResourceMgr,
  TownInfoMgr,
  CooltimerMgr,
  RenewQuestMgr,
  ClanInfoMgr,
  ChampionMonsterMgr,
  SpriteDataInfoMgr,
  MapPropertyMgr,
  QydexSystemMgr,
  RoulletteMgr,
  CURLMgr,
  AccountLinkedUserDataMgr,
  CharacterLinkedUserDataMgr,
  TwitterDataMgr,
  NMessageMgr,
  AsyncWorkMgr,
  WhisperBlockMgr,
  PlayerNameDictionary,
  GuildMgr,
  EmblemDataMgr,
  TagMgr,
  ConnectSnsMgr,
  SignBoardMgr,
  AdventurerAgencyMgr,
  UIRequestJoinPartyMgr,
  ReputeMgr,
  ItemDBToIDMgr,
  ItemReformMgr,
  EnchantMgr,
  SaveLogMgr,
  MapSkyMgr,
  SelectPackageItemMgr,
  SkillActionMgr,
  Count
};

// The class name of a manager ("CEffectMgr").
const char* ManagerName(Manager manager);

// The loads and start calls of the manager chain that run after a manager exists.
enum class ManagerLoad {
  EZ2STREffectLoad,      // CEZ2STREffectMgr::Load ("ContentData\EffectData\EZ2STREffect.bson")
  TownInfoInit,          // CTownInfoMgr::Init ("System\Towninfo.lub")
  RenewQuestLoad,        // CRenewQuestMgr::Load
  ChampionMonsterInit,   // CChampionMonsterMgr::Init
  SpriteDataInfoInit,    // CSpriteDataInfoMgr::Init
  MapInfoTableLoad,      // CClientState::LoadMapInfoTable ("MapInfoTable.scp")
  AsyncWorkStart,        // NAsyncWorkMgr::Start
  SignBoardLoad,         // CSignBoardMgr::Load
  ReputeInit,            // CReputeMgr::Init
  ItemDBToIDLoad,        // CItemDBToIDMgr::Load ("LuaFiles514\Lua Files\ItemDBNameTbl.lub")
  ItemReformLoad,        // CItemReformMgr::Load
  EnchantLoad,           // CEnchantMgr::Load
  SaveLogPostLog,        // CSaveLogMgr::PostLog ("/log")
  MapSkyLoad,            // CMapSkyMgr::Load ("Lua Files\MapSkyData\MapSkyData")
  SelectPackageItemLoad, // CSelectPackageItemMgr::Load
};

// The display options of the client state that the main window reads.
struct WindowSettings {
  bool fullScreen = false;      // option "ISFULLSCREENMODE"
  int width = 1600;             // the chosen client size
  int height = 900;
  int savedWidth = 0;           // the window size stored with the saved position
  int savedHeight = 0;
  bool confineCursor = false;   // keep the mouse inside the window
};

// A window the running mode keeps through the window manager: its text
// balloon (UITransBalloonText) or its picture balloon (UIIMGBalloon).
class ModeWindow {
 public:
  virtual ~ModeWindow() = default;
  virtual int Width() = 0;
  virtual int Height() = 0;
  // UIWindow::Move: the window's answer.
  virtual int Move(int x, int y) = 0;
  // Text balloon: style byte, text broken into lines of at most maxLineBytes,
  // text colour, second colour and fill colour (all 0xAARRGGBB / 0xBBGGRR as
  // the window system takes them).
  virtual void SetBalloon(uint8_t style, const std::string& text, int maxLineBytes, uint32_t textColor,
                          uint32_t secondColor, uint32_t fillColor) {
    (void)style; (void)text; (void)maxLineBytes; (void)textColor; (void)secondColor; (void)fillColor;
  }
  // Picture balloon: the bitmap's name.
  virtual void SetBitmapName(const std::string& name) { (void)name; }
};

class ShellServices {
 public:
  virtual ~ShellServices() = default;

  // --- archive and file layer ---
  virtual void RunStartupArchiveUpdate() {}
  virtual bool AddPak(const std::string& name) { (void)name; return false; }
  // The whole file (archives and loose files under "data\"), or nullopt.
  virtual std::optional<std::string> ReadGameFile(const std::string& name) { (void)name; return std::nullopt; }
  // The same for a name the program itself gives (it may lead out of "data\"
  // with "..", as the user agreement's "..\licence.txt" does).
  virtual std::optional<std::string> ReadProgramFile(const std::string& name) { return ReadGameFile(name); }
  virtual bool GameFileExists(const std::string& name) { (void)name; return false; }
  virtual void SetReadFolderFirst(bool on) { (void)on; }

  // --- resources ---
  virtual bool ResourceExists(const std::string& name) { (void)name; return false; }
  virtual void LoadResNameTable(const std::string& name) { (void)name; }
  virtual void UnloadAllResources() {}
  virtual void LoadGuildFlagModel(const std::string& name, int kind, int slot) { (void)name; (void)kind; (void)slot; }

  // --- scripting and data tables ---
  // The fields of a '#'-separated table file.
  virtual std::vector<std::string> LoadTextTable(const std::string& name);
  virtual void AddWeather(const std::string& first, const std::string& second) { (void)first; (void)second; }

  // --- crash report ---
  virtual bool InstallCrashReport() { return true; }
  virtual void RemoveCrashReport() {}

  // --- client state ---
  virtual void SetInstantVar(int number, int64_t value) { (void)number; (void)value; }
  virtual void ResetRunState() {}
  virtual void InitClientState() {}
  virtual void SaveOptions() {}
  virtual void SendPendingRequest() {}
  virtual int GetOptionValue(const std::string& name, int defaultValue) { (void)name; return defaultValue; }
  virtual WindowSettings GetWindowSettings() { return {}; }

  // --- replay ---
  virtual void SetReplayState(int state) { (void)state; }

  // --- sound ---
  virtual bool CreateSoundMgr() { return true; }
  virtual void DestroySoundMgr() {}
  virtual void FadeInBgm() {}
  virtual void FadeOutBgm() {}

  // --- network ---
  virtual bool InitWinsock() { return true; }
  virtual void DisconnectConnection() {}
  virtual void ShutdownWinsock() {}

  // --- window system ---
  virtual void SetScreenSize(int width, int height) { (void)width; (void)height; }
  virtual void ReadWindowLayout() {}
  virtual void WriteWindowLayout() {}
  virtual void RemoveAllWindows() {}
  virtual void DeleteHeldObject() {}
  virtual void LoadSkins() {}
  // UIWindowMgr::OnKeyInput: true when a window took the key.
  virtual bool OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) { (void)key; (void)lParam; (void)firstPress; return false; }
  // The window manager's pass-on flag (the key may go on to text input).
  virtual bool KeyPassOn() { return true; }
  virtual void ResetChatInput() {}
  // The video window (id 304).
  virtual bool IsVideoWindowOpen() { return false; }
  virtual void SendVideoWindowKey(uint32_t key) { (void)key; }
  // Message 256 to the focused edit control: its answer, or -1 without one.
  virtual int SendFocusEditKey(uint32_t key, intptr_t lParam) { (void)key; (void)lParam; return -1; }
  // Whether the focused edit is the macro detector's answer field.
  virtual bool IsFocusOnMacroAnswer() { return false; }
  // The candidate window (id 51): the page's strings and {selection in page,
  // (selection + 8) / 9, page count, number of strings}.
  virtual void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) { (void)page; (void)record; }
  virtual void DeleteCandidateWindow() {}
  // The key-stroke window (id 85): made and invalidated, or deleted.
  virtual void ShowKeyStrokeWindow() {}
  virtual void DeleteKeyStrokeWindow() {}
  // Whether a native window belongs to a hosted web browser.
  virtual bool IsWebBrowserWindow(intptr_t window) { (void)window; return false; }
  // UIWindowMgr::SendMsg.
  virtual void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) { (void)message; (void)a; (void)b; }
  // The window manager's hold flag (sub-mode changes wait while it is set).
  virtual bool IsWindowMgrHolding() { return false; }
  // A text balloon created 8 x 8, or a picture balloon of a bitmap's size,
  // added to the window manager (which owns it); null when it cannot be made.
  virtual ModeWindow* MakeTextBalloon() { return nullptr; }
  virtual ModeWindow* MakePictureBalloon(int width, int height) { (void)width; (void)height; return nullptr; }
  virtual void BringToTop(ModeWindow* window) { (void)window; }
  // UIWindowMgr::PostDeleteWindow: removed after the current frame.
  virtual void PostDeleteWindow(ModeWindow* window) { (void)window; }
  // GetUIPath of a UI art name.
  virtual std::string GetUIPath(const std::string& name) { return name; }
  // The size of a bitmap resource (CResMgr::Get of a CBitmapRes); false when missing.
  virtual bool GetBitmapSize(const std::string& name, int* width, int* height) { (void)name; (void)width; (void)height; return false; }
  // UIWindowMgr::DrawBitmap of a bitmap resource at (x, y).
  virtual void DrawBitmap(int x, int y, const std::string& name) { (void)x; (void)y; (void)name; }
  // CClientState::ReplaceUnderscores: '_' becomes a blank, stepping by characters.
  virtual std::string ReplaceUnderscores(const std::string& text);

  // --- web services (saved on close and quit) ---
  virtual void SaveAccountLinkedUserData() {}
  virtual void SaveCharacterLinkedUserData() {}
  virtual void StopRecruiting() {}
  virtual void PostDisplayLog() {}

  // --- navigation ---
  virtual void ReadNaviSettings() {}
  virtual void WriteNaviSettings() {}

  // --- map information ---
  virtual void DeleteMapInfoMgr() {}

  // --- 3D math ---
  virtual void InitTrigTables() {}

  // --- managers of the start-up chain ---
  virtual bool CreateManager(Manager manager);
  virtual void DestroyManager(Manager manager);
  virtual bool RunManagerLoad(ManagerLoad load) { (void)load; return true; }
  // Web requests not yet completed (account-linked data, adventurer agency,
  // display log) and the completions of finished ones.
  virtual int PendingWebRequests() { return 0; }
  virtual void ProcessAsyncResponses(int maxResponses) { (void)maxResponses; }
  virtual void StopAsyncWork() {}

 protected:
  // Stand-in managers: whether each exists.
  bool standInCreated_[static_cast<int>(Manager::Count)] = {};
};

// The services in force (the stand-ins of ShellServices until the program or a test installs others).
ShellServices& Services();
// Installs services (null restores the default); returns the previous ones.
ShellServices* SetServices(ShellServices* services);
