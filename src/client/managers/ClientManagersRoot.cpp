#include "client/managers/ClientManagersRoot.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"

void RegisterManagers(ClientObjects& root) {
  CClientState& state = *root.state_;
  root.managers_ = std::make_unique<ClientManagerChain>(*root.windowContext_, root.network_, root.resourceMgr_, state);
  root.managers_->SetEffects(&root.effects_);
  root.web_.SetState(&state);
  root.web_.characterSlot = [&root] { return root.shortcutOwner_.charSlot; };
  // The display log's screen: the chosen client size and whether the render
  // system runs full-screen (the HUD has one layout, so "UIVer" stays 0).
  root.web_.displayFacts = [&root] {
    const WindowSettings settings = root.clientState_.GetWindowSettings();
    return ClientWebServices::DisplayFacts{settings.width, settings.height,
                                           root.render_ && root.render_->IsFullScreen(), false};
  };
  root.managers_->SetWebServices(&root.web_);
  root.game_.SetManagers(root.managers_.get());
  root.jobs_.SetManagers(root.managers_.get());
  root.jobs_.SetMsgStrings(&state.MsgStrings());
  root.stateSchedules_.SetManagers(root.managers_.get());
}
