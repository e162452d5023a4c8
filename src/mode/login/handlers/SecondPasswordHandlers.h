#pragma once
// The second password of the character selection: the state the server asks
// for and the results of making, changing, entering and removing it.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct SecondPasswordContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CClientState& state;
  LoginRunState& run;
  // The wrong second passwords so far (the older form counts them itself).
  int failures = 0;
};

class SecondPasswordHandlers {
 public:
  explicit SecondPasswordHandlers(const LoginHandlerPorts& p) : context_{p.steps, p.windows, p.state, p.run} {}
  void Register(PacketRouter& router);

 private:
  SecondPasswordContext context_;
};
