#pragma once
// The one top object of the program: it owns the implementations of every
// port, the environment that gathers them, the window system's context and the
// shell (main window, mode runner) (its ClientObjects), makes and wires them in
// start-up order through its one list of features (Client.cpp), and takes
// everything down in reverse order.
#include <string>
#include <vector>

#include "client/ClientObjects.h"
#include "platform/ScopedOverride.h"
#include "platform/StandIn.h"

// The run's stand-in log, in force from before the first object of the client
// is made until after the last is taken down: every stand-in said in the run
// (platform::StandIn) is in it.
struct ClientStandInLog {
  platform::StandInLog log;
  platform::ScopedOverride<platform::StandInLog*> inForce{platform::SetStandInLog, &log};
};

class Client : private ClientStandInLog, private ClientObjects {
 public:
  explicit Client(ClientOptions options = {});
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Start-up, the mode runner and shutdown; the exit code.
  int Run(int argc, char** argv);

  ShellEnvironment& Environment() { return *env_; }
  Shell& GetShell() { return *shell_; }
  ui::WindowContext& WindowContext() { return *windowContext_; }
  // The window manager of the run (the modes reach it through the shell's
  // window-system port).
  UIWindowMgr& WindowManager() { return *windowMgr_; }
  ClientManagerChain& Managers() { return *managers_; }
  ConnectionControl& Network() { return network_; }
  ScheduledJobServices& Jobs() { return jobs_; }

  // The game mode's ports, for the mode type 1 that the mode runner builds
  // after the login hand-over (or directly with a map name).
  ClientStateSession& Session() { return *session_; }
  using ClientObjects::GameContext;

  // Every stand-in said so far in the run (the names given to
  // platform::StandIn), each once, sorted.
  std::vector<std::string> StandIns() const { return log.Names(); }
  // What the login modes of the run share (the state the next one enters).
  LoginRunState& Login() { return loginRun_; }
  // What the login road's windows read of the running login mode.
  ui::LoginRoadFacts& LoginFacts() { return *loginFacts_; }
  // The one resource manager of the run.
  CResMgr& Resources() { return resourceMgr_; }
  // The archives and loose files of the run.
  CFileMgr& Files() { return fileMgr_; }
  // The render side's objects of the run.
  RenderObjects& Render() { return renderObjects_; }
  // The run's edition settings.
  ClientInfoSettings& ClientInfo() { return clientInfo_; }
  ClientEffects& Effects() { return effects_; }
  // What a map's sky set-up changes (clear colour, clouds).
  ClientSkyServices& SkyServices() { return skyServices_; }
  // The client state of the run.
  CClientState& State() { return *state_; }
  // The replay object, its file list and its ports.
  ClientReplay& Replay() { return replayFeature_; }

};
