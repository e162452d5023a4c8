#pragma once
// The login mode's packet router: the account-, character- and map-server
// packets of the login road reach their handler group through one router. The
// login mode talks to one server at a time over one connection, and no id
// means one thing on one of its servers and another on the next, so one
// router serves all three. It is built with the mode and checked against the
// connection's packet-length table at once; the faults are logged.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "mode/login/handlers/LoginHandlerPorts.h"
#include "mode/router/PacketRouter.h"

class LoginRouter {
 public:
  explicit LoginRouter(const LoginHandlerPorts& ports);
  ~LoginRouter();
  LoginRouter(const LoginRouter&) = delete;
  LoginRouter& operator=(const LoginRouter&) = delete;

  // Hands one whole received packet to its handler. False when no handler
  // takes the id, or when its header is cut or broken or it holds less than
  // it declares: the caller then drops everything queued on the connection.
  bool Dispatch(std::span<const uint8_t> packet);

  // The table's faults found at start-up; empty when it is sound.
  const std::vector<std::string>& Faults() const { return faults_; }
  const PacketRouter& Routes() const { return router_; }

 private:
  struct Groups;
  CTovConnection& connection_;
  std::unique_ptr<Groups> groups_;
  PacketRouter router_{"login"};
  std::vector<std::string> faults_;
};
