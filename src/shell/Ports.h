#pragma once
// What the shell asks of the rest of the client, one small port per thing
// offered: the game's files, the resources, the data tables, the crash
// report, the client state, replay, sound, the network, the window system,
// the web services, navigation and the managers of the start-up chain. The
// program's composition root implements each over its subsystem and gathers
// them in one ShellEnvironment (Environment.h); start-up, the main window, the
// modes and the client-info loader use nothing else. The render system has its
// own port (RenderSeam.h).
//
// The composed client implements every one of them; the tests' fakes of
// them succeed and do nothing.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The base of every port.
class Port {
 public:
  virtual ~Port() = default;
};

// The archive and file layer.
class GameFiles : public Port {
 public:
  virtual void RunStartupArchiveUpdate() = 0;
  virtual bool AddPak(const std::string& name) = 0;
  // The whole file (archives and loose files under "data\"), or nullopt.
  virtual std::optional<std::string> ReadGameFile(const std::string& name) = 0;
  // The same for a name the program itself gives (it may lead out of "data\"
  // with "..", as the user agreement's "..\licence.txt" does).
  virtual std::optional<std::string> ReadProgramFile(const std::string& name) = 0;
  virtual bool GameFileExists(const std::string& name) = 0;
  virtual void SetReadFolderFirst(bool on) = 0;
};

// The resource manager.
class ResourceStore : public Port {
 public:
  virtual bool ResourceExists(const std::string& name) = 0;
  virtual void LoadResNameTable(const std::string& name) = 0;
  virtual void UnloadAllResources() = 0;
  virtual void LoadGuildFlagModel(const std::string& name, int kind, int slot) = 0;
};

// Data tables read at start-up.
class DataTables : public Port {
 public:
  // The fields of a '#'-separated table file.
  virtual std::vector<std::string> LoadTextTable(const std::string& name) = 0;
  virtual void AddWeather(const std::string& first, const std::string& second) = 0;
};

namespace platform {
class CrashNotes;
}

// The crash report.
class CrashReport : public Port {
 public:
  virtual bool InstallCrashReport() = 0;
  virtual void RemoveCrashReport() = 0;
  // What the report prints of the run (effect launches, the player's job and
  // place, the last marked source place); null when no report is kept.
  virtual platform::CrashNotes* Notes() = 0;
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

// The client state, as start-up and the main window see it.
class ClientStateAccess : public Port {
 public:
  virtual void SetInstantVar(int number, int64_t value) = 0;
  virtual void ResetRunState() = 0;
  virtual void InitClientState() = 0;
  // What the client state's start leaves until the first frame is shown;
  // the first mode calls it right after that frame, before its next input.
  virtual void InitAfterFirstFrame() = 0;
  virtual void SaveOptions() = 0;
  virtual void SendPendingRequest() = 0;
  virtual int GetOptionValue(const std::string& name, int defaultValue) = 0;
  virtual WindowSettings GetWindowSettings() = 0;
};

// The replay manager.
class ReplayControl : public Port {
 public:
  virtual void SetReplayState(int state) = 0;
};

// The sound manager.
class SoundControl : public Port {
 public:
  virtual bool CreateSoundMgr() = 0;
  virtual void DestroySoundMgr() = 0;
  virtual void FadeInBgm() = 0;
  virtual void FadeOutBgm() = 0;
};

// The network layer and the connection.
class NetworkControl : public Port {
 public:
  virtual bool InitWinsock() = 0;
  virtual void DisconnectConnection() = 0;
  virtual void ShutdownWinsock() = 0;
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
                          uint32_t secondColor, uint32_t fillColor) = 0;
  // Picture balloon: the bitmap's name.
  virtual void SetBitmapName(const std::string& name) = 0;
};

class CMouse;

