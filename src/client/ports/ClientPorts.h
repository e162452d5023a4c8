#pragma once
// The composition root's implementations of the shell's ports, the script
// layer's ports and the client state's services over the subsystems that
// exist. Where a subsystem is not built yet the implementation stands in and
// names it (StandIns()).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "network/Connection.h"
#include "script/ScriptHost.h"
#include "shell/Ports.h"
#include "shell/ScheduledJobs.h"
#include "shell/ShellManagers.h"
#include "state/StartupServices.h"
#include "ui/manager/SkinMgr.h"
#include "ui/media/UIVideoWnd.h"
#include "ui/media/WebBrowser.h"
#include "state/StateNotify.h"
#include "ui/core/WindowContext.h"

class CClientState;
class NavigationRequests;
class CChampionMonsterMgr;
struct ClientInfoSettings;
class ClientEffects;
class ClientWebServices;
class SlashCommandServices;
class CClanInfoMgr;
class CEmbedFont;
class ErrorBoxRoute;
class FontCache;
class CItemDBToIDMgr;
class CMapSkyMgr;
class CMainWindow;
class CModeRunner;
class CPlayerNameDictionary;
class MsgStringTable;
class CReassemblyPacketMgr;
class CFileMgr;
struct SetupValues;
class LanguageObjects;
class CResMgr;
class CSpriteDataInfoMgr;
class CMapPropertyMgr;
class CEffectMgr;
class CRenderer;
struct DisplaySettings;
struct RenderObjects;
class TextureCache;
class CSoundMgr;
class CTableMng;
class CTagMgr;
class CTownInfoMgr;
class CUIResourceMgr;
class UIWindowMgr;

// The archive and file layer.
class ArchiveGameFiles : public GameFiles {
 public:
  explicit ArchiveGameFiles(CFileMgr& files) : files_(files) {}
  void RunStartupArchiveUpdate() override;
  bool AddPak(const std::string& name) override;
  std::optional<std::string> ReadGameFile(const std::string& name) override;
  std::optional<std::string> ReadProgramFile(const std::string& name) override;
  bool GameFileExists(const std::string& name) override;
  void SetReadFolderFirst(bool on) override;

 private:
  CFileMgr& files_;
};

// The resource manager; the guild flag's model belongs to the world.
class ResourceManagerStore : public ResourceStore {
 public:
  explicit ResourceManagerStore(CResMgr& resources) : resources_(resources) {}
  std::vector<std::string> StandIns() const override { return {"world"}; }
  bool ResourceExists(const std::string& name) override;
  void LoadResNameTable(const std::string& name) override;
  void UnloadAllResources() override;
  void LoadGuildFlagModel(const std::string&, int, int) override {}

 private:
  CResMgr& resources_;
};

// The script layer's table reader; weather belongs to the world.
class ScriptDataTables : public DataTables {
 public:
  ScriptDataTables(CFileMgr& files, script::LanguageServices& language) : files_(files), language_(language) {}
  std::vector<std::string> StandIns() const override {
    return onWeather ? std::vector<std::string>{} : std::vector<std::string>{"world"};
  }
  std::vector<std::string> LoadTextTable(const std::string& name) override;
  void AddWeather(const std::string& map, const std::string& keyword) override {
    if (onWeather) onWeather(map, keyword);
  }
  // The map ambience's weather list.
  std::function<void(const std::string&, const std::string&)> onWeather;

 private:
  CFileMgr& files_;
  script::LanguageServices& language_;
};

// The client state.
class ClientStateControl : public ClientStateAccess {
 public:
  // The main window's settings come from the display options.
  explicit ClientStateControl(const DisplaySettings& display) : display_(display) {}
  // The client state of the run (null: none exists; nothing is read or changed).
  void SetState(CClientState* state) { state_ = state; }
  void SetInstantVar(int number, int64_t value) override;
  void ResetRunState() override;
  void InitClientState() override;
  void SaveOptions() override;
  void SendPendingRequest() override;
  int GetOptionValue(const std::string& name, int defaultValue) override;
  WindowSettings GetWindowSettings() override;

 private:
  const DisplaySettings& display_;
  CClientState* state_ = nullptr;
};

