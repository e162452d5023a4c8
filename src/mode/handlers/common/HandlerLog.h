#pragma once
// Where the map-server handlers' log lines go (packets without a handler,
// read faults, server redirections), and the once-per-topic lines through the packet router.
#include <cstdint>
#include <string_view>

#include "mode/router/PacketRouter.h"

class MapLog {
 public:
  virtual ~MapLog() = default;
  virtual void Line(std::string_view text) = 0;
};

class HandlerLog {
 public:
  HandlerLog(MapLog& log, PacketRouter& router) : log_(log), router_(router) {}
  void Line(std::string_view text) { log_.Line(text); }
  // A line said once per topic and number (a packet id, or a topic's own number).
  void Once(std::string_view topic, uint16_t id, std::string_view text) { router_.LogOnce(topic, id, text); }

 private:
  MapLog& log_;
  PacketRouter& router_;
};
