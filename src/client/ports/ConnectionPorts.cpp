/*
 * Forwards the network calls, and the packets of the scripts, the client state and the windows, to
 * the one connection that ConnectionControl owns.
 */
#include "client/ports/ConnectionPorts.h"

#include <vector>

bool ConnectionControl::InitWinsock() { return ::InitWinsock(connection_.Hooks().showErrorBox); }

void ConnectionControl::DisconnectConnection() { connection_.Disconnect(); }

void ConnectionControl::ShutdownWinsock() { ::ShutdownWinsock(); }

void ConnectionPacketSender::Send(const uint8_t* data, size_t length) {
  // The connection keys the id in place: it gets a copy.
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}

// Takes the caller's own buffer without a copy, so the keying of the id changes the caller's
// bytes.
bool ConnectionStateNetwork::Send(uint8_t* packet, size_t length) { return network_.Connection().Send(length, packet); }

void ConnectionCommandSink::Send(const uint8_t* data, size_t length) {
  std::vector<uint8_t> packet(data, data + length);
  network_.Connection().Send(packet.size(), packet.data());
}
