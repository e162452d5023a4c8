#pragma once
// Every long-lived object of the program, in five records made in start-up
// order, each record taking the earlier ones by constructor reference: the
// run (files, resources, render, settings, client info, sound, connection),
// the client state and its services, the window system (window manager,
// managers, shell), the map server (link, session, handlers) and the modes
// (what the game and login modes are made of). Member order does the
// teardown: a record goes before the ones it was made from, and within a
// record an object goes before those it was made from.
//
// Where an earlier object reads one a later record makes (the client state's
// ports read the window manager, the scheduled jobs the mode runner, ...) it
// holds a Later<T> of the run's ClientLater, which the later record binds for
// the object's lifetime (Later.h). The rows of the root's feature list
// (Client.cpp) then wire what crosses records, each given the records it needs.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/Later.h"
#include "client/browser/ClientWebBrowsers.h"
#include "client/ambience/ClientMapAmbience.h"
#include "client/effects/ClientEffects.h"
#include "client/game/ClientGameFrame.h"
#include "client/game/ClientGameInput.h"
#include "client/game/ClientGameOverlay.h"
#include "client/game/ClientGamePlay.h"
#include "client/game/ClientGameSlash.h"
#include "client/game/ClientGameState.h"
#include "client/guild/ClientGuildEmblems.h"
#include "client/login/ClientLogin.h"
#include "client/login/ClientLoginWindows.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigationSettings.h"
#include "client/ports/ClientManagerChain.h"
#include "client/ports/ClientMovieServices.h"
#include "client/ports/ClientStateControl.h"
#include "client/ports/ClientStateManagers.h"
#include "client/ports/ConnectionPorts.h"
#include "client/ports/DesktopPorts.h"
#include "client/ports/FontCacheWindowText.h"
#include "client/ports/GameFilePorts.h"
#include "client/ports/ManagerStateWindows.h"
#include "client/ports/RendererWindowScreen.h"
#include "client/ports/ResourceUiResources.h"
#include "client/ports/ScheduledJobPorts.h"
#include "client/ports/ScriptGameServices.h"
#include "client/ports/ShellFacts.h"
#include "client/ports/ShellLanguageServices.h"
#include "client/ports/ShellModeAccess.h"
#include "client/ports/SoundPorts.h"
#include "client/ports/WindowSystemPort.h"
#include "client/render/ClientRender.h"
#include "client/replay/ClientReplay.h"
#include "client/session/ClientSession.h"
#include "client/skills/SkillScript.h"
#include "client/status/ClientStatusIcons.h"
#include "client/windows/ClientWindowFamilies.h"
#include "client/windows/ClientWindows.h"
#include "client/work/ClientWebServices.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "effect/core/ActorEffectPort.h"
#include "mode/game/GameMode.h"
#include "mode/game/GameModeActorPorts.h"
#include "mode/game/GameModeNpcPorts.h"
#include "mode/game/overlay/ActorWindows.h"
#include "mode/handlers/status/StatusPort.h"
#include "mode/router/ConnectionLink.h"
#include "platform/SettingsStore.h"
#include "platform/gfx/ProgramStore.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/text/TextLanguage.h"
#include "resource/ResMgr.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/CrashReport.h"
#include "shell/Environment.h"
#include "shell/Language.h"
#include "shell/RenderSeam.h"
#include "shell/Shell.h"
#include "state/ClientState.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/core/WindowContext.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/text/ItemNames.h"
#include "world/actors/ClientActorPorts.h"
#include "world/sprites/ClientCharacterLooks.h"
#include "world/view/EffectOwner.h"
#include "world/view/Model.h"
#include "world/view/WorldPorts.h"

struct ClientOptions {
  // The render system's null back end, which draws nothing and makes no GL
  // context (also chosen by TIRNAVEL_RENDER=none).
  bool nullRenderBackEnd = false;
};

class ClientChoiceBox;
class ClientEnchantWindows;
class ClientGameRequests;
class ClientReformWindows;
class ClientSignBoards;

// What the earlier records read of the objects the later ones make, each
// bound by the record that makes it for its lifetime.
struct ClientLater {
  Later<CClientState> state;
  Later<CSkinMgr> skins;
  Later<ClientEffects> effects;
  Later<UIWindowMgr> windowMgr;
  Later<WebBrowserMap> webBrowsers;
  Later<ClientManagerChain> managers;
  Later<Shell> shell;
  Later<GameSession> session;
  Later<ClientMapHandlers> map;
  Later<SlashCommandServices> slash;
  // The features whose tables the start-up chain reads once at start.
  Later<ClientSignBoards> signBoards;
  Later<ClientEnchantWindows> enchant;
  Later<ClientReformWindows> reform;
  Later<ClientChoiceBox> choiceBoxes;
};

