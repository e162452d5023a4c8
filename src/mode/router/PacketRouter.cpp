/*
 * Fills the handler tables of a router and sends packets through them. Add writes each handler to
 * routes_, and to direct_ as well when the id may be handed on directly. Dispatch and
 * DispatchWhole look ids up in routes_, while the inline DispatchFramed reads direct_, so both
 * tables must agree on an id's handler. Check reports on what was added before it runs.
 */
#include "mode/router/PacketRouter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "network/PacketLengthTable.h"
#include "platform/text/LogText.h"

std::string PacketIdText(uint16_t id) {
  // Six characters and the terminator make 7 bytes, so any 16-bit id fits: 0x97 gives "0x0097".
  char text[8];
  std::snprintf(text, sizeof text, "0x%04X", id);
  return text;
}

PacketRouter::PacketRouter(std::string server, DirectIds direct)
    : server_(std::move(server)),
      directIds_(direct),
      direct_(static_cast<DirectRoute*>(std::calloc(size_t{0x10000}, sizeof(DirectRoute)))) {
  if (!direct_) throw std::bad_alloc();
}

// Routes keep the returned pointer. Each name has its own heap allocation, so the pointer stays
// valid when groups_ grows.
const std::string* PacketRouter::GroupName(std::string_view name) {
  for (const auto& group : groups_)
    if (*group == name) return group.get();
  groups_.push_back(std::make_unique<std::string>(name));
  return groups_.back().get();
}

void PacketRouter::Add(uint16_t id, const Route& route) {
  if (id >= routes_.size()) routes_.resize(size_t{id} + 1);
  // The first handler wins: a second one is only recorded for Check, and neither table changes.
  if (routes_[id].call) {
    duplicates_.emplace_back(id, *route.group);
    return;
  }
  routes_[id] = route;
  // The id's direct entry stays zeroed, so DispatchFramed returns false for it while Dispatch
  // still finds the handler.
  if (directIds_ && !directIds_(id)) return;
  direct_[id] = DirectRoute{route.framed, route.context, this};
}

std::vector<std::string> PacketRouter::Check(const PacketLengthTable& lengths,
                                             std::span<const uint16_t> selfFramed) const {
  std::vector<std::string> faults;
  for (const auto& [id, group] : duplicates_)
    faults.push_back(server_ + ": packet " + PacketIdText(id) + " has a second handler in group \"" + group +
                     "\" (the first, in group \"" + std::string(GroupOf(id)) + "\", stays)");
  for (uint16_t id : HandledIds())
    if (!lengths.Find(id) && std::find(selfFramed.begin(), selfFramed.end(), id) == selfFramed.end())
      faults.push_back(server_ + ": packet " + PacketIdText(id) + " of group \"" + std::string(GroupOf(id)) +
                       "\" has no length in the packet-length table");
  return faults;
}

std::string_view PacketRouter::GroupOf(uint16_t id) const {
  return Handles(id) ? std::string_view(*routes_[id].group) : std::string_view();
}

std::vector<uint16_t> PacketRouter::HandledIds() const {
  std::vector<uint16_t> ids;
  // The counter is wider than an id: with 65536 entries a 16-bit one would wrap to 0 and never end
  // the loop.
  for (size_t id = 0; id < routes_.size(); ++id)
    if (routes_[id].call) ids.push_back(static_cast<uint16_t>(id));
  return ids;
}

PacketRouter::Result PacketRouter::Dispatch(std::span<const uint8_t> packet, const PacketLengthTable& lengths) {
  if (packet.size() < 2) return Result::Broken;
  // Low byte first: the bytes 97 00 give 0x0097.
  const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
  if (!Handles(id)) return Result::NoHandler;
  PacketReader in(packet, lengths);
  const Route& route = routes_[id];
  if (in.Ok()) route.call(route.context, in);
  // Tested again because the handler's own reads can fail the reader; the result is Handled either
  // way.
  if (!in.Ok()) NoteShortPacket(id, packet.size());
  return Result::Handled;
}

PacketRouter::Result PacketRouter::DispatchWhole(std::span<const uint8_t> packet) {
  if (packet.size() < 2) return Result::Broken;
  const uint16_t id = static_cast<uint16_t>(packet[0] | packet[1] << 8);
  if (!Handles(id)) return Result::NoHandler;
  PacketReader in(PacketReader::Framed{}, packet.data(), packet.size(), 2);
  const Route& route = routes_[id];
  route.call(route.context, in);
  if (!in.Ok()) NoteShortPacket(id, packet.size());
  return Result::Handled;
}

void PacketRouter::NoteShortPacket(uint16_t id, size_t size) {
  LogOnce("overread", id,
          server_ + ": packet " + PacketIdText(id) + " is shorter than its fields (" + std::to_string(size) +
              " bytes)");
}

void PacketRouter::LogOnce(std::string_view topic, uint16_t id, std::string_view line) {
  // The set insert succeeds only for a new pair, so one id can still log under another topic.
  if (logged_.emplace(std::string(topic), id).second) Log(line);
}

void PacketRouter::Log(std::string_view line) const {
  if (log_) {
    log_(logSink_, line);
    return;
  }
  // Only this default output passes through LogText; an installed sink gets the line unchanged.
  std::fprintf(stderr, "%s\n", platform::LogText(line).c_str());
}
