#pragma once
// What any server of the login road may say between answers: the connection
// closed by the server, texts and notices, the play-time notice and the
// partial-shutdown notice.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct ServerNoticeContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  LoginServices& services;
  LoginRunState& run;
  const LoginSettings& settings;
};

class ServerNoticeHandlers {
 public:
  explicit ServerNoticeHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.services, p.run, p.settings} {}
  void Register(PacketRouter& router);

 private:
  ServerNoticeContext context_;
};
