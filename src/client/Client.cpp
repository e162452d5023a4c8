#include "client/Client.h"

#include "client/game/ClientGameRequests.h"
#include "client/render/ClientRender.h"
#include "client/windows/ClientWindowFamilies.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "3dlib/CursorDraw.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/RendererSetup.h"
#include "3dlib/TextureCache.h"
#include "3dlib/text/TextLanguage.h"
#include "mode/game/CommandToggles.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/ScopedOverride.h"
#include "platform/SystemInfo.h"
#include "resource/ModelTexture.h"
#include "resource/ResMgr.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "shell/ClientInfo.h"
#include "shell/Entry.h"
#include "shell/ScheduledJobs.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"
#include "state/queries/IdPredicates.h"
#include "world/ground/GroundObjects.h"
#include "world/sprites/MsgEffect.h"
#include "world/actors/Player.h"
#include "world/view/World.h"

namespace {

// The opening movie plays at the first login screen when "openning.bik" is in
// the game folder and the program's "BINKMODE" setting is not 1 (the movie was
// not seen yet); the setting then becomes 1.
bool TakeOpeningVideo(platform::SettingsStore& settings) {
  if (!platform::IsRegularFile("openning.bik")) return false;
  const std::string& key = ProgramRegistryKey();
  const std::optional<platform::SettingValue> seen = settings.GetValue(key, "BINKMODE");
  if (seen && seen->AsDword() == 1u) return false;
  settings.CreateKey(key);
  settings.SetValue(key, "BINKMODE", platform::SettingValue::FromDword(1));
  return true;
}

}  // namespace