// The sound manager of the run, which it owns: wave names are the resource
// manager's wave resources.
class SoundManagerControl : public SoundControl {
 public:
  SoundManagerControl(CResMgr& resources, SetupValues& setup);
  ~SoundManagerControl() override;
  bool CreateSoundMgr() override;
  void DestroySoundMgr() override;
  void FadeInBgm() override;
  void FadeOutBgm() override;
  // The manager while it exists.
  CSoundMgr* Manager() const { return sound_.get(); }

 private:
  SetupValues& setup_;
  CResMgr& resources_;
  std::unique_ptr<CSoundMgr> sound_;
};

// The network layer and the connection of the run, which it owns.
class ConnectionControl : public NetworkControl {
 public:
  bool InitWinsock() override;
  void DisconnectConnection() override;
  void ShutdownWinsock() override;
  CTovConnection& Connection() { return connection_; }

 private:
  CTovConnection connection_;
};

// The connection's send.
class ConnectionPacketSender : public script::PacketSender {
 public:
  explicit ConnectionPacketSender(ConnectionControl& network) : network_(network) {}
  void Send(const uint8_t* data, size_t length) override;

 private:
  ConnectionControl& network_;
};

// The managers of the start-up chain: those whose subsystems exist are made,
// the others stand in (each exists once) and are named by their subsystem.
class ClientManagerChain : public ManagerChain {
 public:
  // The window system's managers are made in its context; the packet-id keys
  // are handed to the connection; the character path builder checks its paths
  // in the resource manager and is handed to the client state.
  ClientManagerChain(ui::WindowContext& windows, ConnectionControl& network, CResMgr& resources,
                     CClientState& state);
  ~ClientManagerChain() override;
  std::vector<std::string> StandIns() const override;
  CTimeScheduler* Scheduler() override { return shell_.Scheduler(); }
  bool CreateManager(Manager manager) override;
  void DestroyManager(Manager manager) override;
  bool RunManagerLoad(ManagerLoad load) override;
  void DeleteMapInfoMgr() override {}
  void InitTrigTables() override;
  // Fills the map-property table from "MapInfoTable.scp".
  void LoadMapInfoTable();

  // Whether a manager of the chain has a subsystem here (false: a stand-in).
  static bool IsBuilt(Manager manager);
  // A manager that stands in: made once, like the one object it stands for.
  bool MakeStandIn(Manager manager);
  // The subsystem a manager belongs to ("effects", "web services" ...).
  static const char* SubsystemOf(Manager manager);
  // The managers while they exist.
  CTagMgr* TagMgr() const { return tagMgr_.get(); }
  CTableMng* EntryQueues() const { return entryQueues_.get(); }
  CTownInfoMgr* TownInfo() const { return townInfo_.get(); }
  CChampionMonsterMgr* ChampionMonsters() const { return championMonsters_.get(); }
  // The actors' built-in sprite motion tables; told to the world's actors as
  // the table is made and goes.
  CSpriteDataInfoMgr* MotionTables() const { return motionTables_.get(); }
  std::function<void(const CSpriteDataInfoMgr*)> onMotionTables;
  // The map-property table that "MapInfoTable.scp" fills (null: none yet).
  std::function<CMapPropertyMgr*()> mapProperties;
  CClanInfoMgr* ClanInfo() const { return clanInfo_.get(); }
  CItemDBToIDMgr* ItemDbToId() const { return itemDbToId_.get(); }
  CPlayerNameDictionary* NameDictionary() const { return names_.get(); }
  CReassemblyPacketMgr* PacketKeys() const { return packetKeys_.get(); }
  CUIResourceMgr* PathBuilder() const { return paths_.get(); }
  // The map-sky manager; the map entry makes it on first use when the
  // start-up chain has not (its script then stays unread: every map is black).
  CMapSkyMgr* MapSky();
  // The effect manager and the particle pools are made there (null: they stand in).
  void SetEffects(ClientEffects* effects) { effects_ = effects; }
  // The work manager and the web-service managers are made there (null: they stand in).
  void SetWebServices(ClientWebServices* web) { web_ = web; }

