#include "client/state/ClientStateRoot.h"

#include "client/ClientObjects.h"
#include "client/contents/ClientContents.h"
#include "state/ClientState.h"

void RegisterClientState(ClientObjects& root) {
  // The client state, with the connection's hooks; it reads its sprites
  // through the run's resource manager and fills and saves the display
  // options of the run.
  // It tells and asks the rest of the client through these services.
  root.shellFacts_.SetMapInfo(&root.stateManagers_.Contents());
  root.state_ = std::make_unique<CClientState>(state::StateServices{
      &root.stateWindows_, &root.stateGame_, &root.stateSchedules_, &root.stateReplay_, &root.stateNetwork_,
      &root.stateManagers_, &root.shellFacts_, &root.game_, nullptr, &root.language_, &root.stateQueries_});
  // The connection stamps its sends and clears the connection variable in it.
  root.state_->InstallConnectionHooks(root.network_.Connection());
  CClientState& state = *root.state_;
  root.stateManagers_.Contents().SetMessages(&state.MsgStrings());
  root.stateManagers_.Contents().SetCodePage(&root.clientInfo_.codePage);
  state.SetResources(&root.resourceMgr_);
  state.SetDisplay(&root.renderObjects_.display);
  state.SetSettings(&root.settings_);
  root.clientState_.SetState(&state);
  root.game_.SetState(&state);
  root.modeAccess_.SetState(&state);
  root.windows_.SetState(&state);
  root.gameWindows_.SetState(&state);
  state.SetClientInfo(&root.clientInfo_);
  state.SetHandOver(&root.handOver_);
}
