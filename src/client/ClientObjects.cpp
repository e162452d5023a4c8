#include "client/ClientObjects.h"

#include "client/contents/ClientContents.h"
#include "client/game/ClientGameRequests.h"
#include "client/navigation/ClientNavigationReplay.h"
#include "client/navigation/ClientNavigation.h"
#include "client/render/ClientRender.h"
#include "client/replay/ReplayClock.h"
#include "client/session/ClientGame.h"
#include "client/shell/ClientShellRoot.h"
#include "client/signboards/ClientSignBoards.h"
#include "3dlib/RenderSystemSeam.h"
#include "3dlib/RendererSetup.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "platform/Clock.h"
#include "platform/ClockInForce.h"
#include "platform/input/EventPump.h"
#include "platform/SystemInfo.h"
#include "script/LuaBridge.h"
#include "script/MannerFilter.h"
#include "shell/Language.h"
#include "state/ClientState.h"
#include "state/options/HotKeys.h"
#include "ui/manager/WindowId.h"

namespace {

std::unique_ptr<RenderSeam> MakeRenderSeam(const ClientOptions& options, RenderObjects& objects,
                                           const SetupValues& setup) {
  auto seam = std::make_unique<RenderSystemSeam>(objects, &setup);
  // TIRNAVEL_RENDER=none: the null back end, which draws nothing and makes no GL
  // context (headless runs and checks of the program's logic).
  if (options.nullRenderBackEnd || platform::EnvironmentVariable("TIRNAVEL_RENDER") == "none") seam->ChooseNullBackEnd();
  return seam;
}

// The shell's error-box route reaches the resources (and the model-loader
// thread), the render devices, the client state and its font loader, the
// world, and the connection's boxes (null: plain boxes).
void SetErrorBoxes(RunRecord& run, ServicesRecord& services, const ErrorBoxRoute* route) {
  CTovConnection& connection = run.network_.Connection();
  ConnectionHooks hooks = connection.Hooks();
  hooks.showErrorBox = nullptr;
  if (route) hooks.showErrorBox = [route](std::string_view text) { route->Show(std::string(text).c_str()); };
  connection.SetHooks(std::move(hooks));
  run.resourceMgr_.SetErrorBoxes(route);
  run.renderObjects_.system.SetErrorBoxes(route);
  services.state_->SetErrorBoxes(route);
  services.stateManagers_.SetErrorBoxes(route);
  services.worldServices_.errorBoxes = route;
  services.actorEffects_.SetErrorBoxes(route);
  run.mapVideo_.errorBoxes = route;
  run.movies_.errorBoxes = route;
}

// The text viewers' link actions: web pages through the page opener, map
// positions and searches through the navigation service, the tip box's page
// and the renewed quest window.
void InstallLinkActions(RunRecord& run, ShellModeAccess& modeAccess) {
  run.linkActions_.openWebPage = [&opener = run.pageOpener_](const std::string& url) { return opener.OpenPage(url); };
  run.linkActions_.startNavigation = [&modeAccess](const std::string& target, int kind, int flags, bool quiet, int x,
                                                   int y, int extra) {
    modeAccess.StartNavigation(target, kind, flags, quiet ? 1 : 0, x, y, extra);
  };
  run.linkActions_.setSearchTarget = [&modeAccess](const std::string& target, int kind, int flag) {
    modeAccess.SetNaviSearchTarget(target, kind, flag);
  };
  // The tip box shows the linked tip (its message 34).
  run.linkActions_.showTip = [](UIWindow* tipbox, int id) {
    if (tipbox) tipbox->SendMsg(nullptr, WindowMsg::SetupRecord, id);
  };
  // Link 6 (the only one the text links name): the renewed quest window is
  // made or found and turned to the quest (message 23, the quest second).
  run.linkActions_.openLinkWindow = [&windowMgr = run.later_.windowMgr](int link, int quest) {
    if (link != 6 || !windowMgr) return;
    if (UIWindow* window = windowMgr->MakeWindow(WindowId::RenewQuest)) window->SendMsg(nullptr, WindowMsg::Rebuild, 0, quest);
  };
}

}  // namespace

CGameMode* RunningGame::operator()() const {
  return shell_ ? dynamic_cast<CGameMode*>(shell_->modes.GetGameMode()) : nullptr;
}

// --- the run ---

RunRecord::RunRecord(ClientOptions options) : render_(MakeRenderSeam(options, renderObjects_, setup_)) {
  renderObjects_.clientInfo = &clientInfo_;
  // The renderers mark their source places for the crash report.
  if (auto* seam = dynamic_cast<RenderSystemSeam*>(render_.get())) seam->SetCrashNotes(crashReport_.Notes());
}

