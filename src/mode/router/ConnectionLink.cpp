#include "mode/router/ConnectionLink.h"

#include <array>
#include <atomic>
#include <cstdio>
#include <span>
#include <type_traits>

#include "mode/login/LoginMode.h"
#include "mode/router/PacketRouter.h"
#include "network/Connection.h"
#include "network/PacketKeyStream.h"
#include "platform/Clock.h"
#include "state/ClientState.h"
#include "state/map/MapLists.h"

ConnectionLink::ConnectionLink(CTovConnection& connection, const std::atomic<bool>& terminating)
    : connection_(connection), terminating_(terminating) {}

bool ConnectionLink::Send(const uint8_t* packet, size_t length) {
  lastSend_ = platform::GetTickMs();
  // Send keys the id in place: the caller's bytes stay as they were.
  std::vector<uint8_t> copy(packet, packet + length);
  return connection_.Send(copy.size(), copy.data());
}

bool ConnectionLink::Poll() {
  pollTime_ = platform::GetTickMs();
  return connection_.Poll();
}

inline void ConnectionLink::TellDroppedStream() {
  if (connection_.DroppedStreams() != 0 && !toldDroppedStream_) [[unlikely]] {
    toldDroppedStream_ = true;
    std::fprintf(stderr, "tirnavel: map server: a packet length below its own header; the queued bytes are dropped\n");
  }
}

void ConnectionLink::StampTimes(uint32_t now) { lastSend_ = lastReceive_ = pollTime_ = now; }

bool ConnectionLink::TakeBytes(size_t n) {
  std::vector<uint8_t> bytes(n);
  return connection_.Recv(bytes.data(), static_cast<int>(n), true) == static_cast<int>(n);
}

bool ConnectionLink::ReceivePacket(std::vector<uint8_t>& packet) {
  // One copy: from the receive queue (where the socket put the bytes) into
  // the caller's packet, whose storage is kept from packet to packet.
  std::span<const uint8_t> view;
  if (!connection_.RecvPacketView(&view)) {
    TellDroppedStream();
    return false;
  }
  // Emptied first, the packet is filled by one copy into storage it keeps.
  packet.clear();
  packet.insert(packet.end(), view.begin(), view.end());
  lastReceive_ = pollTime_;
  return true;
}

namespace {

// The tap of a link that has none: no id is tapped, and the loop tests a
// table all the same (one load a packet rather than a test of the pointer too).
constexpr std::array<uint8_t, 65536> kNoTappedIds{};
// The tap that takes every packet: every id is tapped.
const std::array<uint8_t, 65536> kEveryId = [] {
  std::array<uint8_t, 65536> all{};
  all.fill(1);
  return all;
}();
// The tap of the link's own dispatch: none.
constexpr PacketTap kNoTap{};

}  // namespace

size_t ConnectionLink::DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) {
  return DispatchTapped(handlers, buffer, kNoTap);
}

// The tap first, then the direct table, else the handlers' dispatch. False,
// with the queues reset, for an id no handler knows. Out of line: the loop's
// own calls are the handlers'. The header comes as the size of its bytes
// (the rest follows from the packet): one the loop handed by its address
// would be written out in memory for every packet.
[[gnu::noinline]] bool ConnectionLink::TakeAside(ConnectionLink& link, std::span<const uint8_t> packet,
                                                 size_t headerSize) {
  const BatchAside& aside = link.aside_;
  const PacketHeader header{PacketHeaderState::Complete, platform::LoadLittleEndian<uint16_t>(packet.data()),
                            headerSize == 4, packet.size(), headerSize};
  if (aside.tapped[header.id] != 0) aside.tap->take(aside.tap->self, packet);
  if ((aside.table && aside.router->DispatchFramed(aside.table, packet, header)) ||
      aside.handlers->Handle(packet.data(), packet.size()))
    return true;
  link.ResetQueues();  // asked during the walk: the walk ends here and the queue empties after it
  return false;
}

// A packet that is neither tapped nor left out of the direct table goes
// straight to its handler; any other is taken aside. False when no handler
// knows it.
[[gnu::always_inline]] inline bool ConnectionLink::TakeDirect(ConnectionLink& link,
                                                              const PacketRouter::DirectRoute* table,
                                                              const uint8_t* tapped, std::span<const uint8_t> packet,
                                                              const PacketHeader& header) {
  const PacketRouter::DirectRoute& route = table[header.id];
  if (tapped[header.id] == 0 && route.call) [[likely]] {
    route.call(route, packet.data(), packet.size(), header.headerSize);
    return true;
  }
  return TakeAside(link, packet, header.headerSize);
}

// Across each handler's call the loop keeps the walk's state in registers;
// the link is wanted only for a packet taken aside (which finds the rest in
// the link's aside), after a dropped stream and for the receive time, stored
// once after the walk. The loop starts on a cache line of its own, so that
// how the processor foresees its branches does not move with the code built
// before it.
template <bool Direct>
[[gnu::noinline, gnu::aligned(64)]] size_t ConnectionLink::WalkBatch(ConnectionLink& link,
                                                                     const PacketRouter::DirectRoute* table,
                                                                     const uint8_t* tapped) {
  CTovConnection& connection = link.connection_;
  const std::atomic<bool>& terminating = link.terminating_;
  const size_t taken =
      connection.FrameQueuedPackets([&](std::span<const uint8_t> packet, const PacketHeader& header) {
        if constexpr (Direct) {
          if (!TakeDirect(link, table, tapped, packet, header)) [[unlikely]]
            return false;
        } else if (!TakeAside(link, packet, header.headerSize)) [[unlikely]] {
          return false;
        }
        return !terminating.load(std::memory_order_relaxed);
      });
  if (taken != 0) link.lastReceive_ = link.pollTime_;
  if (connection.DroppedStreams() != 0) [[unlikely]]
    link.TellDroppedStream();
  return taken;
}