 private:
  ui::WindowContext& windows_;
  ConnectionControl& network_;
  CResMgr& resources_;
  CClientState& state_;
  ClientEffects* effects_ = nullptr;
  ClientWebServices* web_ = nullptr;
  ShellManagers shell_;
  std::unique_ptr<CReassemblyPacketMgr> packetKeys_;
  std::unique_ptr<CTableMng> entryQueues_;
  std::unique_ptr<CUIResourceMgr> paths_;
  std::unique_ptr<CTownInfoMgr> townInfo_;
  std::unique_ptr<CClanInfoMgr> clanInfo_;
  std::unique_ptr<CChampionMonsterMgr> championMonsters_;
  std::unique_ptr<CSpriteDataInfoMgr> motionTables_;
  std::unique_ptr<CItemDBToIDMgr> itemDbToId_;
  std::unique_ptr<CMapSkyMgr> mapSky_;
  // The player-name dictionary's requests go out on the run's connection.
  ConnectionPacketSender nameSender_{network_};
  std::unique_ptr<CPlayerNameDictionary> names_;
  std::unique_ptr<CTagMgr> tagMgr_;
  bool standIn_[static_cast<int>(Manager::Count)] = {};
};

// --- the script layer's ports ---

// The shell's language settings.
class ShellLanguageServices : public script::LanguageServices {
 public:
  ShellLanguageServices(const ClientInfoSettings& info, LanguageObjects& languages)
      : info_(info), languages_(languages) {}
  int ServiceType() override;
  bool HasLanguageObject() override;
  std::string LocalizedPath(std::string_view name) override;
  bool CharsetMarkOn() override;
  std::string CharsetTag(int selector) override;
  bool UsesUaeFolder() override;

 private:
  const ClientInfoSettings& info_;
  LanguageObjects& languages_;
};

// The receivers of the scripts' calls: the running mode, the effect manager,
// the client state's chat-tab lists and skill lists, the entry-queue table, and
// the resource manager for the "UI\" fallback. The windows that take script
// data (the map window's tables, the ingredient and banner windows) are not
// built yet: their calls do nothing.
class ScriptGameServices : public script::GameServices {
 public:
  explicit ScriptGameServices(CResMgr& resources) : resources_(resources) {}
  // The entry-queue table is found through the manager chain once it exists.
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }
  // The client state that holds the chat-tab and skill lists (null: none).
  void SetState(CClientState* state) { state_ = state; }
  // The effect manager that the effect setters tune (null: none runs).
  void SetEffectManager(std::function<CEffectMgr*()> manager) { effectManager_ = std::move(manager); }
  // The chat commands whose switches the options script reads and sets.
  void SetCommands(SlashCommandServices* commands) { commands_ = commands; }
  void SendModeMessage(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void SetCmdOnOffValue(const std::string& name, int value) override;
  int GetCmdOnOffValue(const std::string& name) override;
  void SetEffectInfo(int setterKind, int type, int index, int property,
                     const std::vector<script::ScriptValue>& values) override;
  bool HasIndexedEffect(int type, int index) override;
  script::SubChatTabList* ChatTabList(int which) override;
  void AddSkill(int job, const script::SkillListEntry& entry) override;
  void AddNeedSkill(int skillId, int neededSkillId, int neededLevel) override;
  void AddEntryQueue(const ENTRY_QUEUE_INFO& record) override;
  bool ResourceExists(std::string_view name) override;
  CPlayerNameDictionary* NameDictionary() override;
  std::string MessageText(int number) override;
  // The skins GetUIPath consults, and the modes that tell whether the game mode runs.
  void SetSkins(CSkinMgr* skins, ui::ModeAccess* modes) {
    skins_ = skins;
    modes_ = modes;
  }
  std::string SelectedSkinFolder() override;
  // The world map's move-map service lists (set by its window family).
  std::function<void(const std::string&, const std::string&)> serviceMapAdded;
  std::function<void(const std::string&, int, int)> miniMapExceptionSet;
  void AddKafraServiceMap(const std::string& map, const std::string& service) override {
    if (serviceMapAdded) serviceMapAdded(map, service);
  }
  void SetExceptionMiniMapPos(const std::string& map, int x, int y) override {
    if (miniMapExceptionSet) miniMapExceptionSet(map, x, y);
  }
  // The attendance window's banner list while its banner script runs (set by its window family).
  std::function<void(const std::string&, const std::string&, int, int)> attendanceBannerAdded;
  void AddAttendanceBanner(const std::string& image, const std::string& link, int windowId, int parameter) override {
    if (attendanceBannerAdded) attendanceBannerAdded(image, link, windowId, parameter);
  }

 private:
  CResMgr& resources_;
  ClientManagerChain* managers_ = nullptr;
  CSkinMgr* skins_ = nullptr;
  ui::ModeAccess* modes_ = nullptr;
  std::function<CEffectMgr*()> effectManager_;
  SlashCommandServices* commands_ = nullptr;
  CClientState* state_ = nullptr;
};

