#pragma once
// From the character server to the map server: the zone list, the hand-over
// to a map server, and the map server's first answer that starts the game
// mode.
#include <cstdint>
#include <string>

#include "mode/login/handlers/LoginHandlerPorts.h"

class PacketRouter;

struct MapHandOverContext {
  LoginSteps& steps;
  LoginWindows& windows;
  CTovConnection& connection;
  CClientState& state;
  LoginServices& services;
  LoginRunState& run;
  CharacterList& characters;
  ZoneList& zones;
};

class MapHandOverHandlers {
 public:
  explicit MapHandOverHandlers(const LoginHandlerPorts& p)
      : context_{p.steps, p.windows, p.connection, p.state, p.services, p.run, p.characters, p.zones} {}
  void Register(PacketRouter& router);

 private:
  MapHandOverContext context_;
};

// The record "PingLog.txt" gets when the map server accepted: the server's
// name, the map server's address, the map and the time (ctime form).
std::string PingLogRecord(const std::string& server, const std::string& ip, const std::string& map, int64_t now);
