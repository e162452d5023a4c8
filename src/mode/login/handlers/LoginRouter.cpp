/*
 * Builds the handler groups of the login mode, registers their ids with one router and passes
 * received packets to it. The constructor registers first and then checks the routes against the
 * connection's length table, keeping and logging the faults. After that, each packet goes through
 * Dispatch, which tests its header before routing it.
 */
#include "mode/login/handlers/LoginRouter.h"

#include "mode/login/handlers/AccountHandlers.h"
#include "mode/login/handlers/CharacterListHandlers.h"
#include "mode/login/handlers/CharacterServerHandlers.h"
#include "mode/login/handlers/CharacterSlotHandlers.h"
#include "mode/login/handlers/MapHandOverHandlers.h"
#include "mode/login/handlers/OtpHandlers.h"
#include "mode/login/handlers/RenameHandlers.h"
#include "mode/login/handlers/SecondPasswordHandlers.h"
#include "mode/login/handlers/ServerNoticeHandlers.h"
#include "network/Connection.h"
#include "network/PacketReader.h"

namespace {

// Ids the login road takes and drops.
struct IgnoredContext {};
// Registering an empty handler makes these ids count as handled. Without it Dispatch would return
// false for them, which tells the caller to drop the queued data.
void Ignore(PacketReader&, IgnoredContext&) {}

}  // namespace

// The handler groups of the login road, one row each.
struct LoginRouter::Groups {
  // Each group picks its references out of p here, so the objects behind them must outlive this
  // struct.
  explicit Groups(const LoginHandlerPorts& p)
      : account(p), notices(p), otp(p), server(p), list(p), slots(p), rename(p), secondPassword(p), handOver(p) {}
  void Register(PacketRouter& router) {
    account.Register(router);
    notices.Register(router);
    otp.Register(router);
    server.Register(router);
    list.Register(router);
    slots.Register(router);
    rename.Register(router);
    secondPassword.Register(router);
    handOver.Register(router);
    router.Group("ignored", ignored)
        .On<&Ignore>(0x0069, 0x006D, 0x0187, 0x0283, 0x0851, 0x08E3, 0x08E4, 0x099D, 0x09C2, 0x0A4D, 0x0A73, 0x0A79,
                     0x0A7B, 0x0AE0);
  }

  AccountHandlers account;
  ServerNoticeHandlers notices;
  OtpHandlers otp;
  CharacterServerHandlers server;
  CharacterListHandlers list;
  CharacterSlotHandlers slots;
  RenameHandlers rename;
  SecondPasswordHandlers secondPassword;
  MapHandOverHandlers handOver;
  IgnoredContext ignored;
};

LoginRouter::LoginRouter(const LoginHandlerPorts& ports)
    : connection_(ports.connection), groups_(std::make_unique<Groups>(ports)) {
  groups_->Register(router_);
  // This must follow the registration, or the check would see an empty router.
  faults_ = router_.Check(connection_.Lengths());
  for (const std::string& fault : faults_) router_.Log(fault);
}

// Defined here, where Groups is complete, because the unique_ptr needs the full type to delete it.
LoginRouter::~LoginRouter() = default;

bool LoginRouter::Dispatch(std::span<const uint8_t> packet) {
  const PacketLengthTable& lengths = connection_.Lengths();
  const PacketReader in(packet, lengths);
  if (!in.Ok()) return false;
  // The handler sees only the declared bytes: from a 40-byte span declaring 30, the last 10 are
  // cut off.
  return router_.Dispatch(packet.first(in.DeclaredLength()), lengths) == PacketRouter::Result::Handled;
}
