#pragma once
// The map-server dispatcher: every received packet is classified (routed,
// ignored, answered at once with a bare packet, or not known: the queues are
// reset) and a routed one goes through the one packet router to the handler
// its group registered. Each handler reads its packet through one bounded
// packet reader: a field past the framed length reads as 0 (and the id is
// logged once), lists are clamped to what the packet holds. A routed id
// without a handler is logged once and dropped.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "mode/game/GameModePorts.h"
#include "mode/handlers/common/HandlerLog.h"
#include "mode/handlers/common/MapGroupKit.h"
#include "mode/router/MapPacketRoutes.h"
#include "mode/router/PacketRouter.h"
#include "mode/router/PortSet.h"

struct MapHandlerGroup;

// What the dispatcher's groups reach: the connection, the log, the feature
// ports (the root's adapters; a journal's recording ports in tests and tools).
struct MapHandlerContext {
  MapServerLink& link;
  MapLog& log;
  PortSet& ports;
};

class MapPacketDispatcher : public MapPacketHandlers {
 public:
  // Registers every handler group of MapHandlerGroups() on the router.
  explicit MapPacketDispatcher(const MapHandlerContext& context);
  // Registers the groups given instead (a tool or benchmark with handlers of
  // its own).
  MapPacketDispatcher(const MapHandlerContext& context, std::span<const MapHandlerGroup> groups);
  bool Handle(const uint8_t* packet, size_t length) override;
  void BeforePackets() override;
  // The router, whose direct table holds the handlers of the routed ids:
  // a receive loop calls those itself and hands the rest to Handle.
  PacketRouter* DirectRoutes() override { return &router_; }

  // Every fault of the routing table: an id with two handlers, a handled id
  // without a length or not classified Routed, a port installed too late.
  std::vector<std::string> Check() const;
  // Whether a routed id has a handler (the others are logged once).
  bool HasHandler(uint16_t id) const { return router_.Handles(id); }
  // The routed ids no group handles yet, ascending.
  std::vector<uint16_t> UnhandledRoutedIds() const;
  PacketRouter& Router() { return router_; }
  // A group's context (its ports and state), by type.
  template <class T>
  T& Group() {
    return *store_.Find<T>();
  }

 private:
  MapServerLink& link_;
  // The link's table, which does not change: read once, not per packet.
  const PacketLengthTable& lengths_;
  MapLog& log_;
  PortSet& ports_;
  PacketRouter router_{"map server", &IsRoutedMapPacket};
  HandlerLog handlerLog_{log_, router_};
  MapGroupStore store_;
  std::vector<std::function<void()>> beforePackets_;
};
