#include "client/login/ClientLoginRoot.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"

void RegisterLoginMode(ClientObjects& root) {
  CClientState& state = *root.state_;
  // What the login mode reads and drives: its windows, configuration and services.
  root.loginWindows_ = std::make_unique<WindowManagerLoginWindows>(*root.windowMgr_);
  root.loginWindows_->SetShortcutOwner(&root.shortcutOwner_);
  root.loginWindows_->SetState(&state);
  root.loginConfig_ = std::make_unique<ClientInfoLoginConfig>(*root.env_);
  root.loginServices_ = std::make_unique<ClientLoginServices>(
      root.pageOpener_, root.jobs_, [&root] { return root.managers_->Scheduler(); }, *root.windowMgr_, root.languages_);
  // Its music, samples, resource release and wallpaper pictures.
  root.loginServices_->sound = [&root] { return root.sound_.Manager(); };
  root.loginServices_->resources = &root.resourceMgr_;
  root.loginServices_->render = &root.renderObjects_;
  root.loginServices_->state = &state;
  root.loginServices_->web = &root.web_;
  root.loginWindows_->SetArt(&root.uiResources_);
  // The login road's windows read the running login mode and draw the
  // characters dressed through the world's layer plan.
  root.layerFiles_ = std::make_unique<ResourceLayerFiles>(root.resourceMgr_);
  root.loginFacts_ = std::make_unique<ClientLoginRoadFacts>(root.shell_->modes, root.loginRun_, state,
                                                            *root.characterLooks_, *root.layerFiles_, root.web_);
}
