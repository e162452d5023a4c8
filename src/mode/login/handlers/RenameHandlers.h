#pragma once
// Renaming a character: the server's check of the new name, the results and
// the renamed character's record.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct RenameContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  LoginRunState& run;
  CharacterList& characters;
};

class RenameHandlers {
 public:
  explicit RenameHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.state, p.run, p.characters} {}
  void Register(PacketRouter& router);

 private:
  RenameContext context_;
};