// The batch's set-up, then a packet alone taken here or the walk of the
// rest.
[[gnu::noinline, gnu::aligned(64)]] size_t ConnectionLink::DispatchTapped(MapPacketHandlers& handlers,
                                                                          std::vector<uint8_t>&,
                                                                          const PacketTap& tap) {
  // A termination request ends the batch before its first packet and after
  // each one: the packets left wait in the queue. A batch asked for by a
  // handler during a walk finds nothing (the queue stands still).
  if (terminating_.load(std::memory_order_relaxed) || connection_.IsWalking()) return 0;
  // Read once for the batch: the handlers' router and the address of its
  // direct table (whose entries are read at each packet, so a handler added
  // meanwhile is found) and the tap's id table (read at each packet; a tap
  // of every packet reads one of all ids). The tap itself is not copied: its
  // taker is read only for a packet it wants.
  PacketRouter* const router = handlers.DirectRoutes();
  // With the table's address at hand, from the id the framing read to the
  // handler's call is one load.
  const PacketRouter::DirectRoute* const table = router ? router->DirectTable() : nullptr;
  const uint8_t* const tapped = tap.every ? kEveryId.data() : tap.ids ? tap.ids : kNoTappedIds.data();
  // The loop and the packets it takes aside read them from the aside.
  aside_ = {&handlers, router, table, &tap, tapped};
  // One loop for each kind of handlers, picked once for the batch: handlers
  // with a direct table (the client's) have no test of it at each packet.
  if (!router) return WalkBatch<false>(*this, table, tapped);
  // A batch of one packet, the most common between two frames, is taken
  // without the loop and its frame.
  const size_t sole = connection_.FrameSolePacket([&](std::span<const uint8_t> packet, const PacketHeader& header) {
    TakeDirect(*this, table, tapped, packet, header);
  });
  if (sole != 0) [[likely]] {
    lastReceive_ = pollTime_;
    return sole;
  }
  return WalkBatch<true>(*this, table, tapped);
}

bool ConnectionLink::IsOpen() const { return connection_.IsOpen(); }
void ConnectionLink::Disconnect() { connection_.Disconnect(); }

bool ConnectionLink::Connect(const ServerAddress& address) {
  const bool ok = connection_.Connect(address);
  if (ok) StampTimes(platform::GetTickMs());
  return ok;
}

void ConnectionLink::ResetPacketKeys() {
  if (CReassemblyPacketMgr* keys = connection_.PacketKeys()) keys->NextKey(1);
}

void ConnectionLink::SetHoldSend(bool hold) { connection_.SetHoldSend(hold); }

void ConnectionLink::ClearHeldSends() { connection_.ClearHeldQueue(); }
void ConnectionLink::SetSendNotBefore(uint32_t timeMs) { connection_.SetSendNotBefore(timeMs); }
void ConnectionLink::ResetQueues() { connection_.ResetQueues(); }
const PacketLengthTable& ConnectionLink::Lengths() const { return connection_.Lengths(); }

uint32_t ClientStateSession::AccountId() const { return state_.Character().accountId; }
bool ClientStateSession::AccountIdPending() const { return login_.expectAccountId; }
bool ClientStateSession::IsReplayPlaying() const { return state_.Services().Replay().IsPlayingBack(); }
void ClientStateSession::AccountIdTaken() {
  login_.expectAccountId = false;
}
uint32_t ClientStateSession::CharId() const { return state_.Character().charId; }
uint8_t ClientStateSession::Sex() const { return static_cast<uint8_t>(state_.GetSex()); }

void ClientStateSession::StartCell(int& x, int& y) const {
  x = state_.Map().startX;
  y = state_.Map().startY;
}

std::string ClientStateSession::PlayerJobName() const {
  return state_.GetJobName(state_.GetDisplayJob(), state_.Character().sex);
}

void ClientStateSession::SetInstantVar(int number, int64_t value) { state_.SetInstantVar(number, value); }

void ClientStateSession::SetCurrentMap(const std::string& name, int32_t value1, int32_t value2) {
  state_.SetMapName(name.substr(0, 15));
  state_.Map().values[0] = value1;
  state_.Map().values[1] = value2;
}

void ClientStateSession::SetServerAddress(const ServerAddress& address) { login_.mapServer = address; }

void ClientStateSession::ResetPerServerState() {
  state_.ResetStoreSearch();
  state_.Skills().shortcutBar.fill(ShortcutSlot{});
  state_.Skills().shortcutBar2.fill(ShortcutSlot{});
  state::ResetMapLists(state_);
  state_.ClearParty();
}

uint32_t ClientStateSession::LoginKey() const { return login_.loginId1; }

bool ClientStateSession::IsIndoorMap(const std::string& mapName) const { return state_.IsIndoorMap(mapName); }

std::vector<std::string> ClientStateSession::MapCameraRow(const std::string& mapName) const {
  int found = 0;
  const std::vector<std::string>& row = state_.GetViewPoint(mapName, &found);
  return found ? row : std::vector<std::string>{};
}