// The game mode the shell's mode runner runs now (null: none, or no shell yet).
class RunningGame {
 public:
  explicit RunningGame(const Later<Shell>& shell) : shell_(shell) {}
  CGameMode* operator()() const;

 private:
  const Later<Shell>& shell_;
};

// The run: the files, resources, render objects, settings and edition
// settings, the languages, the sound and the connection, and the shell ports
// and window-system ports over them alone.
struct RunRecord {
  explicit RunRecord(ClientOptions options);
  RunRecord(const RunRecord&) = delete;
  RunRecord& operator=(const RunRecord&) = delete;

  // Bound by the later records (first: it outlives every reader).
  ClientLater later_;
  RunningGame runningGame_{later_.shell};
  // The run's edition settings (the client-info file), filled at start-up
  // through the shell's environment and read by the subsystems handed them.
  ClientInfoSettings clientInfo_;
  // The open archives every game file is read from.
  CFileMgr fileMgr_;
  // Every loaded resource lives in it.
  CResMgr resourceMgr_{fileMgr_};
  // The GPU programs' binaries kept in the user folder between runs, so that a
  // start loads the programs instead of compiling them (written at the end).
  platform::gfx::ProgramFile programs_{"glprograms.cache"};
  // The display options, render system, texture caches and renderer in use;
  // the caches read their images through the resource manager.
  RenderObjects renderObjects_{&resourceMgr_};
  // The per-user settings file (the program's registry), read once at start.
  platform::SettingsStore settings_{platform::SettingsStore::DefaultPath()};
  // The language objects (the current one chosen by the client-info file).
  LanguageObjects languages_;
  ClientInfoTextLanguage textLanguage_{clientInfo_, &languages_};
  // What the command line sets up, and the launcher's hand-over.
  StartupState startup_;
  LauncherHandOver handOver_;
  // The setup values read from the registry (the sound and the render device).
  SetupValues setup_;
  // The shell's ports.
  ArchiveGameFiles files_{fileMgr_};
  ResourceManagerStore resources_{resourceMgr_};
  // The map's light and weather (filled from the client-info file at start-up).
  CMapAmbient mapAmbient_;
  // The script layer's language services.
  ShellLanguageServices language_{clientInfo_, languages_};
  // The scripts' weather list goes to the map's ambient.
  ScriptDataTables tables_{fileMgr_, language_,
                           [&ambient = mapAmbient_](const std::string& map, const std::string& keyword) {
                             ambient.AddMapWeather({map, keyword});
                           }};
  CUnhandledExceptionHandler crashReport_;
  // The render system's seam, made from the options.
  std::unique_ptr<RenderSeam> render_;
  // The render layer and the fonts' language, in force for the client's lifetime.
  ClientInstallations installations_{renderObjects_, resourceMgr_, textLanguage_};
  SoundManagerControl sound_{resourceMgr_, setup_};
  ConnectionControl network_;
  ClientWebServices web_{network_, later_.state, [&owner = shortcutOwner_] { return owner.charSlot; }};
  // The web browsers' pages open in the desktop's browser.
  DesktopPageOpener pageOpener_;
  DesktopKeyboard keyboard_{languages_};
  // The window system's ports over the run's subsystems.
  FontCacheWindowText text_{clientInfo_, renderObjects_.system.Fonts()};
  ConnectionCommandSink commands_{network_};
  SoundManagerPlayer windowSound_{sound_};
  RendererWindowScreen screen_{renderObjects_};
  // The replay object and its file list, the shell's hold on it, the
  // windows' and the login mode's playback checks, and the client state's
  // replay port.
  ClientReplay replayFeature_;
  ReplayStateControl replayControl_{replayFeature_};
  ReplayWindowStatus replayStatus_{replayFeature_};
  ClientLoginReplay loginReplay_{replayFeature_};
  ClientStateReplay stateReplay_{replayFeature_};
  // What the login modes of the run share.
  LoginRunState loginRun_;
  // The game mode's renderer and what lives across maps.
  RenderLayerWorldRenderer worldRenderer_{renderObjects_};
  // Whose shortcut slots were read at login (written back at the game mode's exit).
  ShortcutOwner shortcutOwner_;
  ObjectSerials serials_;
  EffectLaunchHistory launchHistory_;
  // The map's video clips: clip files from the archives, frames into the
  // models' video textures.
  MapVideoServices mapVideo_{renderObjects_.modelTextures, worldRenderer_,
                             [this](const std::string& name) { return files_.ReadGameFile(name); },
                             [this] { return sound_.Manager(); }};
  // The movie window's textures and music; its clip is served as the map's are.
  ClientMovieServices movies_{sound_, renderObjects_.textures, mapVideo_};
  // What the links of the text viewers start (web pages; the rest logs).
  TagLinkActions linkActions_;
};

