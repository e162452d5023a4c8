#pragma once
// The game mode's ports over the client's own subsystems: the map-server link
// over the one connection, and the session over the client state.
#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "mode/game/GameModePorts.h"
#include "mode/router/PacketRouter.h"

class CClientState;
struct LoginRunState;
class CTovConnection;

class ConnectionLink : public MapServerLink {
 public:
  // The keys reset at a connect are those the connection keys its sends
  // with (none: ids leave unkeyed), whenever the run makes them. terminating
  // is the process's termination request (it must outlive the link): a
  // batch ends after the packet at hand once it is set.
  ConnectionLink(CTovConnection& connection, const std::atomic<bool>& terminating);
  bool Send(const uint8_t* packet, size_t length) override;
  // Pumps the connection and reads the clock: the time the packets of this
  // poll are taken at.
  bool Poll() override;
  bool TakeBytes(size_t n) override;
  bool ReceivePacket(std::vector<uint8_t>& packet) override;
  // Walks the receive queue: each packet is handed where it lies, no copy.
  size_t DispatchPackets(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer) override;
  // The batch in one loop over the queue: each packet framed once, the tap's
  // flag tested, a routed id's handler called from the handlers' direct
  // table (the rest go to Handle).
  size_t DispatchTapped(MapPacketHandlers& handlers, std::vector<uint8_t>& buffer, const PacketTap& tap) override;
  bool IsOpen() const override;
  void Disconnect() override;
  bool Connect(const ServerAddress& address) override;
  void ResetPacketKeys() override;
  void SetHoldSend(bool hold) override;
  void ClearHeldSends() override;
  void SetSendNotBefore(uint32_t timeMs) override;
  const PacketLengthTable& Lengths() const override;
  void ResetQueues() override;
  uint32_t LastSendTime() const override { return lastSend_; }
  // When packets were last taken: a batch or a receive that takes any
  // stores the time read by the poll it is part of (one clock read a poll,
  // none a batch); asking for it later does not move it.
  uint32_t LastReceiveTime() const override { return lastReceive_; }
  // A new server's first packets count from the connect.
  void StampTimes(uint32_t now);

 private:
  CTovConnection& connection_;
  const std::atomic<bool>& terminating_;
  uint32_t lastSend_ = 0;
  uint32_t lastReceive_ = 0;
  // When the last poll read the clock.
  uint32_t pollTime_ = 0;
  bool toldDroppedStream_ = false;
  // Says once that a broken length dropped the queued bytes.
  void TellDroppedStream();

  // What the batch under way needs beside its packets' direct calls: the
  // handlers and their router with its direct table, the tap and its id
  // table. Written at the batch's start (the handlers or the tap may differ
  // from batch to batch), read by the walk; a batch asked for during a walk
  // takes nothing and leaves it as it is.
  struct BatchAside {
    MapPacketHandlers* handlers = nullptr;
    PacketRouter* router = nullptr;
    const PacketRouter::DirectRoute* table = nullptr;
    const PacketTap* tap = nullptr;
    const uint8_t* tapped = nullptr;
  };
  BatchAside aside_;
  // The batch's loop and its end, for a batch that is not one packet
  // alone (DispatchTapped takes that one itself). Direct: the handlers have
  // a direct table. The table and the tap's ids come in registers as well
  // as in the aside: the first packet's call waits for the table, and one
  // read back from the aside would make it wait for the store of it too.
  template <bool Direct>
  static size_t WalkBatch(ConnectionLink& link, const PacketRouter::DirectRoute* table, const uint8_t* tapped);
  // A packet the tap wants, or one the direct table does not take (or every
  // packet, for handlers without a table). False when no handler knows it.
  static bool TakeAside(ConnectionLink& link, std::span<const uint8_t> packet, size_t headerSize);
  // A packet of a batch with a direct table: its handler, or taken aside.
  static bool TakeDirect(ConnectionLink& link, const PacketRouter::DirectRoute* table, const uint8_t* tapped,
                         std::span<const uint8_t> packet, const PacketHeader& header);
};

// The session over the client state and the login's hand-over: the login key
// and the map server's address are those the login mode received (and a map
// server change writes the new address there).
class ClientStateSession : public GameSession {
 public:
  ClientStateSession(CClientState& state, LoginRunState& login) : state_(state), login_(login) {}
  uint32_t AccountId() const override;
  uint32_t CharId() const override;
  uint32_t LoginKey() const override;
  uint8_t Sex() const override;
  void StartCell(int& x, int& y) const override;
  void ResetPerServerState() override;
  void SetInstantVar(int number, int64_t value) override;
  void SetCurrentMap(const std::string& name, int32_t value1, int32_t value2) override;
  void SetServerAddress(const ServerAddress& address) override;
  std::string PlayerJobName() const override;
  bool IsIndoorMap(const std::string& mapName) const override;
  std::vector<std::string> MapCameraRow(const std::string& mapName) const override;
  bool AccountIdPending() const override;
  void AccountIdTaken() override;
  // The replay's playback flag: while a file plays there is no map server.
  bool IsReplayPlaying() const override;

 private:
  CClientState& state_;
  LoginRunState& login_;
};