Client::Client(ClientOptions options) : ClientObjects(options) {
  renderObjects_.clientInfo = &clientInfo_;
  // The renderers mark their source places for the crash report.
  if (auto* seam = dynamic_cast<RenderSystemSeam*>(render_.get())) seam->SetCrashNotes(crashReport_.Notes());
  installations_ = std::make_unique<ClientInstallations>(static_cast<ClientObjects&>(*this));
  // What the renderers and the screenshots ask of the game.
  renderObjects_.queries =
      RendererQueries{[this] { return state_ && IsPlayerInState3(state_->Services().Queries()); }, {},
                      [this] { return state_ && IsWorldProperty19Set(state_->Services().Queries()) != 0; }, {}};
  renderObjects_.screenshots = ScreenshotSources{[this] { return state_ ? state_->Character().accountId : 0u; }, {}};
  // The client state, with the connection's hooks; it reads its sprites
  // through the run's resource manager and fills and saves the display
  // options of the run.
  // It tells and asks the rest of the client through these services.
  state_ = std::make_unique<CClientState>(state::StateServices{
      &stateWindows_, &stateGame_, &stateSchedules_, nullptr, &stateNetwork_, &stateManagers_, &shellFacts_, &game_,
      nullptr, &language_, &stateQueries_});
  // The connection stamps its sends and clears the connection variable in it.
  state_->InstallConnectionHooks(network_.Connection());
  CClientState& state = *state_;
  state.SetResources(&resourceMgr_);
  state.SetDisplay(&renderObjects_.display);
  state.SetSettings(&settings_);
  clientState_.SetState(&state);
  game_.SetState(&state);
  modeAccess_.SetState(&state);
  windows_.SetState(&state);
  gameWindows_.SetState(&state);
  state.SetClientInfo(&clientInfo_);
  state.SetHandOver(&handOver_);
  windowContext_ = std::make_unique<ui::WindowContext>(
      ui::WindowContext{uiResources_, text_, state, commands_, chat_, windowSound_,
                        platform::RealClock(), screen_, modeAccess_, replayStatus_, keyboard_});
  windowMgr_ = std::make_unique<UIWindowMgr>(*windowContext_);
  factoryFacts_ = std::make_unique<ClientFactoryFacts>(state);
  windowMgr_->SetFactoryFacts(factoryFacts_.get());
  windowMgr_->SetHotKeyLayer(&hotKeys_);
  itemNames_ = std::make_unique<ui::ItemTableNames>(state.m_itemTables);
  windowMgr_->itemNames = itemNames_.get();
  webBrowsers_ = std::make_unique<WebBrowserMap>(pageOpener_, chat_, state.MsgStrings());
  InstallLinkActions();
  windows_.SetWebBrowsers(webBrowsers_.get());
  windowMgr_->hotKeyText = [this](int group, int index) {
    return GetHotKey(state_->m_luaBridge.get(), group, index).text;
  };
  windowMgr_->languageType = [this] { return clientInfo_.languageType; };
  windowMgr_->awaitMakerName = [this](uint32_t characterId) { state_->AddAwaitedMakerId(characterId); };
  windows_.SetManager(windowMgr_.get());
  gameWindows_.SetManager(windowMgr_.get(), render_.get());
  stateWindows_.SetManager(windowMgr_.get());
  windows_.SetSkins(&skins_);
  shellFacts_.SetSkins(&skins_);
  game_.SetSkins(&skins_, &modeAccess_);
  skins_.unloadBitmaps = [this] { resourceMgr_.UnloadType("bmp"); };
  managers_ = std::make_unique<ClientManagerChain>(*windowContext_, network_, resourceMgr_, state);
  managers_->SetEffects(&effects_);
  game_.SetManagers(managers_.get());
  jobs_.SetManagers(managers_.get());
  jobs_.SetMsgStrings(&state.MsgStrings());
  stateSchedules_.SetManagers(managers_.get());
  env_ = std::make_unique<ShellEnvironment>(ShellEnvironment{files_, resources_, tables_, crashReport_, clientState_,
                                                             replay_, sound_, network_, windows_, web_, navigation_,
                                                             *managers_, *render_, settings_, clientInfo_, languages_,
                                                             startup_, handOver_, setup_});
  shell_ = std::make_unique<Shell>(*env_);
  // The shell's error-box route reaches the resources (and the model-loader
  // thread), the render devices, the client state and its font loader, and the world.
  SetErrorBoxes(&shell_->errorBoxes);
  mapLink_ = std::make_unique<ConnectionLink>(network_.Connection(), managers_->PacketKeys());
  session_ = std::make_unique<ClientStateSession>(state, loginRun_);
  mapPackets_ = std::make_unique<ClientMapHandlers>(*mapLink_, *windowMgr_, shell_->modes, state, loginRun_);
  mapPackets_->Access().nameDictionary = [this] { return managers_ ? managers_->NameDictionary() : nullptr; };
  mapPackets_->Access().clanInfo = [this] { return managers_ ? managers_->ClanInfo() : nullptr; };
  // The game mode's loading screen draws the windows and pumps the main window.
  worldServices_.loadingScreen = [this](int percent) { gameWindows_.DrawLoadingScreen(percent); };
  worldServices_.pumpMessages = [this] { shell_->mainWindow.ProcessMessages(); };
  gameFrame_ = std::make_unique<ClientGameFrame>(
      state, [this] { return sound_.Manager(); },
      [this] { return managers_ ? managers_->NameDictionary() : nullptr; });
  hotKeyFacts_.Bind(state, [this] { return RunningGameMode(); }, mapPackets_.get());
  overlay_ = std::make_unique<ClientGameOverlay>(*windowMgr_, state, [this] { return RunningGameMode(); },
                                                 [this]() -> const StatusIconList& {
                                                   return mapPackets_->Port<StatusPort>().StatusIcons();
                                                 },
                                                 renderObjects_);
  mapPackets_->Access().effectManager = [this] { return effects_.Manager(); };
  mapPackets_->Access().overlayTimer = [this] { return &overlay_->Timer(); };
  gamePlay_ = std::make_unique<ClientGamePlay>(state, *windowMgr_, *mapPackets_,
                                               [this] { return RunningGameMode(); });
  gamePlay_->SetSound([this] { return sound_.Manager(); });
  gameRequests_ = std::make_unique<ClientGameRequests>(state, mapPackets_->Port<SessionPort>(),
                                                       mapPackets_->Port<ChatPort>(), mapPackets_->Log());
  models_ = std::make_unique<ResourceModelBuilder>(resourceMgr_, &worldRenderer_);
  actorClient_ = std::make_unique<ClientStateActorClient>(state);
  actorServices_.renderer = &worldRenderer_;
  actorServices_.client = actorClient_.get();
  actorServices_.sounds = &actorSounds_;
  actorScripts_ = std::make_unique<ClientStateActorScripts>(state);
  actorScripts_->champions = [this] { return managers_ ? managers_->ChampionMonsters() : nullptr; };
  managers_->onMotionTables = [this](const CSpriteDataInfoMgr* tables) { actorServices_.motionTables = tables; };
  actorServices_.scripts = actorScripts_.get();
  characterLooks_ = std::make_unique<ClientStateCharacterLooks>(state, resourceMgr_);
  actorServices_.looks = characterLooks_.get();
  itemLooks_ = std::make_unique<ClientStateItemLooks>(state);
  actorServices_.itemLooks = itemLooks_.get();
  auto playerRules = std::make_unique<GameModePlayerRules>(state, [this] { return RunningGameMode(); },
                                                           actorModePorts_);
  playerRules->sound = [this] { return sound_.Manager(); };
  playerRules->windowMessage = [this](int id, int message, intptr_t value) {
    if (UIWindow* window = windowMgr_->MakeWindow(id)) window->SendMsg(nullptr, message, value);
  };
  playerRules_ = std::move(playerRules);
  actorServices_.playerRules = playerRules_.get();
  actorServices_.launchHistory = &launchHistory_;
  actorServices_.effects = &actorEffects_;
  actorServices_.mode = &actorModePorts_;
  actorServices_.visuals = &actorModePorts_;
  gameInput_ = std::make_unique<ClientGameInput>(*windowMgr_, state);
  // Marks, emotions and damage numbers over actors are message sprites.
  actorModePorts_.Makers().msgEffect = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CMsgEffect>(context);
  };
  game_.SetEffectManager([this] { return effects_.Manager(); });
  slash_ = std::make_unique<ClientSlashCommands>(state, [this] { return sound_.Manager(); }, keyboard_);
  slash_->SetWindowManager(windowMgr_.get());
  shellFacts_.SetChatLine(windowMgr_.get());
  slash_->BindFields();
  gameInput_->Connect(slash_->Toggles(), &loginRun_, &network_.Connection());
  // The map handlers read the chat commands' switches and whisper-block list,
  // and launch position effects through the game mode's launcher objects.
  mapPackets_->Access().toggles = slash_->Toggles();
  const auto nameCards = [this]() -> const CActorNameCardHolder* {
    CGameMode* game = RunningGameMode();
    return game ? &game->nameCards : nullptr;
  };
  gameInput_->nameCards = nameCards;
  gameInput_->mapSky = [this] { return managers_ ? managers_->MapSky() : nullptr; };
  gameInput_->skyServices = &skyServices_;
  gameInput_->mapFlag = [this](int which) { return mapPackets_ ? mapPackets_->Adapter<ClientSession>()->MapFlag(which) : 0; };
  slash_->nameCards = nameCards;
  mapPackets_->Access().whisperBlocks = &slash_->BlockedWhisperNames();
  mapPackets_->Access().launchEffectAt = [this](int effect, const C3dVector& at, int parameter) {
    actorModePorts_.LaunchEffectAt(at, effect, parameter, 0);
  };
  gamePlay_->SetLogin(&loginRun_);
  gameRequests_->SetWindows(windowMgr_.get(), [this] { return RunningGameMode(); });
  game_.SetCommands(slash_.get());
  // Effects at bare world points are held by a launcher for their life.
  actorModePorts_.Makers().effectLauncher = [](const ObjectContext& context) -> std::unique_ptr<CRenderObject> {
    return std::make_unique<CDummyEffectLauncher>(context);
  };
  // The actors' display options, aura ids, damage skin and companions over
  // the client state, the chat commands' switches and the window manager.
  actorModePorts_.SetDisplaySources({&state, slash_->Toggles(), [this](int id) {
                                       if (windowMgr_->GetWindow(id)) windowMgr_->DeleteWindow(id);
                                     },
                                     [this] { return shell_ ? shell_->mainWindow.windowRect.Height() : 0; },
                                     [this] { return state_->Character().balloonFont; }});
  actorWindows_ = std::make_unique<ActorWindowHost>(*windowMgr_, &state);
  actorModePorts_.Makers().actorWindow = [this](ActorWindowKind kind) { return actorWindows_->Make(kind); };
  actorModePorts_.Makers().deleteActorWindow = [this](ActorWindow* window) {
    if (actorWindows_) actorWindows_->Delete(window);
  };
  npcPorts_ = std::make_unique<GameModeNpcPorts>(state, [this] { return RunningGameMode(); },
                                                 actorModePorts_, [this] { return shellFacts_.GetStartFolder(); });
  npcPorts_->SetToggles(slash_->Toggles());
  actorServices_.companions = npcPorts_.get();
  actorServices_.companionState = npcPorts_.get();
  actorServices_.marks = npcPorts_.get();
  actorClient_->auraOff = [this] { return slash_->Toggles()->On(CmdSwitch::kAuraOff); };
  actorClient_->onDarkness = [this](bool on) {
    CGameMode* game = RunningGameMode();
    if (game && game->World()) game->World()->light.playerDarkness = on;
  };
  actorClient_->clearItemUse = [this] {
    if (CGameMode* game = RunningGameMode()) game->itemUseRequestPending = 0;
  };
  slash_->reapplyAuras = [this] {
    actorModePorts_.BumpAuraSetting();
    CGameMode* game = RunningGameMode();
    if (!game || !game->World()) return;
    for (CGameActor* actor : game->World()->actors) actor->ClearJobEffects(), actor->RefreshJobEffect();
    if (CGameActor* player = game->World()->player) player->ClearJobEffects(), player->RefreshJobEffect();
  };
  actorModePorts_.packetSink = [this](const std::vector<uint8_t>& bytes) {
    if (mapLink_ && !bytes.empty()) mapLink_->Send(bytes.data(), bytes.size());
  };
  shellFacts_.SetWindow(&shell_->mainWindow);
  jobs_.SetModes(&shell_->modes);
  modeAccess_.SetShell(&shell_->modes, &shell_->mainWindow);
  // The mode runner builds the login mode for type 0 and the game mode for type 1.
  loginWindows_ = std::make_unique<WindowManagerLoginWindows>(*windowMgr_);
  loginWindows_->SetShortcutOwner(&shortcutOwner_);
  loginWindows_->SetState(&state);
  loginConfig_ = std::make_unique<ClientInfoLoginConfig>(*env_);
  loginServices_ = std::make_unique<ClientLoginServices>(pageOpener_, jobs_, [this] { return managers_->Scheduler(); },
                                                         *windowMgr_, languages_);
  // Its music, samples, resource release and wallpaper pictures.
  loginServices_->sound = [this] { return sound_.Manager(); };
  loginServices_->resources = &resourceMgr_;
  loginServices_->render = &renderObjects_;
  loginServices_->state = &state;
  loginWindows_->SetArt(&uiResources_);
  // The login road's windows read the running login mode and draw the
  // characters dressed through the world's layer plan.
  layerFiles_ = std::make_unique<ResourceLayerFiles>(resourceMgr_);
  loginFacts_ = std::make_unique<ClientLoginRoadFacts>(shell_->modes, loginRun_, state, *characterLooks_,
                                                       *layerFiles_);
  // The window families register their factory rows once the facts they read
  // are made (the login road's facts just above).
  RegisterWindowFamilies(static_cast<ClientObjects&>(*this));
  // Replayed drops, window refreshes of the scheduled jobs, the web pages of
  // the chat commands, the crash report's launch history, the manager's script
  // texts, manners filter and shop clearing, the shutdown warnings of the
  // account server's notice, and the opening movie.
  jobs_.SetWindowManager(windowMgr_.get());
  slash_->SetWebBrowsers(webBrowsers_.get());
  launchHistory_.onLaunch = [this](int32_t id) {
    if (platform::CrashNotes* notes = crashReport_.Notes()) notes->PushEffectLaunch(id);
  };
  windowMgr_->behaviorOfWindow = [this](int id, std::string* text) {
    script::CLuaBridge* scripts = state_->m_luaBridge.get();
    return scripts && scripts->Call("GetBeHaviorOfWindow", "d>s", id, text);
  };
  windowMgr_->filterWords = [this](const std::string& text) {
    std::string filtered = text;
    state_->m_mannerFilter.FilterText(filtered);
    return filtered;
  };
  windowMgr_->clearOtherShop = [this] { state_->Shops().ClearOtherShop(); };
  loginRun_.openingVideo = TakeOpeningVideo(settings_);
  shell_->modes.SetModeFactory([this](int type, ModeContext& context) -> std::unique_ptr<CMode> {
    if (type == 0)
      return std::make_unique<CLoginMode>(LoginModeContext{context, network_.Connection(), managers_->PacketKeys(),
                                                           *loginWindows_, *loginConfig_, loginReplay_,
                                                           *state_, loginServices_.get()},
                                          loginRun_);
    if (type == 1) return std::make_unique<CGameMode>(context, GameContext(), camera_);
    return std::make_unique<CPlainMode>(context);
  });
  if (auto* standIn = dynamic_cast<StandInRenderSeam*>(render_.get())) {
    // The stand-in reports the main window's client size.
    standIn->SetSizeSource([this](int& width, int& height) {
      width = shell_->mainWindow.windowRect.Width();
      height = shell_->mainWindow.windowRect.Height();
    });
  }
}

