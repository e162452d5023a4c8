#include "mode/handlers/party/JoinRequestHandlers.h"

#include "mode/handlers/party/JoinRequestPort.h"
#include "network/PacketReader.h"

namespace {

constexpr uint16_t kJoinRequest = 0x0AE7;
constexpr size_t kNameSize = 24;

// u32 first id, u32 second id, 24-byte name, u16 level, u16 job. A name
// without a 0 byte fills its whole field.
void OnJoinRequested(PacketReader& in, JoinRequestContext& c) {
  state::JoinRequest request;
  request.requesterA = in.U32();
  request.requesterB = in.U32();
  request.name = std::string(in.FixedText(kNameSize));
  request.level = in.U16();
  request.job = in.U16();
  if (in.Ok()) c.requests.OnJoinRequest(request);
}

}  // namespace

void RegisterJoinRequests(MapGroupKit& kit) {
  auto& c = kit.store.Make(JoinRequestContext{kit.ports.Get<JoinRequestPort>()});
  kit.router.Group("party join requests", c).On<&OnJoinRequested>(kJoinRequest);
}