// The connection, for the packets the client state sends itself.
class ConnectionStateNetwork : public state::StateNetwork {
 public:
  explicit ConnectionStateNetwork(ConnectionControl& network) : network_(network) {}
  bool Send(uint8_t* packet, size_t length) override;
  int PacketLength(uint16_t id) const override { return network_.Connection().GetPacketLength(id); }

 private:
  ConnectionControl& network_;
};

// --- the client state's services ---

// The managers the client state makes: the item information (its default) and
// the loader of the home service's embedded fonts, which it keeps.
class ClientContents;

class ClientStateManagers : public state::StateManagers {
 public:
  ClientStateManagers();
  ~ClientStateManagers() override;
  bool Create(state::StateManager manager) override;
  void Destroy(state::StateManager manager) override;
  bool Load(state::StateManager manager) override;
  void AddEmbedFont(std::string_view fileName) override;
  // The content tables and the achievement progress.
  ClientContents& Contents() { return *contents_; }
  CEmbedFont* EmbeddedFonts() const { return fonts_.get(); }
  // The route of the font loader's error boxes (none: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route);

 private:
  std::unique_ptr<CEmbedFont> fonts_;
  const ErrorBoxRoute* errorBoxes_ = nullptr;
  std::unique_ptr<ClientContents> contents_;
};

// The shell as the client state sees it: the main window (its position in
// the options file, the emblem cache's folder) and the sound manager.
class ShellFacts : public state::StartupServices {
 public:
  explicit ShellFacts(SoundManagerControl& sound) : sound_(sound) {}
  void SetWindow(CMainWindow* window) { window_ = window; }
  bool GetMainWindowPosition(int32_t& left, int32_t& top) override;
  std::string GetStartFolder() override;
  CSoundMgr* SoundManager() override { return sound_.Manager(); }
  void SetSkins(CSkinMgr* skins) { skins_ = skins; }
  void SetSkinNameText(std::string_view name) override {
    if (skins_) skins_->curSkinName = std::string(name);
  }
  std::string GetCurSkinName() override { return skins_ ? skins_->GetCurSkinName() : CSkinMgr::kBasicSkin; }
  // The window manager's last chat text, which the chat-line parser sets.
  void SetChatLine(UIWindowMgr* windows) { chatLine_ = windows; }
  void SetLastChatText(std::string_view text) override;
  // The world map's data, loaded from the start-up scripts (set by its window family).
  std::function<void(script::CLuaBridge&)> worldViewLoader;
  void LoadWorldViewData(script::CLuaBridge& bridge) override {
    if (worldViewLoader) worldViewLoader(bridge);
  }
  // The navigation scripts ran: the service reads its data from them (now,
  // or when it is connected later).
  void LoadNaviData(script::CLuaBridge& bridge) override;
  void SetNavigation(NavigationRequests* navigation);
  // The map information behind the map display names.
  void SetMapInfo(ClientContents* contents) { mapInfo_ = contents; }
  void SetMapName(std::string_view mapFile, std::string_view displayName, uint8_t flag) override;
  std::string GetMapDisplayName(std::string_view mapFile) override;

 private:
  ClientContents* mapInfo_ = nullptr;
  NavigationRequests* navigation_ = nullptr;
  script::CLuaBridge* navigationScripts_ = nullptr;
  UIWindowMgr* chatLine_ = nullptr;
  CSkinMgr* skins_ = nullptr;
  SoundManagerControl& sound_;
  CMainWindow* window_ = nullptr;
};

// --- the window system's ports ---

// The chat output through the shell's window-manager port.
class WindowManagerChat : public ui::ChatOutput {
 public:
  explicit WindowManagerChat(WindowSystem& windows) : windows_(windows) {}
  std::vector<std::string> StandIns() const override { return windows_.StandIns(); }
  void PrintChatLine(const char* text, uint32_t colour) override;

 private:
  WindowSystem& windows_;
};

// Window commands to the connection.
class ConnectionCommandSink : public ui::CommandSink {
 public:
  explicit ConnectionCommandSink(ConnectionControl& network) : network_(network) {}
  void Send(const uint8_t* data, size_t length) override;
  int PacketLength(uint16_t id) const override { return network_.Connection().GetPacketLength(id); }

