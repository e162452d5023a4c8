#include "client/game/ClientGameRoot.h"

#include "client/ClientObjects.h"
#include "client/game/ClientGameRequests.h"
#include "client/game/ClientGameSlash.h"
#include "client/replay/ReplayClock.h"
#include "client/session/ClientSession.h"
#include "client/windows/ClientWindows.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/chat/ChatPort.h"
#include "mode/handlers/session/SessionPort.h"
#include "shell/Language.h"
#include "state/ClientState.h"

void RegisterGameMode(ClientObjects& root) {
  CClientState& state = *root.state_;
  // The game mode's loading screen draws the windows and pumps the main window.
  root.worldServices_.loadingScreen = [&root](int percent) { root.gameWindows_.DrawLoadingScreen(percent); };
  root.worldServices_.pumpMessages = [&root] { root.shell_->mainWindow.ProcessMessages(); };
  root.worldServices_.mapVideo = &root.mapVideo_;
  root.gameFrame_ = std::make_unique<ClientGameFrame>(
      state, [&root] { return root.sound_.Manager(); },
      [&root] { return root.managers_ ? root.managers_->NameDictionary() : nullptr; });
  root.gameFrame_->processBackgroundWork = [&root](int limit) { root.web_.ProcessAsyncResponses(limit); };
  root.gameFrame_->requestEmblem = [&root](int32_t guildId, int32_t version) {
    root.web_.RequestEmblemDownload(guildId, version);
  };
  root.hotKeyFacts_.Bind(
      state, [&root] { return root.RunningGameMode(); }, root.mapPackets_.get());
  root.overlay_ = std::make_unique<ClientGameOverlay>(
      *root.windowMgr_, state, [&root] { return root.RunningGameMode(); },
      [&root]() -> const StatusIconList& { return root.state_->StatusIcons(); },
      root.renderObjects_);
  root.overlay_->firstRankTaken = [&state] { return state.Battle().firstRankTime; };
  root.mapPackets_->Access().effectManager = [&root] { return root.effects_.Manager(); };
  root.mapPackets_->Access().overlayTimer = [&root] { return &root.overlay_->Timer(); };
  root.mapPackets_->Access().sound = [&root] { return root.sound_.Manager(); };
  root.mapPackets_->Access().languageFolder = [&root] {
    const CLanguage* language = root.languages_.Current();
    return language ? language->languageFolder : std::string();
  };
  root.mapPackets_->Access().skillActions = [&root] { return &root.skillActions_; };
  root.mapPackets_->Access().clock = [&root] { return WindowClockMs(root.replayFeature_.Mgr()); };
  root.gamePlay_ = std::make_unique<ClientGamePlay>(state, *root.windowMgr_, *root.mapPackets_,
                                                    [&root] { return root.RunningGameMode(); });
  root.gamePlay_->SetSound([&root] { return root.sound_.Manager(); });
  root.gamePlay_->playerTargetAction = [&root](int32_t skill) {
    return root.skillActions_.registry->IsPlayerTarget(skill);
  };
  root.gameRequests_ = std::make_unique<ClientGameRequests>(
      state, root.mapPackets_->Port<SessionPort>(), root.mapPackets_->Port<ChatPort>(), root.mapPackets_->Log());
  root.gamePlay_->SetLogin(&root.loginRun_);
  root.gamePlay_->SetReplay(&root.replayFeature_);
  root.gameRequests_->SetReplay(&root.replayFeature_);
  root.gameRequests_->SetWindows(root.windowMgr_.get(), [&root] { return root.RunningGameMode(); });
  root.gameRequests_->statusIcons = [&root]() -> const StatusIconList& {
    return root.state_->StatusIcons();
  };
  root.gameRequests_->clanInfo = [&root] { return root.managers_ ? root.managers_->ClanInfo() : nullptr; };
  root.gameInput_ = std::make_unique<ClientGameInput>(*root.windowMgr_, state);
  root.gameInput_->sound = [&root] { return root.sound_.Manager(); };
  root.gameInput_->playerTargetAction = [&root](int32_t skill) {
    return root.skillActions_.registry->IsPlayerTarget(skill);
  };
  root.gameInput_->nameCards = [&root]() -> const CActorNameCardHolder* {
    CGameMode* game = root.RunningGameMode();
    return game ? &game->nameCards : nullptr;
  };
  root.gameInput_->mapSky = [&root] { return root.managers_ ? root.managers_->MapSky() : nullptr; };
  root.gameInput_->skyServices = &root.skyServices_;
  root.gameInput_->mapFlag = [&root](int which) {
    return root.state_->Map().Flag(which);
  };
  root.hotKeyFacts_.flipMouseCell = [&root] { root.gameInput_->showMouseCell ^= 1; };
  root.factoryFacts_->cameraInfo = [&root] { return root.gameInput_->cameraInfo != 0; };
  if (ClientSession* session = root.mapPackets_->Adapter<ClientSession>())
    session->onCameraInfo = [&root](bool on) { root.gameInput_->cameraInfo = on ? 1 : 0; };
}

void RegisterChatCommands(ClientObjects& root) {
  CClientState& state = *root.state_;
  root.slash_ = std::make_unique<ClientSlashCommands>(
      state, [&root] { return root.sound_.Manager(); }, root.keyboard_);
  root.slash_->SetWindowManager(root.windowMgr_.get());
  root.slash_->clanInfo = [&root] { return root.managers_ ? root.managers_->ClanInfo() : nullptr; };
  root.shellFacts_.SetChatLine(root.windowMgr_.get());
  root.slash_->BindFields();
  root.gameInput_->Connect(root.slash_->Toggles(), &root.loginRun_, &root.network_.Connection());
  // The map handlers read the chat commands' switches and whisper-block list,
  // and launch position effects through the game mode's launcher objects.
  root.mapPackets_->Access().toggles = root.slash_->Toggles();
  root.slash_->nameCards = [&root]() -> const CActorNameCardHolder* {
    CGameMode* game = root.RunningGameMode();
    return game ? &game->nameCards : nullptr;
  };
  root.mapPackets_->Access().whisperBlocks = &root.slash_->BlockedWhisperNames();
  root.mapPackets_->Access().launchEffectAt = [&root](int effect, const C3dVector& at, int parameter) {
    root.actorModePorts_.LaunchEffectAt(at, effect, parameter, 0);
  };
  root.slash_->nameFontFlags = [&root](int32_t value) { root.overlay_->SetNameFontFlags(value != 0); };
  root.slash_->hideStateBalloon = [&root] {
    if (TipBalloon* balloon = root.overlay_->StateBalloon(false)) balloon->Show(false);
  };
  root.game_.SetCommands(root.slash_.get());
}
