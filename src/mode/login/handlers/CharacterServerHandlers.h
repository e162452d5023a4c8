#pragma once
// The character server's word on the connection itself: its refusals, the
// block list of the character-select window and the two limits it keeps in
// the client state.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct CharacterServerContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  LoginRunState& run;
};

class CharacterServerHandlers {
 public:
  explicit CharacterServerHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.state, p.run} {}
  void Register(PacketRouter& router);

 private:
  CharacterServerContext context_;
};