// The client state and its services: the ports it tells and asks the rest of
// the client through (made before it), the state, and what reads it first
// (the effects, the world's and the actors' services, the game mode's windows).
struct ServicesRecord {
  explicit ServicesRecord(RunRecord& run);
  ServicesRecord(const ServicesRecord&) = delete;
  ServicesRecord& operator=(const ServicesRecord&) = delete;

  // The windows' mode port and the script layer's receivers.
  ShellModeAccess modeAccess_;
  ScriptGameServices game_;
  ResourceUiResources uiResources_;
  CSkinMgr skins_{&uiResources_};
  Later<CSkinMgr>::Binding skinsBound_;
  // The shell's window-system port, the chat lines and the scheduled jobs.
  ClientWindowSystem windows_;
  WindowManagerChat chat_{windows_};
  ClientScheduledJobs jobs_;
  // The client state's ports.
  SchedulerStateSchedules stateSchedules_;
  ClientStateManagers stateManagers_;
  ManagerStateWindows stateWindows_;
  ConnectionStateNetwork stateNetwork_;
  ShellFacts shellFacts_;
  // The navigation service's icon set kept in the program's registry.
  ClientNavigationSettings navigation_;
  // What the client state's queries read of the game mode, the map-property
  // table, the skill-tree pages and the windows.
  ClientStateQueries stateQueries_;
  // The client state's way to the running game mode (its messages, world and status icons).
  ClientStateGame stateGame_;
  // The client state of the run, with the connection's hooks; it reads its
  // sprites through the run's resource manager and fills and saves the
  // display options of the run.
  std::unique_ptr<CClientState> state_;
  Later<CClientState>::Binding stateBound_;
  ClientStateControl clientState_;
  // The emblem loader reads and fills the guild's bad-emblem names.
  GuildEmblemRegistry emblemRegistry_;
  // The effects, the world's services and what a map's sky set-up changes.
  ClientEffects effects_;
  Later<ClientEffects>::Binding effectsBound_;
  ClientWorldServices worldServices_;
  ClientSkyServices skyServices_;
  // The player's status icons as the status-icon row effect draws them.
  ClientStatusIcons statusIcons_;
  // The actors' effects (with the skill id names the skill effects ask), the
  // skill-action registry and the effects its actions launch, the actors'
  // ports of the game mode, their sounds and the services they get.
  EffectMgrActorEffects actorEffects_;
  SkillScript effectSkillNames_;
  SkillActions skillActions_;
  GameModeActorPorts actorModePorts_;
  SoundMgrActorSounds actorSounds_;
  ActorServices actorServices_;
  // The game mode's windows over the window manager.
  ClientGameWindows gameWindows_;
};

// The window system: the windows' context, the factory's facts and the hot
// keys, the window manager, the managers of the start-up chain (made over the
// window context), and the shell (main window, mode runner) over the
// environment of the shell's ports.
struct WindowsRecord {
  WindowsRecord(RunRecord& run, ServicesRecord& services);
  ~WindowsRecord();
  WindowsRecord(const WindowsRecord&) = delete;
  WindowsRecord& operator=(const WindowsRecord&) = delete;

  ui::WindowContext windowContext_;
  // What the window factory reads of the client (outlives the manager).
  ClientFactoryFacts factoryFacts_;
  ClientHotKeyFacts hotKeyFacts_;
  UIHotKeys hotKeys_{hotKeyFacts_};
  std::unique_ptr<UIWindowMgr> windowMgr_;
  Later<UIWindowMgr>::Binding windowMgrBound_;
  // The names of item kinds that windows show for item markers.
  ui::ItemTableNames itemNames_;
  // The in-game web browsers (their pages hosted over the game window, or
  // opened in the desktop's browser).
  ClientWebBrowsers webBrowsers_;
  Later<WebBrowserMap>::Binding webBrowsersBound_;
  std::unique_ptr<ClientManagerChain> managers_;
  Later<ClientManagerChain>::Binding managersBound_;
  ShellEnvironment env_;
  std::unique_ptr<Shell> shell_;
  Later<Shell>::Binding shellBound_;

 private:
  RunRecord& run_;
  ServicesRecord& services_;
};