// The window manager.
class WindowSystem : public Port {
 public:
  // A mode's frame: UIWindowMgr::ProcessInput with the frame's mouse (its
  // answer: 0 the mouse is over no window, 1 over one or the windows hold it,
  // 2 over a click-through window) and OnProcess in the input step; after the
  // world is drawn, the wallpaper and then every shown window.
  virtual int ProcessInput(const CMouse& mouse) = 0;
  virtual void OnProcess() = 0;
  virtual void RenderWallpaper() = 0;
  virtual void RenderWindows() = 0;
  // The game-grade notice that the login screens of most services show.
  virtual void DrawGameGradeNotice(const CMouse& mouse) = 0;
  // The footer text drawn after that notice (when its tape strip is low enough).
  virtual void DrawLoginFooterText() = 0;
  virtual void SetScreenSize(int width, int height) = 0;
  virtual void ReadWindowLayout() = 0;
  virtual void WriteWindowLayout() = 0;
  virtual void RemoveAllWindows() = 0;
  virtual void DeleteHeldObject() = 0;
  virtual void LoadSkins() = 0;
  // UIWindowMgr::OnKeyInput: true when a window took the key.
  virtual bool OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) = 0;
  // The window manager's pass-on flag (the key may go on to text input).
  virtual bool KeyPassOn() = 0;
  virtual void ResetChatInput() = 0;
  // The video window (id 304).
  virtual bool IsVideoWindowOpen() = 0;
  virtual void SendVideoWindowKey(uint32_t key) = 0;
  // Message 256 to the focused edit control: its answer, or -1 without one.
  virtual int SendFocusEditKey(uint32_t key, intptr_t lParam) = 0;
  // Whether the focused edit is the macro detector's answer field.
  virtual bool IsFocusOnMacroAnswer() = 0;
  // The candidate window (id 51): the page's strings and {selection in page,
  // (selection + 8) / 9, page count, number of strings}.
  virtual void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) = 0;
  virtual void DeleteCandidateWindow() = 0;
  // The key-stroke window (id 85): made and invalidated, or deleted.
  virtual void ShowKeyStrokeWindow() = 0;
  virtual void DeleteKeyStrokeWindow() = 0;
  // Whether a native window belongs to a hosted web browser.
  virtual bool IsWebBrowserWindow(intptr_t window) = 0;
  // Whether a hosted web browser's window of its own is shown.
  virtual bool AnyWebBrowserShown() = 0;
  // UIWindowMgr::SendMsg.
  virtual void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) = 0;
  // The window manager's hold flag (sub-mode changes wait while it is set).
  virtual bool IsWindowMgrHolding() = 0;
  // A text balloon created 8 x 8, or a picture balloon of a bitmap's size,
  // added to the window manager (which owns it); null when it cannot be made.
  virtual ModeWindow* MakeTextBalloon() = 0;
  virtual ModeWindow* MakePictureBalloon(int width, int height) = 0;
  virtual void BringToTop(ModeWindow* window) = 0;
  // UIWindowMgr::PostDeleteWindow: removed after the current frame.
  virtual void PostDeleteWindow(ModeWindow* window) = 0;
  // GetUIPath of a UI art name.
  virtual std::string GetUIPath(const std::string& name) = 0;
  // The size of a bitmap resource (CResMgr::Get of a CBitmapRes); false when missing.
  virtual bool GetBitmapSize(const std::string& name, int* width, int* height) = 0;
  // UIWindowMgr::DrawBitmap of a bitmap resource at (x, y).
  virtual void DrawBitmap(int x, int y, const std::string& name) = 0;
};

// The web services (saved on close and quit) and the asynchronous requests.
class WebServices : public Port {
 public:
  virtual void SaveAccountLinkedUserData() = 0;
  virtual void SaveCharacterLinkedUserData() = 0;
  virtual void StopRecruiting() = 0;
  virtual void PostDisplayLog() = 0;
  // Web requests not yet completed (account-linked data, adventurer agency,
  // display log) and the completions of finished ones.
  virtual int PendingWebRequests() = 0;
  virtual void ProcessAsyncResponses(int maxResponses) = 0;
  virtual void StopAsyncWork() = 0;
};

// The navigation settings.
class NavigationSettings : public Port {
 public:
  virtual void ReadNaviSettings() = 0;
  virtual void WriteNaviSettings() = 0;
};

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

class CTimeScheduler;

// The managers of the start-up chain, and the start-up tables that go with them.
class ManagerChain : public Port {
 public:
  // The time scheduler of the run while it exists (the modes run it each frame).
  virtual CTimeScheduler* Scheduler() = 0;
  // False when the manager exists already or cannot be made.
  virtual bool CreateManager(Manager manager) = 0;
  virtual void DestroyManager(Manager manager) = 0;
  virtual bool RunManagerLoad(ManagerLoad load) = 0;
  // The map-information manager, deleted at shutdown.
  virtual void DeleteMapInfoMgr() = 0;
  // The 3D math's sine and cosine tables.
  virtual void InitTrigTables() = 0;
};