// --- the client state and its services ---

ServicesRecord::ServicesRecord(RunRecord& run)
    : modeAccess_(run.network_, run.later_.state, run.later_.shell, run.later_.map, run.later_.slash, run.loginRun_),
      game_(run.resourceMgr_, modeAccess_,
            {run.later_.state, run.later_.managers, run.later_.effects, run.later_.slash, run.later_.skins}),
      uiResources_(run.resourceMgr_, game_, run.language_),
      skinsBound_(run.later_.skins, skins_),
      windows_(uiResources_, skins_, run.later_.windowMgr, run.later_.webBrowsers, run.later_.state),
      jobs_(windows_, run.network_, {run.later_.shell, run.later_.managers, run.later_.windowMgr, run.later_.state}),
      stateSchedules_(jobs_, run.later_.managers),
      stateWindows_(run.later_.windowMgr),
      stateNetwork_(run.network_),
      shellFacts_(run.sound_, skins_, stateManagers_.Contents(), run.renderObjects_,
                  {run.later_.shell, run.later_.windowMgr, run.later_.map, run.later_.state}),
      navigation_(run.settings_, run.later_.map),
      stateQueries_({std::cref(run.runningGame_), run.later_.windowMgr, run.later_.state}),
      stateGame_(std::cref(run.runningGame_), run.later_.state),
      // It tells and asks the rest of the client through these services.
      state_(std::make_unique<CClientState>(
          state::StateServices{&stateWindows_, &stateGame_, &stateSchedules_, &run.stateReplay_, &stateNetwork_,
                               &stateManagers_, &shellFacts_, &game_, &run.language_, &stateQueries_})),
      stateBound_(run.later_.state, *state_),
      clientState_(run.renderObjects_.display, *state_),
      emblemRegistry_(run.resourceMgr_, state_->Emblems()),
      effects_(ClientEffectSources{&run.worldRenderer_, &run.resourceMgr_, &run.later_.session, &run.sound_,
                                   &run.later_.windowMgr, &run.later_.state, &run.renderObjects_.frameEnd}),
      effectsBound_(run.later_.effects, effects_),
      // The game mode's loading screen draws the windows and pumps the main
      // window; the navigation's route marks are drawn each frame.
      worldServices_(effects_, run.sound_,
                     ClientWorldServices::Sources{
                         .mapVideo = &run.mapVideo_,
                         .drawRouteMarkers =
                             [&map = run.later_.map, &renderer = run.worldRenderer_](const C3dMatrix& view) {
                               ClientNavigation* navigation = map ? map->Adapter<ClientNavigation>() : nullptr;
                               if (!navigation) return;
                               navigation->DrawRouteMarks(
                                   view, [&renderer](const char* name) { return renderer.GetTexture(name); });
                             },
                         .loadingScreen = [&gameWindows = gameWindows_](int percent) {
                           gameWindows.DrawLoadingScreen(percent);
                         },
                         .pumpMessages =
                             [&shell = run.later_.shell] {
                               if (shell) shell->mainWindow.ProcessMessages();
                             }}),
      skyServices_(run.worldRenderer_, effects_),
      statusIcons_(run.later_.state, run.later_.windowMgr),
      actorEffects_([&effects = effects_] { return effects.Manager(); }),
      skillActions_([&effects = effects_] { return effects.Manager(); }),
      actorModePorts_(std::cref(run.runningGame_), {}, {}, &skillActions_),
      actorSounds_([&sound = run.sound_] { return sound.Manager(); }),
      gameWindows_(run.shortcutOwner_, *run.render_, run.later_.windowMgr, run.later_.state) {
  InstallLinkActions(run, modeAccess_);
  CClientState& state = *state_;
  // The connection stamps its sends and clears the connection variable in it.
  state.InstallConnectionHooks(run.network_.Connection());
  stateManagers_.Contents().SetMessages(&state.MsgStrings());
  stateManagers_.Contents().SetCodePage(&run.clientInfo_.codePage);
  state.SetResources(&run.resourceMgr_);
  state.SetDisplay(&run.renderObjects_.display);
  state.SetSettings(&run.settings_);
  state.SetClientInfo(&run.clientInfo_);
  state.SetHandOver(&run.handOver_);
  // The skill effects ask the skill id names through the client state's scripts.
  actorEffects_.SetSkillIdNames([&names = effectSkillNames_, &state](int32_t skillId) {
    std::string name;
    if (!names.Call(state.m_luaBridge.get(), "GetSkillIdName", "d>s", skillId, &name)) return std::string();
    return name;
  });
  actorEffects_.SetStatusIcons(&statusIcons_);
}

