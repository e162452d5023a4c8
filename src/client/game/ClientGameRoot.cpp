#include "client/game/ClientGameRoot.h"

#include "client/ClientObjects.h"
#include "client/game/ClientGameRequests.h"
#include "client/game/ClientGameSlash.h"
#include "client/session/ClientSession.h"
#include "client/windows/ClientWindows.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "state/ClientState.h"

void RegisterGameMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                      ModesRecord& modes) {
  CClientState& state = *services.state_;
  UIWindowMgr& windowMgr = *windows.windowMgr_;
  ClientMapHandlers& handlers = *map.mapPackets_;
  ClientManagerChain& managers = *windows.managers_;
  const RunningGame& running = run.runningGame_;
  // The game mode's loading screen draws the windows and pumps the main window.
  services.worldServices_.loadingScreen = [&gameWindows = services.gameWindows_](int percent) {
    gameWindows.DrawLoadingScreen(percent);
  };
  services.worldServices_.pumpMessages = [&window = windows.shell_->mainWindow] { window.ProcessMessages(); };
  services.worldServices_.mapVideo = &run.mapVideo_;
  modes.gameFrame_ = std::make_unique<ClientGameFrame>(
      state, [&sound = run.sound_] { return sound.Manager(); }, [&managers] { return managers.NameDictionary(); });
  modes.gameFrame_->processBackgroundWork = [&web = run.web_](int limit) { web.ProcessAsyncResponses(limit); };
  modes.gameFrame_->requestEmblem = [&web = run.web_](int32_t guildId, int32_t version) {
    web.RequestEmblemDownload(guildId, version);
  };
  modes.overlay_ = std::make_unique<ClientGameOverlay>(
      windowMgr, state, std::cref(running), [&state]() -> const StatusIconList& { return state.StatusIcons(); },
      run.renderObjects_);
  modes.overlay_->firstRankTaken = [&state] { return state.Battle().firstRankTime; };
  handlers.Access().overlayTimer = [&overlay = *modes.overlay_] { return &overlay.Timer(); };
  modes.gamePlay_ = std::make_unique<ClientGamePlay>(
      state, windowMgr, handlers, std::cref(running), [&sound = run.sound_] { return sound.Manager(); }, run.loginRun_,
      run.replayFeature_);
  modes.gamePlay_->playerTargetAction = [&actions = services.skillActions_](int32_t skill) {
    return actions.registry->IsPlayerTarget(skill);
  };
  modes.gameRequests_ =
      std::make_unique<ClientGameRequests>(state, handlers.Port<SessionPort>(), handlers.Port<ChatPort>(),
                                           handlers.Log(), windowMgr, std::cref(running), run.replayFeature_);
  modes.gameRequests_->statusIcons = [&state]() -> const StatusIconList& { return state.StatusIcons(); };
  modes.gameRequests_->clanInfo = [&managers] { return managers.ClanInfo(); };
  modes.gameInput_ = std::make_unique<ClientGameInput>(windowMgr, state);
  modes.gameInput_->sound = [&sound = run.sound_] { return sound.Manager(); };
  modes.gameInput_->playerTargetAction = [&actions = services.skillActions_](int32_t skill) {
    return actions.registry->IsPlayerTarget(skill);
  };
  modes.gameInput_->nameCards = [&running]() -> const CActorNameCardHolder* {
    CGameMode* game = running();
    return game ? &game->nameCards : nullptr;
  };
  modes.gameInput_->mapSky = [&managers] { return managers.MapSky(); };
  modes.gameInput_->skyServices = &services.skyServices_;
  modes.gameInput_->mapFlag = [&state](int which) { return state.Map().Flag(which); };
  ClientGameInput& input = *modes.gameInput_;
  windows.hotKeyFacts_.flipMouseCell = [&input] { input.showMouseCell ^= 1; };
  windows.factoryFacts_.cameraInfo = [&input] { return input.cameraInfo != 0; };
  if (ClientSession* session = handlers.Adapter<ClientSession>())
    session->onCameraInfo = [&input](bool on) { input.cameraInfo = on ? 1 : 0; };
}

void RegisterChatCommands(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                          ModesRecord& modes) {
  CClientState& state = *services.state_;
  ClientMapHandlers& handlers = *map.mapPackets_;
  const RunningGame& running = run.runningGame_;
  modes.slash_ = std::make_unique<ClientSlashCommands>(
      state, [&sound = run.sound_] { return sound.Manager(); }, run.keyboard_, windows.windowMgr_.get(),
      &windows.webBrowsers_.Map());
  ClientSlashCommands& slash = *modes.slash_;
  slash.clanInfo = [&managers = *windows.managers_] { return managers.ClanInfo(); };
  slash.BindFields();
  modes.gameInput_->Connect(slash.Toggles(), &run.loginRun_, &run.network_.Connection());
  // The map handlers read the chat commands' switches and whisper-block list.
  handlers.Access().toggles = slash.Toggles();
  slash.nameCards = [&running]() -> const CActorNameCardHolder* {
    CGameMode* game = running();
    return game ? &game->nameCards : nullptr;
  };
  handlers.Access().whisperBlocks = &slash.BlockedWhisperNames();
  slash.nameFontFlags = [&overlay = *modes.overlay_](int32_t value) { overlay.SetNameFontFlags(value != 0); };
  slash.hideStateBalloon = [&overlay = *modes.overlay_] {
    if (TipBalloon* balloon = overlay.StateBalloon(false)) balloon->Show(false);
  };
  // The scripts' receivers read and set the chat commands' switches.
  modes.slashBound_ = std::make_unique<Later<SlashCommandServices>::Binding>(run.later_.slash, slash);
}
