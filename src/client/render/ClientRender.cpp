#include "client/render/ClientRender.h"

#include "3dlib/RenderSystemSeam.h"
#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"

void RegisterRender(ClientObjects& root) {
  root.renderObjects_.clientInfo = &root.clientInfo_;
  // The renderers mark their source places for the crash report.
  if (auto* seam = dynamic_cast<RenderSystemSeam*>(root.render_.get())) seam->SetCrashNotes(root.crashReport_.Notes());
  root.installations_ = std::make_unique<ClientInstallations>(root);
  // What the renderers and the screenshots ask of the game.
  root.renderObjects_.queries =
      RendererQueries{[&root] { return root.state_ && IsPlayerInState3(root.state_->Services().Queries()); },
                      {},
                      [&root] { return root.state_ && IsWorldProperty19Set(root.state_->Services().Queries()) != 0; },
                      {}};
  root.renderObjects_.screenshots =
      ScreenshotSources{[&root] { return root.state_ ? root.state_->Character().accountId : 0u; }, {}};
}
