#pragma once
// The character server's lists of the account's characters: the list in one
// packet, the paged list, the page requests and the lists that replace it.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct CharacterListContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  CharacterList& characters;
};

class CharacterListHandlers {
 public:
  explicit CharacterListHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.state, p.characters} {}
  void Register(PacketRouter& router);

 private:
  CharacterListContext context_;
};
