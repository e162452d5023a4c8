#pragma once
// Every long-lived object of the program: declared here so that each is taken
// down after the objects that use it. The client root owns them (Client
// derives from this); the rows of the root's feature list (in Client.cpp) make
// and wire them in start-up order, each feature's wiring reaching them from its
// folder through this one object.
#include <memory>
#include <string>
#include <vector>

#include "client/status/ClientStatusIcons.h"
#include "client/browser/ClientWebBrowsers.h"
#include "client/ambience/ClientMapAmbience.h"
#include "client/effects/ClientEffects.h"
#include "client/game/ClientGameFrame.h"
#include "client/game/ClientGameOverlay.h"
#include "client/game/ClientGameSlash.h"
#include "client/windows/ClientWindowFamilies.h"
#include "client/login/ClientLogin.h"
#include "client/login/ClientLoginWindows.h"
#include "client/game/ClientGamePlay.h"
#include "client/map/ClientMap.h"
#include "client/navigation/ClientNavigationSettings.h"
#include "client/session/ClientSession.h"
#include "client/skills/SkillScript.h"
#include "mode/handlers/status/StatusPort.h"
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
#include "client/windows/ClientWindows.h"
#include "client/work/ClientWebServices.h"
#include "shell/ClientInfo.h"
#include "shell/CrashReport.h"
#include "mode/router/ConnectionLink.h"
#include "effect/core/ActorEffectPort.h"
#include "mode/game/GameMode.h"
#include "client/game/ClientGameInput.h"
#include "client/game/ClientGameState.h"
#include "client/replay/ClientReplay.h"
#include "mode/game/overlay/ActorWindows.h"
#include "effect/actions/EffectMgrActionEnv.h"
#include "mode/game/GameModeActorPorts.h"
#include "mode/game/GameModeNpcPorts.h"
#include "platform/SettingsStore.h"
#include "platform/gfx/ProgramStore.h"
#include "3dlib/RenderObjects.h"
#include "3dlib/text/TextLanguage.h"
#include "resource/ResMgr.h"
#include "world/actors/ClientActorPorts.h"
#include "world/sprites/ClientCharacterLooks.h"
#include "world/view/EffectOwner.h"
#include "world/view/Model.h"
#include "world/view/WorldPorts.h"
#include "shell/Environment.h"
#include "shell/ClientInfo.h"
#include "shell/CommandLine.h"
#include "shell/Language.h"
#include "shell/RenderSeam.h"
#include "shell/Shell.h"
#include "shell/StandIns.h"
#include "state/ClientState.h"
#include "ui/text/ItemNames.h"
#include "ui/controls/UITagTextViewer.h"
#include "ui/manager/UIWindowMgr.h"
#include "ui/core/WindowContext.h"

struct ClientOptions {
  // Draw with the render system (false: the shell's stand-in seam).
  bool realRenderSystem = true;
  // The render system's null back end, which draws nothing and makes no GL
  // context (also chosen by TIRNAVEL_RENDER=none).
  bool nullRenderBackEnd = false;
};

class ClientGameRequests;
struct ClientInstallations;

class ClientObjects {
 public:
  explicit ClientObjects(ClientOptions options);
  ~ClientObjects();
  ClientObjects(const ClientObjects&) = delete;
  ClientObjects& operator=(const ClientObjects&) = delete;

  // The game mode the mode runner runs now (null outside the game mode).
  CGameMode* RunningGameMode() const;
  // The game mode's ports, for the mode type 1 that the mode runner builds
  // after the login hand-over (or directly with a map name).
  GameModeContext GameContext();
  // Hands the error-box route to the subsystems that show boxes (null: plain boxes).
  void SetErrorBoxes(const ErrorBoxRoute* route);

