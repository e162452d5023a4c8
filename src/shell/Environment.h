#pragma once
// The one environment of the shell: a reference to each port it uses, filled
// once by the program's composition root (or by a test with its fakes) and
// handed to start-up, the main window, the modes and the client-info loader.
#include <string>
#include <vector>

#include "shell/ClientInfo.h"
#include "shell/ErrorBox.h"
#include "shell/Ports.h"
#include "shell/RenderSeam.h"

class LanguageObjects;
struct StartupState;
struct LauncherHandOver;
struct SetupValues;

struct ShellEnvironment {
  GameFiles& files;
  ResourceStore& resources;
  DataTables& tables;
  CrashReport& crashReport;
  ClientStateAccess& clientState;
  ReplayControl& replay;
  SoundControl& sound;
  NetworkControl& network;
  WindowSystem& windows;
  WebServices& web;
  NavigationSettings& navigation;
  ManagerChain& managers;
  RenderSeam& render;
  // The per-user settings (the program's registry).
  platform::SettingsStore& settings;
  // The run's edition settings (the client-info file), owned by the client.
  ClientInfoSettings& clientInfo;
  // The language objects of the run.
  LanguageObjects& languages;
  // What the command line set up for the run, and the launcher's hand-over.
  StartupState& startup;
  LauncherHandOver& handOver;
  // The setup values read from the registry at start-up.
  SetupValues& setup;
  // The run's error-box route, set by the shell while it lives (none: plain boxes).
  const ErrorBoxRoute* errorBoxes = nullptr;

  const ErrorBoxRoute& ErrorBoxes() const { return ErrorBoxRoute::Or(errorBoxes); }
};
