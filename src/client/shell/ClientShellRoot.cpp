#include "client/shell/ClientShellRoot.h"

#include <cstring>
#include <string_view>

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "client/game/ClientGameRequests.h"
#include "mode/game/GameMode.h"
#include "mode/handlers/common/TextsPort.h"
#include "mode/handlers/common/WindowsPort.h"
#include "mode/login/LoginMode.h"
#include "platform/FileSystem.h"
#include "shell/CommandLine.h"
#include "shell/ClientInfo.h"
#include "state/ClientState.h"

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

// The program entry's choices reach the first login mode: the state it starts
// in (the warning, the terms, the account list or a replay, as the entry chose
// for the edition; a run made without the entry starts at the login window),
// the "pc" flag of its login packet, and the launcher's hand-over: a game
// started by its launcher logs in at once with the launcher's token and
// account name.
void TakeProgramEntry(LoginRunState& login, const StartupState& startup, const LauncherHandOver& handOver) {
  if (startup.loginStartSubMode >= 0) login.initialState = startup.loginStartSubMode;
  login.startupFlag = startup.pcFlag;
  if (!handOver.present) return;
  login.launcherAccount.assign(handOver.accountName, strnlen(handOver.accountName, sizeof handOver.accountName));
  login.launcherToken.Set(std::string_view(handOver.authToken, strnlen(handOver.authToken, sizeof handOver.authToken)));
  login.autoLogin = !login.launcherToken.empty();
}

}  // namespace

GameModeContext GameContextOf(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                              ModesRecord& modes) {
  GameModeContext context{
      WorldContext{&run.resourceMgr_, &run.worldRenderer_, &services.worldServices_, modes.models_.get(),
                   ObjectContext{&run.serials_, &run.resourceMgr_, services.state_.get(), nullptr, nullptr,
                                 &services.actorServices_}},
      map.replayLink_, map.session_, services.gameWindows_, *map.mapPackets_, windows.managers_->Scheduler(),
      &map.mapPackets_->Port<WindowsPort>(), &map.mapPackets_->Port<TextsPort>()};
  context.inputFacts = modes.gameInput_.get();
  context.overlays = modes.overlay_.get();
  modes.slash_->BindFields();
  context.slash = modes.slash_.get();
  context.play = modes.gamePlay_.get();
  context.requests = modes.gameRequests_.get();
  context.frame = modes.gameFrame_.get();
  return context;
}

void RegisterModeRunner(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, MapRecord& map,
                        ModesRecord& modes) {
  CClientState& state = *services.state_;
  Shell& shell = *windows.shell_;
  run.loginRun_.openingVideo = TakeOpeningVideo(run.settings_);
  // The mode runner builds the login mode for type 0 and the game mode for
  // type 1; the modes record takes the factory back before it goes.
  shell.modes.SetModeFactory([&run, &services, &windows, &map, &modes, &state, entryTaken = false](
                                 int type, ModeContext& context) mutable -> std::unique_ptr<CMode> {
    if (type == 0) {
      if (!entryTaken) {
        entryTaken = true;
        TakeProgramEntry(run.loginRun_, run.startup_, run.handOver_);
      }
      // The return to the login screen leaves any battleground queue.
      if (ClientContents* contents = ContentsOf(state)) contents->EntryQueue().ResetForLogin();
      return std::make_unique<CLoginMode>(
          LoginModeContext{context, run.network_.Connection(), windows.managers_->PacketKeys(), *modes.loginWindows_,
                           *modes.loginConfig_, run.loginReplay_, state, modes.loginServices_.get()},
          run.loginRun_);
    }
    if (type == 1)
      return std::make_unique<CGameMode>(context, GameContextOf(run, services, windows, map, modes),
                                         state.Options().saved.camera);
    return std::make_unique<CPlainMode>(context);
  });
  modes.factoryRunner_ = &shell.modes;
}