  // The run's edition settings (the client-info file), filled at start-up
  // through the shell's environment and read by the subsystems handed them.
  ClientInfoSettings clientInfo_;
  // Made first and taken down last: the open archives every game file is read from.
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
  ScriptDataTables tables_{fileMgr_, language_};
  CUnhandledExceptionHandler crashReport_;
  // The client state of the run: made in the constructor once the script
  // layer's and the state's ports are in force, handed to its readers and
  // taken down before those ports (declared before every reader).
  std::unique_ptr<CClientState> state_;
  ClientStateControl clientState_{renderObjects_.display};
  SoundManagerControl sound_{resourceMgr_, setup_};
  ConnectionControl network_;
  ResourceUiResources uiResources_{resourceMgr_, game_, language_};
  CSkinMgr skins_{&uiResources_};
  ClientWindowSystem windows_{uiResources_};
  ClientWebServices web_{network_};
  // The navigation service's icon set kept in the program's registry.
  CNaviMgr* NavigationManager();
  ClientNavigationSettings navigation_{settings_, [this] { return NavigationManager(); }};
  std::unique_ptr<RenderSeam> render_;
  // The window system's ports and context.
  FontCacheWindowText text_{clientInfo_, renderObjects_.system.Fonts()};
  ConnectionCommandSink commands_{network_};
  WindowManagerChat chat_{windows_};
  SoundManagerPlayer windowSound_{sound_};
  RendererWindowScreen screen_{renderObjects_};
  ShellModeAccess modeAccess_{network_};
  // The replay object and its file list, the shell's hold on it, and the
  // windows' playback checks.
  ClientReplay replayFeature_;
  ReplayStateControl replayControl_{replayFeature_};
  ReplayWindowStatus replayStatus_{replayFeature_};
  ClientStateReplay stateReplay_{replayFeature_};
  DesktopKeyboard keyboard_{languages_};
  ManagerStateWindows stateWindows_;
  // The script layer's and the client state's ports.
  ShellLanguageServices language_{clientInfo_, languages_};
  ScriptGameServices game_{resourceMgr_};
  ConnectionStateNetwork stateNetwork_{network_};
  ClientStateManagers stateManagers_;
  ShellFacts shellFacts_{sound_};
  // The scheduled jobs' services and the client state's way to the scheduler.
  ClientScheduledJobs jobs_{windows_, network_};
  SchedulerStateSchedules stateSchedules_{jobs_};
  // The game mode's ports and what lives across maps.
  RenderLayerWorldRenderer worldRenderer_{renderObjects_};
  ClientEffects effects_{ClientEffectSources{&worldRenderer_, &resourceMgr_,
                                             [this] { return static_cast<GameSession*>(session_.get()); },
                                             [this] { return sound_.Manager(); },
                                             [this] { return windowMgr_.get(); },
                                             [this] { return state_.get(); }, &renderObjects_.frameEnd}};
  // The map's video clips: clip files from the archives, frames into the
  // models' video textures.
  MapVideoServices mapVideo_{renderObjects_.modelTextures, worldRenderer_,
                             [this](const std::string& name) { return files_.ReadGameFile(name); },
                             [this] { return sound_.Manager(); }};
  ClientWorldServices worldServices_{effects_, [this] { return sound_.Manager(); }};
  // What the map entry's sky set-up changes.
  ClientSkyServices skyServices_{worldRenderer_, effects_};
  std::unique_ptr<ResourceModelBuilder> models_;
  // Whose shortcut slots were read at login (written back at the game mode's exit).
  ShortcutOwner shortcutOwner_;
  ClientGameWindows gameWindows_{shortcutOwner_};
  // Name requests, sound and the map's client-state steps of the game mode's frame.
  std::unique_ptr<ClientGameFrame> gameFrame_;
  CameraMemory camera_;
  ObjectSerials serials_;
  // The actors' ports: the client state's values and script functions, the
  // sound manager, the launch history, the effect manager and the running
  // game mode.
  std::unique_ptr<ClientStateActorClient> actorClient_;
  SoundMgrActorSounds actorSounds_{[this] { return sound_.Manager(); }};
  std::unique_ptr<ClientStateActorScripts> actorScripts_;
  // The dressed characters' layer files and the ground items' sprites.
  std::unique_ptr<ClientStateCharacterLooks> characterLooks_;
  std::unique_ptr<ClientStateItemLooks> itemLooks_;
  std::unique_ptr<ClientStatePlayerRules> playerRules_;
  EffectLaunchHistory launchHistory_;
  EffectMgrActorEffects actorEffects_{[this] { return effects_.Manager(); }};
  SkillScript effectSkillNames_;  // the skill id names the skill effects ask
  // The skill-action registry and the effects its actions launch.
  SkillActions skillActions_{[this] { return effects_.Manager(); }};
  GameModeActorPorts actorModePorts_{[this] { return RunningGameMode(); }};
  ActorServices actorServices_;
  std::unique_ptr<ClientGameInput> gameInput_;
  std::unique_ptr<ClientMapAmbience> ambience_;
  // What the client state's queries read of the game mode, the map-property
  // table, the skill-tree pages and the windows.
  ClientStateQueries stateQueries_{ClientStateQueries::Sources{
      [this] { return RunningGameMode(); },
      [this]() -> const StatusIconList* { return state_ ? &state_->StatusIcons() : nullptr; },
      [this]() -> const CMapPropertyMgr* { return state_ ? &state_->Map().properties : nullptr; },
      [this] { return windowMgr_.get(); }, [this] { return state_.get(); }}};
  // The client state's way to the running game mode (its messages, world and status icons).
  ClientStateGame stateGame_{
      [this] { return RunningGameMode(); },
      [this]() -> StatusIconList* { return state_ ? &state_->StatusIcons() : nullptr; },
      [this] { return windowMgr_.get(); }};
  // The player's status icons as the status-icon row effect draws them.
  ClientStatusIcons statusIcons_{ClientStatusIcons::Sources{
      [this]() -> const StatusIconList* { return state_ ? &state_->StatusIcons() : nullptr; },
      [this] { return state_.get(); }, [this] { return windowMgr_.get(); }}};
  std::unique_ptr<ConnectionLink> mapLink_;
  // The map-server link as the game mode and the handlers use it (replays).
  std::unique_ptr<ReplayLink> replayLink_;
  std::unique_ptr<ClientStateSession> session_;
  // The map-server dispatcher and its handlers, made with the shell.
  std::unique_ptr<ClientMapHandlers> mapPackets_;
  // The game mode's minimap, overlays, balloons and tips.
  std::unique_ptr<ClientGameOverlay> overlay_;
  // The play facts of the game mode's skill, social and remaining messages.
  std::unique_ptr<ClientGamePlay> gamePlay_;
  // What the game mode's chat, item, shop and replay-record messages read.
  std::unique_ptr<ClientGameRequests> gameRequests_;
  // What is put in force for the client's lifetime.
  std::unique_ptr<ClientInstallations> installations_;
  // Made once the ports above are in force (the client state they read is made
  // with them), and taken down first.
  std::unique_ptr<ui::WindowContext> windowContext_;
  // The names of item kinds that windows show for item markers.
  std::unique_ptr<ui::ItemTableNames> itemNames_;
  // What the window families' windows read of the client (the ports of the
  // bank, companion, monster and replay windows, ...), one per family that
  // keeps its own, in the families' order.
  std::vector<std::unique_ptr<ClientWindowFamilyFacts>> windowFamilies_;
  // The movie window's textures and music, the desktop's browser and the
  // in-game web browsers.
  ClientMovieServices movies_{[this] { return sound_.Manager(); }, renderObjects_.textures};
  DesktopPageOpener pageOpener_;
  // What the links of the text viewers start (web pages; the rest logs).
  TagLinkActions linkActions_;
  std::unique_ptr<ClientWebBrowsers> webBrowsers_;
  // What the window factory reads of the client (outlives the manager).
  std::unique_ptr<ClientFactoryFacts> factoryFacts_;
  // The chat commands and the switches they flip.
  std::unique_ptr<ClientSlashCommands> slash_;
  ClientHotKeyFacts hotKeyFacts_;
  UIHotKeys hotKeys_{hotKeyFacts_};
  std::unique_ptr<UIWindowMgr> windowMgr_;
  // The windows over actors (chat balloons, titles, gauges) in the window manager.
  std::unique_ptr<ActorWindowHost> actorWindows_;
  // The companions' and NPCs' ports over the client state and the game mode.
  std::unique_ptr<GameModeNpcPorts> npcPorts_;
  std::unique_ptr<ClientManagerChain> managers_;
  std::unique_ptr<ShellEnvironment> env_;
  std::unique_ptr<Shell> shell_;
  // The login mode's ports, made with the shell.
  LoginRunState loginRun_;
  ClientLoginReplay loginReplay_{replayFeature_};
  std::unique_ptr<WindowManagerLoginWindows> loginWindows_;
  std::unique_ptr<ClientInfoLoginConfig> loginConfig_;
  std::unique_ptr<ClientLoginServices> loginServices_;
  std::unique_ptr<ResourceLayerFiles> layerFiles_;
  std::unique_ptr<ClientLoginRoadFacts> loginFacts_;
  // The item and skill slots that owner windows make by class name.
  std::unique_ptr<ClientSlotControlFacts> slotFacts_;
};