 private:
  ConnectionControl& network_;
};

// Window sounds through the sound manager.
class SoundManagerPlayer : public ui::SoundPlayer {
 public:
  explicit SoundManagerPlayer(SoundManagerControl& sound) : sound_(sound) {}
  void PlayWave(std::string_view name) override;

 private:
  SoundManagerControl& sound_;
};

// --- the scheduled jobs ---

// What the scheduled jobs ask of the client: message texts, chat lines through
// the window manager, the running mode, player names from the dictionary of
// the manager chain, the connection and the window manager's windows.
class ClientScheduledJobs : public ScheduledJobServices {
 public:
  ClientScheduledJobs(WindowSystem& windows, ConnectionControl& network) : windows_(windows), network_(network) {}
  void SetModes(CModeRunner* modes) { modes_ = modes; }
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }
  void SetWindowManager(UIWindowMgr* manager) { manager_ = manager; }
  // The message texts the jobs' lines are made of (null: an empty table's).
  void SetMsgStrings(const MsgStringTable* texts) { texts_ = texts; }

  std::string MsgString(int id) override;
  std::string FormatMsg(int id, std::span<const int> values) override;
  void ChatLine(const std::string& text, uint32_t colour) override;
  bool InPlay() override;
  std::string PlayerName(uint32_t characterId) override;
  void SendPacket(const uint8_t* data, size_t length) override;
  void RefreshWindow(int windowId, const void* window) override;

 private:
  WindowSystem& windows_;
  ConnectionControl& network_;
  CModeRunner* modes_ = nullptr;
  ClientManagerChain* managers_ = nullptr;
  UIWindowMgr* manager_ = nullptr;
  const MsgStringTable* texts_ = nullptr;
};

// The time scheduler as the client state uses it: the ranking display.
class SchedulerStateSchedules : public state::StateSchedules {
 public:
  explicit SchedulerStateSchedules(ScheduledJobServices& jobs) : jobs_(jobs) {}
  void SetManagers(ClientManagerChain* managers) { managers_ = managers; }

  uint32_t NowSeconds() override;
  bool IsScheduleRunning(int scheduleId) override;
  int StartRankingSchedule(uint32_t nowSeconds, const uint8_t* record88) override;
  void StopSchedule(int scheduleId) override;

 private:
  CTimeScheduler* Scheduler() const;

  ScheduledJobServices& jobs_;
  ClientManagerChain* managers_ = nullptr;
};

// The renderer of the run, the texture cache and the render system as the
// window system draws through them.
class RendererWindowScreen : public ui::ScreenRenderer {
 public:
  // Draws on the objects' renderer in use with their render system and texture cache.
  explicit RendererWindowScreen(RenderObjects& objects) : objects_(objects) {}
  int Width() override;
  int Height() override;
  float TexelOffsetU() override;
  float TexelOffsetV() override;
  void SetBreadcrumb(int step, const char* source) override;
  RenderPrimQuad* NewQuad() override;
  void AddPrim(RenderPrim* prim, int flags) override;
  bool RenderListToTexture(int width, int height, std::vector<RenderPrim*>& list, CTexture*& texture) override;
  void UploadSurface(CDCBitmap& surface, CTexture*& texture) override;
  DcRenderBridge* SurfaceBridge() override;
  void DrawSurface(CDCBitmap& surface, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTexture(CTexture* texture, int x, int y, int width, int height, uint32_t argb) override;
  void DrawTextureStretched(CTexture* texture, int left, int top, int right, int bottom, uint32_t argb) override;
  void DrawSolidRect(int x, int y, int width, int height, uint32_t argb) override;
  void DrawScreenText(int x, int y, std::string_view text, uint32_t colour) override;
  int MeasureScreenText(std::string_view text) override;
  CTexture* GetTexture(const std::string& name) override;
  CTexture* SharedTexture() override;
  bool GetSpriteTexel(const SprImage& image, const uint32_t* palette, ui::SpriteTexel* out) override;
  CSurface* CreateWallpaperSurface(int width, int height) override;
  void DestroySurface(CSurface* surface) override;

 private:
  RenderObjects& objects_;
};

// Text of the windows in the fonts of the font cache.
class FontCacheWindowText : public ui::TextServices {
 public:
  // The language type and code page come from the run's edition settings,
  // the fonts from the cache (the render system's).
  FontCacheWindowText(const ClientInfoSettings& info, FontCache& fonts);
  ~FontCacheWindowText() override;
  int LanguageType() override;
  int CodePage() override;
  bool MultiCharset() override;
  int TextWidth(std::string_view text, int fontHeight) override;
  void MeasureText(std::string_view text, const ui::FontSpec& font, int* width, int* height) override;
  void DrawText(CDCBitmap& surface, int x, int y, std::string_view text, const ui::FontSpec& font,
                uint32_t colour) override;

