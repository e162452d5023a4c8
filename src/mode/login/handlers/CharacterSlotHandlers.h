#pragma once
// The answers about the account's character slots: a character made or
// refused, deleted or refused, deletions reserved, answered and cancelled, and
// the two results that show message 2017.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct CharacterSlotContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CClientState& state;
  LoginRunState& run;
  const LoginSettings& settings;
  CharacterList& characters;
};

class CharacterSlotHandlers {
 public:
  explicit CharacterSlotHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.state, p.run, p.settings, p.characters} {}
  void Register(PacketRouter& router);

 private:
  CharacterSlotContext context_;
};