// --- the window system ---

WindowsRecord::WindowsRecord(RunRecord& run, ServicesRecord& services)
    : windowContext_{services.uiResources_, run.text_,         *services.state_,       run.commands_,
                     services.chat_,        run.windowSound_,  platform::CurrentClock(), run.screen_,
                     services.modeAccess_,  run.replayStatus_, run.keyboard_},
      factoryFacts_(*services.state_, {run.loginRun_, run.later_.shell, run.later_.slash, run.later_.windowMgr,
                                       hotKeys_, std::cref(run.runningGame_)}),
      hotKeyFacts_(*services.state_, std::cref(run.runningGame_), run.later_.map,
                   {&run.later_.windowMgr, &run.later_.managers}),
      windowMgr_(std::make_unique<UIWindowMgr>(windowContext_)),
      windowMgrBound_(run.later_.windowMgr, *windowMgr_),
      itemNames_(services.state_->m_itemTables),
      webBrowsers_(run.pageOpener_, services.chat_, services.state_->MsgStrings(),
                   [&shell = run.later_.shell]() -> platform::Window* {
                     return shell ? shell->mainWindow.Window() : nullptr;
                   },
                   [&windowMgr = run.later_.windowMgr] { return windowMgr.get(); }),
      webBrowsersBound_(run.later_.webBrowsers, webBrowsers_.Map()),
      managers_(std::make_unique<ClientManagerChain>(windowContext_, run.network_, run.resourceMgr_, *services.state_,
                                                     services.effects_, run.web_,
                                                     services.actorServices_.motionTables,
                                                     ClientManagerFeatures{services.stateManagers_.Contents(),
                                                                           run.later_.map, run.later_.signBoards,
                                                                           run.later_.reform, run.later_.enchant,
                                                                           run.later_.choiceBoxes})),
      managersBound_(run.later_.managers, *managers_),
      env_{run.files_,          run.resources_,     run.tables_,        run.crashReport_,   services.clientState_,
           run.replayControl_,        run.sound_,         run.network_,       services.windows_,  run.web_,
           services.navigation_, *managers_,        *run.render_,       run.settings_,      run.clientInfo_,
           run.languages_,      run.startup_,       run.handOver_,      run.setup_},
      shell_(std::make_unique<Shell>(env_)),
      shellBound_(run.later_.shell, *shell_),
      run_(run),
      services_(services) {
  CClientState& state = *services.state_;
  windowMgr_->SetFactoryFacts(&factoryFacts_);
  // A map change lists the windows to bring back by the factory's own rules
  // for the first map: the achievement tracker while an achievement is traced,
  // the graphic settings (and window 57 with them) while a machine short of
  // memory runs at the lowest detail with the automatic opening on.
  windowMgr_->reopenWanted = [&facts = factoryFacts_](int id) {
    return id == WindowId::AchievementTracing ? facts.HasTracedAchievement() : facts.OpenDetailWindowForLowMemory();
  };
  windowMgr_->SetHotKeyLayer(&hotKeys_);
  hotKeyFacts_.replayState = [&replay = run.replayFeature_] { return replay.Mgr().State(); };
  windowMgr_->itemNames = &itemNames_;
  windowMgr_->linkActions = &run.linkActions_;
  windowMgr_->removeBrowsers = [&browsers = run.later_.webBrowsers] {
    if (browsers) browsers->DeleteAll();
  };
  windowMgr_->hotKeyText = [&state](int group, int index) {
    return GetHotKey(state.m_luaBridge.get(), group, index).text;
  };
  windowMgr_->languageType = [&info = run.clientInfo_] { return info.languageType; };
  windowMgr_->awaitMakerName = [&state](uint32_t characterId) { state.AddAwaitedMakerId(characterId); };
  // The scripts' texts of a window, the manners filter and the other player's
  // shop going.
  windowMgr_->behaviorOfWindow = [&state](int id, std::string* text) {
    script::CLuaBridge* scripts = state.m_luaBridge.get();
    return scripts && scripts->Call("GetBeHaviorOfWindow", "d>s", id, text);
  };
  windowMgr_->filterWords = [&state](const std::string& text) {
    std::string filtered = text;
    state.m_mannerFilter.FilterText(filtered);
    return filtered;
  };
  windowMgr_->clearOtherShop = [&state] { state.Shops().ClearOtherShop(); };
  services.skins_.unloadBitmaps = [&resources = run.resourceMgr_] { resources.UnloadType("bmp"); };
  // The display log's screen: the chosen client size, whether the render
  // system runs full-screen and whether the edition's interface look is on
  // (the options' "NewUI_Dakk", which the graphic settings switch).
  run.web_.displayFacts = [&control = services.clientState_, &render = *run.render_, &state] {
    const WindowSettings settings = control.GetWindowSettings();
    return ClientWebServices::DisplayFacts{settings.width, settings.height, render.IsFullScreen(),
                                           state.Options().saved.newUiDakk != 0};
  };
  SetErrorBoxes(run, services, &shell_->errorBoxes);
  // A resource that fails to load is also told in the chat window (on the
  // main thread: the world's loader thread loads models and their textures).
  run.resourceMgr_.Errors().SetChatSink(
      [&chat = services.chat_, &mainThread = shell_->mainThread](const std::string& text, uint32_t colour) {
        mainThread.RunOrPost([&chat, text, colour] { chat.PrintChatLine(text.c_str(), colour); });
      });
}

