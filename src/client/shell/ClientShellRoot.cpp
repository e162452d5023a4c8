#include "client/shell/ClientShellRoot.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "mode/game/GameMode.h"
#include "mode/login/LoginMode.h"
#include "platform/FileSystem.h"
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

}  // namespace

void RegisterShell(ClientObjects& root) {
  root.env_ = std::make_unique<ShellEnvironment>(ShellEnvironment{
      root.files_, root.resources_, root.tables_, root.crashReport_, root.clientState_, root.replayControl_, root.sound_,
      root.network_, root.windows_, root.web_, root.navigation_, *root.managers_, *root.render_, root.settings_,
      root.clientInfo_, root.languages_, root.startup_, root.handOver_, root.setup_});
  root.shell_ = std::make_unique<Shell>(*root.env_);
  // The shell's error-box route reaches the resources (and the model-loader
  // thread), the render devices, the client state and its font loader, and the world.
  root.SetErrorBoxes(&root.shell_->errorBoxes);
}

void RegisterShellLinks(ClientObjects& root) {
  root.shellFacts_.SetWindow(&root.shell_->mainWindow);
  root.jobs_.SetModes(&root.shell_->modes);
  root.modeAccess_.SetShell(&root.shell_->modes, &root.shell_->mainWindow);
}

void RegisterModeRunner(ClientObjects& root) {
  root.loginRun_.openingVideo = TakeOpeningVideo(root.settings_);
  // The mode runner builds the login mode for type 0 and the game mode for type 1.
  root.shell_->modes.SetModeFactory([&root](int type, ModeContext& context) -> std::unique_ptr<CMode> {
    if (type == 0) {
      // The return to the login screen leaves any battleground queue.
      if (ClientContents* contents = root.state_ ? ContentsOf(*root.state_) : nullptr)
        contents->EntryQueue().ResetForLogin();
      return std::make_unique<CLoginMode>(
          LoginModeContext{context, root.network_.Connection(), root.managers_->PacketKeys(), *root.loginWindows_,
                           *root.loginConfig_, root.loginReplay_, *root.state_, root.loginServices_.get()},
          root.loginRun_);
    }
    if (type == 1) return std::make_unique<CGameMode>(context, root.GameContext(), root.camera_);
    return std::make_unique<CPlainMode>(context);
  });
  if (auto* standIn = dynamic_cast<StandInRenderSeam*>(root.render_.get())) {
    // The stand-in reports the main window's client size.
    standIn->SetSizeSource([&root](int& width, int& height) {
      width = root.shell_->mainWindow.windowRect.Width();
      height = root.shell_->mainWindow.windowRect.Height();
    });
  }
}
