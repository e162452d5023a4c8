#include "client/Client.h"

#include <algorithm>

#include "client/actors/ClientActorRoot.h"
#include "client/ambience/ClientMapAmbience.h"
#include "client/browser/ClientWebBrowsers.h"
#include "client/game/ClientGameRequests.h"
#include "client/game/ClientGameRoot.h"
#include "client/login/ClientLoginRoot.h"
#include "client/managers/ClientManagersRoot.h"
#include "client/map/ClientMapRoot.h"
#include "client/navigation/ClientNavigation.h"
#include "client/render/ClientRender.h"
#include "client/shell/ClientShellRoot.h"
#include "client/signboards/ClientSignBoards.h"
#include "client/state/ClientStateRoot.h"
#include "client/windows/ClientWindowFamilies.h"
#include "client/windows/ClientWindowSystem.h"
#include "shell/Entry.h"
#include "state/ClientState.h"

namespace {

// The client's features in start-up order, one row each: the row's
// Register<Feature> (in the feature's folder) makes the feature's objects in
// the root and wires them. An object is made before the rows that use it:
// - the client state before every reader of it (the window context carries
//   it), and the window system before the managers (made over its context);
// - the managers before the shell (its environment carries them) and before
//   the actors' services (which hook their motion tables);
// - the shell before the map server (its handlers reach the mode runner), the
//   map server before the game mode (which reads the handlers' ports), and
//   the game mode before the chat commands (which connect its input);
// - the actors' display after the chat commands (it reads their switches);
// - the login mode after the actors' services (the login road dresses the
//   characters through their looks), and the window families after it (the
//   login road's windows read its facts; a family may hand its windows to
//   the game mode's play facts);
// - the mode runner's modes last: they are made from everything above.
struct RootFeature {
  const char* name;
  void (*registerFeature)(ClientObjects& root);
};

constexpr RootFeature kFeatures[] = {
    {"render", &RegisterRender},
    {"client state", &RegisterClientState},
    {"window system", &RegisterWindowSystem},
    {"web browsers", &RegisterWebBrowsers},
    {"managers", &RegisterManagers},
    {"shell", &RegisterShell},
    {"map server", &RegisterMapServer},
    {"game mode", &RegisterGameMode},
    {"actors", &RegisterActorServices},
    {"chat commands", &RegisterChatCommands},
    {"navigation", &RegisterNavigationService},
    {"actor display", &RegisterActorDisplay},
    {"ambience", &RegisterAmbience},
    {"sign boards", &RegisterSignBoards},
    {"shell links", &RegisterShellLinks},
    {"login mode", &RegisterLoginMode},
    {"window families", &RegisterWindowFamilies},
    {"window hooks", &RegisterWindowHooks},
    {"mode runner", &RegisterModeRunner},
};

}  // namespace

Client::Client(ClientOptions options) : ClientStandInLog(), ClientObjects(options) {
  for (const RootFeature& feature : kFeatures) feature.registerFeature(*this);
}

Client::~Client() {
  if (state_) {
    state_->SetClientInfo(nullptr);
    state_->SetHandOver(nullptr);
  }
  shellFacts_.SetChatLine(nullptr);
  game_.SetCommands(nullptr);
  shellFacts_.SetWindow(nullptr);
  jobs_.SetModes(nullptr);
  jobs_.SetWindowManager(nullptr);
  modeAccess_.SetShell(nullptr, nullptr);
  if (shell_) shell_->modes.SetModeFactory(nullptr);
  SetErrorBoxes(nullptr);
  shell_.reset();
  overlay_.reset();
  gamePlay_.reset();
  gameRequests_.reset();
  mapPackets_.reset();
  env_.reset();
  game_.SetManagers(nullptr);
  jobs_.SetManagers(nullptr);
  jobs_.SetMsgStrings(nullptr);
  stateSchedules_.SetManagers(nullptr);
  managers_.reset();
  windows_.SetManager(nullptr);
  gameWindows_.SetManager(nullptr, nullptr);
  windows_.SetSkins(nullptr);
  shellFacts_.SetSkins(nullptr);
  game_.SetSkins(nullptr, nullptr);
  stateWindows_.SetManager(nullptr);
  windowMgr_.reset();
  factoryFacts_.reset();
  windowContext_.reset();
  clientState_.SetState(nullptr);
  game_.SetState(nullptr);
  modeAccess_.SetState(nullptr);
  windows_.SetState(nullptr);
  gameWindows_.SetState(nullptr);
  state_.reset();
  installations_.reset();
}

int Client::Run(int argc, char** argv) {
  // The program binaries are kept for the runs of the program (in its user folder).
  renderObjects_.system.SetProgramStore(&programs_);
  return TirnavelMain(*shell_, argc, argv);
}
