#include "client/Client.h"

#include "client/actors/ClientActorRoot.h"
#include "client/ambience/ClientMapAmbience.h"
#include "client/game/ClientGameRequests.h"
#include "client/game/ClientGameRoot.h"
#include "client/login/ClientLoginRoot.h"
#include "client/navigation/ClientNavigation.h"
#include "client/render/ClientRender.h"
#include "client/shell/ClientShellRoot.h"
#include "client/signboards/ClientSignBoards.h"
#include "client/windows/ClientWindowFamilies.h"
#include "shell/Entry.h"
#include "state/ClientState.h"

namespace {

// The wiring that crosses the records, in start-up order, one row each: the
// row's Register<Feature> (in the feature's folder) is given the records it
// needs, makes what the feature adds to the modes record and wires it. The
// records themselves (ClientObjects.h) are made before the first row; then:
// - the render objects' questions to the client state;
// - the map ambience and the sign boards, before the game mode's objects,
//   the actors' ports and the chat commands that take them at construction;
// - the game mode's frame, overlays, play facts and input over the map
//   server's handlers, before the chat commands (they read the overlays);
// - the actors' services, then the chat commands, then the actors' display
//   (it reads their switches);
// - the login mode after the actors' services (the login road dresses the
//   characters through their looks), and the window families after it (the
//   login road's windows read its facts; a family may hand its windows to
//   the game mode's play facts);
// - the mode runner's modes last: they are made from everything above.
struct RootFeature {
  const char* name;
  void (*registerFeature)(ClientObjects& r);
};

constexpr RootFeature kFeatures[] = {
    {"render", [](ClientObjects& r) { RegisterRender(r.run); }},
    {"ambience", [](ClientObjects& r) { RegisterAmbience(r.run, r.services, r.modes); }},
    {"sign boards", [](ClientObjects& r) { RegisterSignBoards(r.run, r.services, r.windows, r.modes); }},
    {"game mode", [](ClientObjects& r) { RegisterGameMode(r.run, r.services, r.windows, r.map, r.modes); }},
    {"actors", [](ClientObjects& r) { RegisterActorServices(r.run, r.services, r.windows, r.modes); }},
    {"chat commands", [](ClientObjects& r) { RegisterChatCommands(r.run, r.services, r.windows, r.map, r.modes); }},
    {"navigation", [](ClientObjects& r) { RegisterNavigationService(r.run, r.map); }},
    {"actor display", [](ClientObjects& r) { RegisterActorDisplay(r.run, r.services, r.windows, r.map, r.modes); }},
    {"login mode", [](ClientObjects& r) { RegisterLoginMode(r.run, r.services, r.windows, r.modes); }},
    {"window families", [](ClientObjects& r) { RegisterWindowFamilies(r.run, r.services, r.windows, r.map, r.modes); }},
    {"mode runner", [](ClientObjects& r) { RegisterModeRunner(r.run, r.services, r.windows, r.map, r.modes); }},
};

}  // namespace

Client::Client(ClientOptions options) : ClientObjects(options) {
  for (const RootFeature& feature : kFeatures) feature.registerFeature(*this);
}

int Client::Run(int argc, char** argv) {
  // The program binaries are kept for the runs of the program (in its user folder).
  run.renderObjects_.system.SetProgramStore(&run.programs_);
  return TirnavelMain(*windows.shell_, argc, argv);
}
