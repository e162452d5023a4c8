#include "client/render/ClientRender.h"

#include "client/ClientObjects.h"
#include "mode/game/GameMode.h"
#include "state/ClientState.h"
#include "state/queries/IdPredicates.h"
#include "world/view/World.h"

void RegisterRender(RunRecord& run) {
  const Later<CClientState>& state = run.later_.state;
  // What the renderers and the screenshots ask of the game.
  // The world's background flag is the map's background fog (set from the
  // map's sky data together with its clear colour).
  run.renderObjects_.queries =
      RendererQueries{[&state] { return state && IsPlayerInState3(state->Services().Queries()); },
                      [&game = run.runningGame_] {
                        CGameMode* mode = game();
                        const CWorld* world = mode ? mode->World() : nullptr;
                        return world && world->backgroundFog == 1;
                      },
                      [&state] { return state && IsWorldProperty19Set(state->Services().Queries()) != 0; },
                      [&state] { return !state || state->Options().game.isEffectOn != 0; }};
  // A screenshot is named after the server the player chose at login.
  run.renderObjects_.screenshots = ScreenshotSources{[&state] { return state ? state->Character().accountId : 0u; },
                                                     [&login = run.loginRun_] { return login.serverName; }};
}
