#pragma once
// The account server's answers to a login: the accepted login with its server
// list, the refusals, the digest key and the question before a login.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct AccountContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  LoginRunState& run;
  LoginServices& services;
  const LoginSettings& settings;
  ServerList& servers;
  RefusalCounts& refusals;
};

class AccountHandlers {
 public:
  explicit AccountHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.state, p.run, p.services, p.settings, p.servers, p.refusals} {}
  void Register(PacketRouter& router);

 private:
  AccountContext context_;
};
