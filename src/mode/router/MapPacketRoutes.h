#pragma once
// How the map-server dispatcher treats each packet id: routed to a handler,
// taken and dropped, answered at once with a bare packet of its own, or not
// known at all (the connection's queues are reset).
#include <cstddef>
#include <cstdint>
#include <span>

enum class MapRoute : uint8_t {
  Reset,     // no handler knows the id: everything queued is dropped
  Routed,    // a handler takes it
  Ignored,   // taken, nothing else happens
  Answered,  // answered with a bare packet (the id 0x2A above it), not read further
};

MapRoute ClassifyMapPacket(uint16_t id);
inline bool IsRoutedMapPacket(uint16_t id) { return ClassifyMapPacket(id) == MapRoute::Routed; }
// The routed ids, sorted (0x01C7 included: the dispatcher handles it itself).
std::span<const uint16_t> RoutedMapPacketIds();