Client::~Client() {
  if (state_) {
    state_->SetClientInfo(nullptr);
    state_->SetHandOver(nullptr);
  }
  shellFacts_.SetChatLine(nullptr);
  game_.SetCommands(nullptr);
  shellFacts_.SetWindow(nullptr);
  jobs_.SetModes(nullptr);
  jobs_.SetWindowManager(nullptr);
  modeAccess_.SetShell(nullptr, nullptr);
  if (shell_) shell_->modes.SetModeFactory(nullptr);
  SetErrorBoxes(nullptr);
  shell_.reset();
  overlay_.reset();
  gamePlay_.reset();
  gameRequests_.reset();
  mapPackets_.reset();
  env_.reset();
  game_.SetManagers(nullptr);
  jobs_.SetManagers(nullptr);
  jobs_.SetMsgStrings(nullptr);
  stateSchedules_.SetManagers(nullptr);
  managers_.reset();
  windows_.SetManager(nullptr);
  gameWindows_.SetManager(nullptr, nullptr);
  windows_.SetSkins(nullptr);
  shellFacts_.SetSkins(nullptr);
  game_.SetSkins(nullptr, nullptr);
  stateWindows_.SetManager(nullptr);
  windowMgr_.reset();
  factoryFacts_.reset();
  windowContext_.reset();
  clientState_.SetState(nullptr);
  game_.SetState(nullptr);
  modeAccess_.SetState(nullptr);
  windows_.SetState(nullptr);
  gameWindows_.SetState(nullptr);
  state_.reset();
  installations_.reset();
}