// The map server: the link over the connection (and the replay's link over
// it), the session over the client state, and the dispatcher with the
// features' handlers.
struct MapRecord {
  MapRecord(RunRecord& run, ServicesRecord& services, WindowsRecord& windows);
  MapRecord(const MapRecord&) = delete;
  MapRecord& operator=(const MapRecord&) = delete;

  ConnectionLink mapLink_;
  // The map-server link as the game mode and the handlers use it (replays).
  ReplayLink replayLink_;
  ClientStateSession session_;
  Later<GameSession>::Binding sessionBound_;
  std::unique_ptr<ClientMapHandlers> mapPackets_;
  Later<ClientMapHandlers>::Binding mapPacketsBound_;
};

// The modes: what the game mode and the login mode are made of, made by the
// rows of the root's feature list (Client.cpp) in their order.
struct ModesRecord {
  ModesRecord() = default;
  ~ModesRecord();
  ModesRecord(const ModesRecord&) = delete;
  ModesRecord& operator=(const ModesRecord&) = delete;

  std::unique_ptr<ResourceModelBuilder> models_;
  // Name requests, sound and the map's client-state steps of the game mode's frame.
  std::unique_ptr<ClientGameFrame> gameFrame_;
  // The actors' ports: the client state's values and script functions, the
  // dressed characters' layer files and the ground items' sprites, the
  // player's rules.
  std::unique_ptr<ClientStateActorClient> actorClient_;
  std::unique_ptr<ClientStateActorScripts> actorScripts_;
  std::unique_ptr<ClientStateCharacterLooks> characterLooks_;
  std::unique_ptr<ClientStateItemLooks> itemLooks_;
  std::unique_ptr<ClientStatePlayerRules> playerRules_;
  // The boards the map entry's weather step places (after the weather).
  std::unique_ptr<ClientSignBoards> signBoards_;
  std::unique_ptr<Later<ClientSignBoards>::Binding> signBoardsBound_;
  std::unique_ptr<ClientGameInput> gameInput_;
  std::unique_ptr<ClientMapAmbience> ambience_;
  // The game mode's minimap, overlays, balloons and tips.
  std::unique_ptr<ClientGameOverlay> overlay_;
  // The play facts of the game mode's skill, social and remaining messages.
  std::unique_ptr<ClientGamePlay> gamePlay_;
  // What the game mode's chat, item, shop and replay-record messages read.
  std::unique_ptr<ClientGameRequests> gameRequests_;
  // The chat commands and the switches they flip.
  std::unique_ptr<ClientSlashCommands> slash_;
  std::unique_ptr<Later<SlashCommandServices>::Binding> slashBound_;
  // The windows over actors (chat balloons, titles, gauges) in the window manager.
  std::unique_ptr<ActorWindowHost> actorWindows_;
  // The companions' and NPCs' ports over the client state and the game mode.
  std::unique_ptr<GameModeNpcPorts> npcPorts_;
  // The login mode's ports.
  std::unique_ptr<WindowManagerLoginWindows> loginWindows_;
  std::unique_ptr<ClientInfoLoginConfig> loginConfig_;
  std::unique_ptr<ClientLoginServices> loginServices_;
  std::unique_ptr<ResourceLayerFiles> layerFiles_;
  std::unique_ptr<ClientLoginRoadFacts> loginFacts_;
  // The item and skill slots that owner windows make by class name.
  std::unique_ptr<ClientSlotControlFacts> slotFacts_;
  // What the window families' windows read of the client (the ports of the
  // bank, companion, monster and replay windows, ...), one per family that
  // keeps its own, in the families' order.
  std::vector<std::unique_ptr<ClientWindowFamilyFacts>> windowFamilies_;
  // The mode runner's factory of the login and game modes, in force while
  // what they are made of lives (set by the mode runner's row; the modes
  // record's destructor takes it back first).
  CModeRunner* factoryRunner_ = nullptr;
};

// The client's records in start-up order: what the window families and the
// rows of the root's feature list reach.
class ClientObjects {
 public:
  explicit ClientObjects(ClientOptions options);
  ~ClientObjects();
  ClientObjects(const ClientObjects&) = delete;
  ClientObjects& operator=(const ClientObjects&) = delete;

  // The game mode's ports, for the mode type 1 that the mode runner builds
  // after the login hand-over (or directly with a map name).
  GameModeContext GameContext();

  RunRecord run;
  ServicesRecord services{run};
  WindowsRecord windows{run, services};
  MapRecord map{run, services, windows};
  ModesRecord modes;
};
