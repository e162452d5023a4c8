#pragma once
// The network layer and the run's connection, and the senders over it (the
// scripts', the client state's and the windows' packets).
#include <cstddef>
#include <cstdint>

#include "network/Connection.h"
#include "script/ScriptHost.h"
#include "shell/Ports.h"
#include "state/StateNotify.h"
#include "ui/core/WindowContext.h"

// The network layer and the connection of the run, which it owns.
class ConnectionControl : public NetworkControl {
 public:
  bool InitWinsock() override;
  void DisconnectConnection() override;
  void ShutdownWinsock() override;
  CTovConnection& Connection() { return connection_; }

 private:
  CTovConnection connection_;
};

// The connection's send.
class ConnectionPacketSender : public script::PacketSender {
 public:
  explicit ConnectionPacketSender(ConnectionControl& network) : network_(network) {}
  void Send(const uint8_t* data, size_t length) override;

 private:
  ConnectionControl& network_;
};

// The connection, for the packets the client state sends itself.
class ConnectionStateNetwork : public state::StateNetwork {
 public:
  explicit ConnectionStateNetwork(ConnectionControl& network) : network_(network) {}
  bool Send(uint8_t* packet, size_t length) override;
  int PacketLength(uint16_t id) const override { return network_.Connection().GetPacketLength(id); }

 private:
  ConnectionControl& network_;
};

// Window commands to the connection.
class ConnectionCommandSink : public ui::CommandSink {
 public:
  explicit ConnectionCommandSink(ConnectionControl& network) : network_(network) {}
  void Send(const uint8_t* data, size_t length) override;
  int PacketLength(uint16_t id) const override { return network_.Connection().GetPacketLength(id); }

 private:
  ConnectionControl& network_;
};