 private:
  const ClientInfoSettings& info_;
  FontCache& fonts_;
  std::unique_ptr<CDCBitmap> scratch_;
};

// The keyboard of the desktop: keys held, text input and the input method's box.
class DesktopKeyboard : public ui::Keyboard {
 public:
  explicit DesktopKeyboard(LanguageObjects& languages) : languages_(languages) {}
  bool IsKeyDown(uint32_t key) override;
  void SetTextInput(bool on) override;
  void SetCompositionPlace(int x, int y, int width, int height) override;
  CLanguage* TextInput() override;

 private:
  LanguageObjects& languages_;
};

// The running mode and the program around the windows: the shell's mode
// runner and main window, the client state's pending request and the connection.
class ShellModeAccess : public ui::ModeAccess {
 public:
  explicit ShellModeAccess(NetworkControl& network) : network_(network) {}
  // The client state whose pending request the first key press sends (null: none).
  void SetState(CClientState* state) { state_ = state; }
  // The shell's runner and main window (null until the shell exists).
  void SetShell(CModeRunner* runner, CMainWindow* window) {
    runner_ = runner;
    window_ = window;
  }
  int CurrentModeType() override;
  intptr_t SendModeMsg(int message, intptr_t a, intptr_t b, intptr_t c, intptr_t d) override;
  void RunModeFrame() override;
  void SetCursorAction(int action) override;
  bool ProgramClosing() override;
  void OnFirstKeyPress(uint32_t key) override;
  void CloseConnection() override;
  void ShowBalloonText(const std::string& text, int x, int y, int32_t colour, bool markup, bool underscores) override;
  // The navigation service is not built: a replayed route is named once.
  void RestoreNaviRoute(const std::vector<uint8_t>& route) override;
  // The navigation service of the windows (null: none).
  void SetNavigation(NavigationRequests* navigation) { navigation_ = navigation; }
  int NavigationState() override;
  void StopNavigation() override;
  bool SetNaviMapTarget(const std::string& map, int x, int y) override;
  void StartNavigation(const std::string& map, int kind, int flags, int flag, int x, int y, int extra) override;
  void SetNaviSearchTarget(const std::string& text, int kind, int flag) override;
  // The running game mode's actor of the id (the player's own id gives the
  // player): its screen point and scale factor.
  bool ActorScreenPoint(uint32_t actorId, int* x, int* y, float* scale) override;

 private:
  NetworkControl& network_;
  NavigationRequests* navigation_ = nullptr;
  bool routeNamed_ = false;
  CModeRunner* runner_ = nullptr;
  CMainWindow* window_ = nullptr;
  CClientState* state_ = nullptr;
};

// The UI art of the windows: art paths through the skin lookup, bitmap sizes
// and resource names through the resource manager.
class ResourceUiResources : public ui::UiResources {
 public:
  ResourceUiResources(CResMgr& resources, script::GameServices& game, script::LanguageServices& language)
      : resources_(resources), game_(game), language_(language) {}
  std::string GetUIPath(const std::string& name) override;
  bool GetBitmapSize(const std::string& name, int* width, int* height) override;
  bool Exists(const std::string& name) override;
  const CBitmapRes* GetBitmap(const std::string& name) override;
  const CActRes* GetAction(const std::string& name) override;
  const CSprRes* GetSprite(const std::string& name) override;
  const CPaletteRes* GetPalette(const std::string& name) override;