WindowsRecord::~WindowsRecord() {
  run_.resourceMgr_.Errors().SetChatSink(nullptr);
  SetErrorBoxes(run_, services_, nullptr);
}

// --- the map server ---

namespace {

// What the handlers reach of the records made before them.
ClientMapOwners MapOwners(RunRecord& run, ServicesRecord& services, WindowsRecord& windows) {
  ClientManagerChain& managers = *windows.managers_;
  return {
      .effectManager = [&effects = services.effects_] { return effects.Manager(); },
      .nameDictionary = [&managers] { return managers.NameDictionary(); },
      .clanInfo = [&managers] { return managers.ClanInfo(); },
      .agency = [&web = run.web_] { return web.Agency(); },
      .sound = [&sound = run.sound_] { return sound.Manager(); },
      .languageFolder =
          [&languages = run.languages_] {
            const CLanguage* language = languages.Current();
            return language ? language->languageFolder : std::string();
          },
      .localizedPath =
          [&languages = run.languages_](std::string_view name) {
            const CLanguage* language = languages.Current();
            return language ? language->GetLocalizedPath(name) : std::string(name);
          },
      .skillActions = [&actions = services.skillActions_] { return &actions; },
      .clock = [&replay = run.replayFeature_] { return WindowClockMs(replay.Mgr()); },
      // Position effects go through the game mode's launcher objects.
      .launchEffectAt = [&ports = services.actorModePorts_](int effect, const C3dVector& at,
                                                            int parameter) { ports.LaunchEffectAt(at, effect, parameter, 0); },
  };
}

}  // namespace

MapRecord::MapRecord(RunRecord& run, ServicesRecord& services, WindowsRecord& windows)
    : mapLink_(run.network_.Connection(), platform::TerminationFlag()),
      replayLink_(mapLink_, run.replayFeature_),
      session_(*services.state_, run.loginRun_),
      sessionBound_(run.later_.session, session_),
      mapPackets_(std::make_unique<ClientMapHandlers>(replayLink_, *windows.windowMgr_, windows.shell_->modes,
                                                      *services.state_, run.loginRun_, MapOwners(run, services, windows))),
      mapPacketsBound_(run.later_.map, *mapPackets_) {
  ClientLater& later = run.later_;
  run.replayFeature_.SetSources({[&later] { return later.state.get(); }, std::cref(run.runningGame_),
                                 [&later] { return later.windowMgr.get(); },
                                 [&info = run.clientInfo_] { return int(info.serverType); }});
  run.replayFeature_.SetNavigation(std::make_unique<ClientNavigationReplay>([&map = *mapPackets_]() -> CNaviMgr* {
    ClientNavigation* navigation = map.Adapter<ClientNavigation>();
    return navigation ? &navigation->Manager() : nullptr;
  }));
  // The map-change packets hand a recording or a playback over to the next map.
  if (ClientGame* game = mapPackets_->Adapter<ClientGame>())
    game->replayHandOver = [&replay = run.replayFeature_] { replay.HandOver(); };
}

// --- the modes ---

ModesRecord::~ModesRecord() {
  // The mode runner's factory makes modes of what goes now.
  if (factoryRunner_) factoryRunner_->SetModeFactory(nullptr);
}

// --- the records ---

ClientObjects::ClientObjects(ClientOptions options) : run(options) {}

ClientObjects::~ClientObjects() {
  // No mode runs once the client goes (the mode a caller ran may be gone
  // already). The windows read what the modes' record holds (the window
  // families' facts) as they close and keep their layouts: they close while
  // every record is there.
  if (windows.shell_) windows.shell_->modes.Reset();
  if (windows.windowMgr_) windows.windowMgr_->RemoveAllWindows();
}

GameModeContext ClientObjects::GameContext() { return GameContextOf(run, services, windows, map, modes); }
