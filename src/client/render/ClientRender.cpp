#include "client/render/ClientRender.h"

#include "client/ClientObjects.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"

void RegisterRender(RunRecord& run) {
  const Later<CClientState>& state = run.later_.state;
  // What the renderers and the screenshots ask of the game.
  run.renderObjects_.queries =
      RendererQueries{[&state] { return state && IsPlayerInState3(state->Services().Queries()); },
                      {},
                      [&state] { return state && IsWorldProperty19Set(state->Services().Queries()) != 0; },
                      {}};
  // A screenshot is named after the server the player chose at login.
  run.renderObjects_.screenshots = ScreenshotSources{[&state] { return state ? state->Character().accountId : 0u; },
                                                     [&login = run.loginRun_] { return login.serverName; }};
}
