#pragma once
// The one-time-password exchange: the value that opens its window, the
// refusals and the results that carry the launcher token.
#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct OtpContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  LoginServices& services;
  LoginRunState& run;
  const LoginSettings& settings;
  OtpProgress& otp;
};

class OtpHandlers {
 public:
  explicit OtpHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.services, p.run, p.settings, p.otp} {}
  void Register(PacketRouter& router);

 private:
  OtpContext context_;
};