void Client::InstallLinkActions() {
  linkActions_.openWebPage = [this](const std::string& url) { return pageOpener_.OpenPage(url); };
  linkActions_.startNavigation = [](const std::string& target, int kind, int, bool, int x, int y, int) {
    std::fprintf(stderr, "map link %s (%d, %d) kind %d: the navigation is not built yet\n", target.c_str(), x, y,
                 kind);
  };
  linkActions_.setSearchTarget = [](const std::string& target, int, int) {
    std::fprintf(stderr, "map search %s: the navigation is not built yet\n", target.c_str());
  };
  linkActions_.showTip = [](UIWindow*, int page) {
    std::fprintf(stderr, "tip link %d: the tip window is not built yet\n", page);
  };
  linkActions_.openLinkWindow = [](int, int quest) {
    std::fprintf(stderr, "quest link %d: the quest window is not built yet\n", quest);
  };
  windowMgr_->linkActions = &linkActions_;
}

int Client::Run(int argc, char** argv) {
  // The program binaries are kept for the runs of the program (in its user folder).
  renderObjects_.system.SetProgramStore(&programs_);
  return TirnavelMain(*shell_, argc, argv);
}

std::vector<std::string> Client::StandIns() const {
  std::vector<std::string> names = env_->StandIns();
  for (std::string& name : windowContext_->StandIns()) names.push_back(std::move(name));
  // The script layer's game services: the map window and the windows that
  // take script data are not built yet.
  names.push_back("window classes");
  // The game mode's own ports.
  const std::vector<std::string> lists[] = {worldServices_.StandIns(), gameWindows_.StandIns(),
                                            mapPackets_->StandIns(), session_->StandIns(), gameFrame_->StandIns(),
                                            gameRequests_->StandIns(),
                                            stateQueries_.StandIns()};
  for (const std::vector<std::string>& list : lists)
    for (const std::string& name : list) names.push_back(name);
  for (const std::unique_ptr<ClientWindowFamilyFacts>& family : windowFamilies_)
    for (std::string& name : family->StandIns()) names.push_back(std::move(name));
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}
