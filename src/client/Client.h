#pragma once
// The one top object of the program: it owns the implementations of every
// port, the environment that gathers them, the window system's context and the
// shell (main window, mode runner) in the records of its ClientObjects, made
// in start-up order; it wires what crosses records through its one list of
// features (Client.cpp), and member order takes everything down in reverse.
#include <string>
#include <vector>

#include "client/ClientObjects.h"

class Client : private ClientObjects {
 public:
  explicit Client(ClientOptions options = {});
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  // Start-up, the mode runner and shutdown; the exit code.
  int Run(int argc, char** argv);

  ShellEnvironment& Environment() { return windows.env_; }
  Shell& GetShell() { return *windows.shell_; }
  ui::WindowContext& WindowContext() { return windows.windowContext_; }
  // The window manager of the run (the modes reach it through the shell's
  // window-system port).
  UIWindowMgr& WindowManager() { return *windows.windowMgr_; }
  ClientManagerChain& Managers() { return *windows.managers_; }
  ConnectionControl& Network() { return run.network_; }
  ScheduledJobServices& Jobs() { return services.jobs_; }

  // The game mode's ports, for the mode type 1 that the mode runner builds
  // after the login hand-over (or directly with a map name).
  ClientStateSession& Session() { return map.session_; }
  using ClientObjects::GameContext;

  // What the login modes of the run share (the state the next one enters).
  LoginRunState& Login() { return run.loginRun_; }
  // What the login road's windows read of the running login mode.
  ui::LoginRoadFacts& LoginFacts() { return *modes.loginFacts_; }
  // The one resource manager of the run.
  CResMgr& Resources() { return run.resourceMgr_; }
  // The archives and loose files of the run.
  CFileMgr& Files() { return run.fileMgr_; }
  // The render side's objects of the run.
  RenderObjects& Render() { return run.renderObjects_; }
  // The run's edition settings.
  ClientInfoSettings& ClientInfo() { return run.clientInfo_; }
  // The run's saved set-up values (volumes, tips at start-up, ...).
  SetupValues& Setup() { return run.setup_; }
  ClientEffects& Effects() { return services.effects_; }
  // What a map's sky set-up changes (clear colour, clouds).
  ClientSkyServices& SkyServices() { return services.skyServices_; }
  // The map's light and weather.
  CMapAmbient& MapAmbient() { return run.mapAmbient_; }
  // The client state of the run.
  CClientState& State() { return *services.state_; }
  // The replay object, its file list and its ports.
  ClientReplay& Replay() { return run.replayFeature_; }
};
