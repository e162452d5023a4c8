// The map-server dispatcher: routing by class, bare answers, the unknown-id
// reset, and the table check at start-up.
#include "mode/router/MapDispatcher.h"

#include "requests/RequestChecks.h"
#include "requests/session/SessionRequests.h"

#include "mode/handlers/MapHandlerGroups.h"

namespace {

void ToMapLog(void* sink, std::string_view line) { static_cast<MapLog*>(sink)->Line(line); }

// The replay's client events: records with their own length field (at 4,
// after the id and the event's kind), which a replay being played hands over
// whole, never framed by the lengths of the server's packets.
constexpr uint16_t kReplayEvent = 0x08AE;

}  // namespace

MapPacketDispatcher::MapPacketDispatcher(const MapHandlerContext& context)
    : MapPacketDispatcher(context, MapHandlerGroups()) {}

MapPacketDispatcher::MapPacketDispatcher(const MapHandlerContext& context, std::span<const MapHandlerGroup> groups)
    : link_(context.link), lengths_(context.link.Lengths()), log_(context.log), ports_(context.ports) {
  router_.SetLog(&ToMapLog, &log_);
  MapGroupKit kit{router_, ports_, link_, handlerLog_, store_, beforePackets_};
  for (const MapHandlerGroup& group : groups) group.registerGroup(kit);
}

bool MapPacketDispatcher::Handle(const uint8_t* packet, size_t length) {
  if (length < 2) return false;
  const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
  const MapRoute route = ClassifyMapPacket(id);
  if (route == MapRoute::Routed) [[likely]] {
    const std::span<const uint8_t> bytes(packet, length);
    if ((id == kReplayEvent ? router_.DispatchWhole(bytes) : router_.Dispatch(bytes, lengths_)) ==
        PacketRouter::Result::NoHandler)
      handlerLog_.Once("no handler", id, "map server: packet " + PacketIdText(id) + " has no handler; it is dropped");
    return true;
  }
  switch (route) {
    case MapRoute::Reset:
      log_.Line("map server: packet " + PacketIdText(id) + " is not known; the queued bytes are dropped");
      return false;
    case MapRoute::Ignored:
      return true;
    case MapRoute::Answered: {
      const requests::Packet answer = requests::RequestBareAnswerTo(id);
      if (!answer.empty()) link_.Send(answer.data(), answer.size());
      return true;
    }
    case MapRoute::Routed:
      break;
  }
  return true;
}

void MapPacketDispatcher::BeforePackets() {
  for (const auto& hook : beforePackets_) hook();
}

std::vector<std::string> MapPacketDispatcher::Check() const {
  // The replay's client events (0x08AE) come from a replay being played, never
  // from a server: they carry their own length field.
  static constexpr uint16_t kSelfFramed[] = {kReplayEvent};
  std::vector<std::string> faults = router_.Check(link_.Lengths(), kSelfFramed);
  for (uint16_t id : router_.HandledIds())
    if (ClassifyMapPacket(id) != MapRoute::Routed)
      faults.push_back("map server: packet " + PacketIdText(id) + " of group \"" + std::string(router_.GroupOf(id)) +
                       "\" is not a routed id");
  for (const std::string& fault : ports_.Faults()) faults.push_back("map server: " + fault);
  // The requests sent to the same server are framed by the same table.
  for (const std::string& fault : requests::CheckRequests(requests::AllRequestFeatures(), link_.Lengths()))
    faults.push_back("requests: " + fault);
  return faults;
}

std::vector<uint16_t> MapPacketDispatcher::UnhandledRoutedIds() const {
  std::vector<uint16_t> ids;
  for (uint16_t id : RoutedMapPacketIds())
    if (!router_.Handles(id)) ids.push_back(id);
  return ids;
}