 private:
  CResMgr& resources_;
  script::GameServices& game_;
  script::LanguageServices& language_;
};

// The movie window's textures (made by the texture cache's renderer) and the
// music volume of the sound manager.
class ClientMovieServices : public ui::MovieServices {
 public:
  ClientMovieServices(std::function<CSoundMgr*()> sound, TextureCache& textures)
      : sound_(std::move(sound)), textures_(textures) {}
  std::unique_ptr<ui::MovieTexture> MakeTexture(int width, int height) override;
  int32_t MusicVolume() override;
  void SetMusicVolume(int32_t volume) override;
  const ErrorBoxRoute* ErrorBoxes() override { return errorBoxes; }
  const ErrorBoxRoute* errorBoxes = nullptr;

 private:
  std::function<CSoundMgr*()> sound_;
  TextureCache& textures_;
};

// Web pages open in the desktop's browser.
class DesktopPageOpener : public ui::PageOpener {
 public:
  bool OpenPage(const std::string& address) override;
};

// The shell's window-system port over the window manager. Saved layouts are
// read at start-up and written at exit through the settings store. Skins, the
// held object, the chat input, the modes' balloons and the macro
// answer belong to parts of the window system not built yet: those calls do
// nothing. Pictures (the fade-out's logo) go through the manager.
class ClientWindowSystem : public WindowSystem {
 public:
  explicit ClientWindowSystem(ui::UiResources& art) : art_(art) {}
  void SetManager(UIWindowMgr* manager) { manager_ = manager; }
  void SetSkins(CSkinMgr* skins) { skins_ = skins; }
  void SetWebBrowsers(WebBrowserMap* browsers) { browsers_ = browsers; }
  // The client state whose settings file keeps the window layout (null: none).
  void SetState(CClientState* state) { state_ = state; }
  std::vector<std::string> StandIns() const override { return {"window classes"}; }
  int ProcessInput(const CMouse& mouse) override;
  void OnProcess() override;
  void RenderWallpaper() override;
  void DrawGameGradeNotice(const CMouse& mouse) override;
  void RenderWindows() override;
  void SetScreenSize(int width, int height) override;
  void ReadWindowLayout() override;
  void WriteWindowLayout() override;
  // At shutdown: the wallpaper, then every window.
  void RemoveAllWindows() override;
  void DeleteHeldObject() override {}
  void LoadSkins() override {
    if (skins_) skins_->ScanSkins();
  }
  bool OnKeyInput(uint32_t key, intptr_t lParam, bool firstPress) override;
  bool KeyPassOn() override;
  void ResetChatInput() override {}
  bool IsVideoWindowOpen() override;
  void SendVideoWindowKey(uint32_t key) override;
  int SendFocusEditKey(uint32_t key, intptr_t lParam) override;
  bool IsFocusOnMacroAnswer() override { return false; }
  void ShowCandidateWindow(const std::vector<std::string>& page, const int record[4]) override;
  void DeleteCandidateWindow() override;
  void ShowKeyStrokeWindow() override;
  void DeleteKeyStrokeWindow() override;
  bool IsWebBrowserWindow(intptr_t window) override { return browsers_ && browsers_->FindWebBrowser(window); }
  void SendWindowMgrMsg(int message, intptr_t a, intptr_t b) override;
  bool IsWindowMgrHolding() override;
  ModeWindow* MakeTextBalloon() override { return nullptr; }
  ModeWindow* MakePictureBalloon(int, int) override { return nullptr; }
  void BringToTop(ModeWindow*) override {}
  void PostDeleteWindow(ModeWindow*) override {}
  std::string GetUIPath(const std::string& name) override { return art_.GetUIPath(name); }
  bool GetBitmapSize(const std::string& name, int* width, int* height) override {
    return art_.GetBitmapSize(name, width, height);
  }
  void DrawBitmap(int x, int y, const std::string& name) override;

 private:
  CSkinMgr* skins_ = nullptr;
  ui::UiResources& art_;
  WebBrowserMap* browsers_ = nullptr;
  UIWindowMgr* manager_ = nullptr;
  CClientState* state_ = nullptr;
};

// The client state's way to the window manager.
class ManagerStateWindows : public state::StateWindows {
 public:
  void SetManager(UIWindowMgr* manager) { manager_ = manager; }
  bool SendToWindow(state::StateWindow window, int message, intptr_t a, intptr_t b, intptr_t c) override;
  void RefreshAndInvalidate(state::StateWindow window) override;
  void RefreshWindows() override;
  void SendMsg(int type, std::string_view text, uint32_t colour, int filter) override;
  void RebuildMiniPartyWindows() override;

 private:
  UIWindowMgr* manager_ = nullptr;
};
