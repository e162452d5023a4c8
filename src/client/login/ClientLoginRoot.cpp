#include "client/login/ClientLoginRoot.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"

void RegisterLoginMode(RunRecord& run, ServicesRecord& services, WindowsRecord& windows, ModesRecord& modes) {
  CClientState& state = *services.state_;
  UIWindowMgr& windowMgr = *windows.windowMgr_;
  // What the login mode reads and drives: its windows, configuration and services.
  modes.loginWindows_ =
      std::make_unique<WindowManagerLoginWindows>(windowMgr, &run.shortcutOwner_, &state, &services.uiResources_);
  modes.loginConfig_ = std::make_unique<ClientInfoLoginConfig>(windows.env_);
  // Its music, samples, resource release and wallpaper pictures.
  modes.loginServices_ = std::make_unique<ClientLoginServices>(
      run.pageOpener_, services.jobs_, [&managers = *windows.managers_] { return managers.Scheduler(); }, windowMgr,
      run.languages_,
      ClientLoginServices::Run{.web = &run.web_,
                               .sound = [&sound = run.sound_] { return sound.Manager(); },
                               .resources = &run.resourceMgr_,
                               .render = &run.renderObjects_,
                               .state = &state});
  // The login road's windows read the running login mode and draw the
  // characters dressed through the world's layer plan.
  modes.layerFiles_ = std::make_unique<ResourceLayerFiles>(run.resourceMgr_);
  modes.loginFacts_ =
      std::make_unique<ClientLoginRoadFacts>(windows.shell_->modes, run.loginRun_, state, *modes.characterLooks_,
                                             *modes.layerFiles_, run.web_, *modes.loginServices_);
}
